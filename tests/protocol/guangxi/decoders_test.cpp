/*
 * Checks the text that DecodeFrame makes of each frame type and the TAC inputs it stores as a side
 * effect. The expected text is put together from labels and offsets, which works because numbered
 * frames hold their own offsets as values. The frames here have their type at offset 3 and their
 * data from 4 on. A type that the decoder does not handle leaves the caller's text as it was,
 * while a handled type replaces it. Decoding a B5 or C6 also changes g_tradeTacRecord.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/guangxi/guangxiprotocol.h"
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
    // A run ends in a space before the newline and a single byte does not: offsets 4 to 7 give "04
    // 05 06 07 " and offset 8 alone gives "08".
    return std::string(label) + (count == 1 ? Byte(offset) : HexRun(offset, count)) + "\n";
}

std::string Decode(const Bytes& frame)
{
    std::string text;
    CGuangXiProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

const std::string kObu = L("OBU号：", 4, 4);

const std::string kPassStationHeading = "/*******过站信息(0019文件)*******/\n";

// The pass-station body and the four reserved bytes after it, from b on.
std::string PassStationLines(int b)
{
    // Covers 40 bytes, 36 of body and 4 reserved. What follows starts at b + 40: the trade time is
    // at 48 in a C3, where b is 8, and at 52 in a C6, where b is 12.
    return L("入口收费路网号:", b, 2) + L("入口收费站号:", b + 2, 2) +
           L("入口收费车道号:", b + 4) + L("入口时间:", b + 5, 4) + L("车型:", b + 9) + L("流通状态:", b + 10) +
           L("标识站:", b + 11, 9) + L("收费员工号:", b + 20, 3) + L("入口班次:", b + 23) + L("车牌号码:", b + 24, 12) +
           L("预留:", b + 36, 4);
}

class GuangXiDecoders : public guizhoutest::GuiZhouTest {};

TEST_F(GuangXiDecoders, FramesByTable)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const std::string mismatch = "数据长度与协议不符\n";
    const std::string b3Lines = kObu + L("执行状态码:", 8) + L("OBU记载的车牌号：", 9, 12) + L("车牌颜色：", 21, 2) +
                                L("车辆类型:", 23) + L("车辆用户类型:", 24) + L("车牌尺寸：", 25, 4) + L("车轮数:", 29) +
                                L("车轴数:", 30) + L("轴距：", 31, 2) + L("车辆载重：", 33, 3);
    // The status line is passed in because a numbered frame has 08 in the status byte, while one
    // row overwrites it with 00. The label 卡类型 comes twice on purpose: once for byte 13 and once
    // for byte 22 inside file 0015.
    const auto b4Lines = [&](const std::string& statusLine) {
        return kObu + statusLine + L("卡余额：", 9, 4) + L("卡类型:", 13) + "/******卡发行信息(0015文件)******/\n" +
               L("发卡方标识:", 14, 8) + L("卡类型:", 22) + L("卡片版本号:", 23) + L("卡片网络编号:", 24, 2) +
               L("CPU卡片内部编号:", 26, 8) + L("启用时间:", 34, 4) + L("到期时间:", 38, 4) + L("车牌号码:", 42, 12) +
               L("用户类型:", 54) + L("发卡自定义FCI数据:", 55, 2) + kPassStationHeading + L("复合应用类型标识符:", 57) +
               L("记录长度:", 58) + L("应用锁定标志:", 59) + PassStationLines(60);
    };
    // For a B2, status and length have to agree. Status 00 needs the 50 bytes, so 38 bytes give
    // the mismatch line; an error status goes with the short form, so 50 bytes with status 08 give
    // the mismatch line too. In both cases the OBU and the status are still printed first.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 26),
         "帧类型: B0\n" + L("主状态参数:", 4) + L("PSAM卡1终端机编号：", 5, 6) + L("PSAM卡2终端机编号：", 11, 6) +
             L("算法标识：", 17) + L("厂商代码:", 18) + L("RSU编号：", 19, 3) + L("RSU软件版本号：", 22, 2)},
        {"B2 of 50 bytes", WithByte(Numbered(0xB2, 50), 8, 0x00),
         "帧类型: B2\n" + kObu + "执行状态码:00\n" + L("发行商代码：", 9, 8) + L("协约类型:", 17) + L("协约版本:", 18) +
             L("应用序列号：", 19, 8) + L("启用时期：", 27, 4) + L("过期时期：", 31, 4) + L("绑定IC卡卡号：", 35, 10) +
             L("设备类型:", 45) + L("OBU状态：", 46, 2)},
        {"B2 of 38 bytes", WithByte(Numbered(0xB2, 38), 8, 0x00), "帧类型: B2\n" + kObu + "执行状态码:00\n" + mismatch},
        {"B2 short error form", testframes::Received(Hex("b2 04050607 05")), "帧类型: B2\n" + kObu + "执行状态码:05\n"},
        {"B2 full length with an error status", Numbered(0xB2, 50),
         "帧类型: B2\n" + kObu + L("执行状态码:", 8) + mismatch},
        {"B3", Numbered(0xB3, 70),
         "帧类型: B3\n" + b3Lines + L("车辆特征描述：", 36, 16) + L("车辆发动机号：", 52, 16)},
        {"B4 with status 00", WithByte(Numbered(0xB4, 102), 8, 0x00), "帧类型: B4\n" + b4Lines("执行状态码:00\n")},
        // No status branch: the whole layout whatever the status.
        {"B4 with an error status", Numbered(0xB4, 102), "帧类型: B4\n" + b4Lines(L("执行状态码:", 8))},
        {"B5", Numbered(0xB5, 43),
         "帧类型: B5\n" + kObu + L("执行状态码:", 8) + L("交易时间：", 9, 7) + L("PSAM卡终端机编号：", 16, 6) +
             L("PSAM卡交易序号：", 22, 4) + L("CPU卡交易序号：", 26, 2) + L("交易类型:", 28) + L("交易后余额：", 29, 4) +
             L("TAC码：", 33, 4) + L("写系统时间：", 37, 4)},
        {"C0", Numbered(0xC0, 21),
         "帧类型: C0\n" + L("距离当前的秒数：", 4, 4) + L("当前日期时间：", 8, 7) + L("车道模式：", 15) +
             L("最小重读时间：", 16) + L("功率级数：", 17) + L("信道号：", 18)},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\n" + kObu},
        {"C2", Numbered(0xC2, 10), "帧类型: C2\n" + kObu},
        {"C8", Numbered(0xC8, 10), "帧类型: C8\n" + kObu},
        {"C9", Numbered(0xC9, 10), "帧类型: C9\n" + kObu},
        {"C3", Numbered(0xC3, 57), "帧类型: C3\n" + kObu + kPassStationHeading + PassStationLines(8) + L("交易时间：", 48, 7)},
        {"C6", Numbered(0xC6, 61),
         "帧类型: C6\n" + kObu + L("扣款额：", 8, 4) + kPassStationHeading + PassStationLines(12) + L("交易时间：", 52, 7)},
        {"BC", testframes::Received(Hex("bc 02 07 08")), "帧类型: BC\n扫描区域个数: 2\n扫描区域号: 07 08 \n"},
        {"B6", Numbered(0xB6, 40), "kept"},
        {"B7", Numbered(0xB7, 12), "kept"},
        {"B8", Numbered(0xB8, 11), "kept"},
        {"B9", Numbered(0xB9, 13), "kept"},
        {"C7", Numbered(0xC7, 76), "kept"},
    };
    for (const Case& c : cases) {
        // The starting text tells the two outcomes apart: rows that expect "kept" were not
        // touched, and in the other rows the word must be gone.
        std::string text = "kept";
        CGuangXiProtocol::DecodeFrame(text, c.frame.data(), static_cast<int>(c.frame.size()));
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(GuangXiDecoders, B5StoresTheTacInputsInTheParserOrder)
{
    // Only the side effect matters here, so the returned text is dropped. The trade type is byte
    // 28, which is 0x1C.
    Decode(Numbered(0xB5, 43));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("090a0b0c0d0e0f"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("101112131415"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("16171819"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1C);
}

TEST_F(GuangXiDecoders, C6StoresTheAmount)
{
    // The numbered frame leaves 08090a0b as the amount first, so the 000001f4 checked further down
    // can only come from the second decode.
    Decode(Numbered(0xC6, 61));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("08090a0b"));

    unsigned char out[1024];
    int length = 0;
    CGuangXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    // Wraps a built body into a frame and decodes it, which ties the builder's field order to the
    // decoder's: the amount comes first, then the body, the reserved bytes and the time.
    const std::string text = Decode(testframes::Received(Bytes(out, out + length), 2, 0x81));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
    EXPECT_NE(text.find("扣款额：00 00 01 f4 \n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("预留:01 02 03 04 \n交易时间：20 24 03 05 07 08 09 \n"));
}

}  // namespace
