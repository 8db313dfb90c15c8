/*
 * Runs the 湖南 step handlers and checks their replies, return values and sent frames. OnB0 and OnB5
 * put the reply into the caller's buffer and length, while OnB4Exception sends its frame itself
 * and the fixture collects it in sent. Their other inputs are globals, namely the BuildC1 slot,
 * the B5 record and the exception choice, so these must be set before the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/hunan/hunanprotocol.h"
#include "tests/protocol/hunan/hunanfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class HuNanSteps : public hunantest::HuNanTest {
protected:
    void Receive(const Bytes& frame)
    {
        // The AB fill makes a byte taken from beyond the frame stand out.
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(HuNanSteps, EveryLaneDebitsWithC6)
{
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        // Lane mode 3 is the entry lane, and even there the answer must be 0.
        TradeParams params = varianttest::FixtureParams();
        params.laneMode = laneMode;
        EXPECT_EQ(CHuNanProtocol::IsEntryTransaction(&g_b4Record, &params), 0) << int(laneMode);
    }
}

TEST_F(HuNanSteps, B0IsAnsweredWithC1ForNoOBUAndStartType02)
{
    // These 77 bytes would show up in the reply if OnB0 did not clear the OBUID.
    std::memset(g_byC1Fields, 0x77, 4);
    Receive(testframes::Received(Hex("b0 00 01")));
    // With the slot empty the variant's own C1 stands in.
    EXPECT_EQ(CHuNanProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 02"));

    // BuildC1 by itself ends with 01, so the 02 must come from OnB0 on this path too.
    g_regionProtocol.BuildC1 = CHuNanProtocol::BuildC1;
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_EQ(CHuNanProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 02"));
}

TEST_F(HuNanSteps, B5IsClosedWithC1StartType01)
{
    g_regionProtocol.BuildC1 = CHuNanProtocol::BuildC1;
    const Bytes obu = Hex("0a 0b 0c 0d");
    // The OBUID comes from the stored record; the buffer holds only zeros before the call.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    int next = 0;
    EXPECT_EQ(CHuNanProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d 01"));
    EXPECT_EQ(next, 1);
}

TEST_F(HuNanSteps, B4ExceptionSendsC8OrC9AndNothingForAnyOtherChoice)
{
    struct Case {
        int choice;
        Bytes body;  // empty: nothing sent
    };
    const Case cases[] = {{2, Hex("c8 01020304")}, {3, Hex("c9 01020304")}, {1, {}}, {4, {}}, {5, {}}};
    const Bytes b4 = testframes::Received(Hex("b4 0b 01020304 00"));
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        Receive(b4);
        EXPECT_EQ(CHuNanProtocol::OnB4Exception(buffer, length), 0) << c.choice;
        if (c.body.empty()) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            continue;
        }
        // Ends the test before sent[0] could be read from an empty list.
        ASSERT_EQ(sent.size(), 1u) << c.choice;
        EXPECT_EQ(sent[0].body, c.body);
    }
    // The buffer still holds the B4 frame from the last pass, so only the failing send can turn
    // the result into -1.
    g_nExceptionFrame = 2;
    sendResult = -2000;
    EXPECT_EQ(CHuNanProtocol::OnB4Exception(buffer, length), -1);
}

}  // namespace
