#include <gtest/gtest.h>

#include <string>

#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/tradetacrecord.h"
#include "tests/protocol/framebytes.h"

namespace {

using kit::Field;
using kit::Print;
using testframes::Hex;

void Own(std::string& text, const unsigned char*, int)
{
    text = "own decoder\n";
}

constexpr Field kLines[] = {{"OBU号：", 4, 2, Print::Bytes}, {"扣款额：", 6, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}};
constexpr Field kReplyHead[] = {{"OBU号：", 4, 4, Print::Bytes}, {"执行状态码:", 8, 1, Print::Byte}};
constexpr Field kReplyBody[] = {{"余额：", 9, 1, Print::Byte}};
constexpr kit::Reply kReply{kReplyHead, kReplyBody, 12};
constexpr kit::FrameDescriptor kFrames[] = {
    {0xB2, &Own},
    {0xC1, nullptr, kLines},
    kit::ReplyEntry(0xB4, kReply),
};

std::string Decode(const testframes::Bytes& frame)
{
    std::string text = "untouched";
    kit::DecodeByType(kFrames, text, frame.data(), static_cast<int>(frame.size()));
    return text;
}

TEST(FrameDispatch, PicksTheEntryOfTheFramesTypeWhateverItsStartBytes)
{
    for (int startBytes : {2, 1}) {
        SCOPED_TRACE(startBytes);
        EXPECT_EQ(Decode(testframes::Received(Hex("b2 00"), startBytes)), "own decoder\n");
        // A table entry: the heading named after the type, then its lines.
        g_tradeTacRecord = TradeTacRecord{};
        EXPECT_EQ(Decode(testframes::Received(Hex("c1 0a 0b 00000064"), startBytes)),
                  "帧类型: C1\nOBU号：0a 0b \n扣款额：00 00 00 64 \n");
        // Its rows with a TAC role are stored as it is shown.
        EXPECT_EQ(g_tradeTacRecord.amount[3], 0x64);
        // A reply entry: its head, then its body by the reply length rule.
        EXPECT_EQ(Decode(testframes::Received(Hex("b4 01020304 00 07"), startBytes)),
                  "帧类型: B4\nOBU号：01 02 03 04 \n执行状态码:00\n余额：07\n");
        EXPECT_EQ(Decode(testframes::Received(Hex("b4 01020304 00"), startBytes)),
                  "帧类型: B4\nOBU号：01 02 03 04 \n执行状态码:00\n" + std::string(kit::kLengthMismatch));
        // BB and BC are every variant's; a type without an entry leaves the
        // text as it was.
        EXPECT_EQ(Decode(testframes::Received(Hex("bc 01 07"), startBytes)).rfind("帧类型: BC\n", 0), 0u);
        EXPECT_EQ(Decode(testframes::Received(Hex("c9 00"), startBytes)), "untouched");
    }
    EXPECT_EQ(Decode({}), "untouched");
}

}  // namespace
