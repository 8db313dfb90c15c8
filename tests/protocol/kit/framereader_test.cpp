#include <gtest/gtest.h>

#include "protocol/kit/framereader.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Hex;

TEST(FrameReader, CountsTheFramesOwnStartBytes)
{
    const auto two = Hex("ff ff 18 b2");
    const auto one = Hex("ff 18 b2");
    EXPECT_EQ(kit::FrameReader(two.data(), 4).StartBytes(), 2);
    EXPECT_EQ(kit::FrameReader(one.data(), 3).StartBytes(), 1);
    // Nothing to tell by: the two-start-byte layout.
    EXPECT_EQ(kit::FrameReader(nullptr, 0).StartBytes(), 2);
    EXPECT_EQ(kit::FrameReader(one.data() + 1, 2).StartBytes(), 2);
}

TEST(FrameReader, ReadsOneLayoutOnBothFormsAndRemembersAShortRead)
{
    const auto two = Hex("ff ff 18 b2 0a 0b ff");
    const auto one = Hex("ff 18 b2 0a 0b ff");
    for (const auto* frame : {&two, &one}) {
        const kit::FrameReader reader(frame->data(), static_cast<int>(frame->size()));
        SCOPED_TRACE(reader.StartBytes());
        EXPECT_EQ(reader[3], 0xB2);
        EXPECT_EQ(reader.BigEndian(4, 2), 0x0A0Bu);
        EXPECT_TRUE(reader.HasLength(7));
        EXPECT_EQ(reader.LengthOf(41), 41 + reader.StartBytes() - 2);
        EXPECT_FALSE(reader.WentShort());
        // Past the received bytes: 00, and the frame is marked short for good.
        EXPECT_EQ(reader[7], 0x00);
        EXPECT_TRUE(reader.WentShort());
        EXPECT_EQ(reader[4], 0x0A);
        EXPECT_TRUE(reader.WentShort());
    }
    // The first start byte of a one-start frame has no place in the layout.
    const kit::FrameReader reader(one.data(), static_cast<int>(one.size()));
    EXPECT_EQ(reader[0], 0x00);
    EXPECT_EQ(reader[1], 0xFF);
}

}  // namespace
