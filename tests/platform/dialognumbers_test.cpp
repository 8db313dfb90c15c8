/*
 * Runs tables of edit texts through three number readers and compares the results. Two of them
 * read a leading number and ignore what follows, while ReadDialogInt gives 0 unless the whole text
 * is a number.
 */
#include "platform/dialognumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(DialogNumbers, EditsReadAsTheDialogsReadThem)
{
    struct Case {
        const char* text;
        int leadingInt;
        float leadingFloat;
        int dialogInt;
    };
    // "12abc" shows the difference: 12, 12.0 and 0. On overflow the leading integer stops at
    // 2147483647, but the dialog integer gives 0.
    const Case cases[] = {
        {"1000", 1000, 1000.0f, 1000},   {"  -12", -12, -12.0f, -12},  {"1.75", 1, 1.75f, 0},
        {"12abc", 12, 12.0f, 0},          {"abc", 0, 0.0f, 0},          {"", 0, 0.0f, 0},
        {" 65536 ", 65536, 65536.0f, 65536}, {"-.5", 0, -0.5f, 0},      {"99999999999", 2147483647, 99999999999.0f, 0},
        {"+7", 7, 7.0f, 7},               {"-", 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLeadingInt(c.text), c.leadingInt) << c.text;
        EXPECT_FLOAT_EQ(ReadLeadingFloat(c.text), c.leadingFloat) << c.text;
        EXPECT_EQ(ReadDialogInt(c.text), c.dialogInt) << c.text;
    }
}

// The counts of the test dialogs are the whole text as a decimal number.
TEST(DialogNumbers, ADialogIntIsTheWholeTextAsADecimalNumber)
{
    // Blanks around the number are accepted, blanks inside it are not, and full-width digits do
    // not count as digits.
    const std::vector<std::pair<std::string, int>> cases = {
        {"10", 10},        {" 65535\t", 65535}, {"+7", 7},   {"-3", -3},  {"007", 7},
        {"", 0},           {"  ", 0},           {"abc", 0},  {"12abc", 0}, {"1 2", 0},
        {"++1", 0},        {"+-1", 0},          {"-", 0},    {"0x10", 0},  {"1.5", 0},
        {"99999999999", 0}, {"１２", 0},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(ReadDialogInt(text), count) << "'" << text << "'";
}

}  // namespace
