/*
 * Runs SetMac2Mode against a simulated controller over a serial and a TCP link, and checks the
 * frames sent, the outcome with its message, and the mode stored in g_perfTestConfig. The sequence
 * is enter test mode, set MAC2, leave test mode, and a step goes out only after the answer to the
 * one before. PlayController scripts how many answers come, and SentAfterScript collects what was
 * sent. BeginTestChoice has to run first, as it creates the events through which answers reach the
 * waiting caller.
 */
#include "benchdialogs/functest/mac2mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "benchdialogs/functest/testchoices.h"
#include "tests/engine/tradefixture.h"

using namespace engine::trade;
using namespace perftest;

namespace {

using tradetest::Bytes;
using tradetest::kPatienceMs;
using testsupport::SimulatedRsu;

const Bytes kEnter = {0x31, 0xE2, 0x21};
const Bytes kLeave = {0x31, 0xE2, 0x20};
const Bytes kTestModeAnswer = {0x41, 0xE2, 0x00};
const Bytes kMac2Answer = {0x42, 0x8F, 0x00};

// The MAC2 command with the mode and its 28 zero bytes.
Bytes Mac2Command(unsigned char mode)
{
    Bytes body(34, 0x00);
    const Bytes head = {0x32, 0x8F, 0x01, 0x01, 0x00, mode};
    std::copy(head.begin(), head.end(), body.begin());
    return body;
}

// Short, since the controller of these tests answers at once or never.
constexpr int kShortAnswerMs = 300;

class Mac2ModeTest : public tradetest::TradeOverEachLink {
protected:
    void SetUp() override
    {
        TradeOverEachLink::SetUp();
        BeginTestChoice();
    }

    // A controller that takes each command and answers the first `answers`.
    void PlayController(int answers)
    {
        const std::vector<std::pair<unsigned char, Bytes>> exchanges = {
            {0x31, kTestModeAnswer}, {0x32, kMac2Answer}, {0x31, kTestModeAnswer}};
        std::vector<SimulatedRsu::Step> script;
        // With answers = 1 the script takes 31, answers it and ends. The 32 command that follows
        // is outside the script and gets no reply, so the caller times out there. `answers` must
        // not exceed the 3 exchanges.
        for (int i = 0; i < answers; ++i) {
            script.push_back(SimulatedRsu::ExpectStep(exchanges[i].first, kPatienceMs));
            script.push_back(SimulatedRsu::SendStep(exchanges[i].second));
        }
        rsu_->Play(script);
    }

    std::vector<Bytes> SentAfterScript()
    {
        std::vector<Bytes> sent;
        const auto result = rsu_->WaitScript(kPatienceMs);
        EXPECT_TRUE(result.ok) << result.failure;
        for (const auto& frame : result.matched)
            sent.push_back(frame.body);
        // Commands sent past the end of the script were matched by no step. They are picked up
        // here, after the matched ones, which keeps the order of sending.
        for (Bytes& body : FramesUntilQuiet(100))
            sent.push_back(std::move(body));
        return sent;
    }
};

TEST_P(Mac2ModeTest, TheControllerTakesTheModeBetweenEnteringAndLeavingTestMode)
{
    for (int mode : {1, 0}) {
        Connect();
        // The opposite of the mode to be set, so that the check below fails if SetMac2Mode stores
        // nothing.
        g_perfTestConfig.nMac2Check = 1 - mode;
        PlayController(3);
        EXPECT_EQ(SetMac2Mode(g_nTransport, mode), Mac2Outcome::Set);
        EXPECT_EQ(SentAfterScript(), (std::vector<Bytes>{kEnter, Mac2Command(mode), kLeave}));
        EXPECT_EQ(g_perfTestConfig.nMac2Check, mode);
        EXPECT_EQ(Mac2OutcomeMessage(Mac2Outcome::Set), "");
        StopTradeThread();
        CloseLink();
    }
}

TEST_P(Mac2ModeTest, AControllerThatFallsSilentEndsTheSequenceWithItsStepsMessage)
{
    struct Case {
        int answers;
        Mac2Outcome outcome;
        std::string message;
        std::vector<Bytes> sent;
        int mac2Check;
    };
    // The mode is stored on the MAC2 answer, not at the end: with 2 answers the leave step fails,
    // yet nMac2Check is already 1. With 0 or 1 answers it keeps the 0 set before the call.
    const std::vector<Case> cases = {
        {0, Mac2Outcome::NoTestMode, "配置控制器测试模式失败", {kEnter}, 0},
        {1, Mac2Outcome::NoMac2Answer, "校验MAC2配置失败", {kEnter, Mac2Command(1)}, 0},
        {2, Mac2Outcome::NoLeaveAnswer, "配置控制器进入非测试模式失败", {kEnter, Mac2Command(1), kLeave}, 1},
    };
    for (const Case& c : cases) {
        Connect();
        g_perfTestConfig.nMac2Check = 0;
        PlayController(c.answers);
        const Mac2Outcome outcome = SetMac2Mode(g_nTransport, 1, kShortAnswerMs);
        EXPECT_EQ(outcome, c.outcome) << c.answers;
        EXPECT_EQ(Mac2OutcomeMessage(outcome), c.message) << c.answers;
        EXPECT_EQ(SentAfterScript(), c.sent) << c.answers;
        EXPECT_EQ(g_perfTestConfig.nMac2Check, c.mac2Check) << c.answers;
        StopTradeThread();
        CloseLink();
    }
}

TEST_P(Mac2ModeTest, AnAnswerThatCameTooLateConfirmsNoLaterCommand)
{
    Connect();
    // The answer comes 300 + 200 = 500 ms after the command, when the first call has already given
    // up at 300 ms.
    rsu_->Play({SimulatedRsu::ExpectStep(0x31, kPatienceMs), SimulatedRsu::DelayStep(kShortAnswerMs + 200),
                SimulatedRsu::SendStep(kTestModeAnswer), SimulatedRsu::SendStep({0xD3, 0x01})});
    EXPECT_EQ(SetMac2Mode(g_nTransport, 1, kShortAnswerMs), Mac2Outcome::NoTestMode);
    ASSERT_TRUE(rsu_->WaitScript(kPatienceMs).ok);
    // The trade thread takes frames in order: the late answer is signalled
    // once the frame after it is logged.
    ASSERT_TRUE(WaitForLineAfter(0, "d3 01"));

    // The late answer has by now signalled its event. The second call must discard that signal
    // before it waits; otherwise it would take the old answer for its own and go on to the MAC2
    // command.
    EXPECT_EQ(SetMac2Mode(g_nTransport, 1, kShortAnswerMs), Mac2Outcome::NoTestMode);
    EXPECT_EQ(FramesUntilQuiet(100), (std::vector<Bytes>{kEnter}));
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, Mac2ModeTest,
                         ::testing::Values(tradetest::Transport::Serial, tradetest::Transport::Tcp),
                         tradetest::TransportName);

// Without a link the first command cannot go out: nothing is said, nothing
// stored.
TEST(Mac2ModeWithoutLink, NothingIsSentNorStored)
{
    BeginTestChoice();
    g_nTransport = 0;
    EXPECT_EQ(SetMac2Mode(0, 1), Mac2Outcome::SendFailed);
    EXPECT_EQ(Mac2OutcomeMessage(Mac2Outcome::SendFailed), "");
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
}

}  // namespace
