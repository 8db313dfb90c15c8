/*
 * Checks the report that compares key bytes of the serial frames B0 and B2 to B5 with the texts
 * expected by the settings. Frame makes input whose bytes equal their positions, kKeys says where
 * the captures look, and ExpectedSpec holds what must be found there, so an expected text can be
 * worked out from its offset. Transaction feeds the frames in order and ReportCommDataTest then
 * writes one block for each frame. The spec is process-wide: SetUp installs it and TearDown puts
 * the default back.
 */
#include <gtest/gtest.h>

#include <filesystem>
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

// A received frame whose byte i is i, after FF FF, the RSCTL and the type;
// the status byte at 8 is 0 where the frame has one.
std::vector<unsigned char> Frame(unsigned char type, int length, bool withStatus = true)
{
    std::vector<unsigned char> frame(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        frame[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    frame[0] = frame[1] = 0xFF;
    frame[2] = 0x80;
    frame[3] = type;
    // B0 has no status byte: its first PSAM number covers bytes 6 to 11, and clearing byte 8 would
    // turn the expected 060708090A0B into 060700090A0B.
    if (withStatus)
        frame[8] = 0x00;
    return frame;
}

// Where the captures take the key bytes, and what the region's CommData.ini
// expects there of the frames above.
const CommDataKeys kKeys{
    {5, {6, 6}, {12, 6}, 18, {19, 2}},
    {3, 8, {9, 8}, {17, 8}, {25, 8}, {33, 3}},
    {3, 8, {9, 12}, {21, 4}},
    {3, 8, {9, 8}, {17, 8}, {45, 12}, {57, 5}},
    {3, 8, 25},
};

CommDataSpec ExpectedSpec()
{
    CommDataSpec s;
    s.FrmLen_B0 = 32;
    s.PsamNum_Data = 5;
    s.Psam1SerNo_Data = "060708090A0B";
    s.Psam2SerNo_Data = "0C0D0E0F1011";
    // Byte 18 of the B0 as a number; the report prints it in decimal, unlike the B5 transaction
    // type.
    s.AlgoFlag_Data = 18;
    s.RSUManuID_Data = "1314";
    s.FrmLen_B2 = 38;
    s.IssuerId_Data = "090A0B0C0D0E0F10";
    s.SerialNum_Data = "1112131415161718";
    s.ContractDate_Data = "191A1B1C1D1E1F20";
    s.OBUStatus_Data = "212223";
    s.FrmLen_B3 = 27;
    s.LicensePlate_Data = "090A0B0C0D0E0F1011121314";
    s.VehicleInfo_Data = "15161718";
    s.FrmLen_B4 = 104;
    s.ICCCntrtPrvd_Data = "090A0B0C0D0E0F10";
    s.ICCSt_Data = "1112131415161718";
    // The plate starts at byte 45, which is 0x2D, and runs for twelve bytes to 0x38.
    s.ICCPlate_Data = "2D2E2F303132333435363738";
    s.ICCLastTrans_Data = "393A3B3C3D";
    s.FrmLen_B5 = 42;
    // Byte 25 of the B5, printed in hex as 19.
    s.RSU5TransType_Data = 0x19;
    return s;
}

std::string Line(const std::string& text, bool pass = true)
{
    return kTs + text + (pass ? "\t[PASS]\r\n\n" : "\t[FAIL]\r\n\n");
}

// The count of 4 is fixed in this text, so it fits only runs with nTestCount set to 4. One
// transaction fills such a run, since B2 to B5 count one each.
const std::string kHeader = "\r\n*******************************通讯数据协议测试******************************\r\n"
                            "测试次数：4\r\n测试标准：串口通讯帧中的关键字节与配置文件中的信息相同\r\n";

// The block of a B0 has no type or status line. Its result is printed but does not enter the
// totals.
const std::string kB0Block = Line(" B0帧长度: 32[实际值]  32[理论值]") + Line(" PSAM卡个数: 5[实际值]  5[理论值]") +
                             Line(" PSAM卡1终端编号: 060708090A0B[实际值]  060708090A0B[理论值]") +
                             Line(" PSAM卡2终端编号: 0C0D0E0F1011[实际值]  0C0D0E0F1011[理论值]") +
                             Line(" 算法标识: 18[实际值]  18[理论值]") +
                             Line(" RSU厂商代码: 1314[实际值]  1314[理论值]") + "B0 测试结果：[PASS]\r\n\n";
const std::string kB2Block = Line(" B2帧长度: 38[实际值]  38[理论值]") + Line(" B2帧类型: b2[实际值]  b2[理论值]") +
                             Line(" 执行状态码: 0[实际值]  0[理论值]") +
                             Line(" 发行商代码: 090A0B0C0D0E0F10[实际值]  090A0B0C0D0E0F10[理论值]") +
                             Line(" 应用序列号: 1112131415161718[实际值]  1112131415161718[理论值]") +
                             Line(" 启用截止日期: 191A1B1C1D1E1F20[实际值]  191A1B1C1D1E1F20[理论值]") +
                             Line(" OBU硬件状态: 212223[实际值]  212223[理论值]") + "B2 测试结果：[PASS]\r\n\n";
const std::string kB3Block =
    Line(" B3帧长度: 27[实际值]  27[理论值]") + Line(" B3帧类型: b3[实际值]  b3[理论值]") +
    Line(" 执行状态码: 0[实际值]  0[理论值]") +
    Line(" 车牌: 090A0B0C0D0E0F1011121314[实际值]  090A0B0C0D0E0F1011121314[理论值]") +
    Line(" 其他车辆信息: 15161718[实际值]  15161718[理论值]") + "B3 测试结果：[PASS]\r\n\n";
const std::string kB4Block =
    Line(" B4帧长度: 104[实际值]  104[理论值]") + Line(" B4帧类型: b4[实际值]  b4[理论值]") +
    Line(" 执行状态码: 0[实际值]  0[理论值]") +
    Line(" IC卡发行方标识: 090A0B0C0D0E0F10[实际值]  090A0B0C0D0E0F10[理论值]") +
    Line(" IC卡过站信息: 1112131415161718[实际值]  1112131415161718[理论值]") +
    Line(" IC车牌: 2D2E2F303132333435363738[实际值]  2D2E2F303132333435363738[理论值]") +
    "B4 测试结果：[PASS]\r\n\n";
const std::string kB5Block = Line(" B5帧长度: 42[实际值]  42[理论值]") + Line(" B5帧类型: b5[实际值]  b5[理论值]") +
                             Line(" 执行状态码: 0[实际值]  0[理论值]") +
                             Line(" B5交易类型: 19[实际值]  19[理论值]") + "B5 测试结果：[PASS]\r\n\n";

class CommDataReport : public perfreporttest::EvaluatorTest {
protected:
    void SetUp() override
    {
        EvaluatorTest::SetUp();
        // The base SetUp runs first, so its preparation cannot undo the spec or the enabled test.
        PutSpec(ExpectedSpec());
        Enable(kTestCommData);
    }
    void TearDown() override
    {
        // Keeps this suite's expectations out of later tests in the same process.
        PutSpec(CommDataSpec{});
        EvaluatorTest::TearDown();
    }

    static void PutSpec(const CommDataSpec& spec)
    {
        // The spec is shared with other users of the settings, so it is replaced as a whole under
        // its mutex.
        std::lock_guard lock(g_settingsSpecMutex);
        g_commDataSpec = spec;
    }

    // The frames of one transaction as the trade thread captures them.
    static void Transaction(const std::vector<unsigned char>& b2 = Frame(0xB2, 38))
    {
        // Built without the status byte, see Frame. The B0 is only stored, while the frames after
        // it are taken as samples.
        const auto b0 = Frame(0xB0, 32, false);
        const auto b3 = Frame(0xB3, 27);
        const auto b4 = Frame(0xB4, 104);
        const auto b5 = Frame(0xB5, 42);
        StoreCommDataB0(b0.data(), static_cast<int>(b0.size()), kKeys.b0);
        TakeCommDataB2(b2.data(), static_cast<int>(b2.size()), kKeys.b2);
        TakeCommDataB3(b3.data(), static_cast<int>(b3.size()), kKeys.b3);
        TakeCommDataB4(b4.data(), static_cast<int>(b4.size()), kKeys.b4);
        TakeCommDataB5(b5.data(), static_cast<int>(b5.size()), kKeys.b5);
    }
};

TEST_F(CommDataReport, EveryFrameOfATransactionIsJudgedFieldByFieldAndTheRunSummarised)
{
    g_perfTestConfig.nTestCount = 4;
    Transaction();
    ReportCommDataTest();
    const std::string summary = kTs + " 实际测试次数：4，PASS：4，FAIL：0\r\n";
    // The whole log is compared, so the order of the blocks and the line ends between them are
    // fixed too.
    EXPECT_EQ(TestLog(kLogFileCommData), kHeader + kB0Block + kB2Block + kB3Block + kB4Block + kB5Block + summary);
    EXPECT_EQ(g_szTestSummary.Get(kSummaryCommData), summary);
}

TEST_F(CommDataReport, PassCountsThePassedFramesOfB2ToB5)
{
    g_perfTestConfig.nTestCount = 8;
    auto b2 = Frame(0xB2, 38);
    // The issuer covers bytes 9 to 16, so this turns its last byte from 0x10 into 0x11 and fails
    // the B2 alone.
    b2[16] = 0x11;  // the issuer's last byte
    Transaction(b2);
    ReportCommDataTest();
    Transaction();
    ReportCommDataTest();
    // Two transactions give eight judged frames. One bad B2 costs one pass, not the four of its
    // transaction, and the totals carry over from the first report to the second.
    EXPECT_EQ(g_szTestSummary.Get(kSummaryCommData), kTs + " 实际测试次数：8，PASS：7，FAIL：1\r\n");
}

TEST_F(CommDataReport, ADifferingFieldFailsItsLineAndItsFrame)
{
    struct Case {
        const char* name;
        int region;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(CommDataSpec&);
        std::string lines;   // the lines that tell the case
        std::string result;  // the frame's result after them
    };
    // Values are compared as upper-case hex text, which is why lower-case digits fail although the
    // bytes agree. An expected text longer than its field is cut first: 1314abcd becomes 1314 for
    // two bytes and passes. Three cases change the region: one adds a line after the plate, one
    // shortens the pass-station information to five bytes, and one checks that the second PSAM
    // number keeps its six.
    const std::vector<Case> cases = {
        {"issuer", 0, [](CommDataSpec& s) { s.IssuerId_Data = "090A0B0C0D0E0F11"; },
         Line(" 发行商代码: 090A0B0C0D0E0F10[实际值]  090A0B0C0D0E0F11[理论值]", false), "B2 测试结果：[FAIL]\r\n\n"},
        {"plate", 0, [](CommDataSpec& s) { s.LicensePlate_Data = "090A0B0C0D0E0F1011121315"; },
         Line(" 车牌: 090A0B0C0D0E0F1011121314[实际值]  090A0B0C0D0E0F1011121315[理论值]", false),
         "B3 测试结果：[FAIL]\r\n\n"},
        {"the expected text is cut to the slot", 0, [](CommDataSpec& s) { s.RSUManuID_Data = "1314abcd"; },
         Line(" RSU厂商代码: 1314[实际值]  1314[理论值]"), "B0 测试结果：[PASS]\r\n\n"},
        {"lower-case hex never matches", 0, [](CommDataSpec& s) { s.Psam1SerNo_Data = "060708090a0b"; },
         Line(" PSAM卡1终端编号: 060708090A0B[实际值]  060708090a0b[理论值]", false), "B0 测试结果：[FAIL]\r\n\n"},
        {"a type", 0, [](CommDataSpec& s) { s.Frm5Type_Data = 0xB6; },
         Line(" B5帧类型: b5[实际值]  b6[理论值]", false), "B5 测试结果：[FAIL]\r\n\n"},
        {"武汉 adds the card's last transaction", 13, [](CommDataSpec&) {},
         Line(" IC车牌: 2D2E2F303132333435363738[实际值]  2D2E2F303132333435363738[理论值]") +
             Line(" IC卡上次过站信息: 393A3B3C3D[实际值]  393A3B3C3D[理论值]"),
         "B4 测试结果：[PASS]\r\n\n"},
        {"天津 shows five bytes of the pass-station information", 1,
         [](CommDataSpec& s) { s.ICCSt_Data = "1112131415"; },
         Line(" IC卡过站信息: 1112131415[实际值]  1112131415[理论值]"), ""},
        {"山东's second PSAM has six bytes too", 14, [](CommDataSpec&) {},
         Line(" PSAM卡2终端编号: 0C0D0E0F1011[实际值]  0C0D0E0F1011[理论值]"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the counters and settings left by the previous case; the enabled test, count,
        // region and spec are therefore set again after it.
        ResetAll();
        Enable(kTestCommData);
        g_perfTestConfig.nTestCount = 4;
        g_nRegionIndex = c.region;
        CommDataSpec spec = ExpectedSpec();
        c.change(spec);
        PutSpec(spec);
        // Reports are appended to the file, so an old log could satisfy the search for this case.
        // The first three characters of the log path are dropped before it is joined to the test
        // directory.
        std::filesystem::remove(dir_.path() / framelog::TestLogPath(kLogFileCommData).substr(3));
        Transaction();
        ReportCommDataTest();
        const std::string log = TestLog(kLogFileCommData);
        const size_t at = log.find(c.lines);
        ASSERT_NE(at, std::string::npos) << log;
        // The search starts at the matched lines, so it finds the result that follows them. An
        // empty result matches at once, which leaves those cases judged by their lines alone.
        EXPECT_NE(log.find(c.result, at), std::string::npos) << log;
    }
}

}  // namespace
