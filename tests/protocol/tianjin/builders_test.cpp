/*
 * Checks the frames the Tianjin builders produce, byte for byte, and the working records they fill
 * on the way. A builder writes the type byte and the data into out and sets length, without start
 * bytes, BCC or end byte. The fixture supplies the trade parameters, a fixed clock and a B4 record
 * with card data, so the expected bytes can be written out in full. C3, C6 and C7 carry the same
 * 36-byte pass-station block and differ in the amount and the trailer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/tianjin/tianjinprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body up to the class: network, station, lane, entry time.
const Bytes kStationHead = Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class: circulation state (lane mode 4), mark station, staff, shift.
const Bytes kStationMiddle = Hex("04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01");
const Bytes kCardPlate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
const Bytes kCpuDivFactor = Hex("a1a2a3a4a5a6a7a8");
// The plain block's class: what every B4 of this variant brings.
const Bytes kPlainClass = Hex("02");

class TianJinBuilders : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the output is filled with EE so that a byte no
        // builder wrote can be recognised.
        VariantTest::SetUp();
        std::memset(out, 0xEE, sizeof out);
        varianttest::PutCard(b4);
    }

public:
    // Public because the build lambdas reach these members through a TianJinBuilders reference.
    // They are written inside the derived test classes, where protected members could not be used
    // through a base reference.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
    B4Record b4;
};

TEST_F(TianJinBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(TianJinBuilders&)> build;
        Bytes expected;
    };
    // 9 + 1 + 14 + 12 = 36 bytes. With the type, OBU number, division factor, serial and trade
    // time in front (1 + 4 + 8 + 4 + 7 = 24), a C3 comes to 60.
    const Bytes passStation = Concat({kStationHead, kPlainClass, kStationMiddle, kCardPlate});
    const Case cases[] = {
        {"C0 without the national tail",
         [](TianJinBuilders& t) { CTianJinProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 02")},
        {"C1 with the OBU division factor",
         [](TianJinBuilders& t) {
             // Only the OBU number is put in by hand; the division factor after it in the frame is
             // BuildC1's work.
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CTianJinProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8")},
        {"C2 stops with type 01 whatever the working record holds",
         [](TianJinBuilders& t) {
             // The fifth byte is set to 05 so that a builder copying it would show; the frame must
             // carry 01.
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d 05").data(), 5);
             CTianJinProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 01")},
        {"C3 with the plain block's class",
         [](TianJinBuilders& t) { CTianJinProtocol::BuildC3(g_byC3Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c3 01020304"), kCpuDivFactor, Hex("0000002a"), kTradeTime, passStation})},
        {"C6 with the amount and the trailer",
         [](TianJinBuilders& t) { CTianJinProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c6 01020304"), kCpuDivFactor, Hex("0000002a 000001f4"), kTradeTime, passStation,
                 Hex("01 02 03 04")})},
        {"C7: the C6 without the amount",
         [](TianJinBuilders& t) { CTianJinProtocol::BuildC7(g_byC7Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c7 01020304"), kCpuDivFactor, Hex("0000002a"), kTradeTime, passStation, Hex("01 02 03 04")})},
        {"antenna on", [](TianJinBuilders& t) { CTianJinProtocol::BuildAntennaOn(t.out, &t.length); }, Hex("4c 01")},
        {"antenna off", [](TianJinBuilders& t) { CTianJinProtocol::BuildAntennaOff(t.out, &t.length); },
         Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Reset so that a builder that sets no length cannot pass on the one from the case before.
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
    }
}

TEST_F(TianJinBuilders, FrameLengthsAndNothingWrittenPastThem)
{
    const struct {
        std::function<void(TianJinBuilders&)> build;
        int length;
    } cases[] = {
        {[](TianJinBuilders& t) { CTianJinProtocol::BuildC0(&g_tradeParams, t.out, &t.length); }, 17},
        {[](TianJinBuilders& t) { CTianJinProtocol::BuildC2(g_byC2Fields, t.out, &t.length); }, 6},
        {[](TianJinBuilders& t) { CTianJinProtocol::BuildC3(g_byC3Fields, &t.b4, t.out, &t.length); }, 60},
        {[](TianJinBuilders& t) { CTianJinProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length); }, 68},
        {[](TianJinBuilders& t) { CTianJinProtocol::BuildC7(g_byC7Fields, &t.b4, t.out, &t.length); }, 64},
    };
    for (const auto& c : cases) {
        // The refill matters for C7: its 64 bytes follow a C6 of 68, whose trailer would otherwise
        // still lie at out[64].
        std::memset(out, 0xEE, sizeof out);
        c.build(*this);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(out[c.length], 0xEE) << c.length;
    }
}

TEST_F(TianJinBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    CTianJinProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    // The TAC check reads the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 63), Bytes(out + 1, out + 64));
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));

    CTianJinProtocol::BuildC7(g_byC7Fields, &b4, out, &length);
    // The same comparison without the amount: 64 - 1 - 4 = 59.
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 59), Bytes(out + 1, out + 60));
}

TEST_F(TianJinBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        CTianJinProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
        // Outside modes 4 and 6 the amount is sent as zero, but its four bytes stay in the frame,
        // so later offsets do not move.
        EXPECT_EQ(Bytes(out + 17, out + 21), c.amount) << "lane mode " << int(c.laneMode);
        // The station block starts at 28, after 1 + 4 + 8 + 4 + 4 + 7 bytes. The state follows its
        // ten bytes of network, station, lane, entry time and class, which puts it at 38.
        EXPECT_EQ(out[28 + 10], c.laneMode) << "circulation state";
        // Frame and record must agree, since the TAC check takes the amount from the record.
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

}  // namespace
