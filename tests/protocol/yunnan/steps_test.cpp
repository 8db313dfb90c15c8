/*
 * Runs the YunNan step handlers on one receive buffer and checks the return code, the buffer, the
 * next flag and the sent frames. OnB0, OnB5 and OnB5ReadRecord write the reply over the received
 * frame and update length, leaving the sending to the caller; OnB4Exception sends by itself on the
 * link in g_nTransport. The frame to build is chosen by g_nExceptionFrame or g_nRecordReadFrame,
 * and values such as the B5's OBU and the B9's serial come from stored records, so tests fill
 * these globals before the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/yunnan/yunnanprotocol.h"
#include "tests/protocol/yunnan/yunnanfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class YunNanSteps : public yunnantest::YunNanTest {
protected:
    void Receive(const Bytes& frame)
    {
        // The 0xAB fill lets a test tell bytes that a handler cleared or wrote from bytes it left
        // alone.
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(YunNanSteps, OnlyAnEntryLaneWritesTheCard)
{
    const struct {
        unsigned char laneMode;
        int entry;
    } cases[] = {{3, 1}, {4, 0}, {6, 0}, {7, 0}, {8, 0}};
    for (const auto& c : cases) {
        TradeParams params = varianttest::FixtureParams();
        params.laneMode = c.laneMode;
        B4Record b4;
        b4.bytes[B4Record::tradeType] = 0x10;  // the card changes nothing
        EXPECT_EQ(CYunNanProtocol::IsEntryTransaction(&b4, &params) != 0, c.entry == 1) << int(c.laneMode);
    }
}

TEST_F(YunNanSteps, B0GetsAC1WithoutOBUAndB5IsClosedWithTheB5sOBU)
{
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_EQ(CYunNanProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));

    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a 0b 0c 0d").data(), 4);
    int next = 0;
    // The buffer still holds the C1 just built, so the OBU in the second C1 has to come from
    // g_b5Record; next goes from 0 to 1 to close the trade.
    EXPECT_EQ(CYunNanProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
}

TEST_F(YunNanSteps, B4ExceptionSendsTheChosenFrameAndNothingForAnyOtherChoice)
{
    g_b9Record.bytes[B9Record::offlineTradeSerial] = 0x00;
    g_b9Record.bytes[B9Record::offlineTradeSerial + 1] = 0x2A;
    // Result 2 marks a choice with no frame, unlike 0 for a frame that was sent and -1 for a
    // failed send.
    const struct {
        int choice;
        int result;
        Bytes body;  // empty: nothing sent
    } cases[] = {
        {2, 0, Hex("c8 01020304 002a")},
        {3, 0, Hex("c9 01020304 002a")},
        {4, 0, Hex("c5 01020304")},
        {5, 0, Hex("c4 01020304 919293949596979899")},
        {1, 2, {}},
        {7, 2, {}},
        {-1, 2, {}},
    };
    const Bytes b4 = testframes::Received(Hex("b4 01020304 00"));
    for (const auto& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        Receive(b4);
        EXPECT_EQ(CYunNanProtocol::OnB4Exception(buffer, length), c.result) << c.choice;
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

TEST_F(YunNanSteps, C5C8AndC9ClearThreeHundredBytesOfTheBufferFirst)
{
    for (int choice : {2, 3, 4}) {
        g_nExceptionFrame = choice;
        Receive(testframes::Received(Hex("b4 01020304 00")));
        ASSERT_EQ(CYunNanProtocol::OnB4Exception(buffer, length), 0);
        // C5 is the type and the OBU, 5 bytes; C8 and C9 add two serial bytes, which makes 7.
        // Zeros must then run up to 299.
        const size_t frameLength = choice == 4 ? 5 : 7;
        EXPECT_EQ(Bytes(buffer + frameLength, buffer + 300), Bytes(300 - frameLength, 0x00)) << choice;
        EXPECT_EQ(buffer[300], 0xAB) << choice;
    }
}

TEST_F(YunNanSteps, B4ExceptionSendsOnTheLinkInUseAndFailsWithIt)
{
    g_nTransport = 1;
    g_nExceptionFrame = 2;
    EXPECT_EQ(CYunNanProtocol::OnB4Exception(buffer, 0), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].transport, 1);

    // The link's own error code is not passed on: -1001 comes back as -1 for the four choices.
    sendResult = -1001;
    for (int choice : {2, 3, 4, 5}) {
        g_nExceptionFrame = choice;
        EXPECT_EQ(CYunNanProtocol::OnB4Exception(buffer, 0), -1) << choice;
    }
}

TEST_F(YunNanSteps, RecordReadAsksWithC7AndKeepsTheTradeOpen)
{
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a 0b 0c 0d").data(), 4);
    // 5 picks the C7 frame here; the 05 in its body is the fixture's recordNum, which happens to
    // be the same.
    g_nRecordReadFrame = 5;
    Receive(testframes::Received(Hex("b5 0a0b0c0d 00")));
    int next = 1;
    EXPECT_EQ(CYunNanProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c7 0a0b0c0d 05"));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(g_byC7Fields[70], 5);
    EXPECT_TRUE(sent.empty()) << "the trade thread sends it";
}

// The received B5 still in the buffer must never go back to the RSU.
TEST_F(YunNanSteps, ARecordReadChoiceItDoesNotServeBuildsNothing)
{
    for (int choice : {6, 7, -1}) {
        g_nRecordReadFrame = choice;
        Receive(testframes::Received(Hex("b5 0a0b0c0d 00")));
        int next = 1;
        // The result is 0 as for a built frame, so length 0 is what tells the caller that there is
        // nothing to send.
        EXPECT_EQ(CYunNanProtocol::OnB5ReadRecord(buffer, &length, &next), 0) << choice;
        EXPECT_EQ(length, 0) << choice;
        EXPECT_EQ(next, 1) << choice;
    }
}

}  // namespace
