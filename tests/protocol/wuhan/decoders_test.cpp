/*
 * Checks the text that the CWuHanProtocol decoders produce from a frame, and the values that
 * decoding leaves in g_tradeTacRecord. Most inputs are numbered frames, in which a byte from index
 * 4 on has its own index as value, so an expected text names the offset a field is read from: 0b
 * is byte 11. The exact texts are compared decoder by decoder first; the dispatcher test then
 * needs to show just that DecodeFrame picks the same decoder for a type.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/shareddecoders.h"
#include "protocol/wuhan/wuhanprotocol.h"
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

// The 0019 lines of a numbered frame whose file starts at q.
std::string NumberedFile0019(int q)
{
    // The offsets run without a gap from q to q + 42, so the file takes 43 bytes. In B4 it starts
    // at 56, which puts the next file at 99; in C6 it starts at 12, which puts the trade time at
    // 55.
    return "复合应用类型标识符:" + Byte(q) + "\n记录长度:" + Byte(q + 1) + "\n应用锁定标志:" + Byte(q + 2) +
           "\n入口收费路网号:" + HexRun(q + 3, 2) + "\n入口收费站号:" + HexRun(q + 5, 2) + "\n入口收费车道号:" +
           Byte(q + 7) + "\n入口时间:" + HexRun(q + 8, 4) + "\n入口收费员编码:" + HexRun(q + 12, 3) +
           "\n免费车种类:" + Byte(q + 15) + "\n入口付费方式:" + Byte(q + 16) + "\n入口车种:" + Byte(q + 17) +
           "\n卡流通状态:" + Byte(q + 18) + "\n车牌号码:" + HexRun(q + 19, 12) + "\n标记站编码:" + HexRun(q + 31, 4) +
           "\n出口收费网络:" + HexRun(q + 35, 2) + "\n出口收费站号:" + HexRun(q + 37, 2) + "\n出口时间:" +
           HexRun(q + 39, 4) + "\n";
}

// The 000A lines of a numbered frame whose file starts at r.
std::string NumberedFile000A(int r)
{
    // Covers 48 bytes, r to r + 47, the last 13 of them printed as one run. With r = 99 in B4 the
    // file ends at 146, and two more bytes complete the 149 of the frame.
    return "版本号:" + Byte(r) + "\n钱包余额:" + HexRun(r + 1, 4) + "\n钱包交易序列号:" + HexRun(r + 5, 2) +
           "\n交易金额:" + HexRun(r + 7, 4) + "\n交易类型:" + Byte(r + 11) + "\n终端机编号:" + HexRun(r + 12, 6) +
           "\n终端交易序号:" + HexRun(r + 18, 4) + "\n终端交易日期:" + HexRun(r + 22, 4) + "\n终端交易时间:" +
           HexRun(r + 26, 3) + "\n交易TAC吗:" + HexRun(r + 29, 4) + "\n机构编号:" + HexRun(r + 33, 2) + "\n其他:" +
           HexRun(r + 35, 13) + "\n";
}

const std::string kObu = "OBU号：04 05 06 07 \n";
const std::string k0019Heading = "/*******过站信息(0019文件)*******/\n";
// Stops before the status value, because the B2 cases differ from there on.
const std::string kB2Head = "帧类型: B2\n" + kObu + "执行状态码:";

// Decoding writes to g_tradeTacRecord, so the tests need the base fixture, which clears that
// record before each of them.
class WuHanDecoders : public varianttest::VariantTest {};

TEST_F(WuHanDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Decoder decoder;
        Bytes frame;
        std::string text;
    };
    // For B2 the accepted length depends on the status. A numbered frame has 08 at byte 8, which
    // counts as an error, so the full case must overwrite it with 00. Status 00 needs 40 bytes and
    // an error status passes with 11; 38 bytes with 00, or 40 bytes with 08, give the head, the
    // status and the length message. The frames made from a body gain five bytes around it: the
    // six of the short B2 become 11.
    const Case cases[] = {
        {"B0", CWuHanProtocol::DecodeB0, Numbered(0xB0, 20),
         "帧类型: B0\n主状态参数:04\nPSAM卡终端机编号：" + HexRun(5, 6) +
             "\n算法标识：0b\nRSU厂商代码：0c\nRSU编号：0d 0e 0f \nRSU软件版本号：10 11 \n"},
        {"B2 full", CWuHanProtocol::DecodeB2, WithByte(Numbered(0xB2, 40), 8, 0x00),
         kB2Head + "00\n发行商代码：" + HexRun(9, 8) + "\n协约类型:11\n协约版本:12\n应用序列号：" + HexRun(19, 8) +
             "\n启用时期：" + HexRun(27, 4) + "\n过期时期：" + HexRun(31, 4) + "\n设备类型:23\nOBU状态：24 25 \n"},
        {"B2 with status 00 of 38 bytes", CWuHanProtocol::DecodeB2, WithByte(Numbered(0xB2, 38), 8, 0x00),
         kB2Head + "00\n数据长度与协议不符\n"},
        {"B2 of 11 bytes with an error status", CWuHanProtocol::DecodeB2, Received(Hex("b2 04050607 05")),
         kB2Head + "05\n"},
        {"B2 of full length with an error status", CWuHanProtocol::DecodeB2, Numbered(0xB2, 40),
         kB2Head + "08\n数据长度与协议不符\n"},
        {"B3, the OBU's vehicle file", CWuHanProtocol::DecodeB3, Numbered(0xB3, 70),
         "帧类型: B3\n" + kObu + "执行状态码:08\nOBU记载的车牌号：" + HexRun(9, 12) +
             "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n车牌尺寸：19 1a 1b 1c \n车轮数:1d\n车轴数:1e\n"
             "轴距：1f 20 \n车辆载重：21 22 23 \n车辆特征描述：" +
             HexRun(36, 16) + "\n车辆发动机号：" + HexRun(52, 16) + "\n"},
        {"B4 with its three card files", CWuHanProtocol::DecodeB4, Numbered(0xB4, 149),
         "帧类型: B4\n" + kObu + "执行状态码:08\n卡余额：09 0a 0b 0c \n/******卡发行信息(0015文件)******/\n发卡方标识:" +
             HexRun(13, 8) + "\n卡类型:15\n卡片版本号:16\n卡片网络编号:17 18 \nCPU卡片内部编号:" + HexRun(25, 8) +
             "\n启用时间:" + HexRun(33, 4) + "\n到期时间:" + HexRun(37, 4) + "\n车牌号码:" + HexRun(41, 12) +
             "\n用户类型:35\n车型/车牌颜色:36\n折扣率:37\n" + k0019Heading + NumberedFile0019(56) +
             "/上次交易数据（000A文件的前48个字节/\n" + NumberedFile000A(99)},
        {"B5", CWuHanProtocol::DecodeB5, Numbered(0xB5, 37),
         "帧类型: B5\n" + kObu + "执行状态码:08\n交易时间：" + HexRun(9, 7) + "\nPSAM卡交易序号：10 11 12 13 \n"
         "CPU卡交易序号：14 15 \n交易类型:16\n交易后余额：17 18 19 1a \nTAC码：1b 1c 1d 1e \n写系统时间：1f 20 21 22 \n"},
        {"B8", CWuHanProtocol::DecodeB8, Numbered(0xB8, 11), "帧类型: B8\n" + kObu + "执行状态代码：08\n"},
        {"C0 as built: not its last byte", CWuHanProtocol::DecodeC0,
         Received(Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")),
         "帧类型: C0\n距离当前的秒数：65 e6 c4 d9 \n当前日期时间20 24 03 05 07 08 00 \n车道模式：04\n"
         "最小重读时间：05\n功率级数：1f\n信道号：01\n"},
        {"C1", CWuHanProtocol::DecodeC1, Numbered(0xC1, 10), "帧类型: C1\n" + kObu},
        {"C2", CWuHanProtocol::DecodeC2, Numbered(0xC2, 11), "帧类型: C2\n" + kObu + "StopType：08\n"},
        {"C3", CWuHanProtocol::DecodeC3, Numbered(0xC3, 57),
         "帧类型: C3\n" + kObu + "过站信息（0019文件）：" + HexRun(8, 40) + "\n交易时间：" + HexRun(48, 7) + "\n"},
        {"C6", CWuHanProtocol::DecodeC6, Numbered(0xC6, 64),
         "帧类型: C6\n" + kObu + "扣款额：08 09 0a 0b \n" + k0019Heading + NumberedFile0019(12) + "交易时间：" +
             HexRun(55, 7) + "\n"},
        {"C7", CWuHanProtocol::DecodeC7, Numbered(0xC7, 60),
         "帧类型: C7\n" + kObu + k0019Heading + NumberedFile0019(8) + "交易时间：" + HexRun(51, 7) + "\n"},
        {"C8", CWuHanProtocol::DecodeC8, Numbered(0xC8, 58),
         "帧类型: C8\n" + kObu + "/*****写000A的前48个字节*****\n" + NumberedFile000A(8)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.decoder, c.frame), c.text) << c.name;
}

TEST_F(WuHanDecoders, TheC8TestDataReadsAsCountingFields)
{
    // The same 48 data bytes that BuildC8 sends, so this shows how a frame built here reads in the
    // log text.
    Bytes body = Hex("c8 0a0b0c0d 0a");
    for (int k = 1; k <= 47; ++k)
        body.push_back(static_cast<unsigned char>(k));
    const std::string text = Decode(CWuHanProtocol::DecodeC8, Received(body));
    EXPECT_NE(text.find("版本号:0a\n钱包余额:01 02 03 04 \n钱包交易序列号:05 06 \n"), std::string::npos);
    // Data byte k has the value k after the leading 0a, and the last field starts at data byte 35,
    // hence 23 hex as its first value.
    EXPECT_TRUE(text.ends_with("其他:" + HexRun(0x23, 13) + "\n"));
}

TEST_F(WuHanDecoders, B0B5AndC6StoreTheirTacInputs)
{
    std::string text;
    // A reference, not a copy, so the checks below see what the later DecodeFrame calls store.
    const TradeTacRecord& tac = g_tradeTacRecord;
    const Bytes b0 = Numbered(0xB0, 20);
    CWuHanProtocol::DecodeFrame(text, b0.data(), static_cast<int>(b0.size()));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("05 06 07 08 09 0a"));

    // Has to follow the B0: the terminal number checked after this call is the one the B0 stored,
    // which a B5 must leave alone.
    const Bytes b5 = Numbered(0xB5, 37);
    CWuHanProtocol::DecodeFrame(text, b5.data(), static_cast<int>(b5.size()));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("09 0a 0b 0c 0d 0e 0f"));
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("10 11 12 13"));
    EXPECT_EQ(tac.tradeType, 0x16);
    // The B5 carries no terminal number: the B0's stays.
    EXPECT_EQ(tac.psamTerminalNo[0], 0x05);

    // The amount is taken from bytes 8 to 11 of the outgoing C6, so the TAC inputs are gathered
    // from frames of both directions.
    const Bytes c6 = Numbered(0xC6, 64);
    CWuHanProtocol::DecodeFrame(text, c6.data(), static_cast<int>(c6.size()));
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("08 09 0a 0b"));
}

TEST_F(WuHanDecoders, DispatcherByType)
{
    // Paired by index with the decoders below, so a type added here needs its decoder at the same
    // place. DecodeBB and DecodeBC are free functions, not members of CWuHanProtocol.
    const unsigned char types[] = {0xB0, 0xB2, 0xB3, 0xB4, 0xB5, 0xB8, 0xBB, 0xBC,
                                   0xC0, 0xC1, 0xC2, 0xC3, 0xC6, 0xC7, 0xC8};
    const Decoder decoders[] = {CWuHanProtocol::DecodeB0, CWuHanProtocol::DecodeB2, CWuHanProtocol::DecodeB3,
                                CWuHanProtocol::DecodeB4, CWuHanProtocol::DecodeB5, CWuHanProtocol::DecodeB8,
                                DecodeBB,                 DecodeBC,                 CWuHanProtocol::DecodeC0,
                                CWuHanProtocol::DecodeC1, CWuHanProtocol::DecodeC2, CWuHanProtocol::DecodeC3,
                                CWuHanProtocol::DecodeC6, CWuHanProtocol::DecodeC7, CWuHanProtocol::DecodeC8};
    for (size_t i = 0; i < std::size(types); ++i) {
        // 160 bytes is more than the longest frame in the exact texts, B4 with 149. Whether a
        // decoder accepts that length does not matter, since both sides get the same frame.
        const Bytes frame = Numbered(types[i], 160);
        EXPECT_EQ(Decode(CWuHanProtocol::DecodeFrame, frame), Decode(decoders[i], frame)) << Byte(types[i]);
    }
    // For a type without a decoder the dispatcher must leave the caller's text as it was. 4C, the
    // type of the antenna frames, is among them.
    for (unsigned char type : {0xB1, 0xB6, 0xB7, 0xB9, 0xC4, 0xC5, 0xC9, 0x4C})
        EXPECT_EQ(Decode(CWuHanProtocol::DecodeFrame, Numbered(type, 160)), "previous text") << Byte(type);
}

}  // namespace
