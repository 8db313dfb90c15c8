/*
 * Checks what the CBeiJingProtocol steps do with a received frame: decide on entry, answer B0 and
 * B5 with C1, and send the C7 exception frame. The C1 answers are written over the receive buffer
 * and its length for the engine to send, whereas the exception step sends its frame itself, which
 * the fixture records in sent. Input comes mostly from globals such as g_b4Record, g_b5Record and
 * g_nExceptionFrame, so a test sets these before it calls a step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/beijing/beijingprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class BeiJingSteps : public varianttest::VariantTest {};

TEST_F(BeiJingSteps, EntryOnlyInAnEntryLaneWithoutACompositeTrade)
{
    struct Case {
        unsigned char laneMode, tradeType, cardType0015;
        int entry;
    };
    // Lane 3 with trade type 0x00 is the one combination here that gives 1; changing the card type
    // between 0x16 and 0x17 alters no result.
    const Case cases[] = {
        {3, 0x00, 0x16, 1},
        {3, 0x00, 0x17, 1},
        {3, 0x10, 0x16, 0},
        {4, 0x00, 0x16, 0},
        {4, 0x00, 0x17, 0},  // a credit card in an exit lane is debited here
        {6, 0x00, 0x17, 0},
        {7, 0x00, 0x16, 0},
        {8, 0x00, 0x16, 0},
    };
    for (const Case& c : cases) {
        B4Record b4;
        b4.bytes[B4Record::tradeType] = c.tradeType;
        b4.bytes[B4Record::cardType0015] = c.cardType0015;
        TradeParams params = varianttest::FixtureParams();
        params.laneMode = c.laneMode;
        EXPECT_EQ(CBeiJingProtocol::IsEntryTransaction(&b4, &params), c.entry)
            << "lane " << int(c.laneMode) << " trade " << int(c.tradeType) << " card " << int(c.cardType0015);
    }
}

TEST_F(BeiJingSteps, EveryOtherB0IsAnsweredWithC1ForNoObu)
{
    // A leftover OBU id is planted so that the zeros expected below prove OnB0 clears it, both in
    // the reply and in g_byC1Fields.
    std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0, 0x00};
    int length = 7;
    EXPECT_EQ(CBeiJingProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 b1b2b3b4b5b6b7b8"));
    EXPECT_EQ(Bytes(g_byC1Fields, g_byC1Fields + 4), Hex("00000000"));
    EXPECT_TRUE(sent.empty()) << "the engine sends the reply";
}

TEST_F(BeiJingSteps, StepsBuildC1ThroughTheSlot)
{
    // The slot is a plain function pointer, so the lambda cannot capture and has to count in a
    // static. The reset keeps repeated runs in one process from adding up.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CBeiJingProtocol::BuildC1(fields, out, length);
    };
    // The buffer stays zeroed: OnB5 has to take the OBU id from the parsed record, not from the
    // frame.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    unsigned char buffer[1024] = {};
    int length = 43;
    int next = 0;
    EXPECT_EQ(CBeiJingProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    CBeiJingProtocol::OnB0(buffer, &length);
    EXPECT_EQ(slotCalls, 2);
}

TEST_F(BeiJingSteps, ExceptionC7IsSentAtOnceOnTheTradeLink)
{
    std::memcpy(g_b4Record.bytes + B4Record::obuId, Hex("01020304").data(), 4);
    g_nExceptionFrame = 1;
    g_nTransport = 1;
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB4};
    EXPECT_EQ(CBeiJingProtocol::OnB4Exception(buffer, 105), 0);
    // ASSERT stops the test here, because sent[0] is read next and must exist.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].transport, 1);
    ASSERT_EQ(sent[0].body.size(), 64u);
    EXPECT_EQ(Bytes(sent[0].body.begin(), sent[0].body.begin() + 5), Hex("c7 01020304"));
    EXPECT_EQ(Bytes(sent[0].body.end() - 4, sent[0].body.end()), Hex("01020304"));
}

TEST_F(BeiJingSteps, ExceptionStepResults)
{
    struct Case {
        const char* name;
        int choice;
        int sendResult;
        int expected;
        size_t frames;
    };
    // Whatever negative code the send returns, the step reports -1, after a single attempt. With
    // no frame to send it reports 0, the same as success.
    const Case cases[] = {
        {"C7 sent", 1, 0, 0, 1},
        {"serial send failed", 1, -1, -1, 1},
        {"connection gone", 1, -1001, -1, 1},
        {"TCP send failed", 1, -2000, -1, 1},
        {"no choice: nothing built, nothing sent", -1, 0, 0, 0},
        {"a choice this variant does not offer", 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The fixture's list would otherwise carry over frames from earlier cases and spoil the
        // count.
        sent.clear();
        g_nExceptionFrame = c.choice;
        sendResult = c.sendResult;
        unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB4};
        EXPECT_EQ(CBeiJingProtocol::OnB4Exception(buffer, 105), c.expected) << c.name;
        EXPECT_EQ(sent.size(), c.frames) << c.name;
    }
}


}  // namespace
