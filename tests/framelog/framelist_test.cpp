#include <gtest/gtest.h>

#include <deque>

#include "framelog/logdisplay.h"

namespace {

using framelog::PlanFrameListUpdate;

struct Case {
    size_t inList;
    size_t newLines;
    bool idle;
    bool clear;
    size_t firstLine;
};

TEST(FrameListClearing, BatchesFollowTheLineByLineRule)
{
    const Case cases[] = {
        {0, 0, true, false, 0},
        {0, 999, true, false, 0},      // 999 lines: not yet
        {998, 1, true, false, 0},
        {999, 1, true, true, 1},       // the 1,000th line empties the list, itself included
        {999, 1, false, false, 0},     // never during a transaction
        {990, 20, true, true, 10},     // the line at index 9 is the 1,000th
        {1500, 3, true, true, 1},      // grown during a transaction: the first idle line empties it
        {0, 2500, true, true, 2000},   // emptied at the 1,000th and the 2,000th line
        {0, 2000, true, true, 2000},
        {0, 1999, true, true, 1000},
    };
    for (const Case& c : cases) {
        const auto update = PlanFrameListUpdate(c.inList, c.newLines, c.idle);
        EXPECT_EQ(update.clear, c.clear) << c.inList << " + " << c.newLines;
        EXPECT_EQ(update.firstLine, c.firstLine) << c.inList << " + " << c.newLines;
    }
}

// The list as the window keeps it, fed in batches.
class FrameList {
public:
    void Add(size_t lines, bool idle)
    {
        const auto update = PlanFrameListUpdate(count_, lines, idle);
        if (update.clear)
            count_ = 0;
        count_ += lines - update.firstLine;
    }
    size_t count() const { return count_; }

private:
    size_t count_ = 0;
};

TEST(FrameListClearing, ATransactionKeepsItsLinesVisible)
{
    FrameList list;
    list.Add(995, true);
    // A transaction runs past the limit: nothing is emptied.
    list.Add(3, false);
    list.Add(40, false);
    EXPECT_EQ(list.count(), 1038u);
    // Back to idle, the first line added empties the list with itself.
    list.Add(1, true);
    EXPECT_EQ(list.count(), 0u);
    list.Add(2, true);
    EXPECT_EQ(list.count(), 2u);
}

TEST(FrameListClearing, BatchAgreesWithOneLineAtATime)
{
    for (size_t start : {0u, 500u, 998u, 999u, 1000u, 1700u}) {
        for (size_t batch : {1u, 2u, 1000u, 1001u, 2999u}) {
            size_t single = start;
            for (size_t i = 0; i < batch; ++i) {
                ++single;
                if (single >= framelog::kFrameListClearAt)
                    single = 0;
            }
            FrameList list;
            if (start)
                list.Add(start, false);
            list.Add(batch, true);
            EXPECT_EQ(list.count(), single) << start << " + " << batch;
        }
    }
}

}  // namespace
