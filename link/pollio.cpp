/*
 * Bounds every wait on a descriptor by a time limit and lets an eventfd end it early. WriteAll
 * tries to write first and polls only when there is no room, watching the wake descriptor beside
 * its own.
 */
#include "pollio.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace rsulink {

bool WakeFd::Open()
{
    // Opening again must not leak the previous descriptor.
    Close();
    // Non-blocking, so that Drain returns at once without a signal and Signal does not wait on a
    // full counter.
    fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return fd_ >= 0;
}

void WakeFd::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

void WakeFd::Signal()
{
    if (fd_ < 0)
        return;
    const uint64_t one = 1;
    // The counter only ever needs to be non-zero; a full counter is as good.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void WakeFd::Drain()
{
    if (fd_ < 0)
        return;
    uint64_t count = 0;
    // One read sets the counter back to zero, however many signals came before.
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
}

bool WriteAll(int fd, const unsigned char* data, size_t count, int wakeFd, int timeoutMs, bool isSocket)
{
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole buffer; partial writes do not extend it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = isSocket ? send(fd, data + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT)
                                   : write(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;

        // Rounded down to whole milliseconds, so less than one left counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
        const int ready = poll(fds, wakeFd >= 0 ? 2 : 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR)
            return false;
        // The signal is not drained here, so it still ends later waits.
        if (wakeFd >= 0 && (fds[1].revents & POLLIN)) {
            errno = ECANCELED;
            return false;
        }
    }
    return true;
}

void PauseUnlessWoken(int wakeFd, int timeoutMs)
{
    pollfd fds[1] = {{wakeFd, POLLIN, 0}};
    // Without a wake descriptor, poll gets no entries and simply sleeps for timeoutMs.
    poll(fds, wakeFd >= 0 ? 1 : 0, timeoutMs);
}

}  // namespace rsulink
