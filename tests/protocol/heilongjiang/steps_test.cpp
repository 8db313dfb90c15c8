/*
 * Checks the HeiLongJiang steps that decide whether the card is written, answer B0 and B5, and
 * send a frame after a B4 exception. OnB5 hands its reply back through buffer and length, while
 * OnB4Exception sends by itself, so its tests look at sent and at the result. The frame choice and
 * the link are globals, g_nExceptionFrame and g_nTransport, and must be set before the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "tests/protocol/heilongjiang/heilongjiangfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class HeiLongJiangSteps : public heilongjiangtest::HeiLongJiangTest {
protected:
    // Fills the whole buffer with AB before copying, so bytes behind the frame that a step writes
    // can be told from those it leaves. The frame must fit into 1024 bytes.
    void Receive(const Bytes& frame)
    {
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(HeiLongJiangSteps, OnlyAnEntryLaneWritesTheCard)
{
    struct Case {
        unsigned char laneMode;
        int entry;
    };
    // Only lane mode 3 gives 1, and the loop shows that neither trade type changes that.
    const Case cases[] = {{3, 1}, {4, 0}, {6, 0}, {7, 0}, {8, 0}};
    for (const Case& c : cases) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            TradeParams params = varianttest::FixtureParams();
            params.laneMode = c.laneMode;
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            b4.bytes[B4Record::cardType0015] = 0x17;  // a credit card changes nothing
            EXPECT_EQ(CHeiLongJiangProtocol::IsEntryTransaction(&b4, &params), c.entry) << int(c.laneMode);
        }
    }
}

TEST_F(HeiLongJiangSteps, B0GetsNoReplyAndB5IsClosedWithTheFiveByteC1)
{
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_LT(CHeiLongJiangProtocol::OnB0(buffer, &length), 0);

    g_regionProtocol.BuildC1 = CHeiLongJiangProtocol::BuildC1;
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    // The buffer still holds the B0 frame, so the number in the reply can only come from
    // g_b5Record. length goes from 8 to 5.
    int next = 0;
    EXPECT_EQ(CHeiLongJiangProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
}

TEST_F(HeiLongJiangSteps, B4ExceptionSendsTheChosenFrameAndNothingForAnyOtherChoice)
{
    struct Case {
        int choice;
        Bytes body;  // empty: nothing sent
    };
    // Only the C4 carries nine bytes more than its type and the OBU number.
    const Case cases[] = {
        {1, Hex("c7 01020304")},
        {4, Hex("c5 01020304")},
        {5, Hex("c4 01020304 919293949596979899")},
        {2, {}},
        {3, {}},
        {7, {}},
        {-1, {}},
    };
    const Bytes b4 = testframes::Received(Hex("b4 01020304 00"));
    for (const Case& c : cases) {
        // sent collects frames across calls and has to be emptied for the count of 1 below to
        // hold.
        sent.clear();
        g_nExceptionFrame = c.choice;
        Receive(b4);
        // The result is 0 even when nothing is sent, so it does not tell whether a frame went out.
        EXPECT_EQ(CHeiLongJiangProtocol::OnB4Exception(buffer, length), 0) << c.choice;
        if (c.body.empty()) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            EXPECT_EQ(Bytes(buffer, buffer + b4.size()), b4) << "the buffer is left alone";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.choice;
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].transport, 0);
    }
}

TEST_F(HeiLongJiangSteps, C5ClearsThreeHundredBytesOfTheBufferFirst)
{
    g_nExceptionFrame = 4;
    Receive(testframes::Received(Hex("b4 01020304 00")));
    ASSERT_EQ(CHeiLongJiangProtocol::OnB4Exception(buffer, length), 0);
    // Five frame bytes and 295 zeros make up the 300 cleared bytes; byte 300 still has the AB from
    // Receive. The buffer passed in must therefore hold 300 bytes, although the frame needs only
    // five.
    EXPECT_EQ(Bytes(buffer, buffer + 5), Hex("c5 01020304"));
    EXPECT_EQ(Bytes(buffer + 5, buffer + 300), Bytes(295, 0x00));
    EXPECT_EQ(buffer[300], 0xAB);
}

// The transparent-channel regions run this step as theirs: it sends on the
// link in use and reports a failed send.
TEST_F(HeiLongJiangSteps, B4ExceptionSendsOnTheLinkInUseAndFailsWithIt)
{
    g_nTransport = 1;
    g_nExceptionFrame = 1;
    EXPECT_EQ(CHeiLongJiangProtocol::OnB4Exception(buffer, 0), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].transport, 1);

    for (int choice : {1, 4, 5}) {
        g_nExceptionFrame = choice;
        // The send code -1001 comes back as -1, so the caller learns of the failure but not of its
        // code.
        sendResult = -1001;
        EXPECT_EQ(CHeiLongJiangProtocol::OnB4Exception(buffer, 0), -1) << choice;
    }
}

}  // namespace
