/*
 * Tests the lines and colours made from heard air frames, and the saving of a full list to a file.
 * ListenFrame wraps air bytes with direction, stamp, check bytes and channel mark; Down and Up
 * pass the result on, and the lines land in a VectorAirList. Two globals carry state from frame to
 * frame: g_nLastListenTime, from which the next line's time delta is taken, and g_nListenChannel.
 * The log tests add a fixed clock and a temporary work directory, because the file name holds the
 * time and its path is relative.
 */
#include "airmon/listenlines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "airmon/airmonfixture.h"
#include "platform/clock.h"
#include "support/tempworkdir.h"

using namespace airmon;

namespace {

using namespace airtest;

// Five air bytes make the shortest frame that still gives a line; see the test with four below.
const Bytes kBst5 = Hex("ff ff ff ff 50");
const Bytes kVst = Hex("01 02 03 04 50 03 91 d0 01 02");

class ListenLinesTest : public ::testing::Test {
protected:
    ListenLinesTest()
    {
        // Both globals survive from test to test. The channels seen here are 0 to 2, so -1 shows
        // that no frame has set one.
        g_nListenChannel = -1;
        g_nLastListenTime = 0;
    }

    void Down(const Bytes& frame) { ShowDownlinkAirFrame(frame.data(), static_cast<int>(frame.size()), list); }
    void Up(const Bytes& frame) { ShowUplinkAirFrame(frame.data(), static_cast<int>(frame.size()), list); }

    VectorAirList list;
};

TEST_F(ListenLinesTest, ADownlinkLineShowsMarkLengthTimeDeltaBytesChecksAndChannel)
{
    // Stamps are divided by 1000 and cut off: 123456 gives 123, and its delta from 0 is 123;
    // 127000 gives 127, and its delta is 4. Time and delta are padded to 21 characters together, 7
    // + 14 and 5 + 16, so the bytes start in one column.
    Down(ListenFrame(0x01, 123456, kBst5));
    Down(ListenFrame(0x01, 127000, kBst5));
    const std::vector<Line> expected = {
        {"↓A    5 123:123" + Blanks(14) + "ff ff ff ff 50  CRC 12 34 00 ", AirLineColour::BstVst},
        {"↓A    5 127:4" + Blanks(16) + "ff ff ff ff 50  CRC 12 34 00 ", AirLineColour::BstVst},
    };
    EXPECT_EQ(list.lines, expected);
    EXPECT_EQ(g_nLastListenTime, 127);
    EXPECT_EQ(g_nListenChannel, 0);
}

TEST_F(ListenLinesTest, TheChannelMarkGivesTheLetterAndTheNumber)
{
    struct Case {
        unsigned char mark;
        std::string line;
        int channel;
    };
    // The last two digits of the line are the channel number, not the mark as received: 7F is
    // shown as 02.
    const Case cases[] = {
        {0x00, "↓A    5 0:0" + Blanks(18) + "ff ff ff ff 50  CRC 12 34 00 ", 0},
        {0xFF, "↓B    5 0:0" + Blanks(18) + "ff ff ff ff 50  CRC 12 34 01 ", 1},
        {0x7F, "↓C    5 0:0" + Blanks(18) + "ff ff ff ff 50  CRC 12 34 02 ", 2},
    };
    for (const Case& c : cases) {
        list.lines.clear();
        Down(ListenFrame(0x01, 0, kBst5, c.mark));
        ASSERT_EQ(list.lines.size(), 1u);
        EXPECT_EQ(list.lines[0].text, c.line);
        EXPECT_EQ(g_nListenChannel, c.channel);
    }
}

TEST_F(ListenLinesTest, AnUplinkLineBeginsWithABlankAndHasNoBlankAfterItsLetter)
{
    // Stands in for an earlier frame at second 123. 127999 is cut to 127, not rounded to 128, so
    // the delta is 4.
    g_nLastListenTime = 123;
    Up(ListenFrame(0x02, 127999, kVst, 0x00, {0xFE, 0xFF}));
    ASSERT_EQ(list.lines.size(), 1u);
    // One blank less follows the time than in a downlink line, 15 against 16 for the same 127:4,
    // which makes up for the blank in front and keeps the bytes of both directions in the same
    // column. The check bytes FE and FF come back unescaped.
    EXPECT_EQ(list.lines[0],
              (Line{" ↑A   10 127:4" + Blanks(15) + "01 02 03 04 50 03 91 d0 01 02  CRC fe ff 00 ", AirLineColour::BstVst}));
}

TEST_F(ListenLinesTest, EachKindGetsItsColourAndFramesOfNoKindOnlyTheirTime)
{
    struct Case {
        bool down;
        Bytes air;
        std::optional<AirLineColour> colour;
    };
    // A row without a colour expects no line. The SetMMI response needs bit 3 of its tag clear, as
    // in 10, or 1B at byte 10 when the bit is set, as in 18.
    const Case cases[] = {
        {true, Hex("01 02 03 04 50 03 91 05 00 00 55"), AirLineColour::GetSecure},
        {true, Hex("01 02 03 04 50 03 91 05 00 03 55"), AirLineColour::TransferChannel},
        {true, Hex("01 02 03 04 50 03 91 05 00 04 55"), AirLineColour::SetMmi},
        {true, Hex("01 02 03 04 50 03 91 60 00 00 55"), AirLineColour::EventReport},
        {true, Hex("01 02 03 04 50 03 91 60 00 01 55"), std::nullopt},  // Event_report tag, byte 9 not 0
        {true, Hex("01 02 03 04 50 03 91 04 01 02 08"), std::nullopt},  // Special request
        {false, Hex("01 02 03 04 e0 03 00 91 d0 01"), AirLineColour::BstVst},  // VST behind a status subfield
        {false, Hex("01 02 03 04 50 03 91 00 18 00 15"), AirLineColour::GetSecure},
        {false, Hex("01 02 03 04 50 03 91 00 18 00 19"), AirLineColour::TransferChannel},
        {false, Hex("01 02 03 04 50 03 91 00 10 00 00"), AirLineColour::SetMmi},
        {false, Hex("01 02 03 04 50 03 91 00 18 00 00"), std::nullopt},  // SetMMI bit 3 set, byte 10 not 1B
        {false, Hex("ff ff ff ff 50"), std::nullopt},                     // a BST heard uplink
    };
    uint32_t stamp = 1000;
    for (const Case& c : cases) {
        list.lines.clear();
        // The stamp moves on by one second per row, so a frame that left the last time untouched
        // would show up, even where no line is expected.
        stamp += 1000;
        const Bytes frame = ListenFrame(c.down ? 0x01 : 0x02, stamp, c.air);
        if (c.down)
            Down(frame);
        else
            Up(frame);
        EXPECT_EQ(g_nLastListenTime, static_cast<int>(stamp / 1000));
        if (c.colour) {
            // Stops the test here, since the next check reads the first line. The pointer
            // difference prints the row's index.
            ASSERT_EQ(list.lines.size(), 1u) << &c - cases;
            EXPECT_EQ(list.lines[0].colour, *c.colour);
        } else {
            EXPECT_TRUE(list.lines.empty()) << &c - cases;
        }
    }
}

TEST_F(ListenLinesTest, ContentUnderFourteenBytesIsDroppedWithoutTouchingTheState)
{
    // Besides the air bytes the content holds nine more: direction, four of stamp, two of check,
    // the mark and a 00. Four air bytes make 13, one too few, while the five of kBst5 make 14.
    Bytes shortFrame = ListenFrame(0x01, 5000, Hex("ff ff ff ff"));
    Down(shortFrame);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(g_nListenChannel, -1);
    EXPECT_EQ(g_nLastListenTime, 0);
}

TEST_F(ListenLinesTest, StampsFromTheTopBitOnCountAsUnsigned)
{
    // 0x80000000 is 2147483648, which a signed reading would turn negative. The second stamp,
    // 4294967295, gives 4294967, and 4294967 - 2147483 = 2147484.
    Down(ListenFrame(0x01, 0x80000000u, kBst5));
    Down(ListenFrame(0x01, 0xFFFFFFFFu, kBst5));
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0].text, "↓A    5 2147483:2147483" + Blanks(6) + "ff ff ff ff 50  CRC 12 34 00 ");
    EXPECT_EQ(list.lines[1].text, "↓A    5 4294967:2147484" + Blanks(6) + "ff ff ff ff 50  CRC 12 34 00 ");
    // The delta itself is signed: when the stamp starts again from 0 the line shows 0 - 4294967
    // instead of a wrapped value.
    Down(ListenFrame(0x01, 0, kBst5));
    EXPECT_EQ(list.lines[2].text, "↓A    5 0:-4294967" + Blanks(11) + "ff ff ff ff 50  CRC 12 34 00 ");
}

TEST_F(ListenLinesTest, AFrameOfAnotherDirectionIsShownAsReceived)
{
    const Bytes frame = ListenFrame(0x07, 0, kBst5, 0xFF);
    ShowUnknownAirFrame(frame.data(), static_cast<int>(frame.size()), list);
    ASSERT_EQ(list.lines.size(), 1u);
    // The escapes stay in this line: the four FF of the air bytes and the FF mark appear as fe 01.
    // The channel is left alone.
    EXPECT_EQ(list.lines[0],
              (Line{"******   ff 07 00 00 00 00 fe 01 fe 01 fe 01 fe 01 50 12 34 fe 01 00 ff \n", AirLineColour::Other}));
    EXPECT_EQ(g_nListenChannel, -1);
}

TEST_F(ListenLinesTest, UnescapingJoinsFePairsAndCountsTheBytesWritten)
{
    struct Case {
        Bytes received;
        int result;
        Bytes content;
    };
    // Between the outer FF bytes, fe 01 stands for ff and fe 00 for fe, so the six bytes 01 fe 01
    // fe 00 02 come out as four. The last row fails because it does not begin with FF.
    const Case cases[] = {
        {Hex("ff 01 fe 01 fe 00 02 ff"), 0, Hex("01 ff fe 02")},
        {Hex("ff 01 fe ff"), 0, Hex("01 fe")},  // a lone FE before the end stays
        {Hex("ff ff"), 0, {}},
        {Hex("01 02 ff"), 1, {}},
    };
    for (const Case& c : cases) {
        unsigned char target[8] = {};
        // Goes in as the received length, FF bytes included, and comes back as the number of
        // content bytes written.
        int length = static_cast<int>(c.received.size());
        EXPECT_EQ(UnescapeListenFrame(c.received.data(), target, sizeof target, &length), c.result);
        if (c.result == 0) {
            EXPECT_EQ(Bytes(target, target + length), c.content);
        }
    }
    // Content that would not fit is not written at all.
    const Bytes tooLong = Hex("ff 01 02 03 04 05 06 07 08 09 ff");
    // Nine content bytes against room for eight: the call returns 1 and the target keeps its
    // zeros.
    unsigned char target[8] = {};
    int length = static_cast<int>(tooLong.size());
    EXPECT_EQ(UnescapeListenFrame(tooLong.data(), target, sizeof target, &length), 1);
    EXPECT_EQ(Bytes(target, target + 8), Bytes(8, 0));
}

// The clock is global, so the destructor takes the fixed time away again before the next test.
class ListenLogTest : public ListenLinesTest {
protected:
    ListenLogTest()
    {
        // 26 April 2020, 09:30:12 in the tests' time zone (UTC).
        platform::SetClock([] { return platform::WallClock::time_point(std::chrono::seconds(1587893412)); });
    }
    ~ListenLogTest() override { platform::SetClock({}); }

    testsupport::TempWorkDir dir;
};

TEST_F(ListenLogTest, TheFrameAfterFiveHundredLinesSavesThemAndRestartsTheListWithItsHeader)
{
    // Saving does not create the folder, as the last test shows, so it has to exist first.
    std::filesystem::create_directory("ListenLog");
    // The file name begins with a blank, which the paths below repeat.
    EXPECT_EQ(ListenLogPath(), ".//ListenLog// data20200426_093012.txt");
    for (int i = 0; i < 500; ++i)
        Down(ListenFrame(0x01, 1000u * static_cast<uint32_t>(i), kBst5));
    // 500 lines do not trigger a save yet; the next frame does, before its own line would be
    // added.
    EXPECT_EQ(list.GetCount(), 500);
    EXPECT_FALSE(std::filesystem::exists("ListenLog/ data20200426_093012.txt"));

    // A frame of no kind still makes room.
    Down(ListenFrame(0x01, 0, Hex("01 02 03 04 50 03 91 60 00 01 55")));
    // Stamps are 1000 apart, so line i shows second i with a delta of 1, except the first, 0:0.
    // The blanks fill to 21 characters again: 3 + 18, 4 + 17 or 5 + 16 as i gains digits.
    std::string expected;
    for (int i = 0; i < 500; ++i)
        expected += "↓A    5 " + std::to_string(i) + ":" + (i == 0 ? "0" : "1") +
                    Blanks(i < 10 ? 18 : i < 100 ? 17 : 16) + "ff ff ff ff 50  CRC 12 34 00 \r\n";
    EXPECT_EQ(dir.ReadFile("ListenLog/ data20200426_093012.txt"), expected);
    const std::vector<Line> header = {{kAirListHeader1, AirLineColour::Header}, {kAirListHeader2, AirLineColour::Header}};
    EXPECT_EQ(list.lines, header);

    // From now on a save comes after every 498 frame lines.
    for (int i = 0; i < 498; ++i)
        Down(ListenFrame(0x01, 0, kBst5));
    // The two header lines count towards the 500, so 498 frames fill the list and the one after
    // them saves it. What remains is the header and that frame's line, 3 in all.
    EXPECT_EQ(list.GetCount(), 500);
    Down(ListenFrame(0x01, 0, kBst5));
    EXPECT_EQ(list.GetCount(), 3);
    const std::string saved = dir.ReadFile("ListenLog/ data20200426_093012.txt");
    const std::string header2 = std::string(kAirListHeader1) + "\r\n" + kAirListHeader2 + "\r\n";
    // The clock stands still, so the second save gets the same file name and is appended: its
    // header starts right where the first save ended.
    EXPECT_EQ(saved.substr(expected.size(), header2.size()), header2);
}

TEST_F(ListenLogTest, WithoutTheFolderNothingIsWrittenAndTheListStillRestarts)
{
    // Frame 501 finds 500 lines, restarts the list with two header lines and adds its own.
    for (int i = 0; i < 501; ++i)
        Down(ListenFrame(0x01, 0, kBst5));
    EXPECT_FALSE(std::filesystem::exists("ListenLog"));
    EXPECT_EQ(list.GetCount(), 3);
}

}  // namespace
