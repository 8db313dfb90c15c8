/*
 * Checks how ReadSavedFrameLines turns the bytes of a saved file into UTF-8 lines, and when it
 * gives no value at all. The fixture writes the bytes into a temporary work directory and the
 * reader opens them by relative name, so that directory has to be the current one while a test
 * runs.
 */
#include "engine/session/savedframes.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/tempworkdir.h"

using namespace engine::session;

namespace {

using Lines = std::vector<std::string>;

class SavedFrames : public ::testing::Test {
protected:
    // An absent result fails the test here and yet returns an empty list, so an empty file and an
    // unreadable one are told apart.
    Lines Read(const std::string& bytes)
    {
        dir_.WriteFile("saved.txt", bytes);
        auto lines = ReadSavedFrameLines("saved.txt");
        EXPECT_TRUE(lines.has_value());
        return lines.value_or(Lines{});
    }

    testsupport::TempWorkDir dir_;
};

TEST_F(SavedFrames, LinesAreCutAtTheirEndsAndEmptyOnesSkipped)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // The byte-order mark literal is split because a hex escape takes in the hex digits after it,
    // here the FF.
    const Case cases[] = {
        {"LF", "FF FF 18 B0\nFF FF 18 B2\n", {"FF FF 18 B0", "FF FF 18 B2"}},
        {"CR LF", "FF FF 18 B0\r\n\r\nFF FF 18 B2\r\n", {"FF FF 18 B0", "FF FF 18 B2"}},
        {"no end on the last line", "a\n\n\nb", {"a", "b"}},
        {"blanks are text", " \n", {" "}},
        {"byte-order mark", "\xEF\xBB\xBF" "FF FF\n", {"FF FF"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.bytes), c.lines);
    }
}

TEST_F(SavedFrames, GbkAndUtf8TextBothComeOutAsUtf8)
{
    // "交易成功" in GBK, then the same words in UTF-8.
    EXPECT_EQ(Read("\xBD\xBB\xD2\xD7\xB3\xC9\xB9\xA6 ff ff\r\n"), Lines{"交易成功 ff ff"});
    EXPECT_EQ(Read("交易成功 ff ff\n"), Lines{"交易成功 ff ff"});
}

TEST_F(SavedFrames, LongLinesAreReadWhole)
{
    // Longer than any fixed line buffer and than the read chunk.
    std::string longLine = "FF FF 18 B4 ";
    // Adds 120000 bytes to the 12 already there. The line ends in a blank, which must survive too.
    for (int i = 0; i < 40000; ++i)
        longLine += "5A ";
    const Lines lines = Read("FF FF 18 B0\n" + longLine + "\nFF FF 18 B5\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "FF FF 18 B5");
}

TEST_F(SavedFrames, AFileThatCannotBeReadGivesNothing)
{
    EXPECT_FALSE(ReadSavedFrameLines("missing.txt").has_value());
    // Makes "folder" a directory.
    dir_.WriteFile("folder/inside.txt", "x");
    EXPECT_FALSE(ReadSavedFrameLines("folder").has_value());
    // A pipe with no writer would block the window for good.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_FALSE(ReadSavedFrameLines("pipe").has_value());
    EXPECT_STREQ(kCannotOpenSavedFrames, "cannot open file src\n");
}

}  // namespace
