/*
 * Turns the parsed records of a trade, command bodies and air frames into test samples. Writers
 * that count, store, flag and signal in the usual way go through TakeCountedSample; the others
 * make their own checks because one of those steps differs. Trade data comes from globals, so
 * TakeB4Samples has to run once g_b4Record is filled, and TakeB5Samples once g_b5Record is filled
 * while g_b4Record and g_byC6Fields still belong to the same trade. A false result means that
 * nothing was stored, counted or signalled.
 */
#include "samplewriters.h"

#include <algorithm>

#include "perftest/predicates.h"
#include "perftest/samplerule.h"
#include "platform/frameview.h"
#include "protocol/records.h"
#include "protocol/variantflags.h"

namespace perftest {

namespace {

// Makes no bounds check: position + N must lie within the record.
template <size_t N>
std::array<unsigned char, N> RecordBytes(const unsigned char* record, size_t position)
{
    std::array<unsigned char, N> bytes{};
    std::copy_n(record + position, N, bytes.begin());
    return bytes;
}

// The array starts zeroed, so bytes that CopyTo does not write read as 0.
template <size_t N>
std::array<unsigned char, N> FrameBytes(const unsigned char* frame, int length, size_t position)
{
    std::array<unsigned char, N> bytes{};
    FrameView(frame, length).CopyTo(bytes.data(), N, 0, position, N);
    return bytes;
}

void StoreInterferenceEntry(const unsigned char* data, int length)
{
    g_interferenceSamples.StoreWith([&](InterferenceEntry& entry) {
        // Ring slots are reused, so without this a short entry would keep the tail of the longer
        // one it replaces.
        entry = InterferenceEntry{};
        // A length of 200 is kept as 128 and a negative one as 0, so the result fits the unsigned
        // char below.
        const int kept = std::clamp(length, 0, kInterferenceEntryBytes);
        FrameView(data, kept).CopyTo(entry.bytes.data(), entry.bytes.size(), 0, 0, kept);
        entry.length = static_cast<unsigned char>(kept);
    });
}

// A data-test sample of N bytes of the B5 record.
template <size_t N>
bool TakeB5Bytes(PerfTestIndex test, std::atomic<int>& counter, TestFlagIndex doneFlag, TestEvent event,
                 SampleRing<std::array<unsigned char, N>, kSampleRingCapacity>& ring, size_t position)
{
    // N is deduced from the ring, so its entry type decides how many bytes are copied: 2 for the
    // CPU serial, 4 for the PSAM serial and the balance.
    return TakeCountedSample(test, counter, g_perfTestConfig.nTestCount.load(), doneFlag, event,
                             [&] { ring.Store(RecordBytes<N>(g_b5Record.bytes, position)); });
}

// The 43 bytes take positions 41 to 83, so a frame needs at least 84 bytes to supply them all.
constexpr size_t kVstIssueInfoPos = 41;

}  // namespace

// The caller's running total takes the place of a counter. With a target of 5, totals 1 to 5 are
// stored, the call with exactly 5 sets the done flag, and 6 is refused.
bool TakeTradeStabilitySample(int nTradeTotal, int nTradeSuccess)
{
    const int target = g_perfTestConfig.nTradeStabCount.load();
    if (!IsTestEnabled(kTestTradeStability) || nTradeTotal > target)
        return false;
    g_tradeStabSamples.Store(TradeStabSample{nTradeTotal, nTradeSuccess});
    if (nTradeTotal == target)
        g_bTestDone[kFlagTradeStability].store(1);
    SignalTestEvent(kEventTradeStab);
    return true;
}

bool TakeTradeTimeSample(double dMilliseconds)
{
    PerfTestConfig& config = g_perfTestConfig;
    return TakeCountedSample(kTestTradeTime, config.nTradeTimeTaken, config.nTradeTimeCount.load(),
                             kFlagTradeTime, kEventTTimeCount,
                             [&] { g_tradeTimeSamples.ring.Store(dMilliseconds); });
}

// Written out instead of using TakeCountedSample because this test has neither a ring nor a done
// flag. g_nBootReports goes from 999 back to 0, while nBootTaken keeps rising to the target.
bool TakeBootReportSample()
{
    PerfTestConfig& config = g_perfTestConfig;
    if (!SampleDue(kTestBootReport, config.nBootTaken, config.nBootCount.load()))
        return false;
    ++config.nBootTaken;
    g_nBootReports.store((g_nBootReports.load() + 1) % 1000);
    SignalTestEvent(kEventReptUpload);
    return true;
}

// Has a counter of its own and neither signals nor sets a flag; TakeLastStationAfter does both for
// this test when the B5 values are taken.
bool StoreLastStationBefore()
{
    PerfTestConfig& config = g_perfTestConfig;
    if (!IsCompositeTrade() || !SampleDue(kTestLastStation, config.nStationBeforeTaken, config.nTestCount.load()))
        return false;
    ++config.nStationBeforeTaken;
    g_lastStationSamples.before.Store(RecordBytes<4>(g_b4Record.bytes, B4Record::headedEntryTime));
    return true;
}

// This is the side that raises nIssueInfoTaken; StoreIssueInfoVst only compares it with the
// target.
bool TakeIssueInfoB4()
{
    PerfTestConfig& config = g_perfTestConfig;
    return TakeCountedSample(kTestIssueInfo, config.nIssueInfoTaken, config.nTestCount.load(), kFlagIssueInfo,
                             kEventIssUserInfo, [] {
                                 g_issueInfoSamples.b4.Store(
                                     RecordBytes<kIssueInfoBytes>(g_b4Record.bytes, B4Record::file0015));
                             });
}

void TakeB4Samples()
{
    StoreLastStationBefore();
    TakeIssueInfoB4();
}

bool TakeCpuSerialSample()
{
    return TakeB5Bytes(kTestCpuSerial, g_perfTestConfig.nCpuSerialTaken, kFlagCpuSerial, kEventICCPayserial,
                       g_cpuSerialSamples.ring, B5Record::cardTradeSerial);
}

bool TakePsamSerialSample()
{
    return TakeB5Bytes(kTestPsamSerial, g_perfTestConfig.nPsamSerialTaken, kFlagPsamSerial, kEventPSAMTransSerial,
                       g_psamSerialSamples.ring, B5Record::psamTradeSerial);
}

bool TakeBalanceSample()
{
    return TakeB5Bytes(kTestBalance, g_perfTestConfig.nBalanceTaken, kFlagBalance, kEventCardBalance,
                       g_balanceSamples.ring, B5Record::balanceAfter);
}

bool TakeLastStationAfter()
{
    // Judged from g_b4Record, since the trade type tested here is a B4 field.
    if (!IsCompositeTrade())
        return false;
    // The write time the installed B5 parser stored. Where the B5 carries
    // none, the record still holds what an earlier region's B5 left there,
    // which no frame of this trade brought: the sample is 0.
    const bool withWriteTime = g_bB5WriteTime.load() != 0;
    PerfTestConfig& config = g_perfTestConfig;
    return TakeCountedSample(kTestLastStation, config.nStationAfterTaken, config.nTestCount.load(), kFlagLastStation,
                             kEventLastStation, [withWriteTime] {
                                 g_lastStationSamples.after.Store(
                                     withWriteTime ? RecordBytes<4>(g_b5Record.bytes, B5Record::writeTime)
                                                   : std::array<unsigned char, 4>{});
                             });
}

bool TakeTacSample()
{
    if (IsTraditionalStatus3())
        return false;
    PerfTestConfig& config = g_perfTestConfig;
    // The target is nTacCount, set apart from the nTestCount of the other data tests.
    return TakeCountedSample(kTestTac, config.nTacTaken, config.nTacCount.load(), kFlagTac, kEventTAC, [] {
        const unsigned char* b5 = g_b5Record.bytes;
        TacSample sample;
        std::copy_n(b5 + B5Record::tac, 4, sample.tac);
        // The amount is taken from the C6 fields while the rest comes from the B5 record, so both
        // must describe the same trade.
        std::copy_n(g_byC6Fields + C6Pos::amount, 4, sample.amount);
        std::copy_n(b5 + B5Record::psamTradeSerial, 4, sample.psamSerial);
        sample.algorithmId = b5[B5Record::tradeType];
        std::copy_n(b5 + B5Record::psamTerminalNo, 6, sample.psamTerminalNo);
        std::copy_n(b5 + B5Record::tradeTime, 7, sample.dateTime);
        g_tacSamples.Store(sample);
    });
}

void TakeB5Samples()
{
    // Only a shortcut, as each of the three calls checks its own enable flag. The last-station and
    // TAC calls stay outside because NeedsB5SampleCapture does not look at their tests.
    if (NeedsB5SampleCapture()) {
        TakeCpuSerialSample();
        TakePsamSerialSample();
        TakeBalanceSample();
    }
    TakeLastStationAfter();
    TakeTacSample();
}

// Changes nothing: TakeInterferenceSample repeats the check and raises the counter.
bool InterferenceInitDue()
{
    return SampleDue(kTestInterference, g_nInterferenceInits, g_perfTestConfig.nInterferenceCount.load());
}

bool TakeInterferenceSample(const unsigned char* body, int length)
{
    return TakeCountedSample(kTestInterference, g_nInterferenceInits, g_perfTestConfig.nInterferenceCount.load(),
                             kFlagInterference, kEventDistTest, [&] { StoreInterferenceEntry(body, length); });
}

// Shares the ring with TakeInterferenceSample but not its count: frames are stored as long as the
// test is enabled, whatever the target, and no event is signalled.
bool StoreInterferenceB0(const unsigned char* frame, int length)
{
    if (!IsTestEnabled(kTestInterference))
        return false;
    StoreInterferenceEntry(frame, length);
    return true;
}

bool TakeMacRandomSample(const std::array<unsigned char, 8>& rndRsu)
{
    PerfTestConfig& config = g_perfTestConfig;
    // Capturing rndRsu by reference is enough, as the store runs before TakeCountedSample returns.
    return TakeCountedSample(kTestMacRandom, config.nMacRandomTaken, config.nTestCount.load(), kFlagMacRandom,
                             kEventRndRSU, [&] { g_macRandomSamples.Store(rndRsu); });
}

// Leaves the counter alone and signals nothing. Once TakeIssueInfoB4 has brought the counter to
// the target, VST frames are refused as well.
bool StoreIssueInfoVst(const unsigned char* airFrame, int length)
{
    PerfTestConfig& config = g_perfTestConfig;
    if (!SampleDue(kTestIssueInfo, config.nIssueInfoTaken, config.nTestCount.load()))
        return false;
    g_issueInfoSamples.vst.Store(FrameBytes<kIssueInfoBytes>(airFrame, length, kVstIssueInfoPos));
    return true;
}

}  // namespace perftest
