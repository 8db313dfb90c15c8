// The tests that judge a sample against its predecessor: CPU and PSAM trade
// serials, the wallet balance and the entry time of file 0019.
#include "benchdialogs/perfreport/evaluators.h"

#include <array>
#include <cstdint>

#include "benchdialogs/perfreport/testlog.h"
#include "perftest/predicates.h"
#include "platform/clock.h"

using namespace perftest;

namespace {

// Reads the first byte as the most significant: 00 00 01 02 gives 258. Up to seven bytes always
// fit as a non-negative value.
template <size_t N>
int64_t BigEndian(const std::array<unsigned char, N>& bytes)
{
    int64_t value = 0;
    for (unsigned char byte : bytes)
        value = (value << 8) | byte;
    return value;
}

constexpr const char* kPass = "[PASS]\r\n";
constexpr const char* kFail = "[FAIL]\r\n";

// Judges each unread sample of a serial ring while `mayJudge` holds; the
// sample becomes the previous value whatever the judgement. True when the
// ring was left drained.
template <int N, typename MayJudge, typename Passes>
bool JudgeSerials(TestLog& log, SerialSamples<N>& samples, TestPassCounter counter, MayJudge mayJudge,
                  Passes passes)
{
    // The buffer is filled by the peek alone; the sample stays unread until the AdvanceRead at the
    // end of the loop body.
    std::array<unsigned char, N> bytes{};
    while (samples.ring.PeekUnread(bytes)) {
        if (!mayJudge())
            return false;
        // Nothing is logged before mayJudge has agreed, so a sample that has to wait leaves no
        // partial line and is met again by the next call.
        log.AppendF("%s ", TimestampPrefix().c_str());
        log.Append(HexBytes(bytes.data(), bytes.size(), "%.2x "));
        const int64_t value = BigEndian(bytes);
        samples.nCurrent.store(value);
        // The first sample of a run has no predecessor, and nPrevious may still hold a value from
        // before, so it passes unconditionally.
        const bool first = log.Evaluated() == 0;
        log.Judge(first || passes(value, samples.nPrevious.load()), kPass, kFail, counter);
        // Updated after a failure too, so one jump costs one failure: with a step of 1 expected,
        // 10, 12, 13 gives pass, fail, pass.
        samples.nPrevious.store(value);
        // Must follow the judgement, because the count of zero is what marks the first sample.
        log.CountEvaluated();
        samples.ring.AdvanceRead();
    }
    return true;
}

}  // namespace

// The predicate reads the B4 record afresh for each sample, so the loop can stop partway when the
// current card does not allow a judgement.
int ReportCpuSerialTest()
{
    TestLog log(kLogFileICC, kFlagCpuSerial);
    if (log.TakeHeader("\r\n*******************************CPU卡交易序号测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：每交易1次，CPU交易序号加1\r\n");
    }
    const bool done = DoneFlag(kFlagCpuSerial);
    // A card whose file 0019 says it passed no entry keeps its serial: such
    // a sample waits until a later card can be judged.
    const bool drained = JudgeSerials(
        log, g_cpuSerialSamples, kPassCpuSerial, [] { return !IsTraditionalStatus3Or4Type17(B4RecordCopy()); },
        [](int64_t value, int64_t previous) { return value == previous + 1; });
    // With a sample still waiting, drained is false and the summary is held back, since its
    // verdict is not yet in the pass count.
    if (log.SummaryDue(done, drained))
        log.AppendCountSummary(kSummaryCpuSerial, g_perfTestConfig.nCpuSerialTaken.load(), kPassCpuSerial);
    log.Post();
    return 0;
}

int ReportPsamSerialTest()
{
    TestLog log(kLogFilePSAM, kFlagPsamSerial);
    // Read once per call, so the mode named in the header and the rule applied to this call's
    // samples agree.
    const bool mac2 = g_perfTestConfig.nMac2Check.load() != 0;
    if (log.TakeHeader("\r\n*******************************PSAM卡终端交易序号测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：若设置校验MAC2，每次交易后，PSAM卡交易序号自加1；\r\n    "
                   "若设置不校验MAC2，则PSAM卡交易序号不变\r\n");
        log.Append(mac2 ? "校验MAC2模式：\r\n" : "不校验MAC2模式：\r\n");
    }
    const bool done = DoneFlag(kFlagPsamSerial);
    // The result is ignored because this predicate never refuses, so the ring is always drained.
    // After 41 the serial 42 passes with MAC2 checking, and 41 without it.
    JudgeSerials(log, g_psamSerialSamples, kPassPsamSerial, [] { return true; },
                 [mac2](int64_t value, int64_t previous) { return value == (mac2 ? previous + 1 : previous); });
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryPsamSerial, g_perfTestConfig.nPsamSerialTaken.load(), kPassPsamSerial);
    log.Post();
    return 0;
}

int ReportCardBalanceTest()
{
    TestLog log(kLogFileF0002, kFlagBalance);
    if (log.TakeHeader("\r\n*******************************钱包余额(0002文件)测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：入口站卡余额不变，出口站交易后卡余额减少\r\n");
    }
    const bool done = DoneFlag(kFlagBalance);
    // One copy serves the whole call, so all samples drained here are judged by the same card
    // state.
    const B4Record card = B4RecordCopy();
    JudgeSerials(log, g_balanceSamples, kPassBalance, [] { return true; },
                 [&card](int64_t value, int64_t previous) {
                     // The balance has to stay the same and must not be zero, so an all-zero
                     // reading cannot pass as unchanged.
                     if (IsCompositeStatus3(card))
                         return value == previous && value != 0;
                     // For this kind of card both the current and the previous balance must be
                     // zero.
                     if (IsTraditionalStatus3Or4Type17(card))
                         return value == 0 && previous == 0;
                     // Otherwise the balance must fall by exactly 1: 100 to 99 passes, while 100
                     // to 98 or an unchanged 100 fails.
                     return previous - value == 1;
                 });
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryBalance, g_perfTestConfig.nBalanceTaken.load(), kPassBalance);
    log.Post();
    return 0;
}

int ReportLastStationTest()
{
    // Judged only while the card of the last B4 is a composite one; the
    // samples wait otherwise, and nothing is written.
    if (!IsCompositeTrade(B4RecordCopy()))
        return 0;
    // Created only after the card check, so an early return leaves the header flag set and the
    // header still appears on the first call that really judges.
    TestLog log(kLogFileF0019, kFlagLastStation);
    if (log.TakeHeader("\r\n*******************************过站信息(0019文件)测试******************************\r\n")) {
        log.AppendF("测试次数：%d\r\n", g_perfTestConfig.nTestCount.load());
        log.Append("测试标准：交易后过站信息中的入口时间必会更新\r\n");
    }
    const bool done = DoneFlag(kFlagLastStation);
    LastStationSamples& samples = g_lastStationSamples;
    std::array<unsigned char, 4> after{};
    while (samples.after.PeekUnread(after)) {
        std::array<unsigned char, 4> before{};
        // The ring of after values drives the loop. When no before value is waiting, the array
        // stays zero and the comparison runs against 0.
        samples.before.PeekUnread(before);
        log.AppendF("%s ", TimestampPrefix().c_str());
        log.Append(HexBytes(before.data(), before.size(), "%.2x "));
        log.Append("**** ");
        log.Append(HexBytes(after.data(), after.size(), "%.2x "));
        // Four bytes fit a uint32_t exactly, so the narrowing from int64_t loses nothing.
        samples.nBefore.store(static_cast<uint32_t>(BigEndian(before)));
        samples.nAfter.store(static_cast<uint32_t>(BigEndian(after)));
        // The entry time must grow strictly; an equal value means it was not updated and fails.
        log.Judge(samples.nAfter.load() > samples.nBefore.load(), kPass, kFail, kPassLastStation);
        // Both rings move together so that each after value meets the before value of the same
        // transaction.
        samples.before.AdvanceRead();
        samples.after.AdvanceRead();
    }
    if (log.SummaryDue(done, true))
        log.AppendCountSummary(kSummaryLastStation, g_perfTestConfig.nStationAfterTaken.load(), kPassLastStation);
    log.Post();
    return 0;
}
