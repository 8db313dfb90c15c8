#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace platform {

using WallClock = std::chrono::system_clock;

// The wall clock the bench reads for time stamps and frame times. Tests fix
// it with SetClock; an empty function restores the real clock.
WallClock::time_point Now();
void SetClock(std::function<WallClock::time_point()> clock);

struct LocalTime {
    std::tm tm{};
    int milliseconds = 0;
};
LocalTime ToLocalTime(WallClock::time_point t);

// "[yyyy-mm-dd hh:mm:ss:mmm]  " for the given moment, two blanks at the end.
std::string TimestampText(WallClock::time_point t);

}  // namespace platform

// The stamp every log line begins with, for the current moment.
std::string TimestampPrefix();
