/*
 * Tests how a stream of heard bytes is cut into frames that run from one FF to the next, both
 * included. CutterTest feeds a ListenFrameCutter directly, and the cutter's callback copies
 * finished frames into a vector. ListenRingTest takes the longer path: AppendListenRing writes to
 * the global ring, and ScanListenRing reads up to the write position and feeds the cutter. Because
 * the cutter keeps a partial frame between scans, emptying the ring has to discard that part too.
 */
#include "airmon/listenframecutter.h"

#include <vector>

#include <gtest/gtest.h>

#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/listenring.h"

using namespace airmon;

namespace {

using Bytes = std::vector<unsigned char>;

class CutterTest : public ::testing::Test {
protected:
    void Feed(const Bytes& bytes)
    {
        for (unsigned char b : bytes)
            cutter.Feed(b);
    }

    // Declared ahead of the cutter, whose callback writes here, so the vector outlives it.
    std::vector<Bytes> frames;
    ListenFrameCutter cutter{[this](const unsigned char* frame, int length) { frames.emplace_back(frame, frame + length); }};
};

TEST_F(CutterTest, CutsFramesFromFfToFf)
{
    struct Case {
        const char* name;
        Bytes input;
        std::vector<Bytes> frames;
    };
    const Case cases[] = {
        {"one frame", {0xFF, 0x01, 0x50, 0x03, 0xFF}, {{0xFF, 0x01, 0x50, 0x03, 0xFF}}},
        {"a run of FF is one start", {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0xFF}, {{0xFF, 0x01, 0x02, 0xFF}}},
        {"bytes between frames are dropped", {0x11, 0x22, 0xFF, 0x02, 0xFF, 0x33}, {{0xFF, 0x02, 0xFF}}},
        {"escapes stay", {0xFF, 0x01, 0xFE, 0x01, 0xFF}, {{0xFF, 0x01, 0xFE, 0x01, 0xFF}}},
        {"back to back", {0xFF, 0x01, 0xFF, 0xFF, 0x02, 0xFF}, {{0xFF, 0x01, 0xFF}, {0xFF, 0x02, 0xFF}}},
    };
    for (const Case& c : cases) {
        // The cutter is new for each row, so no half-cut frame carries over, but the vector
        // belongs to the fixture and has to be cleared.
        frames.clear();
        ListenFrameCutter fresh{[this](const unsigned char* f, int n) { frames.emplace_back(f, f + n); }};
        for (unsigned char b : c.input)
            fresh.Feed(b);
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST_F(CutterTest, AFrameSplitAcrossScansIsHandedOverOnceWhole)
{
    Feed({0xFF, 0x02, 0x91});
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(cutter.InFrame());
    Feed({0x92, 0xFF});
    EXPECT_EQ(frames, (std::vector<Bytes>{{0xFF, 0x02, 0x91, 0x92, 0xFF}}));
}

TEST_F(CutterTest, AFrameLongerThanTheBufferIsDroppedAndTheNextOneStillComes)
{
    // The limit counts both FF bytes: a frame of exactly kFrameBytes is still handed over.
    Bytes longest(ListenFrameCutter::kFrameBytes, 0x5A);
    longest.front() = 0xFF;
    longest.back() = 0xFF;
    Feed(longest);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), static_cast<size_t>(ListenFrameCutter::kFrameBytes));

    Bytes tooLong(ListenFrameCutter::kFrameBytes + 40, 0x5A);
    tooLong.front() = 0xFF;
    tooLong.back() = 0xFF;
    Feed(tooLong);
    // The dropped frame's closing FF stands right before this frame's opening FF, yet the result
    // must begin with a single FF and hold nothing of the 5A bytes.
    Feed({0xFF, 0x01, 0x07, 0xFF});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], (Bytes{0xFF, 0x01, 0x07, 0xFF}));
}

// The ring and the log state are global and outlive a test, so the positions start at 0 here and
// the log state is reset on both sides of the test.
class ListenRingTest : public CutterTest {
protected:
    ListenRingTest()
    {
        framelog::ResetLogState();
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        rsulink::g_listenRing.readPos = 0;
        rsulink::g_listenRing.writePos = 0;
    }
    ~ListenRingTest() override { framelog::ResetLogState(); }
};

TEST_F(ListenRingTest, ScansUpToTheWritePositionAcrossTheWrap)
{
    // Fill up to three bytes before the ring's last usable byte, and take it.
    Bytes filler(rsulink::kListenRingUsable - 3, 0x00);
    // The filler has no FF, so it moves both positions to kListenRingUsable - 3 without starting a
    // frame.
    rsulink::AppendListenRing(filler.data(), static_cast<int>(filler.size()));
    ScanListenRing(cutter);
    EXPECT_TRUE(frames.empty());

    // A frame that runs over the wrap arrives in one piece.
    const Bytes frame = {0xFF, 0x01, 0xA1, 0xA2, 0xA3, 0xFF};
    // Three of the six bytes fit before the end and three go to the start of the ring, which is
    // why both positions end at 3.
    rsulink::AppendListenRing(frame.data(), static_cast<int>(frame.size()));
    ScanListenRing(cutter);
    EXPECT_EQ(frames, (std::vector<Bytes>{frame}));
    {
        // The braces release the mutex before the next scan runs.
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        EXPECT_EQ(rsulink::g_listenRing.readPos, 3);
        EXPECT_EQ(rsulink::g_listenRing.writePos, 3);
    }
    // Nothing new: nothing handed over.
    ScanListenRing(cutter);
    EXPECT_EQ(frames.size(), 1u);
}

// Within one link a frame may span two scans; a connect empties the ring, and
// the frame the old link left half-cut goes with it.
TEST_F(ListenRingTest, AConnectDropsThePartialFrameButAFrameSplitAcrossScansIsJoined)
{
    const auto append = [](const Bytes& bytes) { rsulink::AppendListenRing(bytes.data(), static_cast<int>(bytes.size())); };
    append({0xFF, 0x01, 0x91});
    ScanListenRing(cutter);
    append({0x92, 0xFF});
    ScanListenRing(cutter);
    EXPECT_EQ(frames, (std::vector<Bytes>{{0xFF, 0x01, 0x91, 0x92, 0xFF}}));

    append({0xFF, 0x01, 0x5A, 0x5A});
    ScanListenRing(cutter);
    ASSERT_TRUE(cutter.InFrame());
    // If the cutter kept ff 01 5a 5a, the next frame's opening FF would close it: a false frame ff
    // 01 5a 5a ff would come out and the real one would lose its start.
    rsulink::EmptyListenRing();
    const Bytes first = {0xFF, 0x01, 0xA1, 0xA2, 0xFF};
    append(first);
    ScanListenRing(cutter);
    EXPECT_EQ(frames, (std::vector<Bytes>{{0xFF, 0x01, 0x91, 0x92, 0xFF}, first}));
    // A closing FF ends its frame without opening another.
    EXPECT_FALSE(cutter.InFrame());
}

TEST_F(ListenRingTest, PositionsOutOfTheRingGiveOneLogLineNotOnePerByte)
{
    {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        // Stepping forward from 100 would not arrive at -7, so the scan has to notice the bad
        // position before it reads. It logs one line and puts both positions back to 0.
        rsulink::g_listenRing.readPos = 100;
        rsulink::g_listenRing.writePos = -7;
    }
    ScanListenRing(cutter);
    const std::vector<framelog::DisplayLine> lines = framelog::TakeDisplayLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("error"), std::string::npos);
    std::lock_guard lock(rsulink::g_listenRing.mutex);
    EXPECT_EQ(rsulink::g_listenRing.readPos, 0);
    EXPECT_EQ(rsulink::g_listenRing.writePos, 0);
}

}  // namespace
