#include "c0head.h"

#include <cstring>
#include <mutex>

namespace kit {

C0Head TakeC0Head(TradeParams* params, uint32_t unixSeconds)
{
    std::lock_guard lock(g_tradeParamsMutex);
    StoreBigEndian32(params->unixTime, unixSeconds);
    C0Head head;
    head.unixSeconds = unixSeconds;
    std::memcpy(head.dateTime, params->dateTime, sizeof head.dateTime);
    head.laneMode = params->laneMode;
    head.minReread = params->minReread;
    head.powerLevel = params->powerLevel;
    head.channel = params->channel;
    head.tradeMode = params->tradeMode;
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

}  // namespace kit
