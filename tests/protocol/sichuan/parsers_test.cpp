/*
 * Checks where the Sichuan parsers put each frame byte in their records, and the frame length they
 * return as the expected one. RunCases takes a case's name, frame, received length, expected
 * return value and field list. A Field gives a record offset, a byte count and the frame index the
 * bytes come from, with -1 for bytes that must keep their prefilled value. A caller can tell a
 * wrong frame by comparing the returned length with the received one; the parser still fills what
 * it can.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/sichuan/sichuanprotocol.h"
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
using testframes::WithByte;

// Record bytes 1 to 4 come from frame indexes 4 to 7. Record byte 0 is not written by the parsers,
// which the {0, 1, -1} entries check.
const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(SiChuanParsers, B2FullAndShortForms)
{
    // The -1 entries are the gaps: 14-15, 32-41 and 45-47 belong to the record but have no source
    // in this variant's B2.
    const std::vector<Field> full = {kObu,        kStatus,     {6, 8, 9},   {16, 8, 17}, {24, 4, 25}, {28, 4, 29},
                                     {42, 1, 33}, {43, 2, 34}, {14, 2, -1}, {32, 10, -1}, {45, 3, -1}, {0, 1, -1}};
    const std::vector<Field> headOnly = {kObu, kStatus, {6, 42, -1}};
    // The short form depends on length and status together. With 11 bytes and status 08 the parser
    // returns 11, so the lengths agree; with status 00 it returns 38, so 11 received bytes do not
    // match.
    RunCases<B2Record>(CSiChuanProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 38), 38, 38, full},
                           // Its error form: the trade thread stops it with C2.
                           {"11 bytes with an error status", Numbered(0xB2, 11), 11, 11, headOnly},
                           // Not the error form: the trade fails on its length.
                           {"11 bytes with status 00", WithByte(Numbered(0xB2, 11), 8, 0x00), 11, 38, {kObu}},
                           {"longer than either form", Numbered(0xB2, 40), 40, 38, full},
                       });
}

TEST(SiChuanParsers, B3B4AndB7KnowOnlyTheirFullLength)
{
    // The engine number takes frame indexes 25 to 40 and lands at record 22 to 37. A B3 cut after
    // its status still returns 70, whatever that status is, unlike B2.
    RunCases<B3Record>(CSiChuanProtocol::ParseB3,
                       {
                           {"B3 full", Numbered(0xB3, 70), 70, 70,
                            {kObu, kStatus, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24}, {22, 16, 25},
                             {38, 6, -1}, {0, 1, -1}}},
                           {"B3 cut after the status", Received(Hex("b3 01020304 05")), 11, 70, {}},
                       });
    // The card data goes to 17-65 and the 0019 file, frame indexes 69 to 111, to 133-175. The gap
    // at 66-132 stays untouched.
    RunCases<B4Record>(CSiChuanProtocol::ParseB4,
                       {
                           {"B4 full", Numbered(0xB4, 114), 114, 114,
                            {kObu, kStatus, {6, 1, 9}, {7, 1, 10}, {8, 1, 11}, {9, 4, 12}, {13, 4, 16},
                             {17, 49, 20}, {66, 67, -1}, {133, 43, 69}, {176, 36, -1}, {0, 1, -1}}},
                           {"B4 cut after the status", Received(Hex("b4 01020304 05")), 11, 114, {}},
                       });
    // B7 has no OBU number, so its status is at frame index 4 instead of 8. It still goes to
    // record byte 5, and the OBU bytes before it stay untouched.
    RunCases<B7Record>(CSiChuanProtocol::ParseB7,
                       {
                           {"heartbeat", Numbered(0xB7, 7), 7, 7, {{5, 1, 4}, {0, 5, -1}, {6, 258, -1}}},
                           {"a longer B7 still asks for 7", Numbered(0xB7, 12), 12, 7, {{5, 1, 4}, {6, 258, -1}}},
                       });
}

TEST(SiChuanParsers, B5FormsByParser)
{
    const std::vector<Field> head = {kObu, kStatus, {6, 4, 9}, {10, 6, 13}};
    std::vector<Field> full = head;
    full.insert(full.end(), {{16, 7, 19}, {23, 1, 26}, {24, 4, 27}, {28, 2, 31}, {30, 4, 33}, {34, 4, 37},
                             {38, 6, -1}, {0, 1, -1}});
    std::vector<Field> terminalOnly = head;
    terminalOnly.push_back({16, 28, -1});
    // ParseB5 accepts 21 bytes as a form of its own and returns 21. ParseB5Alt returns 43 for the
    // same frame, yet both store the head.
    RunCases<B5Record>(CSiChuanProtocol::ParseB5,
                       {
                           {"full", Numbered(0xB5, 43), 43, 43, full},
                           {"ends after the terminal number", Numbered(0xB5, 21), 21, 21, terminalOnly},
                           {"cut after the status", Received(Hex("b5 01020304 05")), 11, 43, {}},
                       });
    RunCases<B5Record>(CSiChuanProtocol::ParseB5Alt,
                       {
                           {"alt, full", Numbered(0xB5, 43), 43, 43, full},
                           {"alt knows no 21-byte form", Numbered(0xB5, 21), 21, 43, head},
                       });
}

// A cut frame lies in memory of exactly its length: the parsers read only
// what arrived, store 00 for the rest of their fields and stay in the record.
TEST(SiChuanParsers, ACutFrameStoresZerosPastWhatArrived)
{
    const Bytes b4 = Cut(Numbered(0xB4, 114), 40);
    auto record = Prefilled<B4Record>();
    EXPECT_EQ(CSiChuanProtocol::ParseB4(&record, b4.data(), static_cast<int>(b4.size())), 114);
    // Card bytes sit three places lower in the record than in the frame. The last byte that
    // arrived, index 39, is therefore record byte 36, and zeros start at 37.
    for (size_t p = 17; p < 37; ++p)
        EXPECT_EQ(record.bytes[p], p + 3) << p;
    for (size_t p = 37; p < 66; ++p)
        EXPECT_EQ(record.bytes[p], 0x00) << p;
    for (size_t p = 133; p < 176; ++p)
        EXPECT_EQ(record.bytes[p], 0x00) << p;
    // The zeros must stop where the 0019 file's field ends, at 175.
    EXPECT_EQ(record.bytes[176], kUntouched);

    const Bytes b7 = Cut(Numbered(0xB7, 7), 4);
    auto heartbeat = Prefilled<B7Record>();
    EXPECT_EQ(CSiChuanProtocol::ParseB7(&heartbeat, b7.data(), 4), 7);
    EXPECT_EQ(heartbeat.bytes[B7Record::status], 0x00);

    // Thirty bytes end inside the engine number: indexes 25 to 29 arrived, so its sixth byte is
    // the first to be zero.
    const Bytes b3 = WithByte(Cut(Numbered(0xB3, 70), 30), 8, 0x00);
    auto vehicle = Prefilled<B3Record>();
    EXPECT_EQ(CSiChuanProtocol::ParseB3(&vehicle, b3.data(), 30), 70);
    EXPECT_EQ(vehicle.bytes[B3Record::engineNo], 25);
    EXPECT_EQ(vehicle.bytes[B3Record::engineNo + 5], 0x00);
}

}  // namespace
