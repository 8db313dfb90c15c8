// Frames the 陕西 variant sends of its own: the deduction C6 and the
// exception C7. Where they carry the card's 0019 file it is whole: its
// head, the pass-station body, then 01 02 03 04 in the places of the vehicle
// kind and the three reserved bytes.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/cardfileframes.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/shaanxi/shaanxiprotocol.h"

namespace {

// The write-file setting with which the C7 carries the 0019 file.
constexpr unsigned char kWriteFile = 1;

static_assert(C7Pos::passStation + PassStationInfo::kSize <= std::size(g_byC7Fields) &&
              C7Pos::writeFileParam < std::size(g_byC7Fields));

}  // namespace

void CShaanXiProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(0xC6, B4Record::headedVehicleClass, kit::kExitAndOpenLanes, kit::kWholeFileThenTime,
                                c6Fields, b4, out, length);
}

void CShaanXiProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    c7Fields[C7Pos::writeFileParam] = params.wrfileFlag;
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(c7Fields + C7Pos::obuId, 4).Byte(params.wrfileFlag);
    if (params.wrfileFlag == kWriteFile) {
        // Only the long form reads the clock, for its trade and entry time.
        const TradeClockReading clock = ReadTradeClock();
        std::memcpy(c7Fields + C7Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
        kit::WritePassStation(c7Fields, std::size(g_byC7Fields), C7Pos::passStation,
                              kit::CardPassStation(params, clock.unixSeconds, *b4, B4Record::headedVehicleClass));
        kit::WriteFile0019(frame, c7Fields + C7Pos::passStation);
        frame.Bytes(c7Fields + C7Pos::tradeTime, BcdDateTime::kSize);
    }
    frame.Finish(length);
}
