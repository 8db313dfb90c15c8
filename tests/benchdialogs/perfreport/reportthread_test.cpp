/*
 * Exercises the report thread, which waits for test events, evaluates the samples of enabled tests
 * and writes their logs. One group of tests hands samples straight to the thread; the other plays
 * whole trades and lets the trade code supply them. Since the thread runs beside the test, a test
 * polls with Eventually for an effect it can see, and mostly stops the thread before judging what
 * must not have happened. Configuration, sample rings, events and summaries are global state
 * shared by both sides, so the tests set counts and enable flags before the samples come.
 */
#include "benchdialogs/perfreport/reportthread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "benchdialogs/functest/testchoices.h"
#include "benchdialogs/perfreport/testlogsummary.h"
#include "perftest/perftest.h"
#include "tests/benchdialogs/perfreport/perfreportfixture.h"
#include "tests/engine/tradefixture.h"

using namespace perftest;

namespace {

using tradetest::Eventually;
using tradetest::kStamp;

class ReportThreadAlone : public perfreporttest::EvaluatorTest {
protected:
    // The thread has to end before the base class resets the log state and the clock, because an
    // evaluation still running would use both. Some tests have already stopped the thread by then,
    // so a second stop must do no harm.
    void TearDown() override
    {
        StopTestReportThread();
        EvaluatorTest::TearDown();
    }
};

TEST_F(ReportThreadAlone, TheEventOfADisabledTestIsLeftForLater)
{
    // The TAC event is signalled while its test is not enabled. The stability sample then proves
    // that the thread is awake and working: with a count of 1 its first sample is also its last,
    // so the summary appears as soon as it is evaluated.
    StartTestReportThread();
    SignalTestEvent(kEventTAC);
    g_perfTestConfig.nTradeStabCount = 1;
    Enable(kTestTradeStability);
    ASSERT_TRUE(TakeTradeStabilitySample(1, 1));
    ASSERT_TRUE(Eventually([] { return !g_szTestSummary.Get(kSummaryTradeStability).empty(); }));
    StopTestReportThread();
    // The thread consumed the stability signal but left the TAC one set, so it is still there to
    // be taken here.
    EXPECT_TRUE(Took(kEventTAC));
    EXPECT_FALSE(Took(kEventTradeStab));
}

// The dialog's opening, then its OK with the default counts and these
// tests ticked.
void OpenAndStartRun(std::initializer_list<PerfTestIndex> tests)
{
    // The order is that of the dialog: opening, reading the counts, then starting the run with the
    // ticks. A failed ASSERT leaves only this helper, and the calling test goes on.
    BeginTestChoice();
    ASSERT_EQ(ReadTestCounts({"10000", "1000", "20", "10", "10"}), "");
    std::array<bool, kPerfTestEnableCount> enabled{};
    for (PerfTestIndex test : tests)
        enabled[test] = true;
    StartTestRun(enabled);
}

// A received frame whose only non-zero bytes are a 12-byte plate at pos.
std::vector<unsigned char> FrameWithPlate(int pos, unsigned char last)
{
    // The plate needs 12 bytes from pos on within the 1024. Two plates built here differ only in
    // their last byte, so the comparison has to cover the full width.
    std::vector<unsigned char> frame(1024);
    const unsigned char plate[12] = {0xBE, 0xA9, 'A', '1', '2', '3', '4', '5', 0, 0, 0, last};
    std::copy(std::begin(plate), std::end(plate), frame.begin() + pos);
    return frame;
}

TEST_F(ReportThreadAlone, APlateSignalOfTheRunBeforeTheDialogOpenedIsNeverTaken)
{
    // The pairs {9, 12} and {17, 12} match where FrameWithPlate puts the 12 plate bytes in the B3
    // and in the B4 frame.
    const CommDataB3Keys b3Keys{3, 8, {9, 12}, {21, 4}};
    const CommDataB4Keys b4Keys{3, 8, {9, 8}, {30, 8}, {17, 12}, {40, 5}};
    const std::string title = "\r\n*******************************车牌绑定测试******************************\r\n";
    // Counts the plate-binding blocks by their title; TestLog flushes first, so lines still
    // buffered count too.
    const auto plateBlocks = [&] {
        const std::string log = TestLog(kLogFileCommData);
        int blocks = 0;
        for (size_t at = log.find(title); at != std::string::npos; at = log.find(title, at + 1))
            ++blocks;
        return blocks;
    };
    StartTestReportThread();

    // 车牌绑定 cleared: the B4 capture signals "LisenceBand", and nobody
    // takes it.
    OpenAndStartRun({kTestCommData});
    // Both plates end in 1 and agree, unlike the later pair, so a block written from this stale
    // signal could not pass for the expected FAIL.
    ASSERT_TRUE(TakeCommDataB3(FrameWithPlate(9, 1).data(), 27, b3Keys));
    ASSERT_TRUE(TakeCommDataB4(FrameWithPlate(17, 1).data(), 104, b4Keys));

    // 车牌绑定 ticked in the next opening. Two trade-stability samples, each
    // taken once the one before was evaluated, show a whole pass of the
    // thread over the enabled plate-binding test.
    OpenAndStartRun({kTestCommData, kTestPlateBinding, kTestTradeStability});
    // One evaluated sample could come from a pass that had already gone by the plate test. The
    // second is taken only after the first was read, so the thread must have come round again in
    // between.
    for (int total : {1, 2}) {
        ASSERT_TRUE(TakeTradeStabilitySample(total, total));
        ASSERT_TRUE(Eventually([total] { return g_tradeStabSamples.ReadIndex() == total; }));
    }
    EXPECT_EQ(plateBlocks(), 0);

    // The B3 and B4 of this run, whose plates differ.
    ASSERT_TRUE(TakeCommDataB3(FrameWithPlate(9, 2).data(), 27, b3Keys));
    ASSERT_TRUE(TakeCommDataB4(FrameWithPlate(17, 3).data(), 104, b4Keys));
    // Waiting for one block and counting again after the stop also catches a second block written
    // in the meantime. The plates end in 2 and 3, hence the FAIL.
    ASSERT_TRUE(Eventually([&] { return plateBlocks() == 1; }));
    StopTestReportThread();
    EXPECT_EQ(plateBlocks(), 1);
    EXPECT_NE(TestLog(kLogFileCommData).find(title + "车牌一致判断 [FAIL]\r\n\r\n"), std::string::npos);
}

TEST_F(ReportThreadAlone, AStopEndsTheThreadAndAStartRunsItAgain)
{
    // The run flag is checked right after each call, and a sample then shows that the restarted
    // thread really evaluates. That sample reports no successful trade, yet it still completes a
    // count of 1.
    StartTestReportThread();
    StopTestReportThread();
    EXPECT_EQ(g_bTestReportRun, 0);
    StartTestReportThread();
    EXPECT_EQ(g_bTestReportRun, 1);
    g_perfTestConfig.nTradeStabCount = 1;
    Enable(kTestTradeStability);
    TakeTradeStabilitySample(1, 0);
    EXPECT_TRUE(Eventually([] { return !g_szTestSummary.Get(kSummaryTradeStability).empty(); }));
}

// Whole transactions against the simulated RSU with tests enabled; the
// report thread writes the test logs as the samples come.
class ReportThreadOverTrades : public tradetest::TradeTest {
protected:
    // This class does not build on EvaluatorTest, so it clears texts, captures, pass counts and
    // events itself. An event left set by an earlier test would wake the thread for samples that
    // this test never took.
    void SetUp() override
    {
        TradeTest::SetUp();
        ResetTestTexts();
        ResetCommDataCapture();
        ResetDsrcCapture();
        for (auto& count : g_testPassCounts)
            count = 0;
        for (auto& event : g_hTestEvents)
            event.Reset();
        dir_.WriteFile("AutoTestLog/.keep", "");
    }

    // The thread stops first, since it reads the configuration that is reset next.
    void TearDown() override
    {
        StopTestReportThread();
        ResetTestConfig();
        TradeTest::TearDown();
    }

    std::string TestLog(LogFileKind kind) const
    {
        // Buffered lines must reach the disk before the read. Dropping the first three characters
        // of the path leaves the part relative to the working folder.
        framelog::FlushLogFiles();
        return dir_.ReadFile(framelog::TestLogPath(kind).substr(3));
    }

    // A whole national-standard trade whose B5 carries the CPU card's
    // trade serial.
    void Trade(unsigned char cardSerial)
    {
        ASSERT_TRUE(Exchange(tradetest::B2Body(), 0xC1));
        ASSERT_TRUE(Exchange(tradetest::B3Body(), 0xC1));
        ASSERT_TRUE(Exchange(tradetest::B4Body(), 0xC6));
        // Byte 25 is the low byte of the card's serial: 0x05 is logged as 00 05.
        auto b5 = tradetest::B5Body();
        b5[25] = cardSerial;
        ASSERT_TRUE(Exchange(b5, 0xC1));
    }
};

TEST_F(ReportThreadOverTrades, EachEnabledTestsLogFollowsTheTrades)
{
    PerfTestConfig& config = g_perfTestConfig;
    config.nTradeStabCount = 2;
    config.nTradeTimeCount = 2;
    config.nTestCount = 2;
    for (PerfTestIndex test : {kTestTradeStability, kTestTradeTime, kTestCpuSerial, kTestPsamSerial})
        config.byEnable[test] = 1;
    StartTestReportThread();
    Connect();
    Trade(0x05);
    // The second trade starts only after the end banner of the first, so the two do not overlap.
    ASSERT_TRUE(WaitForLine(kStamp + tradetest::kEndBanner));
    Trade(0x06);
    // Each count is 2, so a summary appears only once the second trade's sample is judged. All
    // four are awaited because the thread evaluates the tests one after another.
    ASSERT_TRUE(Eventually([] {
        for (TestSummarySlot slot : {kSummaryTradeStability, kSummaryTradeTime, kSummaryCpuSerial, kSummaryPsamSerial})
            if (g_szTestSummary.Get(slot).empty())
                return false;
        return true;
    }));
    StopTestReportThread();

    EXPECT_EQ(TestLog(kLogFileFunctest),
              "\r\n***************************交易稳定性测试**********************************\r\n"
              "测试次数：2\r\n测试结果：\r\n" +
                  kStamp + " 交易总次数1，成功总次数1\r\n" + kStamp + " 交易总次数2，成功总次数2\r\n");
    EXPECT_EQ(TestLog(kLogFileICC),
              "\r\n*******************************CPU卡交易序号测试******************************\r\n"
              "测试次数：2\r\n测试标准：每交易1次，CPU交易序号加1\r\n" +
                  kStamp + " 00 05 [PASS]\r\n" + kStamp + " 00 06 [PASS]\r\n" + kStamp +
                  " 实际测试次数：2，PASS：2，FAIL：0");
    // Only the card serial changes between the trades. The PSAM serial stays at 2a, which is what
    // passes when MAC2 is not checked.
    EXPECT_EQ(TestLog(kLogFilePSAM),
              "\r\n*******************************PSAM卡终端交易序号测试******************************\r\n"
              "测试次数：2\r\n测试标准：若设置校验MAC2，每次交易后，PSAM卡交易序号自加1；\r\n"
              "    若设置不校验MAC2，则PSAM卡交易序号不变\r\n不校验MAC2模式：\r\n" +
                  kStamp + " 00 00 00 2a [PASS]\r\n" + kStamp + " 00 00 00 2a [PASS]\r\n" + kStamp +
                  " 实际测试次数：2，PASS：2，FAIL：0");
    // Two times and the three figures, whatever the times were.
    const std::string times = TestLog(kLogFileTradeTC);
    // Five line ends belong to the heading, two to the times and four to the summary, which opens
    // with an empty line: 5 + 2 + 4 = 11.
    EXPECT_EQ(std::count(times.begin(), times.end(), '\n'), 11) << times;
    EXPECT_NE(times.find("\r\n交易时间平均值："), std::string::npos);

    // The summary log joins what the run finished.
    MakeTestLog();
    EXPECT_NE(TestLog(kLogFileSummary).find("\r\nCPU卡交易序号测试：\r\n    " + kStamp + " 实际测试次数：2，PASS：2，FAIL：0\r\n"),
              std::string::npos);
}

}  // namespace
