/*
 * Checks how the CFuJianGuoBiaoProtocol parsers copy fields from a received frame into the B3, B4,
 * B5 and B7 records, and the length they return. Records are compared with the frame byte by byte,
 * using tables that pair a record position with a frame offset, and a fill value shows which
 * positions a parser left alone. The returned length is the one the format calls for, not the
 * number of bytes that arrived. Frames cut short and record counts too large for the frame or the
 * record are covered too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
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
using Unit = CFuJianGuoBiaoProtocol;

TEST(FuJianGuoBiaoParsers, FieldsLengthsAndCutFrames)
{
    // A parser passes when it returns the expected length, each listed field equals its frame
    // bytes, and the positions in untouched still hold the fill value.
    struct Case {
        const char* name;
        std::function<ParseResult(const Bytes&)> parse;
        Bytes frame;
        int expected;
        std::vector<Field> fields;
        std::vector<size_t> untouched;
    };
    // A Field reads as record position, frame offset, byte count: {1, 3, 4} says that frame bytes
    // 3 to 6 go to record positions 1 to 4. These two fields, the OBU number and the status, must
    // survive even in a frame cut to 10 bytes.
    const std::vector<Field> head = {{1, 3, 4}, {5, 7, 1}};
    const std::vector<Field> b3 = {{1, 3, 4}, {5, 7, 1}, {6, 8, 12}, {18, 20, 2}, {20, 22, 1}, {21, 23, 1}};
    // The last entry moves 43 bytes from frame offset 55 to positions 133 to 175, so position 176
    // must stay untouched. The entry before it fills 17 to 59, and 60 is checked the same way.
    const std::vector<Field> b4 = {{1, 3, 4}, {5, 7, 1}, {9, 8, 4}, {17, 12, 43}, {133, 55, 43}};
    // The record order is not the frame order: the write time comes last in the frame, at 36, but
    // goes to position 6, ahead of the terminal number at 10.
    const std::vector<Field> b5 = {{1, 3, 4},   {5, 7, 1},   {10, 8, 6},  {16, 14, 7}, {30, 21, 4},
                                   {28, 25, 2}, {23, 27, 1}, {34, 28, 4}, {24, 32, 4}, {6, 36, 4}};
    const Bytes fullB5 = NumberedOneStart(0xB5, 42);
    const Case cases[] = {
        // The vehicle file after the user type is not kept.
        {"B3", Parser(&Unit::ParseB3), NumberedOneStart(0xB3, 69), 69, b3, {0, 22, 23, 43}},
        {"B3 of the reference fields only", Parser(&Unit::ParseB3), NumberedOneStart(0xB3, 26), 69, b3, {}},
        {"B3 cut after the status", Parser(&Unit::ParseB3), Cut(NumberedOneStart(0xB3, 69), 10), 69, head, {}},
        // No card type, physical card type, trade type or physical number;
        // nothing past the 43 bytes of the headed 0019 form.
        {"B4", Parser(&Unit::ParseB4), NumberedOneStart(0xB4, 102), 102, b4, {6, 7, 8, 13, 16, 60, 176}},
        {"B4 cut after the status", Parser(&Unit::ParseB4), Cut(NumberedOneStart(0xB4, 102), 10), 102, head, {}},
        {"B5", Parser(&Unit::ParseB5), fullB5, 42, b5, {0, 38}},
        {"B5 alternative", Parser(Unit::ParseB5Alt), fullB5, 42, b5, {}},
        {"B5 cut after the status", Parser(&Unit::ParseB5), Cut(fullB5, 10), 42, head, {}},
    };
    for (const Case& c : cases) {
        const ParseResult result = c.parse(c.frame);
        // The 69 for a B3 of 26 or 10 bytes shows that a short frame is seen by comparing this
        // result with the received length.
        EXPECT_EQ(result.length, c.expected) << c.name;
        for (const Field& f : c.fields) {
            for (size_t i = 0; i < f.count; ++i) {
                const size_t at = static_cast<size_t>(f.frameOffset) + i;
                const unsigned char expected = at < c.frame.size() ? c.frame[at] : 0x00;
                EXPECT_EQ(result.record[f.position + i], expected) << c.name << " position " << f.position + i;
            }
        }
        for (size_t position : c.untouched)
            EXPECT_EQ(result.record[position], kUntouched) << c.name << " position " << position;
    }
}

TEST(FuJianGuoBiaoParsers, B4PutsTheHeadedFormAt133AndTheEntryClassAt145)
{
    Bytes frame = NumberedOneStart(0xB4, 102);
    const Bytes header = Hex("aa 29 00");
    std::copy(header.begin(), header.end(), frame.begin() + 55);
    // Offset 67: the headed form starts at 55, has a 3-byte header, and the class follows 9 bytes
    // of station head. In the record that is 133 + 3 + 9 = 145.
    frame[55 + 3 + 9] = 0x02;
    B4Record record;
    // Set before the call, because ParseB4 does not write this position; the last check shows it
    // keeps the caller's value.
    record.bytes[B4Record::cardType] = 0x00;  // as the trade thread leaves it
    EXPECT_EQ(Unit::ParseB4(&record, frame.data(), 102), 102);
    EXPECT_EQ(Bytes(record.bytes + 133, record.bytes + 136), header);
    EXPECT_EQ(record.bytes[B4Record::headedVehicleClass], 0x02);
    EXPECT_EQ(record.bytes[B4Record::cardType], 0x00) << "every good B4 is answered";
}

TEST(FuJianGuoBiaoParsers, B5TakesBalanceAndTheWriteTimeBeforeTheBcc)
{
    const Bytes frame = NumberedOneStart(0xB5, 42);
    B5Record record;
    Unit::ParseB5(&record, frame.data(), 42);
    EXPECT_EQ(Bytes(record.bytes + 34, record.bytes + 38), Hex("1c 1d 1e 1f"));
    EXPECT_EQ(Bytes(record.bytes + 6, record.bytes + 10), Hex("24 25 26 27"));
}

// The length is 11 + 23 * count, where 11 covers the 9 bytes up to the count plus BCC and end
// byte. Copying is bounded twice: by the bytes that arrived and by room for 11 records. A count of
// 40 in 931 bytes copies 253, not 920; a count of 255 in 12 bytes returns 5876 but copies the
// single byte left after the 11.
TEST(FuJianGuoBiaoParsers, B7CopiesOnlyTheRecordsThatFitAndArrived)
{
    struct Case {
        const char* name;
        unsigned char count;
        int frameLength;
        int expected;
        size_t copied;  // record bytes copied
    };
    const Case cases[] = {
        {"one record", 1, 34, 34, 23},
        {"count above what arrived", 2, 34, 57, 23},
        {"more than the record holds", 40, 931, 931, 11 * 23},
        {"count 255 on a short frame", 255, 12, 11 + 23 * 255, 1},
    };
    for (const Case& c : cases) {
        B7Record record;
        std::memset(record.bytes, kUntouched, sizeof record.bytes);
        Bytes frame = NumberedOneStart(0xB7, c.frameLength);
        frame[8] = c.count;
        EXPECT_EQ(Unit::ParseB7(&record, frame.data(), c.frameLength), c.expected) << c.name;
        // The count is stored as received even when fewer records were copied.
        EXPECT_EQ(record.bytes[B7Record::recordCount], c.count) << c.name;
        for (size_t i = 0; i < c.copied; ++i)
            EXPECT_EQ(record.bytes[B7Record::records + i], frame[9 + i]) << c.name << " " << i;
        // Past the copied bytes the fill value must remain up to the end of the record, so the BCC
        // and end byte may not slip in either.
        for (size_t p = B7Record::records + c.copied; p < B7Record::kSize; ++p)
            EXPECT_EQ(record.bytes[p], kUntouched) << c.name << " " << p;
    }
}

}  // namespace
