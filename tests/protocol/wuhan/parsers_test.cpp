/*
 * Checks where the CWuHanProtocol parsers put the bytes of a received frame in the B2 to B8
 * records. A case gives the frame, its length, the expected return value and a list of fields; the
 * records are prefilled, so bytes a parser must not write can be told from zeros it stores. The
 * return value is the length the parser expects, whatever length came in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/wuhan/wuhanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::Prefilled;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using testframes::Bytes;
using testframes::Cut;
using testframes::Hex;
using testframes::Numbered;
using testframes::Received;

// A field is record offset, size and frame offset; a frame offset of -1 means the bytes keep their
// prefill. Here record bytes 1 to 4 come from frame bytes 4 to 7.
const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(WuHanParsers, B2FullAndShortForms)
{
    const std::vector<Field> full = {kObu,        kStatus,     {6, 8, 9},   {14, 1, 17},  {15, 1, 18},
                                     {16, 8, 19}, {24, 4, 27}, {28, 4, 31}, {42, 1, 35},  {43, 2, 36},
                                     {32, 10, -1}, {45, 3, -1}, {0, 1, -1}};
    // A short B2 is accepted with its own length, 11, and leaves record bytes 6 to 47 untouched.
    const std::vector<Field> headOnly = {kObu, kStatus, {6, 42, -1}};
    RunCases<B2Record>(CWuHanProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 40), 40, 40, full},
                           {"short, any status", Numbered(0xB2, 11), 11, 11, headOnly},
                           {"38 bytes asks for 40", Numbered(0xB2, 38), 38, 40, {kObu, kStatus}},
                       });
}

TEST(WuHanParsers, B3KeepsTheNationalVehicleFieldsOnly)
{
    RunCases<B3Record>(CWuHanProtocol::ParseB3,
                       {
                           {"full", Numbered(0xB3, 70), 70, 70,
                            {kObu, kStatus, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24}, {22, 22, -1}}},
                           {"cut after the status", Received(Hex("b3 01020304 05")), 11, 70, {}},
                       });
}

TEST(WuHanParsers, B4WithThe0019And000AFiles)
{
    // The record order is not the frame order: the 0019 file at frame byte 56 goes to 133, behind
    // the 000A file from 99, which goes to 63. Record byte 150 is thus byte 17 of the 0019 file.
    RunCases<B4Record>(CWuHanProtocol::ParseB4,
                       {
                           {"full", Numbered(0xB4, 149), 149, 149,
                            {kObu, kStatus, {6, 3, -1}, {9, 4, 9}, {13, 4, -1}, {17, 43, 13}, {60, 3, -1},
                             {63, 48, 99}, {111, 22, -1}, {133, 43, 56}, {176, 36, -1}, {0, 1, -1}}},
                           {"cut after the status", Received(Hex("b4 01020304 05")), 11, 149, {{6, 3, -1}}},
                       });
}

TEST(WuHanParsers, B5AndB8)
{
    const std::vector<Field> b5 = {kObu,        kStatus,     {6, 4, 31},  {10, 6, -1}, {16, 7, 9},  {23, 1, 22},
                                   {24, 4, 27}, {28, 2, 20}, {30, 4, 16}, {34, 4, 23}, {38, 6, -1}, {0, 1, -1}};
    RunCases<B5Record>(CWuHanProtocol::ParseB5,
                       {
                           {"full", Numbered(0xB5, 37), 37, 37, b5},
                           {"cut after the status", Received(Hex("b5 01020304 05")), 11, 37, {}},
                       });
    // The alternative slot holds the same parser.
    EXPECT_EQ(CWuHanProtocol::ParseB5Alt, &CWuHanProtocol::ParseB5);
    // B8Record has no leading byte before the OBUID, so kObu and kStatus, which start at 1, do not
    // fit.
    RunCases<B8Record>(CWuHanProtocol::ParseB8,
                       {
                           {"full", Numbered(0xB8, 11), 11, 11, {{0, 4, 4}, {4, 1, 8}, {5, 3, -1}}},
                           {"12 bytes asks for 11", Numbered(0xB8, 12), 12, 11, {{0, 4, 4}, {4, 1, 8}}},
                       });
}

// A cut frame lies in memory of exactly its length: the parsers read only
// what arrived, store 00 for the rest of their fields and stay in the record.
TEST(WuHanParsers, ACutFrameStoresZerosPastWhatArrived)
{
    // Bytes 0 to 59 arrive. The 0019 file starts at 56, so four of its bytes land in 133 to 136
    // and the rest become 00; the 000A file at 99 is missing entirely.
    const Bytes b4 = Cut(Numbered(0xB4, 149), 60);
    auto record = Prefilled<B4Record>();
    EXPECT_EQ(CWuHanProtocol::ParseB4(&record, b4.data(), static_cast<int>(b4.size())), 149);
    EXPECT_EQ(record.bytes[133], 56);
    EXPECT_EQ(record.bytes[136], 59);
    for (size_t p = 137; p < 176; ++p)
        EXPECT_EQ(record.bytes[p], 0x00) << p;
    for (size_t p = 63; p < 111; ++p)
        EXPECT_EQ(record.bytes[p], 0x00) << p;
    EXPECT_EQ(record.bytes[176], kUntouched);

    // Ends at byte 5, inside the OBUID: its second byte is still stored, while the status at byte
    // 8 becomes 00.
    const Bytes b8 = Cut(Numbered(0xB8, 11), 6);
    auto end = Prefilled<B8Record>();
    EXPECT_EQ(CWuHanProtocol::ParseB8(&end, b8.data(), 6), 11);
    EXPECT_EQ(end.bytes[B8Record::obuId + 1], 5);
    EXPECT_EQ(end.bytes[B8Record::status], 0x00);
}

}  // namespace
