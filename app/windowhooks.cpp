#include "windowhooks.h"

#include <utility>

namespace {

// Touched on the window thread only.
BenchWindowHooks g_windowHooks;

}  // namespace

void SetBenchWindowHooks(BenchWindowHooks hooks)
{
    g_windowHooks = std::move(hooks);
}

const BenchWindowHooks& WindowHooks()
{
    return g_windowHooks;
}
