#pragma once

#include <mutex>

namespace framelog::detail {

// A mutex for a section of a few dozen nanoseconds that several threads
// enter at a high rate: a thread that finds it taken tries again a little
// before it sleeps, since going to sleep and being woken costs the kernel
// far more than the section itself.
class HandOverMutex {
public:
    void lock()
    {
        for (int i = 0; i < kTries; ++i) {
            if (mutex_.try_lock())
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        mutex_.lock();
    }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

private:
    static constexpr int kTries = 100;
    std::mutex mutex_;
};

}  // namespace framelog::detail
