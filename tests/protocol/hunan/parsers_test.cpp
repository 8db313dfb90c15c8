/*
 * Checks how 湖南 frames are copied into the records, using tables that RunCases compares. A field
 * gives its name, its offset and size in the record, and its offset in the frame. A case gives the
 * frame, the length the parser must return, the fields to compare and the record ranges, both ends
 * included, that must stay untouched. The returned length is the one the parser wants, so a frame
 * of the wrong size shows as a result that differs from its own size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/hunan/hunanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::named::Case;
using parsecases::named::Field;
using parsecases::named::RunCases;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;

// The length byte, OBUID and status, one byte later than in 广西.
const std::vector<Field> kHead = {{"length", 0, 1, 4}, {"obuId", 1, 4, 5}, {"status", 5, 1, 9}};

std::vector<Field> With(std::vector<Field> fields)
{
    // The head fills record offsets 0-5, which is why the tables below name only offsets from 6
    // on.
    fields.insert(fields.begin(), kHead.begin(), kHead.end());
    return fields;
}

// The 12-byte error form: type, length, OBUID 05..08, status 09.
Bytes Short(unsigned char type)
{
    // The values match those of a numbered frame at the same offsets, so kHead fits both. Seven
    // body bytes and five framing bytes make the 12.
    return testframes::Received({type, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09});
}

TEST(HuNanParsers, B2IsShortByItsLengthAlone)
{
    const auto all = With({
        {"issuerId", 6, 8, 10},       {"contractType", 14, 1, 18}, {"contractVersion", 15, 1, 19},
        {"contractSerial", 16, 8, 20}, {"startDate", 24, 4, 28},   {"expiryDate", 28, 4, 32},
        {"boundCardNo", 32, 10, 36},  {"deviceType", 42, 1, 46},   {"obuStatus", 43, 2, 47},
    });
    // The 12-byte frame is accepted as short although its length byte says 04. The national form
    // has no length byte and is 11 bytes long, so the answer is 51, the size wanted.
    RunCases<B2Record>(
        {
            {"51 bytes", Numbered(0xB2, 51), 51, all, {{45, 47}}},
            {"12 bytes, whatever the status", Short(0xB2), 12, kHead, {{6, 47}}},
            {"the national short form", testframes::Received(Hex("b2 04050607 00")), 51, {}, {}},
        },
        &CHuNanProtocol::ParseB2);
}

TEST(HuNanParsers, B3KeepsTheNationalFieldsOfA71ByteFrame)
{
    const auto fields = With({{"plate", 6, 12, 10},
                              {"plateColour", 18, 2, 22},
                              {"vehicleClass", 20, 1, 24},
                              {"userType", 21, 1, 25}});
    // The 12-byte frame still fills the head, but the answer stays 71 and so does not match its
    // size.
    RunCases<B3Record>(
        {
            {"71 bytes", Numbered(0xB3, 71), 71, fields, {{22, 43}}},
            {"no short form", Short(0xB3), 71, kHead, {}},
        },
        &CHuNanProtocol::ParseB3);
}

TEST(HuNanParsers, B4KeepsBothLengthsAndThe43ByteHeadedPassStationFile)
{
    // The two length bytes stand before their files in the frame, at 15 and 59, but go behind both
    // files in the record, to 201 and 202.
    const auto fields = With({{"cardType", 6, 1, 10},
                              {"balance", 9, 4, 11},
                              {"issue length", 201, 1, 15},
                              {"file0015", 17, 43, 16},
                              {"pass-station length", 202, 1, 59},
                              {"file0019", 133, 43, 60}});
    // No physical card type, trade type or physical card number.
    RunCases<B4Record>(
        {
            {"105 bytes", Numbered(0xB4, 105), 105, fields, {{7, 8}, {13, 16}, {60, 132}, {176, 200}, {203, 211}}},
            {"no short form", Short(0xB4), 105, kHead, {}},
        },
        &CHuNanProtocol::ParseB4);
}

TEST(HuNanParsers, B5KeepsTheSecondWriteTime)
{
    // The frame has one write time at 10-13 and another at 42-45. The record must hold 2a 2b 2c
    // 2d, not 0a 0b 0c 0d.
    const auto fields = With({
        {"psamTerminalNo", 10, 6, 14}, {"tradeTime", 16, 7, 20},      {"psamTradeSerial", 30, 4, 27},
        {"cardTradeSerial", 28, 2, 31}, {"tradeType", 23, 1, 33},     {"balanceAfter", 34, 4, 34},
        {"tac", 24, 4, 38},            {"writeTime", 6, 4, 42},
    });
    for (auto parse : {CHuNanProtocol::ParseB5, CHuNanProtocol::ParseB5Alt})
        RunCases<B5Record>({{"48 bytes", Numbered(0xB5, 48), 48, fields, {{38, 43}}},
                            {"no short form", Short(0xB5), 48, kHead, {}}},
                           parse);
}

TEST(HuNanParsers, AnyB9PassesAndNothingIsKept)
{
    for (int length : {7, 11, 13, 40}) {
        // The length passed in comes back as it is, so no size is refused, and the prefilled bytes
        // show that nothing was written.
        const Bytes frame = Numbered(0xB9, length);
        auto record = parsecases::Prefilled<B9Record>();
        EXPECT_EQ(CHuNanProtocol::ParseB9(&record, frame.data(), length), length);
        EXPECT_EQ(Bytes(record.bytes, record.bytes + B9Record::kSize), Bytes(B9Record::kSize, kUntouched));
    }
}

}  // namespace
