/*
 * Checks the text of DecodeBB and DecodeBC, including frames that end before their own count is
 * satisfied. In both, the raw byte line follows the frame length, while DecodeBB prints as many
 * coordinate lines as the count says.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/shareddecoders.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;
using testframes::Decode;
using testframes::Hex;

// Coordinates are signed 16-bit values, high byte first, divided by 100: 00 64 is 100 and gives
// 1.00, ff 9c is -100 and gives -1.00, 01 2c is 300 and gives 3.00.
const std::string kTwoPairs =
    "帧类型: BB\n定位坐标个数: 2\n定位坐标信息: 00 64 ff 9c 01 2c 00 00 \n"
    "第1帧坐标：(1.00, -1.00)\n第2帧坐标：(3.00, 0.00)\n";

TEST(DecodeBB, SignedCoordinatesInHundredthsWithTwoOrOneStartBytes)
{
    const Bytes body = Hex("bb 02 00 64 ff 9c 01 2c 00 00");
    EXPECT_EQ(Decode(DecodeBB, testframes::Received(body, 2)), kTwoPairs);
    EXPECT_EQ(Decode(DecodeBB, testframes::Received(body, 1)), kTwoPairs);
}

TEST(DecodeBB, CountBeyondTheFrameReadsZerosAndShortFramesPrintNoBytes)
{
    // The last two bytes stand for BCC and end byte.
    EXPECT_EQ(Decode(DecodeBB, Hex("ff ff 18 bb 03 80 00 7f ff 00 00")),
              "帧类型: BB\n定位坐标个数: 3\n定位坐标信息: 80 00 7f ff \n"
              "第1帧坐标：(-327.68, 327.67)\n第2帧坐标：(0.00, 0.00)\n第3帧坐标：(0.00, 0.00)\n");
    // Shorter than start bytes, RSCTL, type, count, BCC and end byte: the
    // byte count would be negative.
    EXPECT_EQ(Decode(DecodeBB, Hex("ff ff 18 bb")), "帧类型: BB\n定位坐标个数: 0\n定位坐标信息: \n");
    EXPECT_EQ(Decode(DecodeBB, Bytes()), "帧类型: BB\n定位坐标个数: 0\n定位坐标信息: \n");

    // The count ff is the last byte here, so all 255 lines are printed from zeros.
    const std::string many = Decode(DecodeBB, Hex("ff ff 18 bb ff"));
    EXPECT_TRUE(many.ends_with("第255帧坐标：(0.00, 0.00)\n"));
}

TEST(DecodeBC, AreaBytesFollowTheFrameLengthNotTheCount)
{
    // The count says 5 but three area bytes follow, and three are printed.
    const Bytes body = Hex("bc 05 01 02 03");
    const std::string expected = "帧类型: BC\n扫描区域个数: 5\n扫描区域号: 01 02 03 \n";
    EXPECT_EQ(Decode(DecodeBC, testframes::Received(body, 2)), expected);
    EXPECT_EQ(Decode(DecodeBC, testframes::Received(body, 1)), expected);
    EXPECT_EQ(Decode(DecodeBC, Hex("ff ff 18 bc 02")), "帧类型: BC\n扫描区域个数: 2\n扫描区域号: \n");
}

}  // namespace
