/*
 * Checks the frames built by the two 江西 variants, Hollin and Marrick, against bodies put together
 * by hand. The builders for C3, C6, C7 and CA share one signature, so one table can run them: each
 * takes a working record and the B4 record, fills the first and writes the frame. Lane mode and
 * write-file flag come from g_tradeParams and must be set before a build. The working records
 * outlive the call, so the second test checks their offsets too, and there the order of the builds
 * matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/jiangxihollin/jiangxihollinprotocol.h"
#include "protocol/jiangximarrick/jiangximarrickprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/jiangxi/jiangxifixture.h"

namespace {

using jiangxitest::File0019;
using jiangxitest::kTradeTime;
using jiangxitest::PassStation;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;
using Hollin = CJiangXiHollinProtocol;
using Marrick = CJiangXiMarrickProtocol;

using B4Builder = void (*)(unsigned char*, const B4Record*, unsigned char*, int*);

class JiangXiBuilders : public jiangxitest::JiangXiTest {
protected:
    Bytes Build(B4Builder build, unsigned char* fields)
    {
        unsigned char out[1024];
        // Starting at -1 keeps a builder that sets no length from passing as one that made an
        // empty frame.
        int length = -1;
        build(fields, &g_b4Record, out, &length);
        return Bytes(out, out + length);
    }
};

Bytes MarkStationBlock()
{
    Bytes block;
    // Each byte is its own index, 00 to 17 in hex, so a shifted copy would be noticed.
    for (unsigned char i = 0; i < 24; ++i)
        block.push_back(i);
    return block;
}

TEST_F(JiangXiBuilders, FramesAfterB4ByLaneModeAndWriteFileParameter)
{
    struct Case {
        const char* name;
        B4Builder build;
        unsigned char* fields;
        unsigned char laneMode, writeFile;
        Bytes body;
    };
    // Marrick's C3 has 24 bytes more than Hollin's, between the file and the time, and they are
    // zeros in the entry lane. C6 debits 1f4, or 500, in lane modes 4 and 6 but zero in 8, where
    // it still carries the file. The C7 byte after the OBUID repeats the write-file flag. File and
    // time follow it in lane mode 8 with flag 1, but not in lane mode 4 with the same flag, so
    // that frame ends right after the 01.
    const Case cases[] = {
        {"Hollin C3", Hollin::BuildC3, g_byC3Fields, 3, 1, Concat({Hex("c3 01020304"), File0019(3), kTradeTime})},
        {"Marrick C3, entry lane: no mark station", Marrick::BuildC3, g_byC3Fields, 3, 1,
         Concat({Hex("c3 01020304"), File0019(3), Bytes(24, 0x00), kTradeTime})},
        {"Marrick C3, mark-station lane", Marrick::BuildC3, g_byC3Fields, 5, 1,
         Concat({Hex("c3 01020304"), File0019(5), MarkStationBlock(), kTradeTime})},
        {"C6, exit lane debits", Hollin::BuildC6, g_byC6Fields, 4, 1,
         Concat({Hex("c6 01020304 000001f4"), File0019(4), kTradeTime})},
        {"C6, open lane debits", Marrick::BuildC6, g_byC6Fields, 6, 1,
         Concat({Hex("c6 01020304 000001f4"), File0019(6), kTradeTime})},
        {"C6, combined lane", Hollin::BuildC6, g_byC6Fields, 8, 1,
         Concat({Hex("c6 01020304 00000000"), File0019(8), kTradeTime})},
        {"C7, combined lane, write", Hollin::BuildC7, g_byC7Fields, 8, 1,
         Concat({Hex("c7 01020304 01"), File0019(8), kTradeTime})},
        {"C7, combined lane, no write", Marrick::BuildC7, g_byC7Fields, 8, 0, Hex("c7 01020304 00")},
        {"C7, exit lane", Hollin::BuildC7, g_byC7Fields, 4, 1, Hex("c7 01020304 01")},
        // A fixed card number and no file header before the body.
        {"CA", Marrick::BuildCA, g_byCAFields, 4, 1,
         Concat({Hex("ca 01020304 0001020304050607"), PassStation(4), Hex("01020304"), kTradeTime})},
    };
    for (const Case& c : cases) {
        // Both parameters are set on every pass, so no case depends on the one before it.
        g_tradeParams.laneMode = c.laneMode;
        g_tradeParams.wrfileFlag = c.writeFile;
        EXPECT_EQ(Build(c.build, c.fields), c.body) << c.name;
    }
}

TEST_F(JiangXiBuilders, WorkingRecordsHoldWhatTheTacCheckAndTheStepsRead)
{
    g_tradeParams.laneMode = 4;
    Build(Hollin::BuildC6, g_byC6Fields);
    EXPECT_EQ(Bytes(g_byC6Fields, g_byC6Fields + 4), Hex("01020304"));
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));
    EXPECT_EQ(Bytes(g_byC6Fields + 20, g_byC6Fields + 27), kTradeTime);
    // The record holds only the 36-byte body here, without the file's header and reserved bytes
    // that the frame carries around it.
    EXPECT_EQ(Bytes(g_byC6Fields + 27, g_byC6Fields + 63), PassStation(4));

    Build(Hollin::BuildCA, g_byCAFields);
    // CA's record is packed differently from C7's: the time is at 12 and the body at 19, against
    // 16 and 23.
    EXPECT_EQ(Bytes(g_byCAFields + 12, g_byCAFields + 19), kTradeTime);
    EXPECT_EQ(Bytes(g_byCAFields + 19, g_byCAFields + 55), PassStation(4));

    // A short C7 takes no time and leaves the record's time as it was.
    Build(Hollin::BuildC7, g_byC7Fields);
    // The flag is stored at 71 even in the short form. This check has to come before the long C7
    // below, which writes the time into the same record and would hide whether the short one had
    // touched it.
    EXPECT_EQ(g_byC7Fields[71], 0x01);
    EXPECT_EQ(Bytes(g_byC7Fields + 16, g_byC7Fields + 23), Bytes(7, 0x00));
    g_tradeParams.laneMode = 8;
    Build(Hollin::BuildC7, g_byC7Fields);
    EXPECT_EQ(Bytes(g_byC7Fields + 16, g_byC7Fields + 23), kTradeTime);
    EXPECT_EQ(Bytes(g_byC7Fields + 23, g_byC7Fields + 59), PassStation(8));

    // Marrick's C3 leaves the mark-station block in its record whatever
    // the lane mode.
    g_tradeParams.laneMode = 3;
    // In lane mode 3 the frame sends zeros in place of this block, so record and frame differ here
    // and one can't be used to predict the other.
    Build(Marrick::BuildC3, g_byC3Fields);
    Bytes block(g_byC3Fields + 71, g_byC3Fields + 95);
    EXPECT_EQ(block, MarkStationBlock());
    EXPECT_EQ(Bytes(g_byC3Fields + 23, g_byC3Fields + 59), PassStation(3));
}

TEST_F(JiangXiBuilders, C0C1AndC2)
{
    // The date ends in 00 although the time is 07:08:09. The seconds survive in the four bytes
    // before it: 65e6c4d9 is 1709622489, which ends in those 9 seconds.
    const Bytes c0Head = Hex("c0 65e6c4d9 20240305070800");
    struct Case {
        const char* name;
        void (*build)(TradeParams*, unsigned char*, int*);
        unsigned char laneMode;
        Bytes body;
        unsigned char laneModeAfter;
    };
    // Four bytes follow the date, starting with the lane mode. The 湖南 C0 has a fifth, the BST
    // interval.
    const Case cases[] = {
        {"Hollin", Hollin::BuildC0, 7, Concat({c0Head, Hex("07 05 1f 01")}), 7},
        {"Marrick, exit lane", Marrick::BuildC0, 4, Concat({c0Head, Hex("04 05 1f 01")}), 4},
        // The mark-station lane is announced as 5 and stays 5 in the
        // parameters.
        {"Marrick, mark-station lane", Marrick::BuildC0, 7, Concat({c0Head, Hex("05 05 1f 01")}), 5},
    };
    for (const Case& c : cases) {
        // Has to be set again for each case, because Marrick's BuildC0 changes 7 to 5 in these
        // same parameters.
        g_tradeParams.laneMode = c.laneMode;
        unsigned char out[1024];
        int length = 0;
        c.build(&g_tradeParams, out, &length);
        EXPECT_EQ(Bytes(out, out + length), c.body) << c.name;
        EXPECT_EQ(g_tradeParams.laneMode, c.laneModeAfter) << c.name;
        EXPECT_EQ(Bytes(g_tradeParams.unixTime, g_tradeParams.unixTime + 4), Hex("65e6c4d9")) << c.name;
    }

    // Both frames end with the OBUID and carry no start or stop type, unlike those of 湖南. The two
    // OBUIDs differ so that a builder reading the wrong record would be caught.
    std::memcpy(g_byC1Fields, "\x0a\x0b\x0c\x0d", 4);
    std::memcpy(g_byC2Fields, "\x1a\x1b\x1c\x1d", 4);
    unsigned char out[1024];
    int length = 0;
    Marrick::BuildC1(g_byC1Fields, out, &length);
    EXPECT_EQ(Bytes(out, out + length), Hex("c1 0a0b0c0d"));
    Hollin::BuildC2(g_byC2Fields, out, &length);
    EXPECT_EQ(Bytes(out, out + length), Hex("c2 1a1b1c1d"));
}

}  // namespace
