/*
 * Checks the bytes that the CFuJianGuoBiaoProtocol builders produce for a card held in g_b4Record.
 * The builders draw on shared globals: g_tradeParams supplies the lane mode and write-file flag,
 * g_b4Record supplies the vehicle class, and a g_by...Fields array serves as the working record
 * filled on the way to the output. The fixture prepares these before a test body runs; a test then
 * changes a lane mode or a card byte and builds again. Expected frames are assembled from the
 * fixture's byte runs and hold the body only, without start byte, RSCTL, BCC or end byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/fujian/fujianfixture.h"

namespace {

using fujiantest::kMarkStation;
using fujiantest::kStaffShift;
using fujiantest::kStationHead;
using fujiantest::kTradeTime;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;
using varianttest::kCardPlate12;
using Unit = CFuJianGuoBiaoProtocol;

class FuJianGuoBiaoBuilders : public fujiantest::FuJianTest {
protected:
    void SetUp() override
    {
        // The inherited set-up goes first, so that nothing it resets can wipe the card that
        // PutCard writes into g_b4Record.
        FuJianTest::SetUp();
        PutCard();
    }
};

// The class every frame of this variant sends: B4Record 145, the headed
// 0019 form.
const Bytes kClass = Hex("05");
const Bytes kReserved = Hex("01020304");

// Lays out the 36-byte body: 9 bytes of station head, 1 of class, 1 of lane mode as the
// circulation state, 9 of mark station, 4 of staff and shift, 12 of plate. The card holds a
// 14-byte plate, of which this form sends the first 12 bytes.
Bytes PassStation(unsigned char laneMode)
{
    return Concat({kStationHead, kClass, Bytes{laneMode}, kMarkStation, kStaffShift, kCardPlate12});
}

// The rows pin two choices. The amount 00 00 01 f4 (500) goes out in lane modes 4 and 6 and is
// zero in mode 8. C9 gains the 20 station bytes when the lane mode is 8 and the write-file flag is
// 1; mode 4 with the flag set, or mode 8 with it clear, stays at 6 bytes.
TEST_F(FuJianGuoBiaoBuilders, EveryFrameByLaneModeAndWriteFileFlag)
{
    struct Case {
        const char* name;
        std::function<void(unsigned char*, int*)> build;
        unsigned char laneMode, writeFile;
        Bytes body;
    };
    // The lambdas bind the working record and the card, which gives the builders one signature for
    // the table. C8 works in g_byC6Fields, so building it overwrites what a C6 left there.
    const auto c3 = [](unsigned char* o, int* n) { Unit::BuildC3(g_byC3Fields, &g_b4Record, o, n); };
    const auto c6 = [](unsigned char* o, int* n) { Unit::BuildC6(g_byC6Fields, &g_b4Record, o, n); };
    const auto c7 = [](unsigned char* o, int* n) { Unit::BuildC7(g_byC7Fields, &g_b4Record, o, n); };
    const auto c8 = [](unsigned char* o, int* n) { Unit::BuildC8(g_byC6Fields, &g_b4Record, o, n); };
    const auto c9 = [](unsigned char* o, int* n) { Unit::BuildC9(g_byC9Fields, &g_b4Record, o, n); };
    const Case cases[] = {
        {"C3", c3, 3, 1, Concat({Hex("c3 01020304"), PassStation(3), kReserved, kTradeTime})},
        {"C6, exit lane debits", c6, 4, 1,
         Concat({Hex("c6 01020304 000001f4"), kTradeTime, PassStation(4), kReserved})},
        {"C6, open lane debits", c6, 6, 1,
         Concat({Hex("c6 01020304 000001f4"), kTradeTime, PassStation(6), kReserved})},
        {"C6, combined lane", c6, 8, 1, Concat({Hex("c6 01020304 00000000"), kTradeTime, PassStation(8), kReserved})},
        // The first two bytes of the trade sequence number 12 34 00 2a.
        {"C7", c7, 4, 1, Hex("c7 01020304 1234")},
        {"C7, combined lane", c7, 8, 1, Hex("c7 01020304 1234")},
        {"C8, the C6 layout with the amount", c8, 4, 1,
         Concat({Hex("c8 01020304 000001f4"), kTradeTime, PassStation(4), kReserved})},
        {"C9", c9, 4, 1, Hex("c9 01020304 01")},
        {"C9, combined lane, no write", c9, 8, 0, Hex("c9 01020304 00")},
        {"C9, combined lane, write", c9, 8, 1,
         Concat({Hex("c9 01020304 01"), kStationHead, kClass, Hex("08"), kMarkStation})},
        {"CB", [](unsigned char* o, int* n) { Unit::BuildCB(g_byCAFields, o, n); }, 4, 1,
         Hex("cb 00 01 02 03 04 05 06 07")},
    };
    for (const Case& c : cases) {
        // Set for each row, because the builders read these globals at the moment they are called.
        g_tradeParams.laneMode = c.laneMode;
        g_tradeParams.wrfileFlag = c.writeFile;
        unsigned char out[1024];
        // Starts at -1 so that a builder that sets no length cannot pass for one that sent an
        // empty body.
        int length = -1;
        c.build(out, &length);
        EXPECT_EQ(Bytes(out, out + length), c.body) << c.name;
    }
}

// The sums behind the figures: C3 is 5 (type and OBU number) + 36 + 4 reserved + 7 of trade time =
// 52; C6 and C8 are 5 + 4 of amount + 7 + 36 + 4 = 56.
TEST_F(FuJianGuoBiaoBuilders, FrameLengths)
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
    EXPECT_EQ(length, 52);
    Unit::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 56);
    Unit::BuildC7(g_byC7Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 7);
    Unit::BuildC8(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 56);
    Unit::BuildCB(g_byCAFields, out, &length);
    EXPECT_EQ(length, 9);
}

// Fixes where the builders leave their fields in the working records, whose offsets differ from
// those in the frame. In C3 the trade time sits at 16 and the pass-station body at 23, though the
// frame sends them the other way round.
TEST_F(FuJianGuoBiaoBuilders, WorkingRecordsHoldTheFieldsSent)
{
    unsigned char out[1024];
    int length = 0;
    Unit::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 23), kTradeTime);
    EXPECT_EQ(Bytes(g_byC3Fields + 23, g_byC3Fields + 59), PassStation(4));

    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        const Bytes amount = laneMode == 4 || laneMode == 6 ? Hex("000001f4") : Hex("00000000");
        g_tradeParams.laneMode = laneMode;
        for (auto build : {&Unit::BuildC6, &Unit::BuildC8}) {
            // The 0xEE fill keeps a value left by the previous build from satisfying the checks; a
            // zero amount must really be written.
            std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
            build(g_byC6Fields, &g_b4Record, out, &length);
            EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), amount) << "lane " << int(laneMode);
            EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
            EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 63), PassStation(laneMode));
        }
    }

    std::memset(g_byC7Fields, 0, sizeof g_byC7Fields);
    Unit::BuildC7(g_byC7Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 4), Hex("01020304"));

    g_tradeParams.laneMode = 8;
    Unit::BuildC9(g_byC9Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC9Fields, g_byC9Fields + 4), Hex("01020304"));
    EXPECT_EQ(g_byC9Fields[189], 0x01);
    // The 20 station bytes at 17 to 36 of the record equal frame bytes 6 to 25, which follow the
    // type, the OBU number and the flag.
    EXPECT_EQ(Bytes(g_byC9Fields + 17, g_byC9Fields + 37), Bytes(out + 6, out + 26));
}

TEST_F(FuJianGuoBiaoBuilders, ClassComesFromTheHeadedForm)
{
    // Works on a copy, so the card in g_b4Record keeps its class.
    B4Record b4 = g_b4Record;
    b4.bytes[142] = 0x09;  // not this variant's position
    b4.bytes[145] = 0x07;
    unsigned char out[1024];
    int length = 0;
    Unit::BuildC3(g_byC3Fields, &b4, out, &length);
    // The class follows the 9-byte station head, which starts at 5 in C3 and at 16 in C6 and C8,
    // after the amount and trade time.
    EXPECT_EQ(out[5 + 9], 0x07);
    Unit::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(out[16 + 9], 0x07);
    Unit::BuildC8(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(out[16 + 9], 0x07);
}

}  // namespace
