#include "linkreceiver.h"

#include <poll.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

namespace rsulink {
namespace {

using Clock = std::chrono::steady_clock;

// The trade thread comes straight back for its next frame: the receive
// thread resumes reading only when no taker has come for this long. A frame
// that arrives while nobody reads is stamped at most this much late.
constexpr auto kHandBack = std::chrono::milliseconds(5);

// A line that reported a hang-up keeps reporting it: look again after this
// pause rather than spin.
constexpr int kHungUpPauseMs = 10;

// Waits for fd or wakeFd until the deadline; true when fd has something to
// read (or reports a hang-up), false on the time-out or the wake.
bool WaitReadable(int fd, int wakeFd, Clock::time_point deadline, bool& woken)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
        const int ready = ppoll(fds, 2, &timeout, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (fds[1].revents & POLLIN) {
            woken = true;
            return false;
        }
        return fds[0].revents != 0;
    }
}

}  // namespace

LinkReceiver::LinkReceiver(FrameRing* ring) : ring_(ring) {}

LinkReceiver::~LinkReceiver()
{
    Stop();
}

bool LinkReceiver::Start(int fd, int wakeFd, Reader reader, WaitingReader waitingReader)
{
    if (!yield_.Open())
        return false;
    fd_ = fd;
    wakeFd_ = wakeFd;
    reader_ = std::move(reader);
    waitingReader_ = std::move(waitingReader);
    {
        std::lock_guard lock(mutex_);
        running_ = true;
        open_ = true;
    }
    try {
        thread_ = std::thread(&LinkReceiver::Run, this);
    } catch (const std::system_error&) {
        std::lock_guard lock(mutex_);
        running_ = false;
        open_ = false;
        return false;
    }
    return true;
}

void LinkReceiver::Stop()
{
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        open_ = false;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    {
        std::unique_lock lock(mutex_);
        takersGone_.wait(lock, [this] { return takersOnFd_ == 0; });
    }
    yield_.Close();
    fd_ = -1;
    wakeFd_ = -1;
}

bool LinkReceiver::Take(unsigned char* out, int* length, platform::WallClock::time_point* arrival, int timeoutMs)
{
    if (!ring_)
        return false;
    if (ring_->Take(out, length, arrival, 0))
        return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    bool reads = false;
    {
        std::lock_guard lock(mutex_);
        if (open_ && !takerReading_ && timeoutMs > 0) {
            reads = true;
            takerReading_ = true;
            ++takersOnFd_;
            ++generation_;
            if (receiverPolling_)
                yield_.Signal();
        }
    }
    if (reads) {
        const bool taken = ReadAsTaker(out, length, arrival, deadline);
        bool closing = false;
        {
            std::lock_guard lock(mutex_);
            takerReading_ = false;
            --takersOnFd_;
            closing = !open_;
        }
        // The receive thread looks again by itself: waking it for every
        // frame would cost the wake-up this class saves.
        if (closing)
            takersGone_.notify_all();
        if (taken)
            return true;
    }
    // The link is closed, another taker reads it, or it went down: the
    // ring alone can still bring a frame.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return ring_->Take(out, length, arrival, static_cast<int>(left));
}

bool LinkReceiver::ReadAsTaker(unsigned char* out, int* length, platform::WallClock::time_point* arrival,
                               Clock::time_point deadline)
{
    // The receive thread may be reading just now; it gives way within one read.
    std::lock_guard read(readMutex_);
    for (;;) {
        if (ring_->Take(out, length, arrival, 0))
            return true;
        std::optional<ReadResult> result;
        if (waitingReader_) {
            if (Clock::now() >= deadline)
                return false;
            result = waitingReader_(deadline);
        }
        if (!result) {
            bool woken = false;
            if (!WaitReadable(fd_, wakeFd_, deadline, woken))
                return false;
            result = reader_();
        }
        if (*result == ReadResult::Gone)
            return ring_->Take(out, length, arrival, 0);
    }
}

bool LinkReceiver::WaitForNoTaker(uint64_t& seenGeneration)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!running_)
            return false;
        if (!takerReading_ && generation_ == seenGeneration)
            break;
        seenGeneration = generation_;
        changed_.wait_for(lock, kHandBack);
    }
    receiverPolling_ = true;
    return true;
}

void LinkReceiver::Run()
{
    uint64_t seenGeneration = 0;
    {
        std::lock_guard lock(mutex_);
        seenGeneration = generation_;
    }
    while (WaitForNoTaker(seenGeneration)) {
        pollfd fds[3] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}, {yield_.fd(), POLLIN, 0}};
        const int ready = poll(fds, 3, -1);
        {
            std::lock_guard lock(mutex_);
            receiverPolling_ = false;
        }
        if (ready < 0) {
            if (errno != EINTR)
                PauseUnlessWoken(wakeFd_, kHungUpPauseMs);
            continue;
        }
        if (fds[1].revents & POLLIN)
            return;
        if (fds[2].revents & POLLIN) {
            yield_.Drain();
            continue;
        }
        if (fds[0].revents == 0)
            continue;
        ReadResult result;
        {
            std::lock_guard read(readMutex_);
            result = reader_();
        }
        if (result == ReadResult::Gone)
            PauseUnlessWoken(wakeFd_, kHungUpPauseMs);
    }
}

}  // namespace rsulink
