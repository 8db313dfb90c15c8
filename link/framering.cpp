/*
 * Passes frames between threads through a fixed circle of slots. The oldest frame is at read_ and
 * the next free slot is count_ places further on, so no write index is stored. Both sides copy the
 * bytes under the mutex, so a slot cannot be overwritten while it is being read.
 */
#include "framering.h"

#include <chrono>
#include <cstring>

namespace rsulink {

FrameRing::FrameRing() : slots_(kSlots) {}

void FrameRing::Put(const unsigned char* frame, int length, platform::WallClock::time_point arrival)
{
    if (!frame || length <= 0 || length > kMaxFrameBytes)
        return;
    {
        std::lock_guard lock(mutex_);
        // With read_ at 499 and the ring full, read_ wraps to 0 and count_ drops to 499, so the
        // new frame lands in slot 499, the one just given up.
        if (count_ == kSlots) {
            read_ = (read_ + 1) % kSlots;
            --count_;
        }
        Slot& slot = slots_[(read_ + count_) % kSlots];
        std::memcpy(slot.bytes.data(), frame, static_cast<size_t>(length));
        slot.length = length;
        slot.arrival = arrival;
        ++count_;
    }
    framesWaiting_.notify_one();
}

bool FrameRing::Take(unsigned char* out, int* length, platform::WallClock::time_point* arrival, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    const auto hasFrame = [this] { return count_ > 0; };
    // A look without waiting makes no wait call: even one with no time left
    // costs a system call.
    if (timeoutMs <= 0 ? !hasFrame() : !framesWaiting_.wait_for(lock, std::chrono::milliseconds(timeoutMs), hasFrame))
        return false;
    Slot& slot = slots_[read_];
    std::memcpy(out, slot.bytes.data(), static_cast<size_t>(slot.length));
    *length = slot.length;
    if (arrival)
        *arrival = slot.arrival;
    slot.length = 0;
    read_ = (read_ + 1) % kSlots;
    --count_;
    return true;
}

int FrameRing::size() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

void FrameRing::Clear()
{
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_)
        slot.length = 0;
    read_ = 0;
    count_ = 0;
}

}  // namespace rsulink
