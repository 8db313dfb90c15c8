/*
 * Checks how the two 江西 variants copy received frames into their records and which frame length
 * they report. A case pairs a parser with a frame, the length it must return, the fields to
 * compare and the positions that must stay as they were; RunCases goes through such a list for one
 * start byte count. Both tests use the same field tables, written for two start bytes, so the
 * Hollin run shifts each offset down by one and adds the one field Marrick lacks, the B5 key
 * version.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "protocol/jiangxihollin/jiangxihollinprotocol.h"
#include "protocol/jiangximarrick/jiangximarrickprotocol.h"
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
using testframes::Numbered;
using testframes::Received;
using Hollin = CJiangXiHollinProtocol;
using Marrick = CJiangXiMarrickProtocol;

struct Case {
    const char* name;
    std::function<ParseResult(const Bytes&)> parse;
    Bytes frame;
    // The length the parser asks for, not the size of the frame given: a B2 cut to 20 bytes still
    // expects 37.
    int expected;
    // Frame offsets counted for two start bytes.
    std::vector<Field> fields;
    // Positions next to a copied run, or belonging to fields a short form lacks; they reveal a
    // parser that copies too far or clears the record.
    std::vector<size_t> untouched;
};

// Every field holds the frame bytes it came from (00 past a cut frame's
// end); the positions the layout leaves out keep what they held.
void RunCases(const std::vector<Case>& cases, int startBytes)
{
    // EXPECT rather than ASSERT lets the remaining positions and cases run after a mismatch, so
    // one run shows the whole damage.
    for (const Case& c : cases) {
        const ParseResult result = c.parse(c.frame);
        EXPECT_EQ(result.length, c.expected) << c.name;
        for (const Field& f : c.fields) {
            for (size_t i = 0; i < f.count; ++i) {
                // With one start byte the OBU number at table offset 4 is looked up at 4 + 1 - 2 =
                // 3; with two it stays at 4.
                const size_t at = static_cast<size_t>(f.frameOffset + startBytes - 2) + i;
                // In the B2 cut to 20 bytes the run for positions 16 to 23 starts at byte 16: four
                // bytes come from the frame, the last four must be 00.
                const unsigned char expected = at < c.frame.size() ? c.frame[at] : 0x00;
                EXPECT_EQ(result.record[f.position + i], expected) << c.name << " position " << f.position + i;
            }
        }
        for (size_t position : c.untouched)
            EXPECT_EQ(result.record[position], kUntouched) << c.name << " position " << position;
    }
}

const std::vector<Field> kHead = {{1, 4, 4}, {5, 8, 1}};
// The last run ends at offset 35; two closing bytes make 38 with two start bytes and 37 with one.
const std::vector<Field> kB2 = {{1, 4, 4}, {5, 8, 1}, {6, 9, 8}, {16, 17, 8}, {24, 25, 4}, {28, 29, 4}, {42, 33, 1},
                                {43, 34, 2}};
// Stops at offset 24 although the frame is far longer; position 22, the next one in the record,
// must stay untouched.
const std::vector<Field> kB3 = {{1, 4, 4}, {5, 8, 1}, {6, 9, 12}, {18, 21, 2}, {20, 23, 1}, {21, 24, 1}};
// The frame runs on without a gap from offset 4 to 123, but the record does not: positions 60 to
// 132 lie between the two runs of 43 bytes.
const std::vector<Field> kB4 = {{1, 4, 4},    {5, 8, 1},     {6, 9, 1},    {9, 10, 4},
                                {17, 14, 43}, {133, 57, 43}, {177, 100, 24}};
const std::vector<Field> kB5 = {{1, 4, 4},   {5, 8, 1},   {6, 9, 4},   {10, 13, 6}, {16, 19, 7},
                                {23, 26, 1}, {24, 27, 4}, {28, 31, 2}, {30, 33, 4}};
const std::vector<Field> kB5WriteTime = {{1, 4, 4}, {5, 8, 1}, {6, 9, 4}};
// Record order differs from frame order here: the status at offset 8 goes to position 116, behind
// the bytes that follow it in the frame.
const std::vector<Field> kB6 = {{97, 4, 4},   {116, 8, 1},  {101, 9, 8},  {109, 17, 7}, {323, 24, 1},
                                {324, 25, 1}, {325, 26, 4}, {329, 30, 4}, {333, 34, 4}};
// No contract type, version or OBU type; no physical card type, trade type
// or physical card number; no balance after the trade.
const std::vector<size_t> kB2Left = {14, 15, 45};
const std::vector<size_t> kB4Left = {7, 8, 13, 14, 15, 16, 176, 201};

Bytes Short(const char* fields, int startBytes) { return Received(Hex(fields), startBytes); }

TEST(JiangXiHollinParsers, FieldsLengthsShortFormsAndCutFrames)
{
    const auto frame = [](unsigned char type, int length) { return Numbered(type, length, 1); };
    const Bytes b5 = frame(0xB5, 39);
    // Extended on a copy, because Marrick's cases compare against kB5 without the key version.
    std::vector<Field> b5KeyVersion = kB5;
    // Table offset 37 is byte 36 of a one-start frame, the last one before the two closing bytes
    // of the 39.
    b5KeyVersion.push_back({38, 37, 1});
    RunCases({
            {"B2", Parser(Hollin::ParseB2), frame(0xB2, 37), 37, kB2, kB2Left},
            {"B2 short form, any status", Parser(Hollin::ParseB2), Short("b2 03040506 05", 1), 10, kHead,
             {6, 16, 42}},
            {"B2 cut", Parser(Hollin::ParseB2), Cut(frame(0xB2, 37), 20), 37, kB2, {}},
            {"B3", Parser(Hollin::ParseB3), frame(0xB3, 69), 69, kB3, {22}},
            {"B3 cut after the status", Parser(Hollin::ParseB3), Cut(frame(0xB3, 69), 10), 69, kB3, {}},
            {"B4", Parser(Hollin::ParseB4), frame(0xB4, 125), 125, kB4, kB4Left},
            {"B4 cut", Parser(Hollin::ParseB4), Cut(frame(0xB4, 125), 60), 125, kB4, kB4Left},
            {"B5", Parser(Hollin::ParseB5), b5, 39, b5KeyVersion, {34, 35, 36, 37}},
            {"B5 short form", Parser(Hollin::ParseB5), Cut(b5, 14), 14, kB5WriteTime, {10, 16, 38}},
            {"B5 alternative", Parser(Hollin::ParseB5Alt), b5, 39, b5KeyVersion, {34}},
            {"B5 alternative has no short form", Parser(Hollin::ParseB5Alt), Cut(b5, 14), 39, b5KeyVersion, {}},
            {"B6", Parser(Hollin::ParseB6), frame(0xB6, 39), 39, kB6, {96, 117, 322, 337}},
            {"B6 cut", Parser(Hollin::ParseB6), Cut(frame(0xB6, 39), 10), 39, kB6, {}},
        },
        1);
}

// Lengths are one more than Hollin's for the extra start byte, except the full B5: it gains a
// start byte and loses the key version, so both variants expect 39.
TEST(JiangXiMarrickParsers, EveryFieldOneByteLaterAndNoKeyVersion)
{
    const auto frame = [](unsigned char type, int length) { return Numbered(type, length, 2); };
    const Bytes b5 = frame(0xB5, 39);
    RunCases({
            {"B2", Parser(Marrick::ParseB2), frame(0xB2, 38), 38, kB2, kB2Left},
            {"B2 short form", Parser(Marrick::ParseB2), Short("b2 03040506 05", 2), 11, kHead, {6}},
            {"B3", Parser(Marrick::ParseB3), frame(0xB3, 70), 70, kB3, {22}},
            {"B4", Parser(Marrick::ParseB4), frame(0xB4, 126), 126, kB4, kB4Left},
            {"B5", Parser(Marrick::ParseB5), b5, 39, kB5, {34, 38}},
            {"B5 short form", Parser(Marrick::ParseB5), Cut(b5, 15), 15, kB5WriteTime, {10}},
            {"B5 alternative", Parser(Marrick::ParseB5Alt), b5, 39, kB5, {38}},
            {"B5 alternative cut to the short length", Parser(Marrick::ParseB5Alt), Cut(b5, 15), 39, kB5, {}},
            {"B6", Parser(Marrick::ParseB6), frame(0xB6, 40), 40, kB6, {96, 117}},
        },
        2);
}

}  // namespace
