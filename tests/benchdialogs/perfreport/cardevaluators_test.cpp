/*
 * Checks the evaluators that judge card and transaction data: random numbers, issue information,
 * TAC codes and number plates. Each test fills the shared records or passes in samples, calls the
 * report function, and compares the written log with the expected text. The sample counts in
 * g_perfTestConfig and the enabled test are set before the samples are taken. The runs pair a
 * passing sample with a failing one that differs in a single byte, apart from the TAC run without
 * a key, where both fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "benchdialogs/perfreport/evaluators.h"
#include "platform/cryptodll.h"
#include "tests/benchdialogs/perfreport/perfreportfixture.h"

using namespace perftest;

namespace {

using perfreporttest::kTs;

class CardEvaluators : public perfreporttest::EvaluatorTest {};

TEST_F(CardEvaluators, TheRsuRandomNumberPassesWithOneNonZeroByte)
{
    g_perfTestConfig.nTestCount = 2;
    Enable(kTestMacRandom);
    // Eight zero bytes count as no random number; in the next sample a single non-zero byte, even
    // the last, is enough to pass.
    ASSERT_TRUE(TakeMacRandomSample({}));
    ASSERT_TRUE(TakeMacRandomSample({0, 0, 0, 0, 0, 0, 0, 0x01}));
    ReportMacRandomTest();
    // The same text ends the log and is stored for the summary, so one string serves both checks.
    const std::string summary = kTs + " 实际测试次数：2，PASS：1，FAIL：1";
    EXPECT_EQ(TestLog(kLogFile8BRnd),
              "\r\n*******************************MAC产生8字节随机数测试******************************\r\n"
              "测试次数：2\r\n测试标准：每次交易，MAC均有随机数产生\r\n" +
                  kTs + " 00 00 00 00 00 00 00 00 [FAIL]\r\n" + kTs + " 00 00 00 00 00 00 00 01 [PASS]\r\n" + summary);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryMacRandom), summary);
}

TEST_F(CardEvaluators, TheIssueInformationOfTheVstMustEqualTheB4s)
{
    g_perfTestConfig.nTestCount = 2;
    Enable(kTestIssueInfo);
    // File 0015 holds 01 02 ... 2b; the second card's B4 differs in its
    // last byte.
    std::array<unsigned char, 84> vst{};
    std::string hex;
    for (int i = 0; i < kIssueInfoBytes; ++i) {
        // The information starts at byte 41 of the VST; its 43 bytes end at 83, the last byte of
        // the array.
        vst[41 + i] = static_cast<unsigned char>(i + 1);
        g_b4Record.bytes[B4Record::file0015 + i] = static_cast<unsigned char>(i + 1);
        // Two hex digits, a blank and the terminating null fill the four bytes exactly; the values
        // stop at 2b, so two digits are enough.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x ", i + 1);
        hex += pair;
    }
    // A VST is stored before each B4 is taken, because the B4 is judged against the VST stored
    // ahead of it.
    ASSERT_TRUE(StoreIssueInfoVst(vst.data(), static_cast<int>(vst.size())));
    ASSERT_TRUE(TakeIssueInfoB4());
    ASSERT_TRUE(StoreIssueInfoVst(vst.data(), static_cast<int>(vst.size())));
    // Offset 42 is the last of the 43 bytes and held 0x2B, so a comparison that stopped one byte
    // early would pass this card.
    g_b4Record.bytes[B4Record::file0015 + 42] = 0x2C;
    ASSERT_TRUE(TakeIssueInfoB4());
    ReportIssueInfoTest();

    // Cuts the final "2b " off the expected text and puts the changed byte in its place.
    const std::string other = hex.substr(0, hex.size() - 3) + "2c ";
    const std::string summary = kTs + " 实际测试次数：2，PASS：1，FAIL：1";
    EXPECT_EQ(TestLog(kLogFileF0015),
              "\r\n*******************************IC卡发行信息测试******************************\r\n"
              "测试次数：2\r\n测试标准：空中帧VST中预读的IC卡信息与B4中IC卡发行信息相同\r\n" +
                  kTs + " VST:\r\n" + hex + "\r\n" + kTs + " B4:\r\n" + hex + "\t[PASS]\r\n\n" +
                  kTs + " VST:\r\n" + hex + "\r\n" + kTs + " B4:\r\n" + other + "\t[FAIL]\r\n\n" + summary);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryIssueInfo), summary);
}

// Known answer under this key (see the TAC computation's own tests): amount
// 00 00 27 10, PSAM serial 00 01 e2 40, terminal 11 22 33 44 55 66, time
// 2026-02-14 09:30:15, single-DES chain: a7 84 da a9.
const char* const kTacKey = "8E2B5C71F03A94D61C47A9E2385DB60F";

class TacEvaluator : public CardEvaluators {
protected:
    void SetUp() override
    {
        CardEvaluators::SetUp();
        LoadCryptoDll();
        // The computation needs this DES entry point. A fatal failure in SetUp keeps the test body
        // from running without it.
        ASSERT_NE(g_pfnSingleDES, nullptr);
        // TAC samples have a count of their own, separate from nTestCount used by the tests above.
        g_perfTestConfig.nTacCount = 2;
        Enable(kTestTac);
    }

    // Fills in the inputs of the known answer and varies only the last TAC byte: 0xA9 completes
    // the right code, any other value gives a mismatch. The amount comes from the C6 fields, the
    // rest from the B5 record, so both must be in place before the sample is taken. A failed
    // assertion here leaves only this helper, not the calling test.
    static void TakeB5WithTac(unsigned char lastTacByte)
    {
        const unsigned char amount[] = {0x00, 0x00, 0x27, 0x10};
        const unsigned char serial[] = {0x00, 0x01, 0xE2, 0x40};
        const unsigned char terminal[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
        const unsigned char time[] = {0x20, 0x26, 0x02, 0x14, 0x09, 0x30, 0x15};
        const unsigned char tac[] = {0xA7, 0x84, 0xDA, lastTacByte};
        std::copy(std::begin(amount), std::end(amount), g_byC6Fields + C6Pos::amount);
        std::copy(std::begin(serial), std::end(serial), g_b5Record.bytes + B5Record::psamTradeSerial);
        std::copy(std::begin(terminal), std::end(terminal), g_b5Record.bytes + B5Record::psamTerminalNo);
        std::copy(std::begin(time), std::end(time), g_b5Record.bytes + B5Record::tradeTime);
        std::copy(std::begin(tac), std::end(tac), g_b5Record.bytes + B5Record::tac);
        g_b5Record.bytes[B5Record::tradeType] = 0x10;
        ASSERT_TRUE(TakeTacSample());
    }

    const std::string header_ = "\r\n*******************************TAC码测试******************************\r\n"
                                "测试次数：2\r\n测试标准：B5中TAC码与计算结果相同\r\n";
};

TEST_F(TacEvaluator, TheB5sTacMustEqualTheComputedOne)
{
    // Written before the first sample, so the key can be found whenever the evaluator reads it.
    dir_.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kTacKey + "\n");
    TakeB5WithTac(0xA9);
    TakeB5WithTac(0xAA);
    ReportTacTest();
    const std::string summary = kTs + " 实际测试次数：2，PASS：1，FAIL：1";
    // The entries end differently: a pass is followed by an extra line feed, a failure is not.
    EXPECT_EQ(TestLog(kLogFileTAC), header_ + kTs + "\r\nB5：a7 84 da a9 \r\n计算：a7 84 da a9   [PASS]\r\n\n" + kTs +
                                        "\r\nB5：a7 84 da aa \r\n计算：a7 84 da a9   [FAIL]\r\n" + summary);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryTac), summary);
}

TEST_F(TacEvaluator, ATacThatCannotBeComputedFails)
{
    // No key in the settings: nothing to compare with, even a TAC of zeros.
    TakeB5WithTac(0xA9);
    // The other B5 fields remain from the call above. The zeros now equal the zeros printed as the
    // computed code, and the sample must still fail, so equality alone does not decide.
    std::fill_n(g_b5Record.bytes + B5Record::tac, 4, 0);
    TakeTacSample();
    ReportTacTest();
    EXPECT_EQ(TestLog(kLogFileTAC), header_ + kTs + "\r\nB5：a7 84 da a9 \r\n计算：00 00 00 00   [FAIL]\r\n" + kTs +
                                        "\r\nB5：00 00 00 00 \r\n计算：00 00 00 00   [FAIL]\r\n" + kTs +
                                        " 实际测试次数：2，PASS：0，FAIL：2");
}

TEST_F(CardEvaluators, ThePlatesOfTheLatestB3AndB4MustAgree)
{
    // Eight bytes are given and the other four are zero. The B3 changes only the twelfth, so the
    // test fails if the comparison stops at the visible characters.
    const unsigned char plate[12] = {0xBE, 0xA9, 'A', '1', '2', '3', '4', '5'};
    const auto b3 = [&](unsigned char last) {
        g_commDataSamples.b3.StoreWith([&](CommDataB3Entry& e) {
            std::copy(std::begin(plate), std::end(plate), e.licensePlate);
            e.licensePlate[11] = last;
        });
    };
    const auto b4 = [&] {
        g_commDataSamples.b4.StoreWith(
            [&](CommDataB4Entry& e) { std::copy(std::begin(plate), std::end(plate), e.iccPlate); });
    };
    b3(0x00);
    b4();
    ReportPlateBindingTest();
    // These entries come on top of the first pair; the second report has to judge the newest ones,
    // or it would pass again.
    b3(0x01);
    b4();
    ReportPlateBindingTest();
    const std::string title = "\r\n*******************************车牌绑定测试******************************\r\n";
    // Both reports end up in the same file, one after the other, each with its own title.
    EXPECT_EQ(TestLog(kLogFileCommData),
              title + "车牌一致判断 [PASS]\r\n\r\n" + title + "车牌一致判断 [FAIL]\r\n\r\n");
}

}  // namespace
