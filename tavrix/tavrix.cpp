/*
 * Enciphers single DES blocks and computes an 8-byte MAC over data of any non-negative length,
 * both with nettle's DES. Des holds one key schedule and works on a block in place; SingleDES uses
 * one of them, TripleMAC two, one for each half of its key. Neither function keeps state between
 * calls, and both refuse bad arguments before writing their output.
 */
#include "tavrix.h"

#include <nettle/des.h>

#include <cstring>

namespace {

constexpr int kBlock = DES_BLOCK_SIZE;

struct Des {
    explicit Des(const unsigned char* key)
    {
        // A weak key only makes des_set_key return 0; the schedule is set
        // all the same, and the library serves whatever key it is given.
        des_set_key(&ctx, key);
    }
    void Encrypt(unsigned char* block) { des_encrypt(&ctx, kBlock, block, block); }
    void Decrypt(unsigned char* block) { des_decrypt(&ctx, kBlock, block, block); }
    des_ctx ctx;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int SingleDES(int mode, const unsigned char* key, int length,
                                                                 const unsigned char* input, unsigned char* output)
{
    if (mode != 1 || length != kBlock)
        return -1;
    // The local copy lets input and output be the same buffer.
    unsigned char block[kBlock];
    std::memcpy(block, input, kBlock);
    Des(key).Encrypt(block);
    std::memcpy(output, block, kBlock);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int TripleMAC(const unsigned char* key, const unsigned char* iv,
                                                                 int length, const unsigned char* data,
                                                                 unsigned char* mac)
{
    if (length < 0)
        return -1;
    Des left(key);
    Des right(key + kBlock);

    unsigned char chain[kBlock];
    std::memcpy(chain, iv, kBlock);

    // Padding method 2: always one 0x80, then zeros to the block boundary.
    const int padded = (length / kBlock + 1) * kBlock;
    // Length 8 gives padded 16, so a second block of 80 and seven zeros is chained; length 0 gives
    // 8 and data is not read.
    for (int offset = 0; offset < padded; offset += kBlock) {
        for (int i = 0; i < kBlock; ++i) {
            const int at = offset + i;
            const unsigned char byte = at < length ? data[at] : (at == length ? 0x80 : 0x00);
            chain[i] ^= byte;
        }
        left.Encrypt(chain);
    }
    // With equal key halves these two steps cancel out and the plain CBC result remains.
    right.Decrypt(chain);
    left.Encrypt(chain);
    std::memcpy(mac, chain, kBlock);
    return 0;
}
