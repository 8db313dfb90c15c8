#include <gtest/gtest.h>

#include <cstring>

#include "protocol/kit/fieldcopy.h"
#include "protocol/records.h"
#include "tests/protocol/framebytes.h"

namespace {

using kit::FieldCopy;
using kit::ReplyLayout;
using kit::ShortForm;
using testframes::Bytes;
using testframes::Hex;

constexpr FieldCopy kHead[] = {{4, 4, 1}, {8, 1, 5}};
constexpr FieldCopy kBody[] = {{9, 3, 10}, {12, 2, 20}};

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
    int startByteOffset;
    int expected;
    bool bodyCopied;
};

// Full frame: OBUID 01 02 03 04, status, then 09 0a 0b 0c 0d.
Bytes Full(unsigned char status, int startBytes = 2)
{
    return testframes::Received(testframes::Concat({Hex("b9 01020304"), Bytes{status}, Hex("090a0b0c0d")}),
                                startBytes);
}
Bytes Cut(unsigned char status, int startBytes = 2)
{
    return testframes::Received(testframes::Concat({Hex("b9 01020304"), Bytes{status}}), startBytes);
}

TEST(FieldCopier, ExpectedLengthShortFormAndStartByteOffset)
{
    const Case cases[] = {
        {"none, full", ShortForm::None, Full(0), 0, 16, true},
        {"none, cut: full length so the engine rejects it", ShortForm::None, Cut(5), 0, 16, true},
        {"by length, cut", ShortForm::ByLength, Cut(0), 0, 11, false},
        {"by length, full with an error status", ShortForm::ByLength, Full(5), 0, 16, true},
        {"by status, full with an error status", ShortForm::ByStatus, Full(5), 0, 11, false},
        {"by status, good", ShortForm::ByStatus, Full(0), 0, 16, true},
        {"one start byte, by length, cut", ShortForm::ByLength, Cut(5, 1), -1, 10, false},
        {"one start byte, full", ShortForm::ByLength, Full(0, 1), -1, 15, true},
    };
    for (const Case& c : cases) {
        const ReplyLayout layout{kHead, kBody, 16, c.shortForm};
        B2Record record = Prefilled();
        EXPECT_EQ(kit::ParseReply(layout, &record, c.frame.data(), static_cast<int>(c.frame.size()),
                                  c.startByteOffset),
                  c.expected)
            << c.name;
        EXPECT_EQ(Bytes(record.bytes + 1, record.bytes + 5), Hex("01020304")) << c.name;
        EXPECT_EQ(record.bytes[5], c.frame[static_cast<size_t>(8 + c.startByteOffset)]) << c.name;
        EXPECT_EQ(record.bytes[10] != 0xEE, c.bodyCopied) << c.name;
        EXPECT_EQ(record.bytes[0], 0xEE) << c.name;
        EXPECT_EQ(record.bytes[13], 0xEE) << c.name;
    }
}

TEST(FieldCopier, CopiesStayInsideRecordAndFrame)
{
    const Bytes frame = Hex("ff ff 18 b9 01 02");
    unsigned char record[8];
    std::memset(record, 0xEE, sizeof record);
    // The field runs past the frame (read as 00) and past the record (dropped).
    const FieldCopy fields[] = {{4, 200, 2}};
    kit::CopyFields(FrameView(frame.data(), static_cast<int>(frame.size())), record, 6, fields);
    EXPECT_EQ(Bytes(record, record + 8), Hex("eeee 0102 0000 eeee"));

    // A table counted for one start byte, read on a frame with two.
    const FieldCopy shifted[] = {{3, 2, 0}};
    kit::CopyFields(FrameView(frame.data(), static_cast<int>(frame.size())), record, 8, shifted, +1);
    EXPECT_EQ(record[0], 0x01);
    EXPECT_EQ(record[1], 0x02);

    const FieldCopy atStart[] = {{0, 2, 0}};
    kit::CopyFields(FrameView(frame.data(), static_cast<int>(frame.size())), record, 8, atStart, -1);
    EXPECT_EQ(record[0], 0x00);  // before the frame
    EXPECT_EQ(record[1], 0xFF);
}

}  // namespace
