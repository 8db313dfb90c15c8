/*
 * Feeds numbered frames, in which a byte's value is its own offset, to the B2 to B5 parsers of
 * CBeiJingProtocol and checks where those bytes land in the record. The return value under test is
 * the length the parser expects for the frame, which can differ from the length received. B2, B3
 * and B5 run as RunCases tables, while B4 is checked step by step because its pass-station part
 * depends on the issuer bytes inside the frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/beijing/beijingprotocol.h"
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

// The three numbers are record offset, byte count and frame offset; -1 means the record bytes must
// keep their prefill. Here record bytes 1 to 4 come from frame bytes 4 to 7, right after two start
// bytes, RSCTL and the type.
const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(BeiJingParsers, B2FullAndShortForms)
{
    // The last run copied is frame bytes 34 and 35; the BCC at 36 and the end byte at 37 bring the
    // form to 38 bytes.
    const std::vector<Field> full = {kObu,         kStatus,      {6, 8, 9},    {16, 8, 17}, {24, 4, 25},
                                     {28, 4, 29},  {42, 1, 33},  {43, 2, 34},  {14, 2, -1}, {45, 1, -1},
                                     {32, 10, -1}, {0, 1, -1}};
    const std::vector<Field> headOnly = {{6, 40, -1}};
    Bytes heartbeat = Received(Hex("b2 01020304 80"));
    RunCases<B2Record>(CBeiJingProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 38), 38, 38, full},
                           {"short, any status", Numbered(0xB2, 11), 11, 11, headOnly},
                           {"heartbeat", heartbeat, 11, 11, headOnly},
                           {"longer than either form", Numbered(0xB2, 40), 40, 38, full},
                       });
}

TEST(BeiJingParsers, B3AsTheNationalLayout)
{
    RunCases<B3Record>(CBeiJingProtocol::ParseB3,
                       {
                           {"full", Numbered(0xB3, 27), 27, 27,
                            {kObu, kStatus, {6, 12, 9}, {18, 2, 21}, {20, 1, 23}, {21, 1, 24}, {22, 1, -1}}},
                           // No short form: the cut frame fails on its length.
                           {"cut after the status", Received(Hex("b3 01020304 05")), 11, 27, {}},
                       });
}

TEST(BeiJingParsers, B4PassStationFormFollowsTheIssuer)
{
    Bytes local = Numbered(0xB4, 104);
    // The issuer sits in frame bytes 20 to 23. This value selects the 104-byte form, whose 0019
    // part has 39 bytes instead of 40.
    std::memcpy(local.data() + 20, Hex("b1 b1 be a9").data(), 4);
    Bytes other = Numbered(0xB4, 105);
    const std::vector<Field> card = {kObu,        kStatus,     {6, 1, 9},     {7, 1, 10}, {8, 1, 11},
                                     {9, 4, 12},  {13, 4, 16}, {21, 39, 24},  {211, 1, -1}, {60, 73, -1}};

    auto record = Prefilled<B4Record>();
    EXPECT_EQ(CBeiJingProtocol::ParseB4(&record, local.data(), 104), 104);
    ExpectFields(record, card, "local");
    // The patched bytes no longer equal their offsets, so they are compared apart from the Field
    // lists.
    EXPECT_EQ(std::memcmp(record.bytes + 17, "\xb1\xb1\xbe\xa9", 4), 0);
    EXPECT_EQ(std::memcmp(record.bytes + 203, "\xb1\xb1\xbe\xa9", 4), 0) << "issuer copy";
    ExpectFields(record, {{207, 4, 24}, {133, 39, 63}, {172, 1, -1}}, "local 0019");

    // Without a fresh prefill, equal values left by the first parse could hide a field that the
    // second one fails to write.
    record = Prefilled<B4Record>();
    EXPECT_EQ(CBeiJingProtocol::ParseB4(&record, other.data(), 105), 105);
    ExpectFields(record, card, "other");
    ExpectFields(record, {{17, 4, 20}, {203, 8, 20}, {133, 40, 63}, {173, 1, -1}}, "other 0019");

    // No short form: a cut B4 asks for its full length.
    const Bytes cut = Received(Hex("b4 01020304 05"));
    record = Prefilled<B4Record>();
    EXPECT_EQ(CBeiJingProtocol::ParseB4(&record, cut.data(), 11), 105);
    EXPECT_EQ(record.bytes[B4Record::status], 0x05);
}

TEST(BeiJingParsers, B5FormsByParser)
{
    const std::vector<Field> head = {kObu, kStatus, {6, 4, 9}, {10, 6, 13}};
    std::vector<Field> full = head;
    full.insert(full.end(), {{16, 7, 19}, {23, 1, 26}, {24, 4, 27}, {28, 2, 31}, {30, 4, 33}, {34, 4, 37},
                             {38, 6, -1}, {0, 1, -1}});
    std::vector<Field> terminalOnly = head;
    // In 21 bytes the body ends at frame byte 18, so record bytes 16 to 43 must stay untouched.
    terminalOnly.push_back({16, 28, -1});

    RunCases<B5Record>(CBeiJingProtocol::ParseB5,
                       {
                           {"full", Numbered(0xB5, 43), 43, 43, full},
                           {"ends after the terminal number", Numbered(0xB5, 21), 21, 21, terminalOnly},
                           {"cut after the status", Received(Hex("b5 01020304 05")), 11, 43, {}},
                       });
    RunCases<B5Record>(CBeiJingProtocol::ParseB5Alt,
                       {
                           {"alt, full", Numbered(0xB5, 43), 43, 43, full},
                           {"alt knows no 21-byte form", Numbered(0xB5, 21), 21, 43, head},
                       });
}

}  // namespace
