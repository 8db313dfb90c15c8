// Frames the 湖南 variant sends in its own form: C0, C1 and C6.

#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/hunan/hunanprotocol.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

// C1 ends with a start type of its own.
constexpr unsigned char kStartType = 0x01;

// Debited in exit, open and combined lanes.
constexpr unsigned char kDebitLanes[] = {4, 6, 8};

// The C6 counts the bytes after its type byte, this count included.
constexpr unsigned char kC6DataLength = 0x38;

constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
static_assert(C6Pos::passStation + PassStationInfo::kSize <= kC6FieldsSize);

}  // namespace

void CHuNanProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    // The BST interval in place of the trade mode.
    kit::BuildC0(
        params, [](kit::FrameWriter& frame, const kit::C0Head& head) { frame.Byte(head.intervalBst); }, out, length);
}

void CHuNanProtocol::BuildC1(unsigned char* c1Fields, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xC1).Bytes(c1Fields, 4).Byte(kStartType);
    frame.Finish(length);
}

void CHuNanProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // The class of the headed 0019 file the B4 parser keeps.
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::headedVehicleClass, kDebitLanes);

    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Byte(kC6DataLength)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    kit::WriteFile0019Body(frame, c6Fields + C6Pos::passStation);
    frame.Finish(length);
}
