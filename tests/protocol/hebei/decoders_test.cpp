/*
 * Checks, character by character, the display text that the CHeBeiProtocol decoders produce for B
 * and C frames. Most inputs are numbered frames in which byte i holds i, so a hex value in the
 * expected text is also the offset it was read from: 1a means byte 26. The tests cover the text
 * itself, then the trade values that two decoders leave behind in g_tradeTacRecord, and last that
 * DecodeFrame chooses the same decoder by frame type. Frames with a wrong length or an error
 * status show where a decoder stops and which mismatch line it adds.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/shareddecoders.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/hebei/hebeifixture.h"

namespace {

using testframes::Byte;
using testframes::Bytes;
using testframes::Decode;
using testframes::Decoder;
using testframes::Hex;
using testframes::HexRun;
using testframes::Numbered;
using testframes::Received;

// Takes the frame by value and changes byte 8, the status in a B2, so the caller's frame keeps its
// 08. The frame needs at least 9 bytes, and no other byte is adapted.
Bytes WithStatus(Bytes frame, unsigned char status)
{
    frame[8] = status;
    return frame;
}

// The 0019 lines of a numbered frame whose file starts at b.
std::string NumberedFile0019(int b)
{
    // The widths add up to 43 bytes, the last field being b + 39 to b + 42. A B4 has the block at
    // 56 to 98 and a C6 at 19 to 61; two closing bytes then give 101 and 64.
    return "/*******过站信息(0019文件)*******/\n复合应用类型标识符:" + Byte(b) + "\n记录长度:" + Byte(b + 1) +
           "\n应用锁定标志:" + Byte(b + 2) + "\n入口收费路网号:" + HexRun(b + 3, 2) + "\n入口收费站号:" +
           HexRun(b + 5, 2) + "\n入口收费车道号:" + Byte(b + 7) + "\n入口时间:" + HexRun(b + 8, 4) + "\n车型:" +
           Byte(b + 12) + "\n流通状态:" + Byte(b + 13) + "\n标识站:" + HexRun(b + 14, 9) + "\n收费员工号:" +
           HexRun(b + 23, 3) + "\n入口班次:" + Byte(b + 26) + "\n车牌号码:" + HexRun(b + 27, 12) + "\n预留:" +
           HexRun(b + 39, 4) + "\n";
}

// A B7 with status 00, the count byte and `held` records, record r filled
// with r + 1.
Bytes B7(unsigned char count, int held)
{
    // count and held are separate, so a frame can announce more records than it carries. Received
    // puts three bytes in front and two behind, which makes 12 + 23 * held bytes: 58 for two
    // records.
    Bytes body = Hex("b7 01020304 00");
    body.push_back(count);
    for (int r = 0; r < held; ++r)
        body.insert(body.end(), 23, static_cast<unsigned char>(r + 1));
    return Received(body);
}

class HeBeiDecoders : public hebeitest::HeBeiTest {};

TEST_F(HeBeiDecoders, ExactTexts)
{
    // The text is compared whole, so the width of a colon, a trailing blank and a line break all
    // count; name only labels a failure.
    struct Case {
        const char* name;
        Decoder decoder;
        Bytes frame;
        std::string text;
    };
    // Ends before the status value, because the B2 cases use both 00 and 01.
    const std::string b2Head = "帧类型: B2\nOBU号：04 05 06 07 \n执行状态码:";
    // The status 08 is built in here, since the B5 frames keep their numbered byte 8. The head
    // runs up to the terminal number, which is where the short form ends.
    const std::string b5Head = "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n"
                               "PSAM卡终端机编号：0d 0e 0f 10 11 12 \n";
    // The B7 text has an ASCII colon after OBU号 where the B2 and B5 heads have a full-width one.
    // Its number is 01 02 03 04 because these frames are written out by hand and not numbered.
    const std::string b7Head = "帧类型: B7\nOBU号:01 02 03 04 \n执行状态码:";
    // Status and length together decide how far a text goes. A B2 needs 38 bytes with status 00
    // and 11 bytes with status 01; otherwise the head and status are kept and the mismatch line
    // follows. A B0 of 20 bytes reports the mismatch in its first line and shows no field.
    const Case cases[] = {
        {"B0 of 25 bytes", CHeBeiProtocol::DecodeB0, Numbered(0xB0, 25),
         "帧类型: B0\n主状态参数:04\n国标PSAM卡终端机编号：05 06 07 08 09 0a \n算法标识：0b\nRSU厂商代码：0c\n"
         "RSU编号：0d 0e 0f \nRSU软件版本号：10 11 \n"},
        {"B0 of 20 bytes", CHeBeiProtocol::DecodeB0, Numbered(0xB0, 20), "帧类型: B0长度与协议不符\n"},
        {"B2 full", CHeBeiProtocol::DecodeB2, WithStatus(Numbered(0xB2, 38), 0x00),
         b2Head + "00\n发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" + HexRun(25, 4) +
             "\n过期时期：" + HexRun(29, 4) + "\nOBU硬件版本:21\nOBU状态：22 23 \n"},
        {"B2 of 40 bytes", CHeBeiProtocol::DecodeB2, WithStatus(Numbered(0xB2, 40), 0x00),
         b2Head + "00\n数据与协议不符\n"},
        {"B2 short error form", CHeBeiProtocol::DecodeB2, WithStatus(Numbered(0xB2, 11), 0x01), b2Head + "01\n"},
        {"B2 error status at full length", CHeBeiProtocol::DecodeB2, WithStatus(Numbered(0xB2, 38), 0x01),
         b2Head + "01\n数据与协议不符\n"},
        {"B3 with the vehicle data", CHeBeiProtocol::DecodeB3, Numbered(0xB3, 70),
         "帧类型: B3\nOBU号：04 05 06 07 \n执行状态码:08\nOBU记载的车牌号：" + HexRun(9, 12) +
             "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n车牌尺寸：19 1a 1b 1c \n车轮数:1d\n车轴数:1e\n"
             "轴距：1f 20 \n车辆载重：21 22 23 \n车辆特征描述：" +
             HexRun(36, 16) + "\n车辆发动机号：" + HexRun(52, 16) + "\n"},
        {"B4", CHeBeiProtocol::DecodeB4, Numbered(0xB4, 101),
         "帧类型: B4\nOBU号：04 05 06 07 \n执行状态码:08\n卡余额：09 0a 0b 0c \n/******卡发行信息(0015文件)******/\n"
         "发卡方标识:" +
             HexRun(13, 8) + "\n卡类型:15\n卡片版本号:16\n卡片网络编号:17 18 \nCPU卡片内部编号:" + HexRun(25, 8) +
             "\n启用时间:" + HexRun(33, 4) + "\n到期时间:" + HexRun(37, 4) + "\n车牌号码:" + HexRun(41, 12) +
             "\n用户类型:35\n免费路段:36 37 \n" + NumberedFile0019(56)},
        {"B5 full", CHeBeiProtocol::DecodeB5, Numbered(0xB5, 43),
         b5Head + "交易时间：" + HexRun(19, 7) + "\n交易类型:1a\nTAC码：1b 1c 1d 1e \nCPU卡交易序号：1f 20 \n"
                  "PSAM卡交易序号：21 22 23 24 \n交易后余额：25 26 27 28 \n"},
        {"B5 short form", CHeBeiProtocol::DecodeB5, Numbered(0xB5, 21), b5Head},
        {"B6", CHeBeiProtocol::DecodeB6, Numbered(0xB6, 105),
         "帧类型: B6\nOBU号：04 05 06 07 \n执行状态码:08\n卡余额：09 0a 0b 0c \n卡发行信息：" + HexRun(13, 43) +
             "\n上次过站信息（0019文件）：" + HexRun(56, 43) + "\n月票卡剩余次数（001C文件）：63 64 65 66 \n"},
        {"B7 with two records", CHeBeiProtocol::DecodeB7, B7(2, 2),
         b7Head + "00\n交易记录条数:02\n" + [] {
                 // Each record becomes one line of 23 values with a blank after each value, the
                 // last one included. The fixed "0" in front gives two digits only while r stays
                 // below 10.
                 std::string lines;
                 for (int r = 1; r <= 2; ++r) {
                     for (int i = 0; i < 23; ++i)
                         lines += "0" + std::to_string(r) + " ";
                     lines += "\n";
                 }
                 return lines;
             }()},
        {"B7 one byte short of its count", CHeBeiProtocol::DecodeB7,
         [] {
             // end() - 3 is the last byte of record 2, because two closing bytes follow the
             // records. The frame drops from 58 to 57 bytes, and the decoder then prints neither
             // record, although the first is complete.
             Bytes f = B7(2, 2);
             f.erase(f.end() - 3);
             return f;
         }(),
         b7Head + "00\n交易记录条数:02\n数据长度与协议不符\n"},
        {"B7 short error form", CHeBeiProtocol::DecodeB7, Received(Hex("b7 01020304 01")), b7Head + "01\n"},
        {"B7 error status, 12 bytes", CHeBeiProtocol::DecodeB7, Received(Hex("b7 01020304 01 00")),
         b7Head + "01\n数据长度与协议不符\n"},
        {"C0", CHeBeiProtocol::DecodeC0, Numbered(0xC0, 21),
         "帧类型: C0\n距离当前的秒数：04 05 06 07 \n当前日期时间：" + HexRun(8, 7) +
             "\n车道模式：0f\n最小重读时间：10\n功率级数：11\n信道号：12\n"},
        {"C1", CHeBeiProtocol::DecodeC1, Numbered(0xC1, 10), "帧类型: C1\nOBU号：04 05 06 07 \n"},
        {"C2", CHeBeiProtocol::DecodeC2, Numbered(0xC2, 11), "帧类型: C2\nOBU号：04 05 06 07 \nStopType：08\n"},
        {"C3", CHeBeiProtocol::DecodeC3, Numbered(0xC3, 65),
         "帧类型: C3\nOBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) +
             "\n交易时间：" + HexRun(20, 7) + "\n过站信息（0012文件）：" + HexRun(27, 36) + "\n"},
        {"C6", CHeBeiProtocol::DecodeC6, Numbered(0xC6, 64),
         "帧类型: C6\nOBU号：04 05 06 07 \n扣款额：08 09 0a 0b \n交易时间：" + HexRun(12, 7) + "\n" +
             NumberedFile0019(19)},
        {"C7", CHeBeiProtocol::DecodeC7, Numbered(0xC7, 11), "帧类型: C7\nOBU号：04 05 06 07 \n交易记录条数:08\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.decoder, c.frame), c.text) << c.name;
}

// The three decodes work on one global record, so their order matters: the C6 supplies the amount,
// the full B5 the other values, and the short B5 comes last to show what it leaves alone.
TEST_F(HeBeiDecoders, B5AndC6StoreTheirTacInputs)
{
    std::string text;
    const Bytes c6 = Numbered(0xC6, 64);
    CHeBeiProtocol::DecodeC6(text, c6.data(), 64);
    // A reference, so the checks after the B5 calls see what those calls stored.
    const TradeTacRecord& tac = g_tradeTacRecord;
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("08 09 0a 0b"));

    // The expected values are again offsets: terminal number 13 to 18, time 19 to 25, trade type
    // 26 (0x1A), serial 33 to 36.
    const Bytes full = Numbered(0xB5, 43);
    CHeBeiProtocol::DecodeB5(text, full.data(), 43);
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), Hex("0d 0e 0f 10 11 12"));
    EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), Hex("13 14 15 16 17 18 19"));
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), Hex("21 22 23 24"));

    // The short form stores the terminal number only.
    Bytes shortForm = Numbered(0xB5, 21);
    // Changed from 0d, so that a store by the short form can be told from the value the full form
    // left there.
    shortForm[13] = 0x77;
    CHeBeiProtocol::DecodeB5(text, shortForm.data(), 21);
    EXPECT_EQ(tac.psamTerminalNo[0], 0x77);
    EXPECT_EQ(tac.tradeType, 0x1A);
    EXPECT_EQ(Bytes(tac.amount, tac.amount + 4), Hex("08 09 0a 0b"));
}

TEST_F(HeBeiDecoders, B7CountsFromThePeerStayInsideTheFrame)
{
    // Count 255 claims 5,877 bytes: only the count line and the mismatch.
    const std::string text = Decode(CHeBeiProtocol::DecodeB7, B7(255, 2));
    // Two records did arrive, yet neither is printed, because 58 bytes are not the 12 + 23 * 255
    // the count asks for. The count itself is still shown as received.
    EXPECT_TRUE(text.ends_with("交易记录条数:ff\n数据长度与协议不符\n"));
}

TEST_F(HeBeiDecoders, DispatcherByType)
{
    // Types and decoders are paired by index, so a new type must go into both arrays at the same
    // place. BB and BC use the shared decoders, not members of CHeBeiProtocol.
    const unsigned char types[] = {0xB0, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xBB,
                                   0xBC, 0xC0, 0xC1, 0xC2, 0xC3, 0xC6, 0xC7};
    const Decoder decoders[] = {CHeBeiProtocol::DecodeB0, CHeBeiProtocol::DecodeB2, CHeBeiProtocol::DecodeB3,
                                CHeBeiProtocol::DecodeB4, CHeBeiProtocol::DecodeB5, CHeBeiProtocol::DecodeB6,
                                CHeBeiProtocol::DecodeB7, DecodeBB,                 DecodeBC,
                                CHeBeiProtocol::DecodeC0, CHeBeiProtocol::DecodeC1, CHeBeiProtocol::DecodeC2,
                                CHeBeiProtocol::DecodeC3, CHeBeiProtocol::DecodeC6, CHeBeiProtocol::DecodeC7};
    static_assert(std::size(types) == std::size(decoders));
    for (size_t i = 0; i < std::size(types); ++i) {
        // 80 bytes are used whether or not they fit the type, because only agreement with the
        // direct call counts. The exact texts above name the frame type in their first line, so a
        // wrong choice of decoder shows.
        const Bytes frame = Numbered(types[i], 80);
        EXPECT_EQ(Decode(CHeBeiProtocol::DecodeFrame, frame), Decode(decoders[i], frame)) << Byte(types[i]);
    }
    // A type without a decoder leaves the text as it was before the call, so a caller that reuses
    // its string still holds the text of the frame before.
    for (unsigned char type : {0xB1, 0xB8, 0xB9, 0xC5})
        EXPECT_EQ(Decode(CHeBeiProtocol::DecodeFrame, Numbered(type, 80)), "previous text") << Byte(type);
}

}  // namespace
