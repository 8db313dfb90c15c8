/*
 * Checks the log that joins the summaries of the single tests. The evaluators leave their texts in
 * g_szTestSummary; TestLogSummaryText puts them under fixed headings, and MakeTestLog writes the
 * result to the summary log and reports success in a message.
 */
#include "benchdialogs/perfreport/testlogsummary.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/benchdialogs/perfreport/perfreportfixture.h"

using namespace perftest;

namespace {

const std::string kHeading = "\r\n*******************************各项测试日志汇总******************************\r\n";

class TestLogSummary : public perfreporttest::EvaluatorTest {};

TEST_F(TestLogSummary, BeforeAnyTestFinishedTheSectionsAreEmpty)
{
    // A test without a summary keeps its heading and the four-space indent.
    MakeTestLog();
    EXPECT_EQ(TestLog(kLogFileSummary),
              kHeading +
                  "\r\n0002文件测试：\r\n    \r\n\r\n0015文件测试：\r\n    \r\n\r\n0019文件测试：\r\n    \r\n"
                  "\r\nCPU卡交易序号测试：\r\n    \r\n\r\nPSAM卡终端交易序号测试：\r\n    \r\n\r\nTAC码测试：\r\n    \r\n"
                  "\r\n交易时间统计与分析：\r\n    \r\n\r\n交易稳定性测试：\r\n    \r\n"
                  "\r\nMAC产生8字节随机数测试：\r\n    \r\n\r\n通讯数据协议测试：\r\n    \r\n");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"日志成功生成！"});
}

TEST_F(TestLogSummary, EachFinishedTestsSummaryStandsInItsSectionButTheAirDataTests)
{
    // Each name stands at the index of its slot, so the array must cover kTestSummaryCount
    // entries. The sections do not follow slot order: tac, time and stability come out in that
    // order from slots 7, 6 and 5. The text "air" in slot 12 must not appear.
    const char* const names[] = {"balance", "issue", "station", "cpu", "psam", "stability", "time", "tac",
                                 "", "", "random", "comm", "air"};
    for (int slot = 0; slot < kTestSummaryCount; ++slot)
        g_szTestSummary.Set(slot, names[slot]);
    EXPECT_EQ(TestLogSummaryText(),
              kHeading +
                  "\r\n0002文件测试：\r\n    balance\r\n\r\n0015文件测试：\r\n    issue\r\n"
                  "\r\n0019文件测试：\r\n    station\r\n\r\nCPU卡交易序号测试：\r\n    cpu\r\n"
                  "\r\nPSAM卡终端交易序号测试：\r\n    psam\r\n\r\nTAC码测试：\r\n    tac\r\n"
                  "\r\n交易时间统计与分析：\r\n    time\r\n\r\n交易稳定性测试：\r\n    stability\r\n"
                  "\r\nMAC产生8字节随机数测试：\r\n    random\r\n\r\n通讯数据协议测试：\r\n    comm\r\n");
}

}  // namespace
