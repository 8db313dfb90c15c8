#include "engine/trade/cardreplies.h"

#include <mutex>

#include "engine/trade/endoftrade.h"
#include "engine/settings/optionsmodel.h"
#include "engine/settings/regioninstaller.h"
#include "engine/trade/tradestate.h"
#include "engine/trade/tradestep.h"
#include "link/linkfacade.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantdescriptor.h"
#include "protocol/tradeobserver.h"
#include "protocol/tradeparams.h"
#include "protocol/variantflags.h"

namespace engine::trade {

using namespace engine::settings;

namespace {

// A variant whose frames carry one start byte and whose installer leaves the
// B6 parser to another variant (or to none) cannot read a B6: a parser left
// in the slot counts two start bytes.
bool B6LeftToAnotherVariant()
{
    if (g_bSingleByteStx == 0)
        return false;
    const VariantDescriptor* variant = InstalledVariant();
    return variant && !variant->unit.ParseB6;
}

// Entry lanes read the alternative B5 for a composite trade, exit and open
// lanes always.
bool ReadsAlternativeB5()
{
    unsigned char laneMode = 0;
    {
        std::lock_guard lock(g_tradeParamsMutex);
        laneMode = g_tradeParams.laneMode;
    }
    return (laneMode == kLaneEntry && g_b4Record.bytes[B4Record::tradeType] == kB4TradeTypeComposite) ||
           laneMode == kLaneExit || laneMode == kLaneOpen;
}

// Stops the trade with C2 when the reply a B4 needs has no slot filled.
void NoB4Reply(StepFrame& frame, const unsigned char* obuId)
{
    // No installed variant builds this reply (湖南 or 武汉 chosen first after
    // start leave the C3 to another region): the RSU would wait for a reply
    // that never comes, so the trade stops here.
    frame.LogText("--------------B4无应答帧，停止交易--------------\n");
    frame.StopWithC2(obuId);
}

// Builds and sends the reply to a good B4 with card type 00; false when
// the transaction ended on the way.
bool AnswerB4(StepFrame& frame, const CardCheckTexts& texts)
{
    const bool laneMode = g_options.laneMode.checked;
    const unsigned char* obuId = g_b4Record.bytes + B4Record::obuId;
    if (laneMode) {
        if (!CheckCardOnB4(texts)) {
            frame.StopWithC2(obuId);
            return false;
        }
    } else if (g_options.exceptionHandling.checked) {
        const auto exception = g_regionProtocol.OnB4Exception;
        if (!exception) {
            NoB4Reply(frame, obuId);
            return false;
        }
        // The variant sends its exception frame itself.
        if (exception(frame.Data(), frame.Length()) < 0) {
            frame.Fail();
            return false;
        }
        return true;
    }

    const auto isEntry = g_regionProtocol.IsEntryTransaction;
    if (!isEntry) {
        NoB4Reply(frame, obuId);
        return false;
    }
    if (isEntry(&g_b4Record, &g_tradeParams) != 0) {
        const auto build = g_regionProtocol.BuildC3;
        if (!build) {
            NoB4Reply(frame, obuId);
            return false;
        }
        build(g_byC3Fields, &g_b4Record, frame.Data(), frame.LengthSlot());
    } else {
        if (laneMode && !CheckBalanceForDeduction()) {
            frame.StopWithC2(obuId);
            return false;
        }
        const auto build = g_regionProtocol.BuildC6;
        if (!build) {
            NoB4Reply(frame, obuId);
            return false;
        }
        build(g_byC6Fields, &g_b4Record, frame.Data(), frame.LengthSlot());
    }
    return frame.SendReply();
}

}  // namespace

Flow OnB4(StepFrame& frame, const CardCheckTexts& texts)
{
    frame.ExpectState(kStateB3);
    frame.LogFrame();
    CurrentTradeObserver().FrameTaken(kFrameB4, frame.Data(), frame.Length());
    const auto parse = g_regionProtocol.ParseB4;
    if (!parse)
        return Flow::Receive;
    if (frame.LengthDiffers("B4", parse(&g_b4Record, frame.Data(), frame.Length())))
        return Flow::Head;
    if (g_b4Record.bytes[B4Record::status] != kRsuStatusOk)
        return frame.StopWithC2(g_b4Record.bytes + B4Record::obuId);
    // A card type other than 00 gets no reply; the next frame is expected to
    // be a B6 or a B5.
    if (g_b4Record.bytes[B4Record::cardType] == 0 && !AnswerB4(frame, texts))
        return Flow::Head;
    CurrentTradeObserver().B4Handled();
    g_byTradeState = kStateB4;
    return Flow::Receive;
}

Flow OnB5(StepFrame& frame)
{
    const unsigned char state = g_byTradeState;
    if (state != kStateB4 && state != kStateB6)
        TradeFailed();
    frame.LogFrame();
    CurrentTradeObserver().FrameTaken(kFrameB5, frame.Data(), frame.Length());

    const auto parse = ReadsAlternativeB5() ? g_regionProtocol.ParseB5Alt : g_regionProtocol.ParseB5;
    if (!parse)
        return Flow::Receive;
    if (frame.LengthDiffers("B5", parse(&g_b5Record, frame.Data(), frame.Length())))
        return Flow::Head;
    if (g_b5Record.bytes[B5Record::status] != kRsuStatusOk)
        return frame.StopWithC2(g_b5Record.bytes + B5Record::obuId);

    auto step = g_regionProtocol.OnB5;
    if (g_options.exceptionHandling.checked && g_bExceptionVariant == 1)
        step = g_regionProtocol.OnB5Exception;
    else if (g_options.recordRead.checked)
        step = g_regionProtocol.OnB5ReadRecord;
    if (!step)
        return Flow::Receive;
    int next = kB5NextWait;
    step(frame.Data(), frame.LengthSlot(), &next);
    // A step that built no reply (its frames went out already) leaves no
    // length: there is nothing to send.
    if (frame.Length() > 0 && !frame.SendReply())
        return Flow::Head;

    if (g_options.laneMode.checked && CheckTac() < 0) {
        frame.LogText("--------------TAC码验证失败--------------\n");
        return frame.Fail();
    }
    g_byTradeState = kStateB5;
    CurrentTradeObserver().B5Answered();
    switch (next) {
    case kB5NextEndTrade:
        EndOfTrade();
        return Flow::Head;
    case kB5NextIdle:
        g_byTradeState = kTradeStateIdle;
        return Flow::Head;
    default:
        // A record read or a B8 still to come: a following B7 or B8 closes it.
        return Flow::Receive;
    }
}

Flow OnB6(StepFrame& frame)
{
    g_byTradeState = kStateB6;
    frame.LogFrame();
    if (B6LeftToAnotherVariant()) {
        // A region that answers no B6 needs nothing of the frame: the trade
        // goes on with its B5. Only a reply would be built from the record
        // the foreign parser fills at the wrong offsets; such a B6 stops the
        // trade, with the OBUID at its place after the single start byte.
        if (g_bSkipAfterB6 == 1) {
            g_byTradeState = kStateB4;
            return Flow::Receive;
        }
        return frame.StopWithC2(frame.Data() + kOneStartObuIdAt);
    }
    const auto parse = g_regionProtocol.ParseB6;
    if (!parse)
        return Flow::Receive;
    if (frame.LengthDiffers("B6", parse(&g_b6Record, frame.Data(), frame.Length())))
        return Flow::Head;
    if (g_bSkipAfterB6 == 1) {
        g_byTradeState = kStateB4;
        return Flow::Receive;
    }
    if (g_b6Record.bytes[B6Record::status] != kRsuStatusOk)
        return frame.StopWithC2(g_b6Record.bytes + B6Record::obuId);
    const auto build = g_regionProtocol.BuildAfterB6;
    if (!build) {
        // No installed variant answers a B6 (河北 installed first): the RSU
        // would wait for a reply that never comes, so the trade stops here.
        frame.LogText("--------------B6无应答帧，停止交易--------------\n");
        return frame.StopWithC2(g_b6Record.bytes + B6Record::obuId);
    }
    build(g_byC6Fields, &g_b6Record, frame.Data(), frame.LengthSlot());
    return frame.SendReply() ? Flow::Receive : Flow::Head;
}

}  // namespace engine::trade
