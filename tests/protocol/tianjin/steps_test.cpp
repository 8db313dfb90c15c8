/*
 * Drives the CTianJinProtocol steps against a fake link: a test fills the shared working records,
 * calls a step with a receive buffer and compares the outcome. The B0 and B5 steps write their
 * reply over that buffer and leave the sending to the caller. The exception step hands its C7 to
 * the link itself, so its test reads the fixture's sent list. The entry check works on a local
 * record and parameters instead.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/tianjin/tianjinprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class TianJinSteps : public varianttest::VariantTest {
protected:
    // Set in the constructor because SetUp, which runs after it, copies start.card into
    // g_b4Record.
    TianJinSteps() { start.card = varianttest::FixtureCard(); }
};

TEST_F(TianJinSteps, C3OnlyInAnEntryLaneWithoutACompositeTrade)
{
    struct Case {
        unsigned char laneMode, tradeType, cardType0015;
        int entry;
    };
    // The second and third rows change one input of the first, so they show trade type 10 or lane
    // mode 4 alone turning 1 into 0.
    const Case cases[] = {
        {3, 0x00, 0x16, 1}, {3, 0x10, 0x16, 0}, {4, 0x00, 0x16, 0},
        // No credit-card rule: an exit or open lane debits it.
        {4, 0x00, 0x17, 0}, {6, 0x00, 0x17, 0}, {7, 0x00, 0x16, 0}, {8, 0x00, 0x16, 0},
    };
    for (const Case& c : cases) {
        B4Record b4;
        b4.bytes[B4Record::tradeType] = c.tradeType;
        b4.bytes[B4Record::cardType0015] = c.cardType0015;
        TradeParams params = varianttest::FixtureParams();
        params.laneMode = c.laneMode;
        EXPECT_EQ(CTianJinProtocol::IsEntryTransaction(&b4, &params), c.entry)
            << "lane " << int(c.laneMode) << " trade " << int(c.tradeType) << " card " << int(c.cardType0015);
    }
}

TEST_F(TianJinSteps, B0IsAnsweredWithC1ForNoObuAndB5ClosesWithC1)
{
    // An OBUID left over in the C1 fields must not reach the answer to B0, which carries four zero
    // bytes.
    std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0, 0x00};
    int length = 7;
    EXPECT_EQ(CTianJinProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 b1b2b3b4b5b6b7b8"));

    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    int next = 0;
    EXPECT_EQ(CTianJinProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    EXPECT_TRUE(sent.empty()) << "the engine sends these replies";
}

TEST_F(TianJinSteps, ExceptionStepSendsC7ItselfOnlyForItsChoice)
{
    struct Case {
        const char* name;
        int choice;
        int transport;
        int sendResult;
        int expected;
        size_t frames;
    };
    const Case cases[] = {
        {"C7 on the serial link", 1, 0, 0, 0, 1},
        {"C7 over TCP", 1, 1, 0, 0, 1},
        {"serial send failed", 1, 0, -1, -1, 1},
        {"connection gone", 1, 1, -1001, -1, 1},
        {"no choice: nothing built, nothing sent", -1, 0, 0, 0, 0},
        {"a choice this variant does not offer", 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // SetUp empties the list once per test, so without this the second row would count two
        // frames.
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_nTransport = c.transport;
        sendResult = c.sendResult;
        unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB4};
        EXPECT_EQ(CTianJinProtocol::OnB4Exception(buffer, 105), c.expected) << c.name;
        ASSERT_EQ(sent.size(), c.frames) << c.name;
        if (c.frames == 0)
            continue;
        EXPECT_EQ(sent[0].transport, c.transport) << c.name;
        ASSERT_EQ(sent[0].body.size(), 64u) << c.name;
        EXPECT_EQ(Bytes(sent[0].body.begin(), sent[0].body.begin() + 5), Hex("c7 01020304")) << c.name;
        // FixtureCard stores 02 at the plain position and 05 at the headed one, so byte 33 shows
        // which was read.
        EXPECT_EQ(sent[0].body[24 + 9], 0x02) << c.name << ": the plain block's class";
        EXPECT_EQ(Bytes(sent[0].body.end() - 4, sent[0].body.end()), Hex("01020304")) << c.name;
    }
}

}  // namespace
