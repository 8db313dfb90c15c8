/*
 * Compares the frame bodies made by the ShanDong builders byte by byte, then looks at what the
 * builders leave behind in the global working records. Bodies start at the type byte and lack the
 * outer frame bytes. The builders take much of their input from globals such as g_tradeParams and
 * g_b4Record, so a test sets those first and builds afterwards. C3 and C6 also fill their working
 * records, which other code reads, while C7 and C4 must leave theirs alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/shandong/shandongprotocol.h"
#include "tests/protocol/shandong/shandongfixture.h"

namespace {

using shandongtest::PassStation;
using testframes::Build;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// These four bytes close the C3 and C6 bodies. They are not part of what the working records are
// checked for.
const Bytes kTail = Hex("01 02 03 04");

class ShanDongBuilders : public shandongtest::ShanDongTest {};

TEST_F(ShanDongBuilders, FramesByTable)
{
    struct Case {
        const char* name;
        unsigned char laneMode;
        std::function<void(unsigned char*, int*)> build;
        Bytes body;
    };
    // Differs from the 01 02 03 04 expected in the other frames, so the C1 and C2 rows prove that
    // the number comes from the fields array they are given.
    const Bytes obu = Hex("0a 0b 0c 0d");
    const auto c3 = [](unsigned char* out, int* length) {
        CShanDongProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length);
    };
    const auto c6 = [](unsigned char* out, int* length) {
        CShanDongProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    const Bytes amount = Hex("000001f4"), noAmount = Hex("00000000");
    // C3 is 1 + 4 + 7 + 36 + 4 = 52 bytes, and C6 is four longer for the amount. The lane mode
    // changes the pass-station bytes, and in mode 8 also turns the amount 000001f4 into zeros.
    const Case cases[] = {
        {"C0 ends with the refileflag", 4,
         [](unsigned char* out, int* length) { CShanDongProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1 carries the OBU only", 4,
         [&](unsigned char* out, int* length) {
             std::memcpy(g_byC1Fields, obu.data(), 4);
             CShanDongProtocol::BuildC1(g_byC1Fields, out, length);
         },
         Hex("c1 0a0b0c0d")},
        {"C2 has no stop type", 4,
         [&](unsigned char* out, int* length) {
             std::memcpy(g_byC2Fields, obu.data(), 4);
             CShanDongProtocol::BuildC2(g_byC2Fields, out, length);
         },
         Hex("c2 0a0b0c0d")},
        {"C3 in an entry lane", 3, c3, Concat({Hex("c3 01020304"), kTradeTime, PassStation(3), kTail})},
        {"C6 in an exit lane", 4, c6, Concat({Hex("c6 01020304"), amount, kTradeTime, PassStation(4), kTail})},
        {"C6 in an open lane", 6, c6, Concat({Hex("c6 01020304"), amount, kTradeTime, PassStation(6), kTail})},
        {"C6 in a combined lane debits nothing", 8, c6,
         Concat({Hex("c6 01020304"), noAmount, kTradeTime, PassStation(8), kTail})},
        {"C7 with the first two bytes of the trade sequence", 4,
         [](unsigned char* out, int* length) { CShanDongProtocol::BuildC7(g_byC7Fields, out, length); },
         Hex("c7 01020304 0000")},
        {"C4 carries the mark station", 4,
         [](unsigned char* out, int* length) { CShanDongProtocol::BuildC4(g_byC7Fields, out, length); },
         Hex("c4 01020304 919293949596979899")},
        {"antenna on", 4, CShanDongProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CShanDongProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Must come before Build: the C3 and C6 builders get no lane mode as an argument and find
        // it in g_tradeParams.
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
}

TEST_F(ShanDongBuilders, TheStationRepeatsItsSecondByteAndTheC7TakesTheSequenceHead)
{
    g_tradeParams.stationNo[0] = 0x12;
    g_tradeParams.stationNo[1] = 0x34;
    const unsigned char sequence[] = {0xAB, 0xCD, 0x12, 0x34};
    std::memcpy(g_tradeParams.tradeSequence, sequence, sizeof sequence);
    const Bytes c6 = Build([](unsigned char* out, int* length) {
        CShanDongProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    });
    // Type, OBU number, amount and time take 1 + 4 + 4 + 7 = 16 bytes, and two more precede the
    // station. Station 12 34 thus appears at 18-20 as 12 34 34.
    EXPECT_EQ(Bytes(c6.begin() + 18, c6.begin() + 21), Hex("12 34 34"));
    EXPECT_EQ(Build([](unsigned char* out, int* length) { CShanDongProtocol::BuildC7(g_byC7Fields, out, length); }),
              Hex("c7 01020304 abcd"));
}

TEST_F(ShanDongBuilders, WorkingRecordsHoldWhatOthersReadAndTheCardIsLeftAsItCame)
{
    // Copied before building, so that the comparison further down can show that neither C6 nor C3
    // altered the card record.
    const B4Record card = g_b4Record;
    unsigned char out[1024];
    int length = 0;
    // The 0xEE fill makes sure that the bytes found afterwards were written by this build and are
    // not left from setup.
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    CShanDongProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    // The TAC check reads the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 63), Concat({Hex("000001f4"), kTradeTime, PassStation(4)}));

    std::memset(g_byC3Fields, 0xEE, sizeof g_byC3Fields);
    g_tradeParams.laneMode = 3;
    CShanDongProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 4), Hex("01020304"));
    // C3 has no amount, so its time starts at 16 where C6 keeps the amount: 7 + 36 bytes end at
    // 58, against 62 in C6.
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 59), Concat({kTradeTime, PassStation(3)}));
    EXPECT_EQ(Bytes(g_b4Record.bytes, g_b4Record.bytes + B4Record::kSize),
              Bytes(card.bytes, card.bytes + B4Record::kSize));

    std::memset(g_byC7Fields, 0xEE, sizeof g_byC7Fields);
    CShanDongProtocol::BuildC7(g_byC7Fields, out, &length);
    CShanDongProtocol::BuildC4(g_byC7Fields, out, &length);
    // Both builders receive this array, yet all of it must still read 0xEE after they have run.
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + sizeof g_byC7Fields), Bytes(sizeof g_byC7Fields, 0xEE));
}

}  // namespace
