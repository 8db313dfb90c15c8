/*
 * Checks the frame bodies of this variant's builders byte for byte, and then the working records
 * they leave behind. Each builder writes its body to out and the size to length, drawing on the
 * trade parameters, a B4 record or the last B5 record. The working records matter beyond the
 * frame, because later steps read them at fixed positions that differ from the frame's. All
 * buffers are filled with EE beforehand, so a byte that was never written can be recognised.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "protocol/hebei/hebeiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/hebei/hebeifixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// Pass-station body up to the class: network, station, lane, entry time.
const Bytes kStationHead = Hex("11 01 22 02 03 65 e6 c4 d9");
// After the class: circulation state (lane mode 4), mark station, staff, shift.
const Bytes kStationMiddle = Hex("04 91 92 93 94 95 96 97 98 99 5a 5b 5c 01");
// Closes the pass-station body: 9 bytes of head, 1 of class, 14 of middle and 12 of plate make 36.
const Bytes kCardPlate = Hex("be a9 41 31 32 33 34 35 00 00 00 00");

class HeBeiBuilders : public hebeitest::HeBeiTest {
protected:
    void SetUp() override
    {
        HeBeiTest::SetUp();
        std::memset(out, 0xEE, sizeof out);
        // Class 02 at the plain form's position and 05 at the headed form's,
        // where this variant's B4 parser puts it.
        varianttest::PutCard(b4);
    }

public:
    // This and the data below are public because the case lambdas use them through a HeBeiBuilders
    // reference from within a derived test class, where protected access would not compile.
    Bytes Body() const { return Bytes(out, out + length); }

    unsigned char out[1024];
    int length = -1;
    B4Record b4;
};

TEST_F(HeBeiBuilders, EachFrameExactlyWithAFixedClock)
{
    struct Case {
        const char* name;
        std::function<void(HeBeiBuilders&)> build;
        Bytes expected;
    };
    const Case cases[] = {
        {"C0 of 16 bytes, without the trade mode",
         [](HeBeiBuilders& t) { CHeBeiProtocol::BuildC0(&g_tradeParams, t.out, &t.length); },
         Hex("c0 65e6c4d9 20240305070800 04 05 1f 01")},
        {"C1 without a division factor",
         [](HeBeiBuilders& t) {
             std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
             CHeBeiProtocol::BuildC1(g_byC1Fields, t.out, &t.length);
         },
         Hex("c1 0a0b0c0d")},
        {"C2 with stop type 01 whatever its fields hold",
         [](HeBeiBuilders& t) {
             // The fields ask for stop type 00, so the 01 in the expected frame can only come from
             // the builder.
             std::memcpy(g_byC2Fields, Hex("0a0b0c0d 00").data(), 5);
             CHeBeiProtocol::BuildC2(g_byC2Fields, t.out, &t.length);
         },
         Hex("c2 0a0b0c0d 01")},
        {"C3 with the class of the headed 0019 file",
         [](HeBeiBuilders& t) { CHeBeiProtocol::BuildC3(g_byC3Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c3 01020304 a1a2a3a4a5a6a7a8 0000002a"), kTradeTime, kStationHead, Hex("05"), kStationMiddle,
                 kCardPlate})},
        {"C6 in its own layout",
         [](HeBeiBuilders& t) { CHeBeiProtocol::BuildC6(g_byC6Fields, &t.b4, t.out, &t.length); },
         Concat({Hex("c6 01020304 000001f4"), kTradeTime, Hex("aa 29 00"), kStationHead, Hex("05"), kStationMiddle,
                 kCardPlate, Hex("00000000")})},
        {"C7 asks for the configured number of records",
         [](HeBeiBuilders& t) {
             // C7 takes its OBU number from the last B5 record, so that is what has to be set, not
             // the C7 fields.
             std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("61626364").data(), 4);
             CHeBeiProtocol::BuildC7(g_byC7Fields, t.out, &t.length);
         },
         Hex("c7 61626364 03")},
        {"antenna on", [](HeBeiBuilders& t) { CHeBeiProtocol::BuildAntennaOn(t.out, &t.length); }, Hex("4c 01")},
        {"antenna off", [](HeBeiBuilders& t) { CHeBeiProtocol::BuildAntennaOff(t.out, &t.length); }, Hex("4c 00")},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so a short body such as C1 cannot pass on bytes left by a longer
        // one before it.
        std::memset(out, 0xEE, sizeof out);
        length = -1;
        c.build(*this);
        EXPECT_EQ(Body(), c.expected) << c.name;
        EXPECT_EQ(out[length], 0xEE) << c.name << ": nothing past the body";
    }
}

TEST_F(HeBeiBuilders, WorkingRecordsHoldWhatTheFramesCarry)
{
    std::memset(g_byC6Fields, 0xEE, sizeof g_byC6Fields);
    std::memset(g_byC1Fields, 0xEE, sizeof g_byC1Fields);
    CHeBeiProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    // Positions 4 to 15 are skipped, which keeps the amount at 16 although the frame has it
    // directly behind the OBU number, at offset 5.
    EXPECT_EQ(Bytes(g_byC6Fields + 4, g_byC6Fields + 16), Bytes(12, 0xEE)) << "no factor, no sequence";
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4")) << "where the TAC check reads it";
    EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
    // In the frame the 36-byte body starts at 19, behind the three header bytes aa 29 00. The
    // record leaves that header out, so the body follows the trade time at 27.
    EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 63), Bytes(out + 19, out + 55));

    CHeBeiProtocol::BuildC3(g_byC3Fields, &b4, out, &length);
    // For C3 record and frame agree: the record is the 60-byte body without its type byte.
    EXPECT_EQ(Bytes(g_byC3Fields, g_byC3Fields + 59), Bytes(out + 1, out + 60));

    std::memcpy(g_byC1Fields, Hex("0a0b0c0d").data(), 4);
    CHeBeiProtocol::BuildC1(g_byC1Fields, out, &length);
    EXPECT_EQ(Bytes(g_byC1Fields + 4, g_byC1Fields + 12), Bytes(8, 0xEE)) << "the C1 builder writes nothing";

    // Differs from the 3 of the fixture, so position 70 is shown to follow the parameter.
    g_tradeParams.recordNum = 9;
    CHeBeiProtocol::BuildC7(g_byC7Fields, out, &length);
    EXPECT_EQ(g_byC7Fields[70], 9);
}

TEST_F(HeBeiBuilders, C6DebitsOnlyInExitAndOpenLanes)
{
    const struct {
        unsigned char laneMode;
        Bytes amount;
    } cases[] = {{3, Hex("00000000")}, {4, Hex("000001f4")}, {6, Hex("000001f4")}, {7, Hex("00000000")},
                 {8, Hex("00000000")}};
    for (const auto& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        CHeBeiProtocol::BuildC6(g_byC6Fields, &b4, out, &length);
        // The amount is zeroed, not dropped, when nothing is debited, so the length and the
        // offsets behind it are the same in every lane mode.
        EXPECT_EQ(length, 59);
        EXPECT_EQ(Bytes(out + 5, out + 9), c.amount) << "lane mode " << int(c.laneMode);
        // The body starts at 19 and the state follows 9 bytes of head and 1 of class, at offset
        // 29. It repeats the lane mode.
        EXPECT_EQ(out[19 + 10], c.laneMode) << "circulation state";
        EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), c.amount);
    }
}

}  // namespace
