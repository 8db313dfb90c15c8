/*
 * Pins the bytes that the CWuHanProtocol builders write, and what they leave behind in the shared
 * records. The fixture supplies one card, a prefilled output buffer and a length; a builder fills
 * the buffer from the card, g_tradeParams and the fixed clock, and the tests compare the result as
 * a whole or at offsets. Builders also store their fields in the C6 and C7 working records and in
 * g_tradeParams, so these are checked against the same expected constants as the frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "platform/clock.h"
#include "protocol/wuhan/wuhanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// Ends in 09, the clock's second. C0 expects 00 there, because its date comes from
// params.dateTime, so a mix-up of the two sources shows.
const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
const Bytes kSeconds = Hex("65 e6 c4 d9");
const Bytes kCardPlate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");
// This variant's 0019 record: network, station, lane, entry time, staff,
// 00 and 01, the entry class of B4Record 150 (07), the lane mode (4), the
// plate, the first four mark-station bytes, network and station again and
// the exit time.
const Bytes kFile0019Record = Concat({Hex("1101 2202 03"), kSeconds, Hex("5a5b5c 00 01 07 04"), kCardPlate,
                                      Hex("91929394 1101 2202"), kSeconds});
// The national body with the headed form's class (05), lane mode 4.
const Bytes kPassStation =
    Concat({Hex("1101 2202 03"), kSeconds, Hex("05 04 919293949596979899 5a5b5c 01"), kCardPlate});

Bytes C8Body()
{
    // One type byte, four of OBUID and 48 of file data (0a, then 01 to 2f) make the 53 bytes that
    // the length test expects.
    Bytes body = Hex("c8 0a0b0c0d 0a");
    for (int k = 1; k <= 47; ++k)
        body.push_back(static_cast<unsigned char>(k));
    return body;
}

class WuHanBuilders : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        std::memset(out, 0xEE, sizeof out);
        // The builders get this card by pointer while g_b4Record stays empty, so one that read the
        // global instead would lose the OBUID and the plate.
        varianttest::PutCard(b4);
        // Differs from the 02 and 05 that PutCard stores, so a frame shows which position its
        // class came from: C6 carries 07, C7 carries 05.
        b4.bytes[150] = 0x07;
    }

public:
    // Public because the lambdas in the case table reach the members through a WuHanBuilders
    // reference. A TEST_F body belongs to a derived class, and C++ refuses protected access
    // through a reference to the base.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
    B4Record b4;
};

TEST_F(WuHanBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(WuHanBuilders&)> build;
        Bytes expected;
    };
    const Case cases[] = {
        {"C0 ending in 01",
         [](WuHanBuilders& t) { CWuHanProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1 of the OBUID alone",
         [](WuHanBuilders& t) {
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CWuHanProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d")},
        {"C2 with stop type 01",
         [](WuHanBuilders& t) {
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d").data(), 4);
             CWuHanProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 01")},
        {"C6: amount, the 0019 head and record, trade time",
         [](WuHanBuilders& t) { CWuHanProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c6 01020304 000001f4 aa2900"), kFile0019Record, kTradeTime})},
        {"C7: the 0019 head, the national body, 01 to 04, trade time",
         [](WuHanBuilders& t) { CWuHanProtocol::BuildC7(g_byC7Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c7 01020304 aa2900"), kPassStation, Hex("01020304"), kTradeTime})},
        {"C8: the B5's OBUID and the 000A test data",
         [](WuHanBuilders& t) {
             std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
             CWuHanProtocol::BuildC8(g_byC8Fields, t.out, &t.length);
         },
         C8Body()},
        {"antenna on", [](WuHanBuilders& t) { CWuHanProtocol::BuildAntennaOn(t.out, &t.length); }, Hex("4c 01")},
        {"antenna off", [](WuHanBuilders& t) { CWuHanProtocol::BuildAntennaOff(t.out, &t.length); }, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Reset so that a builder which forgets to set the length cannot pass on the value of the
        // case before it.
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
    }
}

TEST_F(WuHanBuilders, FrameLengthsAndNothingWrittenPastThem)
{
    CWuHanProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(length, 17);
    CWuHanProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(length, 59);
    CWuHanProtocol::BuildC7(g_byC7Fields, &b4, out, &length);
    EXPECT_EQ(length, 55);
    CWuHanProtocol::BuildC8(g_byC8Fields, out, &length);
    EXPECT_EQ(length, 53);
    // C6 is the longest of the four frames, filling indices 0 to 58, so index 59 must still hold
    // the fill from SetUp.
    EXPECT_EQ(out[59], 0xEE);
}

TEST_F(WuHanBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        // BuildC6 has no parameter argument, so the lane mode has to go in through the global;
        // SetUp restores it for the next test.
        g_tradeParams.laneMode = c.laneMode;
        CWuHanProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
        EXPECT_EQ(Bytes(out + 5, out + 9), c.amount) << "lane mode " << int(c.laneMode);
        // The record starts at 12, after type (1), OBUID (4), amount (4) and head (3). Its byte 15
        // is the lane mode, which makes this frame byte 27.
        EXPECT_EQ(out[12 + 15], c.laneMode) << "circulation state";
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

TEST_F(WuHanBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    // SetUp leaves these bytes zero, so a different fill is needed to notice a builder that writes
    // zeros here.
    std::memset(g_byC6Fields + 4, 0x5A, 12);
    CWuHanProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));
    EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
    EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 67), kFile0019Record);
    // Division factor and trade sequence are not part of this C6.
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0x5A));

    CWuHanProtocol::BuildC7(g_byC7Fields, &b4, out, &length);
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC7Fields + 16, g_byC7Fields + 23), kTradeTime);
    EXPECT_EQ(Bytes(g_byC7Fields + 23, g_byC7Fields + 59), kPassStation);

    CWuHanProtocol::BuildC0(&g_tradeParams, out, &length);
    // FixtureParams leaves unixTime zero, so the seconds found here were stored by BuildC0.
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), kSeconds);
}

// A clock that moves a second at every reading: the trade time and the entry
// time come from the first reading, the exit time from a second one taken
// when the rest of the record is set.
TEST_F(WuHanBuilders, C6ReadsTheClockAgainForItsExitTime)
{
    int readings = 0;
    platform::SetClock([&readings] {
        // The post-increment gives the first reading +0 and the second +1, which turns the last
        // byte d9 into da.
        return platform::WallClock::time_point(std::chrono::seconds(varianttest::kFixedSeconds + readings++));
    });
    CWuHanProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    const struct {
        const char* name;
        size_t offset;
        Bytes expected;
    } fields[] = {
        {"entry time", 12 + 5, kSeconds},
        {"exit time", 12 + 36, Hex("65 e6 c4 da")},
        {"trade time", 52, kTradeTime},
    };
    for (const auto& f : fields)
        EXPECT_EQ(Bytes(out + f.offset, out + f.offset + f.expected.size()), f.expected) << f.name;
    EXPECT_EQ(Bytes(g_byC6Fields + 27 + 36, g_byC6Fields + 27 + 40), Hex("65 e6 c4 da"));
    // Guards the count as well: a third reading could make fields of one frame disagree without
    // changing the three compared above.
    EXPECT_EQ(readings, 2);
}

}  // namespace
