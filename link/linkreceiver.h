#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "framering.h"
#include "platform/clock.h"
#include "pollio.h"

namespace rsulink {

// Reads one link's descriptor. A thread waiting for a frame reads the
// descriptor itself, so that a frame reaches it with one wake-up; while
// nobody waits, the link's receive thread reads, so that frames are stamped
// as they arrive and kept in the ring in their order. One reader at a time
// touches the link's frame decoder.
class LinkReceiver {
public:
    enum class ReadResult {
        Done,  // what the descriptor held is read (complete frames are in the ring)
        Gone,  // the line is down: end of stream, hang-up or an error
    };
    // Reads what the descriptor holds now, without waiting, and puts the
    // frames it completes into the ring; called by one reader at a time.
    using Reader = std::function<ReadResult()>;
    // Waits for bytes until the deadline, or until the link shuts the
    // descriptor's reading down (before Stop), then reads as a Reader does:
    // a taker then makes one system call per frame instead of a poll and a
    // read. Returns nothing when it cannot wait just now; the taker polls.
    using WaitingReader = std::function<std::optional<ReadResult>(std::chrono::steady_clock::time_point deadline)>;

    // ring: where the frames go; null for a port whose bytes go elsewhere
    // and that nobody takes frames from.
    explicit LinkReceiver(FrameRing* ring);
    ~LinkReceiver();
    LinkReceiver(const LinkReceiver&) = delete;
    LinkReceiver& operator=(const LinkReceiver&) = delete;

    // Starts reading fd with reader; wakeFd, when signalled, ends every wait
    // on fd (the link signals it before Stop). A taker reads with
    // waitingReader when there is one. False when no thread starts.
    bool Start(int fd, int wakeFd, Reader reader, WaitingReader waitingReader = nullptr);
    // Joins the receive thread and waits until no taker reads fd any more:
    // after it the descriptor may be closed. Takers go on waiting on the ring.
    void Stop();

    // Waits up to timeoutMs (0 or less: not at all) for the oldest frame of
    // the ring, reading the descriptor meanwhile when the link is open; true
    // with it in out (kMaxFrameBytes), its length and arrival.
    bool Take(unsigned char* out, int* length, platform::WallClock::time_point* arrival, int timeoutMs);

private:
    void Run();
    // Waits until no taker has come for a while; false when stopping.
    bool WaitForNoTaker(uint64_t& seenGeneration);
    bool ReadAsTaker(unsigned char* out, int* length, platform::WallClock::time_point* arrival,
                     std::chrono::steady_clock::time_point deadline);

    FrameRing* const ring_;
    int fd_ = -1;
    int wakeFd_ = -1;
    Reader reader_;
    WaitingReader waitingReader_;
    WakeFd yield_;  // asks the receive thread to leave the descriptor to a taker
    std::thread thread_;

    std::mutex readMutex_;  // guards reader_'s use: one reader of fd and its decoder at a time

    std::mutex mutex_;  // guards the members below
    std::condition_variable changed_;     // the receive thread's: stopping
    std::condition_variable takersGone_;  // Stop's: the last taker left fd
    bool open_ = false;             // takers may read fd
    bool running_ = false;          // the receive thread is to go on
    bool takerReading_ = false;     // a taker holds the reading role
    int takersOnFd_ = 0;            // takers that may still touch fd
    uint64_t generation_ = 0;       // counts takers that came
    bool receiverPolling_ = false;  // the receive thread waits in poll on fd
};

}  // namespace rsulink
