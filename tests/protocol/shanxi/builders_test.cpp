/*
 * Compares the frames the ShanXi builders write with literal bytes, under the fixture's card,
 * parameters and clock. The builders also keep working records in globals: C1 and C2 take the OBU
 * id from theirs, and BuildC6 leaves a trade time in g_byC6Fields that BuildC7 reads afterwards.
 * The order of a C6 and a C7 therefore matters, and the later tests pin down which record bytes
 * carry that link.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/shanxi/shanxiprotocol.h"
#include "tests/protocol/shanxi/shanxifixture.h"

namespace {

using shanxitest::PassStation;
using testframes::Build;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
const Bytes kFileKind = Hex("a1 a2 a3 a4");

class ShanXiBuilders : public shanxitest::ShanXiTest {};

TEST_F(ShanXiBuilders, FramesByTable)
{
    struct Case {
        const char* name;
        unsigned char laneMode;
        std::function<void(unsigned char*, int*)> build;
        Bytes body;
    };
    const Bytes obu = Hex("0a 0b 0c 0d");
    const auto c6 = [](unsigned char* out, int* length) {
        CShanXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    const Bytes amount = Hex("000001f4"), noAmount = Hex("00000000");
    const Case cases[] = {
        {"C0 ends with the trade mode", 4,
         [](unsigned char* out, int* length) { CShanXiProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 02")},
        {"C1 carries the OBU only", 4,
         [&](unsigned char* out, int* length) {
             // The id has to be in the working record before the build, since BuildC1 receives no
             // other source for it.
             std::memcpy(g_byC1Fields, obu.data(), 4);
             CShanXiProtocol::BuildC1(g_byC1Fields, out, length);
         },
         Hex("c1 0a0b0c0d")},
        {"C2 with the stop type nothing writes", 4,
         [&](unsigned char* out, int* length) {
             // Four bytes are copied, so the fifth, the stop type, goes out as whatever the record
             // already holds, here 00.
             std::memcpy(g_byC2Fields, obu.data(), 4);
             CShanXiProtocol::BuildC2(g_byC2Fields, out, length);
         },
         Hex("c2 0a0b0c0d 00")},
        {"C3", 3,
         [](unsigned char* out, int* length) { CShanXiProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length); },
         Concat({Hex("c3 01020304 a1a2a3a4a5a6a7a8 0000002a"), kTradeTime, PassStation(3)})},
        {"C6 in an exit lane", 4, c6, Concat({Hex("c6 01020304"), amount, PassStation(4), kFileKind, kTradeTime})},
        {"C6 in an open lane", 6, c6, Concat({Hex("c6 01020304"), amount, PassStation(6), kFileKind, kTradeTime})},
        {"C6 in an entry lane debits nothing", 3, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(3), kFileKind, kTradeTime})},
        {"C6 in a mark lane debits nothing", 7, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(7), kFileKind, kTradeTime})},
        {"C6 in a combined lane debits nothing", 8, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(8), kFileKind, kTradeTime})},
        {"antenna on", 4, CShanXiProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CShanXiProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // The lane mode does two jobs in a C6: it is the state byte inside the body, and it
        // decides the amount. Modes 4 and 6 carry 000001f4 (500), while 3, 7 and 8 carry zero.
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
}

TEST_F(ShanXiBuilders, C7NamesTheTradeTimeOfTheLastC6AndTakesNoTimeOfItsOwn)
{
    const Bytes earlier = Hex("20 23 12 31 23 59 59");
    // Bytes 20-26 of the C6 record hold its trade time. A date unlike the fixture's clock shows
    // that the C7 copies these bytes and does not read the clock.
    std::memcpy(g_byC6Fields + 20, earlier.data(), earlier.size());
    const auto c7 = [](unsigned char* out, int* length) {
        CShanXiProtocol::BuildC7(g_byC7Fields, g_byC6Fields, &g_b4Record, out, length);
    };
    EXPECT_EQ(Build(c7), Concat({Hex("c7 01020304"), earlier}));
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 4), Hex("01020304"));

    // This build overwrites bytes 20-26 with the fixture's time, so the same C7 call now gives a
    // different frame.
    Build([](unsigned char* out, int* length) { CShanXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length); });
    EXPECT_EQ(Build(c7), Concat({Hex("c7 01020304"), kTradeTime}));
}

TEST_F(ShanXiBuilders, C6LeavesWhatTheTacCheckAndTheC7Read)
{
    // The 0xEE fill exposes record bytes that BuildC6 does not write, which are 4-15.
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    Build([](unsigned char* out, int* length) { CShanXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length); });
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0xEE)) << "no division factor or sequence";
    // The range is 47 bytes: amount at 16-19, trade time at 20-26 and the 36-byte body at 27-62.
    // Moving the amount or the time breaks their later readers.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 63), Concat({Hex("000001f4"), kTradeTime, PassStation(4)}));
}

}  // namespace
