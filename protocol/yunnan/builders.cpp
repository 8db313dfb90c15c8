// Frames the 云南 variant sends of its own: C3 and C6. Both carry the card's
// 40-byte 0019 body (the pass-station layout with the entry PSAM and four
// closing bytes) ahead of the trade time.

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/yunnan/replies.h"
#include "protocol/yunnan/yunnanprotocol.h"

namespace {

// The class, the entry PSAM and its sequence come from the pass-station body
// of the 0019 file the B4 brought.
constexpr kit::CardEntryPlaces kCardEntry{yunnan::kCardVehicleClass, yunnan::kCardEntryPsamNo,
                                          yunnan::kCardEntrySequence};

// What C3 and C6 carry after their head.
void WriteCardFileAndTime(kit::FrameWriter& frame, const unsigned char* passStation, const unsigned char* tradeTime)
{
    kit::WriteFile0019Body(frame, passStation);
    frame.Bytes(tradeTime, BcdDateTime::kSize);
}

}  // namespace

void CYunNanProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteEntryFields(c3Fields, *b4, params, clock, kCardEntry);

    kit::FrameWriter frame(out);
    frame.Byte(0xC3).Bytes(c3Fields + C3Pos::obuId, 4);
    WriteCardFileAndTime(frame, c3Fields + C3Pos::passStation, c3Fields + C3Pos::tradeTime);
    frame.Finish(length);
}

void CYunNanProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, kCardEntry);

    kit::FrameWriter frame(out);
    frame.Byte(0xC6).Bytes(c6Fields + C6Pos::obuId, 4).Bytes(c6Fields + C6Pos::amount, 4);
    WriteCardFileAndTime(frame, c6Fields + C6Pos::passStation, c6Fields + C6Pos::tradeTime);
    frame.Finish(length);
}
