/*
 * Pins the text Marrick's DecodeFrame writes and the TAC inputs it stores. The frames have two
 * start bytes, so the OBU number is read from byte 4 on, and in numbered frames the printed values
 * again equal the offsets they were read at. Labels are compared to the character, including the
 * half-width colons this variant uses in places where Hollin has full-width ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/jiangximarrick/jiangximarrickprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/jiangxi/decodetexts.h"
#include "tests/protocol/jiangxi/jiangxifixture.h"

namespace {

using namespace jiangxitest;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::Received;
using testframes::WithByte;
using Unit = CJiangXiMarrickProtocol;

const std::string kMismatch = "数据长度与协议不符\n";

class JiangXiMarrickDecoders : public JiangXiTest {};

// Every offset one later than under 江西Hollin, and a few labels of its own.
TEST_F(JiangXiMarrickDecoders, EveryFrameTheVariantReadsOrSends)
{
    const std::string b2Head = "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:";
    // The status is at byte 8 here; left at 08 it would count as an error and the full B2 would
    // print the mismatch line instead of its fields.
    const Bytes b2 = WithByte(Numbered(0xB2, 38), 8, 0x00);
    const std::string b5Head = "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n";
    // Ends in a half-width colon before the value, unlike Hollin's line with the same words.
    const std::string writeFile = "OBU号：04 05 06 07 \n写文件参数:08\n";
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // A B2 of 37 bytes, right for Hollin, is a mismatch here. B5 stays at 39 bytes and prints no
    // key version. C3 has 84 bytes, not 60: between file 0019 (bytes 8 to 50) and the trade time
    // (75 to 81) it carries 24 bytes of station information.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 32), B0Text(4)},
        {"B2", b2,
         b2Head + "00\n发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" + HexRun(25, 4) +
             "\n过期时期：" + HexRun(29, 4) + "\n设备类型:21\nOBU状态：22 23 \n"},
        {"B2 short form", Received(Hex("b2 04050607 05")), b2Head + "05\n"},
        {"B2 of the one-start-byte length", WithByte(Numbered(0xB2, 37), 8, 0x00), b2Head + "00\n" + kMismatch},
        {"B3", Numbered(0xB3, 70), B3Text(4)},
        {"B4", Numbered(0xB4, 126), B4Text(4) + "标识站信息：" + HexRun(100, 24) + "\n"},
        {"B5", Numbered(0xB5, 39),
         b5Head + "PSAM卡终端机编号：" + HexRun(13, 6) + "\n交易时间:" + HexRun(19, 7) +
             "\n交易类型:1a\nTAC码:1b 1c 1d 1e \nCPU卡交易序号:1f 20 \nPSAM卡交易序号:21 22 23 24 \n"},
        {"B5 short form", Received(Hex("b5 04050607 08 090a0b0c")), b5Head},
        {"B6", Numbered(0xB6, 40), B6Text(4)},
        {"C0", Numbered(0xC0, 21),
         "帧类型: C0\n距离当前的秒数:04 05 06 07 \n当前日期时间:" + HexRun(8, 7) +
             "\n车道模式:0f\n最小重读时间:10\n功率级数:11\n信道号:12\n"},
        {"C3", Numbered(0xC3, 84),
         "帧类型: C3\nOBU号：04 05 06 07 \n" + File0019Lines(8) + "标识站信息：" + HexRun(51, 24) + "\n交易时间：" +
             HexRun(75, 7) + "\n"},
        {"C7 of 11 bytes", Numbered(0xC7, 11), "帧类型: C7\n" + writeFile},
        {"C7 of 61 bytes", Numbered(0xC7, 61),
         "帧类型: C7\n" + writeFile + File0019Lines(9) + "交易时间：" + HexRun(52, 7) + "\n"},
        {"C9 of 11 bytes", Numbered(0xC9, 11), "帧类型: C9\n" + writeFile},
        {"C9 of 61 bytes", Numbered(0xC9, 61),
         "帧类型: C9\n" + writeFile + File0019Lines(9) + "交易时间：" + HexRun(52, 7) + "\n"},
        {"CA", Numbered(0xCA, 65),
         "帧类型: CA\nOBU号：04 05 06 07 \nIC卡卡号：" + HexRun(8, 8) + "\n" + PassStationBodyLines(16) + "交易时间：" +
             HexRun(56, 7) + "\n"},
        {"B7 is not shown", Numbered(0xB7, 34), "previous text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(&Unit::DecodeFrame, c.frame), c.text) << c.name;
}

// The three decodes share one global record and their order counts: the short B5 must leave it
// zero, the full B5 then fills it, and the C6 adds the amount.
TEST_F(JiangXiMarrickDecoders, B5AndC6StoreTheirTacInputs)
{
    Decode(&Unit::DecodeFrame, Received(Hex("b5 04050607 08 090a0b0c")));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Bytes(6, 0x00));

    Decode(&Unit::DecodeFrame, Numbered(0xB5, 39));
    // Terminal number from bytes 13 to 18, trade time from 19 to 25, type from 26 (1a hex) and
    // serial number from 33 to 36.
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0d0e0f101112"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("13141516171819"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1a);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("21222324"));

    // This numbered C6 is checked for its side effect alone; the amount sits at bytes 8 to 11,
    // right after the OBU number.
    Decode(&Unit::DecodeFrame, Numbered(0xC6, 64));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("08090a0b"));
}

}  // namespace
