/*
 * Exercises FrameRing through two small helpers that turn byte vectors into the ring's pointer and
 * length calls and back. Frames go in with an arrival time and come out oldest first with that
 * same time, and a taker either polls with a timeout of 0 or waits. Each test builds its own ring,
 * so no frame passes from one test to the next.
 */
#include "link/framering.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using rsulink::FrameRing;
using Time = platform::WallClock::time_point;

Time At(int seconds) { return Time(std::chrono::seconds(seconds)); }

void Put(FrameRing& ring, const Bytes& frame, Time arrival = {})
{
    ring.Put(frame.data(), static_cast<int>(frame.size()), arrival);
}

bool Take(FrameRing& ring, Bytes& frame, Time* arrival, int timeoutMs)
{
    // The ring refuses frames over 1024 bytes, so this buffer fits whatever it hands out. After a
    // timeout the caller's frame is left as it was.
    unsigned char out[1024];
    int length = 0;
    if (!ring.Take(out, &length, arrival, timeoutMs))
        return false;
    frame.assign(out, out + length);
    return true;
}

TEST(FrameRing, GivesFramesInOrderWithTheirArrival)
{
    FrameRing ring;
    Put(ring, {0xFF, 0x01, 0xFF}, At(1));
    Put(ring, {0xFF, 0x02, 0xFF}, At(2));
    Bytes frame;
    Time arrival;
    ASSERT_TRUE(Take(ring, frame, &arrival, 0));
    EXPECT_EQ(frame, (Bytes{0xFF, 0x01, 0xFF}));
    EXPECT_EQ(arrival, At(1));
    ASSERT_TRUE(Take(ring, frame, &arrival, 0));
    EXPECT_EQ(frame, (Bytes{0xFF, 0x02, 0xFF}));
    EXPECT_EQ(arrival, At(2));
    EXPECT_FALSE(Take(ring, frame, &arrival, 0));
}

// Once the ring is empty a taker must wait for the next frame, not come back
// empty-handed at once and spin: a frame put while it waits is the one it
// gets.
TEST(FrameRing, AnEmptiedRingMakesTheTakerWaitForTheNextFrame)
{
    FrameRing ring;
    Put(ring, {0xFF, 0x01, 0xFF});
    Bytes frame;
    ASSERT_TRUE(Take(ring, frame, nullptr, 0));

    std::thread producer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Put(ring, {0xFF, 0x02, 0xFF});
    });
    // The result is kept and checked after the join, because a failing ASSERT returns at once and
    // destroying a thread that is still joinable ends the process.
    const bool taken = Take(ring, frame, nullptr, 10000);
    producer.join();
    ASSERT_TRUE(taken);
    EXPECT_EQ(frame, (Bytes{0xFF, 0x02, 0xFF}));
}

// Frames that nobody takes: the oldest give way and the rest keep their
// order.
TEST(FrameRing, AFullRingKeepsTheNewestFramesInOrder)
{
    FrameRing ring;
    const int total = FrameRing::kSlots + 20;
    for (int i = 0; i < total; ++i)
        Put(ring, {0xFF, static_cast<unsigned char>(i >> 8), static_cast<unsigned char>(i), 0xFF});
    EXPECT_EQ(ring.size(), FrameRing::kSlots);
    Bytes frame;
    // With 20 frames too many, numbers 0 to 19 have been pushed out and the first one taken is 20.
    // Two bytes carry the number, so 300 travels as 01 2C.
    for (int i = total - FrameRing::kSlots; i < total; ++i) {
        ASSERT_TRUE(Take(ring, frame, nullptr, 0));
        EXPECT_EQ((frame[1] << 8) | frame[2], i);
    }
    EXPECT_FALSE(Take(ring, frame, nullptr, 0));
}

TEST(FrameRing, RefusesFramesItCannotHold)
{
    FrameRing ring;
    const Bytes tooLong(1025, 0x11);
    ring.Put(tooLong.data(), 1025, {});
    ring.Put(nullptr, 3, {});
    ring.Put(tooLong.data(), 0, {});
    EXPECT_EQ(ring.size(), 0);
}

}  // namespace
