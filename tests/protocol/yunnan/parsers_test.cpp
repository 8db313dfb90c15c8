/*
 * Checks where the YunNan parsers put the bytes of a received frame and which length they return.
 * A Field row gives the record position, the number of bytes and the first expected value; as a
 * numbered frame holds its own indexes, that value is also the frame offset, and -1 stands for
 * bytes that must keep the prefill. A case row gives the length passed in and the length expected
 * back, for instance 50 for a B2 of 49 bytes. B7 is checked by hand because its length depends on
 * a count byte.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/yunnan/yunnanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::Prefilled;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::NumberedOneStart;
using testframes::Received;

// Reads as: record positions 1-4 hold frame bytes 4-7. B6 and B9 put the OBU elsewhere and have
// rows of their own.
const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(YunNanParsers, B2WithTheBoundCardAndItsShortForm)
{
    // Everything sits 3 below its frame offset: the bound card at 35-44 goes to 32-41. The last
    // data byte, 47, lands at 44, and 45-47 stay unwritten.
    const std::vector<Field> full = {kObu,        kStatus,     {6, 8, 9},    {14, 1, 17}, {15, 1, 18}, {16, 8, 19},
                                     {24, 4, 27}, {28, 4, 31}, {32, 10, 35}, {42, 1, 45}, {43, 2, 46}, {45, 3, -1}};
    RunCases<B2Record>(CYunNanProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 50), 50, 50, full},
                           {"one start byte", NumberedOneStart(0xB2, 49), 49, 49, {{45, 3, -1}}},
                           {"11 bytes with status 00", Received(Hex("b2 04050607 00")), 11, 11, {{6, 42, -1}}},
                           {"11 bytes with an error status", Received(Hex("b2 04050607 05")), 11, 11, {{6, 42, -1}}},
                           {"49 bytes fail on their length", Numbered(0xB2, 49), 49, 50, {kObu, kStatus}},
                       });
}

TEST(YunNanParsers, B3KeepsTheVehicleFieldsAndIsAlways70)
{
    const std::vector<Field> fields = {kObu, kStatus, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24}, {22, 22, -1}};
    RunCases<B3Record>(CYunNanProtocol::ParseB3,
                       {
                           {"full", Numbered(0xB3, 70), 70, 70, fields},
                           {"an 11-byte error form", Received(Hex("b3 01020304 05")), 11, 70, {}},
                       });
}

TEST(YunNanParsers, B4CarriesBothCardFilesAndTheMarkStation)
{
    // The 0015 file moves from 14-56 to 17-59 and the 0019 file from 57-99 to 133-175, so the
    // shift is not constant in this record; the mark station goes from 100-108 to 177-185.
    const std::vector<Field> fields = {kObu,         kStatus,      {6, 1, 13},   {7, 2, -1},    {9, 4, 9},
                                       {13, 4, -1},  {17, 43, 14}, {60, 73, -1}, {133, 43, 57}, {176, 1, -1},
                                       {177, 9, 100}, {186, 26, -1}, {0, 1, -1}};
    RunCases<B4Record>(CYunNanProtocol::ParseB4,
                       {
                           {"full", Numbered(0xB4, 111), 111, 111, fields},
                           {"an 11-byte error form", Received(Hex("b4 01020304 05")), 11, 111, {{7, 2, -1}}},
                       });
}

TEST(YunNanParsers, B5InTheOrderWriteTimeTerminalTimeTypeTacSerialsBalance)
{
    const std::vector<Field> full = {kObu,        kStatus,     {6, 4, 9},   {10, 6, 13}, {16, 7, 19}, {23, 1, 26},
                                     {24, 4, 27}, {28, 2, 31}, {30, 4, 33}, {34, 4, 37}, {38, 6, -1}, {0, 1, -1}};
    // The short form fills the record up to the terminal at 10-15 and leaves 16-43 alone. At 22
    // bytes neither form fits and the parser asks for 43.
    const std::vector<Field> terminalOnly = {kObu, kStatus, {6, 4, 9}, {10, 6, 13}, {16, 28, -1}};
    RunCases<B5Record>(CYunNanProtocol::ParseB5, {
                                                     {"full", Numbered(0xB5, 43), 43, 43, full},
                                                     {"ends after the terminal", Numbered(0xB5, 21), 21, 21,
                                                      terminalOnly},
                                                     {"one byte more", Numbered(0xB5, 22), 22, 43, {}},
                                                 });
    RunCases<B5Record>(CYunNanProtocol::ParseB5Alt, {
                                                        {"full", Numbered(0xB5, 43), 43, 43, full},
                                                        {"no short form", Numbered(0xB5, 21), 21, 43, {}},
                                                    });
}

TEST(YunNanParsers, B6KeepsTheWhole000AFile)
{
    // The OBU goes to 97, not 1, and 117-199 take 83 bytes from frame offset 9: one for the free
    // type, two for the interval count and 80 for the intervals.
    const std::vector<Field> fields = {{97, 4, 4},   {101, 15, -1},  {116, 1, 8},
                                       {117, 83, 9}, {200, 368, -1}, {0, 97, -1}};
    RunCases<B6Record>(CYunNanProtocol::ParseB6,
                       {
                           {"full", Numbered(0xB6, 94), 94, 94, fields},
                           {"an 11-byte error form", Received(Hex("b6 01020304 05")), 11, 94, {{0, 97, -1}}},
                       });
}

TEST(YunNanParsers, B9CarriesTheOfflineTradeSerial)
{
    // This record starts with the OBU at 0, so its positions run 4 below the frame offsets.
    const std::vector<Field> fields = {{0, 4, 4}, {4, 1, 8}, {5, 2, 9}, {7, 1, -1}};
    RunCases<B9Record>(CYunNanProtocol::ParseB9,
                       {
                           {"full", Numbered(0xB9, 13), 13, 13, fields},
                           {"cut after the status", Received(Hex("b9 01020304 05")), 11, 13, {{7, 1, -1}}},
                       });
}

// A B7 with the status, the count byte and `held` records, record r filled
// with r + 1.
Bytes B7(unsigned char count, int held)
{
    Bytes body = Hex("b7 01020304 00");
    body.push_back(count);
    for (int r = 0; r < held; ++r)
        body.insert(body.end(), 23, static_cast<unsigned char>(r + 1));
    return Received(body);
}

TEST(YunNanParsers, B7RecordsStayInsideTheRecordWhateverTheCount)
{
    struct B7Case {
        const char* name;
        Bytes frame;
        int expected;
        size_t recordsCopied;
    };
    // The length is 12 plus 23 per counted record, so count 2 gives 58 and count 255 gives 5877.
    // The copy is bounded separately, by room for 11 records and by the bytes the frame really
    // holds, so the row with count 255 copies nothing.
    const B7Case cases[] = {
        {"count 0", B7(0, 0), 12, 0},
        {"count 2", B7(2, 2), 58, 2},
        {"a twelfth record is dropped, the length still asks for it", B7(12, 12), 12 + 23 * 12, 11},
        {"count 255 without records", B7(255, 0), 12 + 23 * 255, 0},
        {"ends after its status", Received(Hex("b7 01020304 05")), 11, 0},
    };
    for (const B7Case& c : cases) {
        const Bytes& frame = c.frame;
        auto record = Prefilled<B7Record>();
        EXPECT_EQ(CYunNanProtocol::ParseB7(&record, frame.data(), static_cast<int>(frame.size())), c.expected)
            << c.name;
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 5), Hex("01020304")) << c.name;
        const size_t end = B7Record::records + 23 * c.recordsCopied;
        for (size_t p = B7Record::records; p < end; ++p)
            EXPECT_EQ(record.bytes[p], (p - B7Record::records) / 23 + 1) << c.name << ", position " << p;
        for (size_t p = end; p < B7Record::kSize; ++p)
            EXPECT_EQ(record.bytes[p], kUntouched) << c.name << ", position " << p;
    }
}

}  // namespace
