/*
 * Checks the short text that CGuoBiaoProtocol::DecodeFrameBrief makes of B2, B5 and B6 frames. The
 * builders below prepare one good frame per type, and each must give the same text whether it is
 * held with two start bytes or one. Other tests feed cut, overlong or failed frames to fix what
 * remains then: an empty text, zeros or a lone line break. Decoding a B5 also fills
 * g_tradeTacRecord, as far as the frame reaches.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::HexRun;

std::string Brief(const Bytes& frame)
{
    // The preset text must be gone after every call. Where an empty result is expected, it proves
    // that the decoder cleared the string and did not just return.
    std::string text = "previous text";
    CGuoBiaoProtocol::DecodeFrameBrief(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

// The same frame held with one start byte.
Bytes OneStartByte(const Bytes& frame)
{
    return Bytes(frame.begin() + 1, frame.end());
}

// Status 00 at offset 8 is needed, because the numbered value 08 would count as an error and give
// no text. The AB at 17 shows that the contract type prints in upper case; the numbered bytes
// around it have lower-case digits.
Bytes B2Frame()
{
    Bytes frame = Numbered(0xB2, 41);
    frame[8] = 0x00;
    frame[17] = 0xAB;
    return frame;
}

// The balance at 33 to 36 is hundredths of a yuan: 00 00 27 10 is 10000 and prints as 100.00元. The
// numbered value there would give an unwieldy sum.
Bytes B5Frame()
{
    Bytes frame = Numbered(0xB5, 42);
    const Bytes balance = Hex("00 00 27 10");
    std::copy(balance.begin(), balance.end(), frame.begin() + 33);
    return frame;
}

// The plate appears twice, at 11 for the OBU and at 102 for the card, with the balance at 70. The
// bytes be a9 are 京 in GBK, and the zeros behind each plate must not show up in the text.
Bytes B6Frame()
{
    Bytes frame(254, 0x00);
    const Bytes head = Hex("ff ff 18 b6 01 02 03 04 00 10 01");
    const Bytes plate = Hex("be a9 41 31 32 33 34 35");
    const Bytes balance = Hex("00 00 27 10");
    std::copy(head.begin(), head.end(), frame.begin());
    std::copy(plate.begin(), plate.end(), frame.begin() + 11);
    std::copy(balance.begin(), balance.end(), frame.begin() + 70);
    std::copy(plate.begin(), plate.end(), frame.begin() + 102);
    frame[253] = 0xFF;
    return frame;
}

const std::string kB2Brief = "发行商代码：" + HexRun(9, 8) + "\n协约类型：AB \n协约版本：12 \n合同序列号：" + HexRun(19, 8) +
                             "\n启用时期：1b 1c 1d 1e \n过期时期：1f 20 21 22 \nOBU状态：24 25 ";
// Byte 37 prints without a label, as the 25 ahead of the algorithm line.
const std::string kB5Brief =
    "交易时间：0f 10 11 12 13 14 15 \nTAC码：17 18 19 1a \nCPU卡交易序号：1b 1c \nPSAM卡交易序号：1d 1e 1f 20 \n"
    "交易后余额：00 00 27 10  (100.00元)\n25 算法标识：26 \n密钥版本号：27 ";
const std::string kB6Brief = "esam车牌号：京A12345\nCPU卡余额：00 00 27 10  (100.00元)\nIC卡车牌号：京A12345";

class GuoBiaoBriefDecoders : public varianttest::VariantTest {};

TEST_F(GuoBiaoBriefDecoders, ByTypeWithTwoOrOneStartBytes)
{
    // Without the first start byte every field lies one offset lower, yet the text must not
    // change. A type without a brief form, here C1, gives just a line break.
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const Case cases[] = {
        {"B2", B2Frame(), kB2Brief},
        {"B5", B5Frame(), kB5Brief},
        {"B6", B6Frame(), kB6Brief},
        {"C1", testframes::Received(Hex("c1 01020304 b1b2b3b4b5b6b7b8")), "\n"},
        {"B2 one start byte", OneStartByte(B2Frame()), kB2Brief},
        {"B5 one start byte", OneStartByte(B5Frame()), kB5Brief},
        {"B6 one start byte", OneStartByte(B6Frame()), kB6Brief},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Brief(c.frame), c.text) << c.name;
}

TEST_F(GuoBiaoBriefDecoders, B2BriefOnlyForAGoodB2OfFullLength)
{
    Bytes withError = B2Frame();
    withError[8] = 0x05;
    Bytes longer = B2Frame();
    longer.push_back(0xFF);
    Bytes shorter = B2Frame();
    shorter.pop_back();
    // The lengths are 41, 42 and 40. A 40-byte B2 is still good when it has one start byte, so the
    // length check has to take the number of start bytes into account.
    for (const Bytes& frame : {withError, longer, shorter})
        EXPECT_EQ(Brief(frame), "") << frame.size();
}

TEST_F(GuoBiaoBriefDecoders, B5BriefStoresTheTacInputs)
{
    for (const Bytes& frame : {B5Frame(), OneStartByte(B5Frame())}) {
        // Cleared for each frame; otherwise the values from the first form would satisfy the
        // checks for the second.
        g_tradeTacRecord = TradeTacRecord{};
        Brief(frame);
        EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("090a0b0c0d0e"));
        EXPECT_EQ(Bytes(g_tradeTacRecord.tradeTime, g_tradeTacRecord.tradeTime + 7), Hex("0f101112131415"));
        EXPECT_EQ(g_tradeTacRecord.tradeType, 0x16);
        EXPECT_EQ(Bytes(g_tradeTacRecord.psamTradeSerial, g_tradeTacRecord.psamTradeSerial + 4), Hex("1d1e1f20"));
    }
}

// The frame ends with the terminal number at offsets 9 to 14, so only that can be stored. The
// preset trade type 42 shows that a missing field keeps its old value and is not zeroed.
TEST_F(GuoBiaoBriefDecoders, B5OfFifteenBytesStoresOnlyTheTerminalNumber)
{
    g_tradeTacRecord.tradeType = 0x42;
    const Bytes frame = Hex("ff ff 18 b5 01 02 03 04 00 11 22 33 44 55 66");
    EXPECT_EQ(Brief(frame), "");
    EXPECT_EQ(Bytes(g_tradeTacRecord.psamTerminalNo, g_tradeTacRecord.psamTerminalNo + 6), Hex("112233445566"));
    EXPECT_EQ(g_tradeTacRecord.tradeType, 0x42);
    EXPECT_EQ(g_tradeTacRecord.tradeTime[0], 0x00);
}

// The missing fields behave differently by type: a B6 prints its labels with empty plates and a
// zero balance, and a cut B2 prints nothing. A frame too short to hold a type byte is handled like
// an unknown type.
TEST_F(GuoBiaoBriefDecoders, FramesWithoutTheirFieldsReadZeros)
{
    EXPECT_EQ(Brief(Hex("ff ff 18 b6")), "esam车牌号：\nCPU卡余额：00 00 00 00  (0.00元)\nIC卡车牌号：");
    EXPECT_EQ(Brief(Hex("ff ff 18 b2 01 02")), "");
    EXPECT_EQ(Brief(Hex("ff ff 18")), "\n");
    EXPECT_EQ(Brief(testframes::Bytes()), "\n");
}

}  // namespace
