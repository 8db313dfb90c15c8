// The tests of the card and OBU data of single transactions: the RSU's
// random number, the issue information, the TAC and the plate binding.
#include "benchdialogs/perfreport/evaluators.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "benchdialogs/perfreport/testlog.h"
#include "benchdialogs/tac/expectedtac.h"
#include "perftest/commdatacapture.h"
#include "platform/clock.h"

using namespace perftest;

// Drains g_macRandomSamples by peeking at the oldest sample, logging and judging it, and only then
// advancing the read position. The header goes out on the first call of a run, the summary on a
// call that began with the done flag set.
int ReportMacRandomTest()
{
    TestLog log(kLogFile8BRnd, kFlagMacRandom);
    if (log.TakeHeader("\r\n*******************************MAC产生8字节随机数测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：每次交易，MAC均有随机数产生\r\n");
    }
    // Read before the ring is drained. If the flag rises while the loop runs, this call writes no
    // summary, so samples stored around that moment are not left out of a summary that is written
    // only once.
    const bool done = DoneFlag(kFlagMacRandom);
    std::array<unsigned char, 8> random{};
    while (g_macRandomSamples.PeekUnread(random)) {
        log.AppendF("%s ", TimestampPrefix().c_str());
        log.Append(HexBytes(random.data(), random.size(), "%.2x "));
        // One nonzero byte is enough: 00 00 00 00 00 00 00 01 passes, and only eight zero bytes
        // fail.
        const bool any = std::any_of(random.begin(), random.end(), [](unsigned char byte) { return byte != 0; });
        log.Judge(any, "[PASS]\r\n", "[FAIL]\r\n", kPassMacRandom);
        g_macRandomSamples.AdvanceRead();
    }
    // The loop above ends only when no unread sample is left, so the drained argument can be a
    // constant true.
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryMacRandom, g_perfTestConfig.nMacRandomTaken.load(), kPassMacRandom);
    log.Post();
    return 0;
}

int ReportIssueInfoTest()
{
    TestLog log(kLogFileF0015, kFlagIssueInfo);
    if (log.TakeHeader("\r\n*******************************IC卡发行信息测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：空中帧VST中预读的IC卡信息与B4中IC卡发行信息相同\r\n");
    }
    const bool done = DoneFlag(kFlagIssueInfo);
    std::array<unsigned char, kIssueInfoBytes> b4{};
    while (g_issueInfoSamples.b4.PeekUnread(b4)) {
        // Zeros when no VST was seen for this card.
        std::array<unsigned char, kIssueInfoBytes> vst{};
        // The B4 ring alone drives the loop. The result of this peek is ignored because the array
        // keeps its zeros when there is nothing to copy.
        g_issueInfoSamples.vst.PeekUnread(vst);
        log.AppendF("%s VST:\r\n", TimestampPrefix().c_str());
        log.Append(HexBytes(vst.data(), vst.size(), "%.2x "));
        log.Append("\r\n");
        log.AppendF("%s B4:\r\n", TimestampPrefix().c_str());
        log.Append(HexBytes(b4.data(), b4.size(), "%.2x "));
        log.Judge(vst == b4, "\t[PASS]\r\n\n", "\t[FAIL]\r\n\n", kPassIssueInfo);
        // Both rings advance once per B4 sample, after the comparison. Moving only one of them
        // would pair every later VST with the wrong B4.
        g_issueInfoSamples.vst.AdvanceRead();
        g_issueInfoSamples.b4.AdvanceRead();
    }
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryIssueInfo, g_perfTestConfig.nIssueInfoTaken.load(), kPassIssueInfo);
    log.Post();
    return 0;
}

int ReportTacTest()
{
    TestLog log(kLogFileTAC, kFlagTac);
    if (log.TakeHeader("\r\n*******************************TAC码测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTacCount.load());
        log.Append("测试标准：B5中TAC码与计算结果相同\r\n");
    }
    const bool done = DoneFlag(kFlagTac);
    TacSample sample;
    while (g_tacSamples.PeekUnread(sample)) {
        log.AppendF("%s\r\n", TimestampPrefix().c_str());
        log.Append("B5：");
        log.Append(HexBytes(sample.tac, sizeof sample.tac, "%.2x "));
        log.Append("\r\n");
        // Without a key or the crypto library nothing was computed, and the
        // sample fails.
        const bool computed = ComputeExpectedTac() == 0;
        // Fetched after ComputeExpectedTac, which reports only success or failure; the four bytes
        // themselves come through g_expectedTac.
        const std::array<unsigned char, 4> expected = g_expectedTac.Get();
        log.Append("计算：");
        log.Append(HexBytes(expected.data(), expected.size(), "%.2x "));
        log.Append("  ");
        const bool equal = std::memcmp(expected.data(), sample.tac, sizeof sample.tac) == 0;
        // The computed bytes are logged even when the calculation failed, so equality alone must
        // not decide: without the computed check, bytes that merely happen to match would count as
        // a pass.
        log.Judge(computed && equal, "[PASS]\r\n\n", "[FAIL]\r\n", kPassTac);
        g_tacSamples.AdvanceRead();
    }
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryTac, g_perfTestConfig.nTacTaken.load(), kPassTac);
    log.Post();
    return 0;
}

// Writes a full block on each call and uses neither the header flag, a pass counter nor a summary.
// It shares the log kind and flag index of the communication-data test, so it must not call
// TakeHeader, which would use up that test's header.
int ReportPlateBindingTest()
{
    // No ring of its own: the plates of the latest B3 and B4 captures of the
    // communication-data test.
    TestLog log(kLogFileCommData, kFlagCommData);
    log.Append("\r\n*******************************车牌绑定测试******************************\r\n");
    const CommDataB3Entry b3 = g_commDataSamples.b3.Latest();
    const CommDataB4Entry b4 = g_commDataSamples.b4.Latest();
    // An exact comparison over the whole B3 plate field, so differing padding bytes fail as much
    // as differing characters.
    const bool same = std::memcmp(b3.licensePlate, b4.iccPlate, sizeof b3.licensePlate) == 0;
    log.Append(same ? "车牌一致判断 [PASS]\r\n\r\n" : "车牌一致判断 [FAIL]\r\n\r\n");
    log.Post();
    return 0;
}
