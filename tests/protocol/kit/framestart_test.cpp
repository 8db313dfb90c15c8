/*
 * Checks how many start bytes a received frame is taken to have, and that a frame with one start
 * byte shifts field offsets by -1.
 */
#include <gtest/gtest.h>

#include "protocol/kit/framestart.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Hex;

TEST(FrameStart, CountsTheFramesOwnStartBytes)
{
    const auto two = Hex("ff ff 18 b2");
    const auto one = Hex("ff 18 b2");
    EXPECT_EQ(kit::StartBytesOf(FrameView(two.data(), 4)), 2);
    EXPECT_EQ(kit::StartBytesOf(FrameView(one.data(), 3)), 1);
    EXPECT_EQ(kit::StartByteOffsetOf(FrameView(one.data(), 3)), -1);
    // Nothing to tell by: the two-start-byte layout.
    EXPECT_EQ(kit::StartBytesOf(FrameView(nullptr, 0)), 2);
    // This view begins at 18 with no FF before it, so the default of two applies.
    EXPECT_EQ(kit::StartBytesOf(FrameView(one.data() + 1, 2)), 2);
}

}  // namespace
