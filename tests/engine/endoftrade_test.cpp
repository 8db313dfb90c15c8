/*
 * Ends trades as successes or failures and checks what follows: totals, log files, antenna frames
 * and performance samples. A last test checks the C0 parameters built from the clock and the
 * panel. StartTrade puts the counters and state where a B2 would, and the test then calls
 * EndOfTrade or TradeFailed. These work on global counters and options, which the fixture sets
 * before each test. Frames go to a fake link that keeps them in sent_, also when the trade thread
 * is the sender, hence the mutex.
 */
#include "engine/trade/endoftrade.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "perftest/tradecapture.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"
#include "engine/settings/initparams.h"
#include "engine/settings/optionsmodel.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradestate.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "platform/clock.h"
#include "protocol/bcddatetime.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeparams.h"
#include "support/tempworkdir.h"

using namespace engine::settings;
using namespace engine::trade;
using namespace perftest;

namespace {

using Bytes = std::vector<unsigned char>;

// 2024-03-05 07:08:09 UTC.
constexpr long long kFixedSeconds = 1709622489;
// The fixed clock stands on a whole second, so the milliseconds are 000.
const std::string kStamp = "[2024-03-05 07:08:09:000]  ";
// The two banners differ only in their asterisks, 47 and 51 here against 56 and 59 below, and that
// is how a test tells a success from a failure.
const std::string kEndBanner = "/" + std::string(47, '*') + "交易结束" + std::string(51, '*') + "/\n";
const std::string kFailedBanner = "/" + std::string(56, '*') + "交易结束" + std::string(59, '*') + "/\n";

// The link is a fake that records what is sent and answers with sendResult.
class EndOfTradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        framelog::ResetLogState();
        // dir_ is a member and so exists before SetUp runs, which puts the temporary folder in
        // place before the log files are set up.
        ASSERT_TRUE(framelog::InitLogFiles());
        RegisterPerfTestCapture();
        platform::SetClock([] { return platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds)); });
        ResetTestConfig();
        ResetTestResults();
        g_options.antenna.checked = false;
        g_options.saveAllLog.checked = false;
        g_regionProtocol = FindVariant(0)->unit;
        // The tests expect exact totals, so counting has to start at zero.
        g_nTradeTotal = 0;
        g_nTradeSuccess = 0;
        g_nTradeInterval = 0;
        rsulink::SetFakeLink({[this](int, const unsigned char* body, int length) {
                                  // The result is read while the lock is still held. A test that
                                  // sees the new frame through Sent() can therefore change
                                  // sendResult_ without altering the answer to that send.
                                  std::lock_guard lock(mutex_);
                                  sent_.emplace_back(body, body + length);
                                  return sendResult_.load();
                              },
                              [](int, int, unsigned char*, int*, int timeoutMs) {
                                  // Receiving waits out its timeout and reports failure, so no
                                  // frame ever arrives and a polling thread does not spin.
                                  std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
                                  return -1;
                              }});
    }
    void TearDown() override
    {
        // Comes first because the fake link captures this: a thread still sending would use
        // members of a fixture about to be destroyed.
        StopTradeThread();
        rsulink::SetFakeLink({});
        platform::SetClock(nullptr);
        framelog::ResetLogState();
        g_regionProtocol = CRegionProtocol{};
        g_options.antenna.checked = false;
        g_options.saveAllLog.checked = false;
    }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (auto& line : framelog::TakeDisplayLines())
            lines.push_back(std::move(line.text));
        return lines;
    }

    // Returns a copy made under the lock, so the caller can compare it while the thread goes on
    // sending.
    std::vector<Bytes> Sent()
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }

    // A good B2 as the trade thread counts it.
    void StartTrade()
    {
        g_liTradeStart = std::chrono::steady_clock::now();
        // The total is counted here, at the start; EndOfTrade adds only to the successes. A failed
        // trade thus raises the total alone.
        ++g_nTradeTotal;
        g_byTradeState = 0xB5;
    }

    // The log files as they stand once the writes asked for so far are done.
    std::string MainLog() const
    {
        framelog::FlushLogFiles();
        // The first three characters of the log path are cut off to get a path relative to dir_.
        return dir_.ReadFile(framelog::MainLogPath().substr(3));
    }
    std::string ErrorLog() const
    {
        framelog::FlushLogFiles();
        return dir_.ReadFile("log/errorLog.txt");
    }
    bool MainLogExists() const
    {
        framelog::FlushLogFiles();
        return std::filesystem::exists(dir_.path() / framelog::MainLogPath().substr(3));
    }

    testsupport::TempWorkDir dir_;
    std::mutex mutex_;  // guards sent_
    std::vector<Bytes> sent_;
    std::atomic<int> sendResult_{0};
};

// One success, one failure and one success give 1/1, 2/1 and 3/2 as total and successes.
TEST_F(EndOfTradeTest, TotalsCountSuccessesAndLeaveFailuresOut)
{
    g_options.saveAllLog.checked = true;
    StartTrade();
    EndOfTrade();
    StartTrade();
    TradeFailed();
    StartTrade();
    EndOfTrade();

    std::vector<std::string> totals;
    for (const std::string& line : Lines()) {
        // Display lines carry the stamp, which is cut off here. The failure puts its text and the
        // totals under a single stamp, so they form one entry.
        if (line.find("总次数") != std::string::npos)
            totals.push_back(line.substr(kStamp.size()));
    }
    EXPECT_EQ(totals, (std::vector<std::string>{"交易总次数1,成功总次数1", "交易失败\n交易总次数2,成功总次数1",
                                                "交易总次数3,成功总次数2"}));
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    // The start time comes from the steady clock, not the fixed one, so no exact duration can be
    // expected.
    EXPECT_GE(g_dTradeSeconds.load(), 0.0);
    // The failure's text sits in the error log, and everything in the main log.
    const std::string errorLog = ErrorLog();
    // Searching for the joined text also checks the order: totals first, then the failure banner
    // under its own stamp.
    EXPECT_NE(errorLog.find("交易失败\n交易总次数2,成功总次数1\n" + kStamp + kFailedBanner + "\n"), std::string::npos);
    EXPECT_EQ(errorLog.find("交易总次数1,成功总次数1"), std::string::npos);
    const std::string mainLog = MainLog();
    EXPECT_NE(mainLog.find(kStamp + "交易总次数3,成功总次数2\n" + kStamp + kEndBanner + "\n"), std::string::npos);
    EXPECT_NE(mainLog.find("交易失败"), std::string::npos);
    // No antenna frame with "开关天线" clear.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EndOfTradeTest, WithoutSaveAllASuccessWritesNothing)
{
    StartTrade();
    EndOfTrade();
    // With the option clear, a success does not even create the main log file.
    EXPECT_FALSE(MainLogExists());
    StartTrade();
    TradeFailed();
    // A failure is written to the main log whatever the option says.
    EXPECT_NE(MainLog().find("交易失败"), std::string::npos);
    // The dropped text of the success is not in it.
    EXPECT_EQ(MainLog().find("交易总次数1,成功总次数1"), std::string::npos);
}

TEST_F(EndOfTradeTest, TheAntennaOffLineFollowsOnlyASuccessfulSend)
{
    g_options.antenna.checked = true;
    for (int result : {0, -1, -1001}) {
        sendResult_ = result;
        StartTrade();
        EndOfTrade();
        const auto lines = Lines();
        const bool logged = std::find(lines.begin(), lines.end(), kStamp + "发送关闭天线指令\n") != lines.end();
        EXPECT_EQ(logged, result == 0) << result;
    }
    // The fake records a frame before it answers, so the two failed sends count too: 4C 00 three
    // times.
    EXPECT_EQ(Sent(), (std::vector<Bytes>(3, Bytes{0x4C, 0x00})));
    // A failed antenna-off leaves the trade successful.
    EXPECT_EQ(g_nTradeSuccess, 3);
}

// Here the trade thread sends the frame, so the test signals it and waits for the frame to show
// up.
TEST_F(EndOfTradeTest, TheAntennaOnLineFollowsOnlyASuccessfulSend)
{
    g_options.antenna.checked = true;
    StartTradeThread();
    for (int result : {-1, 0}) {
        sendResult_ = result;
        // Taken before the signal; afterwards the new frame might already be counted, and the wait
        // would run to its deadline.
        const size_t before = Sent().size();
        SignalOpenLight();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Sent().size() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), (Bytes{0x4C, 0x01}));
    }
    // The frame is recorded before the thread can log its line, so the thread is stopped before
    // the lines are read.
    StopTradeThread();
    const auto lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kStamp + "发送打开天线指令\n"), 1);
}

// Stability takes two trades and timing one. Totals 1 and 2 give the stability samples 1/1 and
// 2/1, and the first success already fills the timing test.
TEST_F(EndOfTradeTest, SuccessesAndFailuresFeedTheStabilityAndTimingTests)
{
    g_perfTestConfig.byEnable[kTestTradeStability] = 1;
    g_perfTestConfig.nTradeStabCount = 2;
    g_perfTestConfig.byEnable[kTestTradeTime] = 1;
    g_perfTestConfig.nTradeTimeCount = 1;
    StartTrade();
    EndOfTrade();
    StartTrade();
    TradeFailed();
    StartTrade();
    EndOfTrade();  // total 3 is above the count: no sample

    EXPECT_EQ(g_tradeStabSamples.WriteIndex(), 2);
    EXPECT_EQ(g_tradeStabSamples.At(0).nTotal, 1);
    EXPECT_EQ(g_tradeStabSamples.At(0).nSuccess, 1);
    EXPECT_EQ(g_tradeStabSamples.At(1).nTotal, 2);
    EXPECT_EQ(g_tradeStabSamples.At(1).nSuccess, 1);
    EXPECT_EQ(g_tradeTimeSamples.ring.WriteIndex(), 1);
    EXPECT_EQ(g_perfTestConfig.nTradeTimeTaken, 1);
    EXPECT_EQ(g_bTestDone[kFlagTradeTime], 1);
    // A wait of 0 does not block, so the event must already be set when the last trade returns.
    EXPECT_TRUE(g_hTestEvents[kEventTradeStab].Wait(0));
}

// The C0 parameters from the clock and the panel.
TEST(BuildInitParams, FillsTheC0FieldsFromTheClockAndThePanel)
{
    platform::SetClock([] { return platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds)); });
    // Lane items 1 to 4 give modes 4, 6, 7 and 8, and -1 gives 3. The re-read text is taken up to
    // its first non-digit, so "5s" is 5 and an empty text is 0; 300 is stored as 300 - 256 = 44.
    const struct {
        InitPanel panel;
        Bytes fields;  // lane mode, re-read time, power level, channel, trade mode
    } cases[] = {
        {InitPanel{}, {3, 0, 16, 0, 1}},
        {InitPanel{4, "300", 31, 1, 2}, {8, 44, 31, 1, 2}},  // 300 keeps its low byte
        {InitPanel{1, "5s", 0, 0, 0}, {4, 5, 0, 0, 0}},
        {InitPanel{2, "", 1, 0, 0}, {6, 0, 1, 0, 0}},
        {InitPanel{3, "7", 1, 0, 0}, {7, 7, 1, 0, 0}},
        {InitPanel{-1, "7", 1, 0, 0}, {3, 7, 1, 0, 0}},  // nothing chosen
    };
    for (const auto& c : cases) {
        SetInitPanel(c.panel);
        BuildInitParams();
        // Taken after the build and released at the end of each pass, so the test never holds the
        // mutex while BuildInitParams runs.
        std::lock_guard lock(g_tradeParamsMutex);
        const TradeParams& p = g_tradeParams;
        // 1709622489 is 0x65E6C4D9, stored highest byte first.
        EXPECT_EQ(Bytes(p.unixTime, p.unixTime + 4), (Bytes{0x65, 0xE6, 0xC4, 0xD9}));
        EXPECT_EQ(Bytes(p.dateTime, p.dateTime + 7), (Bytes{0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}));
        EXPECT_EQ((Bytes{p.laneMode, p.minReread, p.powerLevel, p.channel, p.tradeMode}), c.fields)
            << c.panel.laneModeItem << " " << c.panel.minRereadText;
    }
    EXPECT_EQ(TmNow().tm_hour, 7);
    // This test has no fixture, so it puts the panel and the clock back by hand.
    SetInitPanel(InitPanel{});
    platform::SetClock(nullptr);
}

}  // namespace
