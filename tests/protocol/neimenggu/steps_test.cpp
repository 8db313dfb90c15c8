/*
 * Runs the step handlers of CNeiMengGuProtocol on a received frame. Receive puts the frame into
 * buffer and length, and a step that answers writes its body, type byte first and without framing,
 * over the same buffer. The exception step sends its frame itself, which the fixture collects in
 * sent. Steps also read global state, such as the last B5 record and the operator's frame choice,
 * so a test sets these before the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/neimenggu/neimengguprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/neimenggu/neimenggufixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class NeiMengGuSteps : public neimenggutest::NeiMengGuTest {
protected:
    // The 0xAB fill makes it visible how far a step writes or clears the buffer behind the frame.
    void Receive(const Bytes& frame)
    {
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(NeiMengGuSteps, AnEntryLaneWritesWhateverTheCard)
{
    // Only lane mode 3 counts as an entry; trade type and card type are varied to show that they
    // have no say.
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            for (unsigned char cardType0015 : {0x16, 0x17}) {
                TradeParams params = neimenggutest::FixtureParams();
                params.laneMode = laneMode;
                B4Record b4;
                b4.bytes[B4Record::tradeType] = tradeType;
                b4.bytes[B4Record::cardType0015] = cardType0015;
                EXPECT_EQ(CNeiMengGuProtocol::IsEntryTransaction(&b4, &params), laneMode == 3 ? 1 : 0)
                    << int(laneMode);
            }
        }
    }
}

TEST_F(NeiMengGuSteps, B0AndB5AreAnsweredWithTheFiveByteC1ThroughTheSlot)
{
    // Being static, the counter can be used in the lambda without a capture. It is set to 0
    // separately because its initial value applies only to the first run in a process.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CNeiMengGuProtocol::BuildC1(fields, out, length);
    };
    // The 0x77 bytes must not reach the reply: OnB0 has to put a zero OBUID in place before it
    // builds the C1.
    std::memset(g_byC1Fields, 0x77, 4);
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_EQ(CNeiMengGuProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));

    // No new frame is received here. The buffer still holds the C1 from OnB0, so the OBUID in the
    // next reply has to come from g_b5Record.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    int next = 0;
    EXPECT_EQ(CNeiMengGuProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(slotCalls, 2);
    EXPECT_TRUE(sent.empty()) << "the engine sends the reply";
}

TEST_F(NeiMengGuSteps, B4ExceptionSendsC8WithTheCardSerialOfTheLastB5)
{
    struct Case {
        const char* name;
        int choice;
        Bytes cardSerial;  // B5Record 28-29
        Bytes body;        // empty: nothing sent
    };
    const Case cases[] = {
        {"C8 chosen", 2, Hex("12 34"), Hex("c8 01020304 1234")},
        {"no B5 since start-up", 2, Hex("00 00"), Hex("c8 01020304 0000")},
        {"C7 is not this variant's", 1, Hex("12 34"), {}},
        {"nothing chosen", -1, Hex("12 34"), {}},
    };
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        std::memcpy(g_b5Record.bytes + B5Record::cardTradeSerial, c.cardSerial.data(), 2);
        Receive(testframes::Received(Hex("b4 01020304 00")));
        EXPECT_EQ(CNeiMengGuProtocol::OnB4Exception(buffer, length), 0) << c.name;
        // A choice that sends nothing is no failure: the step has returned 0 here too.
        if (c.body.empty()) {
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].transport, 1) << c.name << ": on the link in use";
        EXPECT_EQ(sent[0].body, c.body) << c.name;
        // The C8 body is 7 bytes long. The zeros up to offset 299 and the 0xAB at 300 show that
        // exactly the first 300 bytes are cleared, leftovers of the longer B4 included.
        EXPECT_EQ(Bytes(buffer + 7, buffer + 300), Bytes(293, 0x00)) << c.name << ": the buffer is cleared";
        EXPECT_EQ(buffer[300], 0xAB) << c.name;
    }
}

TEST_F(NeiMengGuSteps, AFailedExceptionSendFailsTheStep)
{
    g_nExceptionFrame = 2;
    // The link's own error code is not passed on; any caller sees just -1. Choice 2 is needed, as
    // without a frame to send the step returns 0.
    sendResult = -1001;
    Receive(testframes::Received(Hex("b4 01020304 00")));
    EXPECT_EQ(CNeiMengGuProtocol::OnB4Exception(buffer, length), -1);
}

TEST_F(NeiMengGuSteps, RecordReadAsksForTheRecordsAndWaitsForB7)
{
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    g_nRecordReadFrame = 5;
    Receive(testframes::Received(Hex("b5 0a0b0c0d 00")));
    // Starts at 1 so that the 0 expected below must have been written by the step.
    int next = 1;
    EXPECT_EQ(CNeiMengGuProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c7 0a0b0c0d 05"));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(g_byC7Fields[70], 5);
    EXPECT_TRUE(sent.empty()) << "the engine sends the reply";
}

TEST_F(NeiMengGuSteps, ARecordReadChoiceThatBuildsNothingLeavesNothingToSend)
{
    for (int choice : {-1, 6, 7}) {
        g_nRecordReadFrame = choice;
        Receive(testframes::Received(Hex("b5 0a0b0c0d 00")));
        // The steps tested above write 0 or 1, so a 2 that survives shows next was not written.
        int next = 2;
        EXPECT_EQ(CNeiMengGuProtocol::OnB5ReadRecord(buffer, &length, &next), 0) << choice;
        // An empty reply: the received B5 still in the buffer is not sent back.
        EXPECT_EQ(length, 0) << choice;
        EXPECT_EQ(next, 2) << choice;
        EXPECT_TRUE(sent.empty());
    }
}

}  // namespace
