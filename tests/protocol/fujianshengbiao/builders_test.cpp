/*
 * Checks the bytes that the CFuJianShengBiaoProtocol builders produce from the shared trade
 * parameters and the card in g_b4Record. As the fixture places the card, a test only has to set
 * the lane mode and write-file flag in g_tradeParams before it calls a builder. The layouts here
 * put 20 station bytes in C6, the 44-byte file 0012 body in C3 and a 36-byte body in C8. The
 * working record g_byC6Fields is shared by C6 and C8 and is checked as well, since it holds the
 * amount for the TAC check even where the frame does not send it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/fujian/fujianfixture.h"

namespace {

using fujiantest::kCardPlate14;
using fujiantest::kMarkStation;
using fujiantest::kStaffShift;
using fujiantest::kStationHead;
using fujiantest::kTradeTime;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;
using varianttest::kCardPlate12;
using Unit = CFuJianShengBiaoProtocol;

class FuJianShengBiaoBuilders : public fujiantest::FuJianTest {
protected:
    void SetUp() override
    {
        // Inherited set-up before the card, so that a reset of the globals cannot undo PutCard.
        FuJianTest::SetUp();
        PutCard();
    }
};

// Wraps the lane mode, sent as the circulation state, as a one-byte run that Concat can take.
Bytes State(unsigned char laneMode) { return Bytes{laneMode}; }

// The class every frame of this variant sends: B4Record 142.
const Bytes kClass = Hex("02");

// C6 sends 00 00 01 f4 in lane modes 4 and 6 and zeros in 3 and 8. C7 and C9 share one rule: the
// write-file flag is sent as a byte, and the 20 station bytes follow it when the lane mode is 8
// and the flag is 1.
TEST_F(FuJianShengBiaoBuilders, EveryFrameByLaneModeAndWriteFileFlag)
{
    struct Case {
        const char* name;
        std::function<void(unsigned char*, int*)> build;
        unsigned char laneMode, writeFile;
        Bytes body;
    };
    const auto c3 = [](unsigned char* o, int* n) { Unit::BuildC3(g_byC3Fields, &g_b4Record, o, n); };
    const auto c6 = [](unsigned char* o, int* n) { Unit::BuildC6(g_byC6Fields, &g_b4Record, o, n); };
    const auto c7 = [](unsigned char* o, int* n) { Unit::BuildC7(g_byC7Fields, &g_b4Record, o, n); };
    // C8 is given the C6 working record, not one of its own.
    const auto c8 = [](unsigned char* o, int* n) { Unit::BuildC8(g_byC6Fields, &g_b4Record, o, n); };
    const auto c9 = [](unsigned char* o, int* n) { Unit::BuildC9(g_byC9Fields, &g_b4Record, o, n); };
    // Class and state sit between the station head and the mark station: 9 + 1 + 1 + 9 = 20 bytes.
    // Both long rows, C7 and C9, end with it.
    const Bytes head8 = Concat({kStationHead, kClass, State(8), kMarkStation});
    const Case cases[] = {
        // The 44-byte file 0012 body: the plate runs on to 14 bytes, then the
        // entry terminal number.
        {"C3", c3, 3, 1,
         Concat({Hex("c3 01020304"), kStationHead, kClass, State(3), kMarkStation, kStaffShift, kCardPlate14,
                 Hex("010203040506")})},
        {"C6, exit lane debits", c6, 4, 1,
         Concat({Hex("c6 01020304 000001f4"), kStationHead, kClass, State(4), kMarkStation})},
        {"C6, open lane debits", c6, 6, 1,
         Concat({Hex("c6 01020304 000001f4"), kStationHead, kClass, State(6), kMarkStation})},
        {"C6, entry lane", c6, 3, 1, Concat({Hex("c6 01020304 00000000"), kStationHead, kClass, State(3), kMarkStation})},
        {"C6, combined lane", c6, 8, 1,
         Concat({Hex("c6 01020304 00000000"), kStationHead, kClass, State(8), kMarkStation})},
        {"C7", c7, 4, 1, Hex("c7 01020304 01")},
        {"C7, combined lane, no write", c7, 8, 0, Hex("c7 01020304 00")},
        {"C7, combined lane, write", c7, 8, 1, Concat({Hex("c7 01020304 01"), head8})},
        // The trade time, then a whole pass-station body with a 12-byte
        // plate; no amount.
        {"C8", c8, 4, 1,
         Concat({Hex("c8 01020304"), kTradeTime, kStationHead, kClass, State(4), kMarkStation, kStaffShift,
                 kCardPlate12, Hex("01020304")})},
        {"C9", c9, 6, 1, Hex("c9 01020304 01")},
        {"C9, combined lane, write", c9, 8, 1, Concat({Hex("c9 01020304 01"), head8})},
        {"CA", [](unsigned char* o, int* n) { Unit::BuildCA(g_byCAFields, o, n); }, 4, 1,
         Hex("ca 00 01 02 03 04 05 06 07")},
    };
    for (const Case& c : cases) {
        // The builders look at these globals during the call, so each row sets both first and owes
        // nothing to the row before.
        g_tradeParams.laneMode = c.laneMode;
        g_tradeParams.wrfileFlag = c.writeFile;
        unsigned char out[1024];
        // No builder sends a negative length, so -1 cannot be mistaken for a length that was set.
        int length = -1;
        c.build(out, &length);
        EXPECT_EQ(Bytes(out, out + length), c.body) << c.name;
    }
}

// How the lengths add up: C3 is 5 + 44 = 49, where 44 is 20 station bytes, 4 of staff and shift,
// 14 of plate and 6 of terminal number. C6 is 5 + 4 of amount + 20 = 29. C8 is 5 + 7 of trade time
// + 36 + 4 = 52.
TEST_F(FuJianShengBiaoBuilders, FrameLengths)
{
    unsigned char out[1024];
    int length = 0;
    Unit::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(length, 16);
    Unit::BuildC1(g_byC1Fields, out, &length);
    EXPECT_EQ(length, 5);
    Unit::BuildC2(g_byC2Fields, out, &length);
    EXPECT_EQ(length, 5);
    Unit::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 49);
    Unit::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 29);
    Unit::BuildC8(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 52);
    Unit::BuildCA(g_byCAFields, out, &length);
    EXPECT_EQ(length, 9);
}

// C8 sends no amount, yet it must still write one at positions 16 to 19 of the working record, by
// the same lane rule as C6: 500 in modes 4 and 6, zero in 3, 7 and 8.
TEST_F(FuJianShengBiaoBuilders, C6AndC8LeaveTheLaneModeAmountForTheTacCheck)
{
    unsigned char out[1024];
    int length = 0;
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        const Bytes amount = laneMode == 4 || laneMode == 6 ? Hex("000001f4") : Hex("00000000");
        g_tradeParams.laneMode = laneMode;
        std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
        Unit::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), amount) << "C6, lane " << int(laneMode);
        // Filled again between the two builds. Without this the amount left by C6 would satisfy
        // the C8 check, as both use the same positions.
        std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
        Unit::BuildC8(g_byC6Fields, &g_b4Record, out, &length);
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), amount) << "C8, lane " << int(laneMode);
        EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
    }
}

TEST_F(FuJianShengBiaoBuilders, ClassComesFromTheCardsFile0012)
{
    // A B4 whose file 0012 holds class 07 at frame offset 68 (B4Record 142).
    B4Record b4 = g_b4Record;
    // The two candidate positions get different values, so the result shows which one was read.
    b4.bytes[142] = 0x07;
    b4.bytes[145] = 0x09;  // not this variant's position
    unsigned char out[1024];
    int length = 0;
    Unit::BuildC3(g_byC3Fields, &b4, out, &length);
    // The class comes 9 bytes into the station part, which starts at 5 in C3, at 9 in C6 after the
    // amount, and at 12 in C8 after the trade time.
    EXPECT_EQ(out[5 + 9], 0x07);
    Unit::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(out[9 + 9], 0x07);
    Unit::BuildC8(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(out[12 + 9], 0x07);
}

}  // namespace
