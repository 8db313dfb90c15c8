/*
 * Checks the frame bodies that the CGuoBiaoProtocol builders write, from the type byte up to but
 * without the closing bytes, and the working records they leave behind. A builder combines the
 * global trade parameters and field records with a B4 or B6 record, then writes the body and its
 * length. The tests compare whole bodies put together from the shared station pieces below. They
 * also read the working records afterwards, because later steps such as the TAC check take the
 * amount from there.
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

class GuoBiaoBuilders : public varianttest::VariantTest {
protected:
    void SetUp() override
    {
        // An overriding SetUp replaces the base one, so it has to be called here. The EE fill
        // makes a byte that a builder skipped visible in the comparison.
        VariantTest::SetUp();
        std::memset(out, 0xEE, sizeof out);
        varianttest::PutCard(b4);
    }

    // Valid only after a builder has set length; with the initial -1 the range would run
    // backwards.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
    B4Record b4;
};

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body up to the class: network, station, lane, entry time.
const Bytes kStationHead = Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class: circulation state (lane mode 4), mark station, staff, shift.
const Bytes kStationMiddle = Hex("04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01");
// Two GBK bytes for the first character, then ASCII, padded with zeros to the fixed 12 bytes.
const Bytes kCardPlate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");

TEST_F(GuoBiaoBuilders, C0CarriesTheClockAndTheInitParameters)
{
    CGuoBiaoProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(Body(), Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 02 00 000001 0000 0000"));
    EXPECT_EQ(length, 25);
    // The seconds sent are kept as the parameters' Unix time.
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65 e6 c4 d9"));
}

TEST_F(GuoBiaoBuilders, C1TakesTheObuFromItsFieldsAndKeepsTheDivisionFactor)
{
    // Only the first four bytes are replaced. The eight bytes of the division factor behind them
    // come from the fixture and must survive the build.
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_byC1Fields, obu.data(), 4);
    CGuoBiaoProtocol::BuildC1(g_byC1Fields, out, &length);
    EXPECT_EQ(Body(), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    EXPECT_EQ(Bytes(g_byC1Fields + 4, g_byC1Fields + 12), Hex("b1b2b3b4b5b6b7b8"));
}

TEST_F(GuoBiaoBuilders, C2CarriesStopTypeZero)
{
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_byC2Fields, obu.data(), 4);
    CGuoBiaoProtocol::BuildC2(g_byC2Fields, out, &length);
    EXPECT_EQ(Body(), Hex("c2 0a0b0c0d 00"));
}

// The body is 17 bytes of type, OBU number, factor and serial, then 7 of time, 9 of station head,
// 1 of class, 14 of station middle and 12 of plate: 60 in all. The working record holds the same
// without the type byte, hence 59.
TEST_F(GuoBiaoBuilders, C3WritesTheEntryWithThePlainFormClass)
{
    CGuoBiaoProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    const Bytes expected = testframes::Concat({Hex("c3 01020304 a1a2a3a4a5a6a7a8 0000002a"), kTradeTime, kStationHead,
                                               Hex("02"), kStationMiddle, kCardPlate});
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(length, 60);
    // The frame is a copy of the working record.
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 59), Bytes(expected.begin() + 1, expected.end()));
}

// Four bytes longer than the C3, as the amount sits between the serial and the time. The class is
// 05 here, where the C3 takes 02 from the same card.
TEST_F(GuoBiaoBuilders, C6AfterB4DebitsInAnExitLaneWithTheHeadedFormClass)
{
    CGuoBiaoProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    const Bytes expected = testframes::Concat({Hex("c6 01020304 a1a2a3a4a5a6a7a8 0000002a 000001f4"), kTradeTime,
                                               kStationHead, Hex("05"), kStationMiddle, kCardPlate});
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(length, 64);
    // The TAC check reads the amount here.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));
}

// The B6 values differ from the card's and the fixture's, so a field taken from the wrong source
// is noticed.
TEST_F(GuoBiaoBuilders, C6AfterB6TakesObuClassAndPlateFromB6)
{
    B6Record b6;
    const Bytes obu = Hex("61 62 63 64");
    const Bytes plate = Hex("c2 b3 42 38 38 38 38 38 00 00 00 00");
    std::memcpy(b6.bytes + B6Record::obuId, obu.data(), 4);
    std::memcpy(b6.bytes + B6Record::plate, plate.data(), 12);
    b6.bytes[B6Record::vehicleClass] = 0x03;

    CGuoBiaoProtocol::BuildAfterB6(g_byC6Fields, &b6, out, &length);
    const Bytes expected =
        testframes::Concat({Hex("c6 61626364 a1a2a3a4a5a6a7a8 00 000001f4 000000 000000"), kTradeTime, kStationHead,
                            Hex("03"), kStationMiddle, plate, Bytes(28, 0x00)});
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(length, 95);
    // In this frame the amount lies at body offset 14 and the time at 24, yet the working record
    // keeps them at 16 and 20, as after a B4. The body is therefore no plain copy of the record,
    // and code that reads the amount can use one offset for both kinds of C6.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));
    EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
}

TEST_F(GuoBiaoBuilders, AntennaFrames)
{
    CGuoBiaoProtocol::BuildAntennaOn(out, &length);
    EXPECT_EQ(Body(), Hex("4c 01"));
    CGuoBiaoProtocol::BuildAntennaOff(out, &length);
    EXPECT_EQ(Body(), Hex("4c 00"));
}

TEST_F(GuoBiaoBuilders, BothC6BuildersDebitOnlyInExitAndOpenLanes)
{
    struct Case {
        unsigned char laneMode;
        Bytes amount;
    };
    // Lane mode 7 follows 6 on purpose of the check: the working record then still holds 000001f4,
    // so the expected zeros prove that the builders overwrite an old amount.
    const Case cases[] = {
        {3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")}, {8, Hex("00000000")},
    };
    B6Record b6;
    for (const Case& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        CGuoBiaoProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
        EXPECT_EQ(Bytes(out + 17, out + 21), c.amount) << "C6, lane mode " << int(c.laneMode);
        // The station body starts at 28 and its eleventh byte holds the circulation state, which
        // is the lane mode itself.
        EXPECT_EQ(out[28 + 10], c.laneMode) << "circulation state";
        CGuoBiaoProtocol::BuildAfterB6(g_byC6Fields, &b6, out, &length);
        EXPECT_EQ(Bytes(out + 14, out + 18), c.amount) << "after B6, lane mode " << int(c.laneMode);
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

}  // namespace
