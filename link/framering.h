#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "serialframe.h"

namespace rsulink {

// The 500 frames a link keeps for the trade thread, each with the moment its
// last byte arrived. One receive thread puts, the trade thread takes; a
// taker waits on the ring's own condition, which holds only while a frame is
// there, so it neither spins over an empty ring nor misses a frame.
class FrameRing {
public:
    static constexpr int kSlots = 500;

    FrameRing();

    // Queues a frame of at most kMaxFrameBytes (longer ones are refused).
    // When all slots are taken the oldest frame gives way, so the ring keeps
    // the newest 500 in their order.
    void Put(const unsigned char* frame, int length, platform::WallClock::time_point arrival);

    // Waits up to timeoutMs (0 or less: not at all) for a frame; true with
    // the oldest one copied into out (kMaxFrameBytes), its length and arrival.
    bool Take(unsigned char* out, int* length, platform::WallClock::time_point* arrival, int timeoutMs);

    int size() const;
    void Clear();

private:
    struct Slot {
        std::array<unsigned char, kMaxFrameBytes> bytes{};
        int length = 0;
        platform::WallClock::time_point arrival{};
    };

    mutable std::mutex mutex_;  // guards slots_, read_ and count_
    std::condition_variable framesWaiting_;
    std::vector<Slot> slots_;
    int read_ = 0;
    int count_ = 0;
};

}  // namespace rsulink
