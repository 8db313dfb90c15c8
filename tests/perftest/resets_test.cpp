/*
 * Dirties the global performance-test state and then checks what each reset function clears and
 * what it must leave alone. FillEverything gives the rings, counters, flags and texts values that
 * differ from their reset state, so a reset that misses one shows up. The tests then call a single
 * reset, or several in sequence, and read the same globals back. The last test runs five resets in
 * a row and calls the sample-taking functions afterwards, which must find nothing left to do.
 */
#include "perftest/resets.h"

#include <array>

#include "perftestfixture.h"

using namespace perftest;

namespace {

// The helper is static and touches only globals, so it has to run before the reset under test.
// Without it a zero read back would prove nothing.
class Resets : public PerfTestState {
protected:
    // A run in full swing: every test enabled, samples in every ring, read
    // indices moved, flags, texts and kept values set.
    static void FillEverything()
    {
        PerfTestConfig& c = g_perfTestConfig;
        for (auto& enable : c.byEnable)
            enable = 1;
        // These int fields are listed by hand, and TestConfigZeroesEveryField repeats the same
        // list. A field added to PerfTestConfig needs an entry in both, or its reset goes
        // unchecked.
        for (std::atomic<int>* field :
             {&c.nTradeStabCount, &c.nTradeTimeCount, &c.nBootCount, &c.nTestCount, &c.nTacCount, &c.nMac2Check,
              &c.nInterferenceCount, &c.nInterferenceInterval, &c.nEnableIndex, &c.nCpuSerialTaken,
              &c.nPsamSerialTaken, &c.nBalanceTaken, &c.nStationAfterTaken, &c.nStationBeforeTaken, &c.nTacTaken,
              &c.nIssueInfoTaken, &c.nCommDataTaken, &c.nDsrcTaken, &c.nBootTaken, &c.nTradeTimeTaken,
              &c.nMacRandomTaken})
            *field = 7;

        // One Store leaves a value in entry 0 and moves the write index to 1. After a reset, index
        // 0 shows that the ring was rewound, and a zero entry shows that its contents were wiped
        // as well.
        g_tradeStabSamples.Store({1, 1});
        g_tradeTimeSamples.ring.Store(5.0);
        g_tradeTimeSamples.dAverage = 1;
        g_tradeTimeSamples.dMaximum = 2;
        g_tradeTimeSamples.dMinimum = 3;
        g_tradeTimeSamples.nEvaluated = 4;
        for (auto* serial : {&g_psamSerialSamples, &g_balanceSamples}) {
            serial->ring.Store({1, 2, 3, 4});
            serial->nPrevious = 5;
            serial->nCurrent = 6;
        }
        g_cpuSerialSamples.ring.Store({1, 2});
        // This is the ring whose read index is moved off 0, which gives the later ReadIndex check
        // something to detect.
        g_cpuSerialSamples.ring.AdvanceRead();
        g_cpuSerialSamples.nPrevious = 5;
        g_lastStationSamples.before.Store({1, 1, 1, 1});
        g_lastStationSamples.after.Store({2, 2, 2, 2});
        g_lastStationSamples.nBefore = 1;
        g_lastStationSamples.nAfter = 2;
        g_macRandomSamples.Store({1, 2, 3, 4, 5, 6, 7, 8});
        g_issueInfoSamples.vst.Store({9});
        g_issueInfoSamples.b4.Store({9});
        TacSample tac;
        tac.tac[0] = 1;
        g_tacSamples.Store(tac);
        InterferenceEntry interference;
        interference.length = 1;
        g_interferenceSamples.Store(interference);
        g_commDataSamples.b3.Store(CommDataB3Entry{3});
        // The nested braces put the 1 into the first key byte, the one the DSRC capture test reads
        // back as keys[0][0].
        g_dsrcSamples.Store(DsrcEntry{{{1}}});
        const unsigned char expected[4] = {1, 2, 3, 4};
        g_expectedTac.Set(expected);
        g_nBootReports = 3;
        g_nInterferenceInits = 4;
        for (auto& done : g_bTestDone)
            done = 1;
        // Header flags are filled with 0 because their reset state is 1, the reverse of the done
        // flags above.
        for (auto& header : g_bTestHeader)
            header = 0;
        for (int slot = 0; slot < kTestSummaryCount; ++slot)
            g_szTestSummary.Set(slot, "summary");
        for (auto& count : g_testPassCounts)
            count = 2;
        g_bVstSeen = 1;
    }
};

// Reads back both sides of ResetTestResults: first the rings and kept values that must be empty,
// then the flags, then the state that must still hold what FillEverything wrote.
TEST_F(Resets, TestResultsEmptyTheTradeAndCardRingsOnly)
{
    FillEverything();
    ResetTestResults();

    EXPECT_EQ(g_tradeStabSamples.WriteIndex(), 0);
    EXPECT_EQ(g_tradeStabSamples.At(0).nTotal, 0);
    EXPECT_EQ(g_tradeTimeSamples.ring.At(0), 0.0);
    EXPECT_EQ(g_tradeTimeSamples.dAverage.load(), 0.0);
    EXPECT_EQ(g_tradeTimeSamples.dMaximum.load(), 0.0);
    EXPECT_EQ(g_tradeTimeSamples.dMinimum.load(), 0.0);
    EXPECT_EQ(g_tradeTimeSamples.nEvaluated.load(), 0);
    EXPECT_EQ(g_cpuSerialSamples.ring.ReadIndex(), 0);
    EXPECT_EQ(g_cpuSerialSamples.ring.WriteIndex(), 0);
    EXPECT_EQ(g_cpuSerialSamples.nPrevious.load(), 0);
    EXPECT_EQ(g_psamSerialSamples.nCurrent.load(), 0);
    // A value-initialised array is all zeros, so this compares the whole four-byte entry at once.
    EXPECT_EQ(g_balanceSamples.ring.At(0), (std::array<unsigned char, 4>{}));
    EXPECT_EQ(g_lastStationSamples.before.WriteIndex(), 0);
    EXPECT_EQ(g_lastStationSamples.after.WriteIndex(), 0);
    EXPECT_EQ(g_lastStationSamples.nBefore.load(), 0u);
    EXPECT_EQ(g_lastStationSamples.nAfter.load(), 0u);
    EXPECT_EQ(g_macRandomSamples.WriteIndex(), 0);
    EXPECT_EQ(g_issueInfoSamples.vst.WriteIndex(), 0);
    EXPECT_EQ(g_issueInfoSamples.b4.WriteIndex(), 0);
    EXPECT_EQ(g_tacSamples.At(0).tac[0], 0);
    EXPECT_EQ(g_interferenceSamples.WriteIndex(), 0);
    EXPECT_EQ(g_interferenceSamples.At(0).length, 0);
    EXPECT_EQ(g_expectedTac.Get(), (std::array<unsigned char, 4>{}));
    EXPECT_EQ(g_nBootReports.load(), 0);
    EXPECT_EQ(g_nInterferenceInits.load(), 0);

    for (int flag = 0; flag < kTestFlagCount; ++flag) {
        SCOPED_TRACE(flag);
        // The two capture flags must keep their filled values, done 1 and header 0. The remaining
        // flags must go back to done 0 and header 1, so one loop proves both the clearing and the
        // sparing.
        const bool capture = flag == kFlagCommData || flag == kFlagDsrcData;
        // Done flags are read only below kTestDoneFlagCount, while the header flags run up to
        // kTestFlagCount.
        if (flag < kTestDoneFlagCount) {
            EXPECT_EQ(g_bTestDone[flag].load(), capture ? 1 : 0);
        }
        EXPECT_EQ(g_bTestHeader[flag].load(), capture ? 0 : 1);
    }
    // The captures, the configuration, the texts, the pass counters and the
    // VST mark have their own resets or none.
    EXPECT_EQ(g_commDataSamples.b3.WriteIndex(), 1);
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 1);
    EXPECT_EQ(g_perfTestConfig.nTestCount.load(), 7);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryTac), "summary");
    EXPECT_EQ(g_testPassCounts[kPassTac].load(), 2);
    EXPECT_EQ(g_bVstSeen.load(), 1);
}

TEST_F(Resets, TestConfigZeroesEveryField)
{
    FillEverything();
    ResetTestConfig();
    // A reference to the live global, so the loads below see the state after the reset and not a
    // copy taken earlier.
    const PerfTestConfig& c = g_perfTestConfig;
    for (int i = 0; i < kPerfTestEnableCount; ++i)
        EXPECT_EQ(c.byEnable[i].load(), 0) << i;
    for (const std::atomic<int>* field :
         {&c.nTradeStabCount, &c.nTradeTimeCount, &c.nBootCount, &c.nTestCount, &c.nTacCount, &c.nMac2Check,
          &c.nInterferenceCount, &c.nInterferenceInterval, &c.nEnableIndex, &c.nCpuSerialTaken, &c.nPsamSerialTaken,
          &c.nBalanceTaken, &c.nStationAfterTaken, &c.nStationBeforeTaken, &c.nTacTaken, &c.nIssueInfoTaken,
          &c.nCommDataTaken, &c.nDsrcTaken, &c.nBootTaken, &c.nTradeTimeTaken, &c.nMacRandomTaken})
        EXPECT_EQ(field->load(), 0);
}

// The three resets run one after another on a single fill, so the order matters: the checks after
// one step also show that the state of the next is still untouched.
TEST_F(Resets, TextsAndCapturesHaveTheirOwnResets)
{
    FillEverything();
    ResetTestTexts();
    for (int slot = 0; slot < kTestSummaryCount; ++slot)
        EXPECT_EQ(g_szTestSummary.Get(slot), "") << slot;
    // Clearing the texts must not disturb the capture flags, which are still set from the fill.
    EXPECT_EQ(g_bTestDone[kFlagCommData].load(), 1);

    ResetCommDataCapture();
    EXPECT_EQ(g_commDataSamples.b3.WriteIndex(), 0);
    EXPECT_EQ(g_commDataSamples.b3.At(0).length, 0);
    EXPECT_EQ(g_bTestDone[kFlagCommData].load(), 0);
    EXPECT_EQ(g_bTestHeader[kFlagCommData].load(), 1);
    // The DSRC ring still holds its one entry, which shows that the two captures are reset
    // independently.
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 1);

    ResetDsrcCapture();
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 0);
    EXPECT_EQ(g_dsrcSamples.At(0).keys[0][0], 0);
    EXPECT_EQ(g_bTestDone[kFlagDsrcData].load(), 0);
    EXPECT_EQ(g_bTestHeader[kFlagDsrcData].load(), 1);
}

TEST_F(Resets, OpeningTheDialogDuringARunStopsEveryTestAtOnce)
{
    FillEverything();
    // Trade type 0x10 is the one for which the B4 and B5 writers can take station and TAC samples.
    // With it set, the card type alone does not explain why nothing is stored.
    g_b4Record.bytes[B4Record::tradeType] = 0x10;
    ResetTestResults();
    ResetTestConfig();
    ResetTestTexts();
    ResetCommDataCapture();
    ResetDsrcCapture();

    const unsigned char frame[64] = {};
    EXPECT_FALSE(TakeTradeStabilitySample(0, 0));
    EXPECT_FALSE(TakeTradeTimeSample(1));
    EXPECT_FALSE(TakeBootReportSample());
    // What these two calls do is checked through their effects: the event loop and the two write
    // indices at the end of the test.
    TakeB4Samples();
    TakeB5Samples();
    EXPECT_FALSE(InterferenceInitDue());
    EXPECT_FALSE(StoreInterferenceB0(frame, 64));
    EXPECT_FALSE(TakeMacRandomSample({}));
    EXPECT_FALSE(TakeCommDataB2(frame, 64, {}));
    EXPECT_FALSE(StoreDsrcKeyBytes(kDsrcBst, frame, 64, {}));
    EXPECT_FALSE(TakeDsrcEventReport(frame, 64, {}));
    // A single pending event would mean that one of the calls above still took a sample after the
    // resets.
    for (int event = 0; event < kTestEventCount; ++event)
        EXPECT_FALSE(Took(static_cast<TestEvent>(event))) << kTestEventNames[event];
    EXPECT_EQ(g_tacSamples.WriteIndex(), 0);
    EXPECT_EQ(g_issueInfoSamples.b4.WriteIndex(), 0);
}

}  // namespace
