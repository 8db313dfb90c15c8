/*
 * Checks the text that the CFuJianGuoBiaoProtocol decoders write for received and sent frames, and
 * the values they leave in g_tradeTacRecord. Frames reach the decoders through the Decode helper,
 * mostly by way of DecodeFrame, which picks a decoder by the type byte. Received frames are
 * numbered, so a printed byte tells which frame offset it was read from; sent frames come from
 * this unit's own builders, which ties the two halves together. The TAC checks call single
 * decoders and then read the global record, so there the order of the decodes matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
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
using Unit = CFuJianGuoBiaoProtocol;

// The lines of a numbered 36-byte pass-station body from b.
std::string PassStation(int b)
{
    // Byte offsets from b: network 0, station 2, lane 4, entry time 5, class 9, circulation state
    // 10, mark station 11, staff 20, shift 23, plate 24 to 35. Runs print a space after the last
    // byte, single bytes do not, and the comparison is exact.
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) + "\n标识站:" +
           HexRun(b + 11, 9) + "\n收费员工号:" + HexRun(b + 20, 3) + "\n入口班次:" + Byte(b + 23) + "\n车牌号码:" +
           HexRun(b + 24, 12) + "\n";
}

// Two headings for the same 36-byte body: B4 and C6 print the one that names the file, C3 and C8
// the plain one.
const std::string kHeading0019 = "/*******过站信息(0019文件)*******/\n";
const std::string kPassStationHeading = "/**********过站信息***********/\n";

class FuJianGuoBiaoDecoders : public fujiantest::FuJianTest {};

// In a numbered frame the byte at offset n holds n, so "设备类型:20" means that the device type was
// read at offset 32. The type byte is at offset 2, the OBU number at 3 to 6 and the status at 7.
TEST_F(FuJianGuoBiaoDecoders, Replies)
{
    const std::string b2Rest = "发行商代码：" + HexRun(8, 8) + "\n应用序列号：" + HexRun(16, 8) + "\n启用时期：" +
                               HexRun(24, 4) + "\n过期时期：" + HexRun(28, 4) + "\n";
    const std::string b7Head = "帧类型: B7\nOBU号：03 04 05 06 \n执行状态码:07\n交易记录条数:";
    // One record makes 9 bytes up to and including the count, 23 of record, BCC and end byte: 34.
    Bytes b7 = NumberedOneStart(0xB7, 34);
    b7[8] = 1;
    Bytes b7Two = b7;
    // Two records would need 57 bytes and the frame has 34, so the decoder prints the count and
    // then the mismatch line in place of any record.
    b7Two[8] = 2;
    // Ten bytes in all: the status is at 7, the BCC at 8 and the end byte ff at 9. The issuer code
    // is read from 8 onwards, which is why the expected text picks up b2Short[8] and ff.
    const Bytes b2Short = testframes::Received(Hex("b2 03040506 05"), 1);
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const Case cases[] = {
        {"B1", testframes::Received(Hex("b1 1234"), 1), "帧类型: B1\n心跳帧：12 34 \n"},
        {"B2", NumberedOneStart(0xB2, 37),
         "帧类型: B2\nOBU号：03 04 05 06 \n执行状态码:07\n" + b2Rest + "设备类型:20\nOBU状态：21 22 \n"},
        // No length check: BCC and end byte show, then 00.
        {"B2 short form", b2Short,
         "帧类型: B2\nOBU号：03 04 05 06 \n执行状态码:05\n发行商代码：" + Byte(b2Short[8]) + " ff 00 00 00 00 00 00 \n"
         "应用序列号：" + testframes::Zeros(8) + "\n启用时期：" + testframes::Zeros(4) + "\n过期时期：" +
             testframes::Zeros(4) + "\n设备类型:00\nOBU状态：00 00 \n"},
        {"B3", NumberedOneStart(0xB3, 69),
         "帧类型: B3\nOBU号：03 04 05 06 \n执行状态码:07\nOBU记载的车牌号：" + HexRun(8, 12) +
             "\n车牌颜色：14 15 \n车辆类型:16\n车辆用户类型:17\n车牌尺寸：18 19 1a 1b \n车轮数:1c\n车轴数:1d\n"
             "轴距：1e 1f \n车辆载重：20 21 22 \n车辆特征描述：" + HexRun(35, 16) + "\n车辆发动机号：" + HexRun(51, 16) +
             "\n"},
        {"B4", NumberedOneStart(0xB4, 102),
         "帧类型: B4\nOBU号：03 04 05 06 \n执行状态码:07\n卡余额：08 09 0a 0b \n"
         "/******卡发行信息(0015文件)******/\n发卡方标识:" + HexRun(12, 8) +
             "\n卡类型:14\n卡片版本号:15\n卡片网络编号:16 17 \nCPU卡片内部编号:" + HexRun(24, 8) + "\n启用时间:" +
             HexRun(32, 4) + "\n到期时间:" + HexRun(36, 4) + "\n车牌号码:" + HexRun(40, 12) +
             "\n用户类型:34\n发卡自定义FCI数据:35 36 \n" + kHeading0019 +
             "复合应用类型标识符:37\n记录长度:38\n应用锁定标志:39\n" + PassStation(58) + "预留:5e 5f 60 61 \n"
             "000c文件内容:62 63 \n"},
        {"B5", NumberedOneStart(0xB5, 42),
         "帧类型: B5\nOBU号：03 04 05 06 \n执行状态码:07\nPSAM卡终端机编号：" + HexRun(8, 6) + "\n交易时间：" +
             HexRun(14, 7) + "\nPSAM卡交易序号：15 16 17 18 \nCPU卡交易序号：19 1a \n交易类型:1b\n"
             "卡余额：1c 1d 1e 1f \nTAC码：20 21 22 23 \n写文件时间：24 25 26 27 \n"},
        {"B7, one record", b7, b7Head + "01\n" + HexRun(9, 23) + "\n"},
        {"B7, count above the length", b7Two, b7Head + "02\n数据长度与协议不符\n"},
        {"B7 logged with two start bytes", WithTwoStartBytes(b7), b7Head + "01\n" + HexRun(9, 23) + "\n"},
    };
    // The exact comparison covers line order and trailing spaces as well as values. The name is
    // printed on failure because the rows share one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

// DecodeB5 is called for its effect on g_tradeTacRecord; the text it returns is dropped here and
// checked in the table of replies.
TEST_F(FuJianGuoBiaoDecoders, B5StoresTheTacInputsWhateverItsLength)
{
    Decode(&Unit::DecodeB5, NumberedOneStart(0xB5, 42));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("08090a0b0c0d"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("0e0f1011121314"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("15161718"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1b);

    // A frame ending after its terminal number: the trade time takes its
    // BCC and end byte, then zeros.
    const Bytes cut = testframes::Received(Hex("b5 03040506 00 a1a2a3a4a5a6"), 1);
    // Decoded second on purpose. The record still holds the first frame's values, so a trade type
    // of 00 afterwards shows that the short frame overwrote 1b and did not merely leave the field
    // alone.
    Decode(&Unit::DecodeB5, cut);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("a1a2a3a4a5a6"));
    // The terminal number fills offsets 8 to 13, so the 7 bytes of trade time begin at 14 with the
    // BCC, then the end byte at 15, then five zeros.
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7),
              testframes::Concat({Bytes{cut[14]}, Hex("ff 00 00 00 00 00")}));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x00);
}

// Runs a builder and wraps its body as a logged frame: one start byte, 81 as RSCTL, the body, BCC
// and end byte. That adds 4 bytes, so a C9 body of 6 becomes a frame of 10 and one of 26 becomes
// 30. It takes a plain function pointer, so the lambdas passed in must capture nothing.
Bytes Sent(void (*build)(unsigned char*, int*))
{
    unsigned char out[1024];
    int length = 0;
    build(out, &length);
    return testframes::Received(Bytes(out, out + length), 1, 0x81);
}

// A round trip: what the builders send must come back as readable text with the same values. A
// change of layout has to be made in both the builder and the decoder to keep this passing.
TEST_F(FuJianGuoBiaoDecoders, FramesTheBenchSends)
{
    // This fixture has no SetUp of its own that places a card, and the builders below read the
    // class and plate from g_b4Record.
    PutCard();
    const auto c3 = [](unsigned char* o, int* n) { Unit::BuildC3(g_byC3Fields, &g_b4Record, o, n); };
    const auto c6 = [](unsigned char* o, int* n) { Unit::BuildC6(g_byC6Fields, &g_b4Record, o, n); };
    const auto c7 = [](unsigned char* o, int* n) { Unit::BuildC7(g_byC7Fields, &g_b4Record, o, n); };
    const auto c8 = [](unsigned char* o, int* n) { Unit::BuildC8(g_byC6Fields, &g_b4Record, o, n); };
    const auto c9 = [](unsigned char* o, int* n) { Unit::BuildC9(g_byC9Fields, &g_b4Record, o, n); };
    const auto cb = [](unsigned char* o, int* n) { Unit::BuildCB(g_byCAFields, o, n); };
    const std::string passStation =
        "入口收费路网号:11 01 \n入口收费站号:22 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:05\n"
        "流通状态:04\n标识站:91 92 93 94 95 96 97 98 99 \n收费员工号:5a 5b 5c \n入口班次:01\n"
        "车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n";
    const std::string deduction =
        "OBU号：01 02 03 04 \n扣款额：00 00 01 f4 \n交易时间：20 24 03 05 07 08 09 \n";
    g_tradeParams.laneMode = 8;
    // Built while the lane mode is 8, which gives the long C9 with circulation state 08. The mode
    // then goes back to 4 for the frames built inside the table, whose state is 04 and whose C9 is
    // the short form.
    const Bytes c9Long = Sent(c9);
    g_tradeParams.laneMode = 4;
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const Case cases[] = {
        {"C3", Sent(c3),
         "帧类型: C3\nOBU号：01 02 03 04 \n" + kPassStationHeading + passStation +
             "预留:01 02 03 04 \n交易时间：20 24 03 05 07 08 09 \n"},
        {"C6", Sent(c6), "帧类型: C6\n" + deduction + kHeading0019 + passStation + "预留:01 02 03 04 \n"},
        {"C7", Sent(c7), "帧类型: C7\nOBU号：01 02 03 04 \n卡片交易序号：12 34 \n"},
        {"C8", Sent(c8), "帧类型: C8\n" + deduction + kPassStationHeading + passStation + "预留:01 02 03 04 \n"},
        {"C9 of 10 bytes", Sent(c9), "帧类型: C9\nOBU号：01 02 03 04 \n写文件参数：01\n"},
        {"C9 of 30 bytes", c9Long,
         "帧类型: C9\nOBU号：01 02 03 04 \n写文件参数：01\n过站信息：11 01 22 02 03 65 e6 c4 d9 05 08 91 92 93 94 95 "
         "96 97 98 99 \n"},
        {"CB", Sent(cb), "帧类型: CB\nIC卡卡号：00 01 02 03 04 05 06 07 \n"},
        {"C6 logged by TCP", WithTwoStartBytes(Sent(c6)),
         "帧类型: C6\n" + deduction + kHeading0019 + passStation + "预留:01 02 03 04 \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

// These frames stop right after the amount, which is enough for it to be stored. The second amount
// differs from the first, so the C8 check cannot pass on what C6 left behind.
TEST_F(FuJianGuoBiaoDecoders, C6AndC8StoreTheirAmount)
{
    Decode(&Unit::DecodeC6, testframes::Received(Hex("c6 01020304 000001f4"), 1));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
    Decode(&Unit::DecodeC8, testframes::Received(Hex("c8 01020304 00000a00"), 1));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("00000a00"));
}

// Unknown types must leave the caller's text alone. CA is among them, as this variant sends the
// card number in CB. The B4 row has b5 as its first OBU byte, at offset 3, where the type stands
// in a frame with two start bytes; it must still be taken as a B4.
TEST_F(FuJianGuoBiaoDecoders, DispatcherByTypeAtTheSingleStartByte)
{
    struct Case {
        Bytes frame;
        std::string prefix;  // empty: the text stays as passed in
    };
    const Case cases[] = {
        {testframes::Received(Hex("b0 00"), 1), "帧类型: B0\n"},
        {testframes::Received(Hex("bb 01 0064 ff9c"), 1), "帧类型: BB\n"},
        {testframes::Received(Hex("bc 01 07"), 1), "帧类型: BC\n扫描区域个数: 1\n扫描区域号: 07 \n"},
        {testframes::Received(Hex("c0 65e6c4d9"), 1), "帧类型: C0\n"},
        {testframes::Received(Hex("c1 01020304"), 1), "帧类型: C1\n"},
        {testframes::Received(Hex("c2 01020304"), 1), "帧类型: C2\n"},
        {testframes::Received(Hex("ca 00 01 02 03 04 05 06 07"), 1), ""},
        {testframes::Received(Hex("b6 01020304"), 1), ""},
        {testframes::Received(Hex("b4 b5020304 00"), 1), "帧类型: B4\nOBU号：b5 02 03 04 \n"},
        {Bytes(), ""},
    };
    for (const Case& c : cases) {
        const std::string text = Decode(&Unit::DecodeFrame, c.frame);
        // Decode starts the text as "previous text", so finding it unchanged proves that nothing
        // was written. For known types only the start is compared, enough to show which decoder
        // ran.
        if (c.prefix.empty())
            EXPECT_EQ(text, "previous text") << testing::PrintToString(c.frame);
        else
            EXPECT_TRUE(text.starts_with(c.prefix)) << text;
    }
}

}  // namespace
