/*
 * Checks the text DecodeFrame makes of each frame type, and the values some frames leave in
 * g_tradeTacRecord. In the numbered frames a byte holds its own offset, so a printed value tells
 * where it was read: 0d comes from offset 13. Decoding a B5 or a C6 therefore has a lasting effect
 * beside the text, and the TAC test depends on the order of its frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "protocol/shareddecoders.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::PassStationLines;
using testframes::WithByte;

class LiaoNingQuenbyDecoders : public varianttest::VariantTest {};

// Ends before the status value, which the cases add themselves because some of them overwrite
// offset 8. The OBU number starts at 4, after two start bytes, RSCTL and the type.
const std::string kReplyHead = "OBU号：04 05 06 07 \n执行状态码:";
// Common to C3, C6 and C7, whose layouts agree up to offset 19. From 20 on they differ: a C6 has
// the amount there, the other two the trade time.
const std::string kCHead = "OBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) + "\n";
// Covers offsets 4 to 18. With BCC and end byte behind it that makes 21 bytes, the length of the
// short B5, whose whole text this is.
const std::string kB5Head = "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n"
                            "PSAM卡终端机编号：0d 0e 0f 10 11 12 \n";

TEST_F(LiaoNingQuenbyDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // The rows end at offset 35, and BCC and end byte bring the frame to 38 bytes. They are
    // printed only when that length comes with status 00: two extra bytes, or an error status at
    // full length, give the mismatch line instead, while an 11-byte error frame ends after its
    // status.
    const std::string b2Body = "发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" +
                               HexRun(25, 4) + "\n过期时期：" + HexRun(29, 4) + "\n设备类型:21\nOBU状态：22 23 \n";
    // The card rows of a numbered B4 with card type 00 and the trade type.
    auto b4Card = [](const std::string& tradeType) {
        // The trade type is a parameter because the composite case sets offset 11 to 10, while the
        // ordinary one keeps its numbered 0b. The card rows end at offset 62, so the pass-station
        // rows start at 63.
        return "卡类型:00\n物理卡类型:0a\n交易类型(由于我们采用复合交易，此处应固定为0x10):" + tradeType +
               "\n卡余额：0c 0d 0e 0f \n物理卡号：10 11 12 13 \n/******卡发行信息(0015文件)******/\n发卡方标识:" +
               HexRun(20, 8) + "\n卡类型:1c\n卡片版本号:1d\n卡片网络编号:1e 1f \nCPU卡片内部编号:" + HexRun(32, 8) +
               "\n启用时间:" + HexRun(40, 4) + "\n到期时间:" + HexRun(44, 4) + "\n车牌号码:" + HexRun(48, 12) +
               "\n用户类型:3c\n发卡自定义FCI数据:3d 3e \n/*******过站信息(0019文件)*******/\n";
    };
    // The 40-byte block is 36 pass-station bytes and 4 reserved ones. In a B4 it starts at offset
    // 63, so the reserved bytes are at 99 to 102, printed as 63 to 66 in hex; in a C6 it starts at
    // 31 and they are at 67 to 70, printed as 43 to 46. For card type 01 the serial number starts
    // at offset 9, so its first byte is the card type itself.
    const Case cases[] = {
        {"B0: two fixed terminal numbers", Numbered(0xB0, 27),
         "帧类型: B0\n主状态参数:04\nPSAM卡个数:05\nPSAM卡1终端机编号：" + HexRun(6, 6) + "\nPSAM卡2终端机编号：" +
             HexRun(12, 6) + "\n算法标识：12\nRSU厂商代码：13 14 \nRSU编号：15 16 \nRSU软件版本号：17 18 \n"},
        {"B2 full", WithByte(Numbered(0xB2, 38), 8, 0x00), "帧类型: B2\n" + kReplyHead + "00\n" + b2Body},
        {"B2 of 40 bytes", WithByte(Numbered(0xB2, 40), 8, 0x00),
         "帧类型: B2\n" + kReplyHead + "00\n数据与协议不符\n"},
        {"B2 short with an error status", WithByte(Numbered(0xB2, 11), 8, 0x01), "帧类型: B2\n" + kReplyHead + "01\n"},
        {"B2 of full length with an error status", WithByte(Numbered(0xB2, 38), 8, 0x01),
         "帧类型: B2\n" + kReplyHead + "01\n数据与协议不符\n"},
        {"B3 as the national one", Numbered(0xB3, 27),
         "帧类型: B3\n" + kReplyHead + "08\nOBU记载的车牌号：" + HexRun(9, 12) +
             "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n"},
        {"B4 of a composite trade", WithByte(WithByte(Numbered(0xB4, 105), 9, 0x00), 11, 0x10),
         "帧类型: B4\n" + kReplyHead + "08\n" + b4Card("10") + PassStationLines(63) + "预留:63 64 65 66 \n"},
        // Its BCC and end byte, then zeros past the frame.
        {"B4 of an ordinary trade shows the 40-byte block all the same", WithByte(Numbered(0xB4, 65), 9, 0x00),
         "帧类型: B4\n" + kReplyHead + "08\n" + b4Card("0b") +
             "入口收费路网号:00 ff \n入口收费站号:00 00 \n入口收费车道号:00\n入口时间:00 00 00 00 \n车型:00\n"
             "流通状态:00\n标识站:" + testframes::Zeros(9) + "\n收费员工号:00 00 00 \n入口班次:00\n车牌号码:" +
             testframes::Zeros(12) + "\n预留:00 00 00 00 \n"},
        {"B4 of card type 01: the serial number only", WithByte(Numbered(0xB4, 97), 9, 0x01),
         "帧类型: B4\n" + kReplyHead + "08\n卡片序列号：01 0a 0b 0c 0d 0e 0f 10 \n"},
        {"B5 full", Numbered(0xB5, 43),
         kB5Head + "交易时间：" + HexRun(19, 7) + "\n交易类型:1a\nTAC码：1b 1c 1d 1e \nCPU卡交易序号：1f 20 \n"
                   "PSAM卡交易序号：21 22 23 24 \n交易后余额：25 26 27 28 \n"},
        {"B5 of 21 bytes ends after the terminal number", Numbered(0xB5, 21), kB5Head},
        {"C0 with its fixed trade type", Numbered(0xC0, 22),
         "帧类型: C0\n距离当前的秒数：04 05 06 07 \n当前日期时间：" + HexRun(8, 7) +
             "\n车道模式：0f\n最小重读时间：10\n功率级数：11\n信道号：12\n交易类型(应固定取值为“1”)13\n"},
        {"C1", Numbered(0xC1, 18), "帧类型: C1\nOBU号：04 05 06 07 \nOBU一级分散因子：" + HexRun(8, 8) + "\n"},
        {"C2", Numbered(0xC2, 11), "帧类型: C2\nOBU号：04 05 06 07 \nStopType：08\n"},
        {"C3: the body as one run", Numbered(0xC3, 65),
         "帧类型: C3\n" + kCHead + "交易时间：" + HexRun(20, 7) + "\n过站信息（0012文件）：" + HexRun(27, 36) + "\n"},
        {"C6: the block as in the B4", Numbered(0xC6, 73),
         "帧类型: C6\n" + kCHead + "扣款额：14 15 16 17 \n交易时间：" + HexRun(24, 7) +
             "\n/*******过站信息(0019文件)*******/\n" + PassStationLines(31) + "预留:43 44 45 46 \n"},
        {"C7: body and trailer as one run", Numbered(0xC7, 69),
         "帧类型: C7\n" + kCHead + "交易时间：" + HexRun(20, 7) + "\n过站信息：" + HexRun(27, 40) + "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(CLiaoNingQuenbyProtocol::DecodeFrame, c.frame), c.text) << c.name;
}

TEST_F(LiaoNingQuenbyDecoders, TacRecordWrites)
{
    // A reference to the global record, so the checks below see what each decode has just written.
    const TradeTacRecord& tac = g_tradeTacRecord;
    Decode(CLiaoNingQuenbyProtocol::DecodeFrame, Numbered(0xB5, 43));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("0d 0e 0f 10 11 12"));
    // Offsets 19 to 25 in hex.
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));

    // The short form stores its terminal number only.
    Decode(CLiaoNingQuenbyProtocol::DecodeFrame, WithByte(Numbered(0xB5, 21), 13, 0x77));
    // Offset 13 was set to 77 in place of 0D, so this value can only come from the short frame.
    // Time and type still hold what the full B5 stored before it.
    EXPECT_EQ(tac.psamTerminalNo[0], 0x77);
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);

    Decode(CLiaoNingQuenbyProtocol::DecodeFrame, Numbered(0xC6, 73));
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("14 15 16 17"));
    // The C7 carries no amount and stores nothing.
    const TradeTacRecord before = tac;
    // The comparison needs the copy taken above, since tac follows the global record.
    Decode(CLiaoNingQuenbyProtocol::DecodeFrame, Numbered(0xC7, 69));
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Bytes(before.amount, before.amount + 4));
    EXPECT_EQ(tac.psamTerminalNo[0], 0x77);
}

TEST_F(LiaoNingQuenbyDecoders, SharedFramesAndUnknownTypes)
{
    // Compared with the shared decoders' own output, so their wording is not repeated here and may
    // change without an edit to this test.
    for (unsigned char type : {0xBB, 0xBC}) {
        const Bytes frame = Numbered(type, 20);
        EXPECT_EQ(Decode(CLiaoNingQuenbyProtocol::DecodeFrame, frame),
                  Decode(type == 0xBB ? DecodeBB : DecodeBC, frame));
    }
    // An unknown type leaves the caller's text as it was, neither clearing it nor adding a frame
    // type line.
    for (unsigned char type : {0xB6, 0xB7, 0xB8, 0xB9, 0xC8, 0xB1, 0x4C})
        EXPECT_EQ(Decode(CLiaoNingQuenbyProtocol::DecodeFrame, Numbered(type, 80)), "previous text") << Byte(type);
}

}  // namespace
