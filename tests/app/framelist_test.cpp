/*
 * Tests the list widget that shows logged frames: colours by kind, emptying when full, loading a
 * saved file and the context menu. Log lines reach the widget by way of LogMessage and
 * TakeDisplayLines, whose result ShowLogLines adds; the tests of the limit build their lines
 * directly. The clock and the log state are global, so the fixture sets them up before a test and
 * puts them back after it.
 */
#include "app/framelist.h"

#include <QApplication>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "windowfixture.h"

#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "platform/clock.h"
#include "support/tempworkdir.h"

namespace {

// The application object exists before the fixture's widgets.
struct Application {
    Application() { apptest::Application(); }
};

class FrameListTest : public ::testing::Test {
protected:
    FrameListTest()
    {
        framelog::ResetLogState();
        // A fixed time makes the stamp in front of a logged line predictable.
        platform::SetClock([] { return platform::WallClock::time_point(std::chrono::seconds(1709622489)); });
    }
    ~FrameListTest() override
    {
        platform::SetClock(nullptr);
        framelog::ResetLogState();
    }

    // Lines are numbered from 0 behind the stem, so the text tells which ones were kept.
    static std::vector<framelog::DisplayLine> Lines(int count, const std::string& stem = "line ")
    {
        std::vector<framelog::DisplayLine> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back({stem + std::to_string(i), kLogText});
        return lines;
    }

    // Members are built in the order declared, and a Qt widget needs the application object first,
    // so this must stay above the list.
    Application application_;
    testsupport::TempWorkDir dir_;
    CMulitLineListBox list_{CMulitLineListBox::Style::OwnerDraw};
};

TEST_F(FrameListTest, LoggedLinesTakeTheColourOfTheirKind)
{
    const unsigned char c0[] = {0xFF, 0xFF, 0x81, 0xC0, 0x01, 0x40, 0xFF};
    const unsigned char b0[] = {0xFF, 0xFF, 0x18, 0xB0, 0x00, 0xA8, 0xFF};
    LogMessage(nullptr, c0, sizeof c0, kLogSent);
    LogMessage(nullptr, b0, sizeof b0, kLogReceived);
    LogMessage("交易端口连接成功！", nullptr, 0, kLogText);
    // The last argument says whether the program is idle, which decides if a full list may be
    // emptied.
    ShowLogLines(list_, framelog::TakeDisplayLines(), true);

    ASSERT_EQ(list_.GetCount(), 3);
    EXPECT_EQ(list_.Item(0)->textColour, QColor(0, 0, 0));
    EXPECT_EQ(list_.Item(1)->textColour, QColor(0, 128, 0));
    EXPECT_EQ(list_.Item(2)->textColour, QColor(163, 21, 21));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list_.Item(row)->backColour, QColor(255, 255, 255));
    EXPECT_EQ(list_.GetText(0), "[2024-03-05 07:08:09:000]  ff ff 81 c0 01 40 ff ");
    EXPECT_EQ(list_.GetText(2), "[2024-03-05 07:08:09:000]  交易端口连接成功！");
    // A kind that has no colour of its own, such as 7, gets the one for text.
    EXPECT_EQ(LogLineColour(7), QColor(163, 21, 21));
}

TEST_F(FrameListTest, TheListEmptiesAtAThousandLinesOnlyWhileIdle)
{
    // One line short of the limit, so even the idle list keeps them.
    ShowLogLines(list_, Lines(999), true);
    EXPECT_EQ(list_.GetCount(), 999);

    // A transaction runs: the list grows past the limit and keeps its lines.
    ShowLogLines(list_, Lines(1), false);
    ShowLogLines(list_, Lines(20, "trade "), false);
    EXPECT_EQ(list_.GetCount(), 1020);
    EXPECT_EQ(list_.GetText(1019), "trade 19");

    // The first line added while idle empties it, that line included.
    ShowLogLines(list_, Lines(1, "idle "), true);
    EXPECT_EQ(list_.GetCount(), 0);
    ShowLogLines(list_, Lines(2, "next "), true);
    ASSERT_EQ(list_.GetCount(), 2);
    EXPECT_EQ(list_.GetText(0), "next 0");

    // A batch that crosses the limit keeps the lines after the emptying.
    ShowLogLines(list_, Lines(1000, "batch "), true);
    // The batch starts on top of 2 lines, so batch 997 is the thousandth and goes with the
    // emptying; 998 and 999 are added after it.
    ASSERT_EQ(list_.GetCount(), 2);
    EXPECT_EQ(list_.GetText(0), "batch 998");
    EXPECT_EQ(list_.GetText(1), "batch 999");
}

TEST_F(FrameListTest, ASavedFileReplacesTheLinesInReceivedColours)
{
    list_.AddItem("old line", QColor(0, 0, 0), QColor(255, 255, 255));
    // GBK text, CR LF ends, an empty line and a frame with escapes.
    dir_.WriteFile("frames.txt", "\xBD\xBB\xD2\xD7\r\n\r\nFF FF 18 B0 FE 01 00 FF\r\n");
    ASSERT_TRUE(LoadSavedFrames(list_, "frames.txt"));

    // The old line is gone, and the empty line in the file gives no entry.
    ASSERT_EQ(list_.GetCount(), 2);
    EXPECT_EQ(list_.model()->rowCount(), 2);
    EXPECT_EQ(list_.GetText(0), "交易");
    EXPECT_EQ(list_.GetText(1), "FF FF 18 B0 FE 01 00 FF");
    EXPECT_EQ(list_.Item(1)->textColour, QColor(0, 128, 0));

    // A file that cannot be read leaves the list as it was.
    EXPECT_FALSE(LoadSavedFrames(list_, "missing.txt"));
    EXPECT_EQ(list_.GetCount(), 2);
}

TEST_F(FrameListTest, TheContextMenuOpensOverAnEntryOnly)
{
    list_.resize(300, 200);
    list_.AddItem("line", QColor(0, 0, 0), QColor(255, 255, 255));
    // The entry has to be in the model and laid out before visualRect can say where it is, hence
    // the flush, the show and the event run.
    list_.FlushPendingItems();
    list_.show();
    QApplication::processEvents();

    const auto menu = FrameListMenu(list_, list_.visualRect(list_.model()->index(0, 0)).center());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "复制");
    // The point lies inside the 200 pixel high list but far below its one entry.
    EXPECT_EQ(FrameListMenu(list_, QPoint(5, 190)), nullptr);
}

}  // namespace
