/*
 * Checks the report that compares key bytes of captured air frames with the guide texts of the
 * settings. AirTransaction stores the bytes of eight frame kinds and completes the transaction
 * with an Event_report; ReportDsrcDataTest then writes a numbered entry for each transaction
 * taken. A transaction passes only as a whole, so one differing frame fails it. The spec is
 * process-wide and is put back to its default after each test.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "benchdialogs/perfreport/evaluators.h"
#include "engine/settings/settingsspec.h"
#include "tests/benchdialogs/perfreport/perfreportfixture.h"

using namespace engine::settings;
using namespace perftest;

namespace {

using perfreporttest::kTs;

// An air frame of the listen buffer's full 252 bytes whose byte i is i.
std::vector<unsigned char> AirFrame()
{
    // The last byte is 0xFB, so no value wraps round and each byte names its own position.
    std::vector<unsigned char> frame(252);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>(i);
    return frame;
}

// The guide texts DsrcTest.ini gives for the frames above at the default
// positions; SetMMI_rs is read at 248, four bytes before the buffer ends.
DsrcTestSpec ExpectedSpec()
{
    DsrcTestSpec s;
    s.MACguide_BST = "0001020304050607";
    s.MACCtGuide_VST = "0405060708090a0b0c0d";
    s.MACCtGuide_Gsrq = "0405060708090a0b0c0d0e0f";
    s.MACCtGuide_Gsrs = "0405060708090a0b";
    s.MACCtGuide_Tfrq = "0405060708090a0b";
    s.MACCtGuide_Tfrs = "0405060708090a0b";
    s.MACCtGuide_Smrq = "0405060708090a0b";
    // Eight bytes from 248 would end at 255, but the frame stops at 251: four real bytes f8 to fb,
    // then four zeros.
    s.MACCtGuide_Smrs = "f8f9fafb00000000";
    s.MACCtGuide_Evrp = "040506070809";
    return s;
}

class DsrcDataReport : public perfreporttest::EvaluatorTest {
protected:
    void SetUp() override
    {
        EvaluatorTest::SetUp();
        // Comes after the base SetUp, so its preparation cannot undo these settings.
        StoreDsrcTestSpec(ExpectedSpec());
        Enable(kTestDsrcData);
        g_perfTestConfig.nTestCount = 2;
    }
    void TearDown() override
    {
        StoreDsrcTestSpec(DsrcTestSpec{});
        EvaluatorTest::TearDown();
    }

    // One air transaction, BST to Event_report, as the air monitor takes it.
    static void AirTransaction(unsigned char eventReportFirstKey = 0x04)
    {
        auto frame = AirFrame();
        const int length = static_cast<int>(frame.size());
        // Twelve bytes are kept for each of these kinds, but the report shows fewer for some of
        // them: eight for the BST, ten for the VST. The BST is read from byte 0, the others from
        // 4.
        for (DsrcKind kind : {kDsrcBst, kDsrcVst, kDsrcGetSecureRq, kDsrcGetSecureRs, kDsrcTransferChannelRq,
                              kDsrcTransferChannelRs, kDsrcSetMmiRq})
            ASSERT_TRUE(StoreDsrcKeyBytes(kind, frame.data(), length, {kind == kDsrcBst ? 0 : 4, 12}));
        ASSERT_TRUE(StoreDsrcKeyBytes(kDsrcSetMmiRs, frame.data(), length, {248, 8}));
        // Raised by the test itself, before the Event_report is handed over.
        g_bVstSeen = 1;
        // Changed after the other kinds have been stored, so only the Event_report sees the new
        // byte. It is read from position 4 for six bytes: 0x14 gives 140506070809.
        frame[4] = eventReportFirstKey;
        ASSERT_TRUE(TakeDsrcEventReport(frame.data(), length, {4, 6}));
    }
};

std::string Line(const std::string& text, bool pass = true)
{
    return kTs + text + (pass ? "\t[PASS]\r\n\n" : "\t[FAIL]\r\n\n");
}

// Numbers start at 1. Only the Event_report varies, since the other eight lines are the same in
// both transactions.
std::string Entry(int number, const std::string& eventReport, bool eventReportPasses)
{
    return "\r\n【" + std::to_string(number) + "】\r\n" + "\r\n" +
           Line(" BST: 0001020304050607[实际值]  0001020304050607[理论值]") +
           Line(" VST: 0405060708090a0b0c0d[实际值]  0405060708090a0b0c0d[理论值]") +
           Line(" Getsecure_rq: 0405060708090a0b0c0d0e0f[实际值]  0405060708090a0b0c0d0e0f[理论值]") +
           Line(" Getsecure_rs: 0405060708090a0b[实际值]  0405060708090a0b[理论值]") +
           Line(" TransferChannel_rq: 0405060708090a0b[实际值]  0405060708090a0b[理论值]") +
           Line(" TransferChannel_rs: 0405060708090a0b[实际值]  0405060708090a0b[理论值]") +
           Line(" SetMMI_rq: 0405060708090a0b[实际值]  0405060708090a0b[理论值]") +
           Line(" SetMMI_rs: f8f9fafb00000000[实际值]  f8f9fafb00000000[理论值]") +
           Line(" Event_report: " + eventReport + "[实际值]  040506070809[理论值]", eventReportPasses);
}

TEST_F(DsrcDataReport, OnlyATransactionWhoseNineFramesAllMatchPasses)
{
    AirTransaction();
    // Only one of this transaction's nine frames differs, yet the whole transaction counts as
    // failed. Both are taken before the single report call, which writes the two entries.
    AirTransaction(0x14);
    ReportDsrcDataTest();
    const std::string summary = "\r\n" + kTs + " 实际测试次数：2，PASS：1，FAIL：1\r\n";
    EXPECT_EQ(TestLog(kLogFileDsrcData),
              "\r\n*******************************空中数据协议测试******************************\r\n"
              "测试次数：2\r\n测试标准：空中数据帧中的关键字节与配置文件中的信息相同\r\n" +
                  Entry(1, "040506070809", true) + Entry(2, "140506070809", false) + summary);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryDsrcData), summary);
    EXPECT_EQ(g_testPassCounts[kPassDsrcData], 1);
}

TEST_F(DsrcDataReport, AnUpperCaseGuideTextNeverMatches)
{
    DsrcTestSpec spec = ExpectedSpec();
    // The same bytes as before, with capital letters. The captured side is printed in lower case
    // and compared as text, so this never matches; the serial frame report has it the other way
    // round.
    spec.MACCtGuide_VST = "0405060708090A0B0C0D";
    StoreDsrcTestSpec(spec);
    // One transaction of the two configured, so only the entry and the pass count are checked, not
    // a summary.
    AirTransaction();
    ReportDsrcDataTest();
    EXPECT_NE(TestLog(kLogFileDsrcData).find(Line(" VST: 0405060708090a0b0c0d[实际值]  0405060708090A0B0C0D[理论值]", false)),
              std::string::npos);
    EXPECT_EQ(g_testPassCounts[kPassDsrcData], 0);
}

}  // namespace
