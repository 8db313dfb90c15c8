/*
 * Pins the display text that CYunNanProtocol::DecodeFrame gives for received and sent frames, down
 * to the mix of full-width and ASCII colons. Numbered frames hold their own index as the byte
 * value, so a wrong offset shows up as a wrong number, and the expected strings are built from
 * those same indexes. Decoding also has a side effect: B5 and C6 store fields in g_tradeTacRecord,
 * which a separate test reads back. Types the decoder does not handle must leave the output text
 * as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/shareddecoders.h"
#include "protocol/yunnan/yunnanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/yunnan/yunnanfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::Received;
using testframes::WithByte;

Bytes WithStatus(const Bytes& frame, unsigned char status)
{
    // Index 8 comes after the type at 3 and the OBU at 4-7. Numbered alone would put 08 here, a
    // non-zero status, so the full-length B2 and B6 cases need it set to 00.
    return WithByte(frame, 8, status);
}

std::string Shown(const Bytes& frame)
{
    return Decode(CYunNanProtocol::DecodeFrame, frame);
}

// The pass-station lines of a numbered frame whose body starts at b.
std::string PassStationLines(int b)
{
    // The block is 40 bytes long, b to b + 39. B4 starts it at 60, so its mark station comes at
    // 100; C3 starts it at 8 and C6 at 12, so their trade times come at 48 and 52.
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 3) + "\n入口收费车道号:" + Byte(b + 5) +
           "\n入口时间:" + HexRun(b + 6, 4) + "\n车型:" + Byte(b + 10) + "\n入出口状态/入口车道类型:" + Byte(b + 11) +
           "\n入口PSAM卡号:" + HexRun(b + 12, 6) + "\n入口流水序号:" + Byte(b + 18) + "\n收费员工号:" +
           HexRun(b + 19, 4) + "\n入口班次:" + Byte(b + 23) + "\n车牌号码:" + HexRun(b + 24, 12) + "\n车牌颜色:" +
           Byte(b + 36) + "\n预留:" + HexRun(b + 37, 3) + "\n";
}

const std::string kFile0019Heading = "/*******过站信息(0019文件)*******/\n";
// Follows the status line when length and status do not fit together; the lines before it are
// still shown.
const std::string kMismatch = "数据长度与协议不符\n";

class YunNanDecoders : public yunnantest::YunNanTest {};

TEST_F(YunNanDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // A run of bytes has a space after each byte, the last one included, while a single byte has
    // none, so the spaces before the line ends matter.
    const std::string b2Head = "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:";
    const std::string b6Head = "帧类型: B6\nOBU号:04 05 06 07 \n执行状态码:";
    // The 21-byte B5 ends with these lines: the terminal is at 13-18 and two closing bytes follow.
    // The 43-byte form goes on with the trade time at 19.
    const std::string b5Head = "帧类型: B5\nOBU号:04 05 06 07 \n执行状态码:08\nWrFileTime:09 0a 0b 0c \n"
                               "PSAM卡终端机编号:0d 0e 0f 10 11 12 \n";
    // B2 and B6 show their fields at full length with status 00 and stop after the status for 11
    // bytes with a non-zero one. The crossed B2 cases, 50 bytes with status 01 and 11 bytes with
    // 00, end in the mismatch line, and so does a frame one byte short.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 31),
         "帧类型: B0\n主状态参数:04\nPSAM卡1终端机编号：05 06 07 08 09 0a \nPSAM卡2终端机编号:0b 0c 0d 0e 0f 10 \n"
         "算法标识:11\n厂商代码:12\nRSU编号:13 14 15 \nRSU软件版本号:16 17 \n保留字节:18 19 1a 1b 1c \n"},
        {"B2 of 50 bytes, status 00", WithStatus(Numbered(0xB2, 50), 0x00),
         b2Head + "00\n发行商代码：" + HexRun(9, 8) + "\n协约类型:11\n协约版本:12\n应用序列号：" + HexRun(19, 8) +
             "\n启用时期：" + HexRun(27, 4) + "\n过期时期：" + HexRun(31, 4) + "\n绑定IC卡卡号：" + HexRun(35, 10) +
             "\n设备类型:2d\nOBU状态：2e 2f \n"},
        {"B2 of 11 bytes, status 05", Received(Hex("b2 04050607 05")), b2Head + "05\n"},
        {"B2 of 11 bytes, status 00", Received(Hex("b2 04050607 00")), b2Head + "00\n" + kMismatch},
        {"B2 of 50 bytes, status 01", WithStatus(Numbered(0xB2, 50), 0x01), b2Head + "01\n" + kMismatch},
        {"B2 of 49 bytes, status 00", WithStatus(Numbered(0xB2, 49), 0x00), b2Head + "00\n" + kMismatch},
        {"B3", Numbered(0xB3, 70),
         "帧类型: B3\nOBU号:04 05 06 07 \n执行状态码:08\nOBU记载的车牌号:" + HexRun(9, 12) +
             "\n车牌颜色:15 16 \n车辆类型:17\n车辆用户类型:18\n车辆尺寸：19 1a 1b 1c \n车轮数:1d\n车轴数:1e\n"
             "轴距：1f 20 \n车辆载重：21 22 23 \n车辆特征描述：" +
             HexRun(36, 16) + "\n车辆发动机号：" + HexRun(52, 16) + "\n"},
        {"B4", Numbered(0xB4, 111),
         "帧类型: B4\nOBU号:04 05 06 07 \n执行状态码:08\n卡余额:09 0a 0b 0c \n卡类型:0d\n"
         "/******卡发行信息(0015文件)******/\n发卡方标识:" +
             HexRun(14, 8) + "\n卡类型:16\n卡片版本号:17\n卡片网络编号:18 19 \nCPU卡片内部编号:" + HexRun(26, 8) +
             "\n启用时间:" + HexRun(34, 4) + "\n到期时间:" + HexRun(38, 4) + "\n车牌号码:" + HexRun(42, 12) +
             "\n用户类型:36\n折扣率:37\n车型/车牌颜色:38\n" + kFile0019Heading +
             "复合应用类型标识符:39\n记录长度:3a\n应用锁定标志:3b\n" + PassStationLines(60) + "标识站信息:" +
             HexRun(100, 9) + "\n"},
        {"B5 of 43 bytes", Numbered(0xB5, 43),
         b5Head + "交易时间:" + HexRun(19, 7) +
             "\n交易类型:1a\nTAC码:1b 1c 1d 1e \nCPU卡交易序号:1f 20 \nPSAM卡交易序号:21 22 23 24 \n"
             "交易后余额:25 26 27 28 \n"},
        {"B5 ending after the terminal", Numbered(0xB5, 21), b5Head},
        {"B6 of 94 bytes, status 00", WithStatus(Numbered(0xB6, 94), 0x00),
         b6Head + "00\n/**********000A文件*************/：免费类型:09\n区间数量:0a 0b \n免费区间:" + HexRun(12, 80) +
             "\n"},
        {"B6 of 11 bytes, status 05", Received(Hex("b6 04050607 05")), b6Head + "05\n"},
        {"B6 of 94 bytes, status 03", WithStatus(Numbered(0xB6, 94), 0x03), b6Head + "03\n" + kMismatch},
        {"B6 of 93 bytes, status 00", WithStatus(Numbered(0xB6, 93), 0x00), b6Head + "00\n" + kMismatch},
        {"B9", Numbered(0xB9, 13), "帧类型: B9\nOBU号:04 05 06 07 \n执行状态码:08\nCPU卡脱机交易序号：09 0a \n"},
        {"C0", Numbered(0xC0, 22),
         "帧类型: C0\n距离当前的秒数:04 05 06 07 \n当前日期时间:" + HexRun(8, 7) +
             "\n车道模式:0f\n最小重读时间：10\n功率级数：11\n信道号：12\n处理标识站信息(默认为1)：13\n"},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\nOBU号：04 05 06 07 \n"},
        {"C2", Numbered(0xC2, 10), "帧类型: C2\nOBU号：04 05 06 07 \n"},
        {"C3", Numbered(0xC3, 57),
         "帧类型: C3\nOBU号：04 05 06 07 \n" + kFile0019Heading + PassStationLines(8) + "交易时间：" + HexRun(48, 7) +
             "\n"},
        {"C4", Numbered(0xC4, 19), "帧类型: C4\nOBU号：04 05 06 07 \n标识站信息0009文件：" + HexRun(8, 9) + "\n"},
        {"C6", Numbered(0xC6, 61),
         "帧类型: C6\nOBU号：04 05 06 07 \n扣款额：08 09 0a 0b \n" + kFile0019Heading + PassStationLines(12) +
             "交易时间：" + HexRun(52, 7) + "\n"},
        {"C7", Numbered(0xC7, 11), "帧类型: C7\nOBU号：04 05 06 07 \n需要读取的记录条数:08\n"},
        {"C8", Numbered(0xC8, 12), "帧类型: C8\nOBU号：04 05 06 07 \n卡交易序号：08 09 \n"},
        {"C9", Numbered(0xC9, 12), "帧类型: C9\nOBU号：04 05 06 07 \n卡交易序号：08 09 \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.frame), c.text) << c.name;
}

// The C3 and C6 this variant builds show each field under its own label.
TEST_F(YunNanDecoders, BuiltC3AndC6ShowEachFieldUnderItsLabel)
{
    // These are the fixture's values after the builders: station 22 02 repeats its second byte,
    // the staff number takes a fourth byte 30, and 04 is the lane mode, which is why the C6 below
    // debits 00 00 01 f4.
    const std::string passStation =
        kFile0019Heading +
        "入口收费路网号:11 01 \n入口收费站号:22 02 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:07\n"
        "入出口状态/入口车道类型:04\n入口PSAM卡号:c1 c2 c3 c4 c5 c6 \n入口流水序号:2b\n收费员工号:5a 5b 5c 30 \n"
        "入口班次:01\n车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n车牌颜色:01\n预留:02 03 04 \n"
        "交易时间：20 24 03 05 07 08 09 \n";
    unsigned char body[1024];
    int length = 0;
    CYunNanProtocol::BuildC3(g_byC3Fields, &g_b4Record, body, &length);
    // The builders give a bare body. Received adds the bytes around it, because DecodeFrame looks
    // for the fields at frame offsets.
    EXPECT_EQ(Shown(Received(Bytes(body, body + length))), "帧类型: C3\nOBU号：01 02 03 04 \n" + passStation);
    CYunNanProtocol::BuildC6(g_byC6Fields, &g_b4Record, body, &length);
    EXPECT_EQ(Shown(Received(Bytes(body, body + length))),
              "帧类型: C6\nOBU号：01 02 03 04 \n扣款额：00 00 01 f4 \n" + passStation);
}

TEST_F(YunNanDecoders, B5AndC6StoreTheirTacInputs)
{
    const TradeTacRecord& tac = g_tradeTacRecord;
    Shown(Numbered(0xB5, 43));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("0d 0e 0f 10 11 12"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));
    Shown(Numbered(0xC6, 61));
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("08 09 0a 0b"));

    // The form that ends after the terminal number stores only that.
    Shown(WithByte(WithByte(Numbered(0xB5, 21), 13, 0x77), 18, 0x78));
    // 77 and 78 replace the first and last terminal bytes, at 13 and 18, so this copy differs from
    // the one stored before; time and type must still be those of the 43-byte frame.
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("77 0e 0f 10 11 78"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
}

TEST_F(YunNanDecoders, BBAndBCAreSharedAndOtherTypesShowNothing)
{
    for (unsigned char type : {0xBB, 0xBC}) {
        const Bytes frame = Numbered(type, 20);
        EXPECT_EQ(Shown(frame), Decode(type == 0xBB ? DecodeBB : DecodeBC, frame)) << Byte(type);
    }
    // The text starts out as "previous text", so finding it unchanged means that DecodeFrame wrote
    // nothing for the type.
    for (unsigned char type : {0xB1, 0xB7, 0xB8, 0xC5, 0xCA, 0xCB, 0x4C})
        EXPECT_EQ(Shown(Numbered(type, 80)), "previous text") << Byte(type);
    // A B7 of transaction records, as this variant's record read receives it.
    EXPECT_EQ(Shown(Received(testframes::Concat({Hex("b7 01020304 00 02"), Bytes(23, 0x01), Bytes(23, 0x02)}))),
              "previous text");
}

}  // namespace
