// Frames both 福建 variants send alike: C0 without the national tail and
// the exception write frames C7 and C9.

#include <cstring>

#include "protocol/bcddatetime.h"
#include "protocol/fujian/fujiancommon.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

constexpr unsigned char kCombinedLane = 8;
constexpr unsigned char kWriteFile = 1;

}  // namespace

void CFuJianCommon::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(params, nullptr, out, length);  // no trade mode and nothing after it
}

void CFuJianCommon::BuildWriteFile(const WriteFileLayout& layout, unsigned char* fields, size_t capacity,
                                   const B4Record* b4, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // The head goes out only in a combined lane that asks for the file to be
    // written; only then is the clock read for its entry time.
    const bool withHead = params.laneMode == kCombinedLane && params.wrfileFlag == kWriteFile;

    std::memcpy(fields, b4->bytes + B4Record::obuId, 4);
    if (layout.flagPosition < capacity)
        fields[layout.flagPosition] = params.wrfileFlag;
    unsigned char passStation[PassStationInfo::kSize] = {};
    if (withHead) {
        const TradeClockReading clock = ReadTradeClock();
        kit::WritePassStation(passStation, 0,
                              kit::CardPassStation(params, clock.unixSeconds, *b4, layout.vehicleClass));
        if (layout.headPosition <= capacity && capacity - layout.headPosition >= kPassStationHeadSize)
            std::memcpy(fields + layout.headPosition, passStation, kPassStationHeadSize);
    }

    kit::FrameWriter frame(out);
    frame.Byte(layout.type).Bytes(fields, 4).Byte(params.wrfileFlag);
    if (withHead)
        frame.Bytes(passStation, kPassStationHeadSize);
    frame.Finish(length);
}
