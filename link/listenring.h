#pragma once

#include <array>
#include <mutex>

namespace rsulink {

// The listen port's bytes for the air monitor. Positions run over 0..49,998:
// a write that would reach the last byte goes on at the start, so the byte at
// 49,999 is never used and the reader wraps at the same point. The writer
// does not look at the read position.
inline constexpr int kListenRingBytes = 50000;
inline constexpr int kListenRingUsable = kListenRingBytes - 1;

struct ListenRing {
    std::mutex mutex;  // guards bytes, readPos and writePos
    std::array<unsigned char, kListenRingBytes> bytes{};
    int readPos = 0;   // advanced by the window's scanner
    int writePos = 0;  // advanced by the listen port's watch thread
    // Set when a connect empties the ring; the scanner takes it and drops
    // the frame it was cutting, which belongs to the old link.
    bool emptied = false;
};

extern ListenRing& g_listenRing;

// A connect's start afresh: both positions to the start.
void EmptyListenRing();

// Appends count bytes at the write position, wrapping before the last byte.
void AppendListenRing(const unsigned char* data, int count);

}  // namespace rsulink
