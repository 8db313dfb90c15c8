#include "engine/trade/replysteps.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "engine/trade/endoftrade.h"
#include "engine/trade/tradestate.h"
#include "engine/trade/tradestep.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeobserver.h"
#include "protocol/variantflags.h"

namespace engine::trade {

// B2, B3, B7, B8 and B9 share one shape: check the state, log, parse,
// check the length and the status, answer with C1 or not, then move the
// trade on. Each row says how its type differs.

namespace {

// Returned by a parse when the variant left its slot empty.
constexpr int kNoParser = -1;

template <auto Slot, auto& Record>
int ParseWith(const unsigned char* frame, int length)
{
    const auto parse = g_regionProtocol.*Slot;
    return parse ? parse(&Record, frame, length) : kNoParser;
}

// Which state the frame expects before it is handled.
enum class StateRule {
    Any,
    Expected,
    // A B2 expects idle, unless the B2 before it was a heartbeat.
    IdleUnlessHeartbeatBefore,
    // A B7 expects its state unless the variant takes B7 as a heartbeat.
    ExpectedUnlessB7Heartbeat,
};

// A heartbeat returns the bench to idle without a reply.
enum class Heartbeat {
    None,
    // A B2 with the heartbeat status, looked at before its length.
    StatusBeforeLength,
    // Every B7 of a variant that takes it as a heartbeat, after its length.
    B7FlagAfterLength,
};

// What a good frame leads to.
enum class Then {
    Receive,                 // wait for the next frame
    C1ThenState,             // C1, then the row's state
    C1ThenEndOfTrade,        // C1, then the trade ends well
    EndOfTrade,              // the trade ends well
};

}  // namespace

struct ReplyStep {
    unsigned char type;
    const char* name;  // as the length-error line names the frame
    StateRule stateRule;
    unsigned char expected;
    Heartbeat heartbeat;
    bool observed;  // handed to the observer before its parse
    int (*parse)(const unsigned char* frame, int length);
    unsigned char* record;  // its record's bytes, for status and OBUID
    size_t statusAt;
    size_t obuIdAt;
    bool checksStatus;
    bool startsTrade;  // a good B2 starts the clock and counts a trade
    Then then;
    unsigned char state;  // for C1ThenState
};

const ReplyStep* FindReplyStep(unsigned char type)
{
    static const ReplyStep kSteps[] = {
        {kFrameB2, "B2", StateRule::IdleUnlessHeartbeatBefore, kTradeStateIdle, Heartbeat::StatusBeforeLength, true,
         &ParseWith<&CRegionProtocol::ParseB2, g_b2Record>, g_b2Record.bytes, B2Record::status, B2Record::obuId, true,
         true, Then::C1ThenState, kStateB2},
        {kFrameB3, "B3", StateRule::Expected, kStateB2, Heartbeat::None, true,
         &ParseWith<&CRegionProtocol::ParseB3, g_b3Record>, g_b3Record.bytes, B3Record::status, B3Record::obuId, true,
         false, Then::C1ThenState, kStateB3},
        {kFrameB7, "B7", StateRule::ExpectedUnlessB7Heartbeat, kStateB5, Heartbeat::B7FlagAfterLength, false,
         &ParseWith<&CRegionProtocol::ParseB7, g_b7Record>, g_b7Record.bytes, B7Record::status, B7Record::obuId, true,
         false, Then::C1ThenEndOfTrade, 0},
        {kFrameB8, "B8", StateRule::Expected, kStateB5, Heartbeat::None, false,
         &ParseWith<&CRegionProtocol::ParseB8, g_b8Record>, g_b8Record.bytes, B8Record::status, B8Record::obuId, true,
         false, Then::EndOfTrade, 0},
        {kFrameB9, "B9", StateRule::Any, 0, Heartbeat::None, false, &ParseWith<&CRegionProtocol::ParseB9, g_b9Record>,
         g_b9Record.bytes, B9Record::status, B9Record::obuId, false, false, Then::Receive, 0},
    };
    const auto found =
        std::find_if(std::begin(kSteps), std::end(kSteps), [type](const ReplyStep& step) { return step.type == type; });
    return found == std::end(kSteps) ? nullptr : found;
}

Flow OnReplyStep(StepFrame& frame, const ReplyStep& step)
{
    switch (step.stateRule) {
    case StateRule::Any:
        break;
    case StateRule::Expected:
        frame.ExpectState(step.expected);
        break;
    case StateRule::IdleUnlessHeartbeatBefore:
        if (g_byTradeState != kTradeStateIdle && step.record[step.statusAt] != kRsuStatusHeartbeat)
            TradeFailed();
        break;
    case StateRule::ExpectedUnlessB7Heartbeat:
        if (g_bB7IsHeartbeat == 0)
            frame.ExpectState(step.expected);
        break;
    }
    frame.LogFrame();
    if (step.observed)
        CurrentTradeObserver().FrameTaken(step.type, frame.Data(), frame.Length());

    const int parsed = step.parse(frame.Data(), frame.Length());
    if (parsed == kNoParser)
        return Flow::Receive;
    const unsigned char status = step.record[step.statusAt];
    if (step.heartbeat == Heartbeat::StatusBeforeLength && status == kRsuStatusHeartbeat) {
        g_byTradeState = kTradeStateIdle;
        return Flow::Head;
    }
    if (frame.LengthDiffers(step.name, parsed))
        return Flow::Head;
    if (step.heartbeat == Heartbeat::B7FlagAfterLength && g_bB7IsHeartbeat != 0) {
        g_byTradeState = kTradeStateIdle;
        return Flow::Head;
    }
    if (step.checksStatus && status != kRsuStatusOk)
        return frame.StopWithC2(step.record + step.obuIdAt);

    if (step.startsTrade) {
        g_liTradeStart = std::chrono::steady_clock::now();
        ++g_nTradeTotal;
    }
    switch (step.then) {
    case Then::Receive:
        return Flow::Receive;
    case Then::EndOfTrade:
        EndOfTrade();
        return Flow::Head;
    case Then::C1ThenState:
    case Then::C1ThenEndOfTrade:
        break;
    }
    if (!frame.BuildC1For(step.record + step.obuIdAt))
        return Flow::Receive;
    if (!frame.SendReply())
        return Flow::Head;
    if (step.then == Then::C1ThenEndOfTrade) {
        EndOfTrade();
        return Flow::Head;
    }
    g_byTradeState = step.state;
    return Flow::Receive;
}

}  // namespace engine::trade
