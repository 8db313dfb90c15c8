/*
 * Pins how profile values are read from an INI file, including matching, trimming, quotes, size
 * limits, encodings and defaults. The string cases run through one parameterized test that writes
 * the given text to a file in a temporary directory and reads one key back. Separate tests cover a
 * missing file and the conversion to integers.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include "support/tempworkdir.h"

namespace {

using platform::GetProfileInt;
using platform::GetProfileString;

struct StringCase {
    const char* name;
    const char* ini;
    const char* section;
    const char* key;
    // Counts the terminator of a C-style buffer as well, so at most size - 1 is left for the
    // value: 4 turns "123456" into "123".
    size_t size;
    const char* expected;
};

class ProfileStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(ProfileStringTest, ReadsAsWindowsDoes)
{
    const StringCase& c = GetParam();
    testsupport::TempWorkDir dir;
    dir.WriteFile("Config.ini", c.ini);
    // "dflt" differs from the values stored in the cases, so a result of "dflt" means that the key
    // was not found.
    EXPECT_EQ(GetProfileString(c.section, c.key, "dflt", c.size, "./Config.ini"), c.expected);
}

// Blanks are trimmed before the quotes come off, which is why " x " keeps its inner blanks. The
// name of a case becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileStringTest,
    ::testing::Values(
        StringCase{"plain", "[TRANS]\nsleep_time=20\n", "TRANS", "sleep_time", 64, "20"},
        StringCase{"section_and_key_ignore_case", "[Trans]\nSLEEP_TIME=20\n", "TRANS", "sleep_time", 64, "20"},
        StringCase{"missing_key_gives_default", "[TRANS]\na=1\n", "TRANS", "b", 64, "dflt"},
        StringCase{"missing_section_gives_default", "[TRANS]\na=1\n", "AREA", "a", 64, "dflt"},
        StringCase{"empty_value_is_not_default", "[TRANS]\na=\n", "TRANS", "a", 64, ""},
        StringCase{"blanks_trimmed", "[TRANS]\n  a  =   x y  \r\n", "TRANS", "a", 64, "x y"},
        StringCase{"double_quotes_removed", "[TRANS]\na=\" x \"\n", "TRANS", "a", 64, " x "},
        StringCase{"single_quotes_removed", "[TRANS]\na='x'\n", "TRANS", "a", 64, "x"},
        StringCase{"unmatched_quote_kept", "[TRANS]\na=\"x\n", "TRANS", "a", 64, "\"x"},
        StringCase{"comment_lines_skipped", "[TRANS]\n;a=1\n  ; a=2\na=3\n", "TRANS", "a", 64, "3"},
        StringCase{"first_match_wins", "[TRANS]\na=1\na=2\n[TRANS]\na=3\n", "TRANS", "a", 64, "1"},
        StringCase{"key_before_any_section_ignored", "a=1\n[TRANS]\n", "TRANS", "a", 64, "dflt"},
        StringCase{"cut_to_size_minus_one", "[TRANS]\na=123456\n", "TRANS", "a", 4, "123"},
        StringCase{"cut_never_splits_a_character", "[AREA]\nname=国标区\n", "AREA", "name", 4, "国"},
        StringCase{"utf8_bom_skipped", "\xEF\xBB\xBF[TRANS]\na=1\n", "TRANS", "a", 64, "1"},
        StringCase{"gbk_file_decoded", "[AREA]\nname=\xB9\xFA\xB1\xEA\n", "AREA", "name", 64, "国标"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileString, MissingFileGivesDefaultTrimmedAtItsEnd)
{
    testsupport::TempWorkDir dir;
    EXPECT_EQ(GetProfileString("TRANS", "a", "9527  ", 64, "./none.ini"), "9527");
    // The default obeys the size limit too: 3 leaves room for "12".
    EXPECT_EQ(GetProfileString("TRANS", "a", "123456", 3, "./none.ini"), "12");
}

TEST(ProfileInt, ParsesLeadingDigitsOrGivesDefault)
{
    testsupport::TempWorkDir dir;
    dir.WriteFile("c.ini", "[T]\nplain=1000\nlead=12ab\nnone=abc\nempty=\nneg=-5\nblank= 7 \n");
    EXPECT_EQ(GetProfileInt("T", "plain", 3, "./c.ini"), 1000);
    EXPECT_EQ(GetProfileInt("T", "lead", 3, "./c.ini"), 12);
    // The default of 3 stands in only for a missing key or file. A key that exists but has no
    // leading digits, or no value, gives 0.
    EXPECT_EQ(GetProfileInt("T", "none", 3, "./c.ini"), 0);
    EXPECT_EQ(GetProfileInt("T", "empty", 3, "./c.ini"), 0);
    EXPECT_EQ(GetProfileInt("T", "neg", 3, "./c.ini"), -5);
    EXPECT_EQ(GetProfileInt("T", "blank", 3, "./c.ini"), 7);
    EXPECT_EQ(GetProfileInt("T", "missing", 3, "./c.ini"), 3);
    EXPECT_EQ(GetProfileInt("T", "plain", 3, "./missing.ini"), 3);
}

}  // namespace
