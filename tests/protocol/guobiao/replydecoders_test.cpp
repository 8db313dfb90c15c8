/*
 * Compares the text of the reply decoders B0 and B2 to B6 with expected strings, then checks how
 * DecodeFrame picks a decoder by type. Numbered frames print their own offsets, so most expected
 * values can be read as positions in the frame. Fields beyond the end of a frame print as 00, but
 * B2 and B5 also let the length decide how much is shown. Decoding a B5 has a side effect: it
 * stores inputs for the TAC in g_tradeTacRecord, which the B5 tests read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;
using testframes::Numbered;
using testframes::HexRun;
using testframes::Zeros;

// The pass-station lines of a numbered frame whose body starts at b.
std::string NumberedPassStation(int b)
{
    // The fields cover 36 bytes, from b to b + 35. b is 63 for the plain file and 66 for the
    // headed one, whose three header bytes push everything back.
    return "入口收费路网号:" + HexRun(b, 2) + "\n入口收费站号:" + HexRun(b + 2, 2) + "\n入口收费车道号:" + Byte(b + 4) +
           "\n入口时间:" + HexRun(b + 5, 4) + "\n车型:" + Byte(b + 9) + "\n流通状态:" + Byte(b + 10) + "\n标识站:" +
           HexRun(b + 11, 9) + "\n收费员工号:" + HexRun(b + 20, 3) + "\n入口班次:" + Byte(b + 23) + "\n车牌号码:" +
           HexRun(b + 24, 12) + "\n";
}

class GuoBiaoReplyDecoders : public varianttest::VariantTest {};

TEST_F(GuoBiaoReplyDecoders, B0ListsEachPsamThenAnEmptyLine)
{
    // After the type come the status, the count 02 and two entries of eight bytes: channel,
    // version and a six-byte terminal number. The fixed fields start directly behind the last
    // entry, so their position depends on the count.
    const Bytes frame = testframes::Received(
        Hex("b0 00 02 01 10 112233445566 02 10 778899aabbcc 00 0a 010203 0100 00 464c47 00000000"));
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB0, frame),
              "帧类型: B0\n主状态参数:00\nPSAM卡个数：02\n"
              "PSAM通道号：01\nPSAM版本号：10\nPSAM卡终端机编号：11 22 33 44 55 66 \n"
              "PSAM通道号：02\nPSAM版本号：10\nPSAM卡终端机编号：77 88 99 aa bb cc \n"
              "\n"
              "算法标识：00\nRSU厂商代码：0a \nRSU编号：01 02 03 \nRSU软件版本号：01 00 \nworkstatus：00\n"
              "FlagID：46 4c 47 \n保留字节：00 00 00 00 \n");
}

TEST_F(GuoBiaoReplyDecoders, B0WithAPsamCountOf255StaysInsideTheFrame)
{
    // Six bytes, the count claiming 255 entries of 8 bytes.
    const Bytes frame = Hex("ff ff 18 b0 00 ff");
    // The entries alone would take 255 * 8 = 2040 bytes, which puts the fields behind them at
    // offset 2046 of a six-byte frame. They are all expected to print as zeros, without a read
    // outside the data.
    const std::string text = Decode(CGuoBiaoProtocol::DecodeB0, frame);
    size_t entries = 0;
    // Moving on by one byte is enough to leave the last hit, and as each missing entry has channel
    // 00, the hits count the entries.
    for (size_t at = text.find("PSAM通道号：00\n"); at != std::string::npos; at = text.find("PSAM通道号：00\n", at + 1))
        ++entries;
    EXPECT_EQ(entries, 255u);
    EXPECT_NE(text.find("\n\n算法标识：00\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("保留字节：00 00 00 00 \n"));
}

TEST_F(GuoBiaoReplyDecoders, B2OfFullLengthShowsEveryField)
{
    Bytes frame = Numbered(0xB2, 41);
    // Without this the numbered frame would have status 08, and a B2 of full length with an error
    // status is reported as not matching the protocol instead of being listed.
    frame[8] = 0x00;
    frame[17] = 0xAB;  // contract type, printed in capitals
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB2, frame),
              "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:00\n发行商代码：" + HexRun(9, 8) +
                  "\n协约类型：AB \n协约版本：12 \n合同序列号：" + HexRun(19, 8) +
                  "\n启用时期：1b 1c 1d 1e \n过期时期：1f 20 21 22 \n设备类型:23\nOBU状态：24 25 \nOBU类型:38\n");
}

TEST_F(GuoBiaoReplyDecoders, B2LengthRule)
{
    const std::string head = "帧类型: B2\nOBU号：01 02 03 04 \n";
    struct Case {
        Bytes frame;
        std::string text;
    };
    Bytes fullWithError = Numbered(0xB2, 41);
    // Gives the numbered frame the OBU number that the shared head expects, so the three cases
    // differ just in length and status.
    fullWithError[4] = 0x01, fullWithError[5] = 0x02, fullWithError[6] = 0x03, fullWithError[7] = 0x04;
    fullWithError[8] = 0x05;
    // Status 00 belongs with the full 41 bytes and an error status with the short 11. The short
    // error frame ends after its status line, and both mixed pairs add the mismatch line.
    const Case cases[] = {
        {testframes::Received(Hex("b2 01020304 05")), head + "执行状态码:05\n"},
        {testframes::Received(Hex("b2 01020304 00")), head + "执行状态码:00\n数据与协议不符\n"},
        {fullWithError, head + "执行状态码:05\n数据与协议不符\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB2, c.frame), c.text);
}

TEST_F(GuoBiaoReplyDecoders, B3)
{
    // The status is 08 here and all fields are still printed: unlike B2, this decoder does not
    // stop at an error status.
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB3, Numbered(0xB3, 27)),
              "帧类型: B3\nOBU号：04 05 06 07 \n执行状态码:08\nOBU记载的车牌号：" + HexRun(9, 12) +
                  "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n");
}

std::string B4CardLines()
{
    // Expects the caller to have set offsets 9 and 11 to 00; the physical card type between them
    // keeps its number 0a. The issue file then covers offsets 20 to 62, up to the start of the
    // pass-station file.
    return "卡类型:00\n物理卡类型:0a\n交易类型:00\n卡余额：0c 0d 0e 0f \n物理卡号：10 11 12 13 \n"
           "/******卡发行信息(0015文件)******/\n发卡方标识:" +
           HexRun(20, 8) + "\n卡类型:1c\n卡片版本号:1d\n卡片网络编号:1e 1f \nCPU卡片内部编号:" + HexRun(32, 8) +
           "\n启用时间:" + HexRun(40, 4) + "\n到期时间:" + HexRun(44, 4) + "\n车牌号码:" + HexRun(48, 12) +
           "\n用户类型:3c\n发卡自定义FCI数据:3d 3e \n";
}

TEST_F(GuoBiaoReplyDecoders, B4PlainPassStationFile)
{
    Bytes frame = Numbered(0xB4, 101);
    frame[9] = 0x00;
    frame[11] = 0x00;
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB4, frame),
              "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n" + B4CardLines() +
                  "/**********过站信息*********/\n" + NumberedPassStation(63));
}

TEST_F(GuoBiaoReplyDecoders, B4HeadedPassStationFile)
{
    Bytes frame = Numbered(0xB4, 104);
    frame[9] = 0x00;
    frame[11] = 0x00;
    // Together with the length of 104 this sets the frame apart from the plain one. The trade type
    // is 00 in both, for which ParseB4 assumes the plain form, so decoder and parser do not choose
    // the form in the same way. The next two header bytes print as their offsets, 40 and 41.
    frame[63] = 0xAA;
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB4, frame),
              "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n" + B4CardLines() +
                  "/************过站信息**********/\n复合应用类型标识符:aa\n记录长度:40\n应用锁定标志:41\n" +
                  NumberedPassStation(66));
}

TEST_F(GuoBiaoReplyDecoders, B4OfAnotherCardTypeShowsOnlyTheSerialNumber)
{
    // The serial number is read from offsets 9 to 16, so the card type byte is also its first
    // byte: 01, then 0a to 10. ParseB4 treats this card type differently and takes a 32-byte file
    // from it.
    Bytes frame = Numbered(0xB4, 20);
    frame[9] = 0x01;
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB4, frame),
              "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n卡片序列号：01 0a 0b 0c 0d 0e 0f 10 \n");
}

TEST_F(GuoBiaoReplyDecoders, TruncatedB4PrintsItsLayoutWithZeros)
{
    // The last byte present is card type 00 at offset 9, which selects the full layout although
    // nothing follows it. The pass-station file then takes its plain form.
    const Bytes frame = Hex("ff ff 18 b4 01 02 03 04 00 00");
    const std::string text = Decode(CGuoBiaoProtocol::DecodeB4, frame);
    EXPECT_TRUE(text.starts_with("帧类型: B4\nOBU号：01 02 03 04 \n执行状态码:00\n卡类型:00\n物理卡类型:00\n"));
    EXPECT_TRUE(text.ends_with("/**********过站信息*********/\n入口收费路网号:00 00 \n入口收费站号:00 00 \n"
                               "入口收费车道号:00\n入口时间:00 00 00 00 \n车型:00\n流通状态:00\n标识站:" +
                               Zeros(9) + "\n收费员工号:00 00 00 \n入口班次:00\n车牌号码:" + Zeros(12) + "\n"));
}

Bytes B5Frame()
{
    Bytes frame = Numbered(0xB5, 42);
    // Offset 33 is the balance after the trade; 00 00 27 10 is 10000 hundredths and prints as
    // 100.00.
    const Bytes balance = Hex("00 00 27 10");
    std::copy(balance.begin(), balance.end(), frame.begin() + 33);
    return frame;
}

TEST_F(GuoBiaoReplyDecoders, B5ShowsTheResultAndStoresTheTacInputs)
{
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB5, B5Frame()),
              "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\nPSAM卡终端机编号：" + HexRun(9, 6) + "\n交易时间：" +
                  HexRun(15, 7) +
                  "\n交易类型:16\nTAC码：17 18 19 1a \nCPU卡交易序号：1b 1c \nPSAM卡交易序号：1d 1e 1f 20 \n"
                  "交易后余额：00 00 27 10  (100.00)\n车载单元类型：25 \n算法标识：26 \n密钥版本号：27 \n");
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("090a0b0c0d0e"));
    EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("0f101112131415"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x16);
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("1d1e1f20"));
    // The amount is not taken from a B5: it reads zero here, not the balance 00 00 27 10 that the
    // frame carries.
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("00000000"));
}

TEST_F(GuoBiaoReplyDecoders, B5OfFifteenBytesEndsAfterTheTerminalNumber)
{
    // Markers for two fields that lie behind the cut. Nine bytes up to the status and six of
    // terminal number make exactly 15, so the decoder stores that number and must then stop, not
    // overwrite the rest with zeros.
    g_tradeTacRecord.tradeType = 0x42;
    g_tradeTacRecord.tradeTime[0] = 0x42;
    const Bytes frame = Hex("ff ff 18 b5 01 02 03 04 00 11 22 33 44 55 66");
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB5, frame),
              "帧类型: B5\nOBU号：01 02 03 04 \n执行状态码:00\nPSAM卡终端机编号：11 22 33 44 55 66 \n");
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("112233445566"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x42);
    EXPECT_EQ(g_tradeTacRecord.tradeTime[0], 0x42);
}

Bytes B6Frame()
{
    // The vehicle file starts at offset 11 and the card's issue file at 74, with its plate 28
    // bytes in, at 102. The zeros behind each plate end its text, and offset 252, the place of the
    // BCC, stays 00.
    Bytes frame(254, 0x00);
    const Bytes head = Hex("ff ff 18 b6 01 02 03 04 00 10 01");
    const Bytes plate = Hex("be a9 41 31 32 33 34 35");  // 京A12345
    const Bytes balance = Hex("00 00 27 10");
    std::copy(head.begin(), head.end(), frame.begin());
    std::copy(plate.begin(), plate.end(), frame.begin() + 11);
    std::copy(balance.begin(), balance.end(), frame.begin() + 70);
    std::copy(plate.begin(), plate.end(), frame.begin() + 102);
    frame[253] = 0xFF;
    return frame;
}

TEST_F(GuoBiaoReplyDecoders, B6ShowsFilesAndBothPlates)
{
    // Each plate shows up twice, as bytes within its file and as text on a line of its own. The
    // runs add up to the file sizes: 8 + 51 = 59 for the vehicle file and 28 + 8 + 14 = 50 for the
    // issue file.
    EXPECT_EQ(Decode(CGuoBiaoProtocol::DecodeB6, B6Frame()),
              "帧类型: B6\nOBU号：01 02 03 04 \n执行状态码:00\n交易类型（10H：复合交易）:10\n"
              "车载单元类型：0为双片式OBU，1为单片式OBU，2为CPC:01\n"
              "OBU车辆信息文件：be a9 41 31 32 33 34 35 " +
                  Zeros(51) +
                  "\nesam车牌号：京A12345\nCPU卡余额：00 00 27 10  (100.00元)\n卡片发行信息：" + Zeros(28) +
                  "be a9 41 31 32 33 34 35 " + Zeros(14) + "\nIC卡车牌号：京A12345\n上次过站信息/出入口信息：" +
                  Zeros(64) + "\n省内优惠信息：" + Zeros(64) + "\n读取EF04数据 暂时不解析\n");
}

TEST_F(GuoBiaoReplyDecoders, B6PlateWithoutATerminatorEndsAtTheFrame)
{
    // The frame ends right behind 43 at offset 13, so the plate has to be bounded by the frame
    // length as well as by a zero byte. The card plate at 102 lies beyond the end and comes out
    // empty.
    const Bytes frame = Hex("ff ff 18 b6 01 02 03 04 00 10 01 41 42 43");
    const std::string text = Decode(CGuoBiaoProtocol::DecodeB6, frame);
    EXPECT_NE(text.find("\nesam车牌号：ABC\n"), std::string::npos);
    EXPECT_NE(text.find("\nIC卡车牌号：\n"), std::string::npos);
    EXPECT_NE(text.find("CPU卡余额：00 00 00 00  (0.00元)\n"), std::string::npos);
}

TEST_F(GuoBiaoReplyDecoders, DispatcherPicksByTypeAndLeavesUnknownTypes)
{
    std::string text = "kept";
    const Bytes b7 = testframes::Received(Hex("b7 01020304 00"));
    CGuoBiaoProtocol::DecodeFrame(text, b7.data(), static_cast<int>(b7.size()));
    EXPECT_EQ(text, "kept");

    // The type byte is at offset 3, so the length has to be checked before the data is touched.
    CGuoBiaoProtocol::DecodeFrame(text, nullptr, 0);
    EXPECT_EQ(text, "kept");

    const Bytes b3 = Numbered(0xB3, 27);
    CGuoBiaoProtocol::DecodeFrame(text, b3.data(), 27);
    // A known type replaces the earlier text, so "kept" must be gone and nothing appended to it.
    EXPECT_EQ(text, Decode(CGuoBiaoProtocol::DecodeB3, b3));

    const Bytes bb = testframes::Received(Hex("bb 01 00 64 00 c8"));
    CGuoBiaoProtocol::DecodeFrame(text, bb.data(), static_cast<int>(bb.size()));
    EXPECT_TRUE(text.starts_with("帧类型: BB\n"));

    const Bytes bc = testframes::Received(Hex("bc 01 07"));
    CGuoBiaoProtocol::DecodeFrame(text, bc.data(), static_cast<int>(bc.size()));
    EXPECT_EQ(text, "帧类型: BC\n扫描区域个数: 1\n扫描区域号: 07 \n");
}

}  // namespace
