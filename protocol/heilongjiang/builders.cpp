// Frames the 黑龙江 variant sends of its own: C0, C3, C6 and the exception
// frames C7 and C4.

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/cardfileframes.h"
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
    kit::BuildCardFileC3(kCardEntry, kit::kTimeThenBody, c3Fields, b4, out, length);
}

void CHeiLongJiangProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(0xC6, kCardEntry, kit::kTimeThenBody, c6Fields, b4, out, length);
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
