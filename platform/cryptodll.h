#pragma once

#include <atomic>
#include <string>

// Entry points of the crypto library, as the TAC check and the TAC
// calculator call them. Results are not used by the callers.
using SingleDESProc = int (*)(int mode, const unsigned char* key, int length, const unsigned char* input,
                              unsigned char* output);
using TripleMACProc = int (*)(const unsigned char* key, const unsigned char* iv, int length, const unsigned char* data,
                              unsigned char* mac);

// Null until the library is loaded; a null entry point is never called.
// Atomic: the calculator's command may load the library on the window
// thread while the trade thread checks a TAC.
extern std::atomic<void*> g_hCryptoDll;
extern std::atomic<SingleDESProc> g_pfnSingleDES;
extern std::atomic<TripleMACProc> g_pfnTripleMAC;

// Loads the crypto library once, from the program's own folder only. On
// failure shows "连接动态库tavrix.dll失败！" and leaves the pointers null, so the
// next call tries again.
void LoadCryptoDll();

namespace platform {

// The folder of the running program, from /proc/self/exe.
std::string ProgramFolder();

// LoadCryptoDll from an explicit folder; the program always passes its own.
void LoadCryptoDllFrom(const std::string& folder);

}  // namespace platform
