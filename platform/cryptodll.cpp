/*
 * Loads the crypto library from the program's folder and publishes its two entry points through
 * atomics. Once a handle is stored, further calls return at once.
 */
#include "cryptodll.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "message.h"

std::atomic<void*> g_hCryptoDll{nullptr};
std::atomic<SingleDESProc> g_pfnSingleDES{nullptr};
std::atomic<TripleMACProc> g_pfnTripleMAC{nullptr};

namespace platform {

std::string ProgramFolder()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    // A program directly under the root keeps the slash, giving "/" rather than an empty folder.
    return slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
}

void LoadCryptoDllFrom(const std::string& folder)
{
    if (g_hCryptoDll)
        return;
    // A full path keeps the loader from searching anywhere else.
    void* handle = dlopen((folder + "/libtavrix.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ShowMessage("连接动态库tavrix.dll失败！");
        return;
    }
    g_pfnSingleDES = reinterpret_cast<SingleDESProc>(dlsym(handle, "SingleDES"));
    g_pfnTripleMAC = reinterpret_cast<TripleMACProc>(dlsym(handle, "TripleMAC"));
    // Stored last, so a thread that sees the handle also sees the entry points.
    g_hCryptoDll = handle;
}

}  // namespace platform

void LoadCryptoDll()
{
    platform::LoadCryptoDllFrom(platform::ProgramFolder());
}
