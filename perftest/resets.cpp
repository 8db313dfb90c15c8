/*
 * Returns the shared performance-test state to its starting point in separate steps. Each ring is
 * emptied under its own lock and the single values are stored one by one; no lock spans a whole
 * reset. Flags go back to "not done, header still to be written" together with the data they
 * describe.
 */
#include "resets.h"

#include "perftest/commdatacapture.h"
#include "perftest/perftestconfig.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"

namespace perftest {

namespace {

// Takes only flags below kTestDoneFlagCount: g_bTestDone has 12 elements, so kFlagBootReport (12)
// would index past its end.
void StartFlags(TestFlagIndex flag)
{
    g_bTestDone[flag].store(0);
    g_bTestHeader[flag].store(1);
}

template <int N>
void ClearSerial(SerialSamples<N>& samples)
{
    samples.ring.Clear();
    samples.nPrevious.store(0);
    samples.nCurrent.store(0);
}

}  // namespace

void ResetTestResults()
{
    g_tradeStabSamples.Clear();
    g_tradeTimeSamples.ring.Clear();
    g_tradeTimeSamples.dAverage.store(0);
    g_tradeTimeSamples.dMaximum.store(0);
    g_tradeTimeSamples.dMinimum.store(0);
    g_tradeTimeSamples.nEvaluated.store(0);
    ClearSerial(g_cpuSerialSamples);
    ClearSerial(g_psamSerialSamples);
    ClearSerial(g_balanceSamples);
    g_lastStationSamples.before.Clear();
    g_lastStationSamples.after.Clear();
    g_lastStationSamples.nBefore.store(0);
    g_lastStationSamples.nAfter.store(0);
    g_macRandomSamples.Clear();
    g_issueInfoSamples.vst.Clear();
    g_issueInfoSamples.b4.Clear();
    g_tacSamples.Clear();
    g_interferenceSamples.Clear();

    g_expectedTac.Clear();
    g_nBootReports.store(0);
    // This is also the counter TakeInterferenceSample compares with its target, so a new run can
    // take samples only after it is zeroed.
    g_nInterferenceInits.store(0);

    // kFlagCommData and kFlagDsrcData are left out because ResetCommDataCapture and
    // ResetDsrcCapture start them along with their own rings.
    for (TestFlagIndex flag : {kFlagTradeStability, kFlagTradeTime, kFlagCpuSerial, kFlagPsamSerial, kFlagBalance,
                               kFlagLastStation, kFlagIssueInfo, kFlagMacRandom, kFlagTac, kFlagInterference})
        StartFlags(flag);
    g_bTestHeader[kFlagBootReport].store(1);
}

void ResetTestConfig()
{
    PerfTestConfig& config = g_perfTestConfig;
    // The enable flags first, so that no writer starts a sample against the
    // counters being zeroed below.
    for (auto& enable : config.byEnable)
        enable.store(0);
    // The list is kept by hand: an atomic int added to PerfTestConfig must be added here too, or
    // its value survives into the next run.
    for (std::atomic<int>* field :
         {&config.nTradeStabCount, &config.nTradeTimeCount, &config.nBootCount, &config.nTestCount, &config.nTacCount,
          &config.nMac2Check, &config.nInterferenceCount, &config.nInterferenceInterval, &config.nEnableIndex,
          &config.nCpuSerialTaken, &config.nPsamSerialTaken, &config.nBalanceTaken, &config.nStationAfterTaken,
          &config.nStationBeforeTaken, &config.nTacTaken, &config.nIssueInfoTaken, &config.nCommDataTaken,
          &config.nDsrcTaken, &config.nBootTaken, &config.nTradeTimeTaken, &config.nMacRandomTaken})
        field->store(0);
}

void ResetTestTexts()
{
    g_szTestSummary.Clear();
}

void ResetCommDataCapture()
{
    g_commDataSamples.b0.Clear();
    g_commDataSamples.b2.Clear();
    g_commDataSamples.b3.Clear();
    g_commDataSamples.b4.Clear();
    g_commDataSamples.b5.Clear();
    StartFlags(kFlagCommData);
}

void ResetDsrcCapture()
{
    g_dsrcSamples.Clear();
    StartFlags(kFlagDsrcData);
}

void ResetTestEvents()
{
    for (platform::Event& event : g_hTestEvents)
        event.Reset();
}

}  // namespace perftest
