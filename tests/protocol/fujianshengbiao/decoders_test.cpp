/*
 * Checks the text that the CFuJianShengBiaoProtocol decoders write and the TAC inputs they store
 * in g_tradeTacRecord. Numbered reply frames show which offset a printed byte came from, while
 * frames made by this unit's builders confirm that what is sent can be read back. Several decoders
 * choose a form by frame length, B2 by length and status together, so the tables include short,
 * long and mismatched frames. The storing tests run decoders one after another on the same global
 * record and depend on that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/fujian/fujianfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::NumberedOneStart;
using testframes::WithTwoStartBytes;
using Unit = CFuJianShengBiaoProtocol;

// The lines of a numbered pass-station head and of the whole file 0012 body
// from b.
std::string Head(int b)
{
    // The first 20 bytes of a station body: network, station, lane, entry time, class at b + 9,
    // circulation state at b + 10, then 9 bytes of mark station. It ends there because the C6 and
    // the long C7 and C9 frames carry no more than this.
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) + "\n标识站:" +
           HexRun(b + 11, 9) + "\n";
}
// Adds 24 bytes to the head: staff 3, shift 1, plate 14 and terminal number 6, for 44 in all. In
// the numbered B4 it starts at 59 and ends at 102, just before the BCC.
std::string File0012(int b)
{
    return Head(b) + "收费员工号:" + HexRun(b + 20, 3) + "\n入口班次:" + Byte(b + 23) + "\n车牌号码:" + HexRun(b + 24, 14) +
           "\n入口终端机编号:" + HexRun(b + 38, 6) + "\n";
}

const std::string kHeading0012 = "/*******过站信息(0012文件)*******/\n";
const std::string kMismatch = "数据长度与协议不符\n";

// Takes the frame by value, so the caller's copy keeps its status. Only byte 7 changes; the BCC
// stays as it was built.
Bytes WithStatus(Bytes frame, unsigned char status)
{
    frame[7] = status;
    return frame;
}

class FuJianShengBiaoDecoders : public fujiantest::FuJianTest {};

// The B2 rows cover the four pairs of status and length. Status 00 goes with the full 37 bytes and
// an error status with the 10-byte form; the other two pairs print the status and then the
// mismatch line.
TEST_F(FuJianShengBiaoDecoders, Replies)
{
    const std::string b2Head = "帧类型: B2\nOBU号：03 04 05 06 \n";
    const std::string b2Full = "发行商代码：" + HexRun(8, 8) + "\n应用序列号：" + HexRun(16, 8) + "\n启用时期：" +
                               HexRun(24, 4) + "\n过期时期：" + HexRun(28, 4) + "\n设备类型:20\nOBU状态：21 22 \n";
    const Bytes b2 = NumberedOneStart(0xB2, 37);
    const Bytes b2Short = testframes::Received(Hex("b2 03040506 05"), 1);
    const Bytes b5 = NumberedOneStart(0xB5, 38);
    const std::string b5Head = "帧类型: B5\nOBU号：03 04 05 06 \n执行状态码:07\n写系统时间：08 09 0a 0b \n";
    const std::string b7Head = "帧类型: B7\nOBU号：03 04 05 06 \n执行状态码:07\n交易记录条数:";
    // Two records fill the frame exactly: 9 bytes up to the count, 2 * 23 of records, BCC and end
    // byte make 57. A count of 3 would need 80, so no record is printed at all.
    Bytes b7 = NumberedOneStart(0xB7, 57);
    b7[8] = 2;
    Bytes b7Three = b7;
    b7Three[8] = 3;
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const Case cases[] = {
        {"B2 full", WithStatus(b2, 0x00), b2Head + "执行状态码:00\n" + b2Full},
        {"B2 short form", b2Short, b2Head + "执行状态码:05\n"},
        {"B2 short length, status 00", WithStatus(b2Short, 0x00), b2Head + "执行状态码:00\n" + kMismatch},
        {"B2 full length, error status", WithStatus(b2, 0x05), b2Head + "执行状态码:05\n" + kMismatch},
        {"B3", NumberedOneStart(0xB3, 26),
         "帧类型: B3\nOBU号：03 04 05 06 \n执行状态码:07\nOBU记载的车牌号：" + HexRun(8, 12) +
             "\n车牌颜色：14 15 \n车辆类型:16\n车辆用户类型:17\n"},
        {"B4", NumberedOneStart(0xB4, 105),
         "帧类型: B4\nOBU号：03 04 05 06 \n执行状态码:07\n卡类型:08\n卡余额：09 0a 0b 0c \n"
         "/******卡发行信息(0015文件)******/\n发卡方标识:" + HexRun(13, 8) +
             "\n卡类型:15\n卡片版本号:16\n卡片网络编号:17 18 \nCPU卡片内部编号:" + HexRun(25, 8) + "\n启用时间:" +
             HexRun(33, 4) + "\n到期时间:" + HexRun(37, 4) + "\n车牌号码:" + HexRun(41, 14) +
             "\n标志位:37 38 \n发卡自定义FCI数据:39 3a \n/**********过站信息***********/\n" + File0012(59)},
        {"B5", b5,
         b5Head + "PSAM卡终端机编号：" + HexRun(12, 6) + "\n交易时间：" + HexRun(18, 7) +
             "\n交易类型:19\nTAC码：1a 1b 1c 1d \nCPU卡交易序号：1e 1f \nPSAM卡交易序号：20 21 22 23 \n"},
        {"B5 of 14 bytes", testframes::Received(Hex("b5 03040506 07 08090a0b"), 1), b5Head},
        {"B7, two records", b7, b7Head + "02\n" + HexRun(9, 23) + "\n" + HexRun(32, 23) + "\n"},
        {"B7, count above the length", b7Three, b7Head + "03\n" + kMismatch},
        {"B7 logged with two start bytes", WithTwoStartBytes(b7),
         b7Head + "02\n" + HexRun(9, 23) + "\n" + HexRun(32, 23) + "\n"},
    };
    // Going through DecodeFrame tests the choice of decoder along with its text.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

TEST_F(FuJianShengBiaoDecoders, B5StoresTheTacInputsUnlessItEndsAfterTheWriteTime)
{
    // The short frame has to come first, while the record is still zero; after a full B5 the zero
    // check would say nothing. With 14 bytes the frame ends after the write time at 8 to 11, and
    // the decoder stores nothing from it.
    Decode(&Unit::DecodeB5, testframes::Received(Hex("b5 03040506 07 08090a0b"), 1));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Bytes(6, 0x00));

    Decode(&Unit::DecodeB5, NumberedOneStart(0xB5, 38));
    // In this variant the 4-byte write time comes before the terminal number, which therefore
    // starts at offset 12 (0c). The trade time follows at 18 and the trade type at 25 (19 hex).
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0c0d0e0f1011"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("12131415161718"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x19);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("20212223"));
    // B5 carries no amount, so this field must keep its zeros; C6 is the frame that fills it.
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Bytes(4, 0x00));
}

// Builds a frame with a builder of this unit and holds it as logged: one
// start byte, RSCTL, body, BCC, end byte.
Bytes Sent(void (*build)(unsigned char*, int*))
{
    // The buffer is far larger than the longest body built here, the 52 bytes of C8.
    unsigned char out[1024];
    int length = 0;
    build(out, &length);
    return testframes::Received(Bytes(out, out + length), 1, 0x81);
}

// Builders and decoders are checked against each other, so a layout changed on one side alone
// shows up here as a wrong line of text.
TEST_F(FuJianShengBiaoDecoders, FramesTheBenchSends)
{
    // Needed before the first build: unlike the builders' fixture, this one places no card in a
    // SetUp, and class 02 and the 14-byte plate come from it.
    PutCard();
    const auto c3 = [](unsigned char* o, int* n) { Unit::BuildC3(g_byC3Fields, &g_b4Record, o, n); };
    const auto c6 = [](unsigned char* o, int* n) { Unit::BuildC6(g_byC6Fields, &g_b4Record, o, n); };
    const auto c7 = [](unsigned char* o, int* n) { Unit::BuildC7(g_byC7Fields, &g_b4Record, o, n); };
    const auto c8 = [](unsigned char* o, int* n) { Unit::BuildC8(g_byC6Fields, &g_b4Record, o, n); };
    const auto c9 = [](unsigned char* o, int* n) { Unit::BuildC9(g_byC9Fields, &g_b4Record, o, n); };
    const auto ca = [](unsigned char* o, int* n) { Unit::BuildCA(g_byCAFields, o, n); };
    // Only the two long frames use these lines; their state is 08, the lane mode at the time they
    // were built. The C3 and C6 rows spell out their own lines with state 04.
    const std::string headLines =
        "入口收费路网号:11 01 \n入口收费站号:22 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:02\n"
        "流通状态:08\n标识站:91 92 93 94 95 96 97 98 99 \n";
    g_tradeParams.laneMode = 8;
    // Both long frames are built before the lane mode drops back to 4, since the builders read it
    // during the call. Built later, they would be the 10-byte form.
    const Bytes c7Long = Sent(c7);
    const Bytes c9Long = Sent(c9);
    g_tradeParams.laneMode = 4;
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const Case cases[] = {
        {"C3", Sent(c3),
         "帧类型: C3\nOBU号：01 02 03 04 \n" + kHeading0012 +
             "入口收费路网号:11 01 \n入口收费站号:22 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:02\n"
             "流通状态:04\n标识站:91 92 93 94 95 96 97 98 99 \n收费员工号:5a 5b 5c \n入口班次:01\n"
             "车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 cc dd \n入口终端机编号:01 02 03 04 05 06 \n"},
        {"C6", Sent(c6),
         "帧类型: C6\nOBU号：01 02 03 04 \n扣款额：00 00 01 f4 \n" + kHeading0012 +
             "入口收费路网号:11 01 \n入口收费站号:22 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:02\n"
             "流通状态:04\n标识站:91 92 93 94 95 96 97 98 99 \n"},
        {"C7 of 10 bytes", Sent(c7), "帧类型: C7\nOBU号：01 02 03 04 \n写文件参数：01\n"},
        {"C7 of 30 bytes", c7Long, "帧类型: C7\nOBU号：01 02 03 04 \n写文件参数：01\n" + kHeading0012 + headLines},
        // Only the OBU number and the year of the trade time, as a serial.
        {"C8", Sent(c8), "帧类型: C8\nOBU号：01 02 03 04 \n卡交易序号：20 24 \n"},
        {"C9 of 10 bytes", Sent(c9), "帧类型: C9\nOBU号：01 02 03 04 \n写文件参数：01\n"},
        {"C9 of 30 bytes", c9Long, "帧类型: C9\nOBU号：01 02 03 04 \n写文件参数：01\n" + kHeading0012 + headLines},
        {"CA", Sent(ca), "帧类型: CA\nIC卡卡号：00 01 02 03 04 05 06 07 \n"},
        {"CA logged by TCP", WithTwoStartBytes(Sent(ca)), "帧类型: CA\nIC卡卡号：00 01 02 03 04 05 06 07 \n"},
        {"C7 of 10 bytes logged by TCP", WithTwoStartBytes(Sent(c7)),
         "帧类型: C7\nOBU号：01 02 03 04 \n写文件参数：01\n"},
    };
    // In the last row a second start byte makes the C7 11 bytes long. It must still be read as the
    // 10-byte form, so the extra byte may not count when the form is chosen by length.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

// The C8 here holds a trade time where C6 has its amount, so a decoder that stored those bytes
// would leave 20 24 03 05 and fail the last check.
TEST_F(FuJianShengBiaoDecoders, C6StoresItsAmount)
{
    Decode(&Unit::DecodeC6, testframes::Received(Hex("c6 01020304 000001f4"), 1));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
    // C8 carries no amount and stores none.
    Decode(&Unit::DecodeC8, testframes::Received(Hex("c8 01020304 20240305070809"), 1));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
}

// Three types must leave the text as it was: B1, B6 and CB. The last belongs to the other Fujian
// variant, as this one sends its card number in CA. An empty frame must do the same, so the
// dispatcher may not read a type from it.
TEST_F(FuJianShengBiaoDecoders, DispatcherByTypeAtTheSingleStartByte)
{
    struct Case {
        Bytes frame;
        std::string prefix;  // empty: the text stays as passed in
    };
    const Case cases[] = {
        {testframes::Received(Hex("b0 00"), 1), "帧类型: B0\n"},
        {testframes::Received(Hex("bb 01 0064 ff9c"), 1), "帧类型: BB\n"},
        {testframes::Received(Hex("bc 02 0102"), 1), "帧类型: BC\n扫描区域个数: 2\n扫描区域号: 01 02 \n"},
        {testframes::Received(Hex("c0 65e6c4d9"), 1), "帧类型: C0\n"},
        {testframes::Received(Hex("c1 01020304"), 1), "帧类型: C1\n"},
        {testframes::Received(Hex("c2 01020304"), 1), "帧类型: C2\n"},
        {testframes::Received(Hex("b1 0000"), 1), ""},
        {testframes::Received(Hex("b6 01020304"), 1), ""},
        {testframes::Received(Hex("cb 00"), 1), ""},
        // The first OBU byte of a B4 is a B5 type byte: not read as the type.
        {testframes::Received(Hex("b4 b5020304 00"), 1), "帧类型: B4\nOBU号：b5 02 03 04 \n"},
        {Bytes(), ""},
    };
    for (const Case& c : cases) {
        const std::string text = Decode(&Unit::DecodeFrame, c.frame);
        // "previous text" is what Decode puts in before the call; a decoder that cleared the text
        // without writing would fail here too.
        if (c.prefix.empty())
            EXPECT_EQ(text, "previous text") << testing::PrintToString(c.frame);
        else
            EXPECT_TRUE(text.starts_with(c.prefix)) << text;
    }
}

}  // namespace
