/*
 * Plays scripts from a simulated RSU over loopback TCP while a second thread answers as the bench
 * through the real socket code. Play hands over the steps, the thread replies to what it receives,
 * and WaitScript reports the matched answers or the step that failed. One script runs through to
 * the hang-up, the other times out.
 */
#include "support/simulatedrsu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "link/socketcommon.h"
#include "linktest.h"

namespace {

using namespace linktest;
using testsupport::SimulatedRsu;

// A scripted exchange as the trade-engine tests play it: the RSU speaks on
// cue and waits for the bench's answers.
class ScriptTest : public LinkTest {
protected:
    ScriptTest()
    {
        rsu_ = SimulatedRsu::Tcp();
        EXPECT_EQ(rsulink::NetConnectTcp("127.0.0.1", rsu_->Port()), 0);
        EXPECT_TRUE(rsu_->WaitConnected(kPatienceMs));
        // Must come before the thread starts, which would otherwise answer frames left over from
        // an earlier test.
        while (Recv(1, 0).result == 0) {
        }
        // A bench that answers B0 with C0 and B2 with C1.
        answering_ = std::thread([this] {
            while (!stop_.load()) {
                // The short wait brings the loop back to stop_ about every 20 ms, so the join in
                // the destructor ends soon.
                const Received received = Recv(1, 20);
                if (received.result != 0)
                    continue;
                const unsigned char reply = received.frame[3] == 0xB0 ? 0xC0 : 0xC1;
                Send(1, {reply, 0x00});
            }
        });
    }
    ~ScriptTest() override
    {
        // The thread uses the link and stop_, so it is joined before either goes away.
        stop_ = true;
        answering_.join();
        rsulink::NetClose(1);
    }

    std::unique_ptr<SimulatedRsu> rsu_;
    std::atomic<bool> stop_{false};
    std::thread answering_;
};

TEST_F(ScriptTest, PlaysAnExchangeAndHangsUp)
{
    rsu_->Play({SimulatedRsu::SendStep({0xB0, 0x00}, 0x90), SimulatedRsu::ExpectStep(0xC0, kPatienceMs),
                SimulatedRsu::DelayStep(20), SimulatedRsu::SendStep({0xB2, 0x00}), SimulatedRsu::ExpectStep(0xC1, kPatienceMs),
                SimulatedRsu::HangUpStep()});
    const SimulatedRsu::ScriptResult result = rsu_->WaitScript(2 * kPatienceMs);
    EXPECT_TRUE(result.ok) << result.failure;
    ASSERT_EQ(result.matched.size(), 2u);
    EXPECT_EQ(result.matched[0].rsctl, 0x09);  // the answer to RSCTL 90
    EXPECT_EQ(result.matched[1].type(), 0xC1);
    EXPECT_TRUE(Eventually([] { return !rsulink::NetIsConnected(); }));
}

TEST_F(ScriptTest, SaysWhichStepFailed)
{
    // The thread answers B0 with C0, so step 2, counted from 1, waits its 100 ms for a C6 in vain.
    rsu_->Play({SimulatedRsu::SendStep({0xB0, 0x00}), SimulatedRsu::ExpectStep(0xC6, 100)});
    const SimulatedRsu::ScriptResult result = rsu_->WaitScript(2 * kPatienceMs);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, "step 2: no frame C6 within 100 ms");
}

}  // namespace
