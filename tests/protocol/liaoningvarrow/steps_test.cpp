/*
 * Checks the steps of a trade that answer a received frame. A step gets the trade thread's buffer
 * with the frame in it and either overwrites it with the answer for the engine to send, or sends a
 * frame itself, which the fixture records in sent. The follow-up value next tells what comes after
 * a B5. Two global choices, g_nExceptionFrame and g_nRecordReadFrame, decide which frame the
 * exception and record-read steps produce.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/liaoningvarrow/liaoningvarrowfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;
using testframes::Received;

class LiaoNingVarrowSteps : public liaoningvarrowtest::LiaoNingVarrowTest {
protected:
    // The trade thread's frame buffer with a received frame in it, the rest
    // of the buffer marked.
    void Receive(const Bytes& frame)
    {
        // The 0xAB marker lets a test tell bytes that a step wrote or cleared from bytes it never
        // touched.
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

// Neither the lane mode nor the trade type may turn the answer into an entry transaction, so the
// ten combinations must give 0.
TEST_F(LiaoNingVarrowSteps, EveryB4IsAnsweredWithC6)
{
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            TradeParams params = varianttest::FixtureParams();
            params.laneMode = laneMode;
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            EXPECT_EQ(CLiaoNingVarrowProtocol::IsEntryTransaction(&b4, &params), 0) << int(laneMode);
        }
    }
}

TEST_F(LiaoNingVarrowSteps, B0AndB5AreAnsweredWithTheFiveByteC1ThroughTheSlot)
{
    // Static, because the lambda must not capture if it is to serve as a plain function pointer,
    // and a static can be used without capture.
    static int slotCalls;
    // A static keeps its value when the test is repeated in one process, so it is reset here.
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CLiaoNingVarrowProtocol::BuildC1(fields, out, length);
    };

    // A B0 that is not a power-on report: a C1 without an OBU.
    std::memset(g_byC1Fields, 0x77, 4);
    Receive(Received(Hex("b0 00 01")));
    EXPECT_EQ(CLiaoNingVarrowProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));

    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    Receive(Received(Hex("b5 0a0b0c0d 00")));
    int next = 0;
    EXPECT_EQ(CLiaoNingVarrowProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    // It started at 0, so the step itself must have set it.
    EXPECT_EQ(next, 1) << "the trade ends after the C1";
    EXPECT_EQ(slotCalls, 2);
}

TEST_F(LiaoNingVarrowSteps, B4ExceptionSendsC8WithTheCardTradeSerialOfTheLastB5)
{
    // Choice 2 selects the C8.
    g_nExceptionFrame = 2;
    const Bytes serial = Hex("12 34");
    // The serial is taken from the B5 record because the B4 below does not carry one.
    std::memcpy(g_b5Record.bytes + B5Record::cardTradeSerial, serial.data(), 2);
    Receive(Received(Hex("b4 01020304 00")));
    EXPECT_EQ(CLiaoNingVarrowProtocol::OnB4Exception(buffer, length), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].transport, 1) << "on the link in use";
    EXPECT_EQ(sent[0].body, Hex("c8 01020304 1234"));
    // Built in the trade thread's buffer, whose first 300 bytes are cleared.
    EXPECT_EQ(Bytes(buffer, buffer + 300), testframes::Concat({Hex("c8 01020304 1234"), Bytes(293, 0x00)}));
    // Byte 300 still has the marker, so the clearing stops exactly at 300.
    EXPECT_EQ(buffer[300], 0xAB);
}

TEST_F(LiaoNingVarrowSteps, AnExceptionChoiceWithoutAFrameSendsNothing)
{
    const Bytes b4 = Received(Hex("b4 01020304 00"));
    for (int choice : {-1, 1, 3, 4}) {
        g_nExceptionFrame = choice;
        // The buffer is filled anew for each choice, so a change made in one pass cannot hide in
        // the next.
        Receive(b4);
        EXPECT_EQ(CLiaoNingVarrowProtocol::OnB4Exception(buffer, length), 0) << choice;
        EXPECT_EQ(Bytes(buffer, buffer + b4.size()), b4) << choice;
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(LiaoNingVarrowSteps, B4ExceptionFailsWhenTheSendFails)
{
    // Without a choice that sends, the step would return 0 and the failure would never show.
    g_nExceptionFrame = 2;
    for (int failure : {-1001, -2000}) {
        sendResult = failure;
        // Both error codes come back as plain -1. The buffer is all zero and the length 0, so the
        // step needs no received frame to get as far as sending.
        EXPECT_EQ(CLiaoNingVarrowProtocol::OnB4Exception(buffer, 0), -1) << failure;
    }
}

TEST_F(LiaoNingVarrowSteps, RecordReadAnswersB5WithC7AndWaitsForTheB7)
{
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    // Choice 5 selects the C7, and next starts at 1 so that the 0 below must have been written.
    g_nRecordReadFrame = 5;
    Receive(Received(Hex("b5 0a0b0c0d 00")));
    int next = 1;
    EXPECT_EQ(CLiaoNingVarrowProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c7 0a0b0c0d 01"));
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(sent.empty()) << "the engine sends it";
}

TEST_F(LiaoNingVarrowSteps, ARecordReadChoiceWithoutAFrameSendsNothing)
{
    // The received B5 stays in the buffer; an empty body keeps the engine
    // from sending it back to the RSU.
    const Bytes b5 = Received(Hex("b5 0a0b0c0d 00"));
    for (int choice : {-1, 6, 7}) {
        g_nRecordReadFrame = choice;
        Receive(b5);
        int next = 2;
        EXPECT_EQ(CLiaoNingVarrowProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
        // The length is the signal here, not the buffer: the B5 bytes stay, but a length of 0
        // leaves nothing to send.
        EXPECT_EQ(length, 0) << choice;
        EXPECT_EQ(next, 2) << "the follow-up value stays";
        EXPECT_EQ(Bytes(buffer, buffer + b5.size()), b5);
    }
    EXPECT_TRUE(sent.empty());
}

}  // namespace
