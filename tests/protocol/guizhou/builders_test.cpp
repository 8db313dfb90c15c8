/*
 * Checks the frame bodies of the 贵州 builders and the working records they leave for other code.
 * The tests run on the fixture's stored B4 and trade parameters, and the lane mode set before a
 * build decides both the amount and the state byte. C3 and C6 take the vehicle class from one
 * place in the B4 and C7 takes it from another, which is why the expected bodies differ in that
 * byte. Frames and records hold the same data in a different order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "protocol/guizhou/guizhouprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/guizhou/guizhoufixture.h"

namespace {

using testframes::Build;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// 2024-03-05 07:08:09 with two decimal digits per byte. Read as UTC, it is the same moment as the
// 65e6c4d9 seconds in the C0 row, but the C0 time itself ends in 00.
const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body with the class and the circulation state (lane mode)
// left to the case: network, station, lane, entry time | class | state |
// mark station, staff, shift, plate.
Bytes PassStation(unsigned char vehicleClass, unsigned char laneMode)
{
    // The class and the state sit at offsets 9 and 10 of 36 bytes. The fixture has 02 in the plain
    // form and 05 in the headed form, so the class byte shows which form a builder read.
    return Concat({Hex("11 01 22 02 03 65 e6 c4 d9"), Bytes{vehicleClass, laneMode},
                   Hex("91 92 93 94 95 96 97 98 99 5a 5b 5c 01 be a9 41 31 32 33 34 35 00 00 00 00")});
}
const Bytes kAfterPassStation = Hex("01 02 03 04");

class GuiZhouBuilders : public guizhoutest::GuiZhouTest {};

TEST_F(GuiZhouBuilders, FramesByTable)
{
    struct Case {
        const char* name;
        unsigned char laneMode;
        std::function<void(unsigned char*, int*)> build;
        Bytes body;
    };
    const Bytes obu = Hex("0a 0b 0c 0d");
    const auto c1 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC1Fields, obu.data(), 4);
        CGuiZhouProtocol::BuildC1(g_byC1Fields, out, length);
    };
    const auto c2 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC2Fields, obu.data(), 4);
        CGuiZhouProtocol::BuildC2(g_byC2Fields, out, length);
    };
    const auto c3 = [](unsigned char* out, int* length) {
        CGuiZhouProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length);
    };
    const auto c6 = [](unsigned char* out, int* length) {
        CGuiZhouProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    const auto c7 = [](unsigned char* out, int* length) {
        CGuiZhouProtocol::BuildC7(g_byC7Fields, &g_b4Record, out, length);
    };
    // The OBU goes into g_b5Record and not into the C8 fields, because BuildC8 takes it from the
    // last B5.
    const auto c8 = [&](unsigned char* out, int* length) {
        std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
        CGuiZhouProtocol::BuildC8(g_byC8Fields, out, length);
    };
    // 4 + 8 + 4 = 16 bytes: the id, the division factor and the sequence, which put the amount at
    // 16 in the C6 record.
    const Bytes c6Head = Hex("01020304 a1a2a3a4a5a6a7a8 0000002a");
    const Bytes amount = Hex("000001f4"), noAmount = Hex("00000000");
    // Only modes 4 and 6 send the 500 (0x1f4) in a C6. Mode 8 sends zeros, unlike the 广西 builder,
    // so the two tables must not be made alike.
    const Case cases[] = {
        // The trade mode is not sent; a 01 closes the C0.
        {"C0", 4, [](unsigned char* out, int* length) { CGuiZhouProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1", 4, c1, Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8")},
        {"C2", 4, c2, Hex("c2 0a0b0c0d 00")},
        {"C3 takes the plain form's class", 3, c3,
         Concat({Hex("c3 01020304"), PassStation(0x02, 3), kAfterPassStation, kTradeTime})},
        {"C6 in an entry lane carries no amount", 3, c6,
         Concat({Hex("c6"), c6Head, noAmount, kTradeTime, Hex("aa 29 00"), PassStation(0x02, 3), kAfterPassStation})},
        {"C6 in an exit lane", 4, c6,
         Concat({Hex("c6"), c6Head, amount, kTradeTime, Hex("aa 29 00"), PassStation(0x02, 4), kAfterPassStation})},
        {"C6 in an open lane", 6, c6,
         Concat({Hex("c6"), c6Head, amount, kTradeTime, Hex("aa 29 00"), PassStation(0x02, 6), kAfterPassStation})},
        {"C6 in a combined lane carries no amount", 8, c6,
         Concat({Hex("c6"), c6Head, noAmount, kTradeTime, Hex("aa 29 00"), PassStation(0x02, 8), kAfterPassStation})},
        {"C7 never debits and takes the headed form's class", 4, c7,
         Concat({Hex("c7"), c6Head, noAmount, kTradeTime, Hex("aa 29 00"), PassStation(0x05, 4), kAfterPassStation})},
        {"C8 asks for the configured record count", 4, c8, Hex("c8 0a0b0c0d 03")},
        {"antenna on", 4, CGuiZhouProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CGuiZhouProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Set in the global before the build, since the lambdas pass no lane mode of their own.
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
}

TEST_F(GuiZhouBuilders, LengthsOfTheFramesSent)
{
    EXPECT_EQ(Build([](unsigned char* o, int* l) { CGuiZhouProtocol::BuildC0(&g_tradeParams, o, l); }).size(), 17u);
    EXPECT_EQ(Build([](unsigned char* o, int* l) { CGuiZhouProtocol::BuildC3(g_byC3Fields, &g_b4Record, o, l); })
                  .size(),
              52u);
    // 1 + 16 + 4 + 7 + 3 + 36 + 4 = 71: type, head, amount, time, the three bytes aa 29 00, body
    // and the four bytes after it. A C7 has the same parts, with the amount zero.
    EXPECT_EQ(Build([](unsigned char* o, int* l) { CGuiZhouProtocol::BuildC6(g_byC6Fields, &g_b4Record, o, l); })
                  .size(),
              71u);
    EXPECT_EQ(Build([](unsigned char* o, int* l) { CGuiZhouProtocol::BuildC7(g_byC7Fields, &g_b4Record, o, l); })
                  .size(),
              71u);
}

TEST_F(GuiZhouBuilders, WorkingRecordsHoldWhatOthersRead)
{
    unsigned char out[1024];
    int length = 0;
    g_tradeParams.laneMode = 4;

    // The TAC check reads the C6 amount at 16-19.
    CGuiZhouProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    // The record ends with the body at position 62. The bytes aa 29 00, which the frame has
    // between time and body, are not in it.
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 63),
              Concat({Hex("01020304 a1a2a3a4a5a6a7a8 0000002a 000001f4"), kTradeTime, PassStation(0x02, 4)}));

    // The C7 keeps its amount after the pass-station body.
    std::memset(g_byC7Fields, 0xEE, sizeof g_byC7Fields);
    CGuiZhouProtocol::BuildC7(g_byC7Fields, &g_b4Record, out, &length);
    // Without an amount at 16 everything after the sequence moves up by four: the time is at 16
    // and the body runs from 23 to 58. Code that reads positions from a C6 record cannot be used
    // on a C7.
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 59),
              Concat({Hex("01020304 a1a2a3a4a5a6a7a8 0000002a"), kTradeTime, PassStation(0x05, 4)}));
    // The 0xEE fill makes these zeros meaningful, as they must have been written, and position 70
    // right after them must not be.
    EXPECT_EQ(Bytes(g_byC7Fields + 66, g_byC7Fields + 70), Hex("00000000"));
    EXPECT_EQ(g_byC7Fields[70], 0xEE) << "the record-read count is not the exception write's";

    std::memset(g_byC3Fields, 0xEE, sizeof g_byC3Fields);
    CGuiZhouProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC3Fields + 4, g_byC3Fields + 16), Bytes(12, 0xEE)) << "no division factor or sequence";
    // The C3 record has its time at 16 like the C7, but keeps the plain form's class, 02.
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 59), Concat({kTradeTime, PassStation(0x02, 4)}));

    CGuiZhouProtocol::BuildC8(g_byC8Fields, out, &length);
    // The same count that closes the C8 frame, kept in the working record as well.
    EXPECT_EQ(g_byC8Fields[146], 3);
}

TEST_F(GuiZhouBuilders, C0KeepsTheSecondsSentAsTheUnixTime)
{
    unsigned char out[1024];
    int length = 0;
    CGuiZhouProtocol::BuildC0(&g_tradeParams, out, &length);
    // These are the four bytes that follow the type in the C0 body, high byte first, so the stored
    // time and the time sent agree.
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65 e6 c4 d9"));
}

}  // namespace
