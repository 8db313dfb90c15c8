/*
 * Turns a moment into bracketed local-time text by copying a per-thread prefix that is rebuilt
 * only when the second changes, then writing the milliseconds by hand.
 */
#include "logstamp.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace framelog::detail {
namespace {

struct SecondCache {
    // Without this flag, a first stamp in epoch second 0 would match the initial second and use
    // the empty head.
    bool valid = false;
    std::time_t second = 0;
    // "[yyyy-mm-dd hh:mm:ss:" of that second.
    char head[40] = {};
    size_t headLength = 0;
};

thread_local SecondCache t_second;

}  // namespace

Stamp::Stamp(platform::WallClock::time_point t)
{
    const auto sinceEpoch = t.time_since_epoch();
    // Floor, not truncation, keeps the remainder at 0 to 999 even before the epoch: -1 ms gives
    // second -1 and 999 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    if (!t_second.valid || t_second.second != whole) {
        const std::tm tm = platform::ToLocalTime(t).tm;
        const int length = std::snprintf(t_second.head, sizeof t_second.head, "[%4d-%02d-%02d %02d:%02d:%02d:",
                                         tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                         tm.tm_sec);
        // A failed or truncated head counts as empty, so at most 39 + 6 characters go into the 48
        // of text_.
        t_second.headLength = length > 0 && length < static_cast<int>(sizeof t_second.head) ? static_cast<size_t>(length) : 0;
        t_second.second = whole;
        t_second.valid = true;
    }
    int milliseconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count());
    std::memcpy(text_.data(), t_second.head, t_second.headLength);
    char* tail = text_.data() + t_second.headLength;
    // Fills from the last digit back, so 7 becomes "007".
    for (int i = 2; i >= 0; --i) {
        tail[i] = static_cast<char>('0' + milliseconds % 10);
        milliseconds /= 10;
    }
    std::memcpy(tail + 3, "]  ", 3);
    length_ = t_second.headLength + 6;
}

}  // namespace framelog::detail
