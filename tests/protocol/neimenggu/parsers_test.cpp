/*
 * Feeds numbered and hand-made frames to the parsers of CNeiMengGuProtocol and checks two results:
 * the returned length and the bytes stored in the record. In a numbered frame a payload byte holds
 * its own offset, so a copied byte shows where it came from. The returned length is what the
 * parser expects of the frame and may differ from the length received. B2 to B5 run as tables
 * through RunCases, while B7 has a variable number of records and compares them itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/neimenggu/neimengguprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::offsets::ExpectFields;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using parsecases::Prefilled;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::NumberedOneStart;
using testframes::Received;

// These fields sit three positions lower in the record than in the frame (offset 4 goes to
// position 1), because two start bytes and the 18 come before the type byte.
const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(NeiMengGuParsers, B2FullAndShortForms)
{
    // The copied fields cover offsets 9 to 35 without a gap; the check byte and the end byte make
    // it 38. The -1 entries are positions this layout leaves unwritten.
    const std::vector<Field> full = {kObu,        kStatus,     {6, 8, 9},   {16, 8, 17}, {24, 4, 25},
                                     {28, 4, 29}, {42, 1, 33}, {43, 2, 34}, {14, 2, -1}, {32, 10, -1}, {45, 1, -1}};
    RunCases<B2Record>(CNeiMengGuProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 38), 38, 38, full},
                           {"short error form", Received(Hex("b2 01020304 05")), 11, 11, {{6, 40, -1}}},
                           {"40 bytes", Numbered(0xB2, 40), 40, 38, {kObu, kStatus}},
                           {"41 bytes", Numbered(0xB2, 41), 41, 38, {kObu, kStatus}},
                       });
}

TEST(NeiMengGuParsers, B3KeepsTheVehicleFieldsAndCountsTheVehicleData)
{
    // Offsets 25 to 67 count in the length but are not stored. Unlike B2, a B3 cut after its
    // status still returns the full 70.
    const std::vector<Field> fields = {kObu, kStatus, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24}, {22, 22, -1}};
    RunCases<B3Record>(CNeiMengGuProtocol::ParseB3,
                       {
                           {"full", Numbered(0xB3, 70), 70, 70, fields},
                           {"the national 27 bytes", Numbered(0xB3, 27), 27, 70, {kObu, kStatus}},
                           {"cut after the status", Received(Hex("b3 01020304 05")), 11, 70, {}},
                       });
}

TEST(NeiMengGuParsers, B4CarriesBalanceAnd0015And0019Files)
{
    // From offset 9 on, 4 + 43 + 43 bytes end at offset 98, and the check and end bytes make 101.
    const std::vector<Field> fields = {kObu,          kStatus,     {6, 3, -1},   {9, 4, 9},    {13, 4, -1},
                                       {17, 43, 13},  {60, 73, -1}, {133, 43, 56}, {176, 36, -1}, {0, 1, -1}};
    RunCases<B4Record>(CNeiMengGuProtocol::ParseB4,
                       {
                           {"full", Numbered(0xB4, 101), 101, 101, fields},
                           {"the national 104 bytes", Numbered(0xB4, 104), 104, 101, {{6, 3, -1}}},
                           {"cut after the status", Received(Hex("b4 01020304 05")), 11, 101, {{6, 3, -1}}},
                       });
}

TEST(NeiMengGuParsers, B5WithoutTerminalNumber)
{
    // Listed in frame order, offsets 9 to 34 without a gap. The record positions follow another
    // order, so one block copy could not fill them.
    const std::vector<Field> fields = {kObu,        kStatus,     {16, 7, 9},  {30, 4, 16}, {28, 2, 20}, {23, 1, 22},
                                       {34, 4, 23}, {24, 4, 27}, {6, 4, 31},  {10, 6, -1}, {38, 6, -1}, {0, 1, -1}};
    for (auto parse : {CNeiMengGuProtocol::ParseB5, CNeiMengGuProtocol::ParseB5Alt}) {
        RunCases<B5Record>(parse, {
                                      {"full", Numbered(0xB5, 37), 37, 37, fields},
                                      {"the national 42 bytes", Numbered(0xB5, 42), 42, 37, {kObu, kStatus}},
                                      {"cut after the status", Received(Hex("b5 01020304 05")), 11, 37, {}},
                                  });
    }
}

// A B7 with the given status and count byte and `held` records, record r
// filled with r + 1.
Bytes B7(unsigned char count, int held, unsigned char status = 0x00)
{
    Bytes body = Hex("b7 01020304");
    body.push_back(status);
    body.push_back(count);
    // held does not depend on count, so a frame can claim more records than it carries.
    for (int r = 0; r < held; ++r)
        body.insert(body.end(), 23, static_cast<unsigned char>(r + 1));
    return Received(body);
}

TEST(NeiMengGuParsers, B7CopiesAsManyRecordsAsFitAndArrived)
{
    struct B7Case {
        const char* name;
        Bytes frame;
        int expected;
        size_t recordsCopied;
    };
    // The expected length follows the claimed count, while the copy takes the smallest of count,
    // records held and eleven. With count 3 and one record held, 35 bytes arrive, the parser
    // returns 12 + 69 = 81 and copies one record.
    const B7Case cases[] = {
        {"two records, 58 bytes", B7(2, 2), 58, 2},
        {"no record", B7(0, 0), 12, 0},
        {"eleven fill the record", B7(11, 11), 12 + 23 * 11, 11},
        {"a twelfth is dropped, the length still asks for it", B7(12, 12), 12 + 23 * 12, 11},
        {"count above what arrived", B7(3, 1), 12 + 23 * 3, 1},
        {"count 255 in a frame without records", B7(255, 0), 12 + 23 * 255, 0},
    };
    for (const B7Case& c : cases) {
        auto record = Prefilled<B7Record>();
        EXPECT_EQ(CNeiMengGuProtocol::ParseB7(&record, c.frame.data(), static_cast<int>(c.frame.size())),
                  c.expected)
            << c.name;
        ExpectFields(record, {{0, 1, -1}}, c.name);
        // The count is stored as claimed, 12 and 255 included, so it does not tell how many
        // records the record holds.
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 7),
                  testframes::Concat({Hex("01020304 00"), Bytes{c.frame[9]}}))
            << c.name;
        const size_t end = B7Record::records + 23 * c.recordsCopied;
        for (size_t p = B7Record::records; p < end; ++p)
            EXPECT_EQ(record.bytes[p], (p - B7Record::records) / 23 + 1) << c.name << ", position " << p;
        // Only whole records are copied: the check and end bytes behind the last one that arrived
        // must not show up here.
        for (size_t p = end; p < B7Record::kSize; ++p)
            EXPECT_EQ(record.bytes[p], kUntouched) << c.name << ", position " << p;
    }
}

TEST(NeiMengGuParsers, B7EndingAfterItsStatusIsTheShortForm)
{
    struct ShortCase {
        const char* name;
        Bytes frame;
        int expected;
    };
    // Length alone decides the short form, since status 00 gives the same result as an error
    // status.
    const ShortCase cases[] = {
        {"error status", Received(Hex("b7 01020304 05")), 11},
        {"status 00", Received(Hex("b7 01020304 00")), 11},
        {"one start byte", Received(Hex("b7 01020304 05"), 1), 10},
    };
    for (const ShortCase& c : cases) {
        auto record = Prefilled<B7Record>();
        EXPECT_EQ(CNeiMengGuProtocol::ParseB7(&record, c.frame.data(), static_cast<int>(c.frame.size())),
                  c.expected)
            << c.name;
        // Counting back from the end skips the check and end bytes and finds the OBUID and status
        // with one start byte as well as with two.
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 6), Bytes(c.frame.end() - 7, c.frame.end() - 2)) << c.name;
        ExpectFields(record, {{0, 1, -1}, {6, B7Record::kSize - 6, -1}}, c.name);
    }
    // One byte more is no short form: the count byte asks for its records.
    const Bytes twelve = Numbered(0xB7, 12);
    auto record = Prefilled<B7Record>();
    // The count byte lies at offset 9 and so holds 9.
    EXPECT_EQ(CNeiMengGuProtocol::ParseB7(&record, twelve.data(), 12), 12 + 23 * 9);
    const Bytes oneStart = NumberedOneStart(0xB7, 11);
    // With a single start byte the count moves to offset 8 and holds 8.
    EXPECT_EQ(CNeiMengGuProtocol::ParseB7(&record, oneStart.data(), 11), 11 + 23 * 8);
}

}  // namespace
