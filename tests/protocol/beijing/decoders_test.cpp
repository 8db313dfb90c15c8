/*
 * Compares the text shown for each frame type with an exact expected string, and checks which
 * decoded values are kept for the later TAC check. Most frames are numbered, so that a byte in the
 * text tells which index it was read from. The decoders write their text to a string and, for B5
 * and C6, also store fields in the global trade record. The last test sends frames through the
 * dispatcher and expects the same text as from the decoder called directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/beijing/beijingprotocol.h"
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

// The pass-station lines of a numbered frame whose body starts at b.
std::string NumberedPassStation(int b)
{
    // The body is 36 bytes long, so what follows it starts at b + 36. For B4, with b = 63, the
    // reserved bytes begin at 99, shown as 63 in hex; for C6, with b = 31, at 67, shown as 43.
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) +
           "\n标识站:" + HexRun(b + 11, 9) + "\n收费员工号:" + HexRun(b + 20, 3) + "\n入口班次:" + Byte(b + 23) +
           "\n车牌号码:" + HexRun(b + 24, 12) + "\n";
}

class BeiJingDecoders : public varianttest::VariantTest {};

TEST_F(BeiJingDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Decoder decoder;
        Bytes frame;
        std::string text;
    };
    // Byte 8 of a B2 is the status. A status of 80 makes it a heartbeat at either length tested;
    // otherwise a 38-byte frame shows its fields whatever the status, and another length gives the
    // mismatch text.
    Bytes b2 = Numbered(0xB2, 38);
    b2[8] = 0x00;
    Bytes b2Error = Numbered(0xB2, 38);
    b2Error[8] = 0x05;
    Bytes b4 = Numbered(0xB4, 105);
    // Byte 9 selects the B4 layout: 00 shows the full card and station data, while 01 makes the
    // eight bytes from index 9 a serial number.
    b4[9] = 0x00;
    Bytes b4Serial = Numbered(0xB4, 105);
    b4Serial[9] = 0x01;
    // Shared by the good and the error status, since the two texts differ only in the status line.
    const std::string b2Body = "发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" +
                               HexRun(25, 4) + "\n过期时期：" + HexRun(29, 4) + "\n设备类型:21\nOBU状态：22 23 \n";
    // Covers index 4 to 18. The 19-byte frame cannot use it, because its last two bytes, 00 and
    // ff, fall inside the terminal number.
    const std::string b5Head = "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n"
                               "PSAM卡终端机编号：0d 0e 0f 10 11 12 \n";
    const Case cases[] = {
        {"B0: two terminal numbers, no PSAM loop", CBeiJingProtocol::DecodeB0, Numbered(0xB0, 27),
         "帧类型: B0\n主状态参数:04\nPSAM卡个数：05\n国标PSAM卡终端机编号：" + HexRun(6, 6) +
             "\n一卡通PSAM卡终端机编号：" + HexRun(12, 6) + "\n算法标识：12\nRSU厂商代码：13 14 \nRSU编号：15 16 \n"
             "RSU软件版本号：17 18 \n"},
        {"B2 full", CBeiJingProtocol::DecodeB2, b2, "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:00\n" + b2Body},
        {"B2 of full length with an error status still shows its fields", CBeiJingProtocol::DecodeB2, b2Error,
         "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:05\n" + b2Body},
        {"B2 heartbeat, short", CBeiJingProtocol::DecodeB2, Received(Hex("b2 01020304 80")),
         "帧类型: B2\nOBU号：01 02 03 04 \n执行状态码:80\n心跳帧\n"},
        {"B2 heartbeat of full length", CBeiJingProtocol::DecodeB2, [] {
             // Long enough to hold the fields, yet still shown as a heartbeat, so the status is
             // what decides here and not the length.
             Bytes f = Numbered(0xB2, 38);
             f[8] = 0x80;
             return f;
         }(),
         "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:80\n心跳帧\n"},
        {"B2 short with an error status", CBeiJingProtocol::DecodeB2, Received(Hex("b2 01020304 05")),
         "帧类型: B2\nOBU号：01 02 03 04 \n执行状态码:05\n数据与协议不符\n"},
        {"B2 of another length", CBeiJingProtocol::DecodeB2, [] {
             // Two bytes longer than the full form. The status is good, so the length alone causes
             // the mismatch text.
             Bytes f = Numbered(0xB2, 40);
             f[8] = 0x00;
             return f;
         }(),
         "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:00\n数据与协议不符\n"},
        {"B3", CBeiJingProtocol::DecodeB3, Numbered(0xB3, 27),
         "帧类型: B3\nOBU号：04 05 06 07 \n执行状态码:08\nOBU记载的车牌号：" + HexRun(9, 12) +
             "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n"},
        {"B4 of a card", CBeiJingProtocol::DecodeB4, b4,
         "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n卡类型:00\n物理卡类型:0a\n交易类型:0b\n卡余额：0c 0d 0e 0f \n"
         "物理卡号：10 11 12 13 \n/******卡发行信息(0015文件)******/\n发卡方标识:" +
             HexRun(20, 8) + "\n卡类型:1c\n卡片版本号:1d\n卡片网络编号:1e 1f \nCPU卡片内部编号:" + HexRun(32, 8) +
             "\n启用时间:" + HexRun(40, 4) + "\n到期时间:" + HexRun(44, 4) + "\n车牌号码:" + HexRun(48, 12) +
             "\n用户类型:3c\n发卡自定义FCI数据:3d 3e \n/************过站信息**********/\n" + NumberedPassStation(63) +
             "预留:63 64 65 66 \n"},
        {"B4 with a card type other than 00", CBeiJingProtocol::DecodeB4, b4Serial,
         "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n卡片序列号：01 0a 0b 0c 0d 0e 0f 10 \n"},
        {"B5 full", CBeiJingProtocol::DecodeB5, Numbered(0xB5, 43),
         b5Head + "交易时间：" + HexRun(19, 7) + "\n交易类型:1a\nTAC码：1b 1c 1d 1e \nCPU卡交易序号：1f 20 \n"
                  "PSAM卡交易序号：21 22 23 24 \n交易后余额：25 26 27 28 \n"},
        {"B5 of 19 bytes ends after the terminal number", CBeiJingProtocol::DecodeB5, Numbered(0xB5, 19),
         "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n"
         "PSAM卡终端机编号：0d 0e 0f 10 00 ff \n"},
        {"B5 of 21 bytes shows the rest as read past its end", CBeiJingProtocol::DecodeB5, Numbered(0xB5, 21),
         b5Head + "交易时间：00 ff 00 00 00 00 00 \n交易类型:00\nTAC码：00 00 00 00 \nCPU卡交易序号：00 00 \n"
                  "PSAM卡交易序号：00 00 00 00 \n交易后余额：00 00 00 00 \n"},
        {"C0", CBeiJingProtocol::DecodeC0, Numbered(0xC0, 22),
         "帧类型: C0\n距离当前的秒数：04 05 06 07 \n当前日期时间：" + HexRun(8, 7) +
             "\n车道模式：0f\n最小重读时间：10\n功率级数：11\n信道号：12\n交易类型：13\n"},
        {"C1", CBeiJingProtocol::DecodeC1, Numbered(0xC1, 18),
         "帧类型: C1\nOBU号：04 05 06 07 \nOBU一级分散因子：" + HexRun(8, 8) + "\n"},
        {"C2", CBeiJingProtocol::DecodeC2, Numbered(0xC2, 11), "帧类型: C2\nOBU号：04 05 06 07 \nStopType：08\n"},
        {"C3", CBeiJingProtocol::DecodeC3, Numbered(0xC3, 65),
         "帧类型: C3\nOBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) +
             "\n交易时间：" + HexRun(20, 7) + "\n/**********过站信息**********/\n" + NumberedPassStation(27)},
        {"C6", CBeiJingProtocol::DecodeC6, Numbered(0xC6, 73),
         "帧类型: C6\nOBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) +
             "\n扣款额：14 15 16 17 \n交易时间：" + HexRun(24, 7) + "\n/**********过站信息***********/\n" +
             NumberedPassStation(31) + "预留:43 44 45 46 \n"},
        {"C7", CBeiJingProtocol::DecodeC7, Numbered(0xC7, 69),
         "帧类型: C7\nOBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) +
             "\n交易时间：" + HexRun(20, 7) + "\n/**********过站信息***********/\n" + NumberedPassStation(27) +
             "预留:3f 40 41 42 \n"},
    };
    // Whole strings are compared, so a changed label, blank or line end fails as well as a wrong
    // byte.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.decoder, c.frame), c.text) << c.name;
}

TEST_F(BeiJingDecoders, ALocalCardsHeadedFileShowsInThe40ByteLayout)
{
    // One byte shorter than the 105-byte B4, which leaves 39 bytes of station data and reserve
    // from index 63, where the longer form has 40.
    Bytes frame = Numbered(0xB4, 104);
    frame[9] = 0x00;
    // The three bytes at the start of the station data mark the headed file. The display does not
    // skip them: aa 29 appears as the network number, and 00 with the next byte, 42, as the
    // station number.
    frame[63] = 0xAA;
    frame[64] = 0x29;
    frame[65] = 0x00;
    const std::string text = Decode(CBeiJingProtocol::DecodeB4, frame);
    EXPECT_NE(text.find("/************过站信息**********/\n入口收费路网号:aa 29 \n入口收费站号:00 42 \n"),
              std::string::npos);
    // The reserved bytes run into the BCC of the 39-byte form.
    EXPECT_TRUE(text.ends_with("预留:63 64 65 00 \n"));
}

TEST_F(BeiJingDecoders, B5StoresItsTerminalNumberAndTradeInputs)
{
    std::string text;
    const Bytes full = Numbered(0xB5, 43);
    // Decoding a full frame first puts known values in the record, so the short frame below can be
    // seen to leave them alone.
    CBeiJingProtocol::DecodeB5(text, full.data(), 43);
    // A reference to the global, so the checks after the second decode see its effect.
    const TradeTacRecord& tac = g_tradeTacRecord;
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("0d 0e 0f 10 11 12"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));

    // The 19-byte form stores the terminal number only.
    Bytes terminalOnly = Numbered(0xB5, 19);
    // Differs from the 0d of the full frame; otherwise a terminal number that was not stored again
    // would go unnoticed.
    terminalOnly[13] = 0x77;
    CBeiJingProtocol::DecodeB5(text, terminalOnly.data(), 19);
    EXPECT_EQ(tac.psamTerminalNo[0], 0x77);
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
}

TEST_F(BeiJingDecoders, A21ByteB5StoresItsTerminalNumberButNoTradeInputs)
{
    std::string text;
    // Fills the trade inputs with values other than zero, so that an overwrite by the short frame
    // would show.
    const Bytes full = Numbered(0xB5, 43);
    CBeiJingProtocol::DecodeB5(text, full.data(), 43);

    // It ends after the terminal number: what the display reads past that is
    // its BCC, end byte and zeros.
    Bytes terminalOnly = Numbered(0xB5, 21);
    terminalOnly[13] = 0x77;
    CBeiJingProtocol::DecodeB5(text, terminalOnly.data(), 21);
    const TradeTacRecord& tac = g_tradeTacRecord;
    // Unlike in the 19-byte form, all six bytes of the terminal number lie before the BCC here, so
    // it is stored complete.
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("77 0e 0f 10 11 12"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));
}

TEST_F(BeiJingDecoders, C6StoresTheAmountAndC7Nothing)
{
    std::string text;
    const Bytes c6 = Numbered(0xC6, 73);
    CBeiJingProtocol::DecodeC6(text, c6.data(), static_cast<int>(c6.size()));
    // The amount is at index 20 to 23 of the frame, directly after the sequence number.
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("14 15 16 17"));
    const Bytes c7 = Numbered(0xC7, 69);
    CBeiJingProtocol::DecodeC7(text, c7.data(), static_cast<int>(c7.size()));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("14 15 16 17"));
    // Neither frame carries a PSAM terminal number, so that field keeps its initial zero.
    EXPECT_EQ(g_tradeTacRecord.psamTerminalNo[0], 0x00);
}

// Decode hands the decoder a string that already holds "previous text". A type the dispatcher does
// not know leaves it unchanged instead of clearing it.
TEST_F(BeiJingDecoders, DispatcherByType)
{
    const unsigned char types[] = {0xB0, 0xB2, 0xB3, 0xB4, 0xB5, 0xBB, 0xBC, 0xC0, 0xC1, 0xC2, 0xC3, 0xC6, 0xC7};
    // Paired with types by position, so a new type needs its decoder at the same index. BB and BC
    // go to decoders shared with other variants.
    const Decoder decoders[] = {CBeiJingProtocol::DecodeB0, CBeiJingProtocol::DecodeB2, CBeiJingProtocol::DecodeB3,
                                CBeiJingProtocol::DecodeB4, CBeiJingProtocol::DecodeB5, DecodeBB,
                                DecodeBC,                   CBeiJingProtocol::DecodeC0, CBeiJingProtocol::DecodeC1,
                                CBeiJingProtocol::DecodeC2, CBeiJingProtocol::DecodeC3, CBeiJingProtocol::DecodeC6,
                                CBeiJingProtocol::DecodeC7};
    for (size_t i = 0; i < std::size(types); ++i) {
        // One length serves for every type. It need not be a valid one, because both sides decode
        // the same bytes and only have to agree.
        const Bytes frame = Numbered(types[i], 80);
        EXPECT_EQ(Decode(CBeiJingProtocol::DecodeFrame, frame), Decode(decoders[i], frame)) << Byte(types[i]);
    }
    // No B6 under this variant, nor any type without a decoder.
    for (unsigned char type : {0xB6, 0xB1, 0xB7, 0xC5, 0x4C})
        EXPECT_EQ(Decode(CBeiJingProtocol::DecodeFrame, Numbered(type, 80)), "previous text") << Byte(type);
}

}  // namespace
