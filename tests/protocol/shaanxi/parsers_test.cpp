/*
 * Checks which B2 bytes the ShaanXi parser copies into its record, and which frame length it
 * expects, for complete, short and wrongly sized frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/shaanxi/shaanxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using testframes::Hex;
using testframes::Numbered;
using testframes::Received;

TEST(ShaanXiParsers, B2FullAndShortForms)
{
    // Each entry gives record offset, byte count and frame offset, with -1 for bytes that must
    // stay untouched. {42, 1, 35} means frame byte 35 lands at record offset 42.
    const Field obu{1, 4, 4}, status{5, 1, 8};
    const std::vector<Field> full = {obu,         status,      {6, 8, 9},   {14, 1, 17}, {15, 1, 18}, {16, 8, 19},
                                     {24, 4, 27}, {28, 4, 31}, {42, 1, 35}, {43, 2, 36}, {32, 10, -1}, {45, 3, -1}};
    // The numbered 40-byte frame has status 08 and is still copied in full. At 38 or 41 bytes the
    // expected length stays 40, and just the OBU number and status are checked.
    RunCases<B2Record>(CShaanXiProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 40), 40, 40, full},
                           {"short error form", Received(Hex("b2 01020304 05")), 11, 11, {{6, 40, -1}}},
                           {"heartbeat", Received(Hex("b2 01020304 80")), 11, 11, {{6, 40, -1}}},
                           {"38 bytes", Numbered(0xB2, 38), 38, 40, {obu, status}},
                           {"41 bytes", Numbered(0xB2, 41), 41, 40, {obu, status}},
                       });
}

}  // namespace
