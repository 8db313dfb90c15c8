#pragma once

#include <cstddef>

namespace rsulink {

// How long a send may wait for room in the driver or socket buffer before it
// counts as failed; 1024 bytes take some 90 ms at 115200 baud.
inline constexpr int kWriteTimeoutMs = 1000;

// An eventfd that cuts a poll short: closing a link signals it so that a
// reader or writer blocked in poll returns at once.
class WakeFd {
public:
    WakeFd() = default;
    ~WakeFd() { Close(); }
    WakeFd(const WakeFd&) = delete;
    WakeFd& operator=(const WakeFd&) = delete;

    bool Open();
    void Close();
    void Signal();
    // Clears a signal, so that the next poll waits again.
    void Drain();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Writes all count bytes to the non-blocking descriptor fd, waiting for room
// at most timeoutMs in all. Sockets are written with MSG_NOSIGNAL so that a
// vanished peer gives EPIPE instead of SIGPIPE. False with errno set when
// the bytes could not all be written (ETIMEDOUT on the time-out, ECANCELED
// when wakeFd was signalled).
bool WriteAll(int fd, const unsigned char* data, size_t count, int wakeFd, int timeoutMs, bool isSocket);

// Waits up to timeoutMs for wakeFd alone; the pause a reader takes when its
// descriptor reports a hang-up, so that it does not spin.
void PauseUnlessWoken(int wakeFd, int timeoutMs);

}  // namespace rsulink
