/*
 * Checks the steps that lead to a test run: BeginTestChoice wipes what an earlier run left,
 * ReadTestCounts turns the typed numbers into targets, and StartTestRun sets the enable flags and
 * clears the counters. They work on g_perfTestConfig and other globals that outlive a test, so the
 * fixture resets the config before and after. The tests first fill this state with values that the
 * code must either replace or leave alone, so that both a missing write and a stray one show.
 */
#include "benchdialogs/functest/testchoices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/trade/tradestate.h"
#include "perftest/perftest.h"

using namespace engine::trade;
using namespace perftest;

namespace {

using Counts = std::vector<int>;

// The five targets in the order of the edits 1098, 1099, 1100, 1105, 1106.
Counts StoredCounts()
{
    const PerfTestConfig& config = g_perfTestConfig;
    return {config.nTradeStabCount.load(), config.nTradeTimeCount.load(), config.nBootCount.load(),
            config.nTestCount.load(), config.nTacCount.load()};
}

std::set<int> EnabledTests()
{
    std::set<int> enabled;
    for (int index = 0; index < kPerfTestEnableCount; ++index)
        if (g_perfTestConfig.byEnable[index].load() != 0)
            enabled.insert(index);
    return enabled;
}

class TestChoicesTest : public ::testing::Test {
protected:
    TestChoicesTest() { ResetTestConfig(); }
    ~TestChoicesTest() override
    {
        ResetTestConfig();
        // The trade totals are globals outside g_perfTestConfig, so they are put back separately.
        g_nTradeTotal = 0;
        g_nTradeSuccess = 0;
    }
};

TEST_F(TestChoicesTest, CountsAreStoredUntilTheFirstInvalidOne)
{
    const std::string trades = "请输入正确有效的交易次数";
    const std::string tests = "请输入正确有效的测试次数";
    constexpr int kOld = 777;
    struct Case {
        TestCountTexts texts;
        std::string message;
        Counts stored;
    };
    // A count is valid from 1 to 65535; blanks around it and a plus sign are accepted. Counts are
    // checked and stored one by one in the order of the edits, so "5", "65536" keeps the 5 and
    // leaves the other four at 777. The first three report the trades message, the last two the
    // tests message. Checking stops at the first bad one, so in the last row the "x" is not
    // reached.
    const std::vector<Case> cases = {
        {{"10000", "1000", "20", "10", "10"}, "", {10000, 1000, 20, 10, 10}},
        {{"1", "65535", " 2 ", "+3", "4"}, "", {1, 65535, 2, 3, 4}},
        {{"0", "1000", "20", "10", "10"}, trades, {kOld, kOld, kOld, kOld, kOld}},
        {{"5", "65536", "20", "10", "10"}, trades, {5, kOld, kOld, kOld, kOld}},
        {{"5", "6", "-20", "10", "10"}, trades, {5, 6, kOld, kOld, kOld}},
        {{"5", "6", "7", "0", "10"}, tests, {5, 6, 7, kOld, kOld}},
        {{"5", "6", "7", "8", "x"}, tests, {5, 6, 7, 8, kOld}},
        {{"5", "6", "7", "", "x"}, tests, {5, 6, 7, kOld, kOld}},
    };
    for (const Case& c : cases) {
        for (std::atomic<int>* count : {&g_perfTestConfig.nTradeStabCount, &g_perfTestConfig.nTradeTimeCount,
                                        &g_perfTestConfig.nBootCount, &g_perfTestConfig.nTestCount,
                                        &g_perfTestConfig.nTacCount})
            count->store(kOld);
        EXPECT_EQ(ReadTestCounts(c.texts), c.message) << c.texts.tradeStab << " " << c.texts.test;
        EXPECT_EQ(StoredCounts(), c.stored) << c.texts.tradeStab << " " << c.texts.test;
        // Reading the counts alone must not enable a test.
        EXPECT_EQ(EnabledTests(), std::set<int>{});
    }
}

TEST_F(TestChoicesTest, OpeningTheChoiceStopsEveryTestAndForgetsTheLastRun)
{
    g_perfTestConfig.byEnable[kTestTac] = 1;
    g_perfTestConfig.byEnable[kTestTradeTime] = 1;
    g_perfTestConfig.nTacCount = 10;
    g_perfTestConfig.nTacTaken = 4;
    g_perfTestConfig.nMac2Check = 1;
    g_szTestSummary.Set(kSummaryTac, "TAC码测试通过");
    g_bTestDone[kFlagTac] = 1;
    // 0 here and 1 after the call: the header flags are set again, not cleared like the done
    // flags.
    g_bTestHeader[kFlagTac] = 0;

    BeginTestChoice();
    EXPECT_EQ(EnabledTests(), std::set<int>{});
    EXPECT_EQ(g_perfTestConfig.nTacCount, 0);
    EXPECT_EQ(g_perfTestConfig.nTacTaken, 0);
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryTac), "");
    EXPECT_EQ(g_bTestDone[kFlagTac], 0);
    EXPECT_EQ(g_bTestHeader[kFlagTac], 1);
    EXPECT_EQ(g_bTestHeader[kFlagCommData], 1);
    EXPECT_EQ(g_bTestHeader[kFlagDsrcData], 1);
    // The controller's answers now reach a waiting command.
    EXPECT_TRUE(g_hCtrlModeEvent.IsCreated());
    EXPECT_TRUE(g_hMac2ConfEvent.IsCreated());
}

TEST_F(TestChoicesTest, ARunStartsWithItsTestsAndFreshCounters)
{
    // The flags that the run's boxes do not name: the interference items as
    // their own dialog set them before this OK, and indices no box sets.
    const std::set<int> otherFlags = {kTestInterference, 14, 17, 18, 20, 31};
    // The flags StartTestRun writes whether chosen or not: an unchosen one goes back to 0.
    const std::set<int> namedFlags = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19};
    struct Case {
        std::set<int> chosen;
        bool tradeCountsZeroed;
    };
    // The trade totals are cleared only when trade stability is among the chosen tests. In the
    // other cases the 12 and 11 set below must survive.
    const std::vector<Case> cases = {
        {{}, false},
        {{kTestTradeStability}, true},
        {{kTestDsrcData, kTestMacRandom, kTestIssueInfo}, false},
        {{kTestTradeStability, kTestCpuSerial, kTestInterfaceStability, kTestTradeTime}, true},
    };
    for (const Case& c : cases) {
        for (auto& passed : g_testPassCounts)
            passed = 3;
        g_bVstSeen = 1;
        g_nTradeTotal = 12;
        g_nTradeSuccess = 11;
        // Both sets start at 1, so an unchosen named flag shows that it was cleared, and one of
        // otherFlags that it was left alone.
        for (int index : namedFlags)
            g_perfTestConfig.byEnable[index] = 1;
        for (int index : otherFlags)
            g_perfTestConfig.byEnable[index] = 1;
        std::array<bool, kPerfTestEnableCount> enabled{};
        for (int index : c.chosen)
            enabled[index] = true;

        StartTestRun(enabled);
        std::set<int> expected = otherFlags;
        expected.insert(c.chosen.begin(), c.chosen.end());
        EXPECT_EQ(EnabledTests(), expected);
        EXPECT_EQ(g_perfTestConfig.nEnableIndex, 18);
        for (const auto& passed : g_testPassCounts)
            EXPECT_EQ(passed, 0);
        EXPECT_EQ(g_bVstSeen, 0);
        EXPECT_EQ(g_nTradeTotal, c.tradeCountsZeroed ? 0 : 12);
        EXPECT_EQ(g_nTradeSuccess, c.tradeCountsZeroed ? 0 : 11);
    }
}

}  // namespace
