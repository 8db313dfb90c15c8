/*
 * Runs the single protocol steps of the ShanDong variant against buffers filled by the test: the
 * entry decision, the answers to B0 and B5, and the frame chosen after a B4 exception. Control
 * comes from globals such as g_nExceptionFrame and g_nTransport, which a test sets before the
 * call. Results show up in the buffer and its length, in the frames collected in sent, or in the
 * return value.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/shandong/shandongprotocol.h"
#include "tests/protocol/shandong/shandongfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class ShanDongSteps : public shandongtest::ShanDongTest {
protected:
    void Receive(const Bytes& frame)
    {
        // The 0xAB fill makes bytes beyond the frame recognisable, so a test can tell what a step
        // wrote from what it left.
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(ShanDongSteps, OnlyAnEntryLaneWritesTheCard)
{
    const struct {
        unsigned char laneMode;
        int entry;
    } cases[] = {{3, 1}, {4, 0}, {6, 0}, {7, 0}, {8, 0}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(CShanDongProtocol::IsEntryTransaction(&g_b4Record, &g_tradeParams), c.entry) << int(c.laneMode);
    }
}

TEST_F(ShanDongSteps, B0GetsNoReplyAndB5IsClosedWithTheFiveByteC1)
{
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_LT(CShanDongProtocol::OnB0(buffer, &length), 0);

    g_regionProtocol.BuildC1 = CShanDongProtocol::BuildC1;
    const Bytes obu = Hex("0a 0b 0c 0d");
    // The buffer still belongs to the B0 above, so the id expected in the C1 has to come from
    // g_b5Record.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    int next = 0;
    CShanDongProtocol::OnB5(buffer, &length, &next);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
}

TEST_F(ShanDongSteps, B4ExceptionSendsTheChosenFrameAndNothingForAnyOtherChoice)
{
    const struct {
        int choice;
        Bytes body;  // empty: nothing sent
    } cases[] = {
        {1, Hex("c7 01020304 0000")},
        {4, Hex("c5 01020304")},
        {5, Hex("c4 01020304 919293949596979899")},
        {2, {}},
        {3, {}},
        {7, {}},
        {-1, {}},
    };
    const Bytes b4 = testframes::Received(Hex("b4 01020304 00"));
    for (const auto& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        Receive(b4);
        // A choice that sends nothing still returns 0; the step reports failure when a send fails,
        // as the link test below shows.
        EXPECT_EQ(CShanDongProtocol::OnB4Exception(buffer, length), 0) << c.choice;
        if (c.body.empty()) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            EXPECT_EQ(Bytes(buffer, buffer + b4.size()), b4) << "the buffer is left alone";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.choice;
        EXPECT_EQ(sent[0].body, c.body);
    }
}

TEST_F(ShanDongSteps, C5ClearsThreeHundredBytesOfTheBufferFirst)
{
    g_nExceptionFrame = 4;
    Receive(testframes::Received(Hex("b4 01020304 00")));
    ASSERT_EQ(CShanDongProtocol::OnB4Exception(buffer, length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + 5), Hex("c5 01020304"));
    // Five frame bytes plus 295 zeros make 300, and the 0xAB left at index 300 marks where the
    // clearing stops.
    EXPECT_EQ(Bytes(buffer + 5, buffer + 300), Bytes(295, 0x00));
    EXPECT_EQ(buffer[300], 0xAB);
}

TEST_F(ShanDongSteps, B4ExceptionSendsOnTheLinkInUseAndFailsWithIt)
{
    g_nTransport = 1;
    for (int choice : {1, 4, 5}) {
        g_nExceptionFrame = choice;
        sent.clear();
        // Reset in each round, because the round before ends with sendResult at -1001.
        sendResult = 0;
        EXPECT_EQ(CShanDongProtocol::OnB4Exception(buffer, 0), 0) << choice;
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].transport, 1);
        sendResult = -1001;
        EXPECT_EQ(CShanDongProtocol::OnB4Exception(buffer, 0), -1) << choice;
    }
}

}  // namespace
