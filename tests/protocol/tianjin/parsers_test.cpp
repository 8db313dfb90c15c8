/*
 * Checks which record bytes the Tianjin parsers fill and the frame length they return as the
 * expected one. The cases hold a frame, its received length, the expected return value and a list
 * of fields: record offset, count and source index, or -1 for bytes that must stay untouched. In
 * numbered frames the source index is also the value to find. The returned length can differ from
 * the received one, which marks the frame as unfit although its leading fields are stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/tianjin/tianjinprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::offsets::Case;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::Received;
using testframes::WithByte;

const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

TEST(TianJinParsers, B2WithoutContractFieldsAndItsShortForm)
{
    // Record bytes 14-15 and 45 have no source in this B2 and keep their prefilled value.
    const std::vector<Field> full = {kObu,        kStatus,     {6, 8, 9},   {16, 8, 17},  {24, 4, 25},
                                     {28, 4, 29}, {42, 1, 33}, {43, 2, 34}, {14, 2, -1}, {45, 1, -1}};
    // Here 11 bytes are enough for the short form, whatever the status. The Sichuan parser asks
    // for 38 when the status is 00.
    RunCases<B2Record>(CTianJinProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 38), 38, 38, full},
                           // Taken by its length, even with status 00.
                           {"short with status 00", Received(Hex("b2 01020304 00")), 11, 11, {{6, 40, -1}}},
                       });
}

TEST(TianJinParsers, B4AlwaysBringsThePlain40ByteBlock)
{
    // Card files in the national order, the block at 133-172 with the class
    // at 142; nothing past it. Status, card type and trade type change
    // nothing.
    const std::vector<Field> kept = {kObu,         {7, 1, 10},   {9, 4, 12},    {13, 4, 16},
                                     {17, 43, 20}, {60, 73, -1}, {133, 40, 63}, {173, 39, -1}};
    std::vector<Field> full = kept;
    // Only the unchanged frame can also be checked for the three bytes at indexes 8, 9 and 11.
    full.insert(full.end(), {kStatus, {6, 1, 9}, {8, 1, 11}});
    const Bytes frame = Numbered(0xB4, 105);
    RunCases<B4Record>(CTianJinProtocol::ParseB4,
                       {
                           {"a card of another type", frame, 105, 105, full},
                           {"a CPU card", WithByte(WithByte(frame, 9, 0x00), 11, 0x00), 105, 105, kept},
                           {"a composite trade", WithByte(WithByte(frame, 9, 0x00), 11, 0x10), 105, 105, kept},
                           {"card type 01", WithByte(frame, 9, 0x01), 105, 105, kept},
                           {"an error status", WithByte(frame, 8, 0x05), 105, 105, kept},
                           // No short form: the cut frame fails on its length.
                           {"cut after the status", Numbered(0xB4, 11), 11, 105, {kObu, kStatus}},
                       });
}

TEST(TianJinParsers, B5EndsAfterTheTerminalNumberOnlyUnderParseB5)
{
    const std::vector<Field> head = {kObu, kStatus, {6, 4, 9}, {10, 6, 13}};
    std::vector<Field> full = head;
    full.insert(full.end(), {{16, 7, 19}, {23, 1, 26}, {24, 4, 27}, {28, 2, 31}, {30, 4, 33}, {34, 4, 37}});
    // Everything from record byte 16 on must stay untouched in the 21-byte form: its data ends at
    // index 18, the last byte of the terminal number.
    std::vector<Field> terminalOnly = head;
    terminalOnly.push_back({16, 22, -1});
    RunCases<B5Record>(CTianJinProtocol::ParseB5,
                       {
                           {"full", Numbered(0xB5, 43), 43, 43, full},
                           {"ends after the terminal number", Numbered(0xB5, 21), 21, 21, terminalOnly},
                       });
    // The Alt parser returns 43 for 21 bytes, so such a frame counts as too short there, though
    // its head is still stored.
    RunCases<B5Record>(CTianJinProtocol::ParseB5Alt,
                       {
                           {"alt, full", Numbered(0xB5, 43), 43, 43, full},
                           {"alt knows no 21-byte form", Numbered(0xB5, 21), 21, 43, head},
                       });
}

}  // namespace
