#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "perftest/samplering.h"

namespace perftest {

// The sample rings of the trade and card tests, with the flags and values
// kept beside them. The captures of the communication-data and air-data tests
// are in commdatacapture.h.

inline constexpr int kSampleRingCapacity = 100;
inline constexpr int kCaptureRingCapacity = 110;

// Done flags (set by the writer at the target, then the evaluator writes its
// summary) and header flags (set by the resets, cleared once the evaluator
// wrote its header). The boot-report test has a header flag only.
enum TestFlagIndex : int {
    kFlagTradeStability,
    kFlagTradeTime,
    kFlagCpuSerial,
    kFlagPsamSerial,
    kFlagBalance,
    kFlagLastStation,
    kFlagIssueInfo,
    kFlagMacRandom,
    kFlagTac,
    kFlagInterference,
    kFlagCommData,
    kFlagDsrcData,
    kTestDoneFlagCount,
    kFlagBootReport = kTestDoneFlagCount,  // header flag only
    kTestFlagCount,
};

extern std::array<std::atomic<unsigned char>, kTestDoneFlagCount> g_bTestDone;
extern std::array<std::atomic<unsigned char>, kTestFlagCount> g_bTestHeader;

struct TradeStabSample {
    int nTotal = 0;    // g_nTradeTotal, transactions started
    int nSuccess = 0;  // g_nTradeSuccess, transactions ended successfully
};

// Trade times in ms, with the figures the evaluator keeps over a run.
struct TradeTimeSamples {
    SampleRing<double, kSampleRingCapacity> ring;
    std::atomic<double> dAverage{0};
    std::atomic<double> dMaximum{0};
    std::atomic<double> dMinimum{0};
    std::atomic<int> nEvaluated{0};  // samples folded into the average
};

// Big-endian serials and balances, with the evaluator's previous and
// current value. 64-bit, so a 4-byte value plus one never overflows and a
// serial that wraps to 0 compares as the jump it is.
template <int N>
struct SerialSamples {
    SampleRing<std::array<unsigned char, N>, kSampleRingCapacity> ring;
    std::atomic<int64_t> nPrevious{0};
    std::atomic<int64_t> nCurrent{0};
};

// Entry time of file 0019 before the trade (from B4) and the write time after
// it (from B5; 0 where the installed B5 carries none), with the two values
// the evaluator last compared.
struct LastStationSamples {
    SampleRing<std::array<unsigned char, 4>, kSampleRingCapacity> before;
    SampleRing<std::array<unsigned char, 4>, kSampleRingCapacity> after;
    std::atomic<uint32_t> nBefore{0};
    std::atomic<uint32_t> nAfter{0};
};

inline constexpr int kIssueInfoBytes = 43;  // file 0015

// File 0015 as the OBU's VST pre-read it and as the B4 reported it.
struct IssueInfoSamples {
    SampleRing<std::array<unsigned char, kIssueInfoBytes>, kSampleRingCapacity> vst;
    SampleRing<std::array<unsigned char, kIssueInfoBytes>, kSampleRingCapacity> b4;
};

struct TacSample {
    unsigned char tac[4] = {};
    unsigned char amount[4] = {};      // from the C6 work record, big-endian fen
    unsigned char psamSerial[4] = {};
    unsigned char algorithmId = 0;     // the evaluator writes back its normalised form
    unsigned char psamTerminalNo[6] = {};
    unsigned char dateTime[7] = {};    // BcdDateTime
};

inline constexpr int kInterferenceEntryBytes = 128;

struct InterferenceEntry {
    std::array<unsigned char, kInterferenceEntryBytes> bytes{};
    unsigned char length = 0;  // bytes held, never above kInterferenceEntryBytes
};

extern SampleRing<TradeStabSample, kSampleRingCapacity> g_tradeStabSamples;
extern TradeTimeSamples g_tradeTimeSamples;
extern SerialSamples<2> g_cpuSerialSamples;
extern SerialSamples<4> g_psamSerialSamples;
extern SerialSamples<4> g_balanceSamples;
extern LastStationSamples g_lastStationSamples;
extern SampleRing<std::array<unsigned char, 8>, kSampleRingCapacity> g_macRandomSamples;
extern IssueInfoSamples g_issueInfoSamples;
extern SampleRing<TacSample, kSampleRingCapacity> g_tacSamples;
// Two writers (the init command and the trade thread); the ring's lock
// makes each store and index advance one step.
extern SampleRing<InterferenceEntry, kCaptureRingCapacity> g_interferenceSamples;

// Boot reports counted modulo 1000; the boot-report test has no ring.
extern std::atomic<int> g_nBootReports;
// Initialisations made by the interference loop of the init command.
extern std::atomic<int> g_nInterferenceInits;
// Set by the air monitor on every uplink VST, cleared when an Event_report is
// taken and by the test dialog's OK.
extern std::atomic<unsigned char> g_bVstSeen;

// The TAC computed for the TAC sample at the read index.
class ExpectedTac {
public:
    void Set(const unsigned char (&tac)[4]);
    std::array<unsigned char, 4> Get() const;
    void Clear();

private:
    mutable std::mutex mutex_;  // guards bytes_: the report thread writes, the test dialog's reset clears
    std::array<unsigned char, 4> bytes_{};
};

extern ExpectedTac g_expectedTac;

}  // namespace perftest
