/*
 * Replaces and copies the shared spec under one mutex, so ReadDsrcTestSpec never returns
 * half-updated settings.
 */
#include "dsrctestspec.h"

#include <utility>

std::mutex g_dsrcTestSpecMutex;
DsrcTestSpec g_dsrcTestSpec;

void StoreDsrcTestSpec(DsrcTestSpec spec)
{
    std::lock_guard lock(g_dsrcTestSpecMutex);
    g_dsrcTestSpec = std::move(spec);
}

DsrcTestSpec ReadDsrcTestSpec()
{
    std::lock_guard lock(g_dsrcTestSpecMutex);
    return g_dsrcTestSpec;
}
