/*
 * Checks where the 广西 parsers put each frame byte and which record positions they leave as they
 * were. RunCases takes a frame, the expected return value, the fields and the untouched ranges.
 * The return value is the length the layout needs, so a cut frame gives more than its own size.
 * The B5 parsers are compared with the 贵州 one instead of with a field list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::named::Case;
using parsecases::named::Field;
using parsecases::named::Range;
using parsecases::named::RunCases;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::WithByte;

// A Field here is name, record position, byte count, frame offset: status is one byte from frame
// offset 8 at position 5. The count comes before the offset.
const std::vector<Field> kObuAndStatus = {{"obuId", 1, 4, 4}, {"status", 5, 1, 8}};

TEST(GuangXiParsers, B2CarriesTheBoundCardNumber)
{
    // The positions follow each other without a gap up to 44, where the two obuStatus bytes end.
    // Frame offsets run three ahead of them, since the data starts at 4 and position 0 is not
    // written.
    const std::vector<Field> all = {
        {"obuId", 1, 4, 4},          {"status", 5, 1, 8},           {"issuerId", 6, 8, 9},
        {"contractType", 14, 1, 17}, {"contractVersion", 15, 1, 18}, {"contractSerial", 16, 8, 19},
        {"startDate", 24, 4, 27},    {"expiryDate", 28, 4, 31},     {"boundCardNo", 32, 10, 35},
        {"deviceType", 42, 1, 45},   {"obuStatus", 43, 2, 46},
    };
    // Ranges include both ends, so {0, 0} is one byte. The numbered 50-byte frame has status 08
    // and is still stored in full: the parser accepts that combination, although the decoder
    // prints a mismatch for it.
    RunCases<B2Record>(
        {
            {"50 bytes", Numbered(0xB2, 50), 50, all, {{0, 0}, {45, 47}}},
            {"short error form", testframes::Received(Hex("b2 04050607 08")), 11, kObuAndStatus, {{6, 47}}},
            // 41 bytes with status 00 fails on its length.
            {"a national-length B2", WithByte(Numbered(0xB2, 41), 8, 0x00), 50, {}, {}},
        },
        &CGuangXiProtocol::ParseB2);
}

TEST(GuangXiParsers, B3StoresTheNationalFieldsOfA70ByteFrame)
{
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},          {"status", 5, 1, 8},
                                       {"plate", 6, 12, 9},         {"plateColour", 18, 2, 21},
                                       {"vehicleClass", 20, 1, 23}, {"userType", 21, 1, 24}};
    RunCases<B3Record>(
        {
            {"70 bytes", Numbered(0xB3, 70), 70, fields, {{22, 43}}},
            {"cut after the status", testframes::Received(Hex("b3 04050607 08")), 70, kObuAndStatus, {}},
        },
        &CGuangXiProtocol::ParseB3);
}

TEST(GuangXiParsers, B4AlwaysTakesTheHeadedPassStationFile)
{
    // file0019 takes frame bytes 57 to 99, three heading bytes and then the body. The vehicle
    // class at frame byte 69 therefore lands at 133 + 12 = 145.
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},        {"status", 5, 1, 8},
                                       {"balance", 9, 4, 9},      {"cardType", 6, 1, 13},
                                       {"file0015", 17, 43, 14},  {"file0019", 133, 43, 57}};
    // No physical card type, trade type or physical card number: those
    // keep what the previous B4 left.
    const std::vector<Range> kept = {{0, 0}, {7, 8}, {13, 16}, {60, 132}, {176, 211}};
    RunCases<B4Record>(
        {
            {"102 bytes", Numbered(0xB4, 102), 102, fields, kept},
            {"whatever the card type", WithByte(Numbered(0xB4, 102), 13, 0x01), 102,
             {{"file0019", 133, 43, 57}}, kept},
            {"cut after the status", testframes::Received(Hex("b4 04050607 08")), 102, kObuAndStatus, {}},
        },
        &CGuangXiProtocol::ParseB4);
}

TEST(GuangXiParsers, B5IsReadWithTheGuiZhouLayout)
{
    const Bytes frame = Numbered(0xB5, 43);
    for (auto parse : {CGuangXiProtocol::ParseB5, CGuangXiProtocol::ParseB5Alt}) {
        B5Record ours, theirs;
        // Both records get the same fill, so the comparison of the whole record also covers
        // positions that neither parser writes.
        std::memset(ours.bytes, kUntouched, sizeof ours.bytes);
        std::memset(theirs.bytes, kUntouched, sizeof theirs.bytes);
        EXPECT_EQ(parse(&ours, frame.data(), 43), 43);
        CGuiZhouProtocol::ParseB5(&theirs, frame.data(), 43);
        EXPECT_EQ(Bytes(ours.bytes, ours.bytes + B5Record::kSize), Bytes(theirs.bytes, theirs.bytes + B5Record::kSize));
        // The expected values are frame offsets: the trade type is byte 28 and the write time
        // starts at byte 37.
        EXPECT_EQ(ours.bytes[B5Record::tradeType], 28);
        EXPECT_EQ(ours.bytes[B5Record::writeTime], 37);
    }
    B5Record record;
    const Bytes cut = testframes::Received(Hex("b5 04050607 08"));
    EXPECT_EQ(CGuangXiProtocol::ParseB5(&record, cut.data(), static_cast<int>(cut.size())), 43) << "no short form";
}

}  // namespace
