/*
 * Checks the frame bodies built for the handshake, PSAM and OBU steps, and the records filled when
 * replies are parsed. The fixture sets up shared globals and installs the variant's templates, and
 * the builders then turn a template and a step number into a body. The parsers work the other way,
 * copying chosen bytes of a numbered frame into a record that later steps can use. Since the
 * templates and records are global, the tests depend on SetUp to put them back.
 */
#include <gtest/gtest.h>

#include "protocol/anhui/anhuiprotocol.h"
#include "tests/protocol/transparentchannel/transparentfixture.h"

namespace {

using namespace transparenttest;
using testframes::Concat;
using testframes::NumberedOneStart;

class AnHuiTest : public TransparentTest {
protected:
    void SetUp() override
    {
        TransparentTest::SetUp();
        // Comes after the base SetUp, so that this variant's templates are the ones in place when
        // a test starts.
        CAnHuiProtocol::InstallTemplates();
    }
};

TEST_F(AnHuiTest, InitPollAndF8CarryTheTimePowerLevelAndChannel)
{
    EXPECT_EQ(Built(CAnHuiProtocol::BuildInit, g_byF0Fields), Hex("f0" + kUnixTime + "28 0a 05 00"));
    EXPECT_EQ(Built(CAnHuiProtocol::BuildF1, g_byF1Fields),
              Hex("f1 ff ff ff ff 50 03 91 c0 08 00 00 d9" + kUnixTime + "00 01 41 83 29 a0 1a 00 04 00 2b 00"));
    // BuildF8 takes no field array, so it is called directly with a buffer of its own.
    unsigned char out[16] = {};
    int length = 0;
    CAnHuiProtocol::BuildF8(out, &length);
    EXPECT_EQ(Bytes(out, out + length), Hex("f8 01 00 00 96 00"));
}

TEST_F(AnHuiTest, PsamStepsOnChannel01WithDerivationAndDecryptionInOneFrame)
{
    // The third byte counts the card commands in the frame, and a length byte precedes each
    // command. Steps 96 and 98 carry two: 0x15 is 21, a 5-byte header plus 16 bytes of data, and
    // 0x25 is 37, a header plus 32. Step 95 yields just the two leading bytes.
    const struct {
        int step;
        Bytes body;
    } cases[] = {
        {91, Hex("f9 01 01 05 00 b0 96 00 06")},
        {92, Hex("f9 01 01 07 00 a4 00 00 02 df 01")},
        {93, Hex("f9 01 01 05 00 84 00 00 08")},
        {96, Concat({Hex("f9 01 02 15 80 1a 59 03 10"), Seq(0xAD, 8), Seq(0xA5, 4), Seq(0xA5, 4),
                     Hex("25 80 fa 80 00 20"), Seq(0x3D, 32)})},
        {98, Concat({Hex("f9 01 02 15 80 1a 59 03 10"), Seq(0xAD, 8), Seq(0xA5, 4), Seq(0xA5, 4),
                     Hex("25 80 fa 80 00 20"), Seq(0x3D, 32)})},
        {97, Concat({Hex("f9 01 01 1d 80 fa 08 00 18"), Seq(0x83, 8), Seq(0x93, 16)})},
        {99, Hex("f9 01 01 09 80 72 00 00 04 5d 5e 5f 60")},
        {95, Hex("f9 01")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Built(CAnHuiProtocol::BuildF9, g_byF9Templates, c.step), c.body) << c.step;
}

// The exit lane (4) debits one fen in the purchase initialisation and the
// MAC1 data alike; every other lane nothing. Step 24 hands the card the
// terminal number of the handshake's E8.
TEST_F(AnHuiTest, TheAmountFollowsTheLaneModeInSteps24And94)
{
    for (const unsigned char laneMode : {4, 3}) {
        // The builders read the lane mode from the global at the time of the call, so changing it
        // here is enough to change the amount.
        g_tradeParams.laneMode = laneMode;
        const std::string amount = laneMode == 4 ? "00 00 00 01" : "00 00 00 00";
        // 0x29 is 41: a 5-byte command header and the 0x24, or 36, data bytes it announces, with
        // the amount among them.
        EXPECT_EQ(Built(CAnHuiProtocol::BuildF9, g_byF9Templates, 94),
                  Concat({Hex("f9 01 01 29 80 70 00 00 24 39 3a 3b 3c 37 38" + amount + "09" + kBcdTime + "01 00"),
                          Seq(0xBD, 8), Seq(0xB5, 4), Seq(0xB5, 4)}));
        EXPECT_EQ(Built(CAnHuiProtocol::BuildF2, g_byF2Fields, 24),
                  Concat({Hex("f2 01 02 03 04 40 77 91 05 01 03 18 01 02 10 80 50 03 02 0b 01" + amount),
                          Seq(0xE1, 6), Hex("30 80 dc aa c8 2b aa 29"), Bytes(41, 0x00)}))
            << int(laneMode);
    }
}

TEST_F(AnHuiTest, ObuStepsCarryNoCodeByteAndTheFixedChallenge)
{
    // Runs a card step first, so the OBU bodies below are those that follow step 94 and not those
    // of an untouched fixture.
    Built(CAnHuiProtocol::BuildF9, g_byF9Templates, 94);
    const struct {
        int step;
        Bytes body;
    } cases[] = {
        {22, Hex("f2 01 02 03 04 40 77 91 05 01 00 14 80 01 00 00 15 11 22 33 44 55 66 77 88 00 00")},
        {23, Hex("f2 01 02 03 04 40 f7 91 05 01 03 18 01 02 05 00 b2 01 cc 2b 05 80 5c 00 02 04")},
        {25, Concat({Hex("f2 01 02 03 04 40 f7 91 05 01 03 18 01 01 14 80 54 01 00 0f 8b 8c 8d 8e" + kBcdTime),
                     Seq(0x8F, 4)})},
        {26, Hex("f2 01 02 03 04 40 77 91 05 01 04 1a 00")},
        {21, Hex("f2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Built(CAnHuiProtocol::BuildF2, g_byF2Fields, c.step), c.body) << c.step;
    // The release goes out as an F2.
    EXPECT_EQ(Built(CAnHuiProtocol::BuildF3, g_byF3Fields), Hex("f2 01 02 03 04 40 03 91 60 00 00"));
}

// Frames with one start byte: byte i of a numbered frame holds i.
TEST_F(AnHuiTest, ParsersReadAfterOneStartByte)
{
    // As byte i holds i, an expected value is also the index it was copied from: Seq(3, 17) means
    // frame bytes 3 to 19.
    Bytes frame = NumberedOneStart(0xE0, 22);
    EXPECT_EQ(CAnHuiProtocol::ParseE0(g_byE0Record, frame.data(), 22), 22);
    EXPECT_EQ(Bytes(g_byE0Record, g_byE0Record + 17), Seq(3, 17));

    frame = NumberedOneStart(0xE1, 101);
    EXPECT_EQ(CAnHuiProtocol::ParseE1(g_byE1Record, frame.data(), 101), 101);
    // The record packs five separate ranges without gaps: 5 bytes from index 3, then 8 each from
    // 18, 28, 45 and 57, which makes 37.
    EXPECT_EQ(Bytes(g_byE1Record, g_byE1Record + 37),
              Concat({Seq(3, 5), Seq(18, 8), Seq(28, 8), Seq(45, 8), Seq(57, 8)}));

    frame = NumberedOneStart(0xE8, 13);
    EXPECT_EQ(CAnHuiProtocol::ParseE8(g_byE8Record, frame.data(), 13), 13);
    EXPECT_EQ(Bytes(g_byE8Record, g_byE8Record + 7), Seq(3, 7));

    // Record bytes that a step does not write keep their seed, 0x80 plus the index for E9 and the
    // index itself for E2. So in step 94 the run from 0x81 is untouched and frame bytes 6 to 13
    // land at index 11. The return value is not always the frame length: three E9 steps give 0,
    // and step 26 gives 26 for 13 bytes.
    const struct {
        const char* name;
        int (*parse)(unsigned char*, int, const unsigned char*, int);
        unsigned char* record;
        size_t size;
        int step;
        int length;
        Bytes expected;
        int result;
    } cases[] = {
        {"E9 93", CAnHuiProtocol::ParseE9, g_byE9Record, 11, 93, 19, Concat({Hex("03 81 82"), Seq(6, 8)}), 19},
        {"E9 94", CAnHuiProtocol::ParseE9, g_byE9Record, 19, 94, 20, Concat({Hex("03"), Seq(0x81, 10), Seq(6, 8)}), 0},
        {"E9 99", CAnHuiProtocol::ParseE9, g_byE9Record, 3, 99, 11, Hex("03 06 07"), 0},
        {"E9 96", CAnHuiProtocol::ParseE9, g_byE9Record, 2, 96, 11, Hex("03 81"), 0},
        // The result byte at 52 replaces what index 4 put first.
        {"E2 22", CAnHuiProtocol::ParseE2, g_byE2Record, 93, 22, 59, Concat({Hex("34"), Seq(1, 60), Seq(16, 32)}), 59},
        {"E2 23", CAnHuiProtocol::ParseE2, g_byE2Record, 2, 23, 73, Hex("46 01"), 73},
        {"E2 24", CAnHuiProtocol::ParseE2, g_byE2Record, 61, 24, 41,
         Concat({Hex("26"), Seq(1, 54), Hex("16 17 1d 1e 1f 20")}), 41},
        {"E2 25", CAnHuiProtocol::ParseE2, g_byE2Record, 97, 25, 31, Concat({Hex("1c"), Seq(1, 92), Hex("16 17 18 19")}), 31},
        {"E2 26", CAnHuiProtocol::ParseE2, g_byE2Record, 2, 26, 13, Hex("04 01"), 26},
    };
    for (const auto& c : cases) {
        // Reseeds the records for each case. Without it the bytes step 93 wrote at index 3 to 10
        // would still be there when step 94 expects the seed.
        SetUp();
        // Steps below 90 are answered by an E2 frame, the others by an E9.
        frame = NumberedOneStart(c.step < 90 ? 0xE2 : 0xE9, c.length);
        EXPECT_EQ(c.parse(c.record, c.step, frame.data(), c.length), c.result) << c.name;
        EXPECT_EQ(Bytes(c.record, c.record + c.size), c.expected) << c.name;
    }
}

}  // namespace
