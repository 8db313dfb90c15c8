/*
 * Checks the helpers under the parsers: the trade clock, which gives BCD time and Unix seconds
 * from one reading, and FrameView, which keeps reads and copies inside the received length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/frameview.h"
#include "protocol/bcddatetime.h"
#include "protocol/records.h"

namespace {

TEST(BcdDateTime, OneClockReadingGivesTimeAndEntrySeconds)
{
    using namespace std::chrono;
    const auto moment = platform::WallClock::time_point(seconds(1709622489));  // 2024-03-05 07:08:09 UTC
    platform::SetClock([moment] { return moment; });
    const TradeClockReading reading = ReadTradeClock();
    platform::SetClock(nullptr);

    EXPECT_EQ(std::vector<unsigned char>(reading.time.bytes, reading.time.bytes + 7),
              (std::vector<unsigned char>{0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}));
    EXPECT_EQ(reading.unixSeconds, 1709622489u);
    // Read after the clock override is gone, yet it still has to give the hour of the reading
    // above.
    EXPECT_EQ(TmNow().tm_hour, 7);
}

TEST(FrameView, ReadsZeroPastTheReceivedLength)
{
    const unsigned char frame[] = {0xFF, 0xFF, 0x18, 0xB2, 0x01, 0x02};
    // The view covers four of the six bytes, so offset 4 reads as 0 although the array holds 01
    // there. IsShorterThan(3, 2) is true because 3 + 2 exceeds 4.
    const FrameView view(frame, 4);
    EXPECT_EQ(view[3], 0xB2);
    EXPECT_EQ(view[4], 0x00);
    EXPECT_EQ(view[1u << 30], 0x00);
    EXPECT_TRUE(view.IsShorterThan(3, 2));
    EXPECT_EQ(view.BigEndian(2, 2), 0x18B2u);
    EXPECT_EQ(FrameView(nullptr, 10).size(), 0u);
    EXPECT_EQ(FrameView(frame, -3).size(), 0u);
}

TEST(FrameView, CopyNeverLeavesTheDestination)
{
    RecvBuffer buffer;
    for (size_t i = 0; i < buffer.bytes.size(); ++i)
        buffer.bytes[i] = 0xAA;
    buffer.length = 20;
    const FrameView view(buffer.bytes.data(), buffer.length);

    // The four spare bytes behind kSize would show a copy that overruns the record.
    unsigned char record[B7Record::kSize + 4] = {};
    // A peer's count of 200 records must not run past the record or the frame.
    view.CopyTo(record, B7Record::kSize, B7Record::records, 10, 200 * B7Record::kRecordSize);
    EXPECT_EQ(record[B7Record::records], 0xAA);
    EXPECT_EQ(record[B7Record::records + 9], 0xAA);
    EXPECT_EQ(record[B7Record::records + 10], 0x00);  // past the 20 received bytes
    EXPECT_EQ(record[B7Record::kSize], 0x00);          // never written

    // Only 20 - 15 = 5 bytes are left for the 100 asked.
    const FrameView sub = view.Sub(15, 100);
    EXPECT_EQ(sub.size(), 5u);
    EXPECT_EQ(view.Sub(40, 4).size(), 0u);
}

}  // namespace
