/*
 * Tests two decisions of a Sichuan trade: whether it counts as an entry, and how B0 and B5 are
 * answered. The handlers write the reply into the buffer they are given and set its length; they
 * do not send it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/sichuan/sichuanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class SiChuanSteps : public varianttest::VariantTest {};

TEST_F(SiChuanSteps, EntryInEntryLanesAndForCreditCardsInExitAndOpenLanes)
{
    struct Case {
        unsigned char laneMode, tradeType, cardType0015;
        int entry;
    };
    // In lane mode 3 the trade type alone separates the two cases: 00 is an entry, 10 is not.
    // Modes 4 and 6 also need card type 17, and modes 7 and 8 give 0 even with it.
    const Case cases[] = {
        {3, 0x00, 0x16, 1}, {3, 0x10, 0x16, 0}, {4, 0x00, 0x17, 1}, {4, 0x00, 0x16, 0}, {6, 0x00, 0x17, 1},
        {6, 0x10, 0x17, 0}, {7, 0x00, 0x17, 0}, {8, 0x00, 0x17, 0},
    };
    for (const Case& c : cases) {
        B4Record b4;
        b4.bytes[B4Record::tradeType] = c.tradeType;
        b4.bytes[B4Record::cardType0015] = c.cardType0015;
        TradeParams params = varianttest::FixtureParams();
        params.laneMode = c.laneMode;
        EXPECT_EQ(CSiChuanProtocol::IsEntryTransaction(&b4, &params), c.entry)
            << "lane " << int(c.laneMode) << " trade " << int(c.tradeType) << " card " << int(c.cardType0015);
    }
}

TEST_F(SiChuanSteps, B0IsAnsweredWithC1ForNoObuAndB5ClosesWithC1)
{
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0, 0x00};
    int length = 7;
    EXPECT_EQ(CSiChuanProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 b1b2b3b4b5b6b7b8"));

    // OnB5 takes the OBU number from g_b5Record, not from the buffer, which still holds the
    // previous C1.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    int next = 0;
    EXPECT_EQ(CSiChuanProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    EXPECT_TRUE(sent.empty()) << "the engine sends the replies";
}

}  // namespace
