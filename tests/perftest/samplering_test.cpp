/*
 * Exercises SampleRing, a fixed-size buffer with a read and a write index, first on one thread and
 * then between two. Storing fills the entry at the write index and advances it, wrapping at the
 * capacity; PeekUnread copies out the oldest unread entry and AdvanceRead releases it. Equal
 * indices mean nothing is unread, so a ring of 100 can hold at most 99 unread entries.
 */
#include "perftest/samplering.h"

#include <gtest/gtest.h>

#include <thread>

using namespace perftest;

namespace {

using Ring = SampleRing<int, 100>;

TEST(SampleRing, WrapsToIndexZeroAfterItsCapacity)
{
    Ring ring;
    for (int i = 1; i <= 100; ++i)
        ring.Store(i);
    EXPECT_EQ(ring.WriteIndex(), 0);
    // A full lap leaves the indices equal: the writer has overwritten the
    // unread entries, which is what a lapped reader gets.
    EXPECT_FALSE(ring.HasUnread());

    // The value 101 lands on index 0 over the old 1, while index 99 still holds 100. Latest has to
    // follow the write index, not the highest slot.
    ring.Store(101);
    EXPECT_EQ(ring.WriteIndex(), 1);
    EXPECT_EQ(ring.At(0), 101);
    EXPECT_EQ(ring.At(99), 100);
    EXPECT_EQ(ring.Latest(), 101);
}

TEST(SampleRing, ReaderTakesEntriesInOrderAndNeverPassesTheWriter)
{
    Ring ring;
    int out = -1;
    EXPECT_FALSE(ring.PeekUnread(out));
    EXPECT_FALSE(ring.AdvanceRead());
    EXPECT_EQ(ring.ReadIndex(), 0);
    // A failed peek leaves the caller's variable as it was.
    EXPECT_EQ(out, -1);

    ring.Store(7);
    ring.Store(8);
    ASSERT_TRUE(ring.PeekUnread(out));
    EXPECT_EQ(out, 7);
    // Peeking leaves the entry unread, as an evaluator that waits does.
    ASSERT_TRUE(ring.PeekUnread(out));
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(ring.AdvanceRead());
    ASSERT_TRUE(ring.PeekUnread(out));
    EXPECT_EQ(out, 8);
    EXPECT_TRUE(ring.AdvanceRead());
    EXPECT_FALSE(ring.AdvanceRead());
    EXPECT_EQ(ring.ReadIndex(), 2);
    EXPECT_EQ(ring.WriteIndex(), 2);
}

TEST(SampleRing, ReaderFollowsTheWriterAcrossTheWrap)
{
    Ring ring;
    // Each entry is released right after it is stored, so after 99 rounds both indices stand at 99
    // and the ring is empty.
    for (int i = 0; i < 99; ++i) {
        ring.Store(i);
        ASSERT_TRUE(ring.AdvanceRead());
    }
    // These two entries straddle the wrap: 99 goes to index 99 and 100 to index 0, and the reader
    // must take them in that order.
    ring.Store(99);
    ring.Store(100);
    int out = 0;
    ASSERT_TRUE(ring.PeekUnread(out));
    EXPECT_EQ(out, 99);
    ring.AdvanceRead();
    ASSERT_TRUE(ring.PeekUnread(out));
    EXPECT_EQ(out, 100);
    EXPECT_EQ(ring.ReadIndex(), 0);
}

TEST(SampleRing, ChangeUnreadWritesBackIntoTheOldestEntry)
{
    SampleRing<int, 4> ring;
    // With nothing unread there is no entry to change, so the call reports false.
    EXPECT_FALSE(ring.ChangeUnread([](int& value) { value = 1; }));
    ring.Store(5);
    ring.Store(6);
    EXPECT_TRUE(ring.ChangeUnread([](int& value) { value += 10; }));
    EXPECT_EQ(ring.At(0), 15);
    EXPECT_EQ(ring.At(1), 6);
}

TEST(SampleRing, FillAtWriteIndexBuildsAnEntryUntilStoreWithClosesIt)
{
    struct Pair {
        int a = 0, b = 0;
    };
    SampleRing<Pair, 3> ring;
    // Filling does not move the write index, so the reader cannot see the half-built entry.
    // StoreWith sets the last part and advances in one call.
    ring.FillAtWriteIndex([](Pair& p) { p.a = 1; });
    ring.FillAtWriteIndex([](Pair& p) { p.a = 2; });  // a later part overwrites
    EXPECT_FALSE(ring.HasUnread());
    ring.StoreWith([](Pair& p) { p.b = 3; });
    Pair out;
    ASSERT_TRUE(ring.PeekUnread(out));
    EXPECT_EQ(out.a, 2);
    EXPECT_EQ(out.b, 3);
}

TEST(SampleRing, ClearEmptiesEntriesAndBothIndices)
{
    Ring ring;
    ring.Store(1);
    ring.Store(2);
    ring.AdvanceRead();
    ring.Clear();
    EXPECT_EQ(ring.WriteIndex(), 0);
    EXPECT_EQ(ring.ReadIndex(), 0);
    EXPECT_EQ(ring.At(0), 0);
    EXPECT_EQ(ring.At(1), 0);
}

TEST(SampleRing, AWriterAndAReaderOnTwoThreadsSeeEveryEntryWhole)
{
    // The writer stores i and -i together, so an entry read half-written would break the sign
    // relation checked below.
    struct Wide {
        int first = 0, second = 0;
    };
    SampleRing<Wide, 100> ring;
    // 20000 entries take the 100-entry ring through 200 laps, so the wrap is crossed many times
    // while both threads run.
    constexpr int kCount = 20000;
    std::thread writer([&] {
        for (int i = 1; i <= kCount; ++i) {
            // Keep within one lap of the reader so no entry is lost.
            while ((ring.WriteIndex() + 1) % 100 == ring.ReadIndex())
                std::this_thread::yield();
            ring.Store(Wide{i, -i});
        }
    });
    int expected = 1;
    while (expected <= kCount) {
        Wide out;
        if (!ring.PeekUnread(out)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(out.first, expected);
        ASSERT_EQ(out.second, -expected);
        ring.AdvanceRead();
        ++expected;
    }
    writer.join();
}

}  // namespace
