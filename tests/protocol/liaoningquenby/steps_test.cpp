/*
 * Checks the steps that react to received frames, and who sends their replies. OnB0 and OnB5
 * replace the frame in the caller's buffer with a C1 body and set its length, leaving the sending
 * to the engine. OnB4Exception sends its C7 itself and reports only the result, choosing the frame
 * by g_nExceptionFrame and the link by g_nTransport.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class LiaoNingQuenbySteps : public varianttest::VariantTest {
protected:
    // The constructor runs before SetUp, so the card is already in start when the base class sets
    // up.
    LiaoNingQuenbySteps() { start.card = varianttest::FixtureCard(); }
};

TEST_F(LiaoNingQuenbySteps, NoB4IsAnEntry)
{
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            TradeParams params = varianttest::FixtureParams();
            params.laneMode = laneMode;
            EXPECT_EQ(CLiaoNingQuenbyProtocol::IsEntryTransaction(&b4, &params), 0)
                << "lane " << int(laneMode) << " trade " << int(tradeType);
        }
    }
}

TEST_F(LiaoNingQuenbySteps, B0IsAnsweredWithC1ForNoObuAndB5ClosesWithC1)
{
    // An OBU number left from earlier; the answer to a B0 has to carry zeros in its place.
    std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0, 0x00};
    int length = 7;
    EXPECT_EQ(CLiaoNingQuenbyProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 b1b2b3b4b5b6b7b8"));

    // OnB5 takes the OBU number from the parsed record, not from the buffer, which still holds the
    // C1 from the step before.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    // Starts at 0 so that the 1 checked below can only come from OnB5.
    int next = 0;
    EXPECT_EQ(CLiaoNingQuenbyProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    EXPECT_TRUE(sent.empty()) << "the engine sends these replies";
}

TEST_F(LiaoNingQuenbySteps, ExceptionStepSendsC7ItselfOnlyForItsChoice)
{
    struct Case {
        const char* name;
        int choice;
        int transport;
        int sendResult;
        int expected;
        size_t frames;
    };
    // Sending nothing counts as success and returns 0. A failed send is still one recorded
    // attempt, and the link's -2000 comes back as -1.
    const Case cases[] = {
        {"C7 on the serial link", 1, 0, 0, 0, 1},
        {"C7 over TCP", 1, 1, 0, 0, 1},
        {"TCP send failed", 1, 1, -2000, -1, 1},
        {"no choice: nothing built, nothing sent", -1, 0, 0, 0, 0},
        {"a choice this variant does not offer", 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_nTransport = c.transport;
        sendResult = c.sendResult;
        unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB4};
        EXPECT_EQ(CLiaoNingQuenbyProtocol::OnB4Exception(buffer, 105), c.expected) << c.name;
        // Stops the test on a wrong count, so that sent[0] is not read from an empty list.
        ASSERT_EQ(sent.size(), c.frames) << c.name;
        if (c.frames == 0)
            continue;
        EXPECT_EQ(sent[0].transport, c.transport) << c.name;
        // Type (1), OBU number (4), division factor (8), serial (4), trade time (7), pass-station
        // block (36) and four closing zeros.
        ASSERT_EQ(sent[0].body.size(), 64u) << c.name;
        EXPECT_EQ(Bytes(sent[0].body.begin(), sent[0].body.begin() + 5), Hex("c7 01020304")) << c.name;
        EXPECT_EQ(Bytes(sent[0].body.end() - 4, sent[0].body.end()), Hex("00000000")) << c.name;
    }
}

}  // namespace
