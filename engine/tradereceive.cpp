#include <algorithm>
#include <chrono>

#include "engine/tradecontrol.h"
#include "engine/tradesession.h"
#include "engine/tradethread.h"
#include "link/linkfacade.h"
#include "protocol/tradeobserver.h"

namespace {

using Clock = std::chrono::steady_clock;

// The receive wait is cut into slices so that a stop request ends it at
// once; a time-out still means that nothing came for the whole second.
constexpr int kRecvSliceMs = 50;
// A refusal this much before its slice ran out is a bad frame, not silence.
constexpr auto kRefusalMargin = std::chrono::milliseconds(5);

// The controller test commands' answers, at the type's place and after it.
struct ControllerFrame {
    unsigned char first, second;
};
constexpr ControllerFrame kTestModeAnswer = {0x41, 0xE2};
constexpr ControllerFrame kMac2CheckAnswer = {0x42, 0x8F};
// Answers to the location and mode commands, which nobody waits for.
constexpr ControllerFrame kDroppedAnswers[] = {{0x81, 0xAB}, {0x81, 0xD7}};

}  // namespace

Received TradeSession::Receive()
{
    frame_.Clear();
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTradeRecvTimeoutMs);
    for (;;) {
        if (TradeStopRequested())
            return Received::Stopped;
        const auto sliceStart = Clock::now();
        if (sliceStart >= deadline)
            return Received::Nothing;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - sliceStart).count();
        const int sliceMs = static_cast<int>(std::min<long long>(left, kRecvSliceMs));
        if (RecvFrame(g_nTransport, 0, Data(), &frame_.length, sliceMs) == 0)
            return Received::Frame;
        if (Clock::now() - sliceStart + kRefusalMargin < std::chrono::milliseconds(sliceMs))
            return Received::Nothing;
    }
}

// The answers to the controller test commands go to the waiting test and
// are not logged. They are looked for where two start bytes put them,
// whatever the variant.
bool TradeSession::TakeControllerAnswer()
{
    const ControllerFrame got = {frame_.bytes[kTypeAt], frame_.bytes[kTypeAt + 1]};
    const auto is = [&](ControllerFrame answer) { return got.first == answer.first && got.second == answer.second; };
    if (is(kTestModeAnswer)) {
        CurrentTradeObserver().ControllerAnswered(ControllerAnswer::TestMode);
        return true;
    }
    if (is(kMac2CheckAnswer)) {
        CurrentTradeObserver().ControllerAnswered(ControllerAnswer::Mac2Check);
        return true;
    }
    return std::any_of(std::begin(kDroppedAnswers), std::end(kDroppedAnswers), is);
}
