/*
 * Compares the frames built for this variant with fixed bytes, then checks what the builders leave
 * behind in g_tradeParams and in the working arrays. C3 and C6 take the card data from g_b4Record,
 * C7 takes its OBU number from g_b5Record, and the lane mode comes from g_tradeParams. The frames
 * put the trade time last, while the working arrays keep it before the pass-station body, so the
 * two layouts are checked separately.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/neimenggu/neimengguprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/neimenggu/neimenggufixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// The pass-station body of the fixture's card in an exit lane: network,
// station, lane, entry time, class 05 (the headed 0019 file's), state 04,
// mark station, staff, shift, plate.
const Bytes kPassStation = Hex("11 01 22 02 03 65 e6 c4 d9 05 04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01"
                               "be a9 41 31 32 33 34 35 00 00 00 00");

// The members are public because the case functions in the table receive the test object and write
// through it.
class NeiMengGuBuilders : public neimenggutest::NeiMengGuTest {
public:
    // Valid only after a builder has set the length, which starts at -1.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
};

TEST_F(NeiMengGuBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(NeiMengGuBuilders&)> build;
        Bytes expected;
    };
    const Case cases[] = {
        {"C0 of 17 bytes, ending in 01",
         [](NeiMengGuBuilders& t) { CNeiMengGuProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01 01")},
        {"C1 with the OBUID alone",
         [](NeiMengGuBuilders& t) {
             // The temporary from Hex lives until the end of the full statement, so its data
             // pointer is good for the copy.
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CNeiMengGuProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d")},
        {"C2 without a stop type",
         [](NeiMengGuBuilders& t) {
             // The fifth byte is a stop type that must not turn up in the frame.
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d 01").data(), 5);
             CNeiMengGuProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d")},
        {"C3 carries the whole 0019 file",
         [](NeiMengGuBuilders& t) { CNeiMengGuProtocol::BuildC3(g_byC3Fields, &g_b4Record, t.out, &t.length); },
         Concat({Hex("c3 01020304 aa 29 00"), kPassStation, Hex("00"), kTradeTime})},
        {"C6 with the amount before the 0019 file",
         [](NeiMengGuBuilders& t) { CNeiMengGuProtocol::BuildC6(g_byC6Fields, &g_b4Record, t.out, &t.length); },
         Concat({Hex("c6 01020304 000001f4 aa 29 00"), kPassStation, Hex("00"), kTradeTime})},
        {"C7 asks for the configured number of records for the B5's OBU",
         [](NeiMengGuBuilders& t) {
             // An OBU number unlike the card's 01020304 shows that C7 reads the B5 record.
             std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("61626364").data(), 4);
             CNeiMengGuProtocol::BuildC7(g_byC7Fields, t.out, &t.length);
         },
         Hex("c7 61626364 05")},
        {"antenna on", [](NeiMengGuBuilders& t) { CNeiMengGuProtocol::BuildAntennaOn(t.out, &t.length); },
         Hex("4c 01")},
        {"antenna off", [](NeiMengGuBuilders& t) { CNeiMengGuProtocol::BuildAntennaOff(t.out, &t.length); },
         Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Filled again before each case, so the EE expected right behind the body cannot be
        // overwritten by a longer frame from an earlier one.
        std::memset(out, 0xEE, sizeof out);
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
        EXPECT_EQ(out[length], 0xEE) << c.name << ": nothing past the body";
    }
}

TEST_F(NeiMengGuBuilders, C0LeavesItsSecondsInTheParameters)
{
    // Cleared first, so the seconds found afterwards can only come from BuildC0. They are the same
    // four bytes the C0 frame carries.
    std::memset(g_tradeParams.unixTime, 0, 4);
    CNeiMengGuProtocol::BuildC0(&g_tradeParams, out, &length);
    EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65e6c4d9"));
}

TEST_F(NeiMengGuBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    std::memset(g_byC3Fields, 0xEE, sizeof g_byC3Fields);
    CNeiMengGuProtocol::BuildC3(g_byC3Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC3Fields + 4, g_byC3Fields + 16), Bytes(12, 0xEE)) << "no factor, no sequence";
    EXPECT_EQ(Bytes(g_byC3Fields + 16, g_byC3Fields + 23), kTradeTime);
    // The pass-station body fills 36 bytes, 23 to 58. The header aa 29 00 and the closing 00 of
    // the file appear in the frame but not in this range.
    EXPECT_EQ(Bytes(g_byC3Fields + 23, g_byC3Fields + 59), kPassStation);

    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    CNeiMengGuProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4")) << "where the TAC check reads it";
    EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
    // Four bytes further on than in C3, because the amount at 16-19 comes before the time.
    EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 63), kPassStation);

    CNeiMengGuProtocol::BuildC7(g_byC7Fields, out, &length);
    // The configured number of records, the same 05 that ends the C7 frame.
    EXPECT_EQ(g_byC7Fields[70], 5);
}

TEST_F(NeiMengGuBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        // BuildC6 has no parameter for the lane mode, so it has to be set in the global before the
        // call.
        g_tradeParams.laneMode = c.laneMode;
        CNeiMengGuProtocol::BuildC6(g_byC6Fields, &g_b4Record, out, &length);
        // 1 + 4 + 4 + 3 + 36 + 1 + 7 = 56; a lane without a debit sends a zero amount and does not
        // shorten the frame.
        EXPECT_EQ(length, 56);
        EXPECT_EQ(Bytes(out + 5, out + 9), c.amount) << "lane mode " << int(c.laneMode);
        // The pass-station body starts at 1 + 4 + 4 + 3 = 12, and the state is its byte 10, after
        // nine bytes of station and time and the class.
        EXPECT_EQ(out[12 + 10], c.laneMode) << "circulation state";
        // The working record must hold the same amount as the frame, zero included, since the TAC
        // check reads it there.
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

}  // namespace
