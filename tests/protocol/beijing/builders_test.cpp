/*
 * Checks the bodies built for the reader under a fixed clock: exact bytes, lengths, and the
 * working records kept beside them. A builder takes its values from the global trade parameters,
 * the card record and the clock, writes the body to the fixture's buffer and reports its length.
 * C3, C6 and C7 also leave most of what they sent in a global record, which later checks read, so
 * frame and record have to agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "protocol/beijing/beijingprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The clock's time, 07:08:09. C0 sends the stored date and time instead, which ends in 07:08:00.
const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body up to the class: network, station, lane, entry time.
const Bytes kStationHead = Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class: circulation state (lane mode 4), mark station, staff, shift.
const Bytes kStationMiddle = Hex("04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01");
// Twelve bytes, padded with zeros, which is the fixed width of the plate in a pass-station body.
const Bytes kCardPlate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
const Bytes kCpuDivFactor = Hex("a1a2a3a4a5a6a7a8");
// Eight bytes: the first four of the local card's issuer identifier, written twice.
const Bytes kLocalDivFactor = Hex("b1b1bea9 b1b1bea9");

class BeiJingBuilders : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        // A filler that shows whether a builder wrote beyond the length it reports.
        std::memset(out, 0xEE, sizeof out);
        varianttest::PutCard(b4);
    }

public:
    // Public, like the members below, because the case lambdas reach them through a
    // BeiJingBuilders reference from inside a derived test class, where protected access would not
    // compile.
    void MakeLocalCard() { std::memcpy(b4.bytes + B4Record::issuerIdentifier, Hex("b1 b1 be a9 00 00 00 01").data(), 8); }
    void MakeOtherCard() { std::memcpy(b4.bytes + B4Record::issuerIdentifier, Hex("c9 bd b6 ab 00 00 00 01").data(), 8); }

    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    // Starts at an impossible length, so a builder has to set it.
    int length = -1;
    B4Record b4;
};

TEST_F(BeiJingBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(BeiJingBuilders&)> build;
        Bytes expected;
    };
    const Bytes c6Head = Hex("c6 01020304");
    // The 05 between the two station parts is the vehicle class. C6 and C7 send 05 where C3 sends
    // 02 for the same card.
    const Bytes c6Rest = Concat({Hex("0000002a 000001f4"), kTradeTime, kStationHead, Hex("05"), kStationMiddle,
                                 kCardPlate, Hex("01 02 03 04")});
    const Case cases[] = {
        {"C0 without the national tail",
         [](BeiJingBuilders& t) { CBeiJingProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 02")},
        {"C1 with the OBU division factor",
         [](BeiJingBuilders& t) {
             // The caller supplies the OBU number in the first four bytes of the record; the
             // builder adds the division factor after it.
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CBeiJingProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8")},
        {"C2 with stop type 00",
         [](BeiJingBuilders& t) {
             // The fifth byte is the stop type, which the caller supplies along with the OBU
             // number.
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d 00").data(), 5);
             CBeiJingProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 00")},
        {"C3 with the plain-form class",
         [](BeiJingBuilders& t) { CBeiJingProtocol::BuildC3(g_byC3Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c3 01020304"), kCpuDivFactor, Hex("0000002a"), kTradeTime, kStationHead, Hex("02"),
                 kStationMiddle, kCardPlate})},
        {"C6 of a local card: its issuer code twice as division factor",
         [](BeiJingBuilders& t) {
             t.MakeLocalCard();
             CBeiJingProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length);
         },
         Concat({c6Head, kLocalDivFactor, c6Rest})},
        {"C6 of another issuer's card: the configured factor",
         [](BeiJingBuilders& t) {
             t.MakeOtherCard();
             CBeiJingProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length);
         },
         Concat({c6Head, kCpuDivFactor, c6Rest})},
        {"C7 of a local card: no local-card rule",
         [](BeiJingBuilders& t) {
             t.MakeLocalCard();
             CBeiJingProtocol::BuildC7(g_byC7Fields, &t.b4, t.out, &t.length);
         },
         Concat({Hex("c7 01020304"), kCpuDivFactor, Hex("0000002a"), kTradeTime, kStationHead, Hex("05"),
                 kStationMiddle, kCardPlate, Hex("01 02 03 04")})},
        {"antenna on", [](BeiJingBuilders& t) { CBeiJingProtocol::BuildAntennaOn(t.out, &t.length); }, Hex("4c 01")},
        {"antenna off", [](BeiJingBuilders& t) { CBeiJingProtocol::BuildAntennaOff(t.out, &t.length); },
         Hex("4c 00")},
    };
    // The cases share one fixture and run in order, so a card made local by one case stays local
    // until another changes it. That is why the C6 and C7 cases choose their card themselves.
    for (const Case& c : cases) {
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
    }
}

TEST_F(BeiJingBuilders, FrameLengths)
{
    CBeiJingProtocol::BuildC0(&g_tradeParams, out, &length);
    // The type byte, 4 bytes of seconds, 7 of date and time, and 5 single-byte parameters.
    EXPECT_EQ(length, 17);
    CBeiJingProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    // 1 type, 4 OBU number, 8 factor, 4 sequence, 7 time and 36 of pass-station data. C7 adds four
    // trailing bytes, and C6 adds those and a 4-byte amount, giving 64 and 68.
    EXPECT_EQ(length, 60);
    CBeiJingProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(length, 68);
    // Nothing written past the body.
    EXPECT_EQ(out[68], 0xEE);
    CBeiJingProtocol::BuildC7(g_byC7Fields, &b4, out, &length);
    EXPECT_EQ(length, 64);
}

TEST_F(BeiJingBuilders, C0KeepsTheSecondsSentAsTheUnixTime)
{
    // The builder writes the seconds back into the parameters it was given, so later steps can use
    // the same moment that was sent.
    CBeiJingProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65 e6 c4 d9"));
}

TEST_F(BeiJingBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    // A local card makes the sent factor differ from the configured one, so the comparison also
    // proves that the record holds the factor actually sent.
    MakeLocalCard();
    CBeiJingProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    // The frame from index 1 to 63 is the working record; the TAC check reads
    // the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 63), Bytes(out + 1, out + 64));
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));

    CBeiJingProtocol::BuildC7(g_byC7Fields, &b4, out, &length);
    // Here the record stops before the last four bytes of the 64-byte body, as it does for C6. C3
    // has no such tail, so its record covers everything after the type byte.
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 59), Bytes(out + 1, out + 60));

    CBeiJingProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 59), Bytes(out + 1, out + 60));

    std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
    CBeiJingProtocol::BuildC1(g_byC1Fields, out, &length);
    EXPECT_EQ(Bytes(g_byC1Fields + 4, g_byC1Fields + 12), Hex("b1b2b3b4b5b6b7b8"));
}

TEST_F(BeiJingBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    // Modes 4 and 6 debit the configured amount; 3, 7 and 8 send zero.
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        CBeiJingProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
        // Record index 16 is body index 17, because the record leaves out the type byte.
        EXPECT_EQ(Bytes(out + 17, out + 21), c.amount) << "lane mode " << int(c.laneMode);
        // The station data starts at 28. Network, station, lane and entry time take 9 bytes and
        // the class one more, so the state is at 38, and it follows the lane mode even when
        // nothing is debited.
        EXPECT_EQ(out[28 + 10], c.laneMode) << "circulation state";
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

}  // namespace
