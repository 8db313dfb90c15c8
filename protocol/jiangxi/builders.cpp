// Frames both 江西 variants build alike after B4: the entry write C3 (each
// variant adds its own mark-station bytes), the deduction C6 and the
// exception frames C7 and CA, and the step that sends the exception frame.
// Every pass-station body carries the class of the card's headed 0019 file.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/jiangxi/jiangxicommon.h"
#include "protocol/kit/cardfileframes.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

constexpr size_t kVehicleClass = B4Record::headedVehicleClass;  // 145
// CA sends this in place of the card number.
constexpr unsigned char kCardNo[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};

constexpr unsigned char kCombinedLane = 8;
constexpr unsigned char kWriteFile = 1;
constexpr int kChooseC7 = 1, kChooseCA = 7;

namespace CAPos {
constexpr size_t obuId = 0, tradeTime = 12, passStation = 19;
}
static_assert(C3Pos::passStation + PassStationInfo::kSize <= std::size(g_byC3Fields));
static_assert(C7Pos::passStation + PassStationInfo::kSize <= std::size(g_byC7Fields));
static_assert(C7Pos::writeFileParam < std::size(g_byC7Fields));
static_assert(CAPos::passStation + PassStationInfo::kSize <= std::size(g_byCAFields));

// Lays out the OBUID, the trade time and the pass-station body at their
// positions in a working record, from one clock reading.
void LayOut(unsigned char* fields, size_t capacity, size_t timePosition, size_t passStation, const TradeParams& params,
            const TradeClockReading& clock, const B4Record& b4)
{
    std::memcpy(fields, b4.bytes + B4Record::obuId, 4);
    std::memcpy(fields + timePosition, clock.time.bytes, BcdDateTime::kSize);
    kit::WritePassStation(fields, capacity, passStation,
                          kit::CardPassStation(params, clock.unixSeconds, b4, kVehicleClass));
}

}  // namespace

void CJiangXiCommon::BuildC3(const TradeParams& params, std::span<const unsigned char> markStation,
                             unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    LayOut(c3Fields, std::size(g_byC3Fields), C3Pos::tradeTime, C3Pos::passStation, params, clock, *b4);

    kit::FrameWriter frame(out);
    frame.Byte(0xC3).Bytes(c3Fields + C3Pos::obuId, 4);
    kit::WriteFile0019(frame, c3Fields + C3Pos::passStation);
    frame.Bytes(markStation.data(), markStation.size()).Bytes(c3Fields + C3Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}

void CJiangXiCommon::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(0xC6, kVehicleClass, kit::kExitAndOpenLanes, kit::kWholeFileThenTime, c6Fields, b4,
                                out, length);
}

void CJiangXiCommon::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // The file goes out only in a combined lane that asks for it to be
    // written; only then is the clock read.
    const bool withFile = params.laneMode == kCombinedLane && params.wrfileFlag == kWriteFile;
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    c7Fields[C7Pos::writeFileParam] = params.wrfileFlag;

    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(c7Fields + C7Pos::obuId, 4).Byte(params.wrfileFlag);
    if (withFile) {
        LayOut(c7Fields, std::size(g_byC7Fields), C7Pos::tradeTime, C7Pos::passStation, params, ReadTradeClock(),
               *b4);
        kit::WriteFile0019(frame, c7Fields + C7Pos::passStation);
        frame.Bytes(c7Fields + C7Pos::tradeTime, BcdDateTime::kSize);
    }
    frame.Finish(length);
}

void CJiangXiCommon::BuildCA(unsigned char* caFields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    LayOut(caFields, std::size(g_byCAFields), CAPos::tradeTime, CAPos::passStation, params, clock, *b4);

    kit::FrameWriter frame(out);
    frame.Byte(0xCA)
        .Bytes(caFields + CAPos::obuId, 4)
        .Bytes(kCardNo, sizeof kCardNo);
    kit::WriteFile0019Body(frame, caFields + CAPos::passStation);
    frame.Bytes(caFields + CAPos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}

int CJiangXiCommon::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    int length = 0;
    switch (g_nExceptionFrame.load()) {
    case kChooseC7: BuildC7(g_byC7Fields, &g_b4Record, buffer, &length); break;
    case kChooseCA: BuildCA(g_byCAFields, &g_b4Record, buffer, &length); break;
    default: return 0;  // nothing chosen that these variants build: nothing goes out
    }
    return kit::SendOnTradeLink(buffer, length);
}
