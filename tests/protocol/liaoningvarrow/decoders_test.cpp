/*
 * Feeds frames to DecodeFrame and compares the text it produces, then checks the values it leaves
 * in g_tradeTacRecord. Most frames are numbered, each byte holding its own offset, so an expected
 * line names the offsets a field is read from and a shifted field shows at once. In a frame the
 * type stands at offset 3, the OBU number at 4-7, and two bytes follow the body. Decoding is thus
 * more than display: a B5 and then a C6 together fill the TAC inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/liaoningvarrow/liaoningvarrowfixture.h"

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
    // A single byte has no space after it, while a run ends in one: offset 21 gives "15", offsets
    // 4 to 7 give "04 05 06 07 ". The expected texts depend on that difference.
    return std::string(label) + (count == 1 ? Byte(offset) : HexRun(offset, count)) + "\n";
}

std::string Decode(const Bytes& frame)
{
    // A frame the decoder does not handle comes back as "previous text", which shows that the
    // output was left alone.
    return testframes::Decode(CLiaoNingVarrowProtocol::DecodeFrame, frame);
}

// The OBU number as the replies label it, and as the sent frames do.
const std::string kReplyObu = L("OBU号:", 4, 4);
// The two labels differ only in the colon, which is full-width here. The expected B2 texts use
// this one as well.
const std::string kSentObu = L("OBU号：", 4, 4);
// Comes after the fields that were already printed, so a rejected frame still shows its OBU
// number, its status and, for a B7 with status 00, its count.
const std::string kMismatch = "数据长度与协议不符\n";

// The headed 0019 file from its first byte b: header, pass-station body,
// four reserved bytes.
std::string File0019Lines(int b)
{
    // The file takes 3 + 36 + 4 = 43 bytes. In a B4 it starts at 56 and ends at 98, which with the
    // two closing bytes gives the 101 of the frame.
    return "/*******过站信息(0019文件)*******/\n" + L("复合应用类型标识符:", b) + L("记录长度:", b + 1) +
           L("应用锁定标志:", b + 2) + L("入口收费路网号:", b + 3, 2) + L("入口收费站号:", b + 5, 2) +
           L("入口收费车道号:", b + 7) + L("入口时间:", b + 8, 4) + L("车型:", b + 12) + L("流通状态:", b + 13) +
           L("标识站:", b + 14, 9) + L("收费员工号:", b + 23, 3) + L("入口班次:", b + 26) + L("车牌号码:", b + 27, 12) +
           L("预留:", b + 39, 4);
}

// A B7 with status 00 and the count byte count, length bytes long.
Bytes B7(int count, int length)
{
    // The status has to be set, since the numbering would leave 08 there and the decoder would
    // take the frame for an error. Records start at 10, so n of them need 12 + 23 * n bytes: 35
    // for one, 58 for two.
    return WithByte(WithByte(Numbered(0xB7, length), 8, 0x00), 9, static_cast<unsigned char>(count));
}

class LiaoNingVarrowDecoders : public liaoningvarrowtest::LiaoNingVarrowTest {};

TEST_F(LiaoNingVarrowDecoders, FramesByTable)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // B2 and B7 are tested for status and length: status 00 needs the full length, an error status
    // needs the 11-byte form, and other pairings end in the mismatch line. B3, B4 and B5 carry the
    // numbered status 08 here and are still shown in full. C3 has no file header, so its 0019 data
    // is printed as one run of 36 + 4 = 40 bytes.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 25),
         "帧类型: B0\n" + L("主状态参数:", 4) + L("PSAM卡终端机编号:", 5, 6) + L("算法标识:", 11) + L("厂商代码:", 12) +
             L("RSU编号:", 13, 3) + L("RSU软件版本号:", 16, 2) + L("保留字节:", 18, 5)},
        {"B2 of 38 bytes", WithByte(Numbered(0xB2, 38), 8, 0x00),
         "帧类型: B2\n" + kSentObu + "执行状态码:00\n" + L("发行商代码：", 9, 8) + L("应用序列号：", 17, 8) +
             L("启用时期：", 25, 4) + L("过期时期：", 29, 4) + L("设备类型:", 33) + L("OBU状态：", 34, 2)},
        {"B2 of 40 bytes", WithByte(Numbered(0xB2, 40), 8, 0x00),
         "帧类型: B2\n" + kSentObu + "执行状态码:00\n" + kMismatch},
        {"B2 short error form", Received(Hex("b2 04050607 01")), "帧类型: B2\n" + kSentObu + "执行状态码:01\n"},
        {"B3", Numbered(0xB3, 70),
         "帧类型: B3\n" + kReplyObu + L("执行状态码:", 8) + L("OBU记载的车牌号:", 9, 12) + L("车牌颜色:", 21, 2) +
             L("车辆类型:", 23) + L("车辆用户类型:", 24) + L("车牌尺寸：", 25, 4) + L("车轮数:", 29) +
             L("车轴数:", 30) + L("轴距：", 31, 2) + L("车辆载重：", 33, 3) + L("车辆特征描述：", 36, 16) +
             L("车辆发动机号：", 52, 16)},
        // No status or length test.
        {"B4", Numbered(0xB4, 101),
         "帧类型: B4\n" + kReplyObu + L("执行状态码:", 8) + L("卡余额:", 9, 4) +
             "/******卡发行信息(0015文件)******/\n" + L("发卡方标识:", 13, 8) + L("卡类型:", 21) +
             L("卡片版本号:", 22) + L("卡片网络编号:", 23, 2) + L("CPU卡片内部编号:", 25, 8) + L("启用时间:", 33, 4) +
             L("到期时间:", 37, 4) + L("车牌号码:", 41, 12) + L("用户类型:", 53) + L("发卡自定义FCI数据:", 54, 2) +
             File0019Lines(56)},
        {"B5", Numbered(0xB5, 43),
         "帧类型: B5\n" + kReplyObu + L("执行状态码:", 8) + L("写文件时间:", 9, 4) + L("PSAM卡终端机编号:", 13, 6) +
             L("交易时间:", 19, 7) + L("交易类型:", 26) + L("TAC码:", 27, 4) + L("CPU卡交易序号:", 31, 2) +
             L("PSAM交易序号:", 33, 4) + L("交易后余额:", 37, 4)},
        {"B7 with two records", B7(2, 58),
         "帧类型: B7\n" + kReplyObu + "执行状态码:00\n交易记录条数:02\n" + HexRun(10, 23) + "\n" + HexRun(33, 23) +
             "\n"},
        {"B7 with one record", B7(1, 35),
         "帧类型: B7\n" + kReplyObu + "执行状态码:00\n交易记录条数:01\n" + HexRun(10, 23) + "\n"},
        {"B7 a byte short of its count", B7(2, 57),
         "帧类型: B7\n" + kReplyObu + "执行状态码:00\n交易记录条数:02\n" + kMismatch},
        {"B7 short error form", Received(Hex("b7 04050607 01")), "帧类型: B7\n" + kReplyObu + "执行状态码:01\n"},
        {"B7 of 12 bytes with an error status", Received(Hex("b7 04050607 01 00")),
         "帧类型: B7\n" + kReplyObu + "执行状态码:01\n" + kMismatch},
        {"C0 without its last byte", Received(Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01"), 2, 0x81),
         "帧类型: C0\n距离当前的秒数:65 e6 c4 d9 \n当前日期时间:20 24 03 05 07 08 00 \n车道模式:04\n"
         "最小重读时间:05\n功率级数:1f\n信道号:01\n"},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\n" + kSentObu},
        {"C2", Numbered(0xC2, 10), "帧类型: C2\n" + kSentObu},
        {"C3", Numbered(0xC3, 57),
         "帧类型: C3\n" + kSentObu + L("过站信息（0019文件）：", 8, 40) + L("交易时间：", 48, 7)},
        {"C6", Numbered(0xC6, 64),
         "帧类型: C6\n" + kSentObu + L("扣款额：", 8, 4) + L("交易时间：", 12, 7) + File0019Lines(19)},
        {"C7", Numbered(0xC7, 11), "帧类型: C7\n" + kSentObu + L("交易记录条数:", 8)},
        {"C8", Numbered(0xC8, 12), "帧类型: C8\n" + kSentObu + L("卡交易序号：", 8, 2)},
        {"BC", Received(Hex("bc 01 07")), "帧类型: BC\n扫描区域个数: 1\n扫描区域号: 07 \n"},
        // Frames this region does not decode keep the caller's text.
        {"B6", Numbered(0xB6, 40), "previous text"},
        {"B8", Numbered(0xB8, 11), "previous text"},
        {"B9", Numbered(0xB9, 13), "previous text"},
        {"C4", Numbered(0xC4, 10), "previous text"},
        {"nothing", Bytes{}, "previous text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.frame), c.text) << c.name;
}

TEST_F(LiaoNingVarrowDecoders, BB)
{
    // Only the first line is pinned down; the text after it is left open.
    EXPECT_TRUE(Decode(Received(Hex("bb 01 00 64 00 c8"))).starts_with("帧类型: BB\n"));
}

TEST_F(LiaoNingVarrowDecoders, B5StoresTheTacInputsAndC6TheAmount)
{
    // Decoded for its side effect on g_tradeTacRecord; the text is not needed.
    Decode(Numbered(0xB5, 43));
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("0d0e0f101112"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("13141516171819"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1A);
    // These are bytes 33-36, the PSAM serial. The card serial just before them at 31-32 is not
    // what the TAC record takes.
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("21222324"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("00000000")) << "not a B5 input";

    // The C6 of the same transaction adds its amount and leaves the rest.
    unsigned char out[1024];
    int length = 0;
    CLiaoNingVarrowProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    // The body from the builder is wrapped as a received frame, so builder and decoder must agree
    // on the C6 layout for the checks below to hold.
    const std::string text = Decode(Received(Bytes(out, out + length), 2, 0x81));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("000001f4"));
    // A C6 carries no trade type, so this is still the value from offset 26 of the B5.
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x1A);
    // Searching for both lines as one string also proves that the time follows the amount
    // directly.
    EXPECT_NE(text.find("扣款额：00 00 01 f4 \n交易时间：20 24 03 05 07 08 09 \n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n预留:01 02 03 04 \n"));
}

TEST_F(LiaoNingVarrowDecoders, ACountOf255OnAShortB7PrintsNoRecord)
{
    // The count claims 12 + 23 * 255 = 5877 bytes against the 20 that exist. The length test has
    // to come before the record loop, or the loop would read far past the frame.
    EXPECT_EQ(Decode(B7(255, 20)), "帧类型: B7\n" + kReplyObu + "执行状态码:00\n交易记录条数:ff\n" + kMismatch);
}

}  // namespace
