/*
 * Pins the text Hollin's DecodeFrame writes for received frames and for the frames the bench
 * sends, and the TAC inputs it stores in g_tradeTacRecord along the way. In the numbered frames a
 * field byte holds its own offset, so a printed 0c was read at byte 12 and a shifted layout shows
 * at once. B5 fills in the terminal, time, type and serial number and C6 the amount, all in one
 * global record that keeps its values between decodes.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/jiangxihollin/jiangxihollinprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/jiangxi/decodetexts.h"
#include "tests/protocol/jiangxi/jiangxifixture.h"

namespace {

using namespace jiangxitest;
using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::NumberedOneStart;
using testframes::Received;
using testframes::WithByte;
using testframes::WithTwoStartBytes;
using Unit = CJiangXiHollinProtocol;

const std::string kMismatch = "数据长度与协议不符\n";

class JiangXiHollinDecoders : public JiangXiTest {};

TEST_F(JiangXiHollinDecoders, Replies)
{
    const std::string b2Head = "帧类型: B2\nOBU号：03 04 05 06 \n执行状态码:";
    const std::string b2Fields = "发行商代码：" + HexRun(8, 8) + "\n应用序列号：" + HexRun(16, 8) + "\n启用时期：" +
                                 HexRun(24, 4) + "\n过期时期：" + HexRun(28, 4) + "\n设备类型:20\nOBU状态：21 22 \n";
    // Numbering would leave 07 in the status byte, and a full-length B2 with an error status is
    // reported as a mismatch; 00 lets its fields be printed.
    const Bytes b2 = WithByte(NumberedOneStart(0xB2, 37), 7, 0x00);
    // The status stays 07 here: unlike B2, a full B5 prints its fields whatever the status, and
    // the short form simply ends after the write time.
    const std::string b5Head = "帧类型: B5\nOBU号：03 04 05 06 \n执行状态码:07\n写系统时间：08 09 0a 0b \n";
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // B2 must be 37 bytes with status 00, or 10 with an error; 38 bytes, right for two start
    // bytes, fails. A type that is not shown leaves the text as it was. The B6 with an added start
    // byte prints the same values because its bytes move along with their contents.
    const Case cases[] = {
        {"B0", NumberedOneStart(0xB0, 31), B0Text(3)},
        {"B2", b2, b2Head + "00\n" + b2Fields},
        {"B2 short form", Received(Hex("b2 03040506 05"), 1), b2Head + "05\n"},
        {"B2 of the two-start-byte length", WithByte(NumberedOneStart(0xB2, 38), 7, 0x00), b2Head + "00\n" + kMismatch},
        {"B2 full with an error status", WithByte(b2, 7, 0x05), b2Head + "05\n" + kMismatch},
        {"B3", NumberedOneStart(0xB3, 69), B3Text(3)},
        // An error status still shows the whole card.
        {"B4", NumberedOneStart(0xB4, 125), B4Text(3) + "0009文件:" + HexRun(99, 24) + "\n"},
        {"B5", NumberedOneStart(0xB5, 39),
         b5Head + "PSAM卡终端机编号：" + HexRun(12, 6) + "\n交易时间：" + HexRun(18, 7) +
             "\n交易类型:19\nTAC码：1a 1b 1c 1d \nCPU卡交易序号：1e 1f \nPSAM卡交易序号：20 21 22 23 \n密钥版本号:24\n"},
        {"B5 short form", Received(Hex("b5 03040506 07 08090a0b"), 1), b5Head},
        {"B6", NumberedOneStart(0xB6, 39), B6Text(3)},
        {"B9", NumberedOneStart(0xB9, 12), "帧类型: B9\nOBU号:03 04 05 06 \n执行状态码:07\nCPU卡脱机交易序号：08 09 \n"},
        // The shared location decoders follow the frame's single start byte.
        {"BC", Received(Hex("bc 02 01 02"), 1), "帧类型: BC\n扫描区域个数: 2\n扫描区域号: 01 02 \n"},
        {"B7 is not shown", NumberedOneStart(0xB7, 34), "previous text"},
        {"B8 is not shown", NumberedOneStart(0xB8, 11), "previous text"},
        {"B6 logged with two start bytes", WithTwoStartBytes(NumberedOneStart(0xB6, 39)), B6Text(3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

TEST_F(JiangXiHollinDecoders, B5StoresTheTacInputsUnlessItEndsAfterTheWriteTime)
{
    // Decoded first, while the record is still zero: after the full B5 this check could not tell
    // whether the short form had stored something.
    Decode(&Unit::DecodeFrame, Received(Hex("b5 03040506 07 08090a0b"), 1));
    // Parentheses matter: Bytes(6, 0x00) is six zero bytes, braces would make a list of two.
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Bytes(6, 0x00));

    Decode(&Unit::DecodeFrame, NumberedOneStart(0xB5, 39));
    // Terminal number from bytes 12 to 17, trade time from 18 to 24, type from 25 (19 hex) and
    // serial number from 32 to 35 (20 to 23 hex).
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0c0d0e0f1011"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("12131415161718"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x19);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("20212223"));
    // B5 carries no amount, so this field must wait for a C6.
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Bytes(4, 0x00));
}

TEST_F(JiangXiHollinDecoders, FramesTheBenchSends)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // C7 and C9 open with the same two lines, whichever of their two lengths they have.
    const std::string writeFile = "OBU号：03 04 05 06 \n写文件参数：07\n";
    // The length picks the form: a C7 of 10 bytes ends after the parameter at byte 7, while one of
    // 60 goes on with file 0019 at bytes 8 to 50 and the time at 51 to 57. The start byte added
    // for TCP is allowed for, so 11 bytes still count as the short form.
    const Case cases[] = {
        {"C0", NumberedOneStart(0xC0, 20),
         "帧类型: C0\n距离当前的秒数：03 04 05 06 \n当前日期时间：" + HexRun(7, 7) +
             "\n车道模式：0e\n最小重读时间：0f\n功率级数：10\n信道号：11\n"},
        {"C1", NumberedOneStart(0xC1, 9), "帧类型: C1\nOBU号：03 04 05 06 \n"},
        {"C2", NumberedOneStart(0xC2, 9), "帧类型: C2\nOBU号：03 04 05 06 \n"},
        {"C3", NumberedOneStart(0xC3, 59),
         "帧类型: C3\nOBU号：03 04 05 06 \n" + File0019Lines(7) + "交易时间：" + HexRun(50, 7) + "\n"},
        {"C6", NumberedOneStart(0xC6, 63),
         "帧类型: C6\nOBU号：03 04 05 06 \n扣款额：07 08 09 0a \n" + File0019Lines(11) + "交易时间：" + HexRun(54, 7) +
             "\n"},
        {"C7 of 10 bytes", NumberedOneStart(0xC7, 10), "帧类型: C7\n" + writeFile},
        {"C7 of 60 bytes", NumberedOneStart(0xC7, 60),
         "帧类型: C7\n" + writeFile + File0019Lines(8) + "交易时间：" + HexRun(51, 7) + "\n"},
        {"C7 of 10 bytes logged by TCP", WithTwoStartBytes(NumberedOneStart(0xC7, 10)),
         "帧类型: C7\n" + writeFile},
        {"C8", NumberedOneStart(0xC8, 11), "帧类型: C8\nOBU号：03 04 05 06 \n卡交易序号：07 08 \n"},
        {"C9 of 10 bytes", NumberedOneStart(0xC9, 10), "帧类型: C9\n" + writeFile},
        {"C9 of 60 bytes", NumberedOneStart(0xC9, 60),
         "帧类型: C9\n" + writeFile + File0019Lines(8) + "交易时间：" + HexRun(51, 7) + "\n"},
        {"CA", NumberedOneStart(0xCA, 64),
         "帧类型: CA\nOBU号：03 04 05 06 \nIC卡卡号：" + HexRun(7, 8) + "\n" + PassStationBodyLines(15) + "交易时间：" +
             HexRun(55, 7) + "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

TEST_F(JiangXiHollinDecoders, C6StoresTheAmountItCarries)
{
    unsigned char body[1024];
    int length = 0;
    // Uses the variant's own builder, so building and decoding are checked against each other and
    // not just against numbered bytes.
    Unit::BuildC6(g_byC6Fields, &g_b4Record, body, &length);
    // BuildC6 gives the bare body; Received adds the start byte, the control byte and the closing
    // bytes that the decoder's offsets count on.
    const std::string text = Decode(&Unit::DecodeFrame, Received(Bytes(body, body + length), 1, 0x81));
    // 00 00 01 f4 is 500, highest byte first; the same four bytes must reach the TAC record
    // unchanged.
    EXPECT_TRUE(text.starts_with("帧类型: C6\nOBU号：01 02 03 04 \n扣款额：00 00 01 f4 \n")) << text;
    EXPECT_NE(text.find("车型:05\n流通状态:04\n"), std::string::npos) << text;
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
}

}  // namespace
