/*
 * Checks the CHeiLongJiangProtocol parsers, which branch on the status byte: 00 selects the full
 * layout, another value the 11-byte form with only the OBU number and the status. The result is
 * the length that form requires, whatever length was passed in, and the caller has to compare the
 * two. Each case lists the copied fields and the ranges that must keep their prefilled bytes,
 * since in use such positions still hold data of an earlier frame. Both ends of a range are
 * included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/heilongjiang/heilongjiangprotocol.h"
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

// A numbered frame with status 00.
Bytes Good(unsigned char type, int length)
{
    // A numbered frame has 08 at byte 8, which would select the short form, so tests of the full
    // layout need this byte cleared.
    return WithByte(Numbered(type, length), 8, 0x00);
}

// For frames whose byte 8 is 08; frames with another status list the OBU number alone.
const std::vector<Field> kObuAndStatus = {{"obuId", 1, 4, 4}, {"status", 5, 1, 8}};
const std::vector<Field> kObu = {{"obuId", 1, 4, 4}};

TEST(HeiLongJiangParsers, B2HasNoOBUType)
{
    // Contract type and version at 17 and 18 come before the serial, which is therefore read from
    // 19. The data ends with bytes 36 and 37, and two closing bytes make 40.
    const std::vector<Field> all = {
        {"obuId", 1, 4, 4},           {"issuerId", 6, 8, 9},         {"contractType", 14, 1, 17},
        {"contractVersion", 15, 1, 18}, {"contractSerial", 16, 8, 19}, {"startDate", 24, 4, 27},
        {"expiryDate", 28, 4, 31},    {"deviceType", 42, 1, 35},     {"obuStatus", 43, 2, 36},
    };
    // The cut frame has the size of the short form, but its status 00 still asks for 40 bytes, so
    // it does not pass as one.
    RunCases<B2Record>(
        {
            {"40 bytes", Good(0xB2, 40), 40, all, {{0, 0}, {32, 41}, {45, 47}}},
            {"cut with status 00", testframes::Received(Hex("b2 04050607 00")), 40, kObu, {}},
        },
        &CHeiLongJiangProtocol::ParseB2);
}

TEST(HeiLongJiangParsers, ANonZeroStatusIsTheShortFormWhateverTheLength)
{
    // Each reply in full length and in the 11-byte form, status 08: only
    // the OBUID and the status are written.
    const std::vector<Case> b2 = {{"B2 full", Numbered(0xB2, 40), 11, kObuAndStatus, {{6, 47}}},
                                  {"B2 short", testframes::Received(Hex("b2 04050607 08")), 11, kObuAndStatus, {{6, 47}}}};
    // The 40-byte frame also gives 11, and the data behind its error status is not copied.
    RunCases<B2Record>(b2, &CHeiLongJiangProtocol::ParseB2);
    RunCases<B3Record>({{"B3 full", Numbered(0xB3, 66), 11, kObuAndStatus, {{6, 43}}}}, &CHeiLongJiangProtocol::ParseB3);
    RunCases<B4Record>({{"B4 short", testframes::Received(Hex("b4 04050607 05")), 11,
                         {{"obuId", 1, 4, 4}},
                         {{0, 0}, {6, 211}}}},
                       &CHeiLongJiangProtocol::ParseB4);
    RunCases<B5Record>({{"B5 full", Numbered(0xB5, 36), 11, kObuAndStatus, {{6, 43}}}}, &CHeiLongJiangProtocol::ParseB5);

    // B6 is checked by hand because its OBU number is at 97 and its status at 116. Position 117 is
    // the first data byte and must keep its fill.
    auto b6 = parsecases::Prefilled<B6Record>();
    const Bytes frame = Numbered(0xB6, 61);
    EXPECT_EQ(CHeiLongJiangProtocol::ParseB6(&b6, frame.data(), 61), 11);
    EXPECT_EQ(Bytes(b6.bytes + 97, b6.bytes + 101), Hex("04050607"));
    EXPECT_EQ(b6.bytes[116], 0x08);
    EXPECT_EQ(b6.bytes[117], kUntouched);
}

TEST(HeiLongJiangParsers, B3KeepsTheNationalFieldsAndExpects66Bytes)
{
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},
                                       {"plate", 6, 12, 9},
                                       {"plateColour", 18, 2, 21},
                                       {"vehicleClass", 20, 1, 23},
                                       {"userType", 21, 1, 24}};
    RunCases<B3Record>(
        {
            {"66 bytes", Good(0xB3, 66), 66, fields, {{22, 43}}},
            // The length the decoder shows fails the length check.
            {"70 bytes", Good(0xB3, 70), 66, fields, {{22, 43}}},
        },
        &CHeiLongJiangProtocol::ParseB3);
}

TEST(HeiLongJiangParsers, B4CopiesThePassStationBlockAndMarkStationAndIsAlwaysComposite)
{
    // The block takes frame bytes 57 to 96 and the mark station follows directly at 97 to 105; two
    // closing bytes give 108. In the record they are apart, and positions 173 to 176 between them
    // are not written.
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},      {"cardType", 6, 1, 9},
                                       {"balance", 9, 4, 10},   {"file0015", 17, 43, 14},
                                       {"block", 133, 40, 57},  {"markStationInfo", 177, 9, 97}};
    // No physical card type or number: those keep what the previous B4 left.
    RunCases<B4Record>({{"108 bytes", Good(0xB4, 108), 108, fields,
                         {{0, 0}, {7, 7}, {13, 16}, {60, 132}, {173, 176}, {186, 211}}}},
                       &CHeiLongJiangProtocol::ParseB4);

    // The trade type depends on the status and not on the length. A cut frame with status 00 gets
    // 10, while after an error reply the record still holds the earlier value.
    struct Case {
        const char* name;
        Bytes frame;
        int tradeType;
    };
    const Case cases[] = {
        {"status 00", Good(0xB4, 108), 0x10},
        {"status 00, cut", testframes::Received(Hex("b4 04050607 00")), 0x10},
        {"short form", testframes::Received(Hex("b4 04050607 05")), kUntouched},
    };
    for (const Case& c : cases) {
        auto record = parsecases::Prefilled<B4Record>();
        CHeiLongJiangProtocol::ParseB4(&record, c.frame.data(), static_cast<int>(c.frame.size()));
        EXPECT_EQ(record.bytes[B4Record::tradeType], c.tradeType) << c.name;
    }
}

TEST(HeiLongJiangParsers, B5CarriesAlgorithmAndKeyVersionInsteadOfTypeAndBalance)
{
    // Frame order and record order differ: the time at 9 goes to 16, and the terminal number at 16
    // goes to 10. The last field, the TAC at 30 to 33, is followed by two closing bytes, giving
    // 36.
    const std::vector<Field> fields = {
        {"obuId", 1, 4, 4},           {"tradeTime", 16, 7, 9},     {"psamTerminalNo", 10, 6, 16},
        {"psamTradeSerial", 30, 4, 22}, {"cardTradeSerial", 28, 2, 26}, {"algorithmId", 39, 1, 28},
        {"keyVersion", 38, 1, 29},    {"tac", 24, 4, 30},
    };
    const std::vector<Range> kept = {{0, 0}, {6, 9}, {23, 23}, {34, 37}, {40, 43}};
    // Both parsers must give the same result for the same frame, so they share one table.
    for (auto parse : {CHeiLongJiangProtocol::ParseB5, CHeiLongJiangProtocol::ParseB5Alt})
        RunCases<B5Record>({{"36 bytes", Good(0xB5, 36), 36, fields, kept}}, parse);
}

TEST(HeiLongJiangParsers, B6KeepsFiftyBytesOfItsData)
{
    auto record = parsecases::Prefilled<B6Record>();
    const Bytes frame = Good(0xB6, 61);
    EXPECT_EQ(CHeiLongJiangProtocol::ParseB6(&record, frame.data(), 61), 61);
    EXPECT_EQ(Bytes(record.bytes + 97, record.bytes + 101), Hex("04050607"));
    EXPECT_EQ(record.bytes[116], 0x00);
    // Nine leading bytes, 50 data bytes and two closing bytes make 61. The last copied byte is
    // frame byte 58 at position 166; the checks on 167 and 96 guard the neighbours on either side.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(record.bytes[117 + i], 9 + i) << i;
    EXPECT_EQ(record.bytes[167], kUntouched);
    EXPECT_EQ(record.bytes[96], kUntouched);
    // The display layout's 94 bytes fail the length check.
    const Bytes shown = Good(0xB6, 94);
    EXPECT_EQ(CHeiLongJiangProtocol::ParseB6(&record, shown.data(), 94), 61);
}

}  // namespace
