/*
 * Checks the byte layout of the frames the 湖南 variant sends, comparing each one with a body
 * written out in hex. The builders work through shared state: the lane mode is read from
 * g_tradeParams, the card data from g_b4Record, and results stay behind in g_byC6Fields and
 * g_tradeParams.unixTime. The last two tests therefore look at what a build leaves in memory, not
 * only at the frame. The lane mode must be in g_tradeParams before a build, since C0 and C6 depend
 * on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/hunan/hunanprotocol.h"
#include "tests/protocol/hunan/hunanfixture.h"

namespace {

using testframes::Build;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
const Bytes kTail = Hex("01 02 03 04");

// The national pass-station body with the headed form's class (05).
Bytes PassStation(unsigned char laneMode)
{
    // 36 bytes in all, with the lane mode at offset 10, right after the class.
    return Concat({Hex("11 01 22 02 03 65 e6 c4 d9 05"), Bytes{laneMode},
                   Hex("91 92 93 94 95 96 97 98 99 5a 5b 5c 01 be a9 41 31 32 33 34 35 00 00 00 00")});
}

class HuNanBuilders : public hunantest::HuNanTest {};

TEST_F(HuNanBuilders, FramesByTable)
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
        CHuNanProtocol::BuildC1(g_byC1Fields, out, length);
    };
    const auto c2 = [&](unsigned char* out, int* length) {
        std::memcpy(g_byC2Fields, obu.data(), 4);
        CHuNanProtocol::BuildC2(g_byC2Fields, out, length);
    };
    const auto c6 = [](unsigned char* out, int* length) {
        CHuNanProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, length);
    };
    // The length byte 38 is 56: itself, 4 OBUID, 4 amount, 7 time, 36 pass-station and 4 tail
    // bytes, but not the type byte.
    const auto debit = [&](unsigned char laneMode, const Bytes& amount) {
        return Concat({Hex("c6 38 01020304"), amount, kTradeTime, PassStation(laneMode), kTail});
    };
    // 1f4 is 500. Lane modes 4, 6 and 8 send it; 3, 5 and 7 send zeros in the same four bytes, so
    // the frame keeps its size.
    const Bytes amount = Hex("000001f4"), noAmount = Hex("00000000");
    const Case cases[] = {
        {"C0 ends with the BST interval", 4,
         [](unsigned char* out, int* length) { CHuNanProtocol::BuildC0(&g_tradeParams, out, length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 0a")},
        {"C1 ends with start type 01", 4, c1, Hex("c1 0a0b0c0d 01")},
        {"C2 ends with stop type 01", 4, c2, Hex("c2 0a0b0c0d 01")},
        {"C6 in an exit lane", 4, c6, debit(4, amount)},
        {"C6 in an open lane", 6, c6, debit(6, amount)},
        {"C6 in a combined lane", 8, c6, debit(8, amount)},
        {"C6 in an entry lane", 3, c6, debit(3, noAmount)},
        {"C6 in a mark lane", 7, c6, debit(7, noAmount)},
        {"C6 in lane mode 5", 5, c6, debit(5, noAmount)},
        {"antenna on", 4, CHuNanProtocol::BuildAntennaOn, Hex("4c 01")},
        {"antenna off", 4, CHuNanProtocol::BuildAntennaOff, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Build(c.build), c.body) << c.name;
    }
}

TEST_F(HuNanBuilders, C6LeavesItsFieldsInTheNationalPlaces)
{
    unsigned char out[1024];
    int length = 0;
    // Bytes the builder skips keep EE, which shows that 4-15 are left alone and not cleared.
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    CHuNanProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(length, 57);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0xEE)) << "no division factor or sequence";
    // The TAC check reads the amount at 16-19.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 63), Concat({Hex("000001f4"), kTradeTime, PassStation(4)}));
}

TEST_F(HuNanBuilders, C0StoresItsSecondsAsTheUnixTime)
{
    // The frame is dropped, as only the side effect counts. 65e6c4d9 is 1709622489, or 2024-03-05
    // 07:08:09 UTC, so it keeps the 09 seconds that the date in C0 shows as 00.
    Build([](unsigned char* out, int* length) { CHuNanProtocol::BuildC0(&g_tradeParams, out, length); });
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65e6c4d9"));
}

}  // namespace
