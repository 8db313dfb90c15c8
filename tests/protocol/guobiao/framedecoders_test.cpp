/*
 * Compares the text that DecodeFrame produces for frames sent to the unit with complete expected
 * strings, label by label and byte by byte. A body comes from a builder or a hex literal, Sent
 * wraps it as a log entry, and Decode returns the text. The builders read globals such as
 * g_tradeParams and g_byC3Fields, so values no test sets here, for example the factor a1 to a8,
 * rest on the base fixture. The offset tests show that bytes beyond a frame's end print as 00, and
 * that a C6 is read in one fixed layout whatever builder made it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;
using testframes::Zeros;

// A sent frame as the log holds it: FF FF, RSCTL 81, body, BCC, FF.
Bytes Sent(const Bytes& body)
{
    return testframes::Received(body, 2, 0x81);
}

std::string Decode(const Bytes& frame)
{
    // Starts empty, because a type without a decoder leaves the string as it was and would
    // otherwise return older text.
    std::string text;
    CGuoBiaoProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

class GuoBiaoFrameDecoders : public varianttest::VariantTest {
protected:
    // For builders that take no fields and no record. The builder reports its size through length,
    // and just that many bytes of out are wrapped.
    Bytes Build(void (*builder)(unsigned char*, int*))
    {
        unsigned char out[1024];
        int length = 0;
        builder(out, &length);
        return Sent(Bytes(out, out + length));
    }
};

const std::string kPassStationText =
    "入口收费路网号:11 01 \n入口收费站号:22 02 \n入口收费车道号:03\n入口时间:65 e6 c4 d9 \n车型:02\n流通状态:04\n"
    "标识站:91 92 93 94 95 96 97 98 99 \n收费员工号:5a 5b 5c \n入口班次:01\n"
    "车牌号码:be a9 41 31 32 33 34 35 00 00 00 00 \n";

TEST_F(GuoBiaoFrameDecoders, C0)
{
    unsigned char out[1024];
    int length = 0;
    CGuoBiaoProtocol::BuildC0(&g_tradeParams, out, &length);
    // 65 e6 c4 d9 is 1709622489 seconds, which is 2024-03-05 07:08:09 UTC, so the text matches
    // only while the fixture holds the clock still. The last byte of the date line is 00 in a C0,
    // whereas C3 and C6 carry 09 there.
    EXPECT_EQ(Decode(Sent(Bytes(out, out + length))),
              "帧类型: C0\n距离当前的秒数：65 e6 c4 d9 \n当前日期时间：20 24 03 05 07 08 00 \n车道模式：04\n"
              "最小重读时间：05\n功率级数：1f\n信道号：01\n交易类型：02\nWorktype：00\nGantryHex：00 00 01 \n"
              "MarkID：00 00 \nReserved：00 00 \n");
}

TEST_F(GuoBiaoFrameDecoders, C1AndC2)
{
    EXPECT_EQ(Decode(Sent(Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"))),
              "帧类型: C1\nOBU号：0a 0b 0c 0d \nOBU一级分散因子：b1 b2 b3 b4 b5 b6 b7 b8 \n");
    EXPECT_EQ(Decode(Sent(Hex("c2 0a0b0c0d 00"))), "帧类型: C2\nOBU号：0a 0b 0c 0d \nStopType：00\n");
}

TEST_F(GuoBiaoFrameDecoders, TruncatedC1ReadsZerosPastItsEnd)
{
    // Written out without Sent, since a BCC and end byte would be read as the third and fourth OBU
    // number bytes. The frame ends at offset 5, so two bytes of the number and the whole factor
    // print as 00.
    EXPECT_EQ(Decode(Hex("ff ff 81 c1 0a 0b")),
              "帧类型: C1\nOBU号：0a 0b 00 00 \nOBU一级分散因子：" + Zeros(8) + "\n");
}

TEST_F(GuoBiaoFrameDecoders, C3)
{
    B4Record b4;
    const Bytes plate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
    const Bytes obu = Hex("01 02 03 04");
    std::memcpy(b4.bytes + B4Record::obuId, obu.data(), 4);
    std::memcpy(b4.bytes + B4Record::cardPlate, plate.data(), 12);
    b4.bytes[B4Record::plainVehicleClass] = 0x02;
    unsigned char out[1024];
    int length = 0;
    CGuoBiaoProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    EXPECT_EQ(Decode(Sent(Bytes(out, out + length))),
              "帧类型: C3\nOBU号：01 02 03 04 \nCPU卡一级分散因子：a1 a2 a3 a4 a5 a6 a7 a8 \n交易顺序号：00 00 00 2a \n"
              "交易时间：20 24 03 05 07 08 09 \n/***********过站信息**********/\n" +
                  kPassStationText);
}

TEST_F(GuoBiaoFrameDecoders, C6AfterB6)
{
    B6Record b6;
    const Bytes plate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
    const Bytes obu = Hex("61 62 63 64");
    std::memcpy(b6.bytes + B6Record::obuId, obu.data(), 4);
    std::memcpy(b6.bytes + B6Record::plate, plate.data(), 12);
    b6.bytes[B6Record::vehicleClass] = 0x02;
    unsigned char out[1024];
    int length = 0;
    CGuoBiaoProtocol::BuildAfterB6(g_byC6Fields, &b6, out, &length);
    // The amount 00 00 01 f4 is 500 hundredths, shown as 5.00. Unlike in a C3, the pass-station
    // block is one hex run: 36 bytes of content and 28 zeros fill its 64 bytes.
    EXPECT_EQ(Decode(Sent(Bytes(out, out + length))),
              "帧类型: C6\nOBU号：61 62 63 64 \nCPU卡一级分散因子：a1 a2 a3 a4 a5 a6 a7 a8 \nWriteRecord：00 \n"
              "扣款额：00 00 01 f4  (5.00元)\nETC门架编号：00 00 00 \n省内累计金额：00 00 00 \n"
              "交易时间：20 24 03 05 07 08 09 \n/**********过站信息**********/\n"
              "11 01 22 02 03 65 e6 c4 d9 02 04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01 be a9 41 31 32 33 34 35 "
              "00 00 00 00 " +
                  Zeros(28) + "\n");
}

TEST_F(GuoBiaoFrameDecoders, C6AfterB4IsReadInTheAfterB6LayoutAndStoresNoAmount)
{
    // Trade sequence 00 00 00 2a, amount 00 00 01 f4.
    const Bytes frame = Sent(testframes::Concat({Hex("c6 01020304 a1a2a3a4a5a6a7a8 0000002a 000001f4"),
                                                 Hex("20240305070809"), Bytes(36, 0x00)}));
    const unsigned char before[4] = {0x12, 0x34, 0x56, 0x78};
    std::memcpy(g_tradeTacRecord.amount, before, 4);
    const std::string text = Decode(frame);
    // The after-B6 layout has one WriteRecord byte at offset 16, where this frame's sequence
    // starts. The amount is therefore read from offsets 17 to 20 as 00 00 2a 00, which is 10752 or
    // 107.52, and the real amount slides into the gantry number.
    EXPECT_NE(text.find("WriteRecord：00 \n扣款额：00 00 2a 00  (107.52元)\nETC门架编号：00 01 f4 \n"),
              std::string::npos);
    EXPECT_EQ(0, std::memcmp(g_tradeTacRecord.amount, before, 4));
}

TEST_F(GuoBiaoFrameDecoders, AntennaFramesHaveNoDecoderHere)
{
    // A marker text, so that a decoder which cleared the string without writing to it would also
    // be noticed.
    std::string text = "kept";
    const Bytes frame = Build(CGuoBiaoProtocol::BuildAntennaOn);
    CGuoBiaoProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(text, "kept");
}

}  // namespace
