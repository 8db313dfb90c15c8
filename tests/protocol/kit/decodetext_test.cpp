/*
 * Checks the writer that turns a frame and a table of labelled fields into display text.
 * DecodeText keeps a reference to the caller's string, empties it when constructed and appends
 * with each call, so the string has to outlive the writer. Offsets count for two start bytes
 * whichever form the frame has, and bytes past its end read as 00.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/kit/decodetext.h"
#include "tests/protocol/framebytes.h"

namespace {

using kit::DecodeText;
using kit::Field;
using kit::Print;
using testframes::Bytes;
using testframes::Hex;

// Offsets 4 to 9: 0a 00 00 27 10 ab.
const Bytes kFrame = Hex("ff ff 18 b9 0a 00 00 27 10 ab 00 ff");

std::string Write(std::initializer_list<Field> lines, const Bytes& frame = kFrame)
{
    // Text that must be gone afterwards; it would show up in each expected string if the
    // constructor did not clear it.
    std::string text = "replaced";
    DecodeText(text, frame.data(), static_cast<int>(frame.size()))
        .Lines(std::span<const Field>(lines.begin(), lines.size()));
    return text;
}

TEST(DecodeText, PrintForms)
{
    struct Case {
        Field line;
        std::string text;
    };
    // Bytes puts a space after each byte, the last one too, while Byte has none. Amounts are read
    // highest byte first in hundredths: 00 00 27 10 is 10000, shown as 100.00. An empty label
    // still prints the value; a null label drops the whole line.
    const Case cases[] = {
        {{"one:", 4, 1, Print::Byte}, "one:0a\n"},
        {{"run:", 4, 3, Print::Bytes}, "run:0a 00 00 \n"},
        {{"upper:", 9, 1, Print::ByteUpper}, "upper:AB \n"},
        {{"spaced:", 9, 1, Print::ByteSpaced}, "spaced:ab \n"},
        {{"decimal:", 9, 1, Print::Decimal}, "decimal:171\n"},
        {{"amount:", 5, 4, Print::Amount}, "amount:00 00 27 10  (100.00元)\n"},
        {{"plain:", 5, 4, Print::AmountPlain}, "plain:00 00 27 10  (100.00)\n"},
        {{"/**heading**/\n", 4, 0, Print::Heading}, "/**heading**/\n"},
        {{"", 4, 2, Print::Bytes}, "0a 00 \n"},
        // A row the parser copies and the decoders do not show.
        {{nullptr, 4, 2, Print::Bytes, 1}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Write({c.line}), c.text) << (c.line.label ? c.line.label : "unlabelled");
}

TEST(DecodeText, FieldsPastTheFrameReadZeroAndBaseMovesASubLayout)
{
    // The frame has 12 bytes, so offsets 10 and 11 give 00 ff and the next two are filled up with
    // 00.
    EXPECT_EQ(Write({{"far:", 10, 4, Print::Bytes}}), "far:00 ff 00 00 \n");
    EXPECT_EQ(Write({{"a:", 0, 1, Print::Byte}, {"b:", 1, 2, Print::Bytes}}, Hex("00 00 00 00 11 22")), "a:00\nb:00 00 \n");
    std::string text;
    DecodeText(text, kFrame.data(), static_cast<int>(kFrame.size())).Lines(kit::Fields(), 0);
    EXPECT_EQ(text, "");
    const Field body[] = {{"x:", 0, 1, Print::Byte}, {"y:", 1, 1, Print::Byte}};
    // Base 8 is added to each offset of the table, so 0 and 1 read bytes 8 and 9, 10 and ab.
    DecodeText(text, kFrame.data(), static_cast<int>(kFrame.size())).Lines(body, 8);
    EXPECT_EQ(text, "x:10\ny:ab\n");
}

TEST(DecodeText, AFrameWithOneStartByteIsReadAtTheSameOffsets)
{
    // Without its first ff the same data starts at byte 3, but the table still asks for offset 4.
    const Bytes oneStart(kFrame.begin() + 1, kFrame.end());
    EXPECT_EQ(Write({{"run:", 4, 3, Print::Bytes}}, oneStart), "run:0a 00 00 \n");
}

TEST(DecodeText, HeadingNamesTheFrameType)
{
    std::string text;
    DecodeText(text, kFrame.data(), static_cast<int>(kFrame.size())).Heading(0xB9).Heading(0xC0);
    EXPECT_EQ(text, "帧类型: B9\n帧类型: C0\n");
}

TEST(DecodeText, TextUntilZeroEndsAtTheFrameAndShowsGbkAsUtf8)
{
    std::string text;
    // be a9 is one GBK character, then A and 1; the 39 behind the zero must not appear.
    const Bytes plate = Hex("ff ff 18 b6 be a9 41 31 00 39");
    DecodeText(text, plate.data(), static_cast<int>(plate.size())).TextLine("plate:", 4);
    EXPECT_EQ(text, "plate:京A1\n");

    // No zero before the end: the text stops with the frame, and a start beyond it gives an empty
    // string.
    const Bytes unterminated = Hex("ff ff 18 b6 41 42 43");
    DecodeText out(text, unterminated.data(), static_cast<int>(unterminated.size()));
    EXPECT_EQ(out.TextUntilZero(4), "ABC");
    EXPECT_EQ(out.TextUntilZero(100), "");
}

TEST(DecodeText, ReplyLengthRule)
{
    struct Case {
        const char* name;
        Bytes frame;
        bool goesOn;
        std::string text;
    };
    // Status at 8, short length 11, full length 13. A false result with no text is a proper short
    // reply, so the caller just stops; false with the message is a wrong length. The last frame
    // has 10 bytes but passes as 11, since its missing start byte is counted in.
    const Case cases[] = {
        {"good, full", testframes::Received(Hex("b2 01020304 00 11 22")), true, ""},
        {"good, wrong length", testframes::Received(Hex("b2 01020304 00 11")), false, "bad\n"},
        {"error, short form", testframes::Received(Hex("b2 01020304 05")), false, ""},
        {"error, long", testframes::Received(Hex("b2 01020304 05 11 22")), false, "bad\n"},
        {"error, short form, one start byte", testframes::Received(Hex("b2 01020304 05"), 1), false, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        DecodeText out(text, c.frame.data(), static_cast<int>(c.frame.size()));
        EXPECT_EQ(out.ReplyLengthFits(8, 11, 13, "bad\n"), c.goesOn) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

}  // namespace
