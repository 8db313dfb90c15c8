/*
 * Checks the text and the stored TAC inputs that CGuiZhouProtocol::DecodeFrame produces from raw
 * frames. Numbered frames carry their own offsets as payload, so an expected line built by L
 * proves which bytes the decoder read. The helpers chain such lines into whole layouts, and one
 * table compares them with the decoder's full output. The later tests follow its side effect:
 * decoding B5, C6 or C7 writes g_tradeTacRecord, which outlives the call. One test closes the loop
 * by decoding what BuildC6 produced.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/guizhou/guizhouprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/guizhou/guizhoufixture.h"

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
    // A single byte prints without a trailing space, a run with a space after each byte: offset 8
    // alone gives "08", offsets 4 and 5 give "04 05 ". Texts are compared whole, so the difference
    // counts.
    return std::string(label) + (count == 1 ? Byte(offset) : HexRun(offset, count)) + "\n";
}

// Starts from an empty string, so it cannot show that a frame left the caller's text alone. The
// table test calls DecodeFrame itself for that.
std::string Decode(const Bytes& frame)
{
    std::string text;
    CGuiZhouProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

// The type byte sits at offset 3 and the OBU number follows it, so the bytes expected here are 04
// 05 06 07.
const std::string kObu = L("OBU号：", 4, 4);

// The 40-byte pass-station body, with b as the offset of its first byte after the three head
// bytes. The last field starts at b + 36 and takes four bytes, so a frame needs b + 40 bytes plus
// its two closing bytes.
std::string PassStationLines(int b)
{
    return L("入口收费路网号:", b, 2) + L("入口收费站号:", b + 2, 2) + L("入口收费车道号:", b + 4) +
           L("入口时间:", b + 5, 4) + L("车型:", b + 9) + L("流通状态:", b + 10) + L("标识站:", b + 11, 9) +
           L("收费员工号:", b + 20, 3) + L("入口班次:", b + 23) + L("车牌号码:", b + 24, 12) + L("预留:", b + 36, 4);
}

// The card part of a good B4, without gaps from offset 9: file 0015 takes 20 to 62, file 000E
// takes 63 to 132, and the 0019 head takes 133 to 135. The station body then starts at 136 and
// ends at 175, which with two closing bytes makes the 178 bytes of the table's frame.
std::string B4CardLines()
{
    return L("卡类型:", 9) + L("物理卡类型:", 10) + L("交易类型:", 11) + L("卡余额：", 12, 4) + L("物理卡号：", 16, 4) +
           "/******卡发行信息(0015文件)******/\n" + L("发卡方标识:", 20, 8) + L("卡类型:", 28) + L("卡片版本号:", 29) +
           L("卡片网络编号:", 30, 2) + L("CPU卡片内部编号:", 32, 8) + L("启用时间:", 40, 4) + L("到期时间:", 44, 4) +
           L("车牌号码:", 48, 12) + L("用户类型:", 60) + L("发卡自定义FCI数据:", 61, 2) +
           "/卡片发行附属文件信息（000E文件）/\n" + L("银行卡卡号:", 63, 8) + L("优惠路段范围:", 71) +
           L("优惠路段代码:", 72, 4) + L("车型:", 76) + L("跟车标志:", 77) + L("单位名称:", 78, 30) +
           L("车客货类别:", 108) + L("核载:", 109, 7) + L("包缴类型:", 116) + L("包缴参数1:", 117, 4) +
           L("包缴参数2:", 121, 4) + L("车牌照颜色:", 125, 2) + L("保留:", 127, 6) +
           "/*******过站信息(0019文件)*******/\n" + L("复合应用类型标识符:", 133) + L("记录长度:", 134) +
           L("应用锁定标志:", 135) + PassStationLines(136);
}

// The part C6 and C7 share after the division factor. The 0019 head fills 31 to 33, so from is 34
// in both uses, and 34 + 40 + 2 gives the 76 bytes of these frames.
std::string DeductionLines(int from)
{
    return L("交易顺序号：", 16, 4) + L("扣款额：", 20, 4) + L("交易时间：", 24, 7) +
           "/*******过站信息(0019文件)*******/\n" + L("复合应用类型标识符:", 31) + L("记录长度:", 32) +
           L("应用锁定标志:", 33) + PassStationLines(from);
}

class GuiZhouDecoders : public guizhoutest::GuiZhouTest {};

TEST_F(GuiZhouDecoders, FramesByTable)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // Two records of 23 bytes start at offset 10: 10 + 2 * 23 + 2 closing bytes = 58. Byte 9 has
    // to be overwritten, since its numbered value would announce nine records.
    const Bytes b7 = WithByte(Numbered(0xB7, 58), 9, 2);
    // Takes the place of the remaining fields when the length is wrong. The lines before it, up to
    // the status or the record count, are still expected.
    const std::string mismatch = "数据长度与协议不符\n";
    const Case cases[] = {
        {"B0", Numbered(0xB0, 27),
         "帧类型: B0\n" + L("主状态参数:", 4) + L("PSAM卡个数：", 5) + L("PSAM卡1终端机编号：", 6, 6) +
             L("PSAM卡2终端机编号：", 12, 6) + L("算法标识：", 18) + L("RSU厂商代码：", 19, 2) + L("RSU编号：", 21, 2) +
             L("RSU软件版本号：", 23, 2)},
        {"B2 of 38 bytes", WithByte(Numbered(0xB2, 38), 8, 0x00),
         "帧类型: B2\n" + kObu + "执行状态码:00\n" + L("发行商代码：", 9, 8) + L("应用序列号：", 17, 8) +
             L("启用时期：", 25, 4) + L("过期时期：", 29, 4) + L("设备类型:", 33) + L("OBU状态：", 34, 2)},
        {"B2 of the national length", WithByte(Numbered(0xB2, 41), 8, 0x00),
         "帧类型: B2\n" + kObu + "执行状态码:00\n" + mismatch},
        {"B2 short error form", testframes::Received(Hex("b2 04050607 05")),
         "帧类型: B2\n" + kObu + "执行状态码:05\n"},
        {"B2 full length with an error status", WithByte(Numbered(0xB2, 38), 8, 0x05),
         "帧类型: B2\n" + kObu + "执行状态码:05\n" + mismatch},
        {"B3", Numbered(0xB3, 38),
         "帧类型: B3\n" + kObu + L("执行状态码:", 8) + L("OBU记载的车牌号：", 9, 12) + L("车牌颜色：", 21, 2) +
             L("车辆类型:", 23) + L("车辆用户类型:", 24) + L("车牌尺寸：", 25, 4) + L("车轮数:", 29) + L("车轴数:", 30) +
             L("轴距：", 31, 2) + L("车辆载重：", 33, 3)},
        // The headed 0019 layout whatever the card type.
        {"B4", WithByte(Numbered(0xB4, 178), 8, 0x00),
         "帧类型: B4\n" + kObu + "执行状态码:00\n" + B4CardLines()},
        {"B4 with an error status", Numbered(0xB4, 171),
         "帧类型: B4\n" + kObu + L("执行状态码:", 8) + L("卡片序列号：", 9, 8)},
        {"B5", Numbered(0xB5, 43),
         "帧类型: B5\n" + kObu + L("执行状态码:", 8) + L("写文件时间：", 9, 4) + L("PSAM卡终端机编号：", 13, 6) +
             L("交易时间：", 19, 7) + L("交易类型:", 26) + L("TAC码：", 27, 4) + L("CPU卡交易序号：", 31, 2) +
             L("PSAM卡交易序号：", 33, 4) + L("交易后余额：", 37, 4)},
        {"B7 with two records", b7,
         "帧类型: B7\n" + kObu + L("执行状态码:", 8) + "交易记录条数:02\n" + HexRun(10, 23) + "\n" + HexRun(33, 23) +
             "\n"},
        {"B7 a byte short", Bytes(b7.begin(), b7.end() - 1),
         "帧类型: B7\n" + kObu + L("执行状态码:", 8) + "交易记录条数:02\n" + mismatch},
        {"C0 without its last byte", testframes::Received(Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01"), 2, 0x81),
         "帧类型: C0\n距离当前的秒数：65 e6 c4 d9 \n当前日期时间20 24 03 05 07 08 00 \n车道模式：04\n"
         "最小重读时间：05\n功率级数：1f\n信道号：01\n"},
        {"C1", Numbered(0xC1, 18), "帧类型: C1\n" + kObu + L("OBU一级分散因子：", 8, 8)},
        {"C2", Numbered(0xC2, 11), "帧类型: C2\n" + kObu + L("StopType：", 8)},
        {"C3", Numbered(0xC3, 57), "帧类型: C3\n" + kObu + L("过站信息（0019文件）：", 8, 40) + L("交易时间：", 48, 7)},
        {"C6", Numbered(0xC6, 76), "帧类型: C6\n" + kObu + L("CPU卡一级分散因子", 8, 8) + DeductionLines(34)},
        {"C7", Numbered(0xC7, 76), "帧类型: C7\n" + kObu + L("CPU卡一级分散因子：", 8, 8) + DeductionLines(34)},
        {"C8", Numbered(0xC8, 11), "帧类型: C8\n" + kObu + L("交易记录条数:", 8)},
        {"BC", testframes::Received(Hex("bc 01 07")), "帧类型: BC\n扫描区域个数: 1\n扫描区域号: 07 \n"},
        // Frames this region does not decode keep the caller's text.
        {"B6", Numbered(0xB6, 40), "kept"},
        {"B8", Numbered(0xB8, 11), "kept"},
        {"B9", Numbered(0xB9, 13), "kept"},
        {"C9", Numbered(0xC9, 10), "kept"},
        {"nothing", Bytes{}, "kept"},
    };
    for (const Case& c : cases) {
        std::string text = "kept";
        // The preset text tells two outcomes apart: a decoded type replaces it completely, while
        // an unhandled type or an empty frame leaves it. An empty vector may also pass a null
        // pointer here, together with length 0.
        CGuiZhouProtocol::DecodeFrame(text, c.frame.data(), static_cast<int>(c.frame.size()));
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(GuiZhouDecoders, BB)
{
    // Only the heading is pinned for BB; the lines after it may change without failing this test.
    EXPECT_TRUE(Decode(testframes::Received(Hex("bb 01 00 64 00 c8"))).starts_with("帧类型: BB\n"));
}

// The expected values are offsets in hex: the terminal number from 13 (0d), the time from 19 (13),
// the trade type at 26 (1A) and the PSAM serial from 33 (21). ParseB5 is tested against a
// different field order for the same frame type, so offsets cannot be carried over from one to the
// other.
TEST_F(GuiZhouDecoders, B5StoresTheTacInputsFromItsOwnOffsets)
{
    Decode(Numbered(0xB5, 43));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0d0e0f101112"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("13141516171819"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1A);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("21222324"));
    // Holds only if the amount was zero before the decode, so the record must not carry values
    // over from an earlier test.
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("00000000")) << "not a B5 input";
}

TEST_F(GuiZhouDecoders, C6AndC7StoreTheAmount)
{
    Decode(Numbered(0xC6, 76));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("14151617"));
    // Both types keep the amount at offsets 20 to 23, so a plain numbered C7 would expect the
    // value the C6 has just left. The changed last byte proves that the C7 wrote it again.
    Decode(WithByte(Numbered(0xC7, 76), 23, 0x99));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("14151699"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0) << "only the amount";
}

TEST_F(GuiZhouDecoders, ASentC6DecodesBackToItsFields)
{
    unsigned char out[1024];
    int length = 0;
    CGuiZhouProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    // BuildC6 yields only the body, from the type byte on. Received wraps it into a frame, which
    // moves each field to the offset where DecodeFrame looks for it.
    const std::string text = Decode(testframes::Received(Bytes(out, out + length), 2, 0x81));
    EXPECT_NE(text.find("扣款额：00 00 01 f4 \n交易时间：20 24 03 05 07 08 09 \n"), std::string::npos);
    EXPECT_NE(text.find("复合应用类型标识符:aa\n记录长度:29\n应用锁定标志:00\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n预留:01 02 03 04 \n"));
}

// A count of 255 would need 10 + 255 * 23 + 2 = 5877 bytes, but 20 arrive. The count is still
// printed as received, and the length check has to stop the decoder before it reads a record past
// the buffer.
TEST_F(GuiZhouDecoders, ACountOf255OnAShortB7PrintsNoRecord)
{
    const Bytes frame = WithByte(Numbered(0xB7, 20), 9, 0xFF);
    EXPECT_EQ(Decode(frame), "帧类型: B7\n" + kObu + L("执行状态码:", 8) + "交易记录条数:ff\n数据长度与协议不符\n");
}

}  // namespace
