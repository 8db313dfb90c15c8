/*
 * Checks how CHeNanProtocol builds the F commands of a transparent-channel trade and copies the E
 * answers into records. Data passes between steps through these global records: bytes that a
 * parser stores for one step are sent by a builder in a later one. The prefilled values follow
 * from their position, i in the E2 record and 80 hex + i in the E9 record, so a byte in an
 * expected command also names its source. The builder tests thus need no parsing first; only the
 * date and time of PSAM step 94 must be built before OBU step 25.
 */
#include <gtest/gtest.h>

#include "protocol/henan/henanprotocol.h"
#include "tests/protocol/transparentchannel/transparentfixture.h"

namespace {

using namespace transparenttest;
using testframes::Concat;
using testframes::Numbered;

class HeNanTest : public TransparentTest {
protected:
    void SetUp() override
    {
        // The templates are installed after the base set-up has run. The parser test also calls
        // SetUp itself to get back to this state.
        TransparentTest::SetUp();
        CHeNanProtocol::InstallTemplates();
    }
};

TEST_F(HeNanTest, InitPollAndF8CarryTheTimePowerLevelAndChannel)
{
    EXPECT_EQ(Built(CHeNanProtocol::BuildInit, g_byF0Fields), Hex("f0" + kUnixTime + "28 0a 05 00"));
    // BuildInit also leaves the time in the first four bytes of the field block it was given.
    EXPECT_EQ(Bytes(g_byF0Fields, g_byF0Fields + 4), Hex(kUnixTime));
    // The beacon identifier's last byte is the low byte of the time.
    EXPECT_EQ(Built(CHeNanProtocol::BuildF1, g_byF1Fields),
              Hex("f1 ff ff ff ff 50 03 91 c0 08 00 00 d9" + kUnixTime + "00 01 41 83 29 20 1a 00 2b 01"));
    // BuildF8 takes no field block, so it is called directly with a buffer of its own.
    unsigned char out[16] = {};
    int length = 0;
    CHeNanProtocol::BuildF8(out, &length);
    EXPECT_EQ(Bytes(out, out + length), Hex("f8 02 00 00 96 00"));
}

TEST_F(HeNanTest, EachPsamStepSendsItsTemplateAndData)
{
    // In the rows with a command, the fourth byte counts what follows: for step 94, 0x29 = 41 is a
    // 5-byte command head and 0x24 = 36 data bytes. Step 95 sends 3d to 5c, the E2 record
    // positions 61 to 92 where the answer to step 22 is stored. Step 90 has no command and gives
    // only the two leading bytes.
    const struct {
        int step;
        Bytes body;
    } cases[] = {
        {91, Hex("f9 02 01 05 00 b0 96 00 06")},
        {92, Hex("f9 02 01 07 00 a4 00 00 02 df 01")},
        {93, Hex("f9 02 01 05 00 84 00 00 08")},
        // Card random number, offline sequence, amount 1, type 09, now, key
        // version 01, algorithm 00, piece 4 and the first half of piece 3 twice.
        {94, Concat({Hex("f9 02 01 29 80 70 00 00 24 39 3a 3b 3c 37 38 00 00 00 01 09" + kBcdTime + "01 00"),
                     Seq(0xBD, 8), Seq(0xB5, 4), Seq(0xB5, 4)})},
        {95, Concat({Hex("f9 02 01 25 80 fa 80 00 20"), Seq(0x3D, 32)})},
        {96, Concat({Hex("f9 02 01 15 80 1a 59 03 10"), Seq(0xAD, 8), Seq(0xA5, 8)})},
        {98, Concat({Hex("f9 02 01 15 80 1a 59 03 10"), Seq(0xAD, 8), Seq(0xA5, 8)})},
        {97, Concat({Hex("f9 02 01 1d 80 fa 08 00 18"), Seq(0x83, 8), Seq(0x93, 16)})},
        {99, Hex("f9 02 01 09 80 72 00 00 04 5d 5e 5f 60")},
        {90, Hex("f9 02")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Built(CHeNanProtocol::BuildF9, g_byF9Templates, c.step), c.body) << c.step;
    // Step 94 writes the time into the template itself, and the steps after it leave it there for
    // a later command.
    EXPECT_EQ(Bytes(g_byF9Templates + 31, g_byF9Templates + 38), Hex(kBcdTime));
}

TEST_F(HeNanTest, EachObuStepSendsItsCodeAddressAndCommand)
{
    Built(CHeNanProtocol::BuildF9, g_byF9Templates, 94);  // the date-time step 25 repeats
    // Step 22 sends E9 record positions 3 to 10, where the answer to step 93 is stored. Step 25
    // splits the eight bytes of the step 94 answer: positions 11 to 14 go before the date and
    // time, 15 to 18 after it. In step 24 the count 2b = 43 covers aa, 29 and the 41 zeros. Step
    // 27 has no command, so only the type byte remains.
    const struct {
        int step;
        Bytes body;
    } cases[] = {
        // GetSecure with the PSAM's random number, then 00 00.
        {22, Concat({Hex("f2 10 01 02 03 04 40 77 91 05 01 00 14 80 01 00 00 10"), Seq(0x83, 8), Hex("00 00")})},
        {23, Hex("f2 13 01 02 03 04 40 f7 91 05 01 03 18 01 01 05 00 b2 01 cc 2b")},
        {24, Concat({Hex("f2 13 01 02 03 04 40 77 91 05 01 03 18 01 02 10 80 50 03 02 0b 01 00 00 00 01"
                         "37 37 37 37 37 37 30 80 dc aa c8 2b aa 29"),
                     Bytes(41, 0x00)})},
        {25, Concat({Hex("f2 13 01 02 03 04 40 f7 91 05 01 03 18 01 01 14 80 54 01 00 0f 8b 8c 8d 8e" + kBcdTime),
                     Seq(0x8F, 4)})},
        {26, Hex("f2 14 01 02 03 04 40 77 91 05 01 04 1a 00")},
        {27, Hex("f2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Built(CHeNanProtocol::BuildF2, g_byF2Fields, c.step), c.body) << c.step;
    EXPECT_EQ(Built(CHeNanProtocol::BuildF3, g_byF3Fields), Hex("f3 01 02 03 04 40 03 91 60 01 00"));
}

// A numbered frame (byte i holds i) shows each record position's source.
TEST_F(HeNanTest, ParsersCopyTheirFieldsAndGiveTheLayoutsLength)
{
    // length is passed in and result is expected back; E9 steps 94, 95, 97 and 99 return 0 and not
    // a length. In E2 steps 22 to 25 record byte 0 comes from the third byte from the end, as in
    // step 22: 60 - 3 = 57, or 39 hex.
    const struct {
        const char* name;
        int (*parse)(unsigned char*, int, const unsigned char*, int);
        unsigned char* record;
        size_t size;
        int step;
        unsigned char type;
        int length;
        Bytes expected;
        int result;
    } cases[] = {
        {"E9 93", CHeNanProtocol::ParseE9, g_byE9Record, 11, 93, 0xE9, 19, Concat({Hex("04 81 82"), Seq(7, 8)}), 19},
        {"E9 94", CHeNanProtocol::ParseE9, g_byE9Record, 19, 94, 0xE9, 20,
         Concat({Hex("04"), Seq(0x81, 10), Seq(7, 8)}), 0},
        {"E9 95", CHeNanProtocol::ParseE9, g_byE9Record, 51, 95, 0xE9, 45,
         Concat({Hex("04"), Seq(0x81, 18), Seq(16, 23), Hex("aa"), Seq(8, 8)}), 0},
        {"E9 97", CHeNanProtocol::ParseE9, g_byE9Record, 43, 97, 0xE9, 20, Concat({Hex("04"), Seq(0x81, 34), Seq(7, 8)}), 0},
        {"E9 99", CHeNanProtocol::ParseE9, g_byE9Record, 3, 99, 0xE9, 11, Hex("04 07 08"), 0},
        {"E9 91", CHeNanProtocol::ParseE9, g_byE9Record, 2, 91, 0xE9, 17, Hex("04 81"), 17},
        {"E9 92", CHeNanProtocol::ParseE9, g_byE9Record, 2, 92, 0xE9, 50, Hex("04 81"), 50},
        {"E2 22", CHeNanProtocol::ParseE2, g_byE2Record, 93, 22, 0xE2, 60,
         Concat({Hex("39"), Seq(1, 60), Seq(17, 32)}), 60},
        {"E2 23", CHeNanProtocol::ParseE2, g_byE2Record, 2, 23, 0xE2, 67, Hex("40 01"), 67},
        // The result byte at 39 replaces the status byte at 4.
        {"E2 24", CHeNanProtocol::ParseE2, g_byE2Record, 61, 24, 0xE2, 42,
         Concat({Hex("27"), Seq(1, 54), Hex("17 18 1e 1f 20 21")}), 42},
        {"E2 25", CHeNanProtocol::ParseE2, g_byE2Record, 97, 25, 0xE2, 32,
         Concat({Hex("1d"), Seq(1, 92), Hex("17 18 19 1a")}), 32},
        {"E2 26", CHeNanProtocol::ParseE2, g_byE2Record, 2, 26, 0xE2, 14, Hex("04 01"), 26},
    };
    for (const auto& c : cases) {
        // Restores the prefilled records for each row. Without it the row for step 94 would find
        // 07 to 0e from step 93 at positions 3 to 10, where it expects 83 to 8a.
        SetUp();
        const Bytes frame = Numbered(c.type, c.length);
        EXPECT_EQ(c.parse(c.record, c.step, frame.data(), c.length), c.result) << c.name;
        EXPECT_EQ(Bytes(c.record, c.record + c.size), c.expected) << c.name;
    }
}

TEST_F(HeNanTest, FixedLayoutParsersCopyStatusAndFields)
{
    Bytes frame = Numbered(0xE0, 23);
    EXPECT_EQ(CHeNanProtocol::ParseE0(g_byE0Record, frame.data(), 23), 23);
    EXPECT_EQ(Bytes(g_byE0Record, g_byE0Record + 17), Seq(4, 17));

    // Four 8-byte pieces are taken from frame bytes 19, 29, 46 and 58 and stored without gaps at
    // record positions 5, 13, 21 and 29.
    frame = Numbered(0xE1, 97);
    EXPECT_EQ(CHeNanProtocol::ParseE1(g_byE1Record, frame.data(), 97), 97);
    EXPECT_EQ(Bytes(g_byE1Record, g_byE1Record + 37),
              Concat({Seq(4, 5), Seq(19, 8), Seq(29, 8), Seq(46, 8), Seq(58, 8)}));

    frame = Numbered(0xE8, 13);
    EXPECT_EQ(CHeNanProtocol::ParseE8(g_byE8Record, frame.data(), 13), 13);
    EXPECT_EQ(Bytes(g_byE8Record, g_byE8Record + 7), Seq(4, 7));
}

// A cut answer reads zeros past its end and still gives its layout's
// length, so the trade thread's length check rejects it.
TEST_F(HeNanTest, ACutE2ReadsZerosAndKeepsItsExpectedLength)
{
    // The status belongs at byte 57, past the cut, so it reads 00 and looks like a real 00; only
    // the 60 returned against 30 received tells them apart. Of the 32 bytes from 17 on, 13 arrived
    // and 19 are zeros.
    const Bytes frame = testframes::Cut(Numbered(0xE2, 60), 30);
    EXPECT_EQ(CHeNanProtocol::ParseE2(g_byE2Record, 22, frame.data(), 30), 60);
    EXPECT_EQ(g_byE2Record[0], 0x00);
    EXPECT_EQ(Bytes(g_byE2Record + 61, g_byE2Record + 93), Concat({Seq(17, 13), Bytes(19, 0x00)}));
}

}  // namespace
