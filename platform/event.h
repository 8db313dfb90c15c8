#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// A Windows-style event: auto-reset events release one waiter per Set and
// clear themselves; manual-reset events stay set until Reset.
class Event {
public:
    static constexpr int kInfinite = -1;

    explicit Event(bool manualReset = false, bool initiallySet = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // Returns true when the event was set within timeoutMs (kInfinite waits
    // for ever, 0 only tests it).
    bool Wait(int timeoutMs);

private:
    const bool manualReset_;
    std::mutex mutex_;  // guards set_
    std::condition_variable cv_;
    bool set_;
};

}  // namespace platform
