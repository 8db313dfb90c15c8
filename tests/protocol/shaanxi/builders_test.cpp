/*
 * Runs the builders of CShaanXiProtocol on the fixture's card, parameters and fixed clock. A
 * builder takes a working record and, for the card frames, the B4 record; it writes the body, type
 * byte first and without framing, to out and its size to length. The tests compare whole bodies,
 * then what C6 and C7 leave in their working records, and last how the lane mode changes the
 * amount in C6.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/shaanxi/shaanxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/neimenggu/neimenggufixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

// The same moment appears in the pass-station body as 65 e6 c4 d9, which is 1709622489 seconds
// since 1970, or 2024-03-05 07:08:09 UTC.
const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// The pass-station body of the fixture's card in an exit lane, class 05
// from the headed 0019 file.
const Bytes kPassStation = Hex("11 01 22 02 03 65 e6 c4 d9 05 04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01"
                               "be a9 41 31 32 33 34 35 00 00 00 00");
// The 0019 file as C6 and the long C7 carry it.
const Bytes kCardFile = Concat({Hex("aa 29 00"), kPassStation, Hex("01 02 03 04")});

// The members are public because the lambdas in the case table reach them through a
// ShaanXiBuilders&. C++ refuses that for protected members, as the lambdas belong to the derived
// test class.
class ShaanXiBuilders : public neimenggutest::NeiMengGuTest {
public:
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
};

TEST_F(ShaanXiBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(ShaanXiBuilders&)> build;
        Bytes expected;
    };
    // The setting is captured here but put into g_tradeParams only when the case runs, so the
    // three C7 cases can share one table without overwriting each other.
    const auto c7With = [](unsigned char writeFile) {
        return [writeFile](ShaanXiBuilders& t) {
            g_tradeParams.wrfileFlag = writeFile;
            CShaanXiProtocol::BuildC7(g_byC7Fields, &g_b4Record, t.out, &t.length);
        };
    };
    // In C0 the time ends in 00 where kTradeTime has 09. C2 is given 00 as its fifth field byte
    // and must still send 01. C7 carries the file and the time only with setting 1, making 1 + 4 +
    // 1 + 43 + 7 = 56 bytes; settings 0 and 2 give 6.
    const Case cases[] = {
        {"C0 of 16 bytes, ending with the channel",
         [](ShaanXiBuilders& t) { CShaanXiProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01")},
        {"C1 with the OBUID alone",
         [](ShaanXiBuilders& t) {
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CShaanXiProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d")},
        {"C2 with stop type 01",
         [](ShaanXiBuilders& t) {
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d 00").data(), 5);
             CShaanXiProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 01")},
        {"C3: body, 01 02 03 04, trade time",
         [](ShaanXiBuilders& t) { CShaanXiProtocol::BuildC3(g_byC3Fields, &g_b4Record, t.out, &t.length); },
         Concat({Hex("c3 01020304"), kPassStation, Hex("01 02 03 04"), kTradeTime})},
        {"C6 with the whole 0019 file, the trade time last",
         [](ShaanXiBuilders& t) { CShaanXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, t.out, &t.length); },
         Concat({Hex("c6 01020304 000001f4"), kCardFile, kTradeTime})},
        {"C7 with write-file setting 0", c7With(0), Hex("c7 01020304 00")},
        {"C7 with write-file setting 1 carries the 0019 file", c7With(1),
         Concat({Hex("c7 01020304 01"), kCardFile, kTradeTime})},
        {"C7 with write-file setting 2", c7With(2), Hex("c7 01020304 02")},
        {"antenna on", [](ShaanXiBuilders& t) { CShaanXiProtocol::BuildAntennaOn(t.out, &t.length); },
         Hex("4c 01")},
        {"antenna off", [](ShaanXiBuilders& t) { CShaanXiProtocol::BuildAntennaOff(t.out, &t.length); },
         Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so bytes of an earlier, longer body cannot pass for output of
        // this one.
        std::memset(out, 0xEE, sizeof out);
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
        EXPECT_EQ(out[length], 0xEE) << c.name << ": nothing past the body";
    }
}

TEST_F(ShaanXiBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    // The marker shows which positions BuildC6 skips. It writes the OBUID at 0, the amount at 16,
    // the time at 20 and the 36-byte body from 27 to 62.
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    CShaanXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0xEE)) << "no factor, no sequence";
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4")) << "where the TAC check reads it";
    EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
    EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 63), kPassStation);

    // The short C7 has to run first after this fill: the long one writes into positions 4 to 70,
    // which are expected to be untouched.
    std::memset(g_byC7Fields, 0xEE, sizeof g_byC7Fields);
    g_tradeParams.wrfileFlag = 0;
    CShaanXiProtocol::BuildC7(g_byC7Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC7Fields, g_byC7Fields + 4), Hex("01020304"));
    EXPECT_EQ(g_byC7Fields[71], 0x00);
    EXPECT_EQ(Bytes(g_byC7Fields + 4, g_byC7Fields + 71), Bytes(67, 0xEE)) << "the short C7 takes no time";

    g_tradeParams.wrfileFlag = 1;
    CShaanXiProtocol::BuildC7(g_byC7Fields, &g_b4Record, out, &length);
    EXPECT_EQ(g_byC7Fields[71], 0x01);
    // Time and body lie four positions lower than in the C6 record, at 16 and 23 instead of 20 and
    // 27.
    EXPECT_EQ(Bytes(g_byC7Fields + 16, g_byC7Fields + 23), kTradeTime);
    EXPECT_EQ(Bytes(g_byC7Fields + 23, g_byC7Fields + 59), kPassStation);
}

TEST_F(ShaanXiBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    // 000001f4 is 500. Only lane modes 4 and 6 send it; 3, 7 and 8 send zero.
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        CShaanXiProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
        // The size does not depend on the amount: 1 + 4 + 4 + 43 + 7 = 59 with a zero debit as
        // well.
        EXPECT_EQ(length, 59);
        EXPECT_EQ(Bytes(out + 5, out + 9), c.amount) << "lane mode " << int(c.laneMode);
        // The file starts at offset 9 and its body three bytes later at 12; byte 10 of the body
        // has to follow the lane mode.
        EXPECT_EQ(out[12 + 10], c.laneMode) << "circulation state";
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

}  // namespace
