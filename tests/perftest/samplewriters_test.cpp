/*
 * Calls the functions that turn record and frame bytes into ring entries, and checks when they
 * take a sample, refuse one, set a done flag or signal an event. A test typically enables one or
 * more performance tests, sets their targets in g_perfTestConfig, places bytes in the global B4,
 * B5 or C6 data and calls the writer. It then compares the ring, the taken counter, the done flag
 * and the event. Asking Took uses the signal up, so it is asked once for each signal expected.
 */
#include "perftest/samplewriters.h"

#include <array>
#include <vector>

#include "perftestfixture.h"

using namespace perftest;

namespace {

class SampleWriters : public PerfTestState {
protected:
    // Writes the three numbers into the global B5 record with the high byte first, as the ring
    // checks expect them. Only the low 16 bits of cardSerial fit: 0x1234 becomes the bytes 0x12
    // and 0x34.
    static void SetB5Serials(int cardSerial, uint32_t psamSerial, uint32_t balance)
    {
        unsigned char* b5 = g_b5Record.bytes;
        b5[B5Record::cardTradeSerial] = static_cast<unsigned char>(cardSerial >> 8);
        b5[B5Record::cardTradeSerial + 1] = static_cast<unsigned char>(cardSerial);
        // The shift runs 24, 16, 8, 0, so 0x01020304 is laid down as 1, 2, 3, 4.
        for (int i = 0; i < 4; ++i) {
            b5[B5Record::psamTradeSerial + i] = static_cast<unsigned char>(psamSerial >> (24 - 8 * i));
            b5[B5Record::balanceAfter + i] = static_cast<unsigned char>(balance >> (24 - 8 * i));
        }
    }
};

TEST_F(SampleWriters, ATestWhoseTargetIsReachedTakesNoFurtherSample)
{
    Enable(kTestCpuSerial);
    g_perfTestConfig.nTestCount = 10;
    for (int i = 1; i <= 10; ++i) {
        SetB5Serials(i, 0, 0);
        EXPECT_TRUE(TakeCpuSerialSample());
        EXPECT_TRUE(Took(kEventICCPayserial));
        // The done flag comes with the sample that reaches the target, not before.
        EXPECT_EQ(g_bTestDone[kFlagCpuSerial].load(), i == 10 ? 1 : 0) << i;
    }
    // The eleventh serial differs from the tenth, so a wrongly taken sample would show. Entry 10
    // has to stay zero and the counter has to stay at 10.
    SetB5Serials(11, 0, 0);
    EXPECT_FALSE(TakeCpuSerialSample());
    EXPECT_FALSE(Took(kEventICCPayserial));
    EXPECT_EQ(g_perfTestConfig.nCpuSerialTaken.load(), 10);
    EXPECT_EQ(g_cpuSerialSamples.ring.WriteIndex(), 10);
    // Serial 10 was the tenth sample, so it sits at index 9 as 0x00, 0x0A.
    EXPECT_EQ(g_cpuSerialSamples.ring.At(9), (std::array<unsigned char, 2>{0x00, 0x0A}));
    EXPECT_EQ(g_cpuSerialSamples.ring.At(10), (std::array<unsigned char, 2>{}));
}

TEST_F(SampleWriters, ADisabledTestTakesNothing)
{
    // Targets above zero leave the missing enable flag as the reason why the CPU serial and
    // trade-time samples are refused.
    g_perfTestConfig.nTestCount = 10;
    g_perfTestConfig.nTradeTimeCount = 10;
    EXPECT_FALSE(TakeCpuSerialSample());
    EXPECT_FALSE(TakeTradeTimeSample(12.5));
    EXPECT_FALSE(TakeTradeStabilitySample(1, 1));
    EXPECT_EQ(g_perfTestConfig.nCpuSerialTaken.load(), 0);
    EXPECT_EQ(g_tradeTimeSamples.ring.WriteIndex(), 0);
    EXPECT_EQ(g_tradeStabSamples.WriteIndex(), 0);
    for (int event = 0; event < kTestEventCount; ++event)
        EXPECT_FALSE(Took(static_cast<TestEvent>(event))) << kTestEventNames[event];
}

TEST_F(SampleWriters, ARingOfCapacity100ContinuesAtIndexZeroWithLargeTargets)
{
    Enable(kTestTradeTime);
    // The target lies far beyond the ring's capacity, so the test is still running when the ring
    // wraps. Reaching the target and filling the ring are separate things.
    g_perfTestConfig.nTradeTimeCount = 65535;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(TakeTradeTimeSample(i));
    EXPECT_EQ(g_tradeTimeSamples.ring.WriteIndex(), 0);
    ASSERT_TRUE(TakeTradeTimeSample(100.25));
    EXPECT_EQ(g_tradeTimeSamples.ring.WriteIndex(), 1);
    EXPECT_EQ(g_tradeTimeSamples.ring.At(0), 100.25);
    EXPECT_EQ(g_tradeTimeSamples.ring.At(99), 99.0);
    // The taken counter goes on to 101 although the write index is back at 1; progress towards the
    // target must be read from the counter and not from the ring.
    EXPECT_EQ(g_perfTestConfig.nTradeTimeTaken.load(), 101);
    EXPECT_EQ(g_bTestDone[kFlagTradeTime].load(), 0);
}

// Trade stability counts with the trade thread's total and takes a sample
// while that total is not above the target; the others stop below it.
TEST_F(SampleWriters, TradeStabilityTakesSamplesWhileTheTotalIsNotAboveTheTarget)
{
    // Both tests get the same target of 3, which makes the difference at the boundary visible:
    // four stability samples against three trade-time samples.
    Enable(kTestTradeStability);
    Enable(kTestTradeTime);
    g_perfTestConfig.nTradeStabCount = 3;
    g_perfTestConfig.nTradeTimeCount = 3;

    struct Step {
        const char* what;
        int total, success;
        bool stabTaken, done;
    };
    // Totals 1, 2, 3 and 3 are not above 3 and are taken, while total 4 is refused. Done is set
    // when the total reaches 3 and stays set, yet the repeated total after it is still stored.
    const Step steps[] = {
        {"first trade ends", 1, 1, true, false},
        {"second trade ends", 2, 2, true, false},
        {"third trade fails after its B2", 3, 2, true, true},
        {"a failure before the next good B2 repeats the totals", 3, 2, true, true},
        {"fourth trade ends", 4, 3, false, true},
    };
    int stored = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(TakeTradeStabilitySample(step.total, step.success), step.stabTaken);
        EXPECT_EQ(Took(kEventTradeStab), step.stabTaken);
        EXPECT_EQ(g_bTestDone[kFlagTradeStability].load(), step.done ? 1 : 0);
        if (step.stabTaken) {
            // The position moves on only for steps that were taken, so it stays in step with the
            // ring's write index.
            const TradeStabSample sample = g_tradeStabSamples.At(stored++);
            EXPECT_EQ(sample.nTotal, step.total);
            EXPECT_EQ(sample.nSuccess, step.success);
        }
    }
    EXPECT_EQ(g_tradeStabSamples.WriteIndex(), 4);

    // The trade-time test with the same target stops below it: three samples.
    EXPECT_TRUE(TakeTradeTimeSample(1));
    EXPECT_TRUE(TakeTradeTimeSample(2));
    EXPECT_EQ(g_bTestDone[kFlagTradeTime].load(), 0);
    EXPECT_TRUE(TakeTradeTimeSample(3));
    EXPECT_EQ(g_bTestDone[kFlagTradeTime].load(), 1);
    EXPECT_FALSE(TakeTradeTimeSample(4));
    EXPECT_EQ(g_tradeTimeSamples.ring.WriteIndex(), 3);
}

TEST_F(SampleWriters, TheSampleReachingTheStabilityTargetSetsDoneFromAFailureToo)
{
    Enable(kTestTradeStability);
    g_perfTestConfig.nTradeStabCount = 2;
    EXPECT_TRUE(TakeTradeStabilitySample(1, 1));
    EXPECT_EQ(g_bTestDone[kFlagTradeStability].load(), 0);
    // Done depends on the total alone: 2 trades reach the target of 2 although only 1 succeeded.
    EXPECT_TRUE(TakeTradeStabilitySample(2, 1));  // as TradeFailed calls it
    EXPECT_EQ(g_bTestDone[kFlagTradeStability].load(), 1);
}

TEST_F(SampleWriters, BootReportsCountModulo1000UpToTheTarget)
{
    Enable(kTestBootReport);
    g_perfTestConfig.nBootCount = 3;
    // Starting at 998 brings the modulo within reach: three samples take the report number to 999,
    // 0 and 1. The target is counted separately in nBootTaken, so the wrap does not let the test
    // run on.
    g_nBootReports = 998;
    EXPECT_TRUE(TakeBootReportSample());
    EXPECT_TRUE(Took(kEventReptUpload));
    EXPECT_EQ(g_nBootReports.load(), 999);
    EXPECT_TRUE(TakeBootReportSample());
    EXPECT_EQ(g_nBootReports.load(), 0);
    EXPECT_TRUE(TakeBootReportSample());
    // The second and third samples both signalled without a take in between, which leaves a single
    // pending event. This call uses it up, so the check after the refused sample can expect none.
    EXPECT_TRUE(Took(kEventReptUpload));
    EXPECT_FALSE(TakeBootReportSample());
    EXPECT_FALSE(Took(kEventReptUpload));
    EXPECT_EQ(g_nBootReports.load(), 1);
    EXPECT_EQ(g_perfTestConfig.nBootTaken.load(), 3);
}

TEST_F(SampleWriters, B4SamplesTakeTheBeforeTimeOfCompositeTradesAndFile0015)
{
    Enable(kTestLastStation);
    Enable(kTestIssueInfo);
    g_perfTestConfig.nTestCount = 10;
    // Rising values from 0x40 tell the bytes apart, so the checks on the first byte (0x40) and the
    // last (0x6A) confirm both ends of the 43-byte copy.
    for (int i = 0; i < 43; ++i)
        g_b4Record.bytes[B4Record::file0015 + i] = static_cast<unsigned char>(0x40 + i);
    const unsigned char entryTime[4] = {0x65, 0x43, 0x21, 0x0F};
    std::copy_n(entryTime, 4, g_b4Record.bytes + B4Record::headedEntryTime);

    // Trade type 0x10 is what lets TakeB4Samples store the before time. The issue-info sample does
    // not depend on it.
    g_b4Record.bytes[B4Record::tradeType] = 0x10;
    TakeB4Samples();
    EXPECT_EQ(g_perfTestConfig.nStationBeforeTaken.load(), 1);
    EXPECT_EQ(g_lastStationSamples.before.At(0), (std::array<unsigned char, 4>{0x65, 0x43, 0x21, 0x0F}));
    // The before-sample is counted but neither signals nor ends the test.
    EXPECT_FALSE(Took(kEventLastStation));
    EXPECT_EQ(g_perfTestConfig.nIssueInfoTaken.load(), 1);
    EXPECT_TRUE(Took(kEventIssUserInfo));
    const auto file0015 = g_issueInfoSamples.b4.At(0);
    EXPECT_EQ(file0015[0], 0x40);
    EXPECT_EQ(file0015[42], 0x40 + 42);

    // With trade type 0x00 the before count stays at 1 while the issue-info count rises to 2, so
    // one call can feed one test and skip the other.
    g_b4Record.bytes[B4Record::tradeType] = 0x00;
    TakeB4Samples();
    EXPECT_EQ(g_perfTestConfig.nStationBeforeTaken.load(), 1);
    EXPECT_EQ(g_perfTestConfig.nIssueInfoTaken.load(), 2);
}

TEST_F(SampleWriters, B5SerialsAndBalanceNeedOneOfTheirTestsEnabled)
{
    // Neither the two serial tests nor the balance test is enabled in this half, so the values 5,
    // 6 and 7 in the record must not be sampled.
    Enable(kTestLastStation);
    Enable(kTestTac);
    g_perfTestConfig.nTestCount = 10;
    g_perfTestConfig.nTacCount = 10;
    // The after-sample of the last-station test and the TAC sample both depend on the latest B4,
    // so the trade type has to be set before TakeB5Samples runs.
    g_b4Record.bytes[B4Record::tradeType] = 0x10;
    SetB5Serials(5, 6, 7);
    TakeB5Samples();
    EXPECT_EQ(g_perfTestConfig.nCpuSerialTaken.load(), 0);
    EXPECT_EQ(g_perfTestConfig.nPsamSerialTaken.load(), 0);
    EXPECT_EQ(g_perfTestConfig.nBalanceTaken.load(), 0);
    EXPECT_EQ(g_perfTestConfig.nStationAfterTaken.load(), 1);
    EXPECT_EQ(g_perfTestConfig.nTacTaken.load(), 1);
    EXPECT_TRUE(Took(kEventLastStation));
    EXPECT_TRUE(Took(kEventTAC));
    EXPECT_FALSE(Took(kEventICCPayserial));

    // The second half needs cleared enables, rings and events; otherwise the tests enabled above
    // would go on sampling.
    ResetAll();
    Enable(kTestPsamSerial);  // enough to take all three, each by its own flag
    Enable(kTestBalance);
    g_perfTestConfig.nTestCount = 10;
    // Each byte is different, so the comparisons below would catch a swapped byte order or a field
    // read from the wrong offset.
    SetB5Serials(0x1234, 0x01020304, 0xA0B0C0D0);
    TakeB5Samples();
    // The CPU serial test has no enable flag of its own here, so its serial is left out even
    // though the other two are taken.
    EXPECT_EQ(g_perfTestConfig.nCpuSerialTaken.load(), 0);
    EXPECT_EQ(g_psamSerialSamples.ring.At(0), (std::array<unsigned char, 4>{1, 2, 3, 4}));
    EXPECT_EQ(g_balanceSamples.ring.At(0), (std::array<unsigned char, 4>{0xA0, 0xB0, 0xC0, 0xD0}));
    EXPECT_TRUE(Took(kEventPSAMTransSerial));
    EXPECT_TRUE(Took(kEventCardBalance));
}

TEST_F(SampleWriters, LastStationAfterAndTacFollowTheCardOfTheLatestB4)
{
    Enable(kTestLastStation);
    Enable(kTestTac);
    g_perfTestConfig.nTestCount = 10;
    g_perfTestConfig.nTacCount = 10;
    struct Case {
        const char* card;
        unsigned char tradeType, plainState;
        bool after, tac;
    };
    // The after-sample needs trade type 0x10. The TAC sample is taken for trade type 0x10, or
    // otherwise for plain state 4. The first row uses state 3 to show that the state does not
    // matter for a composite card.
    const Case cases[] = {
        {"composite", 0x10, 3, true, true},
        {"traditional state 3", 0x00, 3, false, false},
        {"traditional state 4", 0x00, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        g_b4Record.bytes[B4Record::tradeType] = c.tradeType;
        g_b4Record.bytes[B4Record::plainState] = c.plainState;
        EXPECT_EQ(TakeLastStationAfter(), c.after);
        EXPECT_EQ(TakeTacSample(), c.tac);
    }
}

TEST_F(SampleWriters, TheTacSampleJoinsB5AndTheC6Amount)
{
    Enable(kTestTac);
    // With a target of 1 the single sample below also has to set the done flag.
    g_perfTestConfig.nTacCount = 1;
    unsigned char* b5 = g_b5Record.bytes;
    const unsigned char tac[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    const unsigned char psamSerial[4] = {0, 0, 1, 2};
    const unsigned char terminal[6] = {0x37, 0x37, 0x37, 0x37, 0x37, 0x37};
    const unsigned char time[7] = {0x20, 0x26, 0x03, 0x04, 0x05, 0x06, 0x07};
    // 0x03E8 is 1000, high byte first. The bytes are compared as they stand, without conversion to
    // a number.
    const unsigned char amount[4] = {0, 0, 0x03, 0xE8};
    std::copy_n(tac, 4, b5 + B5Record::tac);
    std::copy_n(psamSerial, 4, b5 + B5Record::psamTradeSerial);
    std::copy_n(terminal, 6, b5 + B5Record::psamTerminalNo);
    std::copy_n(time, 7, b5 + B5Record::tradeTime);
    // The sample's algorithmId is taken from the trade type byte of the B5 record, as the check
    // for 0x09 below shows.
    b5[B5Record::tradeType] = 0x09;
    // The amount comes from the C6 fields, while the other parts of the sample come from B5. Both
    // sources must be filled before the writer is called.
    std::copy_n(amount, 4, g_byC6Fields + C6Pos::amount);

    ASSERT_TRUE(TakeTacSample());
    EXPECT_EQ(g_bTestDone[kFlagTac].load(), 1);
    TacSample sample;
    ASSERT_TRUE(g_tacSamples.PeekUnread(sample));
    EXPECT_TRUE(std::equal(tac, tac + 4, sample.tac));
    EXPECT_TRUE(std::equal(amount, amount + 4, sample.amount));
    EXPECT_TRUE(std::equal(psamSerial, psamSerial + 4, sample.psamSerial));
    EXPECT_EQ(sample.algorithmId, 0x09);
    EXPECT_TRUE(std::equal(terminal, terminal + 6, sample.psamTerminalNo));
    EXPECT_TRUE(std::equal(time, time + 7, sample.dateTime));
}

TEST_F(SampleWriters, InterferenceLoopStoresEachInitialisationUntilTheCount)
{
    Enable(kTestInterference);
    // InterferenceInitDue stays true while fewer than 2 initialisations are counted, so it tells
    // the loop whether another one is wanted.
    g_perfTestConfig.nInterferenceCount = 2;
    const unsigned char c0[] = {0xC0, 0x01, 0x02};
    EXPECT_TRUE(InterferenceInitDue());
    EXPECT_TRUE(TakeInterferenceSample(c0, sizeof c0));
    EXPECT_TRUE(Took(kEventDistTest));
    EXPECT_EQ(g_bTestDone[kFlagInterference].load(), 0);
    // The transparent-channel handshake leaves the stored body empty.
    EXPECT_TRUE(TakeInterferenceSample(nullptr, 0));
    EXPECT_EQ(g_bTestDone[kFlagInterference].load(), 1);
    EXPECT_FALSE(InterferenceInitDue());
    EXPECT_FALSE(TakeInterferenceSample(c0, sizeof c0));
    EXPECT_EQ(g_nInterferenceInits.load(), 2);

    const InterferenceEntry first = g_interferenceSamples.At(0);
    ASSERT_EQ(first.length, 3);
    EXPECT_EQ(first.bytes[0], 0xC0);
    EXPECT_EQ(first.bytes[2], 0x02);
    EXPECT_EQ(g_interferenceSamples.At(1).length, 0);
}

TEST_F(SampleWriters, AnInterferenceEntryKeepsAt128BytesAndSaysSo)
{
    Enable(kTestInterference);
    g_perfTestConfig.nInterferenceCount = 10;
    struct Case {
        int length;
        int kept;
    };
    // The lengths sit on both sides of the 128-byte limit: 127 and 128 are kept whole, 129 and
    // longer are cut to 128. The stored length is the number of bytes kept, not the frame's own
    // length.
    const Case cases[] = {{127, 127}, {128, 128}, {129, 128}, {300, 128}, {1024, 128}};
    std::vector<unsigned char> frame(1024);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>(i);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_TRUE(StoreInterferenceB0(frame.data(), c.length));
        const InterferenceEntry entry = g_interferenceSamples.At(index++);
        EXPECT_EQ(entry.length, c.kept);
        // The frame byte at index i is i modulo 256, so the last kept byte gives its own position:
        // 126 for a 127-byte frame and 127 for the longer ones.
        EXPECT_EQ(entry.bytes[c.kept - 1], static_cast<unsigned char>(c.kept - 1));
    }
    // B0 frames neither count nor signal.
    EXPECT_EQ(g_nInterferenceInits.load(), 0);
    EXPECT_FALSE(Took(kEventDistTest));
}

TEST_F(SampleWriters, TheInterferenceRingHolds110EntriesFromBothWriters)
{
    const unsigned char b0[] = {0xFF, 0xFF, 0x18, 0xB0};
    EXPECT_FALSE(StoreInterferenceB0(b0, sizeof b0));  // test not enabled
    Enable(kTestInterference);
    g_perfTestConfig.nInterferenceCount = 65535;
    // Even rounds use one writer and odd rounds the other, 55 and 54 entries. A write index of 109
    // afterwards shows that both append to the same ring.
    for (int i = 0; i < 109; ++i)
        ASSERT_TRUE(i % 2 ? StoreInterferenceB0(b0, sizeof b0) : TakeInterferenceSample(b0, 2));
    EXPECT_EQ(g_interferenceSamples.WriteIndex(), 109);
    // Entry 110 fills the last slot, index 109, and the write index wraps to 0.
    ASSERT_TRUE(StoreInterferenceB0(b0, sizeof b0));
    EXPECT_EQ(g_interferenceSamples.WriteIndex(), 0);
}

TEST_F(SampleWriters, AirMonitorSamplesReadOnlyTheReceivedAirFrame)
{
    Enable(kTestMacRandom);
    Enable(kTestIssueInfo);
    g_perfTestConfig.nTestCount = 2;
    // Each byte is 0x80 plus its offset, so a stored byte reveals which position of the air frame
    // it was copied from.
    std::array<unsigned char, 100> air{};
    for (size_t i = 0; i < air.size(); ++i)
        air[i] = static_cast<unsigned char>(0x80 + i);

    const std::array<unsigned char, 8> random = {0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93};
    ASSERT_TRUE(TakeMacRandomSample(random));
    EXPECT_EQ(g_macRandomSamples.At(0), random);
    EXPECT_TRUE(Took(kEventRndRSU));
    // An all-zero array still counts as a sample, and this second one reaches the target of 2.
    ASSERT_TRUE(TakeMacRandomSample({}));
    EXPECT_EQ(g_macRandomSamples.At(1), (std::array<unsigned char, 8>{}));
    EXPECT_EQ(g_bTestDone[kFlagMacRandom].load(), 1);

    // The VST side of the issue-info test neither counts nor signals.
    ASSERT_TRUE(StoreIssueInfoVst(air.data(), 84));
    // The copy starts at offset 41, and a length of 84 supplies 43 bytes. With length 50 only
    // offsets 41 to 49 are taken, which fill entries 0 to 8. Entry 9 must stay 0 although air[50]
    // holds 0xB2, since that byte lies beyond the given length.
    ASSERT_TRUE(StoreIssueInfoVst(air.data(), 50));
    ASSERT_TRUE(StoreIssueInfoVst(air.data(), 84));
    EXPECT_EQ(g_perfTestConfig.nIssueInfoTaken.load(), 0);
    EXPECT_FALSE(Took(kEventIssUserInfo));
    EXPECT_EQ(g_issueInfoSamples.vst.At(0)[0], 0x80 + 41);
    EXPECT_EQ(g_issueInfoSamples.vst.At(0)[42], 0x80 + 83);
    EXPECT_EQ(g_issueInfoSamples.vst.At(1)[8], 0x80 + 49);
    EXPECT_EQ(g_issueInfoSamples.vst.At(1)[9], 0);
    // Once the B4 side has reached the target the VST side stops too.
    g_perfTestConfig.nIssueInfoTaken = 2;
    EXPECT_FALSE(StoreIssueInfoVst(air.data(), 84));
    EXPECT_EQ(g_issueInfoSamples.vst.WriteIndex(), 3);
}

}  // namespace
