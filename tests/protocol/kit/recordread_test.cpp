/*
 * Checks the step that answers a B5 with a record-read request: it calls its builder when
 * g_nRecordReadFrame equals its own choice number, and otherwise leaves an empty body.
 */
#include <gtest/gtest.h>

#include "protocol/kit/recordread.h"
#include "protocol/records.h"
#include "protocol/variantflags.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

// Writes CA only when handed g_byCAFields, so one byte shows both that the builder ran and which
// fields it got.
void BuildRead(unsigned char* fields, unsigned char* out, int* length)
{
    out[0] = fields == g_byCAFields ? 0xCA : 0xEE;
    *length = 1;
}

TEST(RecordRead, BuildsOnlyForItsChoiceAndNeverSendsTheB5Back)
{
    constexpr auto step = &kit::ReadRecords<7, &BuildRead, g_byCAFields>;
    g_nRecordReadFrame = 7;
    unsigned char buffer[1024] = {0xFF, 0x18, 0xB5, 0x01};
    int length = 38;
    int next = 1;
    EXPECT_EQ(step(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("ca"));
    EXPECT_EQ(next, 0) << "the trade waits for the B7";

    for (int choice : {5, 6, -1}) {
        g_nRecordReadFrame = choice;
        unsigned char b5[1024] = {0xFF, 0x18, 0xB5, 0x01};
        // The received length goes in; left at 38, it would make the B5 itself the reply.
        length = 38;
        next = 1;
        EXPECT_EQ(step(b5, &length, &next), 0) << choice;
        EXPECT_EQ(length, 0) << "nothing to send";
        EXPECT_EQ(b5[2], 0xB5);
        EXPECT_EQ(next, 1);
    }
    g_nRecordReadFrame = -1;
}

}  // namespace
