/*
 * Checks the frame bodies that the 广西 builders write and the working records they fill on the way.
 * A builder takes a field array, in some cases the stored B4 as well, and writes a body with its
 * length. The lane mode in g_tradeParams decides whether a C6 carries an amount and is also copied
 * into the pass-station body. The frame and the working record order the same data differently, so
 * each is checked by itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "protocol/guangxi/guangxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/guizhou/guizhoufixture.h"

namespace {

using testframes::Build;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// Two decimal digits per byte: 2024-03-05 07:08:09. The C0 row below ends its time in 00 instead
// of 09, so the two must not be merged into one constant.
const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body: network, station, lane, entry time | class | state
// (lane mode) | mark station, staff, shift, plate.
Bytes PassStation(unsigned char vehicleClass, unsigned char laneMode)
{
    // 9 + 2 + 25 = 36 bytes. The offsets in the record checks below depend on this length.
    return Concat({Hex("11 01 22 02 03 65 e6 c4 d9"), Bytes{vehicleClass, laneMode},
                   Hex("91 92 93 94 95 96 97 98 99 5a 5b 5c 01 be a9 41 31 32 33 34 35 00 00 00 00")});
}
// Follows the body in the C3 and C6 frames but is not part of the ranges checked in the working
// records.
const Bytes kAfterPassStation = Hex("01 02 03 04");

class GuangXiBuilders : public guizhoutest::GuiZhouTest {};

TEST_F(GuangXiBuilders, FramesByTable)
{
    struct Case {
        const char* name;
        unsigned char laneMode;
        std::function<void(unsigned char*, int*)> build;
        Bytes body;
    };
    const Bytes obu = Hex("0a 0b 0c 0d");
    // BuildC1 and BuildC2 take the OBU from the start of their field array, so it has to be put
    // there before the call. The C3 and C6 builders fill in theirs themselves.
    const auto c1 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC1Fields, obu.data(), 4);
        CGuangXiProtocol::BuildC1(g_byC1Fields, out, length);
    };
    const auto c2 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC2Fields, obu.data(), 4);
        CGuangXiProtocol::BuildC2(g_byC2Fields, out, length);
    };
    const auto c3 = [](unsigned char* out, int* length) {
        CGuangXiProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length);
    };
    const auto c6 = [](unsigned char* out, int* length) {
        CGuangXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    // 0x1f4 is 500. Lane modes 4, 6 and 8 send it, while 3 and 7 send four zero bytes in the same
    // place, so the C6 keeps its length.
    const Bytes amount = Hex("000001f4"), noAmount = Hex("00000000");
    const Case cases[] = {
        {"C0 ends after the channel", 4,
         [](unsigned char* out, int* length) { CGuangXiProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01")},
        {"C1 carries the OBU only", 4, c1, Hex("c1 0a0b0c0d")},
        {"C2 carries the OBU only", 4, c2, Hex("c2 0a0b0c0d")},
        // The 贵州 layout with the headed form's class, where this
        // variant's B4 parser puts it.
        {"C3", 3, c3, Concat({Hex("c3 01020304"), PassStation(0x05, 3), kAfterPassStation, kTradeTime})},
        {"C6 in an exit lane", 4, c6,
         Concat({Hex("c6 01020304"), amount, PassStation(0x05, 4), kAfterPassStation, kTradeTime})},
        {"C6 in an open lane", 6, c6,
         Concat({Hex("c6 01020304"), amount, PassStation(0x05, 6), kAfterPassStation, kTradeTime})},
        {"C6 in a combined lane debits too", 8, c6,
         Concat({Hex("c6 01020304"), amount, PassStation(0x05, 8), kAfterPassStation, kTradeTime})},
        {"C6 in an entry lane", 3, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(0x05, 3), kAfterPassStation, kTradeTime})},
        {"C6 in a mark lane", 7, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(0x05, 7), kAfterPassStation, kTradeTime})},
        {"antenna on", 4, CGuangXiProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CGuangXiProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Must be set before Build, because the builders read the lane mode from this global while
        // they run.
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
}

TEST_F(GuangXiBuilders, WorkingRecordsHoldWhatOthersRead)
{
    unsigned char out[1024];
    int length = 0;
    g_tradeParams.laneMode = 8;
    // The 0xEE fill makes positions that the builder skips visible; zeros could be mistaken for
    // written data.
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    CGuangXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 56);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0xEE)) << "no division factor or sequence";
    // The TAC check reads the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 63),
              Concat({Hex("000001f4"), kTradeTime, PassStation(0x05, 8)}));

    std::memset(g_byC1Fields, 0xEE, sizeof g_byC1Fields);
    CGuangXiProtocol::BuildC1(g_byC1Fields, out, &length);
    EXPECT_EQ(Bytes(g_byC1Fields + 4, g_byC1Fields + 12), Bytes(8, 0xEE)) << "no OBU division factor";

    CGuangXiProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 52);
    // A C3 has no amount, so its time starts at 16, where the C6 record keeps the amount, and the
    // body starts at 23.
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 59), Concat({kTradeTime, PassStation(0x05, 8)}));
}

}  // namespace
