#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace perftest {

// Indices of PerfTestConfig::byEnable. The gaps (8, 13, 14, 16, 17, 18 and
// 20 to 31) enable nothing: 8, 13 and 16 keep the states of boxes that
// start no sampled test, 17 is always stored 0, and no box sets the rest.
enum PerfTestIndex : int {
    kTestTradeStability = 0,
    kTestCpuSerial = 1,
    kTestPsamSerial = 2,
    kTestMacRandom = 3,
    kTestIssueInfo = 4,
    kTestBalance = 5,
    kTestLastStation = 6,
    kTestTac = 7,
    kTestFailureCode = 8,
    kTestCommData = 9,
    kTestPlateBinding = 10,
    kTestDsrcData = 11,
    kTestBootReport = 12,
    kTestInterfaceStability = 13,
    kTestInterference = 15,
    kTestNetworkOnOff = 16,
    kTestTradeTime = 19,
};

inline constexpr int kPerfTestEnableCount = 32;

// The chosen tests, their targets and their progress. The test dialogs write
// it on the window thread while the trade thread, the air monitor and the
// report thread read it, so every field is atomic.
struct PerfTestConfig {
    std::atomic<int> nTradeStabCount{0};     // edit 1098
    std::atomic<int> nTradeTimeCount{0};     // edit 1099
    std::atomic<int> nBootCount{0};          // edit 1100
    std::atomic<int> nTestCount{0};          // edit 1105, the data tests
    std::atomic<int> nTacCount{0};           // edit 1106
    std::atomic<int> nMac2Check{0};          // 0 "不校验", 1 "校验", as the controller confirmed
    std::atomic<int> nInterferenceCount{0};  // initialisations of the interference loop
    std::atomic<int> nInterferenceInterval{0};  // ms after each of them
    std::array<std::atomic<unsigned char>, kPerfTestEnableCount> byEnable{};
    std::atomic<int> nEnableIndex{0};  // running index of the OK handlers, 18 after either

    std::atomic<int> nCpuSerialTaken{0};
    std::atomic<int> nPsamSerialTaken{0};
    std::atomic<int> nBalanceTaken{0};
    std::atomic<int> nStationAfterTaken{0};
    std::atomic<int> nStationBeforeTaken{0};
    std::atomic<int> nTacTaken{0};
    std::atomic<int> nIssueInfoTaken{0};
    std::atomic<int> nCommDataTaken{0};  // B2, B3, B4 and B5 count once each
    std::atomic<int> nDsrcTaken{0};      // air transactions
    std::atomic<int> nBootTaken{0};
    std::atomic<int> nTradeTimeTaken{0};
    std::atomic<int> nMacRandomTaken{0};
};

extern PerfTestConfig g_perfTestConfig;

inline bool IsTestEnabled(PerfTestIndex test)
{
    return g_perfTestConfig.byEnable[test].load() != 0;
}

// Slots of g_szTestSummary; 8 and 9 are spare.
enum TestSummarySlot : int {
    kSummaryBalance = 0,
    kSummaryIssueInfo = 1,
    kSummaryLastStation = 2,
    kSummaryCpuSerial = 3,
    kSummaryPsamSerial = 4,
    kSummaryTradeStability = 5,
    kSummaryTradeTime = 6,
    kSummaryTac = 7,
    kSummaryMacRandom = 10,
    kSummaryCommData = 11,
    kSummaryDsrcData = 12,
    kTestSummaryCount = 13,
};

// The last summary line of each test. A slot held 99 GBK bytes; the cut
// counts display columns (a CJK character two, as its GBK form takes two
// bytes), so a UTF-8 text keeps what the GBK one kept and never loses half
// a character.
class TestSummaryTexts {
public:
    static constexpr size_t kMaxWidth = 99;

    void Set(int slot, std::string_view text);
    std::string Get(int slot) const;  // empty for a slot out of range
    void Clear();

private:
    mutable std::mutex mutex_;  // guards texts_: the report thread writes, the summary button reads
    std::array<std::string, kTestSummaryCount> texts_;
};

extern TestSummaryTexts g_szTestSummary;

// Counters of passed samples, raised by the evaluators and zeroed by the
// test dialog's OK.
enum TestPassCounter : int {
    kPassPsamSerial,
    kPassBalance,
    kPassLastStation,
    kPassCpuSerial,
    kPassTac,
    kPassIssueInfo,
    kPassCommData,
    kPassDsrcData,
    kPassMacRandom,
    kTestPassCounterCount,
};

extern std::array<std::atomic<int>, kTestPassCounterCount> g_testPassCounts;

}  // namespace perftest
