#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "protocol/kit/recordlist.h"
#include "tests/protocol/framebytes.h"

namespace {

using testframes::Bytes;

// Records of 3 bytes after a count at 5, the first at record position 2;
// the record holds two of them in 10 bytes (one spare at the end).
constexpr kit::RecordList kList{5, 6, 3, 2, 2, 8};
constexpr size_t kCapacity = 10;

// FF FF RSCTL type, 00, count, then the record bytes 0x10, 0x11 ... as far
// as given, BCC and end byte.
Bytes Frame(unsigned char count, int recordBytes, int startBytes = 2)
{
    Bytes body = {0xB7, 0x00, count};
    for (int i = 0; i < recordBytes; ++i)
        body.push_back(static_cast<unsigned char>(0x10 + i));
    return testframes::Received(body, startBytes);
}

struct Case {
    const char* name;
    Bytes frame;
    int expected;
    Bytes record;  // all 10 positions afterwards
};

TEST(RecordList, CopiesWhatTheRecordHoldsAndWhatArrivedAndCountsWhatTheFrameSays)
{
    const unsigned char E = 0xEE;
    const Case cases[] = {
        {"one record", Frame(1, 3), 11, {E, E, 0x10, 0x11, 0x12, E, E, E, E, E}},
        {"two records fill the record", Frame(2, 6), 14, {E, E, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, E, E}},
        // A third record arrives but does not fit; the length still
        // counts it, so a whole frame passes the engine's check.
        {"three records, two kept", Frame(3, 9), 17, {E, E, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, E, E}},
        // Two counted, four record bytes arrived: BCC and end byte are not
        // taken for record bytes.
        {"fewer bytes than counted", Frame(2, 4), 14, {E, E, 0x10, 0x11, 0x12, 0x13, E, E, E, E}},
        {"count of 255 on an empty list", Frame(255, 0), 8 + 3 * 255, {E, E, E, E, E, E, E, E, E, E}},
        {"no record", Frame(0, 0), 8, {E, E, E, E, E, E, E, E, E, E}},
        {"one start byte", Frame(1, 3, 1), 10, {E, E, 0x10, 0x11, 0x12, E, E, E, E, E}},
    };
    for (const Case& c : cases) {
        unsigned char record[kCapacity];
        std::memset(record, 0xEE, sizeof record);
        EXPECT_EQ(kit::ParseRecordList(kList, record, kCapacity, c.frame.data(), static_cast<int>(c.frame.size())),
                  c.expected)
            << c.name;
        EXPECT_EQ(Bytes(record, record + kCapacity), c.record) << c.name;
    }
}

TEST(RecordList, ARecordSmallerThanTheListStopsAtItsEnd)
{
    // Room for one and a half records.
    unsigned char record[7];
    std::memset(record, 0xEE, sizeof record);
    const Bytes frame = Frame(2, 6);
    EXPECT_EQ(kit::ParseRecordList(kList, record, sizeof record, frame.data(), static_cast<int>(frame.size())), 14);
    EXPECT_EQ(Bytes(record, record + 7), (Bytes{0xEE, 0xEE, 0x10, 0x11, 0x12, 0x13, 0x14}));
}

TEST(RecordList, NoFrameAtAll)
{
    unsigned char record[kCapacity] = {};
    EXPECT_EQ(kit::ParseRecordList(kList, record, kCapacity, nullptr, 0), 8);
}

}  // namespace
