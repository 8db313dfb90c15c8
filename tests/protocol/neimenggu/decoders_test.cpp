/*
 * Checks the text DecodeFrame gives for the frames of this variant and the TAC inputs it stores
 * while decoding. Numbered frames hold their own offsets as data, so the expected hex shows where
 * a field is read; frames from the real builders then show that building and decoding share one
 * layout. B0, B5 and C6 each store part of g_tradeTacRecord, and a later frame must leave the
 * parts it does not carry. BB and BC are held against the shared decoders instead of fixed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/shareddecoders.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/neimenggu/neimenggufixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::Received;

// Works on its own copy of the frame, which must be at least nine bytes long. Numbered leaves 08
// at the status offset, so the B2 cases need this to get 00 or 01.
Bytes WithStatus(Bytes frame, unsigned char status)
{
    frame[8] = status;
    return frame;
}

std::string Shown(const Bytes& frame)
{
    return Decode(CNeiMengGuProtocol::DecodeFrame, frame);
}

// The 0019 lines of a numbered frame whose file starts at b, with `reserved`
// bytes after the pass-station body.
std::string NumberedFile0019(int b, int reserved)
{
    // With one reserved byte the file is 3 + 36 + 1 = 40 bytes, with four it is 43. A C3 file
    // starting at 8 therefore ends at 47 and the trade time begins at 48. A lone reserved byte
    // prints without the space that closes a run, hence the choice in the last line.
    return "/*******过站信息(0019文件)*******/\n复合应用类型标识符:" + Byte(b) + "\n记录长度:" + Byte(b + 1) +
           "\n应用锁定标志:" + Byte(b + 2) + "\n入口收费路网号:" + HexRun(b + 3, 2) + "\n入口收费站号:" +
           HexRun(b + 5, 2) + "\n入口收费车道号:" + Byte(b + 7) + "\n入口时间:" + HexRun(b + 8, 4) + "\n车型:" +
           Byte(b + 12) + "\n流通状态:" + Byte(b + 13) + "\n标识站:" + HexRun(b + 14, 9) + "\n收费员工号:" +
           HexRun(b + 23, 3) + "\n入口班次:" + Byte(b + 26) + "\n车牌号码:" + HexRun(b + 27, 12) + "\n预留:" +
           (reserved == 1 ? Byte(b + 39) : HexRun(b + 39, reserved)) + "\n";
}

// A B7 with the status, the count byte and `held` records, record r filled
// with r + 1.
Bytes B7(unsigned char count, int held, unsigned char status = 0x00)
{
    // The count is independent of the records held, so a case can claim more than it delivers.
    // With the five bytes of framing, two records make 7 + 46 + 5 = 58 bytes.
    Bytes body = Hex("b7 01020304");
    body.push_back(status);
    body.push_back(count);
    for (int r = 0; r < held; ++r)
        body.insert(body.end(), 23, static_cast<unsigned char>(r + 1));
    return Received(body);
}

std::string RecordLines(int records)
{
    std::string lines;
    // Starts at 1 because B7 fills its first record with 01.
    for (int r = 1; r <= records; ++r) {
        // The space follows each byte, the last one too, as the decoder prints it.
        for (int i = 0; i < 23; ++i)
            lines += Byte(r) + " ";
        lines += "\n";
    }
    return lines;
}

class NeiMengGuDecoders : public neimenggutest::NeiMengGuTest {};

TEST_F(NeiMengGuDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    // B2 frames are numbered, so their OBU number reads 04 to 07, while B7 frames carry 01020304.
    // The two labels also differ in the colon, full-width for B2 and half-width for B7.
    const std::string b2Head = "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:";
    const std::string b7Head = "帧类型: B7\nOBU号:01 02 03 04 \n执行状态码:";
    // For B2 and B7, status and length must fit together. A B2 of 38 bytes is shown in full with
    // status 00, but with status 01 it ends in the mismatch line, because an error is expected in
    // 11 bytes. The B7 error form with a count byte has 12 bytes and fails in the same way. B3, B4
    // and B5 carry status 08 and are shown in full all the same. The C0 of 22 bytes has one more
    // body byte at 19, which gets no line.
    const Case cases[] = {
        {"B0", Numbered(0xB0, 20),
         "帧类型: B0\n主状态参数:04\nPSAM卡终端机编号:05 06 07 08 09 0a \n算法标识:0b\n厂商代码:0c\n"
         "RSU编号:0d 0e 0f \nRSU软件版本号:10 11 \n"},
        {"B2 full", WithStatus(Numbered(0xB2, 38), 0x00),
         b2Head + "00\n发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" + HexRun(25, 4) +
             "\n过期时期：" + HexRun(29, 4) + "\n设备类型:21\nOBU状态：22 23 \n"},
        {"B2 of 40 bytes", WithStatus(Numbered(0xB2, 40), 0x00), b2Head + "00\n数据长度与协议不符\n"},
        {"B2 short error form", WithStatus(Numbered(0xB2, 11), 0x01), b2Head + "01\n"},
        {"B2 error status at full length", WithStatus(Numbered(0xB2, 38), 0x01),
         b2Head + "01\n数据长度与协议不符\n"},
        {"B3 with the vehicle data", Numbered(0xB3, 70),
         "帧类型: B3\nOBU号:04 05 06 07 \n执行状态码:08\nOBU记载的车牌号:" + HexRun(9, 12) +
             "\n车牌颜色:15 16 \n车辆类型:17\n车辆用户类型:18\n车牌尺寸：19 1a 1b 1c \n车轮数:1d\n车轴数:1e\n"
             "轴距：1f 20 \n车辆载重：21 22 23 \n车辆特征描述：" +
             HexRun(36, 16) + "\n车辆发动机号：" + HexRun(52, 16) + "\n"},
        {"B4", Numbered(0xB4, 101),
         "帧类型: B4\nOBU号:04 05 06 07 \n执行状态码:08\n卡余额:09 0a 0b 0c \n/******卡发行信息(0015文件)******/\n"
         "发卡方标识:" +
             HexRun(13, 8) + "\n卡类型:15\n卡片版本号:16\n卡片网络编号:17 18 \nCPU卡片内部编号:" + HexRun(25, 8) +
             "\n启用时间:" + HexRun(33, 4) + "\n到期时间:" + HexRun(37, 4) + "\n车牌号码:" + HexRun(41, 12) +
             "\n用户类型:35\n发卡自定义FCI数据:36 37 \n" + NumberedFile0019(56, 4)},
        {"B5", Numbered(0xB5, 37),
         "帧类型: B5\nOBU号:04 05 06 07 \n执行状态码:08\n交易时间:" + HexRun(9, 7) +
             "\nPSAM卡交易序号:10 11 12 13 \nCPU卡交易序号:14 15 \n交易类型:16\n交易后余额:17 18 19 1a \n"
             "TAC码:1b 1c 1d 1e \n写文件时间:1f 20 21 22 \n"},
        {"B7 with two records", B7(2, 2), b7Head + "00\n交易记录条数:02\n" + RecordLines(2)},
        {"B7 one byte short of its count", testframes::Cut(B7(2, 2), 57),
         b7Head + "00\n交易记录条数:02\n数据长度与协议不符\n"},
        {"B7 short error form", B7(0, 0, 0x01), b7Head + "01\n数据长度与协议不符\n"},
        {"B7 of 11 bytes with an error status", Received(Hex("b7 01020304 01")), b7Head + "01\n"},
        {"C0 without its last byte", Numbered(0xC0, 22),
         "帧类型: C0\n距离当前的秒数:04 05 06 07 \n当前日期时间:" + HexRun(8, 7) +
             "\n车道模式:0f\n最小重读时间:10\n功率级数:11\n信道号:12\n"},
        {"C1", Numbered(0xC1, 10), "帧类型: C1\nOBU号：04 05 06 07 \n"},
        {"C2", Numbered(0xC2, 10), "帧类型: C2\nOBU号：04 05 06 07 \n"},
        {"C3", Numbered(0xC3, 57),
         "帧类型: C3\nOBU号：04 05 06 07 \n" + NumberedFile0019(8, 1) + "交易时间：" + HexRun(48, 7) + "\n"},
        {"C6", Numbered(0xC6, 61),
         "帧类型: C6\nOBU号：04 05 06 07 \n扣款额：08 09 0a 0b \n" + NumberedFile0019(12, 1) + "交易时间：" +
             HexRun(52, 7) + "\n"},
        {"C7", Numbered(0xC7, 11), "帧类型: C7\nOBU号：04 05 06 07 \n交易记录条数:08\n"},
        {"C8", Numbered(0xC8, 12), "帧类型: C8\nOBU号：04 05 06 07 \n卡交易序号：08 09 \n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.frame), c.text) << c.name;
}

// The C3 and C6 this variant builds carry the 0019 file's head before the
// pass-station body: each field shows under its own label.
TEST_F(NeiMengGuDecoders, BuiltC3AndC6ShowEachFieldUnderItsLabel)
{
    // The trade time is part of this text because both frames send it directly behind the file.
    const std::string file0019 =
        "/*******过站信息(0019文件)*******/\n复合应用类型标识符:aa\n记录长度:29\n应用锁定标志:00\n"
        "入口收费路网号:11 01 \n入口收费站号:22 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:05\n流通状态:04\n"
        "标识站:91 92 93 94 95 96 97 98 99 \n收费员工号:5a 5b 5c \n入口班次:01\n"
        "车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n预留:00\n交易时间：20 24 03 05 07 08 09 \n";
    unsigned char body[1024];
    int length = 0;
    CNeiMengGuProtocol::BuildC3(g_byC3Fields, &g_b4Record, body, &length);
    // The builder leaves only the body, so Received has to add the framing before the decoder can
    // find its offsets.
    EXPECT_EQ(Shown(Received(Bytes(body, body + length))), "帧类型: C3\nOBU号：01 02 03 04 \n" + file0019);
    CNeiMengGuProtocol::BuildC6(g_byC6Fields, &g_b4Record, body, &length);
    // Apart from the type, the amount line is the only difference from the C3 text, although it
    // moves the file from offset 8 to 12.
    EXPECT_EQ(Shown(Received(Bytes(body, body + length))),
              "帧类型: C6\nOBU号：01 02 03 04 \n扣款额：00 00 01 f4 \n" + file0019);
}

TEST_F(NeiMengGuDecoders, B0B5AndC6StoreTheirTacInputsWhateverTheirLength)
{
    // A reference to the global, so each check below sees what the latest decode stored.
    const TradeTacRecord& tac = g_tradeTacRecord;
    // B0 is the source of the terminal number here; the B5 of this variant has no such field.
    Shown(Numbered(0xB0, 20));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("05 06 07 08 09 0a"));
    Shown(Numbered(0xB5, 37));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("09 0a 0b 0c 0d 0e 0f"));
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("10 11 12 13"));
    // Offset 22 of the numbered B5.
    EXPECT_EQ(tac.tradeType, 0x16);
    Shown(Numbered(0xC6, 61));
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("08 09 0a 0b"));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("05 06 07 08 09 0a")) << "C6 stores no terminal";

    // A B5 cut after its status: BCC and end byte stand where the trade time
    // begins, what did not arrive reads 00.
    Shown(WithStatus(Numbered(0xB5, 11), 0x01));
    // The zeros also prove that the values from the full B5 above were overwritten and not kept.
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("00 ff 00 00 00 00 00"));
    // Offset 22 lies past the eleven bytes that arrived, so the type reads 00 and the earlier 16
    // is gone.
    EXPECT_EQ(tac.tradeType, 0x00);
}

// Records are shown all together or not at all: the two that did arrive are left out as well,
// since the mismatch line must follow the count directly.
TEST_F(NeiMengGuDecoders, B7CountsFromThePeerStayInsideTheFrame)
{
    // Count 255 claims 5,877 bytes: only the count line and the mismatch.
    EXPECT_TRUE(Shown(B7(255, 2)).ends_with("交易记录条数:ff\n数据长度与协议不符\n"));
}

TEST_F(NeiMengGuDecoders, BBAndBCAreSharedAndOtherTypesShowNothing)
{
    for (unsigned char type : {0xBB, 0xBC}) {
        const Bytes frame = Numbered(type, 20);
        // Comparing with the shared decoder keeps this test valid when the shared text changes; it
        // checks only that the frame is passed on.
        EXPECT_EQ(Shown(frame), Decode(type == 0xBB ? DecodeBB : DecodeBC, frame)) << Byte(type);
    }
    // Eighty bytes are more than most of the frames above have, so it is the type and not a short
    // length that leaves the text alone.
    for (unsigned char type : {0xB1, 0xB6, 0xB8, 0xB9, 0xBA, 0xC4, 0xC5, 0xC9, 0x4C})
        EXPECT_EQ(Shown(Numbered(type, 80)), "previous text") << Byte(type);
}

}  // namespace
