/*
 * Compares the bodies that the YunNan frame builders write, without start bytes or trailer, with
 * expected bytes. Build runs a builder on a marked buffer and returns the bytes it reports; the
 * builders take their input from shared globals that the fixture sets up, so a test changes the
 * lane mode, station or B5 record before building. Builders also leave values in working records
 * and in the trade parameters, and the last two tests pin down those side effects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/yunnan/yunnanprotocol.h"
#include "tests/protocol/yunnan/yunnanfixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;
using yunnantest::PassStation;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// In the frame these four bytes follow the plate: 01 is the plate colour and 02 03 04 are the
// reserved bytes, as the decoder labels them.
const Bytes kTail = Hex("01 02 03 04");

class YunNanBuilders : public yunnantest::YunNanTest {
protected:
    Bytes Build(const std::function<void(unsigned char*, int*)>& build)
    {
        unsigned char out[1024];
        // The 0xEE fill makes a stray write visible: if a builder reports 5 bytes but writes 6,
        // out[5] no longer holds 0xEE.
        std::memset(out, 0xEE, sizeof out);
        int length = -1;
        build(out, &length);
        EXPECT_EQ(out[length], 0xEE) << "nothing past the body";
        return Bytes(out, out + length);
    }
};

TEST_F(YunNanBuilders, FramesByTable)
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
        CYunNanProtocol::BuildC1(g_byC1Fields, out, length);
    };
    const auto c2 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC2Fields, Hex("0a 0b 0c 0d 01").data(), 5);
        CYunNanProtocol::BuildC2(g_byC2Fields, out, length);
    };
    const auto c3 = [](unsigned char* out, int* length) {
        CYunNanProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length);
    };
    const auto c6 = [](unsigned char* out, int* length) {
        CYunNanProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    const auto c7 = [](unsigned char* out, int* length) {
        // BuildC7 gets the OBU from the B5 record, so a value unlike the fixture's 01020304 proves
        // where it came from.
        std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("61 62 63 64").data(), 4);
        CYunNanProtocol::BuildC7(g_byC7Fields, out, length);
    };
    // 0x1f4 is 500, debited in lane modes 4 and 6; modes 3 and 7 send four zero bytes in the same
    // place, so the layout does not shift.
    const Bytes amount = Hex("000001f4"), noAmount = Hex("00000000");
    // In the C0 row 65e6c4d9 is 1709622489 seconds, 2024-03-05 07:08:09 UTC, while the date after
    // it carries 00 as its seconds.
    const Case cases[] = {
        {"C0 ends with the refileflag, not the trade mode", 4,
         [](unsigned char* out, int* length) { CYunNanProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1 carries the OBU only", 4, c1, Hex("c1 0a0b0c0d")},
        {"C2 carries the OBU only", 4, c2, Hex("c2 0a0b0c0d")},
        {"C3: the 0019 body before the trade time", 3, c3,
         Concat({Hex("c3 01020304"), PassStation(3), kTail, kTradeTime})},
        {"C6 in an exit lane", 4, c6, Concat({Hex("c6 01020304"), amount, PassStation(4), kTail, kTradeTime})},
        {"C6 in an open lane", 6, c6, Concat({Hex("c6 01020304"), amount, PassStation(6), kTail, kTradeTime})},
        {"C6 in a mark lane debits nothing", 7, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(7), kTail, kTradeTime})},
        {"C6 in an entry lane debits nothing", 3, c6,
         Concat({Hex("c6 01020304"), noAmount, PassStation(3), kTail, kTradeTime})},
        {"C4 carries the mark station", 4,
         [](unsigned char* out, int* length) { CYunNanProtocol::BuildC4(g_byC7Fields, out, length); },
         Hex("c4 01020304 919293949596979899")},
        {"C7 asks the B5's OBU for the configured count", 4, c7, Hex("c7 61626364 05")},
        {"antenna on", 4, CYunNanProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CYunNanProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // The lane mode is also the state byte inside the pass-station body, so it has to be set
        // before the build.
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
}

TEST_F(YunNanBuilders, TheStationFieldRepeatsItsSecondByte)
{
    const unsigned char station[] = {0x12, 0x34};
    std::memcpy(g_tradeParams.stationNo, station, 2);
    const Bytes body = Build([](unsigned char* out, int* length) {
        CYunNanProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, length);
    });
    // Skip 5 bytes for the type and OBU and 2 for the network, which puts the three station bytes
    // at 7 to 9.
    EXPECT_EQ(Bytes(body.begin() + 5 + 2, body.begin() + 5 + 5), Hex("12 34 34"));
}

TEST_F(YunNanBuilders, C0StoresItsSecondsAsTheUnixTime)
{
    Build([](unsigned char* out, int* length) { CYunNanProtocol::BuildC0(&g_tradeParams, out, length); });
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65e6c4d9"));
}

TEST_F(YunNanBuilders, WorkingRecordsHoldWhatOthersRead)
{
    unsigned char out[1024];
    int length = 0;
    std::memset(g_byC3Fields, 0xEE, sizeof g_byC3Fields);
    g_tradeParams.laneMode = 3;
    CYunNanProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC3Fields + 4, g_byC3Fields + 16), Bytes(12, 0xEE)) << "no division factor or sequence";
    // The working record keeps the trade time at 16-22 and the pass station at 23-58, the reverse
    // of their order in the frame.
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 59), Concat({kTradeTime, PassStation(3)}));

    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    g_tradeParams.laneMode = 4;
    CYunNanProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    // The TAC check reads the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 63), Concat({Hex("000001f4"), kTradeTime, PassStation(4)}));

    CYunNanProtocol::BuildC7(g_byC7Fields, out, &length);
    EXPECT_EQ(g_byC7Fields[70], 5);
}

}  // namespace
