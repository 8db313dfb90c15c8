/*
 * Implements the event with a flag, a mutex and a condition variable. The flag remembers a Set
 * that comes before the Wait.
 */
#include "event.h"

#include <chrono>

namespace platform {

Event::Event(bool manualReset, bool initiallySet) : manualReset_(manualReset), set_(initiallySet) {}

void Event::Set()
{
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    if (manualReset_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::Reset()
{
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool Event::Wait(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    auto isSet = [this] { return set_; };
    if (timeoutMs == kInfinite)
        cv_.wait(lock, isSet);
    else if (timeoutMs <= 0 ? !isSet() : !cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return false;  // a look without waiting makes no wait call, which costs a system call
    // Cleared under the lock that saw it set, so one Set releases one waiter; two Sets before a
    // Wait count once.
    if (!manualReset_)
        set_ = false;
    return true;
}

}  // namespace platform
