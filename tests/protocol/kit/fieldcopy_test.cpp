/*
 * Checks how table-driven copying fills a record and which frame length ParseReply reports. The
 * head fields are copied in each case; the short-form rule then decides, from the frame's length,
 * its status or both, whether the body follows and whether the full or the short length is
 * returned. Records start filled with EE, so a byte that was not written stays visible.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/kit/fieldcopy.h"
#include "protocol/records.h"
#include "tests/protocol/framebytes.h"

namespace {

using kit::Field;
using kit::Print;
using kit::ShortForm;
using testframes::Bytes;
using testframes::Hex;

// The last number is the position in the record, so the status at frame offset 8 goes to position
// 5.
constexpr Field kHead[] = {{"OBU:", 4, 4, Print::Bytes, 1}, {"status:", 8, 1, Print::Byte, 5}};
// The unkept row at 9 is printed only.
constexpr Field kBody[] = {{nullptr, 9, 3, Print::Bytes, 10}, {"x:", 9, 1}, {nullptr, 12, 2, Print::Bytes, 20}};

// EE and not 00, because 00 is also what a read past the frame's end yields.
B2Record Prefilled()
{
    B2Record record;
    std::memset(record.bytes, 0xEE, sizeof record.bytes);
    return record;
}

struct Case {
    const char* name;
    ShortForm shortForm;
    Bytes frame;
    int expected;
    bool bodyCopied;
};

// Full frame: OBUID 01 02 03 04, status, then 09 0a 0b 0c 0d.
Bytes Full(unsigned char status, int startBytes = 2)
{
    return testframes::Received(testframes::Concat({Hex("b9 01020304"), Bytes{status}, Hex("090a0b0c0d")}),
                                startBytes);
}
// Ends after the status: 2 start bytes, the control byte, 6 body bytes and 2 closing bytes make
// 11, or 10 with one start byte.
Bytes Cut(unsigned char status, int startBytes = 2)
{
    return testframes::Received(testframes::Concat({Hex("b9 01020304"), Bytes{status}}), startBytes);
}

TEST(FieldCopier, ExpectedLengthShortFormAndStartBytes)
{
    const Case cases[] = {
        {"none, full", ShortForm::None, Full(0), 16, true},
        {"none, cut: full length so the engine rejects it", ShortForm::None, Cut(5), 16, true},
        {"by length, cut", ShortForm::ByLength, Cut(0), 11, false},
        {"by length, full with an error status", ShortForm::ByLength, Full(5), 16, true},
        {"by status, full with an error status", ShortForm::ByStatus, Full(5), 11, false},
        {"by status, good", ShortForm::ByStatus, Full(0), 16, true},
        {"by length with an error, cut with an error status", ShortForm::ByLengthWithError, Cut(5), 11, false},
        {"by length with an error, cut with status 00: full length", ShortForm::ByLengthWithError, Cut(0), 16, true},
        {"by length with an error, full with an error status", ShortForm::ByLengthWithError, Full(5), 16, true},
        {"one start byte, by length, cut", ShortForm::ByLength, Cut(5, 1), 10, false},
        {"one start byte, full", ShortForm::ByLength, Full(0, 1), 15, true},
    };
    for (const Case& c : cases) {
        // 16 is the full length for two start bytes; a one-start frame is expected to have 15.
        const kit::Reply reply{kHead, kBody, 16, c.shortForm};
        B2Record record = Prefilled();
        EXPECT_EQ(kit::ParseReply(reply, &record, c.frame.data(), static_cast<int>(c.frame.size())), c.expected)
            << c.name;
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 5), Hex("01020304")) << c.name;
        // A second ff means two start bytes; otherwise the status lies one byte earlier.
        const size_t status = c.frame[1] == 0xFF ? 8 : 7;
        EXPECT_EQ(record.bytes[5], c.frame[status]) << c.name;
        // Compared with EE and not with 09: a cut frame that is held to the full length has a
        // closing byte at offset 9, and that is copied too.
        EXPECT_EQ(record.bytes[10] != 0xEE, c.bodyCopied) << c.name;
        EXPECT_EQ(record.bytes[0], 0xEE) << c.name;
        // The first body run ends at position 12 and the next starts at 20, so the gap must
        // survive.
        EXPECT_EQ(record.bytes[13], 0xEE) << c.name;
    }
}

TEST(FieldCopier, CopiesStayInsideRecordAndFrame)
{
    const Bytes frame = Hex("ff ff 18 b9 01 02");
    // Two bytes longer than the size of 6 passed below, so a write past that size lands in the
    // last two bytes and is caught.
    unsigned char record[8];
    std::memset(record, 0xEE, sizeof record);
    // The field runs past the frame (read as 00) and past the record (dropped).
    const Field fields[] = {{nullptr, 4, 200, Print::Bytes, 2}};
    // Of the 200 bytes asked for, four fit from position 2 on: 01 02 from the frame, then 00 00
    // past its end.
    kit::CopyFields(kit::FrameReader(frame.data(), static_cast<int>(frame.size())), record, 6, fields);
    EXPECT_EQ(Bytes(record, record + 8), Hex("eeee 0102 0000 eeee"));

    // The same fields of a frame with one start byte; the first start byte
    // of the layout lies before it.
    const Bytes oneStart = Hex("ff 18 b9 01 02");
    // Offset 0 has no byte in this frame and reads 00; offset 1 is its ff.
    const Field fromStart[] = {{nullptr, 0, 2, Print::Bytes, 0}, {nullptr, 4, 2, Print::Bytes, 2}};
    kit::CopyFields(kit::FrameReader(oneStart.data(), static_cast<int>(oneStart.size())), record, 8, fromStart);
    EXPECT_EQ(Bytes(record, record + 4), Hex("00ff 0102"));
}

}  // namespace
