// Frames the 辽宁Varrow variant sends of its own: the 59-byte C6 and the
// record-read C7. C0 to C3 are its neighbours'.

#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"

namespace {

// The record read always asks for one record.
constexpr unsigned char kRecordCount = 0x01;

constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
static_assert(C6Pos::passStation + PassStationInfo::kSize <= kC6FieldsSize);
static_assert(C7Pos::recordCount < std::size(g_byC7Fields));

}  // namespace

void CLiaoNingVarrowProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // Positions 4-15 (division factor, trade sequence) are not part of this
    // C6 and keep what they held.
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::headedVehicleClass);

    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    kit::WriteFile0019(frame, c6Fields + C6Pos::passStation);
    frame.Finish(length);
}

void CLiaoNingVarrowProtocol::BuildC7(unsigned char* c7Fields, unsigned char* out, int* length)
{
    c7Fields[C7Pos::recordCount] = kRecordCount;
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(g_b5Record.bytes + B5Record::obuId, 4).Byte(kRecordCount);
    frame.Finish(length);
}
