/*
 * Defines the rings, flags and counters that sample writers, evaluators and resets share, and the
 * expected TAC with its lock.
 */
#include "samplestores.h"

namespace perftest {

std::array<std::atomic<unsigned char>, kTestDoneFlagCount> g_bTestDone{};
// One element longer than g_bTestDone, for kFlagBootReport at index 12.
std::array<std::atomic<unsigned char>, kTestFlagCount> g_bTestHeader{};

SampleRing<TradeStabSample, kSampleRingCapacity> g_tradeStabSamples;
TradeTimeSamples g_tradeTimeSamples;
SerialSamples<2> g_cpuSerialSamples;
SerialSamples<4> g_psamSerialSamples;
SerialSamples<4> g_balanceSamples;
LastStationSamples g_lastStationSamples;
SampleRing<std::array<unsigned char, 8>, kSampleRingCapacity> g_macRandomSamples;
IssueInfoSamples g_issueInfoSamples;
SampleRing<TacSample, kSampleRingCapacity> g_tacSamples;
SampleRing<InterferenceEntry, kCaptureRingCapacity> g_interferenceSamples;

std::atomic<int> g_nBootReports{0};
std::atomic<int> g_nInterferenceInits{0};
std::atomic<unsigned char> g_bVstSeen{0};

ExpectedTac g_expectedTac;

// The lock spans all four bytes, so Get never returns a mix of two TACs. The array reference makes
// the compiler refuse a buffer of another size.
void ExpectedTac::Set(const unsigned char (&tac)[4])
{
    std::lock_guard lock(mutex_);
    for (int i = 0; i < 4; ++i)
        bytes_[i] = tac[i];
}

std::array<unsigned char, 4> ExpectedTac::Get() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

void ExpectedTac::Clear()
{
    std::lock_guard lock(mutex_);
    bytes_.fill(0);
}

}  // namespace perftest
