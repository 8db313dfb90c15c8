/*
 * Checks the evaluators that judge a value against an earlier one: the CPU card and PSAM serials,
 * the card balance, and the entry time before and after a trade. A test writes bytes into the
 * global B4 and B5 records, takes a sample from them, and calls the evaluator itself, with no
 * report thread involved. It then compares the whole log and the summary slot with the expected
 * text. The sample at which the summary is written follows from nTestCount, which the tests set
 * before they take samples. The card of the last handled B4 can hold an evaluation back or change
 * its rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "benchdialogs/perfreport/evaluators.h"
#include "engine/settings/regioninstaller.h"
#include "protocol/regionprotocol.h"
#include "tests/benchdialogs/perfreport/perfreportfixture.h"

using namespace perftest;

namespace {

using perfreporttest::kTs;

// Region numbers for InstallRegion: the B5 of the first carries no write time, that of the second
// does.
constexpr int kRegionGuoBiao = 0;
constexpr int kRegionBeiJing = 22;

// One of the tests that judge a B5 value against the one before it.
struct SerialTest {
    PerfTestIndex test;
    // Stores the value now in g_b5Record as a sample, so the record may be overwritten before the
    // evaluation.
    bool (*take)();
    size_t position;  // in B5Record
    // Bytes in the record, highest first; the log shows as many, so 5 reads 00 05 at width 2 and
    // 00 00 00 05 at width 4.
    size_t width;
    int (*evaluate)();
    LogFileKind kind;
    TestSummarySlot slot;
};

// A serial passes only if it is exactly one above the sample before it, whether or not that one
// passed: in 5, 5, 7 the 7 fails because 6 was due. There is no wrap, so 0 after 0xFFFF fails. The
// first sample has nothing before it and passes.
const SerialTest kCpuSerial{kTestCpuSerial, &TakeCpuSerialSample, B5Record::cardTradeSerial, 2,
                            &ReportCpuSerialTest, kLogFileICC, kSummaryCpuSerial};
// nMac2Check selects the rule: at 1 the serial must rise by one with each sample, at 0 it must
// stay as it was, so 5, 5, 6 fails only at the 6.
const SerialTest kPsamSerial{kTestPsamSerial, &TakePsamSerialSample, B5Record::psamTradeSerial, 4,
                             &ReportPsamSerialTest, kLogFilePSAM, kSummaryPsamSerial};
// The card of the last B4 selects the rule. For Card::Other the balance must fall by exactly one,
// so 99 after 100 passes and 97 after 99 fails. For a composite entry it must stay the same and
// not be zero: 100 after 100 passes, 0 after 0 fails. For the traditional entry and the credit
// card in state 4, 0 after 0 passes.
const SerialTest kBalance{kTestBalance, &TakeBalanceSample, B5Record::balanceAfter, 4,
                          &ReportCardBalanceTest, kLogFileF0002, kSummaryBalance};

// The count in the heading is nTestCount, which is 3 in the table of runs.
const std::string kCpuHeader =
    "\r\n*******************************CPU卡交易序号测试******************************\r\n"
    "测试次数：3\r\n测试标准：每交易1次，CPU交易序号加1\r\n";
// Ends before the line that names the MAC2 mode; each PSAM run adds the one that fits its mac2
// value.
const std::string kPsamHeader =
    "\r\n*******************************PSAM卡终端交易序号测试******************************\r\n"
    "测试次数：3\r\n测试标准：若设置校验MAC2，每次交易后，PSAM卡交易序号自加1；\r\n"
    "    若设置不校验MAC2，则PSAM卡交易序号不变\r\n";
const std::string kBalanceHeader =
    "\r\n*******************************钱包余额(0002文件)测试******************************\r\n"
    "测试次数：3\r\n测试标准：入口站卡余额不变，出口站交易后卡余额减少\r\n";

// The CPU serial test of two samples, 8 then 9.
const std::string kCpuTwoHeader =
    "\r\n*******************************CPU卡交易序号测试******************************\r\n"
    "测试次数：2\r\n测试标准：每交易1次，CPU交易序号加1\r\n";
// The summary closes the log without a line end.
const std::string kCpuTwoPassed =
    kTs + " 00 08 [PASS]\r\n" + kTs + " 00 09 [PASS]\r\n" + kTs + " 实际测试次数：2，PASS：2，FAIL：0";

// The card of the last B4, as the balance test judges by it.
enum class Card { Other, CompositeState3, TraditionalState3, CreditState4 };

// One run of the table. The test is held by reference, so it has to be one of the constants above,
// which outlive the run. Lines and summary leave out the time stamp, which the test puts before
// each.
struct SerialRun {
    const char* name;
    const SerialTest& test;
    std::string header;
    std::vector<unsigned> values;  // three samples, the target
    // Each sample's line: its bytes and its verdict.
    std::vector<std::string> lines;
    std::string summary;
    int mac2 = 0;
    Card card = Card::Other;
};

class SerialEvaluators : public perfreporttest::EvaluatorTest {
protected:
    // HandledB4 clears the other bytes and refreshes the evaluators' copy of the record. Composite
    // state 3 goes into the headed state byte, while the other two states go into the plain one;
    // the credit card also needs card type 0x17.
    static void PutCard(Card card)
    {
        switch (card) {
        case Card::Other: HandledB4(0x00); break;
        case Card::CompositeState3: HandledB4(0x10, 0, 3); break;
        case Card::TraditionalState3: HandledB4(0x00, 3); break;
        case Card::CreditState4: HandledB4(0x10, 4, 0, 0x17); break;
        }
    }

    // Writes the value with its highest byte first. At width 2, 0xFFFE is shifted by 8 and then by
    // 0 and gives FF FE; bits above the width are dropped.
    static void PutValue(const SerialTest& test, unsigned value)
    {
        for (size_t i = 0; i < test.width; ++i)
            g_b5Record.bytes[test.position + i] = static_cast<unsigned char>(value >> (8 * (test.width - 1 - i)));
    }
};

TEST_F(SerialEvaluators, EachUnreadSampleIsJudgedAgainstTheOneBeforeItAndTheLastOneSummarises)
{
    const std::vector<SerialRun> runs = {
        {"cpu rising by one", kCpuSerial, kCpuHeader, {5, 6, 7},
         {" 00 05 [PASS]\r\n", " 00 06 [PASS]\r\n", " 00 07 [PASS]\r\n"}, " 实际测试次数：3，PASS：3，FAIL：0"},
        {"cpu repeated, then jumping", kCpuSerial, kCpuHeader, {5, 5, 7},
         {" 00 05 [PASS]\r\n", " 00 05 [FAIL]\r\n", " 00 07 [FAIL]\r\n"}, " 实际测试次数：3，PASS：1，FAIL：2"},
        {"cpu wrapping to 0", kCpuSerial, kCpuHeader, {0xFFFE, 0xFFFF, 0},
         {" ff fe [PASS]\r\n", " ff ff [PASS]\r\n", " 00 00 [FAIL]\r\n"}, " 实际测试次数：3，PASS：2，FAIL：1"},
        {"psam checking MAC2", kPsamSerial, kPsamHeader + "校验MAC2模式：\r\n", {5, 6, 7},
         {" 00 00 00 05 [PASS]\r\n", " 00 00 00 06 [PASS]\r\n", " 00 00 00 07 [PASS]\r\n"},
         " 实际测试次数：3，PASS：3，FAIL：0", 1},
        {"psam not checking MAC2", kPsamSerial, kPsamHeader + "不校验MAC2模式：\r\n", {5, 5, 6},
         {" 00 00 00 05 [PASS]\r\n", " 00 00 00 05 [PASS]\r\n", " 00 00 00 06 [FAIL]\r\n"},
         " 实际测试次数：3，PASS：2，FAIL：1"},
        {"balance falling by one", kBalance, kBalanceHeader, {100, 99, 97},
         {" 00 00 00 64 [PASS]\r\n", " 00 00 00 63 [PASS]\r\n", " 00 00 00 61 [FAIL]\r\n"},
         " 实际测试次数：3，PASS：2，FAIL：1"},
        {"balance of a composite entry", kBalance, kBalanceHeader, {100, 100, 99},
         {" 00 00 00 64 [PASS]\r\n", " 00 00 00 64 [PASS]\r\n", " 00 00 00 63 [FAIL]\r\n"},
         " 实际测试次数：3，PASS：2，FAIL：1", 0, Card::CompositeState3},
        {"zero balance of a composite entry", kBalance, kBalanceHeader, {0, 0, 0},
         {" 00 00 00 00 [PASS]\r\n", " 00 00 00 00 [FAIL]\r\n", " 00 00 00 00 [FAIL]\r\n"},
         " 实际测试次数：3，PASS：1，FAIL：2", 0, Card::CompositeState3},
        {"balance of a traditional entry", kBalance, kBalanceHeader, {0, 0, 5},
         {" 00 00 00 00 [PASS]\r\n", " 00 00 00 00 [PASS]\r\n", " 00 00 00 05 [FAIL]\r\n"},
         " 实际测试次数：3，PASS：2，FAIL：1", 0, Card::TraditionalState3},
        {"balance of a credit card in state 4", kBalance, kBalanceHeader, {0, 0, 1},
         {" 00 00 00 00 [PASS]\r\n", " 00 00 00 00 [PASS]\r\n", " 00 00 00 01 [FAIL]\r\n"},
         " 实际测试次数：3，PASS：2，FAIL：1", 0, Card::CreditState4},
    };
    for (const SerialRun& run : runs) {
        SCOPED_TRACE(run.name);
        // Without the reset, the first sample would be judged against the last one of the previous
        // run instead of passing as the first.
        ResetAll();
        // Pending lines are written out before the check, so a leftover shows here and not as a
        // puzzling difference further down.
        framelog::FlushLogFiles();
        ASSERT_EQ(dir_.ReadFile(framelog::TestLogPath(run.test.kind).substr(3)), "") << "left by the run before";
        g_perfTestConfig.nTestCount = 3;
        g_perfTestConfig.nMac2Check = run.mac2;
        Enable(run.test.test);
        PutCard(run.card);
        // Three samples announced while the report thread was busy leave one
        // signal: the one evaluation judges them all.
        for (unsigned value : run.values) {
            PutValue(run.test, value);
            ASSERT_TRUE(run.test.take());
        }
        run.test.evaluate();
        // A run that finds nothing new writes no second summary.
        run.test.evaluate();

        std::string expected = run.header;
        for (const std::string& line : run.lines)
            expected += kTs + line;
        expected += kTs + run.summary;
        EXPECT_EQ(TestLog(run.test.kind), expected);
        EXPECT_EQ(g_szTestSummary.Get(run.test.slot), kTs + run.summary);
        // Several runs share a log: three write the CPU log, two the PSAM log and five the balance
        // log. The file has to go before the next run, which expects to find it empty.
        std::filesystem::remove(dir_.path() / framelog::TestLogPath(run.test.kind).substr(3));
    }
}

TEST_F(SerialEvaluators, TheSummaryFollowsTheLastSampleInALaterRun)
{
    // With a count of 2, the first evaluation judges the 8 but leaves the summary slot empty. The
    // second judges 9 against 8, so the previous value and the fact that the heading is written
    // must survive between calls.
    g_perfTestConfig.nTestCount = 2;
    Enable(kTestCpuSerial);
    PutValue(kCpuSerial, 8);
    TakeCpuSerialSample();
    ReportCpuSerialTest();
    EXPECT_EQ(g_szTestSummary.Get(kSummaryCpuSerial), "");
    PutValue(kCpuSerial, 9);
    TakeCpuSerialSample();
    ReportCpuSerialTest();
    EXPECT_EQ(TestLog(kLogFileICC), kCpuTwoHeader + kCpuTwoPassed);
}

TEST_F(SerialEvaluators, ACpuSerialWaitsWhileTheLastCardPassedNoEntry)
{
    g_perfTestConfig.nTestCount = 2;
    Enable(kTestCpuSerial);
    PutValue(kCpuSerial, 8);
    TakeCpuSerialSample();
    // The sample was taken before this B4, so what holds it back is the card at the time of
    // evaluation. The heading is written all the same, but the sample stays unread.
    HandledB4(0x00, 3);
    ReportCpuSerialTest();
    EXPECT_EQ(TestLog(kLogFileICC), kCpuTwoHeader);
    EXPECT_TRUE(g_cpuSerialSamples.ring.HasUnread());

    // The trade thread parses a new B4 into its record; only the B4 it
    // handled counts.
    g_b4Record.bytes[B4Record::plainState] = 0;
    ReportCpuSerialTest();
    EXPECT_TRUE(g_cpuSerialSamples.ring.HasUnread());

    // HandledB4 refreshes the copy, which releases the waiting 8. The 8 and the 9 are then judged
    // in one call, under the heading written earlier.
    HandledB4(0x10);
    PutValue(kCpuSerial, 9);
    TakeCpuSerialSample();
    ReportCpuSerialTest();
    EXPECT_EQ(TestLog(kLogFileICC), kCpuTwoHeader + kCpuTwoPassed);
}

TEST_F(SerialEvaluators, TheEntryTimeMustRiseAndIsJudgedOnlyAfterACompositeTrade)
{
    g_perfTestConfig.nTestCount = 2;
    Enable(kTestLastStation);
    g_bB5WriteTime = 1;  // a region whose B5 carries the write time
    struct Pair {
        unsigned before;
        unsigned after;
    };
    // 0x65E6C4D9 is 1709622489, the second at which the fixed clock stands. One second later
    // passes; 0 is lower than the time before and fails.
    for (const Pair& pair : {Pair{0x65E6C4D9, 0x65E6C4DA}, Pair{0x65E6C4D9, 0}}) {
        // The entry time is filled in after this call because HandledB4 clears the whole record.
        HandledB4(0x10);
        for (size_t i = 0; i < 4; ++i) {
            g_b4Record.bytes[B4Record::headedEntryTime + i] = static_cast<unsigned char>(pair.before >> (24 - 8 * i));
            g_b5Record.bytes[B5Record::writeTime + i] = static_cast<unsigned char>(pair.after >> (24 - 8 * i));
        }
        // The samples before and after are paired by their order, so each trade has to store
        // exactly one of each.
        ASSERT_TRUE(StoreLastStationBefore());
        ASSERT_TRUE(TakeLastStationAfter());
    }
    // A traditional card handled since: the samples wait and nothing is
    // written.
    HandledB4(0x00);
    // Here not even the heading is written while the samples wait, unlike in the CPU serial test.
    ReportLastStationTest();
    EXPECT_EQ(TestLog(kLogFileF0019), "");
    EXPECT_TRUE(g_lastStationSamples.after.HasUnread());

    HandledB4(0x10);
    ReportLastStationTest();
    EXPECT_EQ(TestLog(kLogFileF0019),
              "\r\n*******************************过站信息(0019文件)测试******************************\r\n"
              "测试次数：2\r\n测试标准：交易后过站信息中的入口时间必会更新\r\n" +
                  kTs + " 65 e6 c4 d9 **** 65 e6 c4 da [PASS]\r\n" + kTs + " 65 e6 c4 d9 **** 00 00 00 00 [FAIL]\r\n" +
                  kTs + " 实际测试次数：2，PASS：1，FAIL：1");
    EXPECT_EQ(g_szTestSummary.Get(kSummaryLastStation), kTs + " 实际测试次数：2，PASS：1，FAIL：1");
    // The evaluation uses up both rings together; a leftover on one side would shift all later
    // pairs.
    EXPECT_FALSE(g_lastStationSamples.before.HasUnread());
}

TEST_F(SerialEvaluators, WhereTheInstalledB5CarriesNoWriteTimeTheAfterSampleIsZero)
{
    g_perfTestConfig.nTestCount = 3;
    Enable(kTestLastStation);
    engine::settings::OptionsModel options;
    // A composite trade: the entry time of its B4, then its B5 through the
    // installed parser.
    const auto trade = [](const std::vector<unsigned char>& b5) {
        // The entry time is stored before the B5 is parsed, as in a real trade. An ASSERT that
        // fails in here ends only the lambda.
        HandledB4(0x10);
        const unsigned char entryTime[4] = {0x65, 0xE6, 0xC4, 0xD9};
        std::copy_n(entryTime, 4, g_b4Record.bytes + B4Record::headedEntryTime);
        ASSERT_TRUE(StoreLastStationBefore());
        g_regionProtocol.ParseB5(&g_b5Record, b5.data(), static_cast<int>(b5.size()));
        ASSERT_TRUE(TakeLastStationAfter());
    };
    // 北京's B5 brings the write time FF FF FF 00 after OBUID and status.
    std::vector<unsigned char> beijingB5 = {0xFF, 0xFF, 0x18, 0xB5, 1, 2, 3, 4, 0x00, 0xFF, 0xFF, 0xFF, 0x00};
    // Pads the frame with zeros to the length that goes to the parser.
    beijingB5.resize(43);
    // 国标's B5 has none: the PSAM terminal number follows the status.
    std::vector<unsigned char> guobiaoB5 = {0xFF, 0xFF, 0x18, 0xB5, 1, 2, 3, 4, 0x00, 0x37, 0x37, 0x37, 0x37};
    guobiaoB5.resize(42);

    // The parser belongs to the installed region, so each frame needs its own region installed
    // first. The time FF FF FF 00 passes as later than 65 E6 C4 D9, which holds only if the two
    // are compared as unsigned numbers.
    engine::settings::InstallRegion(options, kRegionBeiJing);
    trade(beijingB5);
    engine::settings::InstallRegion(options, kRegionGuoBiao);
    trade(guobiaoB5);
    // A second trade without a write time must again give zero, although the record still holds FF
    // FF FF 00 from the first.
    trade(guobiaoB5);
    ReportLastStationTest();

    const std::string summary = kTs + " 实际测试次数：3，PASS：1，FAIL：2";
    EXPECT_EQ(TestLog(kLogFileF0019),
              "\r\n*******************************过站信息(0019文件)测试******************************\r\n"
              "测试次数：3\r\n测试标准：交易后过站信息中的入口时间必会更新\r\n" +
                  kTs + " 65 e6 c4 d9 **** ff ff ff 00 [PASS]\r\n" + kTs + " 65 e6 c4 d9 **** 00 00 00 00 [FAIL]\r\n" +
                  kTs + " 65 e6 c4 d9 **** 00 00 00 00 [FAIL]\r\n" + summary);
    // The record keeps what 北京's B5 left in it.
    EXPECT_EQ(std::vector<unsigned char>(g_b5Record.bytes + B5Record::writeTime,
                                         g_b5Record.bytes + B5Record::writeTime + 4),
              (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0x00}));
}

}  // namespace
