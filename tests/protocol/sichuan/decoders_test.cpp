/*
 * Pins the exact text the Sichuan decoders write for a frame, and the trade inputs that decoding
 * leaves behind in g_tradeTacRecord. Most frames are numbered: a data byte's value is its own
 * index, so the expected text shows which bytes a label took. Indexes count from the first start
 * byte, which puts the type at 3, the first data byte at 4, and the BCC and end byte last. The
 * decoders are called directly first; the last test then checks that DecodeFrame picks the same
 * decoder by the type byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/sichuan/sichuanprotocol.h"
#include "protocol/shareddecoders.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Decoder;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::Received;
using testframes::WithByte;

// The pass-station lines of a numbered frame whose body starts at b, in
// this variant's layout.
std::string NumberedPassStation(int b)
{
    // The block is 39 bytes long, so whatever follows it starts at b + 39: with b = 72 the next
    // label shows index 111, which is 6f. HexRun leaves a space after its last byte and Byte does
    // not, and the expected strings depend on that difference.
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) +
           "\n标识站:" + HexRun(b + 11, 9) + "\n收费员工号:" + HexRun(b + 20, 3) + "\n车牌号码:" + HexRun(b + 23, 10) +
           "\n客货标志:" + Byte(b + 33) + "\n车情:" + Byte(b + 34) + "\n顺序号:" + HexRun(b + 35, 2) +
           "\n扣减金额:" + HexRun(b + 37, 2) + "\n";
}

// Stops before the status value because the B2 cases differ in it; each case appends its own
// status and whatever follows.
const std::string kB2Head = "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:";
const std::string kB2Body = "发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" +
                            HexRun(25, 4) + "\n过期时期：" + HexRun(29, 4) + "\n设备类型:21\nOBU状态：22 23 \n";
// Covers indexes 8 to 68 after the OBU number, the part that both B4 layouts share. The 0019 file
// starts at 69 (hex 45), where the two B4 cases part.
const std::string kB4Card =
    "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n卡类型:09\n物理卡类型:0a\n交易类型:0b\n卡余额：0c 0d 0e 0f \n"
    "物理卡号：10 11 12 13 \n/******卡发行信息(0015文件)******/\n发卡方标识:" +
    HexRun(20, 8) + "\n卡类型:1c\n卡片版本号:1d\n卡片网络编号:1e 1f \nCPU卡片内部编号:" + HexRun(32, 8) + "\n启用时间:" +
    HexRun(40, 4) + "\n到期时间:" + HexRun(44, 4) + "\n车牌号码:" + HexRun(48, 12) +
    "\n用户类型:3c\n发卡自定义FCI数据:3d 3e \n卡片状态:3f\n折扣率/管理员级别:40\n公司编码:41 42 \n优惠类型:43\n"
    "优惠信息记录长度：44\n";
// Runs up to index 18, the last data byte of the 21-byte form, so it is that form's whole text as
// well as the start of the full one.
const std::string kB5Head = "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n"
                            "PSAM卡终端机编号：0d 0e 0f 10 11 12 \n";
// Has no type line, since C3 and C6 put their own in front. It ends with index 19; at 20 C3 goes
// on with the trade time and C6 with the amount.
const std::string kCardHead = "OBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) + "\n";

class SiChuanDecoders : public varianttest::VariantTest {};

TEST_F(SiChuanDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Decoder decoder;
        Bytes frame;
        std::string text;
    };
    // For B2 the status decides which length fits: 00 needs 38 bytes, while an error status needs
    // 11 and then ends the text after the status. Other pairs get the mismatch line. A numbered
    // frame carries 08 at index 8, an error status, so the full case has to overwrite it with 00.
    // For B4 the byte at 69 picks the layout: AA means a three-byte head, with the pass-station
    // block at 72, and otherwise the block starts at 69 itself. The frame's closing bytes are 00
    // and ff, not their indexes, which is why those values end the two B4 texts.
    const Case cases[] = {
        {"B0: two terminal numbers whatever the count", CSiChuanProtocol::DecodeB0, Numbered(0xB0, 27),
         "帧类型: B0\n主状态参数:04\nPSAM卡个数：05\nPSAM卡1终端机编号：" + HexRun(6, 6) + "\nPSAM卡2终端机编号：" +
             HexRun(12, 6) + "\n算法标识：12\nRSU厂商代码：13 14 \nRSU编号：15 16 \nRSU软件版本号：17 18 \n"},
        {"B2 full", CSiChuanProtocol::DecodeB2, WithByte(Numbered(0xB2, 38), 8, 0x00), kB2Head + "00\n" + kB2Body},
        {"B2 with status 00 of another length", CSiChuanProtocol::DecodeB2, WithByte(Numbered(0xB2, 40), 8, 0x00),
         kB2Head + "00\n数据长度与协议不符\n"},
        {"B2 of 11 bytes with an error status", CSiChuanProtocol::DecodeB2, Received(Hex("b2 04050607 05")),
         kB2Head + "05\n"},
        {"B2 of full length with an error status", CSiChuanProtocol::DecodeB2, WithByte(Numbered(0xB2, 38), 8, 0x05),
         kB2Head + "05\n数据长度与协议不符\n"},
        {"B3 with the engine number", CSiChuanProtocol::DecodeB3, Numbered(0xB3, 70),
         "帧类型: B3\nOBU号：04 05 06 07 \n执行状态码:08\nOBU记载的车牌号：" + HexRun(9, 12) +
             "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n车辆发动机号：" + HexRun(25, 16) + "\n"},
        {"B4 whose 0019 file opens with AA", CSiChuanProtocol::DecodeB4, WithByte(Numbered(0xB4, 114), 69, 0xAA),
         kB4Card + "/************过站信息**********/\n复合应用类型标识符:aa\n记录长度:46\n应用锁定标志:47\n" +
             NumberedPassStation(72) + "保留:6f\n自定义文件偏移量：00 ff \n"},
        {"B4 whose 0019 file has no head", CSiChuanProtocol::DecodeB4, Numbered(0xB4, 114),
         kB4Card + "/**********过站信息*********/\n" + NumberedPassStation(69) +
             "保留:6c 6d 6e \n自定义文件偏移量：6f 00 \n"},
        {"B5 full", CSiChuanProtocol::DecodeB5, Numbered(0xB5, 43),
         kB5Head + "交易时间：" + HexRun(19, 7) + "\n交易类型:1a\nTAC码：1b 1c 1d 1e \nCPU卡交易序号：1f 20 \n"
                   "PSAM卡交易序号：21 22 23 24 \n交易后余额：25 26 27 28 \n"},
        {"B5 of 21 bytes ends after the terminal number", CSiChuanProtocol::DecodeB5, Numbered(0xB5, 21), kB5Head},
        {"B7 heartbeat", CSiChuanProtocol::DecodeB7, Received(Hex("b7 00")), "帧类型: B7\n执行状态码:00\n心跳帧\n"},
        {"C0 built on TCP: link type, not its last five bytes", CSiChuanProtocol::DecodeC0,
         Received(Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 02 1112131415")),
         "帧类型: C0\n距离当前的秒数：65 e6 c4 d9 \n当前日期时间：20 24 03 05 07 08 00 \n车道模式：04\n"
         "最小重读时间：05\n功率级数：1f\n信道号：01\n通信类型：02\n"},
        {"C1", CSiChuanProtocol::DecodeC1, Numbered(0xC1, 18),
         "帧类型: C1\nOBU号：04 05 06 07 \nOBU一级分散因子：" + HexRun(8, 8) + "\n"},
        {"C2", CSiChuanProtocol::DecodeC2, Numbered(0xC2, 11), "帧类型: C2\nOBU号：04 05 06 07 \nStopType：08\n"},
        {"C3", CSiChuanProtocol::DecodeC3, Numbered(0xC3, 80),
         "帧类型: C3\n" + kCardHead + "交易时间：" + HexRun(20, 7) + "\n/*******过站信息(0012文件)*******/\n" +
             NumberedPassStation(27) + "保留:" + HexRun(66, 9) + "\n"},
        {"C6", CSiChuanProtocol::DecodeC6, Numbered(0xC6, 132),
         "帧类型: C6\n" + kCardHead + "扣款额：14 15 16 17 \n交易时间：" + HexRun(24, 7) +
             "\n/*******过站信息(0019文件)*******/\n复合应用类型标识符:1f\n记录长度:20\n应用锁定标志:21\n" +
             NumberedPassStation(34) + "预留:49\n字节数量长度:4a\n字节偏移量：4b 4c \n数据域：" + HexRun(77, 50) + "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.decoder, c.frame), c.text) << c.name;
}

TEST_F(SiChuanDecoders, ABuiltC3ShowsItsBodyUnderLabelsThreeBytesLater)
{
    // The station data starts at index 27, right after the seven bytes of trade time. This frame
    // has the head aa 29 00 there, and DecodeC3 reads its labels from 27 without looking for a
    // head. The network label therefore gets aa 29, the station label 00 11 and the lane label 01,
    // the second byte of network 11 01.
    const std::string text = Decode(CSiChuanProtocol::DecodeC3, Received(Hex(
        "c3 01020304 a1a2a3a4a5a6a7a8 0000002a 20240305070809 aa2900 1101 2202 03 65e6c4d9 05 04")));
    EXPECT_NE(text.find("入口收费路网号:aa 29 \n入口收费站号:00 11 \n入口收费车道号:01\n"), std::string::npos);
}

TEST_F(SiChuanDecoders, B5StoresTheTacInputsItShowsAndC6TheAmount)
{
    std::string text;
    // The full frame has to be decoded first: the checks on the 21-byte form below compare against
    // the values it leaves in the record.
    const Bytes full = Numbered(0xB5, 43);
    CSiChuanProtocol::DecodeB5(text, full.data(), 43);
    // A reference to the global, not a copy, so the later checks through tac see what each further
    // decode stored.
    const TradeTacRecord& tac = g_tradeTacRecord;
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("0d 0e 0f 10 11 12"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));

    // The 21-byte form stores its terminal number only.
    const Bytes terminalOnly = WithByte(Numbered(0xB5, 21), 13, 0x77);
    // The 77 at index 13 tells a fresh store from the 0d left by the full frame. Trade time and
    // serial must still be the full frame's, because in 21 bytes the data ends at index 18.
    CSiChuanProtocol::DecodeB5(text, terminalOnly.data(), 21);
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("77 0e 0f 10 11 12"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));

    const Bytes c6 = Numbered(0xC6, 132);
    CSiChuanProtocol::DecodeFrame(text, c6.data(), static_cast<int>(c6.size()));
    // In C6 the amount takes indexes 20 to 23, hex 14 to 17, directly before the trade time.
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("14 15 16 17"));
}

TEST_F(SiChuanDecoders, DispatcherByType)
{
    const unsigned char types[] = {0xB0, 0xB2, 0xB3, 0xB4, 0xB5, 0xB7, 0xBB, 0xBC, 0xC0, 0xC1, 0xC2, 0xC3, 0xC6};
    // Paired with types by position, so a new type needs its decoder at the same place in this
    // list. BB and BC go to the shared decoders rather than to members of the protocol class.
    const Decoder decoders[] = {CSiChuanProtocol::DecodeB0, CSiChuanProtocol::DecodeB2, CSiChuanProtocol::DecodeB3,
                                CSiChuanProtocol::DecodeB4, CSiChuanProtocol::DecodeB5, CSiChuanProtocol::DecodeB7,
                                DecodeBB,                   DecodeBC,                   CSiChuanProtocol::DecodeC0,
                                CSiChuanProtocol::DecodeC1, CSiChuanProtocol::DecodeC2, CSiChuanProtocol::DecodeC3,
                                CSiChuanProtocol::DecodeC6};
    for (size_t i = 0; i < std::size(types); ++i) {
        // At 140 bytes the frame is longer than any used in ExactTexts. The test compares the two
        // routes with each other, not with a fixed text, so a mismatch message counts as well as a
        // full decode.
        const Bytes frame = Numbered(types[i], 140);
        EXPECT_EQ(Decode(CSiChuanProtocol::DecodeFrame, frame), Decode(decoders[i], frame)) << Byte(types[i]);
    }
    // Among the types without a text of their own: the C7 that BuildC6 sends
    // in turn with C6.
    for (unsigned char type : {0xB1, 0xB6, 0xB8, 0xB9, 0xC4, 0xC5, 0xC7, 0x4C})
        EXPECT_EQ(Decode(CSiChuanProtocol::DecodeFrame, Numbered(type, 140)), "previous text") << Byte(type);
}

}  // namespace
