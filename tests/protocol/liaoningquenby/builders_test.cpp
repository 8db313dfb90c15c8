/*
 * Compares the outgoing bodies of this variant byte by byte. A builder draws on the trade
 * parameters, its working record and, for C3, C6 and C7, the card's B4 record, then writes the
 * body to out and its size to length; start bytes and BCC are not part of it. BuildC6 and BuildC7
 * also leave their fields in the working record, which is where the TAC check finds the C6 amount.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
const Bytes kCpuDivFactor = Hex("a1a2a3a4a5a6a7a8");
// Network, station, lane, entry time, class 02 (B4Record 142), circulation
// state (lane mode 4), mark station, staff, shift, plate.
const Bytes kPassStation = Hex("11 01 22 02 03 65 e6 c4 d9 02 04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01"
                               "be a9 41 31 32 33 34 35 00 00 00 00");

class LiaoNingQuenbyBuilders : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        std::memset(out, 0xEE, sizeof out);
        varianttest::PutCard(b4);
    }

public:
    // These members are public because the case lambdas reach them through a
    // LiaoNingQuenbyBuilders reference, which protected access does not allow from the test class
    // derived from it. Body may be called only after a builder has replaced the -1 in length.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
    B4Record b4;
};

TEST_F(LiaoNingQuenbyBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(LiaoNingQuenbyBuilders&)> build;
        Bytes expected;
    };
    const Case cases[] = {
        {"C0 with trade type 01 whatever the trade mode",
         [](LiaoNingQuenbyBuilders& t) { CLiaoNingQuenbyProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1 with the OBU division factor",
         [](LiaoNingQuenbyBuilders& t) {
             // BuildC1 takes the OBU number from the working record, so it has to be there before
             // the call.
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CLiaoNingQuenbyProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8")},
        {"C2 with the stop type nobody writes",
         [](LiaoNingQuenbyBuilders& t) {
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d").data(), 4);
             CLiaoNingQuenbyProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 00")},
        {"C3 as the national one",
         [](LiaoNingQuenbyBuilders& t) { CLiaoNingQuenbyProtocol::BuildC3(g_byC3Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c3 01020304"), kCpuDivFactor, Hex("0000002a"), kTradeTime, kPassStation})},
        {"C6 with the amount and 01 02 03 04",
         [](LiaoNingQuenbyBuilders& t) { CLiaoNingQuenbyProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c6 01020304"), kCpuDivFactor, Hex("0000002a 000001f4"), kTradeTime, kPassStation,
                 Hex("01 02 03 04")})},
        {"C7 without the amount, closing with zeros",
         [](LiaoNingQuenbyBuilders& t) { CLiaoNingQuenbyProtocol::BuildC7(g_byC7Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c7 01020304"), kCpuDivFactor, Hex("0000002a"), kTradeTime, kPassStation, Hex("00 00 00 00")})},
        {"antenna on", [](LiaoNingQuenbyBuilders& t) { CLiaoNingQuenbyProtocol::BuildAntennaOn(t.out, &t.length); },
         Hex("4c 01")},
        {"antenna off",
         [](LiaoNingQuenbyBuilders& t) { CLiaoNingQuenbyProtocol::BuildAntennaOff(t.out, &t.length); },
         Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Refilled for each case: bytes left by a longer body would otherwise sit behind a shorter
        // one and upset the check past its end.
        std::memset(out, 0xEE, sizeof out);
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
        EXPECT_EQ(out[length], 0xEE) << c.name << ": nothing written past the body";
    }
}

TEST_F(LiaoNingQuenbyBuilders, C6DebitsInExitAndCombinedLanesOnly)
{
    // Lane modes 4 and 8 debit here, whereas the national list has 4 and 6. The amount 000001F4 is
    // 500; the other modes send four zero bytes in its place, so the body keeps its length.
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {5, Hex("00000000")},
                 {6, Hex("00000000")}, {7, Hex("00000000")}, {8, Hex("000001f4")}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        CLiaoNingQuenbyProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
        // The type byte, OBU number (4), division factor (8) and trade serial (4) fill the first
        // 17 bytes.
        EXPECT_EQ(Bytes(out + 17, out + 21), c.amount) << "lane mode " << int(c.laneMode);
        // The pass-station block starts at 28, after the amount (4) and the trade time (7).
        // Network, station, lane, entry time and class take its first 10 bytes.
        EXPECT_EQ(out[28 + 10], c.laneMode) << "circulation state";
        // Where the TAC check reads it.
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

TEST_F(LiaoNingQuenbyBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    CLiaoNingQuenbyProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    // The 63 bytes reach from the OBU number to the end of the plate; the body's closing 01 02 03
    // 04 is not compared.
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 63), Bytes(out + 1, out + 64));
    CLiaoNingQuenbyProtocol::BuildC7(g_byC7Fields, &b4, out, &length);
    // Four fewer than for the C6, since a C7 has no amount.
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 59), Bytes(out + 1, out + 60));
}

}  // namespace
