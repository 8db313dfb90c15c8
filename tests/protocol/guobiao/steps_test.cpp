/*
 * Checks three decisions of the trade sequence: whether a card is written as an entry, whether a
 * B0 is answered, and what follows a B5. The On functions use one buffer and one length for both
 * the received frame and the reply, so after a call they hold either the untouched input or the
 * body to send.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class GuoBiaoSteps : public varianttest::VariantTest {};

TEST_F(GuoBiaoSteps, EntryRuleByLaneModeTradeTypeAndCardType)
{
    struct Case {
        unsigned char laneMode, tradeType, cardType0015;
        int entry;
    };
    const Case cases[] = {
        {3, 0x00, 0x16, 1},  // entry lane: written
        {3, 0x00, 0x17, 1},
        {3, 0x10, 0x16, 0},  // composite trade in an entry lane: C6
        {4, 0x00, 0x16, 0},  // stored-value card in an exit lane: debited
        {4, 0x00, 0x17, 1},  // credit card in an exit lane: written, not debited
        {6, 0x00, 0x17, 1},
        {6, 0x10, 0x17, 0},
        {7, 0x00, 0x17, 0},
        {8, 0x00, 0x16, 0},  // combined lane: C6 with amount 0
        {8, 0x00, 0x17, 0},
    };
    for (const Case& c : cases) {
        B4Record b4;
        b4.bytes[B4Record::tradeType] = c.tradeType;
        b4.bytes[B4Record::cardType0015] = c.cardType0015;
        // A copy, so the lane mode of one row does not reach g_tradeParams or the next row.
        TradeParams params = varianttest::FixtureParams();
        params.laneMode = c.laneMode;
        EXPECT_EQ(CGuoBiaoProtocol::IsEntryTransaction(&b4, &params), c.entry)
            << "lane " << int(c.laneMode) << " trade " << int(c.tradeType) << " card " << int(c.cardType0015);
    }
}

TEST_F(GuoBiaoSteps, OnlyAPowerOnB0GetsAReply)
{
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0};
    int length = 4;
    // A negative result means there is nothing to send, and the received frame and its length stay
    // as they were.
    EXPECT_LT(CGuoBiaoProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(buffer[3], 0xB0);
}

TEST_F(GuoBiaoSteps, OnB5AnswersWithC1ThroughTheSlotAndEndsTheTrade)
{
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    // Static, because a lambda that becomes a plain function pointer cannot capture a local. It
    // outlives the test body, hence the reset before use.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CGuoBiaoProtocol::BuildC1(fields, out, length);
    };

    unsigned char buffer[1024] = {};
    int length = 42;
    int next = 0;
    // The buffer is all zeros, so the OBU number in the reply comes from g_b5Record, which must be
    // filled before this call.
    EXPECT_EQ(CGuoBiaoProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(slotCalls, 1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    EXPECT_EQ(Bytes(g_byC1Fields, g_byC1Fields + 4), obu);

    // With the slot still empty the unit's own C1 is sent.
    g_regionProtocol.BuildC1 = nullptr;
    // Cleared so that the 13, one type byte, four of OBU number and eight of factor, has to come
    // from the second call.
    length = 0;
    CGuoBiaoProtocol::OnB5(buffer, &length, &next);
    EXPECT_EQ(length, 13);
}


}  // namespace
