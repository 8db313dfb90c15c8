/*
 * Checks where each parser puts the bytes of a received frame and what length it returns. Numbered
 * frames carry their own offset in nearly every byte, so a wrong source position shows up as a
 * wrong value, and prefilled records show which positions were left alone. For B2, B3 and B5 the
 * return value is the fixed length of the layout, for B4 it depends on the card and trade type,
 * and for B6 it is the length passed in. A caller can compare that value with the received length
 * to reject a frame.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/parsecases.h"

namespace {

using parsecases::kUntouched;
using parsecases::Prefilled;
using testframes::Bytes;
using testframes::Numbered;

// Each field of a numbered frame lands at its record position: record[p]
// holds the frame offset it came from.
template <class Record>
void ExpectField(const Record& record, size_t position, size_t count, int frameOffset, const char* name)
{
    // The mask wraps offsets above 255 as a byte would. The highest one asked for here is 188 + 63
    // = 251, so no present check depends on it.
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(record.bytes[position + i], (frameOffset + static_cast<int>(i)) & 0xFF) << name << " byte " << i;
}

TEST(GuoBiaoParsers, B2FillsItsFieldsAndLeavesTheBoundCardNumber)
{
    auto record = Prefilled<B2Record>();
    const Bytes frame = Numbered(0xB2, 41);
    // The last field sits at offset 38; the BCC and the end byte follow at 39 and 40, which makes
    // 41.
    EXPECT_EQ(CGuoBiaoProtocol::ParseB2(&record, frame.data(), 41), 41);
    ExpectField(record, 1, 4, 4, "obuId");
    ExpectField(record, 5, 1, 8, "status");
    ExpectField(record, 6, 8, 9, "issuerId");
    ExpectField(record, 14, 1, 17, "contractType");
    ExpectField(record, 15, 1, 18, "contractVersion");
    ExpectField(record, 16, 8, 19, "contractSerial");
    ExpectField(record, 24, 4, 27, "startDate");
    ExpectField(record, 28, 4, 31, "expiryDate");
    // The frame runs on from 34 to 35, but the record jumps from 31 to 42 and leaves ten bytes for
    // the bound card number.
    ExpectField(record, 42, 1, 35, "deviceType");
    ExpectField(record, 43, 2, 36, "obuStatus");
    ExpectField(record, 45, 1, 38, "obuType");
    EXPECT_EQ(record.bytes[0], kUntouched);
    for (size_t p = 32; p < 42; ++p)
        EXPECT_EQ(record.bytes[p], kUntouched) << "bound card number, never written here";
}

TEST(GuoBiaoParsers, B3FillsPlateColourClassAndUserType)
{
    auto record = Prefilled<B3Record>();
    const Bytes frame = Numbered(0xB3, 27);
    EXPECT_EQ(CGuoBiaoProtocol::ParseB3(&record, frame.data(), 27), 27);
    ExpectField(record, 1, 4, 4, "obuId");
    ExpectField(record, 5, 1, 8, "status");
    ExpectField(record, 6, 12, 9, "plate");
    ExpectField(record, 18, 2, 21, "plateColour");
    ExpectField(record, 20, 1, 23, "vehicleClass");
    ExpectField(record, 21, 1, 24, "userType");
    EXPECT_EQ(record.bytes[22], kUntouched);
}

TEST(GuoBiaoParsers, B5FillsTheTransactionResult)
{
    auto record = Prefilled<B5Record>();
    const Bytes frame = Numbered(0xB5, 42);
    EXPECT_EQ(CGuoBiaoProtocol::ParseB5(&record, frame.data(), 42), 42);
    ExpectField(record, 1, 4, 4, "obuId");
    ExpectField(record, 5, 1, 8, "status");
    // Frame offset 9 goes to record position 10, so from here on the record is one ahead of the
    // frame, with positions 6 to 9 left as a gap.
    ExpectField(record, 10, 6, 9, "psamTerminalNo");
    ExpectField(record, 16, 7, 15, "tradeTime");
    ExpectField(record, 23, 1, 22, "tradeType");
    ExpectField(record, 24, 4, 23, "tac");
    ExpectField(record, 28, 2, 27, "cardTradeSerial");
    ExpectField(record, 30, 4, 29, "psamTradeSerial");
    ExpectField(record, 34, 4, 33, "balanceAfter");
    // 6 and 9 are the two ends of that gap. 38 and 39 follow the balance, so the frame bytes 37 to
    // 39 must not run on into them.
    for (size_t p : {size_t{6}, size_t{9}, size_t{38}, size_t{39}})
        EXPECT_EQ(record.bytes[p], kUntouched) << p;

    auto alt = Prefilled<B5Record>();
    EXPECT_EQ(CGuoBiaoProtocol::ParseB5Alt(&alt, frame.data(), 42), 42);
    // Both records started from the same fill, so equality also covers the bytes that neither
    // parser writes.
    EXPECT_EQ(0, std::memcmp(alt.bytes, record.bytes, sizeof alt.bytes));
}

TEST(GuoBiaoParsers, CutFramesStillReturnTheFullLengthSoTheEngineRejectsThem)
{
    // FF FF RSCTL type OBUID status BCC FF: the RSU's short error form, which
    // this variant does not know.
    const Bytes shortB2 = testframes::Received(testframes::Hex("b2 01020304 05"));
    const Bytes shortB3 = testframes::Received(testframes::Hex("b3 01020304 05"));
    const Bytes shortB5 = testframes::Received(testframes::Hex("b5 01020304 05"));
    auto b2 = Prefilled<B2Record>();
    auto b3 = Prefilled<B3Record>();
    auto b5 = Prefilled<B5Record>();
    // The received length is 11, yet the result is what the layout needs, so the two numbers
    // differ and the frame can be refused. The record has been filled by then all the same, as the
    // checks below show, so its content must not be used before the lengths are compared.
    EXPECT_EQ(CGuoBiaoProtocol::ParseB2(&b2, shortB2.data(), 11), 41);
    EXPECT_EQ(CGuoBiaoProtocol::ParseB3(&b3, shortB3.data(), 11), 27);
    EXPECT_EQ(CGuoBiaoProtocol::ParseB5(&b5, shortB5.data(), 11), 42);
    EXPECT_EQ(b2.bytes[5], 0x05);
    // The parser reads on through BCC and end byte; fields past the received
    // frame read 00, as from the cleared receive buffer.
    EXPECT_EQ(b2.bytes[B2Record::issuerId + 1], 0xFF);
    // issuerId starts at frame offset 9, which holds the BCC; offset 10 is the end byte and 11 the
    // first offset beyond the frame.
    EXPECT_EQ(b2.bytes[B2Record::issuerId + 2], 0x00);
    EXPECT_EQ(b2.bytes[B2Record::obuType], 0x00);
}

// One row per pass-station form. expected serves both as the length passed in and as the length
// returned, and equals 65 + file0019Bytes: 63 bytes before the file and two closing bytes, for
// example 65 + 36 = 101.
struct B4Case {
    const char* name;
    unsigned char cardType;
    unsigned char tradeType;
    int expected;
    size_t file0019Bytes;
};

class GuoBiaoParseB4 : public ::testing::TestWithParam<B4Case> {};

TEST_P(GuoBiaoParseB4, PassStationFormFollowsCardAndTradeType)
{
    const B4Case& c = GetParam();
    // 110 bytes is longer than the longest form of 104, so a parser that copied too much would
    // find real bytes and overwrite the marker checked behind the file.
    Bytes frame = Numbered(0xB4, 110);
    frame[9] = c.cardType;
    frame[11] = c.tradeType;
    auto record = Prefilled<B4Record>();
    EXPECT_EQ(CGuoBiaoProtocol::ParseB4(&record, frame.data(), c.expected), c.expected);
    ExpectField(record, 1, 4, 4, "obuId");
    EXPECT_EQ(record.bytes[B4Record::cardType], c.cardType);
    EXPECT_EQ(record.bytes[B4Record::tradeType], c.tradeType);
    ExpectField(record, 9, 4, 12, "balance");
    ExpectField(record, 13, 4, 16, "physicalCardNo");
    // Offsets 20 to 62 fill record positions 17 to 59, hence the check on position 60 below. The
    // 0019 file then starts at offset 63 whatever its length.
    ExpectField(record, 17, 43, 20, "file0015");
    ExpectField(record, 133, c.file0019Bytes, 63, "file0019");
    EXPECT_EQ(record.bytes[133 + c.file0019Bytes], kUntouched);
    EXPECT_EQ(record.bytes[60], kUntouched);
}

// The row's name becomes the suffix of the test name, so it must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, GuoBiaoParseB4,
                         ::testing::Values(B4Case{"plain", 0x00, 0x00, 101, 36}, B4Case{"headed", 0x00, 0x10, 104, 39},
                                           B4Case{"short", 0x01, 0x00, 97, 32}, B4Case{"none", 0x00, 0x20, 65, 0},
                                           B4Case{"otherCard", 0x02, 0x00, 65, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuoBiaoParsers, CompositeB4KeepsTheHeaderOfItsPassStationFile)
{
    Bytes frame = Numbered(0xB4, 104);
    frame[9] = 0x00;
    frame[11] = 0x10;
    frame[63] = 0xAA;
    frame[64] = 0x29;
    frame[65] = 0x00;
    B4Record record;
    EXPECT_EQ(CGuoBiaoProtocol::ParseB4(&record, frame.data(), 104), 104);
    EXPECT_EQ(record.bytes[133], 0xAA);
    EXPECT_EQ(record.bytes[134], 0x29);
    EXPECT_EQ(record.bytes[135], 0x00);
    // The twelve bytes are the three header bytes and the nine of network, station, lane and entry
    // time. In the plain form the class would sit at offset 63 + 9 = 72.
    EXPECT_EQ(record.bytes[B4Record::headedVehicleClass], 75);  // frame offset 75 = 63 + 12
}

TEST(GuoBiaoParsers, B6IsAcceptedAtAnyLength)
{
    auto record = Prefilled<B6Record>();
    const Bytes frame = Numbered(0xB6, 254);
    EXPECT_EQ(CGuoBiaoProtocol::ParseB6(&record, frame.data(), 254), 254);
    // The record keeps its own order, not the frame's. The frame itself is read without gaps from
    // offset 4 to 188 + 63 = 251, ahead of the BCC and the end byte.
    ExpectField(record, 97, 4, 4, "obuId");
    ExpectField(record, 116, 1, 8, "status");
    ExpectField(record, 337, 1, 9, "tradeType");
    ExpectField(record, 338, 1, 10, "obuKind");
    ExpectField(record, 339, 59, 11, "vehicleFile");
    ExpectField(record, 201, 4, 70, "balance");
    ExpectField(record, 205, 50, 74, "file0015");
    ExpectField(record, 255, 64, 124, "file0019");
    ExpectField(record, 399, 64, 188, "provinceDiscount");
    EXPECT_EQ(record.bytes[398], kUntouched);
    EXPECT_EQ(record.bytes[463], kUntouched);

    const Bytes cut = testframes::Received(testframes::Hex("b6 01020304 00"));
    // The record is not reset between the two calls, so whatever this parse failed to write would
    // still hold bytes of the full frame.
    EXPECT_EQ(CGuoBiaoProtocol::ParseB6(&record, cut.data(), 11), 11);
    // A short B6 leaves no plate of an earlier vehicle behind.
    EXPECT_EQ(record.bytes[B6Record::plate], 0x00);
    // The length comes back unchanged even when it is 0, so comparing the two can never turn a B6
    // away. Code that uses the record has to cope with a short one.
    EXPECT_EQ(CGuoBiaoProtocol::ParseB6(&record, cut.data(), 0), 0);
}

}  // namespace
