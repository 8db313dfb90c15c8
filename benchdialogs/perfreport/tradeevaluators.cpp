// The tests of transactions, their times, the boot reports and the
// interference loop: lines without judgement.
#include "benchdialogs/perfreport/evaluators.h"

#include <algorithm>

#include "benchdialogs/perfreport/reportthread.h"
#include "benchdialogs/perfreport/testlog.h"
#include "platform/clock.h"

using namespace perftest;

namespace {

// While the done flag is set the interference evaluator waits this long
// after each entry for the B0 frames that still answer the last C0s.
constexpr int kInterferenceTailMs = 100;

}  // namespace

// Writes one line per unread sample and, once the run is done, keeps the last totals as its
// summary. That summary goes only to the slot, while ReportTradeTimeTest also appends its own to
// the log.
int ReportTradeStabilityTest()
{
    TestLog log(kLogFileFunctest, kFlagTradeStability);
    if (log.TakeHeader("\r\n***************************交易稳定性测试**********************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTradeStabCount.load());
        log.Append("测试结果：\r\n");
    }
    // Must stay above the loop: read after it, a flag raised just after the last peek would close
    // the run with a sample still unread.
    const bool done = DoneFlag(kFlagTradeStability);
    TradeStabSample sample;
    while (g_tradeStabSamples.PeekUnread(sample)) {
        log.AppendF("%s 交易总次数%d，成功总次数%d\r\n", TimestampPrefix().c_str(), sample.nTotal, sample.nSuccess);
        g_tradeStabSamples.AdvanceRead();
    }
    // The summary is the last sample line itself, which an earlier run may
    // have written.
    if (log.SummaryDue(done, true)) {
        // The loop has left the read index one past the last line written, so index minus one is
        // that line's sample.
        const TradeStabSample last = g_tradeStabSamples.At(g_tradeStabSamples.ReadIndex() - 1);
        g_szTestSummary.Set(kSummaryTradeStability, Format("%s 交易总次数%d，成功总次数%d\r\n",
                                                           TimestampPrefix().c_str(), last.nTotal, last.nSuccess));
    }
    log.Post();
    return 0;
}

// Keeps maximum, minimum and mean in g_tradeTimeSamples rather than in locals, so they carry on
// from one call to the next. Each update is a separate load and store, so only one thread may
// evaluate at a time.
int ReportTradeTimeTest()
{
    TestLog log(kLogFileTradeTC, kFlagTradeTime);
    if (log.TakeHeader("\r\n***************************交易时间统计与分析******************************\r\n")) {
        log.Append("在测试交易时间的时候建议不要开启其他测试项目，否则交易耗时偏长\r\n");
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTradeTimeCount.load());
        log.Append("测试结果：\r\n");
    }
    const bool done = DoneFlag(kFlagTradeTime);
    TradeTimeSamples& times = g_tradeTimeSamples;
    double ms = 0;
    while (times.ring.PeekUnread(ms)) {
        log.AppendF("%s %f\r\n", TimestampPrefix().c_str(), ms);
        const int before = times.nEvaluated.load();
        times.dMaximum.store(std::max(times.dMaximum.load(), ms));
        // The first sample becomes the minimum outright; compared with a starting 0, no positive
        // time could ever replace it.
        times.dMinimum.store(before == 0 ? ms : std::min(times.dMinimum.load(), ms));
        // The old mean is weighted by the samples behind it: a mean of 300 over 2 samples and a
        // new 360 give (300 * 2 + 360) / 3 = 320. This needs the count from before the sample, so
        // nEvaluated is stored afterwards.
        times.dAverage.store((times.dAverage.load() * before + ms) / (before + 1));
        times.nEvaluated.store(before + 1);
        times.ring.AdvanceRead();
    }
    // The second argument can be true because the loop ends only when nothing is left unread.
    if (log.SummaryDue(done, true)) {
        const std::string summary =
            Format("\r\n交易时间最大值：%f ms\r\n交易时间最小值：%f ms\r\n交易时间平均值：%f ms\r\n",
                   times.dMaximum.load(), times.dMinimum.load(), times.dAverage.load());
        log.Append(summary);
        g_szTestSummary.Set(kSummaryTradeTime, summary);
    }
    log.Post();
    return 0;
}

// Appends one line at every call, even when the count has not moved, and neither looks at a done
// flag nor writes a summary.
int ReportBootReportTest()
{
    TestLog log(kLogFileRept, kFlagBootReport);
    if (log.TakeHeader("\r\n*******************************RSU上电，开机报告上传测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nBootCount.load());
        log.Append("测试标准：RSU每次上电，均有开机报告上传且内容正确\r\n");
    }
    // No ring: the line tells the count at this moment.
    log.AppendF("%s RSU上电，上传开机报告%d次\r\n", TimestampPrefix().c_str(), g_nBootReports.load());
    log.Post();
    return 0;
}

int ReportInterferenceTest()
{
    TestLog log(kLogFileComLimit, kFlagInterference);
    if (log.TakeHeader("\r\n*******************************通讯极限干扰测试******************************\r\n")) {
        log.AppendF("测试次数：%d，测试间隔：%dms\r\n", g_perfTestConfig.nInterferenceCount.load(),
                    g_perfTestConfig.nInterferenceInterval.load());
        log.Append("测试标准：以一定频率初始化控制器，控制器可正常运行，无死机现象\r\n");
    }
    InterferenceEntry entry;
    while (g_interferenceSamples.PeekUnread(entry)) {
        log.AppendF("%s", TimestampPrefix().c_str());
        // The stored length is capped at the size of the byte array, so an entry that states more
        // bytes than it can hold is not read past its end.
        log.Append(HexBytes(entry.bytes.data(), std::min<size_t>(entry.length, entry.bytes.size()), "%.2x "));
        log.Append("\r\n");
        g_interferenceSamples.AdvanceRead();
        // The pause comes after the entry is marked read and is repeated for each one: five
        // entries left when the flag is set take about half a second. Entries stored during a
        // pause are still picked up by this loop.
        if (DoneFlag(kFlagInterference))
            PauseReport(kInterferenceTailMs);
    }
    log.Post();
    return 0;
}
