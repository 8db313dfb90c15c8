#include "benchdialogs/perfreport/reportthread.h"

#include <gtest/gtest.h>

#include <string>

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
    void TearDown() override
    {
        StopTestReportThread();
        EvaluatorTest::TearDown();
    }
};

TEST_F(ReportThreadAlone, TheEventOfADisabledTestIsLeftForLater)
{
    StartTestReportThread();
    SignalTestEvent(kEventTAC);
    g_perfTestConfig.nTradeStabCount = 1;
    Enable(kTestTradeStability);
    ASSERT_TRUE(TakeTradeStabilitySample(1, 1));
    ASSERT_TRUE(Eventually([] { return !g_szTestSummary.Get(kSummaryTradeStability).empty(); }));
    StopTestReportThread();
    EXPECT_TRUE(Took(kEventTAC));
    EXPECT_FALSE(Took(kEventTradeStab));
}

TEST_F(ReportThreadAlone, AStopEndsTheThreadAndAStartRunsItAgain)
{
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

    void TearDown() override
    {
        StopTestReportThread();
        ResetTestConfig();
        TradeTest::TearDown();
    }

    std::string TestLog(LogFileKind kind) const
    {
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
    ASSERT_TRUE(WaitForLine(kStamp + tradetest::kEndBanner));
    Trade(0x06);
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
    EXPECT_EQ(TestLog(kLogFilePSAM),
              "\r\n*******************************PSAM卡终端交易序号测试******************************\r\n"
              "测试次数：2\r\n测试标准：若设置校验MAC2，每次交易后，PSAM卡交易序号自加1；\r\n"
              "    若设置不校验MAC2，则PSAM卡交易序号不变\r\n不校验MAC2模式：\r\n" +
                  kStamp + " 00 00 00 2a [PASS]\r\n" + kStamp + " 00 00 00 2a [PASS]\r\n" + kStamp +
                  " 实际测试次数：2，PASS：2，FAIL：0");
    // Two times and the three figures, whatever the times were.
    const std::string times = TestLog(kLogFileTradeTC);
    EXPECT_EQ(std::count(times.begin(), times.end(), '\n'), 11) << times;
    EXPECT_NE(times.find("\r\n交易时间平均值："), std::string::npos);

    // The summary log joins what the run finished.
    MakeTestLog();
    EXPECT_NE(TestLog(kLogFileSummary).find("\r\nCPU卡交易序号测试：\r\n    " + kStamp + " 实际测试次数：2，PASS：2，FAIL：0\r\n"),
              std::string::npos);
}

}  // namespace
