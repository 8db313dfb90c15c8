#include <gtest/gtest.h>

#include <vector>

#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::named::Field;
using parsecases::named::RunCases;
using testframes::Bytes;
using testframes::Hex;
using testframes::Numbered;
using testframes::Received;
using testframes::WithByte;

const std::vector<Field> kObuAndStatus = {{"obuId", 1, 4, 4}, {"status", 5, 1, 8}};

TEST(LiaoNingVarrowParsers, B2WithTheApplicationSerialNumber)
{
    const std::vector<Field> all = {
        {"obuId", 1, 4, 4},       {"status", 5, 1, 8},       {"issuerId", 6, 8, 9},     {"contractSerial", 16, 8, 17},
        {"startDate", 24, 4, 25}, {"expiryDate", 28, 4, 29}, {"deviceType", 42, 1, 33}, {"obuStatus", 43, 2, 34}};
    RunCases<B2Record>(
        {
            // No contract type, version or OBU type.
            {"38 bytes", Numbered(0xB2, 38), 38, all, {{0, 0}, {14, 15}, {32, 41}, {45, 47}}},
            {"short error form", Received(Hex("b2 04050607 08")), 11, kObuAndStatus, {{6, 47}}},
        },
        CLiaoNingVarrowProtocol::ParseB2);
}

TEST(LiaoNingVarrowParsers, B3KeepsTheNationalFieldsOfItsSeventyBytes)
{
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},          {"status", 5, 1, 8},
                                       {"plate", 6, 12, 9},         {"plateColour", 18, 2, 21},
                                       {"vehicleClass", 20, 1, 23}, {"userType", 21, 1, 24}};
    RunCases<B3Record>(
        {
            // The vehicle data at 25-67, the engine number included, is not kept.
            {"70 bytes", Numbered(0xB3, 70), 70, fields, {{0, 0}, {22, 43}}},
            // No short form: a cut B3 fails on its length.
            {"cut after the status", Received(Hex("b3 04050607 08")), 70, kObuAndStatus, {{22, 43}}},
        },
        CLiaoNingVarrowProtocol::ParseB3);
}

TEST(LiaoNingVarrowParsers, B4CarriesBalanceAndBothCardFiles)
{
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},
                                       {"status", 5, 1, 8},
                                       {"balance", 9, 4, 9},
                                       {"file0015", 17, 43, 13},
                                       {"file0019", 133, 43, 56}};
    RunCases<B4Record>(
        {
            // Card type, physical card type, trade type and physical card
            // number are not in this B4.
            {"101 bytes", Numbered(0xB4, 101), 101, fields, {{0, 0}, {6, 8}, {13, 16}, {60, 132}, {176, 211}}},
            {"an error status does not change the layout", WithByte(Numbered(0xB4, 101), 8, 0x01), 101, {}, {{6, 8}}},
            {"cut after the status", Received(Hex("b4 04050607 08")), 101, kObuAndStatus, {{6, 8}}},
        },
        CLiaoNingVarrowProtocol::ParseB4);
}

TEST(LiaoNingVarrowParsers, B5CarriesTheCardWriteTime)
{
    const std::vector<Field> fields = {
        {"obuId", 1, 4, 4},
        {"status", 5, 1, 8},
        {"writeTime", 6, 4, 9},
        {"psamTerminalNo", 10, 6, 13},
        {"tradeTime", 16, 7, 19},
        {"tradeType", 23, 1, 26},
        {"tac", 24, 4, 27},
        {"cardTradeSerial", 28, 2, 31},
        {"psamTradeSerial", 30, 4, 33},
        {"balanceAfter", 34, 4, 37},
    };
    for (auto parse : {CLiaoNingVarrowProtocol::ParseB5, CLiaoNingVarrowProtocol::ParseB5Alt}) {
        RunCases<B5Record>(
            {
                {"43 bytes", Numbered(0xB5, 43), 43, fields, {{0, 0}, {38, 43}}},
                {"no short form", Received(Hex("b5 04050607 08")), 43, kObuAndStatus, {}},
            },
            parse);
    }
}

// A B7 of length bytes whose count byte says count; byte i holds i & 0xFF.
Bytes B7(int count, int length)
{
    return WithByte(Numbered(0xB7, length), 9, static_cast<unsigned char>(count));
}

TEST(LiaoNingVarrowParsers, B7RecordsAreCappedToTheRecordAndToWhatArrived)
{
    const auto records = [](int count) {
        std::vector<Field> fields = kObuAndStatus;
        for (int i = 0; i < count; ++i)
            fields.push_back({"record", 7 + 23 * static_cast<size_t>(i), 23, 10 + 23 * i});
        return fields;
    };
    RunCases<B7Record>(
        {
            // The short error form keeps OBUID and status only.
            {"short error form", Received(Hex("b7 04050607 08")), 11, kObuAndStatus, {{0, 0}, {6, 263}}},
            {"two records", B7(2, 58), 58, records(2), {{0, 0}, {53, 263}}},
            {"no record", B7(0, 12), 12, records(0), {{7, 263}}},
            // Twelve records arrive; the record holds eleven and the
            // expected length still counts twelve, so the frame is taken.
            {"more records than the record holds", B7(12, 12 + 23 * 12), 12 + 23 * 12, records(11), {{260, 263}}},
            // The count promises five, one arrived: the frame is rejected on
            // its length and nothing past the first record is copied.
            {"fewer records than counted", B7(5, 35), 127, records(1), {{30, 263}}},
            {"a count of 255 on a cut frame", B7(255, 20), 12 + 23 * 255, records(0), {{15, 263}}},
        },
        CLiaoNingVarrowProtocol::ParseB7);

    B7Record record;
    EXPECT_EQ(CLiaoNingVarrowProtocol::ParseB7(&record, B7(255, 20).data(), 20), 12 + 23 * 255);
    EXPECT_EQ(record.bytes[B7Record::recordCount], 255) << "the count byte as the frame gave it";
}

}  // namespace
