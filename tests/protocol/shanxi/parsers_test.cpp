/*
 * Checks where the ShanXi parsers put the bytes of B2 to B5 frames in their records, and which
 * frame length each of them expects. A case gives the frame, the length passed in, the expected
 * length and a list of record fields; RunCases does the comparing. The two lengths differ where a
 * frame is cut or has the wrong form, and the listed fields are still compared then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/shanxi/shanxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::offsets::Case;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::NumberedOneStart;
using testframes::Received;
using testframes::WithByte;

// Record fields {position, width, frame offset}; -1 keeps the old content.
const std::vector<Field> kB2All = {{1, 4, 4},   {5, 1, 8},   {6, 8, 9},   {14, 1, 17}, {15, 1, 18},
                                   {16, 8, 19}, {24, 4, 27}, {28, 4, 31}, {42, 1, 35}, {43, 2, 36},
                                   {0, 1, -1},  {32, 10, -1}, {45, 3, -1}};
// The status of these frames is not a numbered byte.
const std::vector<Field> kB2Short = {{1, 4, 4}, {6, 42, -1}};

// A length of 11 selects the short form, even with status 00, and leaves record bytes 6-47 alone.
// A length of 38 is held against the full 40, yet the fields are filled. With one start byte every
// frame offset drops by one, so the OBU id moves from 4 to 3.
TEST(ShanXiParsers, B2IsShortByItsLengthWhateverTheStatus)
{
    const Bytes full = Numbered(0xB2, 40);
    RunCases<B2Record>(CShanXiProtocol::ParseB2, 
        {
            {"40 bytes", full, 40, 40, kB2All},
            {"11 bytes with status 00", WithByte(Received(Hex("b2 04050607 00")), 8, 0x00), 11, 11, kB2Short},
            {"11 bytes with status 05", Received(Hex("b2 04050607 05")), 11, 11, kB2Short},
            {"38 bytes fail the length check", full, 38, 40, kB2All},
            {"one start byte", NumberedOneStart(0xB2, 39), 39, 39,
             {{1, 4, 3}, {5, 1, 7}, {6, 8, 8}, {43, 2, 35}}},
        });
}

TEST(ShanXiParsers, B3AlwaysExpects27Bytes)
{
    const std::vector<Field> fields = {{1, 4, 4}, {5, 1, 8}, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24},
                                       {22, 22, -1}};
    // The 11-byte form is still measured against 27, and its field list covers nothing beyond the
    // OBU id.
    RunCases<B3Record>(CShanXiProtocol::ParseB3, {{"27 bytes", Numbered(0xB3, 27), 27, 27, fields},
                        {"an 11-byte error form", Received(Hex("b3 04050607 05")), 11, 27,
                         {{1, 4, 4}}}});
}

TEST(ShanXiParsers, B4BringsAsMuchOfThe0019FileAsTheCardTypeSays)
{
    // Card type and status are set apart from the numbering.
    const std::vector<Field> card = {{1, 4, 4}, {9, 4, 10}, {17, 43, 14},
                                     {0, 1, -1}, {7, 2, -1}, {13, 4, -1}, {60, 73, -1}};
    // Puts the card fields, shared by the card types, in front of those a single case adds.
    auto with = [&card](std::vector<Field> more) {
        more.insert(more.begin(), card.begin(), card.end());
        return more;
    };
    // Offset 9 would otherwise hold 09 from the numbering, and this byte selects how much of the
    // file follows.
    const auto cardType = [](unsigned char type, int length) { return WithByte(Numbered(0xB4, length), 9, type); };
    // The file part starts at offset 57 and two closing bytes end the frame: 57 + 40 + 2 = 99 for
    // type 00, 57 + 32 + 2 = 91 for type 01, and 59 for type 02, which brings no file bytes. It
    // lands at record byte 133, and the rest of the record keeps its old content.
    RunCases<B4Record>(CShanXiProtocol::ParseB4, 
        {
            {"card type 00", cardType(0x00, 99), 99, 99, with({{133, 40, 57}, {173, 39, -1}})},
            {"card type 01", cardType(0x01, 91), 91, 91, with({{133, 32, 57}, {165, 47, -1}})},
            {"card type 02", cardType(0x02, 59), 59, 59, with({{133, 79, -1}})},
            // The status does not change the layout; a cut frame still
            // expects it.
            {"card type 00, error status", WithByte(cardType(0x00, 99), 8, 0x05), 99, 99,
             with({{133, 40, 57}})},
            {"card type 01 cut after its card files", cardType(0x01, 59), 59, 91, with({{165, 47, -1}})},
        });
}

TEST(ShanXiParsers, B5EndsAfterTheTerminalIn21BytesOnlyThroughTheFirstSlot)
{
    const std::vector<Field> head = {{1, 4, 4}, {5, 1, 8}, {6, 4, 9}, {10, 6, 13}};
    std::vector<Field> all = head;
    all.insert(all.end(), {{16, 7, 19}, {23, 1, 26}, {24, 4, 27}, {28, 2, 31}, {30, 4, 33}, {34, 4, 37},
                           {0, 1, -1}, {38, 6, -1}});
    // After the terminal at 13-18 come the two closing bytes, making 21. Record bytes 16-43 must
    // then stay as they were.
    std::vector<Field> shortForm = head;
    shortForm.push_back({16, 28, -1});
    const Bytes shortB5 = Numbered(0xB5, 21);
    RunCases<B5Record>(CShanXiProtocol::ParseB5,
                       {{"43 bytes", Numbered(0xB5, 43), 43, 43, all}, {"21 bytes", shortB5, 21, 21, shortForm}});
    // ParseB5Alt expects 43 bytes even for the short frame. The empty field list means that
    // nothing is stated about the record in that case.
    RunCases<B5Record>(CShanXiProtocol::ParseB5Alt,
                       {{"43 bytes", Numbered(0xB5, 43), 43, 43, all}, {"21 bytes", shortB5, 21, 43, {}}});
}

}  // namespace
