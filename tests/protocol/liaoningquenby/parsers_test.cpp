/*
 * Checks which frame bytes the B2, B4 and B5 parsers copy into their records and which length they
 * return. A Field gives a record position, a byte count and the frame offset it comes from, with
 * -1 for positions that take nothing from the frame. The returned length is what the content calls
 * for, so a frame of another length can be told by comparing the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::offsets::Case;
using parsecases::offsets::Field;
using parsecases::offsets::RunCases;
using testframes::Bytes;
using testframes::Numbered;
using testframes::WithByte;

const Field kObu{1, 4, 4};
const Field kStatus{5, 1, 8};

// A good B4 (status 00) of a card type and trade type.
Bytes GoodB4(int length, unsigned char cardType, unsigned char tradeType)
{
    // The numbered byte at offset 8 would be 08, an error status that ends the parse, so it has to
    // be set to 00 first.
    return WithByte(WithByte(WithByte(Numbered(0xB4, length), 8, 0x00), 9, cardType), 11, tradeType);
}

TEST(LiaoNingQuenbyParsers, B4BringsThe0019PartByCardAndTradeType)
{
    // OBUID, the type bytes the case sets, balance, physical card number and
    // the 0015 file.
    const std::vector<Field> card = {kObu, {7, 1, 10}, {9, 4, 12}, {13, 4, 16}, {17, 43, 20}, {60, 73, -1}};
    // Puts the common card fields before the case's own. The 0019 part starts at record position
    // 133, and what a case leaves unfilled runs to the end at 212: 40 bytes leave 39 positions, 32
    // leave 47 and none leaves 79.
    auto with = [&card](std::vector<Field> more) {
        more.insert(more.begin(), card.begin(), card.end());
        return more;
    };
    RunCases<B4Record>(
        CLiaoNingQuenbyProtocol::ParseB4,
        {
            {"composite trade: the 40-byte block", GoodB4(105, 0x00, 0x10), 105, 105,
             with({{133, 40, 63}, {173, 39, -1}})},
            {"card type 01: the 32-byte cut body", GoodB4(97, 0x01, 0x00), 97, 97,
             with({{133, 32, 63}, {165, 47, -1}})},
            {"an ordinary CPU-card trade brings none", GoodB4(65, 0x00, 0x00), 65, 65, with({{133, 79, -1}})},
            {"nor does another card", GoodB4(65, 0x02, 0x00), 65, 65, with({{133, 79, -1}})},
            // Parsed to 65, so the longer frame fails on its length.
            {"an ordinary trade of 105 bytes", GoodB4(105, 0x00, 0x00), 105, 65, with({{133, 79, -1}})},
            {"an error status ends after itself", Numbered(0xB4, 11), 11, 11, {kObu, kStatus, {6, 206, -1}}},
            {"whatever the length", Numbered(0xB4, 105), 105, 11, {kObu, kStatus, {6, 206, -1}}},
        });
}

TEST(LiaoNingQuenbyParsers, B2AndB5AsTianJinReadsThem)
{
    // The length picks the form here, not the status: both frames carry 08 at offset 8, yet the
    // 38-byte one is read in full.
    RunCases<B2Record>(CLiaoNingQuenbyProtocol::ParseB2,
                       {
                           {"full", Numbered(0xB2, 38), 38, 38, {kObu, kStatus, {16, 8, 17}, {14, 2, -1}}},
                           {"short form", Numbered(0xB2, 11), 11, 11, {kObu, kStatus, {6, 42, -1}}},
                       });
    const std::vector<Field> head = {kObu, kStatus, {6, 4, 9}, {10, 6, 13}};
    RunCases<B5Record>(CLiaoNingQuenbyProtocol::ParseB5,
                       {
                           {"full", Numbered(0xB5, 43), 43, 43, {kObu, {6, 32, 9}}},
                           {"ends after the terminal number", Numbered(0xB5, 21), 21, 21, head},
                       });
    // The head fields are still copied, but the returned 43 does not match the 21 bytes received.
    RunCases<B5Record>(CLiaoNingQuenbyProtocol::ParseB5Alt,
                       {{"alt knows no 21-byte form", Numbered(0xB5, 21), 21, 43, head}});
}

}  // namespace
