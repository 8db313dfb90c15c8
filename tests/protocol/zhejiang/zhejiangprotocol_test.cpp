/*
 * Checks the type and fields of ZheJiang's init frame and the copy of an E0 into its record, on
 * the shared transparent-channel fixture.
 */
#include <gtest/gtest.h>

#include "protocol/zhejiang/zhejiangprotocol.h"
#include "tests/protocol/transparentchannel/transparentfixture.h"

namespace {

using namespace transparenttest;

using ZheJiangTest = TransparentTest;

TEST_F(ZheJiangTest, TheInitFrameHasType12)
{
    EXPECT_EQ(Built(CZheJiangProtocol::BuildInit, g_byF0Fields), Hex("12" + kUnixTime + "28 0a 05 00"));
    EXPECT_EQ(Bytes(g_byF0Fields, g_byF0Fields + 4), Hex(kUnixTime));
}

TEST_F(ZheJiangTest, E0AfterTwoStartBytes)
{
    const Bytes frame = testframes::Numbered(0xE0, 23);
    EXPECT_EQ(CZheJiangProtocol::ParseE0(g_byE0Record, frame.data(), 23), 23);
    // The 17 data bytes are frame bytes 4-20, between the type and the last two.
    EXPECT_EQ(Bytes(g_byE0Record, g_byE0Record + 17), Seq(4, 17));
}

}  // namespace
