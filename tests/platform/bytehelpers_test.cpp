/*
 * Pins down the results of the byte and hex-text helpers, mostly at their edges: lone digits, odd
 * spacing, empty text and size limits. Tables of small cases give the input next to the expected
 * return value and bytes. Where a helper may show a message, a MessageRecorder collects it so that
 * its text, or its absence, can be checked too.
 */
#include "platform/bytehelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/messagerecorder.h"

namespace {

// HexTextToBytes overwrites its input, so the text is taken by value and converted in the copy.
// The length goes in as a number of characters and comes back as a number of bytes, which then
// bounds the returned vector.
std::vector<unsigned char> HexText(std::string text, int* lengthOut = nullptr)
{
    int length = static_cast<int>(text.size());
    HexTextToBytes(text.data(), &length);
    if (lengthOut)
        *lengthOut = length;
    return std::vector<unsigned char>(text.begin(), text.begin() + length);
}

TEST(IntToBcd, ReadsDecimalDigitsAsHex)
{
    EXPECT_EQ(IntToBcd(0), 0x00);
    EXPECT_EQ(IntToBcd(7), 0x07);
    EXPECT_EQ(IntToBcd(23), 0x23);
    EXPECT_EQ(IntToBcd(59), 0x59);
    // Each decimal digit becomes one hex digit, so 2026 gives 0x2026, which is 8230 as a plain
    // number.
    EXPECT_EQ(IntToBcd(2026), 0x2026);
    EXPECT_EQ(IntToBcd(9999), 0x9999);
}

TEST(HexTextToBytes, ConvertsSpacedPairs)
{
    EXPECT_EQ(HexText("11 22 33 44 55 66 77 88"),
              (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
    EXPECT_EQ(HexText("ab CD"), (std::vector<unsigned char>{0xAB, 0xCD}));
    // The unpaired 3 at the end is dropped, which leaves one byte.
    EXPECT_EQ(HexText("37 3"), (std::vector<unsigned char>{0x37}));
}

TEST(HexTextToBytes, OneCharacterLeavesItsDigitValueAndLengthZero)
{
    char text[] = "4";
    int length = 1;
    HexTextToBytes(text, &length);
    EXPECT_EQ(length, 0);
    // The character '4' is replaced by the number 4 even though the reported length is 0, so the
    // buffer changes without a byte being counted.
    EXPECT_EQ(text[0], 4);
}

TEST(HexTextToBytes, StopsAt2048Bytes)
{
    std::string text;
    // 3000 pairs would give 3000 bytes, well past the limit, and the rest is left unconverted.
    for (int i = 0; i < 3000; ++i)
        text += "A5 ";
    int length = 0;
    const auto bytes = HexText(text, &length);
    EXPECT_EQ(length, 2048);
    EXPECT_EQ(bytes.back(), 0xA5);
}

TEST(HexPairToByte, ReadsTwoDigitsOrTheFirstAlone)
{
    unsigned char out = 0;
    EXPECT_EQ(*HexPairToByte(&out, "4f"), 0x4F);
    EXPECT_EQ(*HexPairToByte(&out, "A0"), 0xA0);
    // A second character that is not a digit is ignored, so the result is 0x04 and not 0x40.
    EXPECT_EQ(*HexPairToByte(&out, "4 "), 0x04);
}

TEST(IsSpacedHex, ChecksSeparatorsAndDigits)
{
    struct Case {
        const char* text;
        int expected;
        bool message;
    };
    // "1101" lacks the space in third place and is the one case that brings up the message. A
    // wrong digit as in "11 0G" fails silently, and so does empty text. "1  1" passes because its
    // third character is a space.
    for (const Case& c : std::vector<Case>{{"11 01", 1, false},
                                           {"1101", 0, true},
                                           {"11 0G", 0, false},
                                           {"88", 1, false},
                                           {"", 0, false},
                                           {"1  1", 1, false}}) {
        // A new recorder for each case, created before the call, keeps the messages of one case
        // out of the next.
        testsupport::MessageRecorder messages;
        EXPECT_EQ(IsSpacedHex(c.text, static_cast<int>(std::strlen(c.text))), c.expected) << c.text;
        const auto shown = messages.texts();
        if (c.message)
            EXPECT_EQ(shown, std::vector<std::string>{"输入格式不对，请重新输入！"}) << c.text;
        else
            EXPECT_TRUE(shown.empty()) << c.text;
    }
}

TEST(SplitBySpace, CountsPartsAndTakesLowByte)
{
    struct Case {
        const char* text;
        int count;
        int result;
        std::vector<unsigned char> bytes;
    };
    // The count must match the parts found. A space inside or in front opens another part, so "11
    // 01" has three and " 11" starts with an empty one that reads as 0. Trailing spaces add none.
    // "123" keeps only its low byte 0x23, and "zz" reads as 0.
    for (const Case& c : std::vector<Case>{{"11 01", 2, 0, {0x11, 0x01}},
                                           {"11 01", 3, -1, {}},
                                           {"11 01   ", 2, 0, {0x11, 0x01}},
                                           {"11  01", 2, -1, {}},
                                           {" 11", 2, 0, {0x00, 0x11}},
                                           {"04", 1, 0, {0x04}},
                                           {"", 1, 0, {0x00}},
                                           {"1F 123 zz", 3, 0, {0x1F, 0x23, 0x00}}}) {
        unsigned char out[8];
        // The 0xEE fill makes it visible when a refused call has written to the output.
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(SplitBySpace(out, c.text, c.count), c.result) << c.text;
        if (c.result == 0)
            EXPECT_EQ(std::vector<unsigned char>(out, out + c.bytes.size()), c.bytes) << c.text;
        else
            EXPECT_EQ(out[0], 0xEE) << "output touched for " << c.text;
    }
}

TEST(SplitBySpace, RefusesMoreThanAThousandParts)
{
    std::string text;
    // The text holds exactly the 1001 parts asked for, so the refusal comes from the limit and not
    // from a wrong count.
    for (int i = 0; i < 1001; ++i)
        text += "1 ";
    std::vector<unsigned char> out(1100);
    EXPECT_EQ(SplitBySpace(out.data(), text.c_str(), 1001), -1);
}

TEST(TrimLeadingSpaces, MovesTextToStartAndZeroesTheRest)
{
    char buffer[1024];
    // The x fill shows how far the zeroing goes. Although only 5 characters are passed as text,
    // the whole 1024-byte buffer is cleared behind it, so a caller has to provide that much room.
    std::memset(buffer, 'x', sizeof buffer);
    std::memcpy(buffer, "   ab", 5);
    TrimLeadingSpaces(buffer, 5);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    for (size_t i = 2; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], 0) << i;

    std::memset(buffer, ' ', sizeof buffer);
    // Text made only of spaces has nothing to move, so the complete buffer ends up zero.
    TrimLeadingSpaces(buffer, 1024);
    for (char c : buffer)
        ASSERT_EQ(c, 0);
}

}  // namespace
