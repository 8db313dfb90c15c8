/*
 * Checks the evaluators that list what happened instead of judging it: trade totals, trade times,
 * boot reports and the frames of the interference test. Samples are taken directly and the
 * evaluator is called by hand, sometimes between samples, to show that a run split over several
 * calls gives one continuous log. The stability and time tests also leave a summary when the last
 * sample of their count arrives.
 */
#include <gtest/gtest.h>

#include <string>

#include "benchdialogs/perfreport/evaluators.h"
#include "tests/benchdialogs/perfreport/perfreportfixture.h"

using namespace perftest;

namespace {

using perfreporttest::kTs;

class TradeEvaluators : public perfreporttest::EvaluatorTest {};

TEST_F(TradeEvaluators, TradeStabilityListsTheTotalsAndKeepsTheLastLineAsItsSummary)
{
    g_perfTestConfig.nTradeStabCount = 3;
    Enable(kTestTradeStability);
    for (auto [total, success] : {std::pair{1, 1}, {2, 1}, {3, 2}})
        ASSERT_TRUE(TakeTradeStabilitySample(total, success));
    ReportTradeStabilityTest();
    // The second call finds no unread sample and must add nothing. The summary is the last line
    // with its line end, unlike the summaries of the serial tests.
    ReportTradeStabilityTest();
    EXPECT_EQ(TestLog(kLogFileFunctest),
              "\r\n***************************交易稳定性测试**********************************\r\n"
              "测试次数：3\r\n测试结果：\r\n" +
                  kTs + " 交易总次数1，成功总次数1\r\n" + kTs + " 交易总次数2，成功总次数1\r\n" + kTs +
                  " 交易总次数3，成功总次数2\r\n");
    EXPECT_EQ(g_szTestSummary.Get(kSummaryTradeStability), kTs + " 交易总次数3，成功总次数2\r\n");
}

TEST_F(TradeEvaluators, TradeTimeListsEachTimeAndSummarisesMaximumMinimumAndAverage)
{
    // The figures span both evaluations: the minimum 50 comes from the first, the maximum 150 from
    // the second, and the average is (100 + 50 + 150) / 3 = 100.
    g_perfTestConfig.nTradeTimeCount = 3;
    Enable(kTestTradeTime);
    // The first two announced together, the last on its own.
    ASSERT_TRUE(TakeTradeTimeSample(100));
    ASSERT_TRUE(TakeTradeTimeSample(50));
    ReportTradeTimeTest();
    ASSERT_TRUE(TakeTradeTimeSample(150));
    ReportTradeTimeTest();
    const std::string summary =
        "\r\n交易时间最大值：150.000000 ms\r\n交易时间最小值：50.000000 ms\r\n交易时间平均值：100.000000 ms\r\n";
    EXPECT_EQ(TestLog(kLogFileTradeTC),
              "\r\n***************************交易时间统计与分析******************************\r\n"
              "在测试交易时间的时候建议不要开启其他测试项目，否则交易耗时偏长\r\n测试次数：3\r\n测试结果：\r\n" +
                  kTs + " 100.000000\r\n" + kTs + " 50.000000\r\n" + kTs + " 150.000000\r\n" + summary);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryTradeTime), summary);
}

TEST_F(TradeEvaluators, ASummaryTooWideForItsSlotIsCutBeforeAWholeCharacter)
{
    g_perfTestConfig.nTradeTimeCount = 2;
    Enable(kTestTradeTime);
    TakeTradeTimeSample(1e12);
    TakeTradeTimeSample(1e12);
    ReportTradeTimeTest();
    // 98 columns fit; the full-width colon would make 100.
    EXPECT_EQ(g_szTestSummary.Get(kSummaryTradeTime),
              "\r\n交易时间最大值：1000000000000.000000 ms\r\n交易时间最小值：1000000000000.000000 ms\r\n"
              "交易时间平均值");
}

TEST_F(TradeEvaluators, BootReportsTellTheCountAtTheMoment)
{
    // Each evaluation writes one line with the count so far, not one line per sample: two reports
    // taken together give a single line with 2, the next gives 3.
    g_perfTestConfig.nBootCount = 5;
    Enable(kTestBootReport);
    TakeBootReportSample();
    TakeBootReportSample();
    ReportBootReportTest();
    TakeBootReportSample();
    ReportBootReportTest();
    EXPECT_EQ(TestLog(kLogFileRept),
              "\r\n*******************************RSU上电，开机报告上传测试******************************\r\n"
              "测试次数：5\r\n测试标准：RSU每次上电，均有开机报告上传且内容正确\r\n" +
                  kTs + " RSU上电，上传开机报告2次\r\n" + kTs + " RSU上电，上传开机报告3次\r\n");
}

TEST_F(TradeEvaluators, InterferenceListsEveryInitialisationAndEveryB0AsTheyCame)
{
    // The count and the interval both appear in the heading.
    g_perfTestConfig.nInterferenceCount = 2;
    g_perfTestConfig.nInterferenceInterval = 30;
    Enable(kTestInterference);
    const unsigned char c0[] = {0xC0, 0x01, 0x02};
    const unsigned char b0[] = {0xFF, 0xFF, 0x80, 0xB0, 0x00, 0xFF};
    // The B0 enters through a different call but must keep its place between the two
    // initialisations. Each byte is followed by a space, the last one included, and no space is
    // added after the time stamp.
    ASSERT_TRUE(TakeInterferenceSample(c0, sizeof c0));
    ASSERT_TRUE(StoreInterferenceB0(b0, sizeof b0));
    ASSERT_TRUE(TakeInterferenceSample(c0, sizeof c0));
    ReportInterferenceTest();
    EXPECT_EQ(TestLog(kLogFileComLimit),
              "\r\n*******************************通讯极限干扰测试******************************\r\n"
              "测试次数：2，测试间隔：30ms\r\n测试标准：以一定频率初始化控制器，控制器可正常运行，无死机现象\r\n" +
                  kTs + "c0 01 02 \r\n" + kTs + "ff ff 80 b0 00 ff \r\n" + kTs + "c0 01 02 \r\n");
}

}  // namespace
