/*
 * Feeds whole frames to the ShanXi DecodeFrame and compares the text it produces line by line.
 * Most bytes in the numbered frames equal their own offset, so an expected line also states where
 * the decoder must read. Decoding has a side effect as well: B5 and C6 frames leave values in the
 * global g_tradeTacRecord, which the last two tests examine.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/shanxi/shanxiprotocol.h"
#include "protocol/tradetacrecord.h"
#include "tests/protocol/shanxi/shanxifixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::PassStationLines;
using testframes::Received;
using testframes::WithByte;

// One line of a numbered frame: a single byte as "%2.2x", several as
// "%.2x " runs; each byte holds its offset.
std::string L(const char* label, int offset, int count = 1)
{
    return std::string(label) + (count == 1 ? Byte(offset) : HexRun(offset, count)) + "\n";
}

std::string Decode(const Bytes& frame)
{
    // The seed text separates two outcomes: a shown frame replaces it, while a frame type the
    // decoder skips leaves "kept" standing.
    std::string text = "kept";
    CShanXiProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

Bytes Good(unsigned char type, int length)
{
    // Plain numbering would put 08 in the status byte at offset 8, and a B2 shows its body with
    // status 00, so that byte is set apart.
    return WithByte(Numbered(type, length), 8, 0x00);
}

// For a B2 this line appears when length and status disagree: 38 bytes with status 00, or 40 bytes
// with status 01. An 11-byte frame with status 01 is a proper error form and ends after the
// status.
const std::string kMismatch = "数据与协议不符\n";
const std::string kObu = L("OBU号：", 4, 4);

// The card rows of B4 up to the 0015 file's FCI data.
const std::string kB4Card = L("卡类型:", 9) + L("卡余额：", 10, 4) + "/******卡发行信息(0015文件)******/\n" +
                            L("发卡方标识:", 14, 8) + L("卡类型:", 22) + L("卡片版本号:", 23) + L("卡片网络编号:", 24, 2) +
                            L("CPU卡片内部编号:", 26, 8) + L("启用时间:", 34, 4) + L("到期时间:", 38, 4) +
                            L("车牌号码:", 42, 12) + L("用户类型:", 54) + L("发卡自定义FCI数据:", 55, 2);

class ShanXiDecoders : public shanxitest::ShanXiTest {};

TEST_F(ShanXiDecoders, FramesByTable)
{
    // The last field covers offsets 36-37; BCC and end byte follow at 38 and 39, which gives the
    // 40 bytes of the full form.
    const std::string b2Body = L("发行商代码：", 9, 8) + L("协约类型:", 17) + L("协约版本:", 18) +
                               L("应用序列号：", 19, 8) + L("启用时期：", 27, 4) + L("过期时期：", 31, 4) +
                               L("设备类型:", 35) + L("OBU状态：", 36, 2);
    // Lengths follow from the last field plus two closing bytes. In the 99-byte B4 the body takes
    // 57-92, the vehicle kind 93 and the reserved bytes 94-96. In the 91-byte one the plate still
    // spans 81-92, so it runs over the BCC (00) at 89 and the end byte (ff) at 90, and everything
    // after that prints as 00.
    const struct {
        const char* name;
        Bytes frame;
        std::string text;
    } cases[] = {
        {"B0", Numbered(0xB0, 32),
         "帧类型: B0\n" + L("主状态参数:", 4) + L("PSAM卡个数：", 5) + L("PSAM卡1终端机编号：", 6, 6) +
             L("PSAM卡2终端机编号：", 12, 6) + L("算法标识：", 18) + L("RSU厂商代码：", 19) + L("RSU编号：", 20, 3) +
             L("RSU软件版本号：", 23, 2) + L("保留字节：", 25, 5)},
        {"B2", Good(0xB2, 40), "帧类型: B2\n" + kObu + "执行状态码:00\n" + b2Body},
        {"B2 of 38 bytes", Good(0xB2, 38), "帧类型: B2\n" + kObu + "执行状态码:00\n" + kMismatch},
        {"B2 of 11 bytes with status 01", Received(Hex("b2 04050607 01")), "帧类型: B2\n" + kObu + "执行状态码:01\n"},
        {"B2 of 40 bytes with status 01", WithByte(Good(0xB2, 40), 8, 0x01),
         "帧类型: B2\n" + kObu + "执行状态码:01\n" + kMismatch},
        {"B3", Numbered(0xB3, 27),
         "帧类型: B3\n" + kObu + L("执行状态码:", 8) + L("OBU记载的车牌号：", 9, 12) + L("车牌颜色：", 21, 2) +
             L("车辆类型:", 23) + L("车辆用户类型:", 24)},
        {"B4", Numbered(0xB4, 99),
         "帧类型: B4\n" + kObu + L("执行状态码:", 8) + kB4Card + "/***********过站信息**********/\n" +
             PassStationLines(57) + L("车辆种类:", 93) + L("预留:", 94, 3)},
        // A type-01 card shows in the same layout: BCC, end byte and the
        // cleared buffer fill its last fields.
        {"B4 of card type 01", Numbered(0xB4, 91),
         "帧类型: B4\n" + kObu + L("执行状态码:", 8) + kB4Card + "/***********过站信息**********/\n" +
             "入口收费路网号:39 3a \n入口收费站号:3b 3c \n入口收费车道号:3d\n入口时间:3e 3f 40 41 \n车型:42\n"
             "流通状态:43\n标识站:44 45 46 47 48 49 4a 4b 4c \n收费员工号:4d 4e 4f \n入口班次:50\n"
             "车牌号码:51 52 53 54 55 56 57 58 00 ff 00 00 \n车辆种类:00\n预留:00 00 00 \n"},
        {"B5 of 21 bytes", Numbered(0xB5, 21),
         "帧类型: B5\n" + kObu + L("执行状态码:", 8) + L("写系统时间：", 9, 4) + L("PSAM卡终端机编号：", 13, 6)},
        {"B5 of 43 bytes", Numbered(0xB5, 43),
         "帧类型: B5\n" + kObu + L("执行状态码:", 8) + L("写系统时间：", 9, 4) + L("PSAM卡终端机编号：", 13, 6) +
             L("交易时间：", 19, 7) + L("交易类型:", 26) + L("TAC码：", 27, 4) + L("CPU卡交易序号：", 31, 2) +
             L("PSAM卡交易序号：", 33, 4) + L("交易后余额：", 37, 4)},
        {"C0", Numbered(0xC0, 22),
         "帧类型: C0\n" + L("距离当前的秒数：", 4, 4) + L("当前日期时间：", 8, 7) + L("车道模式：", 15) +
             L("最小重读时间：", 16) + L("功率级数：", 17) + L("信道号：", 18) + L("交易类型：", 19)},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\n" + kObu},
        {"C2", Numbered(0xC2, 11), "帧类型: C2\n" + kObu + L("StopType：", 8)},
        {"C3", Numbered(0xC3, 65),
         "帧类型: C3\n" + kObu + L("CPU卡一级分散因子：", 8, 8) + L("交易顺序号：", 16, 4) + L("交易时间：", 20, 7) +
             L("过站信息（0012文件）：", 27, 36)},
        {"C6", Numbered(0xC6, 61),
         "帧类型: C6\n" + kObu + L("扣款额：", 8, 4) + "/**********过站信息********/\n" + PassStationLines(12) +
             L("车辆种类:", 48) + L("预留:", 49, 3) + L("交易时间：", 52, 7)},
        {"C7", Numbered(0xC7, 17), "帧类型: C7\n" + kObu + L("交易时间：", 8, 7)},
        {"B6 is not shown", Good(0xB6, 94), "kept"},
        {"B7 is not shown", Good(0xB7, 20), "kept"},
        {"C4 is not shown", Numbered(0xC4, 19), "kept"},
        {"C5 is not shown", Numbered(0xC5, 10), "kept"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.frame), c.text) << c.name;
}

TEST_F(ShanXiDecoders, B5StoresTheTerminalAlwaysAndTheTradeInputsFromTheLongForm)
{
    // The short form has to be decoded first. The long form fills trade time and type, and the
    // zero checks below could not hold after it.
    Decode(Numbered(0xB5, 21));
    // The terminal number sits at offsets 13-18 in both forms, hence 0d to 12.
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0d0e0f101112"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Bytes(7, 0x00));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x00);

    Decode(Numbered(0xB5, 43));
    // Offsets in hex again: time at 19-25 (13 to 19), type at 26 (1a) and the PSAM serial at 33-36
    // (21 to 24).
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("13141516171819"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1A);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("21222324"));
}

TEST_F(ShanXiDecoders, ASentC6StoresItsAmountAndAC7Nothing)
{
    Decode(Numbered(0xC6, 61));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("08090a0b"));
    // Without this reset the amount from the C6 would still be there, and the check after the C7
    // would fail.
    g_tradeTacRecord = TradeTacRecord{};
    Decode(Numbered(0xC7, 17));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Bytes(4, 0x00));
}

}  // namespace
