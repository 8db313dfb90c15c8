// Frames the 黑龙江 variant sends of its own: C0, C3, C6 and the exception
// frames C7 and C4.

#include "protocol/bcddatetime.h"
#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

// The pass-station body of C3 and C6: the class, the entry PSAM and its
// sequence come from the pass-station block of the B4.
constexpr kit::CardEntryPlaces kCardEntry{heilongjiang::kBlockVehicleClass, heilongjiang::kBlockEntryPsamNo,
                                          heilongjiang::kBlockEntrySequence};

}  // namespace

void CHeiLongJiangProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    // The refile flag in place of the trade mode.
    kit::BuildC0(
        params, [](kit::FrameWriter& frame, const kit::C0Head& head) { frame.Byte(head.refileFlag); }, out, length);
}

void CHeiLongJiangProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteEntryFields(c3Fields, *b4, params, clock, kCardEntry);

    kit::FrameWriter frame(out);
    frame.Byte(0xC3)
        .Bytes(c3Fields + C3Pos::obuId, 4)
        .Bytes(c3Fields + C3Pos::tradeTime, BcdDateTime::kSize);
    kit::WriteFile0019Body(frame, c3Fields + C3Pos::passStation);
    frame.Finish(length);
}

void CHeiLongJiangProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, kCardEntry);

    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    kit::WriteFile0019Body(frame, c6Fields + C6Pos::passStation);
    frame.Finish(length);
}

void CHeiLongJiangProtocol::BuildC7(unsigned char* /*c7Fields*/, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(g_b4Record.bytes + B4Record::obuId, 4);
    frame.Finish(length);
}

void CHeiLongJiangProtocol::BuildC4(unsigned char* /*c7Fields*/, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::FrameWriter frame(out);
    frame.Byte(0xC4).Bytes(g_b4Record.bytes + B4Record::obuId, 4).Bytes(params.markStation, 9);
    frame.Finish(length);
}
