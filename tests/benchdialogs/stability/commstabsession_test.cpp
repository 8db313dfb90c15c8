/*
 * Runs the interface-stability test session against a simulated RSU, over a serial and over a TCP
 * link, and checks the frames on the wire, the counts and the threads left running. Counts, run
 * flags and the device choice are globals, so the fixture resets them around each test, and the
 * tests read them directly. Frames from the bench are collected on the RSU's side. Answers from
 * the RSU are counted on the session's receive thread, so tests wait for those counts before
 * comparing.
 */
#include "benchdialogs/stability/commstabsession.h"
#include "benchdialogs/stability/commstabframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/trade/tradecontrol.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "perftest/testevents.h"
#include "perftest/tradecapture.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "support/eventually.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"
#include "support/tradelink.h"

using namespace engine::trade;
using namespace perftest;

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::SimulatedRsu;

// Never reached on a healthy machine; a failing wait ends the test instead of
// hanging it.
constexpr int kPatienceMs = 5000;

// Bodies without the link framing, as the RSU hands them over; the two commands differ only in
// their last byte.
const Bytes kEnterTestMode = {0x31, 0xE2, 0x21};
const Bytes kLeaveTestMode = {0x31, 0xE2, 0x20};

using testsupport::Eventually;

using testsupport::Transport;

// What the test showed, in order, from whichever thread.
struct Shown {
    std::mutex mutex;  // guards every member below
    std::vector<std::string> notices;
    std::vector<std::pair<CommStabFiller, uint32_t>> totals;

    // The callbacks keep a pointer to this object, so it has to outlive the session. The tests
    // declare it before the session, which makes it the later one to be destroyed.
    CommStabDisplay Display()
    {
        CommStabDisplay display;
        display.totalShown = [this](CommStabFiller filler, uint32_t total) {
            std::lock_guard lock(mutex);
            totals.emplace_back(filler, total);
        };
        display.notice = [this](const std::string& text) {
            std::lock_guard lock(mutex);
            notices.push_back(text);
        };
        return display;
    }
    // Hands out a copy made under the lock, so the caller can compare it while a test thread may
    // still add notices. The tests read totals without the lock, which is sound only when no
    // automatic test is running.
    std::vector<std::string> Notices()
    {
        std::lock_guard lock(mutex);
        return notices;
    }
};

uint32_t Count(CommStabColumn column, CommStabDevice device)
{
    return g_nCommStabCounts[column][device].load();
}

// The values come in CommStabDevice order, so position i of an expected list is the device with
// index i, the same order as the ticks given to Choose.
std::vector<uint32_t> Column(CommStabColumn column)
{
    std::vector<uint32_t> values;
    for (int device = 0; device < kCommStabDeviceCount; ++device)
        values.push_back(Count(column, static_cast<CommStabDevice>(device)));
    return values;
}

// The interface-stability test on a real link to the simulated RSU, in a
// working folder of its own, with the national-standard variant's table in
// place for the trade thread.
class CommStabSessionTest : public ::testing::TestWithParam<Transport> {
protected:
    // A fatal failure in here, also one inside OpenLink, keeps GoogleTest from running the test
    // body, so the tests use rsu_ without checking it.
    void SetUp() override
    {
        framelog::ResetLogState();
        ASSERT_TRUE(framelog::InitLogFiles());
        g_regionProtocol = FindVariant(0)->unit;
        RegisterPerfTestCapture();
        g_hCtrlModeEvent.Create();
        ResetTestState();
        OpenLink();
    }

    void TearDown() override
    {
        // The trade thread uses the link, so it ends before the link closes. Some tests have
        // closed the link themselves, which makes the CloseLink below a second call.
        StopTradeThread();
        CloseLink();
        framelog::ResetLogState();
        g_regionProtocol = CRegionProtocol{};
        g_nTransport = 0;
        ResetTestState();
    }

    static void ResetTestState()
    {
        ClearCommStabCounts();
        for (auto& byte : g_byTestDevices)
            byte = 0;
        g_bTestDevicesSet = 0;
        g_bCommStabAutoRun = 0;
        // Starts at 1 while the other flags start at 0, because several tests start receiving
        // without going through EnterCommStabTest.
        g_bCommStabRecvRun = 1;
        g_bTradeRun = 0;
    }

    void OpenLink()
    {
        rsu_ = testsupport::OpenTradeLink(GetParam(), kPatienceMs);
        ASSERT_TRUE(rsu_);
    }

    void CloseLink() { testsupport::CloseTradeLink(GetParam()); }

    // A refused choice marks the test as failed, but the assertion returns only from this helper
    // and the test itself goes on.
    static void Choose(std::array<bool, kCommStabDeviceCount> ticked) { ASSERT_TRUE(StoreTestDevices(ticked)); }

    // Every frame the bench sent until the RSU hears nothing for a while.
    std::vector<Bytes> FramesUntilQuiet()
    {
        std::vector<Bytes> bodies;
        // The 300 ms begin anew with each frame, so a sender that pauses longer would look
        // finished. Each call also waits that long once at its end.
        while (auto frame = rsu_->NextFrame(300))
            bodies.push_back(frame->body);
        return bodies;
    }

    // Lines of the frame log so far, kept across calls.
    const std::vector<std::string>& Lines()
    {
        for (auto& line : framelog::TakeDisplayLines())
            lines_.push_back(std::move(line.text));
        return lines_;
    }

    testsupport::TempWorkDir dir_;
    std::unique_ptr<SimulatedRsu> rsu_;
    std::vector<std::string> lines_;
};

TEST_P(CommStabSessionTest, EachSendButtonSendsItsFrameAndCountsItForTheDevicesOnItsWay)
{
    Choose({true, false, false, true, false, true});  // CTRL, RF, 本振板
    Shown shown;
    CommStabSession session(shown.Display());
    for (const CommStabFiller filler : {CommStabFiller::All00, CommStabFiller::AllFF, CommStabFiller::Random})
        EXPECT_EQ(session.SendTestFrame(filler), CommStabSend::Sent);

    const std::vector<Bytes> frames = FramesUntilQuiet();
    ASSERT_EQ(frames.size(), 3u);
    // From byte 2 on there is one byte per device: ticks at 0, 3 and 5 put 01 into bytes 2, 5 and
    // 7.
    const Bytes head = {0x38, 0x03, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (size_t i = 0; i < frames.size(); ++i) {
        const Bytes& body = frames[i];
        // Byte 14 holds the filler length and the filler starts at 15, so 20 bytes mean at least 5
        // of filler and make the index below valid.
        ASSERT_GE(body.size(), 20u);
        EXPECT_EQ(Bytes(body.begin(), body.begin() + 14), head);
        EXPECT_EQ(body.size(), 15u + body[14]);
        const Bytes filler(body.begin() + 15, body.end());
        if (i == 0) {
            EXPECT_EQ(filler, Bytes(filler.size(), 0x00));
        } else if (i == 1) {
            EXPECT_EQ(filler, Bytes(filler.size(), 0xFF));
        } else {
            // Random bytes have no fixed value to compare with, so the check is on the rule they
            // keep: no FF among them.
            EXPECT_EQ(std::count(filler.begin(), filler.end(), 0xFF), 0);
        }
    }
    // Devices 1 and 2 are not ticked but count all three frames, as they lie on the way to ticked
    // ones. Device 4 is neither and stays at 0.
    EXPECT_EQ(Column(kColumnSendNum), (std::vector<uint32_t>{3, 3, 3, 3, 0, 3}));
    // Totals run per filler, hence 1 each although three frames went out.
    const std::vector<std::pair<CommStabFiller, uint32_t>> totals = {
        {CommStabFiller::All00, 1}, {CommStabFiller::AllFF, 1}, {CommStabFiller::Random, 1}};
    EXPECT_EQ(shown.totals, totals);
}

TEST_P(CommStabSessionTest, TheReceiveThreadLogsEveryFrameAndCountsTheAnswersPerDevice)
{
    CommStabSession session({});
    session.StartReceiving();
    // In a 48 03 answer the third byte is the device index plus one and the fourth the result: 48
    // 03 05 02 counts as received and as an 02 error for index 4. A result of 00 counts as
    // received only. Device number 07, the 48 04 frame and the B0 match no device column and are
    // only logged.
    const std::vector<Bytes> answers = {
        {0x48, 0x03, 0x01, 0x01}, {0x48, 0x03, 0x02, 0x02}, {0x48, 0x03, 0x02, 0x01}, {0x48, 0x03, 0x04, 0x00},
        {0x48, 0x03, 0x07, 0x01}, {0x48, 0x04, 0x02, 0x01}, {0xB0, 0x00},             {0x48, 0x03, 0x05, 0x02},
        {0x48, 0x03, 0x06, 0x00},
    };
    for (const Bytes& answer : answers)
        ASSERT_TRUE(rsu_->Send(answer));
    // The last answer is counted once every frame before it was.
    ASSERT_TRUE(Eventually([] { return Count(kColumnRecvNum, kDeviceLocalOsc) == 1; }));

    EXPECT_EQ(Column(kColumnRecvNum), (std::vector<uint32_t>{1, 2, 0, 1, 1, 1}));
    EXPECT_EQ(Column(kColumn01Err), (std::vector<uint32_t>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Column(kColumn02Err), (std::vector<uint32_t>{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Column(kColumnSendNum), (std::vector<uint32_t>(6, 0)));
    // The counts being complete does not show that the log lines have arrived, so these get a wait
    // of their own.
    ASSERT_TRUE(Eventually([&] { return Lines().size() >= answers.size(); }));
    const std::vector<std::string> logged = {"48 03 01 01", "48 03 02 02", "48 03 02 01", "48 03 04 00", "48 03 07 01",
                                             "48 04 02 01", "b0 00",       "48 03 05 02", "48 03 06 00"};
    ASSERT_EQ(Lines().size(), logged.size());
    for (size_t i = 0; i < logged.size(); ++i)
        EXPECT_NE(Lines()[i].find("ff ff 80 " + logged[i] + " "), std::string::npos) << Lines()[i];

    session.Stop();
    EXPECT_EQ(RunningCommStabThreads(), 0);
}

TEST_P(CommStabSessionTest, TheAutomaticTestSendsItsPickAfterEveryPauseAndKeepsItsTotal)
{
    Choose({false, true, false, false, false, false});  // RSU
    Shown shown;
    CommStabSession session(shown.Display());
    // The second choice is the FF filler, whose total has index 1.
    ASSERT_TRUE(session.StartAutoTest(20, AutoTestChoiceSum(false, true, false)));
    EXPECT_EQ(g_bCommStabAutoRun.load(), 1);
    ASSERT_TRUE(rsu_->NextFrame(kPatienceMs));
    ASSERT_TRUE(rsu_->NextFrame(kPatienceMs));
    session.StopAutoTest();
    EXPECT_EQ(g_bCommStabAutoRun.load(), 0);
    EXPECT_EQ(RunningCommStabThreads(), 0);

    // The thread may send more frames before it stops, so the expected number is taken from the
    // wire: the two read above plus the rest.
    const size_t sent = 2 + FramesUntilQuiet().size();
    EXPECT_EQ(g_nCommStabSendTotals[1].load(), sent);
    EXPECT_EQ(g_nCommStabSendTotals[0].load(), 0u);
    EXPECT_EQ(g_nCommStabSendTotals[2].load(), 0u);
    EXPECT_EQ(Column(kColumnSendNum), (std::vector<uint32_t>{uint32_t(sent), uint32_t(sent), 0, 0, 0, 0}));
    ASSERT_FALSE(shown.totals.empty());
    EXPECT_EQ(shown.totals.back(), std::make_pair(CommStabFiller::AllFF, uint32_t(sent)));
}

TEST_P(CommStabSessionTest, StoppingCutsTheAutomaticTestsPauseShortAndSendsNothingMore)
{
    Choose({true, false, false, false, false, false});
    CommStabSession session({});
    session.StartReceiving();
    // With a pause of an hour, a Stop that waited it out would hang the test. That no frame
    // arrives also shows that the pause comes before the first send.
    ASSERT_TRUE(session.StartAutoTest(3600 * 1000, 0));
    EXPECT_EQ(RunningCommStabThreads(), 2);
    session.Stop();
    EXPECT_EQ(RunningCommStabThreads(), 0);
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(CommStabSessionTest, WithoutADeviceChoiceNothingIsSentAndTheAutomaticTestStops)
{
    Shown shown;
    CommStabSession session(shown.Display());
    EXPECT_EQ(session.SendTestFrame(CommStabFiller::All00), CommStabSend::NoDevices);
    EXPECT_FALSE(session.StartAutoTest(10, 0));
    EXPECT_EQ(RunningCommStabThreads(), 0);

    // Devices in place but no choice made: the automatic test's first pick
    // asks for one, is counted in its total all the same, and ends the test.
    g_byTestDevices[kDeviceRsu] = 1;
    // Starting works now that a device byte is set, but g_bTestDevicesSet is still 0, so the send
    // finds no choice.
    ASSERT_TRUE(session.StartAutoTest(10, AutoTestChoiceSum(true, false, false)));
    ASSERT_TRUE(Eventually([] { return RunningCommStabThreads() == 0; }));
    // One notice in all: the direct send and the refused start above answered through their return
    // values alone.
    EXPECT_EQ(shown.Notices(), std::vector<std::string>{"请设置需要测试的设备"});
    // Nobody called StopAutoTest here; the automatic test cleared its flag itself.
    EXPECT_EQ(g_bCommStabAutoRun.load(), 0);
    EXPECT_EQ(g_nCommStabSendTotals[0].load(), 1u);
    EXPECT_EQ(Column(kColumnSendNum), (std::vector<uint32_t>(6, 0)));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(CommStabSessionTest, TheTestTakesTheLinkFromTheTradeThreadAndLeavesTestModeOnExit)
{
    StartTradeThread();
    ASSERT_EQ(RunningTradeThreads(), 1);
    g_hCtrlModeEvent.Set();  // left over: the opener clears it first
    // EnterCommStabTest does not return until the controller has answered or the wait has failed,
    // so the answer has to come from another thread.
    std::thread controller([&] {
        auto command = rsu_->NextFrame(kPatienceMs);
        if (command && command->body == kEnterTestMode)
            rsu_->Send({0x41, 0xE2, 0x00});
    });
    const bool entered = EnterCommStabTest();
    // Joined before the assertion, since returning with a joinable std::thread would terminate the
    // whole program.
    controller.join();
    ASSERT_TRUE(entered);
    // The trade thread took the controller's answer before it stepped aside.
    EXPECT_TRUE(g_hCtrlModeEvent.Wait(0));
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_EQ(g_bTradeRun.load(), 0);
    EXPECT_EQ(g_bCommStabRecvRun.load(), 1);

    CommStabSession session({});
    session.StartReceiving();
    // The count below shows that the session's receive thread now reads the link the trade thread
    // gave up.
    ASSERT_TRUE(rsu_->Send({0x48, 0x03, 0x02, 0x01}));
    ASSERT_TRUE(Eventually([] { return Count(kColumn01Err, kDeviceRsu) == 1; }));

    Choose({true, false, false, false, false, false});
    ASSERT_TRUE(session.StartAutoTest(10, 0));
    EXPECT_TRUE(session.Leave());
    EXPECT_EQ(RunningCommStabThreads(), 0);
    EXPECT_EQ(g_bCommStabAutoRun.load(), 0);
    EXPECT_EQ(g_bCommStabRecvRun.load(), 0);
    // Leave sets the run flag back but starts no trade thread, as the next check shows.
    EXPECT_EQ(g_bTradeRun.load(), 1);
    EXPECT_EQ(RunningTradeThreads(), 0);
    // The automatic test ended before the command went out.
    std::vector<Bytes> frames = FramesUntilQuiet();
    // Guards the back() below, which is undefined on an empty vector. Test frames may precede the
    // command, so only the last frame is compared.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), kLeaveTestMode);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), kLeaveTestMode), 1);
}

TEST_P(CommStabSessionTest, ALeaveCommandThatCannotBeSentStillEndsTheTest)
{
    CommStabSession session({});
    session.StartReceiving();
    CloseLink();
    // The result tells only whether the command went out; threads and flags end up as after a
    // successful Leave.
    EXPECT_FALSE(session.Leave());
    EXPECT_EQ(RunningCommStabThreads(), 0);
    EXPECT_EQ(g_bCommStabRecvRun.load(), 0);
    EXPECT_EQ(g_bTradeRun.load(), 1);
}

TEST_P(CommStabSessionTest, ASendThatFailsCountsNothing)
{
    // With devices chosen, the send gets past the NoDevices answer and fails on the closed link
    // instead.
    Choose({true, true, true, true, false, true});
    CommStabSession session({});
    CloseLink();
    EXPECT_EQ(session.SendTestFrame(CommStabFiller::Random), CommStabSend::SendFailed);
    EXPECT_EQ(Column(kColumnSendNum), (std::vector<uint32_t>(6, 0)));
    EXPECT_EQ(g_nCommStabSendTotals[2].load(), 0u);
}

TEST_P(CommStabSessionTest, NoTestModeWhenTheEnterCommandCannotBeSent)
{
    StartTradeThread();
    CloseLink();
    // Cleared by hand, because the fixture leaves it at 1 and a wrongly set flag would then go
    // unnoticed.
    g_bCommStabRecvRun = 0;
    EXPECT_FALSE(EnterCommStabTest());
    EXPECT_EQ(RunningTradeThreads(), 1);
    EXPECT_EQ(g_bCommStabRecvRun.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, CommStabSessionTest, ::testing::Values(Transport::Serial, Transport::Tcp),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return info.param == Transport::Serial ? "Pty" : "Tcp";
                         });

}  // namespace
