/*
 * Joins the summaries that the tests left in g_szTestSummary into one text, writes it to the
 * summary log and then shows the message. The text is a picture of the slots at the moment of the
 * call and changes none of them, so a second call repeats whatever has not been replaced since.
 */
#include "testlogsummary.h"

#include "benchdialogs/perfreport/testlog.h"
#include "framelog/logfiles.h"
#include "perftest/perftestconfig.h"
#include "platform/message.h"

using namespace perftest;

namespace {

struct SummarySection {
    const char* format;
    TestSummarySlot slot;
};

// The order here is the order of the sections in the log. Each format must hold exactly one %s,
// because TestLogSummaryText passes one string to it.
constexpr SummarySection kSections[] = {
    {"\r\n0002文件测试：\r\n    %s\r\n", kSummaryBalance},
    {"\r\n0015文件测试：\r\n    %s\r\n", kSummaryIssueInfo},
    {"\r\n0019文件测试：\r\n    %s\r\n", kSummaryLastStation},
    {"\r\nCPU卡交易序号测试：\r\n    %s\r\n", kSummaryCpuSerial},
    {"\r\nPSAM卡终端交易序号测试：\r\n    %s\r\n", kSummaryPsamSerial},
    {"\r\nTAC码测试：\r\n    %s\r\n", kSummaryTac},
    {"\r\n交易时间统计与分析：\r\n    %s\r\n", kSummaryTradeTime},
    {"\r\n交易稳定性测试：\r\n    %s\r\n", kSummaryTradeStability},
    {"\r\nMAC产生8字节随机数测试：\r\n    %s\r\n", kSummaryMacRandom},
    {"\r\n通讯数据协议测试：\r\n    %s\r\n", kSummaryCommData},
};

}  // namespace

std::string TestLogSummaryText()
{
    std::string text = "\r\n*******************************各项测试日志汇总******************************\r\n";
    for (const SummarySection& section : kSections)
        text += Format(section.format, g_szTestSummary.Get(section.slot).c_str());
    return text;
}

void MakeTestLog()
{
    // The log files are written before the call returns, so no pause is
    // needed before the message.
    framelog::WriteLogFile(kLogFileSummary, TestLogSummaryText());
    platform::ShowMessage("日志成功生成！");
}
