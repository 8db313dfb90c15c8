/*
 * Builds a C0 from a copy of the parameters. The lock is held only while TakeC0Head makes that
 * copy, and the frame is then written from it, so a change made meanwhile cannot mix old and new
 * values.
 */
#include "c0head.h"

#include <cstring>
#include <mutex>

#include "protocol/bcddatetime.h"

namespace kit {

C0Head TakeC0Head(TradeParams* params, uint32_t unixSeconds)
{
    std::lock_guard lock(g_tradeParamsMutex);
    // The stored time and the one in the frame come from the same reading; the date and time below
    // are taken from params as they stand.
    StoreBigEndian32(params->unixTime, unixSeconds);
    C0Head head;
    head.unixSeconds = unixSeconds;
    std::memcpy(head.dateTime, params->dateTime, sizeof head.dateTime);
    head.laneMode = params->laneMode;
    head.minReread = params->minReread;
    head.powerLevel = params->powerLevel;
    head.channel = params->channel;
    head.tradeMode = params->tradeMode;
    head.refileFlag = params->refileFlag;
    head.intervalBst = params->intervalBst;
    return head;
}

void WriteC0Head(FrameWriter& frame, const C0Head& head)
{
    frame.Byte(0xC0)
        .BigEndian32(head.unixSeconds)
        .Bytes(head.dateTime, sizeof head.dateTime)
        .Byte(head.laneMode)
        .Byte(head.minReread)
        .Byte(head.powerLevel)
        .Byte(head.channel);
}

void BuildC0(TradeParams* params, C0TailWriter writeTail, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const C0Head head = TakeC0Head(params, clock.unixSeconds);
    FrameWriter frame(out);
    WriteC0Head(frame, head);
    // The tail gets the same copy as the head.
    if (writeTail)
        writeTail(frame, head);
    frame.Finish(length);
}

}  // namespace kit
