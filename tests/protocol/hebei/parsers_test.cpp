/*
 * Checks how the CHeBeiProtocol parsers move bytes from a received frame into fixed record
 * layouts, and which length they return. That length is the one the layout calls for, not the one
 * passed in, so a caller finds a cut or foreign frame by comparing the two. Records are prefilled
 * with kUntouched, which lets the tests check positions a parser must leave alone as well as those
 * it fills. A field reads {record position, length, frame offset}, and an offset of -1 stands for
 * bytes that must stay untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/hebei/hebeiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::offsets::Case;
using parsecases::offsets::ExpectFields;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using parsecases::Prefilled;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::Received;

// Frame bytes 4 to 7 land at record positions 1 to 4, and the status from byte 8 at position 5. B6
// does not share these positions.
const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(HeBeiParsers, B2FullAndShortForms)
{
    // Record positions 14 and 15 have no source in this B2, so the eight bytes from frame byte 17
    // go to 16 and not to 14. The last data bytes are 34 and 35; two closing bytes make 38.
    const std::vector<Field> full = {kObu,        kStatus,     {6, 8, 9},   {16, 8, 17},  {24, 4, 25}, {28, 4, 29},
                                     {42, 1, 33}, {43, 2, 34}, {14, 2, -1}, {45, 1, -1},  {32, 10, -1}};
    // In each row the first number is the length passed in and the second the length expected
    // back. Status 05 and status 80 both select the 11-byte form, which writes nothing at
    // positions 6 to 45.
    RunCases<B2Record>(CHeBeiProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 38), 38, 38, full},
                           {"short error form", Received(Hex("b2 01020304 05")), 11, 11, {{6, 40, -1}}},
                           {"heartbeat", Received(Hex("b2 01020304 80")), 11, 11, {{6, 40, -1}}},
                       });
}

TEST(HeBeiParsers, B3KeepsTheNationalFieldsAndCountsTheVehicleData)
{
    // The vehicle data only counts towards the 70 bytes; positions 22 to 43 stay untouched. A
    // 27-byte frame still has its OBU number and status copied, but 70 comes back and does not
    // match. The empty list in the last row names no positions to check.
    RunCases<B3Record>(CHeBeiProtocol::ParseB3,
                       {
                           {"full", Numbered(0xB3, 70), 70, 70,
                            {kObu, kStatus, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24}, {22, 22, -1}}},
                           {"the national 27 bytes", Numbered(0xB3, 27), 27, 70, {kObu, kStatus}},
                           {"cut after the status", Received(Hex("b3 01020304 05")), 11, 70, {}},
                       });
}

TEST(HeBeiParsers, B4IsAlwaysACardInACompositeTrade)
{
    // Bytes 9 and 11 (09, 0b) are where the national layout has card and
    // trade type.
    const Bytes frame = Numbered(0xB4, 101);
    // Positions 6 and 8 have no entry; the card and trade type are constants and the loop below
    // checks them. The 43-byte blocks from 13 and 56 go to 17 and 133, and the gap between them,
    // 60 to 132, keeps its old bytes.
    const std::vector<Field> fields = {kObu,         kStatus,       {7, 1, -1},    {9, 4, 9},   {13, 4, -1},
                                       {17, 43, 13}, {60, 73, -1},  {133, 43, 56}, {176, 36, -1}};
    RunCases<B4Record>(CHeBeiProtocol::ParseB4, {
                                                    {"full", frame, 101, 101, fields},
                                                    {"the national 104 bytes", Numbered(0xB4, 104), 104, 101, {}},
                                                    {"cut after the status", Received(Hex("b4 01020304 05")), 11, 101,
                                                     {}},
                                                });
    // The cut frame is included because the constants do not depend on the length: they are set
    // even when the frame ends after the status.
    for (const Bytes& b4 : {frame, Received(Hex("b4 01020304 05"))}) {
        auto record = Prefilled<B4Record>();
        CHeBeiProtocol::ParseB4(&record, b4.data(), static_cast<int>(b4.size()));
        EXPECT_EQ(record.bytes[B4Record::cardType], 0x00);
        EXPECT_EQ(record.bytes[B4Record::tradeType], 0x10);
    }
}

TEST(HeBeiParsers, B5FormsByParser)
{
    // Both forms share this head. The terminal number ends at frame byte 18, so two closing bytes
    // make the short form 21 bytes long, and it must leave positions 16 to 43 alone.
    const std::vector<Field> head = {kObu, kStatus, {6, 4, 9}, {10, 6, 13}};
    std::vector<Field> full = head;
    full.insert(full.end(), {{16, 7, 19}, {23, 1, 26}, {24, 4, 27}, {28, 2, 31}, {30, 4, 33}, {34, 4, 37},
                             {38, 6, -1}, {0, 1, -1}});
    std::vector<Field> terminalOnly = head;
    terminalOnly.push_back({16, 28, -1});

    RunCases<B5Record>(CHeBeiProtocol::ParseB5,
                       {
                           {"full", Numbered(0xB5, 43), 43, 43, full},
                           {"ends after the terminal number", Numbered(0xB5, 21), 21, 21, terminalOnly},
                           {"cut after the status", Received(Hex("b5 01020304 05")), 11, 43, {}},
                       });
    // ParseB5Alt fills the same positions but asks for 43 bytes in both rows, so the 21-byte frame
    // that ParseB5 accepts does not match here.
    RunCases<B5Record>(CHeBeiProtocol::ParseB5Alt,
                       {
                           {"alt, full", Numbered(0xB5, 43), 43, 43, full},
                           {"alt knows no 21-byte form", Numbered(0xB5, 21), 21, 43, head},
                       });
}

TEST(HeBeiParsers, B6CarriesTheCardFiles0015And0019And001C)
{
    // B6Record keeps the OBU number at 97 and the status at 116, not at 1 and 5. In the frame the
    // data runs without a gap from 9, and the last four bytes start at 99: 99 + 4 + 2 closing
    // bytes = 105.
    const std::vector<Field> fields = {{97, 4, 4},    {116, 1, 8},    {201, 4, 9},    {205, 43, 13}, {248, 7, -1},
                                       {255, 43, 56}, {298, 21, -1},  {319, 4, 99},   {323, 14, -1}, {337, 126, -1},
                                       {0, 97, -1}};
    RunCases<B6Record>(CHeBeiProtocol::ParseB6,
                       {
                           {"full", Numbered(0xB6, 105), 105, 105, fields},
                           {"the national 254 bytes", Numbered(0xB6, 254), 254, 105, {}},
                           {"cut after the status", Received(Hex("b6 01020304 05")), 11, 105, {}},
                       });
}

// A B7 with the given count byte and `held` records, record r filled with
// r + 1.
Bytes B7(unsigned char count, int held)
{
    // The count ends up at frame byte 9 and may disagree with the records that follow it.
    Bytes body = Hex("b7 01020304 00");
    body.push_back(count);
    for (int r = 0; r < held; ++r)
        body.insert(body.end(), 23, static_cast<unsigned char>(r + 1));
    return Received(body);
}

TEST(HeBeiParsers, B7CopiesAsManyRecordsAsFitAndArrived)
{
    // expected follows the announced count, 12 + 23 * count, while recordsCopied is the smallest
    // of the count, the records that arrived and the 11 that fit. Count 3 with one record asks for
    // 81 bytes, received 35, and copies one record.
    struct B7Case {
        const char* name;
        Bytes frame;
        int expected;
        size_t recordsCopied;
    };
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
        EXPECT_EQ(CHeBeiProtocol::ParseB7(&record, c.frame.data(), static_cast<int>(c.frame.size())), c.expected)
            << c.name;
        ExpectFields(record, {{0, 1, -1}}, c.name);
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 7),
                  testframes::Concat({Hex("01020304 00"), Bytes{c.frame[9]}}))
            << c.name;
        // Up to end each byte must hold the fill value of its record: relative position 23 gives
        // 23 / 23 + 1 = 2, the second record. From end on nothing may have changed; with eleven
        // records there is nothing left to visit.
        const size_t end = B7Record::records + 23 * c.recordsCopied;
        for (size_t p = B7Record::records; p < end; ++p)
            EXPECT_EQ(record.bytes[p], (p - B7Record::records) / 23 + 1) << c.name << ", position " << p;
        for (size_t p = end; p < B7Record::kSize; ++p)
            EXPECT_EQ(record.bytes[p], kUntouched) << c.name << ", position " << p;
    }
}

TEST(HeBeiParsers, B7CutAfterTheStatusFailsOnItsLength)
{
    const Bytes cut = Received(Hex("b7 01020304 05"));
    auto record = Prefilled<B7Record>();
    // The count is read where the BCC stands; whatever it says, no record
    // byte arrived and none is written.
    const int expected = 12 + 23 * cut[9];
    EXPECT_EQ(CHeBeiProtocol::ParseB7(&record, cut.data(), 11), expected);
    // Even a count of 0 gives 12, so an 11-byte B7 cannot match, whatever its BCC is.
    EXPECT_NE(expected, 11);
    EXPECT_EQ(record.bytes[B7Record::status], 0x05);
    // Starts at 7 because position 6 belongs to the count, whose value is left unchecked here.
    ExpectFields(record, {{7, B7Record::kSize - 7, -1}}, "cut");
}

}  // namespace
