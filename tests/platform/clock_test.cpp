/*
 * Pins the exact text of the timestamp prefix under an injected clock, and how the text helpers
 * measure, cut and decode Chinese text.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/textcodec.h"

namespace {

TEST(TimestampPrefix, FormatsTheInjectedClockWithMilliseconds)
{
    using namespace std::chrono;
    // 2024-03-05 07:08:09.042 UTC; the tests run with TZ=UTC.
    const auto moment = platform::WallClock::time_point(seconds(1709622489) + milliseconds(42));
    platform::SetClock([moment] { return moment; });
    EXPECT_EQ(TimestampPrefix(), "[2024-03-05 07:08:09:042]  ");
    platform::SetClock(nullptr);
}

TEST(TextCodec, CountsWideCharactersTwiceAndCutsWhole)
{
    EXPECT_EQ(platform::DisplayWidth("ab国标"), 6u);
    // "ab" fills two columns and 国 would bring it to four, past the limit of three.
    EXPECT_EQ(platform::CutToWidth("ab国标", 3), "ab");
    EXPECT_EQ(platform::ToUtf8("\xB9\xFA\xB1\xEA"), "国标");
    EXPECT_EQ(platform::ToUtf8("already 国标"), "already 国标");
}

}  // namespace
