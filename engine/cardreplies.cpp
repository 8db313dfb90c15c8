#include <mutex>

#include "engine/cardchecks.h"
#include "engine/endoftrade.h"
#include "engine/optionsmodel.h"
#include "engine/regioninstaller.h"
#include "engine/tradesession.h"
#include "engine/tradestate.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantdescriptor.h"
#include "protocol/tradeobserver.h"
#include "protocol/tradeparams.h"
#include "protocol/variantflags.h"

// The card steps: the B4 reply policy with the lane's card checks, the B5
// reply with the TAC check, and the B6 between them.

namespace {

void LogText(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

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

}  // namespace

Flow TradeSession::OnB4()
{
    ExpectState(kStateB3);
    LogFrame();
    CurrentTradeObserver().FrameTaken(kFrameB4, Data(), frame_.length);
    const auto parse = g_regionProtocol.ParseB4;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B4", parse(&g_b4Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_b4Record.bytes[B4Record::status] != kRsuStatusOk)
        return StopWithC2(g_b4Record.bytes + B4Record::obuId);
    // A card type other than 00 gets no reply; the next frame is expected to
    // be a B6 or a B5.
    if (g_b4Record.bytes[B4Record::cardType] == 0 && !AnswerB4())
        return Flow::Head;
    CurrentTradeObserver().B4Handled();
    g_byTradeState = kStateB4;
    return Flow::Receive;
}

bool TradeSession::AnswerB4()
{
    const bool laneMode = g_options.laneMode.checked;
    const unsigned char* obuId = g_b4Record.bytes + B4Record::obuId;
    if (laneMode) {
        if (!CheckCardOnB4(texts_)) {
            StopWithC2(obuId);
            return false;
        }
    } else if (g_options.exceptionHandling.checked) {
        const auto exception = g_regionProtocol.OnB4Exception;
        if (!exception) {
            NoB4Reply(obuId);
            return false;
        }
        // The variant sends its exception frame itself.
        if (exception(Data(), frame_.length) < 0) {
            Fail();
            return false;
        }
        return true;
    }

    const auto isEntry = g_regionProtocol.IsEntryTransaction;
    if (!isEntry) {
        NoB4Reply(obuId);
        return false;
    }
    if (isEntry(&g_b4Record, &g_tradeParams) != 0) {
        const auto build = g_regionProtocol.BuildC3;
        if (!build) {
            NoB4Reply(obuId);
            return false;
        }
        build(g_byC3Fields, &g_b4Record, Data(), &frame_.length);
    } else {
        if (laneMode && !CheckBalanceForDeduction()) {
            StopWithC2(obuId);
            return false;
        }
        const auto build = g_regionProtocol.BuildC6;
        if (!build) {
            NoB4Reply(obuId);
            return false;
        }
        build(g_byC6Fields, &g_b4Record, Data(), &frame_.length);
    }
    return SendReply();
}

void TradeSession::NoB4Reply(const unsigned char* obuId)
{
    // No installed variant builds this reply (湖南 or 武汉 chosen first after
    // start leave the C3 to another region): the RSU would wait for a reply
    // that never comes, so the trade stops here.
    LogText("--------------B4无应答帧，停止交易--------------\n");
    StopWithC2(obuId);
}

Flow TradeSession::OnB5()
{
    const unsigned char state = g_byTradeState;
    if (state != kStateB4 && state != kStateB6)
        TradeFailed();
    LogFrame();
    CurrentTradeObserver().FrameTaken(kFrameB5, Data(), frame_.length);

    const auto parse = ReadsAlternativeB5() ? g_regionProtocol.ParseB5Alt : g_regionProtocol.ParseB5;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B5", parse(&g_b5Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_b5Record.bytes[B5Record::status] != kRsuStatusOk)
        return StopWithC2(g_b5Record.bytes + B5Record::obuId);

    auto step = g_regionProtocol.OnB5;
    if (g_options.exceptionHandling.checked && g_bExceptionVariant == 1)
        step = g_regionProtocol.OnB5Exception;
    else if (g_options.recordRead.checked)
        step = g_regionProtocol.OnB5ReadRecord;
    if (!step)
        return Flow::Receive;
    next_ = kB5NextWait;
    step(Data(), &frame_.length, &next_);
    // A step that built no reply (its frames went out already) leaves no
    // length: there is nothing to send.
    if (frame_.length > 0 && !SendReply())
        return Flow::Head;

    if (g_options.laneMode.checked && CheckTac() < 0) {
        LogText("--------------TAC码验证失败--------------\n");
        return Fail();
    }
    g_byTradeState = kStateB5;
    CurrentTradeObserver().B5Answered();
    switch (next_) {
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

Flow TradeSession::OnB6()
{
    g_byTradeState = kStateB6;
    LogFrame();
    if (B6LeftToAnotherVariant()) {
        // A region that answers no B6 needs nothing of the frame: the trade
        // goes on with its B5. Only a reply would be built from the record
        // the foreign parser fills at the wrong offsets; such a B6 stops the
        // trade, with the OBUID at its place after the single start byte.
        if (g_bSkipAfterB6 == 1) {
            g_byTradeState = kStateB4;
            return Flow::Receive;
        }
        return StopWithC2(Data() + kOneStartObuIdAt);
    }
    const auto parse = g_regionProtocol.ParseB6;
    if (!parse)
        return Flow::Receive;
    if (LengthDiffers("B6", parse(&g_b6Record, Data(), frame_.length)))
        return Flow::Head;
    if (g_bSkipAfterB6 == 1) {
        g_byTradeState = kStateB4;
        return Flow::Receive;
    }
    if (g_b6Record.bytes[B6Record::status] != kRsuStatusOk)
        return StopWithC2(g_b6Record.bytes + B6Record::obuId);
    const auto build = g_regionProtocol.BuildAfterB6;
    if (!build) {
        // No installed variant answers a B6 (河北 installed first): the RSU
        // would wait for a reply that never comes, so the trade stops here.
        LogText("--------------B6无应答帧，停止交易--------------\n");
        return StopWithC2(g_b6Record.bytes + B6Record::obuId);
    }
    build(g_byC6Fields, &g_b6Record, Data(), &frame_.length);
    return SendReply() ? Flow::Receive : Flow::Head;
}
