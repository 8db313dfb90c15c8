#pragma once

#include <cstdint>

#include "protocol/kit/framewriter.h"
#include "protocol/tradeparams.h"

namespace kit {

// The C0 parameters as one builder call uses them.
struct C0Head {
    uint32_t unixSeconds = 0;
    unsigned char dateTime[7] = {};
    unsigned char laneMode = 0;
    unsigned char minReread = 0;
    unsigned char powerLevel = 0;
    unsigned char channel = 0;
    unsigned char tradeMode = 0;
    // Sent by some variants in place of the trade mode.
    unsigned char refileFlag = 0;
    unsigned char intervalBst = 0;
};

// Stores the seconds as the Unix time of params and copies the C0 fields
// out, under g_tradeParamsMutex (the init command and the trade thread both
// build C0). The caller must not hold the lock.
C0Head TakeC0Head(TradeParams* params, uint32_t unixSeconds);

// Body indices 0 to 15 of every C0: the type byte, the seconds (4 bytes,
// big-endian), date and time (7), lane mode, minimum re-read time, power
// level and channel. Variants append their own tail.
void WriteC0Head(FrameWriter& frame, const C0Head& head);

// What a variant's C0 carries after the channel, from the call's C0 fields.
using C0TailWriter = void (*)(FrameWriter& frame, const C0Head& head);

// A whole C0: reads the trade clock once, takes the head and writes it, then
// the variant's tail (nothing after the channel where writeTail is null).
// The caller must not hold g_tradeParamsMutex.
void BuildC0(TradeParams* params, C0TailWriter writeTail, unsigned char* out, int* length);

}  // namespace kit
