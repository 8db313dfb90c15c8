#include "link/linkreceiver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "link/framering.h"
#include "linktest.h"

namespace {

using linktest::Eventually;
using linktest::kPatienceMs;
using rsulink::FrameRing;
using rsulink::LinkReceiver;

// A line of two-byte frames (a counter, high byte first) over a pipe, read
// by a LinkReceiver into its ring.
class ReceiverTest : public ::testing::Test {
protected:
    ReceiverTest()
    {
        EXPECT_EQ(pipe2(line_, O_NONBLOCK | O_CLOEXEC), 0);
        wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        EXPECT_TRUE(receiver_.Start(line_[0], wake_, [this] { return Read(); }));
    }
    ~ReceiverTest() override
    {
        Stop();
        close(line_[0]);
        if (line_[1] >= 0)
            close(line_[1]);
        close(wake_);
    }

    void Stop()
    {
        const uint64_t one = 1;
        EXPECT_EQ(write(wake_, &one, sizeof one), static_cast<ssize_t>(sizeof one));
        receiver_.Stop();
    }
    void Write(unsigned first, unsigned count)
    {
        std::vector<unsigned char> bytes;
        for (unsigned n = first; n < first + count; ++n) {
            bytes.push_back(static_cast<unsigned char>(n >> 8));
            bytes.push_back(static_cast<unsigned char>(n));
        }
        ASSERT_EQ(write(line_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // -1 when no frame came within timeoutMs.
    int Take(int timeoutMs)
    {
        unsigned char frame[rsulink::kMaxFrameBytes];
        int length = 0;
        platform::WallClock::time_point arrival;
        if (!receiver_.Take(frame, &length, &arrival, timeoutMs))
            return -1;
        EXPECT_EQ(length, 2);
        return frame[0] << 8 | frame[1];
    }

    FrameRing ring_;
    LinkReceiver receiver_{&ring_};
    int line_[2] = {-1, -1};
    int wake_ = -1;

private:
    LinkReceiver::ReadResult Read()
    {
        unsigned char bytes[64];
        for (;;) {
            const ssize_t n = read(line_[0], bytes, sizeof bytes);
            if (n <= 0)
                return n == 0 ? LinkReceiver::ReadResult::Gone : LinkReceiver::ReadResult::Done;
            for (ssize_t i = 0; i < n; ++i) {
                part_.push_back(bytes[i]);
                if (part_.size() == 2) {
                    ring_.Put(part_.data(), 2, platform::Now());
                    part_.clear();
                }
            }
        }
    }
    std::vector<unsigned char> part_;  // touched by one reader at a time
};

TEST_F(ReceiverTest, FramesComeInOrderWhoeverReadsThem)
{
    constexpr unsigned kFrames = 3000;
    // Bursts with gaps, while the taker now waits on the line, now is away
    // long enough for the link's thread to read in its place. The RSU keeps
    // fewer frames under way than the ring holds.
    std::atomic<unsigned> takenCount{0};
    std::thread rsu([this, &takenCount] {
        for (unsigned n = 0; n < kFrames; n += 50) {
            while (n - takenCount.load() > FrameRing::kSlots - 100)
                std::this_thread::yield();
            Write(n, 50);
            std::this_thread::sleep_for(std::chrono::microseconds(n % 700));
        }
    });
    std::vector<int> taken;
    while (taken.size() < kFrames) {
        const int frame = Take(kPatienceMs);
        if (frame < 0)
            break;
        taken.push_back(frame);
        takenCount = static_cast<unsigned>(taken.size());
        if (taken.size() % 97 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(taken.size() % 9));
    }
    rsu.join();
    ASSERT_EQ(taken.size(), kFrames);
    for (unsigned n = 0; n < kFrames; ++n)
        ASSERT_EQ(taken[n], static_cast<int>(n)) << "frame " << n;
    EXPECT_EQ(Take(0), -1);
}

TEST_F(ReceiverTest, TheLinksThreadReadsWhileNobodyWaits)
{
    Write(7, 3);
    ASSERT_TRUE(Eventually([&] { return ring_.size() == 3; }));
    EXPECT_EQ(Take(0), 7);
    EXPECT_EQ(Take(0), 8);
    EXPECT_EQ(Take(0), 9);
}

TEST_F(ReceiverTest, StoppingWhileATakerWaitsLeavesItWaitingOnTheRing)
{
    std::atomic<int> got{-2};
    std::thread taker([&] { got = Take(kPatienceMs); });
    // Stop returns only once the taker has left the line, which may then be
    // closed; the taker still takes what the ring receives.
    Stop();
    close(line_[1]);
    line_[1] = -1;
    const unsigned char frame[2] = {0x01, 0x02};
    ring_.Put(frame, 2, platform::Now());
    taker.join();
    EXPECT_EQ(got, 0x0102);
}

}  // namespace
