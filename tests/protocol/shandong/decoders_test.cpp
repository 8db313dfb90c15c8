/*
 * Checks the text that the ShanDong decoder writes for each frame type and the trade data it
 * stores on the way. The expected lines are put together from a label and an offset, which works
 * because a numbered frame's bytes hold their own offsets. Where a type's layout depends on the
 * status, the status byte is first set to 00 to get the full text. A good B5 and a C6 also update
 * the global g_tradeTacRecord; a B5 that fails its check must not.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/shandong/shandongprotocol.h"
#include "protocol/tradetacrecord.h"
#include "tests/protocol/shandong/shandongfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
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
    // The starting text separates two outcomes: a type the decoder shows replaces it, and a type
    // it does not show returns "kept" unchanged.
    std::string text = "kept";
    CShanDongProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

// A plain numbered frame has 08 at offset 8, which counts as an error status for B4 and B5; this
// gives a frame that passes as successful.
Bytes Good(unsigned char type, int length)
{
    return WithByte(Numbered(type, length), 8, 0x00);
}

const std::string kMismatch = "数据长度与协议不符\n";
// The two OBU labels differ in their colon, full-width here and ASCII in the next one. Comparison
// is exact, so each frame type needs the right one.
const std::string kObuC = L("OBU号：", 4, 4);
const std::string kObu = L("OBU号:", 4, 4);

class ShanDongDecoders : public shandongtest::ShanDongTest {};

TEST_F(ShanDongDecoders, FramesByTable)
{
    // B4 shows its fields with status 00 at 108 bytes: the last field ends at 105 and two closing
    // bytes follow. With status 01 it must be 11 bytes; 12 bytes, or 107 with status 00, add the
    // mismatch line. B3 and B9 are given status 08 and still show every field, so they are not
    // held to a zero status.
    const struct {
        const char* name;
        Bytes frame;
        std::string text;
    } cases[] = {
        {"B0", Numbered(0xB0, 26),
         "帧类型: B0\n" + L("主状态参数:", 4) + L("PSAM卡1终端机编号：", 5, 6) + L("PSAM卡3终端机编号:", 11, 6) +
             L("算法标识:", 17) + L("厂商代码:", 18) + L("RSU编号:", 19, 3) + L("RSU软件版本号:", 22, 2)},
        {"B2", Good(0xB2, 40),
         "帧类型: B2\n" + kObuC + "执行状态码:00\n" + L("发行商代码：", 9, 8) + L("协约类型:", 17) + L("协约版本:", 18) +
             L("应用序列号：", 19, 8) + L("启用时期：", 27, 4) + L("过期时期：", 31, 4) + L("设备类型:", 35) +
             L("OBU状态：", 36, 2)},
        {"B3 of the 70 bytes the parser takes", Numbered(0xB3, 70),
         "帧类型: B3\n" + kObu + L("执行状态码:", 8) + L("OBU记载的车牌号:", 9, 12) + L("车牌颜色:", 21, 2) +
             L("车辆类型:", 23) + L("车辆用户类型:", 24) + L("车牌尺寸：", 25, 4) + L("车轮数:", 29) + L("车轴数:", 30) +
             L("轴距：", 31, 2) + L("车辆载重：", 33, 3) + L("车辆特征描述：", 36, 16) + L("车辆发动机号：", 52, 16)},
        {"B4", Good(0xB4, 108),
         "帧类型: B4\n" + kObu + "执行状态码:00\n" + L("卡类型:", 9) + L("卡余额:", 10, 4) +
             "/******卡发行信息(0015文件)******/\n" + L("发卡方标识:", 14, 8) + L("卡类型:", 22) + L("卡片版本号:", 23) +
             L("卡片网络编号:", 24, 2) + L("CPU卡片内部编号:", 26, 8) + L("启用时间:", 34, 4) + L("到期时间:", 38, 4) +
             L("车牌号码:", 42, 12) + L("用户类型:", 54) + L("发卡自定义FCI数据:", 55, 2) + L("过站信息:", 57, 40) +
             L("标识站信息:", 97, 9)},
        {"B4 of 11 bytes with status 01", Received(Hex("b4 04050607 01")), "帧类型: B4\n" + kObu + "执行状态码:01\n"},
        {"B4 of 12 bytes with status 01", Received(Hex("b4 04050607 01 00")),
         "帧类型: B4\n" + kObu + "执行状态码:01\n" + kMismatch},
        {"B4 of 107 bytes", Good(0xB4, 107), "帧类型: B4\n" + kObu + "执行状态码:00\n" + kMismatch},
        {"B6", Good(0xB6, 94), "帧类型: B6\n" + kObu + "执行状态码:00\n" + L("000A文件：", 9, 83)},
        {"B9", Numbered(0xB9, 13), "帧类型: B9\n" + kObu + L("执行状态码:", 8) + L("CPU卡脱机交易序号：", 9, 2)},
        {"C0", Numbered(0xC0, 22),
         "帧类型: C0\n" + L("距离当前的秒数:", 4, 4) + L("当前日期时间:", 8, 7) + L("车道模式:", 15) +
             L("最小重读时间：", 16) + L("功率级数：", 17) + L("信道号：", 18) + L("标识站信息：", 19)},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\n" + kObuC},
        {"C2", Numbered(0xC2, 10), "帧类型: C2\n" + kObuC},
        {"C5", Numbered(0xC5, 10), "帧类型: C5\n" + kObuC},
        {"C3", Numbered(0xC3, 57),
         "帧类型: C3\n" + kObuC + L("交易时间：", 8, 7) + L("过站信息（0019文件）：", 15, 40)},
        {"C4", Numbered(0xC4, 19), "帧类型: C4\n" + kObuC + L("标识站信息0009文件：", 8, 9)},
        {"C7 as this variant sends it", Numbered(0xC7, 12), "帧类型: C7\n" + kObuC + L("卡片交易序列号：", 8, 2)},
        {"C9", Numbered(0xC9, 12), "帧类型: C9\n" + kObuC + L("卡交易序号：", 8, 2)},
        {"B7 is not shown", Numbered(0xB7, 20), "kept"},
        {"C8 is not shown", Numbered(0xC8, 20), "kept"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.frame), c.text) << c.name;
}

TEST_F(ShanDongDecoders, AGoodB5StoresItsTacInputsAsACompositeTradeAndC6ItsAmount)
{
    // Offset 28 is the algorithm byte, which numbering would have set to 1c. With 06 there the
    // text must say 06, while the stored trade type is 10 regardless.
    const Bytes b5 = WithByte(Good(0xB5, 36), 28, 0x06);
    EXPECT_EQ(Decode(b5), "帧类型: B5\n" + kObu + "执行状态码:00\n" + L("交易时间:", 9, 7) +
                              L("PSAM卡终端机编号:", 16, 6) + L("PSAM卡交易序号:", 22, 4) + L("CPU卡交易序号:", 26, 2) +
                              "算法标识:06\n" + L("密钥版本号:", 29) + L("TAC码:", 30, 4));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("090a0b0c0d0e0f"));
    // The ShanDong B5 brings the terminal number itself, at 16-21, so it is taken from this frame
    // and needs no earlier B0.
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("101112131415"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("16171819"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x10);

    // Called for its effect on the record; the amount is read from offsets 8-11.
    Decode(Numbered(0xC6, 61));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("08090a0b"));
}

TEST_F(ShanDongDecoders, AB5ThatFailsTheCheckStoresNothing)
{
    // Three ways to fail: status 00 but one byte short, full length with status 08, and the
    // 11-byte form with status 01.
    for (const Bytes& b5 : {Good(0xB5, 35), Numbered(0xB5, 36), Received(Hex("b5 04050607 01"))}) {
        // Cleared for each frame, since the record is global and values from an earlier decode
        // would look like a store by this one.
        g_tradeTacRecord = TradeTacRecord{};
        Decode(b5);
        EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Bytes(6, 0x00));
        EXPECT_EQ(g_tradeTacRecord.tradeType, 0x00);
    }
}

}  // namespace
