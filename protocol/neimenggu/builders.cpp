// Frames the 内蒙古 variant sends of its own: the entry write C3 and the
// deduction C6. Both carry the card's 0019 file whole, its head, the
// pass-station body and one byte 00 where the file's reserved bytes begin.

#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/neimenggu/neimengguprotocol.h"

namespace {

constexpr unsigned char kFirstReserved = 0x00;

static_assert(C3Pos::passStation + PassStationInfo::kSize <= std::size(g_byC3Fields));
static_assert(C6Pos::passStation + PassStationInfo::kSize <= std::size(g_byC6Fields));

void WriteCardFile(kit::FrameWriter& frame, const unsigned char* passStation)
{
    frame.Bytes(kit::kFile0019Head, sizeof kit::kFile0019Head)
        .Bytes(passStation, PassStationInfo::kSize)
        .Byte(kFirstReserved);
}

}  // namespace

void CNeiMengGuProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteEntryFields(c3Fields, *b4, params, clock, B4Record::headedVehicleClass);
    kit::FrameWriter frame(out);
    frame.Byte(0xC3).Bytes(c3Fields + C3Pos::obuId, 4);
    WriteCardFile(frame, c3Fields + C3Pos::passStation);
    frame.Bytes(c3Fields + C3Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}

void CNeiMengGuProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::headedVehicleClass);
    kit::FrameWriter frame(out);
    frame.Byte(0xC6).Bytes(c6Fields + C6Pos::obuId, 4).Bytes(c6Fields + C6Pos::amount, 4);
    WriteCardFile(frame, c6Fields + C6Pos::passStation);
    frame.Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}
