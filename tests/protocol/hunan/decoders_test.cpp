/*
 * Checks the text that decoding a 湖南 frame gives, and the values it leaves in g_tradeTacRecord.
 * Most cases feed a numbered frame, whose data bytes equal their offsets, so an expected line
 * built from a label and an offset states where the decoder must read. Three bytes come before the
 * type and two after the data, so a body of n bytes makes a frame of n + 5. The last two tests
 * cover the stored values, which come from B5 and C6.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/hunan/hunanprotocol.h"
#include "tests/protocol/hunan/hunanfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::WithByte;

// One line of a numbered frame: a single byte as "%2.2x", several as
// "%.2x " runs; each byte holds its offset.
std::string L(const char* label, int offset, int count = 1)
{
    // L("OBU号：", 5, 4) gives "OBU号：05 06 07 08 " and a newline: a run has a space after its last
    // byte too, while a single byte has none.
    return std::string(label) + (count == 1 ? Byte(offset) : HexRun(offset, count)) + "\n";
}

std::string Decode(const Bytes& frame)
{
    // A decoded frame must replace this text completely, and a type that is not decoded must leave
    // it. An empty start could not tell an untouched text from a cleared one.
    std::string text = "kept";
    CHuNanProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

const std::string kMismatch = "数据长度与协议不符\n";
// Labels mix ASCII and full-width colons, and the comparison is exact, so a label must be written
// just as the decoder prints it.
const std::string kLengthAndObu = L("接收数据域长度:", 4) + L("OBU号：", 5, 4);
const std::string kHead = kLengthAndObu + L("执行状态码:", 9);
const std::string kPassStationHeading = "/*******过站信息(0019文件)*******/\n";

// The pass-station body and the exit numbers after it, from b on.
std::string PassStationLines(int b)
{
    // Covers 40 bytes: the body takes b to b + 35 and the exit numbers the last four. In C6, b is
    // 20, so the exit numbers lie at 56-59, just before the two closing bytes of the 62-byte
    // frame.
    return L("入口收费路网号:", b, 2) + L("入口收费站号:", b + 2, 2) + L("入口收费车道号:", b + 4) +
           L("入口时间:", b + 5, 4) + L("车型:", b + 9) + L("流通状态:", b + 10) + L("标识站:", b + 11, 9) +
           L("收费员工号:", b + 20, 3) + L("入口班次:", b + 23) + L("车牌号码:", b + 24, 12) +
           L("出口收费网络:", b + 36, 2) + L("出口收费站号:", b + 38, 2);
}

class HuNanDecoders : public hunantest::HuNanTest {};

TEST_F(HuNanDecoders, FramesByTable)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // A numbered frame has 09 at the status offset, which counts as an error, so the good B2 needs
    // 00 put there.
    const Bytes goodB2 = WithByte(Numbered(0xB2, 51), 9, 0x00);
    const std::string errorHead = "帧类型: B2\n接收数据域长度:0b\nOBU号：05 06 07 08 \n";
    // For B2, size and status must agree: 51 bytes with 00 give the full text, 12 bytes with 05
    // give the short one, and the two mixed cases end in the mismatch line. B3, B4 and B5 are
    // printed in full although their status is 09. The OBUID starts at 5 in frames with a length
    // byte, such as B2 and C6, but at 4 in B9, C1, C2, C8 and C9, which are read as having none.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 26),
         "帧类型: B0\n" + L("接收数据与长度:", 4) + L("主状态参数:", 5) + L("PSAM卡终端机号：", 6, 6) +
             L("算法标识:", 12) + L("厂商代码:", 13) + L("RSU编号：", 14, 3) + L("RSU软件版本号：", 17, 2) +
             L("保留字节：", 19, 5)},
        {"B2", goodB2,
         "帧类型: B2\n" + kLengthAndObu + "执行状态码:00\n" + L("发行商代码：", 10, 8) + L("协约类型:", 18) +
             L("协约版本:", 19) + L("应用序列号：", 20, 8) + L("启用时期：", 28, 4) + L("过期时期：", 32, 4) +
             L("系统信息防拆位后的10个字节：", 36, 10) + L("设备类型:", 46) + L("OBU状态：", 47, 2)},
        {"B2 error form", testframes::Received(Hex("b2 0b 05060708 05")), errorHead + "执行状态码:05\n"},
        {"B2 of 12 bytes with status 00", testframes::Received(Hex("b2 0b 05060708 00")),
         errorHead + "执行状态码:00\n" + kMismatch},
        {"B2 full length with an error status", Numbered(0xB2, 51), "帧类型: B2\n" + kHead + kMismatch},
        {"B3", Numbered(0xB3, 71),
         "帧类型: B3\n" + kHead + L("OBU记载的车牌号：", 10, 12) + L("车牌颜色：", 22, 2) + L("车辆类型:", 24) +
             L("车辆用户类型:", 25) + L("车牌尺寸：", 26, 4) + L("车轮数:", 30) + L("车轴数:", 31) + L("轴距：", 32, 2) +
             L("车辆载重：", 34, 3) + L("车辆特征描述：", 37, 16) + L("车辆发动机号：", 53, 16)},
        {"B4, whatever the status", Numbered(0xB4, 105),
         "帧类型: B4\n" + kHead + L("卡类型:", 10) + L("卡余额：", 11, 4) + L("卡发行信息长度:", 15) +
             "/******卡发行信息(0015文件)******/\n" + L("发卡方标识:", 16, 8) + L("卡类型:", 24) +
             L("卡片版本号:", 25) + L("卡片网络编号:", 26, 2) + L("CPU卡片内部编号:", 28, 8) + L("启用时间:", 36, 4) +
             L("到期时间:", 40, 4) + L("车牌号码:", 44, 12) + L("用户类型:", 56) + L("绑定标识:", 57) +
             L("车牌照颜色:", 58) + L("上次过站信息长度:", 59) + kPassStationHeading + L("复合应用类型标识符:", 60) +
             L("记录长度:", 61) + L("应用锁定标志:", 62) + PassStationLines(63)},
        {"B5", Numbered(0xB5, 48),
         "帧类型: B5\n" + kHead + L("写系统时间：", 10, 4) + L("PSAM卡终端机编号：", 14, 6) + L("交易时间：", 20, 7) +
             L("PSAM卡交易序号：", 27, 4) + L("CPU卡交易序号：", 31, 2) + L("交易类型:", 33) + L("交易后余额：", 34, 4) +
             L("TAC码：", 38, 4) + L("写系统时间：", 42, 4)},
        {"B9", Numbered(0xB9, 13), "帧类型: B9\n" + L("OBU号：", 4, 4) + L("执行状态代码：", 8) + L("IC卡交易序列号：", 9, 2)},
        // A B9 with a length byte shows that byte as the first OBU byte.
        {"B9 with a length byte", testframes::Received(Hex("b9 07 05060708 00 1a2b")),
         "帧类型: B9\nOBU号：07 05 06 07 \n执行状态代码：08\nIC卡交易序列号：00 1a \n"},
        {"C0", Numbered(0xC0, 22),
         "帧类型: C0\n" + L("距离当前的秒数：", 4, 4) + L("当前日期时间：", 8, 7) + L("车道模式：", 15) +
             L("最小重读时间：", 16) + L("功率级数：", 17) + L("信道号：", 18) + L("BST发送间隔时间：", 19)},
        {"C1", Numbered(0xC1, 11), "帧类型: C1\n" + L("OBU号：", 4, 4) + L("StartType：", 8)},
        {"C2", Numbered(0xC2, 11), "帧类型: C2\n" + L("OBU号：", 4, 4) + L("StopType：", 8)},
        {"C6", Numbered(0xC6, 62),
         "帧类型: C6\n" + L("数据域长度：", 4) + L("OBU号：", 5, 4) + L("扣款额：", 9, 4) + L("交易时间：", 13, 7) +
             kPassStationHeading + PassStationLines(20)},
        {"C8", Numbered(0xC8, 10), "帧类型: C8\n" + L("OBU号：", 4, 4)},
        {"C9", Numbered(0xC9, 10), "帧类型: C9\n" + L("OBU号：", 4, 4)},
        {"BC", testframes::Received(Hex("bc 02 07 08")), "帧类型: BC\n扫描区域个数: 2\n扫描区域号: 07 08 \n"},
        {"B6", Numbered(0xB6, 40), "kept"},
        {"B7", Numbered(0xB7, 12), "kept"},
        {"C3", Numbered(0xC3, 57), "kept"},
        {"C7", Numbered(0xC7, 10), "kept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.frame), c.text) << c.name;
}

TEST_F(HuNanDecoders, B5StoresItsTacInputsEvenFromTheErrorForm)
{
    // Fills the record with nonzero bytes first, so the zeros checked further down must have been
    // written by the second decode. The expected bytes are frame offsets: 0e is 14, where the
    // terminal number starts, and 21 is 33, the trade type.
    Decode(Numbered(0xB5, 48));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0e0f10111213"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("14151617 18191a"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("1b1c1d1e"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x21);

    // The 12-byte error form: everything from the terminal number on reads
    // 00 (the BCC and end byte lie before it).
    const std::string text = Decode(testframes::Received(Hex("b5 0b 05060708 05")));
    // The TAC belongs at 38-41, well past the 12 bytes received, yet its line is still printed,
    // with zeros.
    EXPECT_NE(text.find("TAC码：00 00 00 00 \n"), std::string::npos);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Bytes(6, 0x00));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Bytes(7, 0x00));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x00);
}

TEST_F(HuNanDecoders, TheSentC6StoresItsAmountAndShowsItsTrailerAsExitNumbers)
{
    unsigned char out[1024];
    int length = 0;
    // Feeds the builder's own output to the decoder, so the two must agree on the layout. The
    // amount comes back from frame offsets 9-12.
    CHuNanProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    const std::string text = Decode(testframes::Received(Bytes(out, out + length), 2, 0x81));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
    EXPECT_NE(text.find("数据域长度：38\n"), std::string::npos);
    // The builder's four tail bytes fall where the decoder reads the exit network and station, so
    // 01020304 is split into two pairs.
    EXPECT_TRUE(text.ends_with("出口收费网络:01 02 \n出口收费站号:03 04 \n"));
}

}  // namespace
