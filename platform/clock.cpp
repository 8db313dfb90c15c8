/*
 * Supplies the current time, either from the system clock or from a function installed by
 * SetClock, and formats it for log lines. TimestampPrefix chains the steps: Now, then ToLocalTime,
 * then the text.
 */
#include "clock.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex g_clockMutex;  // guards g_clock
std::function<WallClock::time_point()> g_clock;
// Set while a test clock is installed: the real clock is read without the
// lock, which every logging thread would otherwise queue for.
std::atomic<bool> g_clockFixed{false};

}  // namespace

WallClock::time_point Now()
{
    if (!g_clockFixed.load(std::memory_order_acquire))
        return WallClock::now();
    // The installed function runs with this mutex held, so it must not call Now or SetClock
    // itself.
    std::lock_guard lock(g_clockMutex);
    // Checked again under the lock, because SetClock may have removed the function since the flag
    // was read.
    return g_clock ? g_clock() : WallClock::now();
}

void SetClock(std::function<WallClock::time_point()> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
    g_clockFixed.store(static_cast<bool>(g_clock), std::memory_order_release);
}

LocalTime ToLocalTime(WallClock::time_point t)
{
    LocalTime local;
    const auto sinceEpoch = t.time_since_epoch();
    // Floor keeps the remainder between 0 and 999 even before the epoch: -1 ms becomes second -1
    // plus 999 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    localtime_r(&whole, &local.tm);
    local.milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count());
    return local;
}

std::string TimestampText(WallClock::time_point t)
{
    const LocalTime local = ToLocalTime(t);
    char text[64];
    std::snprintf(text, sizeof text, "[%4d-%02d-%02d %02d:%02d:%02d:%03d]  ", local.tm.tm_year + 1900, local.tm.tm_mon + 1,
                  local.tm.tm_mday, local.tm.tm_hour, local.tm.tm_min, local.tm.tm_sec, local.milliseconds);
    return text;
}

}  // namespace platform

std::string TimestampPrefix()
{
    return platform::TimestampText(platform::Now());
}
