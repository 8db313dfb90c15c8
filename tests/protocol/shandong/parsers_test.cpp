/*
 * Checks how the ShanDong parsers turn reply frames into records, and the frame length each one
 * reports as expected. The status decides that length: an error status means 11 bytes, while 00
 * means the type's whole layout, whatever number of bytes arrived. A caller can compare the result
 * with the real length to notice a cut frame. The field tables name where each value lands in the
 * record, and the ranges beside them list bytes the parser must not write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "protocol/shandong/shandongprotocol.h"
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
using testframes::Received;
using testframes::WithByte;

// A numbered frame with status 00.
Bytes Good(unsigned char type, int length)
{
    return WithByte(Numbered(type, length), 8, 0x00);
}

// An entry holds a name, record offset, byte count and frame offset. The status goes from frame
// byte 8 to record offset 5.
const std::vector<Field> kObuAndStatus = {{"obuId", 1, 4, 4}, {"status", 5, 1, 8}};

TEST(ShanDongParsers, EveryReplyWithAnErrorStatusIsTheElevenByteForm)
{
    // Full length or cut after the status: only OBUID and status are kept.
    RunCases<B2Record>({{"B2 full", Numbered(0xB2, 40), 11, kObuAndStatus, {{6, 47}}},
                        {"B2 short", Received(Hex("b2 04050607 08")), 11, kObuAndStatus, {{6, 47}}}},
                       CShanDongProtocol::ParseB2);
    // The numbered frame has status 08, so even at its full 70 bytes the parser expects 11 and
    // leaves record bytes 6-43 untouched. Such ranges include both ends.
    RunCases<B3Record>({{"B3 full", Numbered(0xB3, 70), 11, kObuAndStatus, {{6, 43}}}}, CShanDongProtocol::ParseB3);
    RunCases<B4Record>({{"B4 short", Received(Hex("b4 04050607 05")), 11, {{"obuId", 1, 4, 4}}, {{6, 211}}}},
                       CShanDongProtocol::ParseB4);
    RunCases<B5Record>({{"B5 full", Numbered(0xB5, 36), 11, kObuAndStatus, {{6, 43}}}}, CShanDongProtocol::ParseB5);
    // The B6 record keeps the OBU number at 97 and the status at 116, so the shared field list
    // does not fit here.
    RunCases<B6Record>({{"B6 short",
                         Received(Hex("b6 04050607 08")),
                         11,
                         {{"obuId", 97, 4, 4}, {"status", 116, 1, 8}},
                         {{0, 96}, {117, 567}}}},
                       CShanDongProtocol::ParseB6);
}

TEST(ShanDongParsers, GoodRepliesExpectTheirWholeLayoutWhateverArrived)
{
    // Hides the table type of the same name used in the other tests; here just the reported length
    // matters.
    struct Case {
        const char* name;
        std::function<int(const Bytes&)> parse;
        Bytes frame;
        int expected;
    };
    const auto b2 = parsecases::results::Parser(CShanDongProtocol::ParseB2);
    const auto b3 = parsecases::results::Parser(CShanDongProtocol::ParseB3);
    const auto b4 = parsecases::results::Parser(CShanDongProtocol::ParseB4);
    const auto b5 = parsecases::results::Parser(CShanDongProtocol::ParseB5);
    const auto b5Alt = parsecases::results::Parser(CShanDongProtocol::ParseB5Alt);
    const auto b6 = parsecases::results::Parser(CShanDongProtocol::ParseB6);
    // The parser is captured by value because the returned lambda outlives this call's parameter.
    // It drops everything but the length, so that parsers of different record types fit one table.
    const auto length = [](const auto& parser) { return [parser](const Bytes& f) { return parser(f).length; }; };
    // The cut frames have 11 bytes and status 00. An 11-byte B2 therefore still reports 40, which
    // shows that the answer follows the status and not the size.
    const Case cases[] = {
        {"B2", length(b2), Good(0xB2, 40), 40},
        {"B2 cut", length(b2), Received(Hex("b2 04050607 00")), 40},
        {"B3", length(b3), Good(0xB3, 70), 70},
        {"B3 of 66 bytes", length(b3), Good(0xB3, 66), 70},
        {"B4", length(b4), Good(0xB4, 108), 108},
        {"B4 cut", length(b4), Received(Hex("b4 04050607 00")), 108},
        {"B5", length(b5), Good(0xB5, 36), 36},
        {"B5 alternative", length(b5Alt), Good(0xB5, 36), 36},
        {"B5 cut", length(b5), Received(Hex("b5 04050607 00")), 36},
        {"B6", length(b6), Good(0xB6, 94), 94},
        {"B6 of 61 bytes", length(b6), Good(0xB6, 61), 94},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.parse(c.frame), c.expected) << c.name;
}

TEST(ShanDongParsers, B3KeepsTheNationalVehicleFields)
{
    // Frame bytes 9-24 are kept as plate, colour, class and user type. The vehicle details behind
    // them are not copied, so record bytes 22-43 stay as they were.
    RunCases<B3Record>({{"70 bytes",
                         Good(0xB3, 70),
                         70,
                         {{"obuId", 1, 4, 4},
                          {"plate", 6, 12, 9},
                          {"plateColour", 18, 2, 21},
                          {"vehicleClass", 20, 1, 23},
                          {"userType", 21, 1, 24}},
                         {{22, 43}}}},
                       CShanDongProtocol::ParseB3);
}

TEST(ShanDongParsers, B4CopiesTheCardFilesAndMarksEveryGoodB4Composite)
{
    // The frame's file parts lie back to back, 14-56, 57-96 and 97-105, but are spread out in the
    // record at 17, 133 and 177. The gaps between them are listed as untouched.
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},     {"cardType", 6, 1, 9},
                                       {"balance", 9, 4, 10},  {"file0015", 17, 43, 14},
                                       {"file0019", 133, 40, 57}, {"markStationInfo", 177, 9, 97}};
    RunCases<B4Record>({{"108 bytes", Good(0xB4, 108), 108, fields, {{0, 0}, {7, 7}, {13, 16}, {60, 132}, {173, 176}}}},
                       CShanDongProtocol::ParseB4);

    // The trade type is a constant set by the parser, not a frame byte, so it is tested from
    // several starting values. The int{} gives the list one element type, which the loop needs to
    // deduce it.
    for (const unsigned char before : {0x00, 0x10, int{kUntouched}}) {
        B4Record record;
        record.bytes[B4Record::tradeType] = before;
        const Bytes frame = Good(0xB4, 108);
        CShanDongProtocol::ParseB4(&record, frame.data(), 108);
        EXPECT_EQ(record.bytes[B4Record::tradeType], 0x10) << int(before);
    }
}

TEST(ShanDongParsers, B5HasNoTradeTypeOrBalance)
{
    // The record order differs from the frame order. Algorithm and key version even swap places:
    // frame bytes 28 and 29 go to record offsets 39 and 38.
    const std::vector<Field> fields = {
        {"obuId", 1, 4, 4},             {"tradeTime", 16, 7, 9},        {"psamTerminalNo", 10, 6, 16},
        {"psamTradeSerial", 30, 4, 22}, {"cardTradeSerial", 28, 2, 26}, {"algorithmId", 39, 1, 28},
        {"keyVersion", 38, 1, 29},      {"tac", 24, 4, 30},
    };
    // Both parsers have to give the same record for the same frame, so they share one table.
    for (auto parse : {CShanDongProtocol::ParseB5, CShanDongProtocol::ParseB5Alt})
        RunCases<B5Record>({{"36 bytes", Good(0xB5, 36), 36, fields, {{0, 0}, {6, 9}, {23, 23}, {34, 37}, {40, 43}}}},
                           parse);
}

TEST(ShanDongParsers, B6KeepsTheWhole000AFile)
{
    // The 83 file bytes at frame offsets 9-91 fill record bytes 117-199, directly behind the
    // status at 116.
    RunCases<B6Record>({{"94 bytes",
                         Good(0xB6, 94),
                         94,
                         {{"obuId", 97, 4, 4}, {"file000A", 117, 83, 9}},
                         {{0, 96}, {101, 115}, {200, 567}}}},
                       CShanDongProtocol::ParseB6);
}

}  // namespace
