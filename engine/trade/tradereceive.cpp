#include <algorithm>

#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradesession.h"
#include "engine/trade/tradethread.h"
#include "protocol/tradeobserver.h"

namespace engine::trade {

namespace {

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
    return ReceiveUnlessStopped(Data(), &frame_.length, kTradeRecvTimeoutMs);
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

}  // namespace engine::trade
