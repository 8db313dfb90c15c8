/*
 * Compares the frames of the SiChuan builders with literal bytes and checks what they leave in
 * their working records. BuildC6 is the unusual one: it writes a C6 and a C7 in turn, steered by
 * the global g_bSiChuanNextIsC7, which each build flips. The expected frames are put together from
 * the constants below, so a body change in one place reaches the C3, C6 and C7 checks alike.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/sichuan/sichuanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
const Bytes kFile0019Head = Hex("aa 29 00");
// Pass-station body up to the class: network, station, lane, entry time.
const Bytes kStationHead = Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class: circulation state (lane mode 4), mark station, staff, shift.
const Bytes kStationMiddle = Hex("04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01");
const Bytes kCardPlate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
const Bytes kCardHead = Hex("01020304 a1a2a3a4a5a6a7a8 0000002a");
// The body with the headed form's class (05).
const Bytes kPassStation = Concat({kStationHead, Hex("05"), kStationMiddle, kCardPlate});

// Yields 01, 02 and so on up to count, the filler that C3, C6 and C7 carry after the body.
Bytes CountingFromOne(int count)
{
    Bytes bytes;
    for (int i = 1; i <= count; ++i)
        bytes.push_back(static_cast<unsigned char>(i));
    return bytes;
}

// Offsets in the 127-byte frame: type 0, card head 1-16, amount 17-20, trade time 21-27, file head
// 28-30, body 31-66, then filler of 7, 3 and 50 bytes. The tests below index into this layout.
Bytes C6Or7(unsigned char type, const Bytes& amount)
{
    return Concat({{type}, kCardHead, amount, kTradeTime, kFile0019Head, kPassStation, CountingFromOne(7),
                   Hex("00 0000"), CountingFromOne(50)});
}

class SiChuanBuilders : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        // The turn outlives a test, so without this reset the first BuildC6 could come out as a
        // C7.
        g_bSiChuanNextIsC7 = 0;
        // Bytes that still read 0xEE later were not written by a builder.
        std::memset(out, 0xEE, sizeof out);
        varianttest::PutCard(b4);
    }

public:
    // Call this after a build, since length starts at -1. It is public, like the members below,
    // because the table's lambdas take a SiChuanBuilders&, through which a derived test class
    // cannot reach protected members.
    Bytes Body() const { return Bytes(out, out + length); }
    // Each call also flips the turn, so calling it twice gives two different frame types.
    Bytes BuildC6() { CSiChuanProtocol::BuildC6(g_byC6Fields, &b4, out, &length); return Body(); }

    unsigned char out[1024];
    int length = -1;
    B4Record b4;
};

TEST_F(SiChuanBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(SiChuanBuilders&)> build;
        Bytes expected;
    };
    const Case cases[] = {
        {"C0 on the serial link: link type 01, then 11 to 15",
         [](SiChuanBuilders& t) { CSiChuanProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01 1112131415")},
        {"C0 on TCP: link type 02",
         [](SiChuanBuilders& t) {
             g_nTransport = 1;
             CSiChuanProtocol::BuildC0(&g_tradeParams, t.out, &t.length);
         },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 02 1112131415")},
        {"C1 with the OBU division factor",
         [](SiChuanBuilders& t) {
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CSiChuanProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8")},
        {"C2 with stop type 01 whatever the working record holds",
         [](SiChuanBuilders& t) {
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d 07").data(), 5);
             CSiChuanProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 01")},
        {"C3: the 0019 head, the body with the headed form's class, 01 to 0c",
         [](SiChuanBuilders& t) { CSiChuanProtocol::BuildC3(g_byC3Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c3"), kCardHead, kTradeTime, kFile0019Head, kPassStation, CountingFromOne(12)})},
        {"C6 in an exit lane carries the amount",
         [](SiChuanBuilders& t) { t.BuildC6(); }, C6Or7(0xC6, Hex("000001f4"))},
        {"antenna on", [](SiChuanBuilders& t) { CSiChuanProtocol::BuildAntennaOn(t.out, &t.length); }, Hex("4c 01")},
        {"antenna off", [](SiChuanBuilders& t) { CSiChuanProtocol::BuildAntennaOff(t.out, &t.length); },
         Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Both values are set again for every case: a stale length could hide a builder that sets
        // none, and the TCP case leaves g_nTransport at 1.
        length = -1;
        g_nTransport = 0;
        // The table holds a single BuildC6 case, which meets a fresh turn and yields a C6. A
        // second one would yield a C7.
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
    }
}

TEST_F(SiChuanBuilders, FrameLengthsAndNothingWrittenPastThem)
{
    CSiChuanProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(length, 22);
    CSiChuanProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    EXPECT_EQ(length, 75);
    CSiChuanProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(length, 127);
    // C6 is the longest of the three frames, so index 127 is the first byte that none of them may
    // touch.
    EXPECT_EQ(out[127], 0xEE);
}

TEST_F(SiChuanBuilders, C6AndC7TakeTurnsOverEveryBuild)
{
    EXPECT_EQ(BuildC6(), C6Or7(0xC6, Hex("000001f4")));
    EXPECT_EQ(g_bSiChuanNextIsC7, 1);
    // Same bytes as the C6 before it, amount included; the type byte alone differs.
    EXPECT_EQ(BuildC6(), C6Or7(0xC7, Hex("000001f4")));
    EXPECT_EQ(g_bSiChuanNextIsC7, 0);
    EXPECT_EQ(BuildC6()[0], 0xC6);
    // Other frames leave the turn where it is.
    CSiChuanProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    CSiChuanProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(BuildC6()[0], 0xC7);
}

TEST_F(SiChuanBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        const Bytes frame = BuildC6();
        // Five builds in a row alternate between C6 and C7, so the checks keep to bytes that both
        // types share. The state byte is at 31 + 10: body start plus network, station, lane, entry
        // time and class.
        EXPECT_EQ(Bytes(frame.begin() + 17, frame.begin() + 21), c.amount) << "lane mode " << int(c.laneMode);
        EXPECT_EQ(frame[31 + 10], c.laneMode) << "circulation state";
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

TEST_F(SiChuanBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    // The record bytes are dirtied first, so the zeros found at 70-72 further down must have been
    // written by the build.
    std::memset(g_byC6Fields + 70, 0x5A, 3);
    const Bytes c6 = BuildC6();
    // Up to the trade time, then the body after the 0019 head; the TAC check
    // reads the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 27), Bytes(c6.begin() + 1, c6.begin() + 28));
    // The three head bytes at frame offsets 28-30 are not kept either, so the body moves from 31
    // in the frame to 27 in the record.
    EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 63), kPassStation);
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));
    EXPECT_EQ(Bytes(g_byC6Fields + 70, g_byC6Fields + 73), Hex("000000"));

    CSiChuanProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    // A C3 has no amount, so its trade time ends at record byte 22 and the body follows at 23,
    // four bytes earlier than in the C6 record.
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 23), Bytes(out + 1, out + 24));
    EXPECT_EQ(Bytes(g_byC3Fields + 23, g_byC3Fields + 59), kPassStation);

    CSiChuanProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65 e6 c4 d9"));

    std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
    CSiChuanProtocol::BuildC1(g_byC1Fields, out, &length);
    // BuildC1 adds the division factor behind the id in the record as well as in the frame.
    EXPECT_EQ(Bytes(g_byC1Fields + 4, g_byC1Fields + 12), Hex("b1b2b3b4b5b6b7b8"));
}

}  // namespace
