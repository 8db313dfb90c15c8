/*
 * Checks how the B3, B4, B5 and B7 parsers move a frame with one start byte into records with
 * fixed positions. Numbered frames hold their own offsets as values, so a byte found in a record
 * also tells where in the frame it came from. Positions that still hold kUntouched afterwards show
 * what a parser leaves alone. The parsers return the length their layout calls for, not the length
 * that arrived, so a cut frame shows as a difference between the two.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::results::Field;
using parsecases::results::Parser;
using parsecases::results::ParseResult;
using testframes::Bytes;
using testframes::Cut;
using testframes::Hex;
using testframes::NumberedOneStart;
using Unit = CFuJianShengBiaoProtocol;

TEST(FuJianShengBiaoParsers, FieldsLengthsAndCutFrames)
{
    struct Case {
        const char* name;
        std::function<ParseResult(const Bytes&)> parse;
        Bytes frame;
        // The length the layout requires. The B3 cut to 10 bytes still expects 26.
        int expected;
        std::vector<Field> fields;
        std::vector<size_t> untouched;
    };
    // A Field here is record position, frame offset, byte count: {5, 7, 1} says that frame byte 7
    // lands at record position 5.
    const std::vector<Field> head = {{1, 3, 4}, {5, 7, 1}};
    const std::vector<Field> b3 = {{1, 3, 4}, {5, 7, 1}, {6, 8, 12}, {18, 20, 2}, {20, 22, 1}, {21, 23, 1}};
    // Frame bytes 13 to 58 land four positions up, at 17 to 62, then bytes 59 to 102 jump to 133
    // to 176. Byte 102 is the last one before the two closing bytes of a 105-byte frame.
    const std::vector<Field> b4 = {{1, 3, 4}, {5, 7, 1}, {6, 8, 1}, {9, 9, 4}, {17, 13, 46}, {133, 59, 44}};
    const std::vector<Field> b5 = {{1, 3, 4},   {5, 7, 1},   {6, 8, 4},   {10, 12, 6},
                                   {16, 18, 7}, {23, 25, 1}, {24, 26, 4}, {28, 30, 2}, {30, 32, 4}};
    const Bytes fullB5 = NumberedOneStart(0xB5, 38);
    const Case cases[] = {
        {"B3", Parser(&Unit::ParseB3), NumberedOneStart(0xB3, 26), 26, b3, {0, 22}},
        {"B3 cut after the status", Parser(&Unit::ParseB3), Cut(NumberedOneStart(0xB3, 26), 10), 26, head, {}},
        // The physical card type, trade type and physical card number stay.
        {"B4", Parser(&Unit::ParseB4), NumberedOneStart(0xB4, 105), 105, b4, {7, 8, 13, 14, 15, 16, 177}},
        {"B4 of the national length", Parser(&Unit::ParseB4), NumberedOneStart(0xB4, 100), 105, {}, {}},
        {"B5", Parser(&Unit::ParseB5), fullB5, 38, b5, {34, 35, 36, 37}},
        {"B5 alternative", Parser(Unit::ParseB5Alt), fullB5, 38, b5, {34}},
        // Status and write time only: a length error, never a short form.
        {"B5 of 14 bytes", Parser(&Unit::ParseB5), Cut(fullB5, 14), 38, head, {}},
    };
    for (const Case& c : cases) {
        const ParseResult result = c.parse(c.frame);
        EXPECT_EQ(result.length, c.expected) << c.name;
        for (const Field& f : c.fields) {
            for (size_t i = 0; i < f.count; ++i) {
                const size_t at = static_cast<size_t>(f.frameOffset) + i;
                // A listed byte beyond the end of the frame is expected to read as zero. The cut
                // rows list fields only up to offset 7, which still arrived.
                const unsigned char expected = at < c.frame.size() ? c.frame[at] : 0x00;
                EXPECT_EQ(result.record[f.position + i], expected) << c.name << " position " << f.position + i;
            }
        }
        for (size_t position : c.untouched)
            EXPECT_EQ(result.record[position], kUntouched) << c.name << " position " << position;
    }
}

TEST(FuJianShengBiaoParsers, B4KeepsTheEntryClassAt142)
{
    Bytes frame = NumberedOneStart(0xB4, 105);
    // Byte 68 is nine bytes into the block that starts at 59, so it lands at 133 + 9 = 142.
    frame[68] = 0x02;
    B4Record record;
    Unit::ParseB4(&record, frame.data(), 105);
    EXPECT_EQ(record.bytes[B4Record::plainVehicleClass], 0x02);
    // The card checks read the same fields here as in the national layout.
    EXPECT_EQ(record.bytes[B4Record::cardType0015], frame[21]);
    EXPECT_EQ(record.bytes[B4Record::cardNetworkNo], frame[23]);
    EXPECT_EQ(record.bytes[B4Record::cardExpiryDate], frame[37]);
    EXPECT_EQ(record.bytes[B4Record::cardPlate], frame[41]);
}

// A B7 with count records of 23 bytes, numbered from 0x40 on, in a frame of
// frameLength bytes (the records that do not fit are cut off).
Bytes B7Frame(unsigned char count, int frameLength)
{
    Bytes frame = NumberedOneStart(0xB7, frameLength);
    frame[7] = 0x00;
    frame[8] = count;
    // Stops two bytes early to keep the closing bytes. Values wrap after 0xFF: the 193rd record
    // byte is 0x00 again, and the cast in the check below wraps the same way.
    for (int i = 9; i < frameLength - 2; ++i)
        frame[static_cast<size_t>(i)] = static_cast<unsigned char>(0x40 + i - 9);
    return frame;
}

TEST(FuJianShengBiaoParsers, B7CopiesOnlyTheRecordsThatFitAndArrived)
{
    struct Case {
        const char* name;
        unsigned char count;
        int frameLength;
        // 11 + 23 * count, taken from the count byte and not from what arrived: count 3 gives 80
        // even for a 57-byte frame.
        int expected;
        size_t copied;  // record bytes copied: never past the record or the frame's BCC
    };
    // The 40-byte row leaves 40 - 11 = 29 record bytes, one whole record and 6 bytes of the next,
    // so the copy is limited by bytes and not by whole records.
    const Case cases[] = {
        {"two records", 2, 57, 57, 2 * 23},
        {"count above what arrived", 3, 57, 80, 2 * 23},
        {"no record", 0, 11, 11, 0},
        {"more than the record holds", 12, 287, 287, 11 * 23},
        {"count 255 on a short frame", 255, 40, 11 + 23 * 255, 40 - 11},
    };
    for (const Case& c : cases) {
        B7Record record;
        std::memset(record.bytes, kUntouched, sizeof record.bytes);
        const Bytes frame = B7Frame(c.count, c.frameLength);
        EXPECT_EQ(Unit::ParseB7(&record, frame.data(), c.frameLength), c.expected) << c.name;
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 5), Hex("03 04 05 06")) << c.name;
        EXPECT_EQ(record.bytes[B7Record::status], 0x00) << c.name;
        EXPECT_EQ(record.bytes[B7Record::recordCount], c.count) << c.name;
        const size_t copiedEnd = B7Record::records + c.copied;
        for (size_t p = B7Record::records; p < copiedEnd; ++p)
            EXPECT_EQ(record.bytes[p], static_cast<unsigned char>(0x40 + p - B7Record::records)) << c.name << " " << p;
        // Looks one record length past the copy, and stops at kSize so that a full record is not
        // read beyond its end.
        for (size_t p = copiedEnd; p < copiedEnd + 23 && p < B7Record::kSize; ++p)
            EXPECT_EQ(record.bytes[p], kUntouched) << c.name << " " << p;
    }
}

}  // namespace
