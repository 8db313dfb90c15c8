/*
 * Checks how the CGuiZhouProtocol parsers copy received frames into the fixed-layout records and
 * which length they return. Each case gives a frame, the expected return value, the fields to
 * compare and the record bytes that must stay untouched. The parsers do not reject a frame
 * themselves: they return the length its content calls for, and the engine compares that with what
 * arrived. The frames are numbered, so a field copied from the wrong offset shows up as a wrong
 * value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "protocol/guizhou/guizhouprotocol.h"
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
using testframes::WithByte;

// A field reads as name, offset in the record, byte count, offset in the frame. These two are what
// a frame cut after its status still delivers.
const std::vector<Field> kObuAndStatus = {{"obuId", 1, 4, 4}, {"status", 5, 1, 8}};

TEST(GuiZhouParsers, B2)
{
    // Record and frame offsets drift apart because the record has room for fields this frame
    // lacks: contractSerial goes to 16 but comes from 17, deviceType goes to 42 but comes from 33.
    const std::vector<Field> all = {{"obuId", 1, 4, 4},          {"status", 5, 1, 8},
                                    {"issuerId", 6, 8, 9},       {"contractSerial", 16, 8, 17},
                                    {"startDate", 24, 4, 25},    {"expiryDate", 28, 4, 29},
                                    {"deviceType", 42, 1, 33},   {"obuStatus", 43, 2, 34}};
    const Bytes shortForm = testframes::Received(Hex("b2 04050607 08"));
    // The untouched ranges include both ends. In the full case {14, 15} are the two bytes between
    // issuerId, which ends at 13, and contractSerial, which starts at 16.
    RunCases<B2Record>(
        {
            // No contract type, version, bound card number or OBU type.
            {"full", Numbered(0xB2, 38), 38, all, {{0, 0}, {14, 15}, {32, 41}, {45, 47}}},
            {"short error form", shortForm, 11, kObuAndStatus, {{6, 47}}},
            // The engine compares 38 with 41 and fails the frame.
            {"a national-length B2", WithByte(Numbered(0xB2, 41), 8, 0x00), 38, {}, {}},
        },
        &CGuiZhouProtocol::ParseB2);
}

TEST(GuiZhouParsers, B3StoresTheNationalFieldsOfA38ByteFrame)
{
    // The last field ends at record byte 21, so 22 to 43 must stay untouched although the frame
    // goes on after the user type.
    const std::vector<Field> fields = {{"obuId", 1, 4, 4},        {"status", 5, 1, 8},
                                       {"plate", 6, 12, 9},       {"plateColour", 18, 2, 21},
                                       {"vehicleClass", 20, 1, 23}, {"userType", 21, 1, 24}};
    RunCases<B3Record>(
        {
            {"38 bytes", Numbered(0xB3, 38), 38, fields, {{22, 43}}},
            // No short form: a cut B3 fails on its length.
            {"cut after the status", testframes::Received(Hex("b3 04050607 08")), 38, kObuAndStatus, {}},
            {"national length", Numbered(0xB3, 27), 38, {}, {}},
        },
        &CGuiZhouProtocol::ParseB3);
}

// The card type at offset 9 and the trade type at 11 select the size of file 0019, and with it the
// returned length: 133 bytes before the file, the file, and 2 closing bytes. Card type 00 gives
// 133 + 36 + 2 = 171, or 133 + 43 + 2 = 178 with trade type 10. Card type 01 gives 167, and card
// type 02 has no such file and gives 135.
TEST(GuiZhouParsers, B4PassStationFormFollowsCardAndTradeType)
{
    const std::vector<Field> card = {{"obuId", 1, 4, 4},          {"status", 5, 1, 8},
                                     {"balance", 9, 4, 12},       {"physicalCardNo", 13, 4, 16},
                                     {"file0015", 17, 43, 20},    {"file000E", 63, 70, 63}};
    // A count of 0 leaves file0019 out of the comparison; the untouched range from 133 then proves
    // that nothing was copied.
    const auto withForm = [&](size_t count) {
        std::vector<Field> fields = card;
        if (count > 0)
            fields.push_back({"file0019", 133, count, 133});
        return fields;
    };
    // Neither overwritten offset belongs to a compared field, so the remaining bytes can still be
    // checked by their numbering.
    const auto frame = [](int length, unsigned char cardType, unsigned char tradeType) {
        Bytes b4 = Numbered(0xB4, length);
        b4[9] = cardType;
        b4[11] = tradeType;
        return b4;
    };
    RunCases<B4Record>(
        {
            {"plain form", frame(171, 0x00, 0x00), 171, withForm(36), {{60, 62}, {169, 211}}},
            {"headed form with four reserved bytes", frame(178, 0x00, 0x10), 178, withForm(43), {{176, 211}}},
            {"card type 01", frame(167, 0x01, 0x00), 167, withForm(32), {{165, 211}}},
            {"no pass-station file", frame(135, 0x02, 0x00), 135, withForm(0), {{133, 211}}},
            // Cut after the status: the full length, so the engine fails it.
            {"cut", testframes::Received(Hex("b4 04050607 08")), 135, kObuAndStatus, {}},
        },
        &CGuiZhouProtocol::ParseB4);
}

TEST(GuiZhouParsers, B5InItsOwnFieldOrder)
{
    // Listed in frame order, which is not record order: the trade time comes first in the frame at
    // 9 but lands at 16, and the write time comes last at 37 but lands at 6.
    const std::vector<Field> fields = {
        {"obuId", 1, 4, 4},           {"status", 5, 1, 8},           {"tradeTime", 16, 7, 9},
        {"psamTerminalNo", 10, 6, 16}, {"psamTradeSerial", 30, 4, 22}, {"cardTradeSerial", 28, 2, 26},
        {"tradeType", 23, 1, 28},     {"balanceAfter", 34, 4, 29},   {"tac", 24, 4, 33},
        {"writeTime", 6, 4, 37},
    };
    RunCases<B5Record>(
        {
            {"43 bytes", Numbered(0xB5, 43), 43, fields, {{0, 0}, {38, 43}}},
            {"no short form", testframes::Received(Hex("b5 04050607 08")), 43, kObuAndStatus, {}},
        },
        &CGuiZhouProtocol::ParseB5);
    // Both parsers must fill these fields alike. The empty range list leaves the other record
    // bytes of this one unchecked.
    RunCases<B5Record>({{"alternative parser", Numbered(0xB5, 43), 43, fields, {}}}, CGuiZhouProtocol::ParseB5Alt);
}

// A B7 of length bytes whose count byte says count; byte i holds i & 0xFF.
Bytes B7(int count, int length)
{
    return WithByte(Numbered(0xB7, length), 9, static_cast<unsigned char>(count));
}

TEST(GuiZhouParsers, B7RecordsAreCappedToTheRecordAndToWhatArrived)
{
    const std::vector<Field> head = {{"obuId", 1, 4, 4}, {"status", 5, 1, 8}};
    // Record i moves from frame offset 10 + 23 * i to record offset 7 + 23 * i; the second goes
    // from 33 to 30.
    const auto records = [&](int count) {
        std::vector<Field> fields = head;
        fields.reserve(head.size() + static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            fields.push_back({"record", 7 + 23 * static_cast<size_t>(i), 23, 10 + 23 * i});
        return fields;
    };
    // The returned length is 12 + 23 * count, taken from the count byte and not from the copied
    // records: a count of 5 gives 127 even when one record arrived. Eleven records end at 7 + 23 *
    // 11 = 260, and the four bytes left cannot hold a twelfth. In the last case eight bytes lie
    // between the count and the closing bytes, so the untouched range starts at 7 + 8 = 15.
    RunCases<B7Record>(
        {
            {"two records", B7(2, 58), 58, records(2), {{0, 0}, {53, 263}}},
            {"no record", B7(0, 12), 12, records(0), {{7, 263}}},
            // Twelve records arrive; the record holds eleven and the
            // expected length still counts twelve, so the frame is taken.
            {"more records than the record holds", B7(12, 12 + 23 * 12), 12 + 23 * 12, records(11), {{260, 263}}},
            // The count promises five, one arrived: the frame is rejected on
            // its length and nothing past the first record is copied (not
            // even the BCC and end byte).
            {"fewer records than counted", B7(5, 35), 127, records(1), {{30, 263}}},
            {"a count of 255 on a cut frame", B7(255, 20), 12 + 23 * 255, head, {{15, 263}}},
        },
        CGuiZhouProtocol::ParseB7);

    // The cases above do not compare the count byte, so this checks that capping the copy leaves
    // the stored count as it was.
    B7Record record;
    CGuiZhouProtocol::ParseB7(&record, B7(255, 20).data(), 20);
    EXPECT_EQ(record.bytes[B7Record::recordCount], 255) << "the count byte as the frame gave it";
}

}  // namespace
