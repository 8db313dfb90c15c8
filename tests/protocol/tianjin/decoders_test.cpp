/*
 * Pins the texts that Tianjin's DecodeFrame produces by frame type, and what decoding B5, C6 and
 * C7 does to g_tradeTacRecord. Expected texts are built from numbered frames, whose data bytes
 * equal their index, with the type at 3 and the data from 4. A label followed by 0c 0d 0e 0f thus
 * took indexes 12 to 15. Some cases overwrite one byte, mostly the status at 8 or the card type at
 * 9, to choose a branch. The B5 test steps through frame lengths to find where each input stops
 * being stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "protocol/shareddecoders.h"
#include "protocol/tianjin/tianjinprotocol.h"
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
using testframes::PassStationLines;
using testframes::Received;
using testframes::WithByte;

class TianJinDecoders : public varianttest::VariantTest {};

// Shared by B2, B3 and B4, so it has neither the type line in front nor a status value at the end.
const std::string kReplyHead = "OBU号：04 05 06 07 \n执行状态码:";
const std::string kB5Head = "帧类型: B5\nOBU号：04 05 06 07 \n执行状态码:08\n写系统时间：09 0a 0b 0c \n"
                            "PSAM卡终端机编号：0d 0e 0f 10 11 12 \n";
// Ends at index 19. C3 and C7 go on with the trade time at 20, while C6 has the amount there and
// its time at 24.
const std::string kCHead = "OBU号：04 05 06 07 \nCPU卡一级分散因子：" + HexRun(8, 8) + "\n交易顺序号：" + HexRun(16, 4) + "\n";

TEST_F(TianJinDecoders, ExactTexts)
{
    struct Case {
        const char* name;
        Bytes frame;
        std::string text;
    };
    const std::string b2Body = "发行商代码：" + HexRun(9, 8) + "\n应用序列号：" + HexRun(17, 8) + "\n启用时期：" +
                               HexRun(25, 4) + "\n过期时期：" + HexRun(29, 4) + "\n设备类型:21\nOBU状态：22 23 \n";
    // For B2 the status 80 is looked at before the length: a 38-byte frame with it is shown as a
    // heartbeat, without the body. An 11-byte B2 with status 05 gets the mismatch line. For B4 the
    // card type at index 9 chooses the text: 00 shows the card file and the pass-station block, 01
    // only a serial number. That number is eight bytes from index 9 on, so its first byte is the
    // card type itself. The pass-station lines cover 36 bytes: in B4 they start at 63 and the
    // reserved bytes follow at 99, hex 63.
    const Case cases[] = {
        {"B0: two fixed terminal numbers", Numbered(0xB0, 27),
         "帧类型: B0\n主状态参数:04\nPSAM卡个数：05\n国标PSAM卡终端机编号：" + HexRun(6, 6) +
             "\n一卡通PSAM卡终端机编号：" + HexRun(12, 6) + "\n算法标识：12\nRSU厂商代码：13 14 \nRSU编号：15 16 \n"
             "RSU软件版本号：17 18 \n"},
        {"B2 full", WithByte(Numbered(0xB2, 38), 8, 0x00), "帧类型: B2\n" + kReplyHead + "00\n" + b2Body},
        {"B2 heartbeat of any length", WithByte(Numbered(0xB2, 38), 8, 0x80),
         "帧类型: B2\n" + kReplyHead + "80\n心跳帧\n"},
        {"B2 short with an error status", Received(Hex("b2 01020304 05")),
         "帧类型: B2\nOBU号：01 02 03 04 \n执行状态码:05\n数据与协议不符\n"},
        {"B3 as the national one", Numbered(0xB3, 27),
         "帧类型: B3\n" + kReplyHead + "08\nOBU记载的车牌号：" + HexRun(9, 12) +
             "\n车牌颜色：15 16 \n车辆类型:17\n车辆用户类型:18\n"},
        {"B4 of a CPU card with the plain block", WithByte(Numbered(0xB4, 105), 9, 0x00),
         "帧类型: B4\n" + kReplyHead + "08\n卡类型:00\n物理卡类型:0a\n交易类型:0b\n卡余额：0c 0d 0e 0f \n"
         "物理卡号：10 11 12 13 \n/******卡发行信息(0015文件)******/\n发卡方标识:" +
             HexRun(20, 8) + "\n卡类型:1c\n卡片版本号:1d\n卡片网络编号:1e 1f \nCPU卡片内部编号:" + HexRun(32, 8) +
             "\n启用时间:" + HexRun(40, 4) + "\n到期时间:" + HexRun(44, 4) + "\n车牌号码:" + HexRun(48, 12) +
             "\n用户类型:3c\n发卡自定义FCI数据:3d 3e \n/************过站信息**********/\n" + PassStationLines(63) +
             "预留:63 64 65 66 \n"},
        {"B4 of card type 01: the serial number only", WithByte(Numbered(0xB4, 105), 9, 0x01),
         "帧类型: B4\n" + kReplyHead + "08\n卡片序列号：01 0a 0b 0c 0d 0e 0f 10 \n"},
        {"B5 full", Numbered(0xB5, 43),
         kB5Head + "交易时间：" + HexRun(19, 7) + "\n交易类型:1a\nTAC码：1b 1c 1d 1e \nCPU卡交易序号：1f 20 \n"
                   "PSAM卡交易序号：21 22 23 24 \n交易后余额：25 26 27 28 \n"},
        {"B5 of 21 bytes ends after the terminal number", Numbered(0xB5, 21), kB5Head},
        {"C0 of 17 bytes", Numbered(0xC0, 22),
         "帧类型: C0\n距离当前的秒数：04 05 06 07 \n当前日期时间：" + HexRun(8, 7) +
             "\n车道模式：0f\n最小重读时间：10\n功率级数：11\n信道号：12\n交易类型：13\n"},
        {"C1", Numbered(0xC1, 18), "帧类型: C1\nOBU号：04 05 06 07 \nOBU一级分散因子：" + HexRun(8, 8) + "\n"},
        {"C2", Numbered(0xC2, 11), "帧类型: C2\nOBU号：04 05 06 07 \nStopType：08\n"},
        {"C3 without the reserved bytes", Numbered(0xC3, 65),
         "帧类型: C3\n" + kCHead + "交易时间：" + HexRun(20, 7) + "\n/**********过站信息**********/\n" +
             PassStationLines(27)},
        {"C6 with the amount and the trailer", Numbered(0xC6, 73),
         "帧类型: C6\n" + kCHead + "扣款额：14 15 16 17 \n交易时间：" + HexRun(24, 7) +
             "\n/**********过站信息***********/\n" + PassStationLines(31) + "预留:43 44 45 46 \n"},
        {"C7", Numbered(0xC7, 69),
         "帧类型: C7\n" + kCHead + "交易时间：" + HexRun(20, 7) + "\n/**********过站信息***********/\n" +
             PassStationLines(27) + "预留:3f 40 41 42 \n"},
    };
    // Goes through DecodeFrame, so each case also checks that the type byte leads to the right
    // decoder.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(CTianJinProtocol::DecodeFrame, c.frame), c.text) << c.name;
}

// Each of trade time, trade type and PSAM serial is stored when it lies
// wholly in the frame's data; one that would take the BCC and end byte, or
// run past the frame, keeps what the record held.
TEST_F(TianJinDecoders, B5StoresEachTradeInputThatLiesInTheFrameData)
{
    // EE is the marker put into the record before each decode. It differs from all values expected
    // to be stored, so finding it means that nothing was written there.
    const Bytes keptTime(7, 0xEE);
    const Bytes keptSerial(4, 0xEE);
    const Bytes time = Hex("13 14 15 16 17 18 19");
    const Bytes serial = Hex("21 22 23 24");
    const struct {
        const char* name;
        Bytes frame;
        Bytes tradeTime;
        int tradeType;
        Bytes psamTradeSerial;
    } cases[] = {
        {"43 bytes", Numbered(0xB5, 43), time, 0x1A, serial},
        {"39 bytes: the serial ends before the BCC", Numbered(0xB5, 39), time, 0x1A, serial},
        {"36 bytes: the serial would take the BCC and end byte", Numbered(0xB5, 36), time, 0x1A, keptSerial},
        {"28 bytes: the type would take the BCC", Numbered(0xB5, 28), time, 0xEE, keptSerial},
        {"27 bytes: the time would take the BCC", Numbered(0xB5, 27), keptTime, 0xEE, keptSerial},
        {"the 21-byte form", Numbered(0xB5, 21), keptTime, 0xEE, keptSerial},
        {"one start byte, 38 bytes", testframes::NumberedOneStart(0xB5, 38), Hex("12 13 14 15 16 17 18"), 0x19,
         Hex("20 21 22 23")},
    };
    TradeTacRecord marked;
    std::fill(std::begin(marked.tradeTime), std::end(marked.tradeTime), 0xEE);
    marked.tradeType = 0xEE;
    std::fill(std::begin(marked.psamTradeSerial), std::end(marked.psamTradeSerial), 0xEE);
    const TradeTacRecord& tac = g_tradeTacRecord;
    for (const auto& c : cases) {
        // Restored before each decode; otherwise a field that this frame leaves alone would show
        // the value of an earlier case.
        g_tradeTacRecord = marked;
        // Marks the first byte of the terminal number, at 13 with two start bytes and at 12 with
        // one; the second byte of the frame tells which. The terminal number is stored at every
        // length listed here, so the 77 also shows that the decode ran.
        Decode(CTianJinProtocol::DecodeB5, WithByte(c.frame, c.frame[1] == 0xFF ? 13 : 12, 0x77));
        EXPECT_EQ(tac.psamTerminalNo[0], 0x77) << c.name;
        EXPECT_EQ(Bytes(tac.tradeTime, tac.tradeTime + 7), c.tradeTime) << c.name;
        EXPECT_EQ(tac.tradeType, c.tradeType) << c.name;
        EXPECT_EQ(Bytes(tac.psamTradeSerial, tac.psamTradeSerial + 4), c.psamTradeSerial) << c.name;
    }
}

TEST_F(TianJinDecoders, C6StoresTheAmountAndC7Nothing)
{
    Decode(CTianJinProtocol::DecodeFrame, Numbered(0xC6, 73));
    // The C6 amount takes indexes 20 to 23, in front of the trade time.
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("14 15 16 17"));
    Decode(CTianJinProtocol::DecodeFrame, Numbered(0xC7, 69));
    EXPECT_EQ(Bytes(g_tradeTacRecord.amount, g_tradeTacRecord.amount + 4), Hex("14 15 16 17"));
    // Neither frame brings a terminal number, so the zero the record started the test with must
    // still be there.
    EXPECT_EQ(g_tradeTacRecord.psamTerminalNo[0], 0x00);
}

TEST_F(TianJinDecoders, SharedFramesAndUnknownTypes)
{
    for (unsigned char type : {0xBB, 0xBC}) {
        const Bytes frame = Numbered(type, 20);
        // Both types are expected to give the text of the shared decoders, with nothing specific
        // to this variant added.
        EXPECT_EQ(Decode(CTianJinProtocol::DecodeFrame, frame), Decode(type == 0xBB ? DecodeBB : DecodeBC, frame));
    }
    // For these types DecodeFrame writes nothing, and the text comes back as it was before the
    // call.
    for (unsigned char type : {0xB6, 0xB7, 0xB8, 0xB9, 0xC8, 0xB1, 0x4C})
        EXPECT_EQ(Decode(CTianJinProtocol::DecodeFrame, Numbered(type, 80)), "previous text") << Byte(type);
}

}  // namespace
