/*
 * Turns the wall clock into the BCD time and 32-bit seconds that frames carry. ReadTradeClock
 * derives both from one reading, so they describe the same instant, and publishes the local time
 * for TmNow.
 */
#include "bcddatetime.h"

#include <chrono>
#include <mutex>

#include "platform/bytehelpers.h"
#include "platform/clock.h"

std::mutex g_tmNowMutex;
// Zero-filled until a reading is stored, so an earlier TmNow returns a zeroed tm.
std::tm g_tmNow{};

BcdDateTime ToBcdDateTime(const std::tm& local)
{
    BcdDateTime bcd;
    // tm_year counts from 1900: 124 becomes 2024, then 0x2024, split into 20 and 24. tm_mon counts
    // from 0, hence its + 1.
    const int year = IntToBcd(local.tm_year + 1900);
    bcd.bytes[0] = static_cast<unsigned char>((year >> 8) & 0xFF);
    bcd.bytes[1] = static_cast<unsigned char>(year & 0xFF);
    bcd.bytes[2] = static_cast<unsigned char>(IntToBcd(local.tm_mon + 1));
    bcd.bytes[3] = static_cast<unsigned char>(IntToBcd(local.tm_mday));
    bcd.bytes[4] = static_cast<unsigned char>(IntToBcd(local.tm_hour));
    bcd.bytes[5] = static_cast<unsigned char>(IntToBcd(local.tm_min));
    bcd.bytes[6] = static_cast<unsigned char>(IntToBcd(local.tm_sec));
    return bcd;
}

namespace {

uint32_t LowSeconds(platform::WallClock::time_point t)
{
    // floor rounds down before 1970 too, so -1.5 s gives -2.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(seconds) & 0xFFFFFFFFu);
}

}  // namespace

TradeClockReading ReadTradeClock()
{
    const auto now = platform::Now();
    const platform::LocalTime local = platform::ToLocalTime(now);
    {
        // Held for the copy alone; the conversions use the local value.
        std::lock_guard lock(g_tmNowMutex);
        g_tmNow = local.tm;
    }
    TradeClockReading reading;
    reading.time = ToBcdDateTime(local.tm);
    reading.unixSeconds = LowSeconds(now);
    return reading;
}

uint32_t ReadUnixSeconds()
{
    return LowSeconds(platform::Now());
}

std::tm TmNow()
{
    std::lock_guard lock(g_tmNowMutex);
    return g_tmNow;
}
