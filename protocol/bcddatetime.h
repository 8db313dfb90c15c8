#pragma once

#include <cstdint>
#include <ctime>
#include <mutex>

// Year in two BCD bytes (2024 gives 20 24), then month, day, hour, minute and
// second, one BCD byte each.
struct BcdDateTime {
    static constexpr int kSize = 7;
    unsigned char bytes[kSize] = {};
};

BcdDateTime ToBcdDateTime(const std::tm& local);

// One reading of the clock as a builder uses it: the frame's trade time and,
// from the same seconds, the entry time of a pass-station body.
struct TradeClockReading {
    BcdDateTime time;
    uint32_t unixSeconds = 0;  // low 32 bits of the seconds since 1970
};

// Reads the clock once and leaves the broken-down local time in g_tmNow.
TradeClockReading ReadTradeClock();

// Reads the clock for its seconds alone (low 32 bits), g_tmNow untouched.
uint32_t ReadUnixSeconds();

// The local time of the last ReadTradeClock. Builders run on the trade
// thread and the window thread, so g_tmNow is only touched under
// g_tmNowMutex; TmNow returns a copy.
extern std::mutex g_tmNowMutex;
extern std::tm g_tmNow;
std::tm TmNow();
