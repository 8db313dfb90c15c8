#pragma once

// The bench's crypto library. Exported with C linkage so the program can
// load it by name at run time.
extern "C" {

// mode 1 enciphers the 8-byte block input with the 8-byte key into output
// (parity bits ignored). length is the input length and must be 8. Returns 0,
// or -1 for a mode or length it does not serve.
int SingleDES(int mode, const unsigned char* key, int length, const unsigned char* input, unsigned char* output);

// ISO/IEC 9797-1 MAC algorithm 3 (single-DES CBC with a final triple-DES
// step) with padding method 2, over length bytes of data, chained from iv,
// under the 16-byte key. Writes the 8-byte MAC. Returns 0, or -1 for a
// negative length.
int TripleMAC(const unsigned char* key, const unsigned char* iv, int length, const unsigned char* data,
              unsigned char* mac);
}
