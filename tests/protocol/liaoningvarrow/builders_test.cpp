/*
 * Builds outgoing frames from the shared global records and compares them byte for byte with
 * hand-written hex. Input reaches a builder partly through its arguments and partly through
 * globals such as g_tradeParams and g_b5Record, so a case must set those before it builds. The
 * second test looks at the working arrays the builders fill on the way, because their offsets
 * differ from those in the frames.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/liaoningvarrow/liaoningvarrowfixture.h"

namespace {

using testframes::Build;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The C0 case expects seconds of 00 where this time has 09, so it spells out its own time.
const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body with the class and the circulation state (lane mode)
// left to the case: network, station, lane, entry time | class | state |
// mark station, staff, shift, plate.
Bytes PassStation(unsigned char vehicleClass, unsigned char laneMode)
{
    // The parts are 9 + 2 + 25 = 36 bytes, with the class at index 9 and the state at index 10.
    return Concat({Hex("11 01 22 02 03 65 e6 c4 d9"), Bytes{vehicleClass, laneMode},
                   Hex("91 92 93 94 95 96 97 98 99 5a 5b 5c 01 be a9 41 31 32 33 34 35 00 00 00 00")});
}
const Bytes kAfterPassStation = Hex("01 02 03 04");
// The fixture card's class in the headed 0019 form.
constexpr unsigned char kHeadedClass = 0x05;

class LiaoNingVarrowBuilders : public liaoningvarrowtest::LiaoNingVarrowTest {};

TEST_F(LiaoNingVarrowBuilders, FramesByTable)
{
    struct Case {
        const char* name;
        unsigned char laneMode;
        std::function<void(unsigned char*, int*)> build;
        Bytes body;
    };
    const Bytes obu = Hex("0a 0b 0c 0d");
    // The builder takes the OBU number from the first four bytes of the array it is given, so the
    // number goes in first.
    const auto c1 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC1Fields, obu.data(), 4);
        CLiaoNingVarrowProtocol::BuildC1(g_byC1Fields, out, length);
    };
    const auto c2 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC2Fields, obu.data(), 4);
        CLiaoNingVarrowProtocol::BuildC2(g_byC2Fields, out, length);
    };
    // The OBU number of C3 and C6 comes from the card side, which is why their expected frames
    // show 01020304 and not obu.
    const auto c3 = [](unsigned char* out, int* length) {
        CLiaoNingVarrowProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length);
    };
    const auto c6 = [](unsigned char* out, int* length) {
        CLiaoNingVarrowProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    // BuildC7 is not handed the B5 record but still takes the OBU number from that global.
    const auto c7 = [&](unsigned char* out, int* length) {
        std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
        CLiaoNingVarrowProtocol::BuildC7(g_byC7Fields, out, length);
    };
    // Expected C6 body: amount at 5-8, trade time at 9-15, file header at 16-18, pass-station body
    // at 19-54 and four closing bytes. The lane mode comes back as the circulation state.
    const auto deduction = [&](const char* amount, unsigned char laneMode) {
        return Concat({Hex("c6 01020304"), Hex(amount), kTradeTime, Hex("aa 29 00"),
                       PassStation(kHeadedClass, laneMode), kAfterPassStation});
    };
    // Of the lane modes tried for C6, 4 and 6 carry the amount 0x1f4 = 500, while 3, 7 and 8 carry
    // zero.
    const Case cases[] = {
        // No trade mode; a 01 closes the C0.
        {"C0", 4,
         [](unsigned char* out, int* length) { CLiaoNingVarrowProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1 without division factor", 4, c1, Hex("c1 0a0b0c0d")},
        {"C2 without stop type", 4, c2, Hex("c2 0a0b0c0d")},
        {"C3", 3, c3, Concat({Hex("c3 01020304"), PassStation(kHeadedClass, 3), kAfterPassStation, kTradeTime})},
        {"C6 in an entry lane carries no amount", 3, c6, deduction("00000000", 3)},
        {"C6 in an exit lane", 4, c6, deduction("000001f4", 4)},
        {"C6 in an open lane", 6, c6, deduction("000001f4", 6)},
        {"C6 in a mark lane carries no amount", 7, c6, deduction("00000000", 7)},
        {"C6 in a combined lane carries no amount", 8, c6, deduction("00000000", 8)},
        {"C7 asks for one record whatever is configured", 4, c7, Hex("c7 0a0b0c0d 01")},
        {"antenna on", 4, CLiaoNingVarrowProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CLiaoNingVarrowProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        // Nine differs from the 01 expected in C7, so a builder that used the configured number
        // would fail.
        g_tradeParams.recordNum = 9;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
    // 1 + 4 + 4 + 7 + 3 + 36 + 4 = 59.
    EXPECT_EQ(deduction("000001f4", 4).size(), 59u);
}

TEST_F(LiaoNingVarrowBuilders, WorkingRecordsHoldWhatOthersRead)
{
    unsigned char out[1024];
    int length = 0;

    // The TAC check reads the C6 amount at 16-19; 4-15 are not this C6's.
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    CLiaoNingVarrowProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0xEE));
    // Amount at 16-19, time at 20-26 and pass-station body at 27-62, without the three header
    // bytes that the frame puts before the body.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 63),
              Concat({Hex("000001f4"), kTradeTime, PassStation(kHeadedClass, 4)}));

    std::memset(g_byC3Fields, 0xEE, sizeof g_byC3Fields);
    CLiaoNingVarrowProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 4), Hex("01020304"));
    // The time stands before the pass-station body here, although the C3 frame sends it last.
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 59), Concat({kTradeTime, PassStation(kHeadedClass, 4)}));

    CLiaoNingVarrowProtocol::BuildC7(g_byC7Fields, out, &length);
    // Byte 70 holds the record count, the fixed 1 that C7 sends.
    EXPECT_EQ(g_byC7Fields[70], 0x01);
}

}  // namespace
