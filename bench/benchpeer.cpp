/*
 * Carries frames between a simulated RSU and the bench over a pseudo-terminal or loopback TCP, and
 * turns timings into figures. Bytes read gather in a buffer until WholeFrame finds a complete
 * frame at its front; Peer does this on the caller's thread, BareEcho on a thread of its own that
 * answers each frame. Over TCP a peer has no line until Accept succeeds, so that call comes before
 * Write and ReadFrame. The framing itself comes from the link builders, so both ends speak the
 * real wire format.
 */
#include "benchpeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <thread>

#include "link/netframe.h"
#include "link/serialframe.h"

namespace benchpeer {
namespace {

using Clock = std::chrono::steady_clock;

// Without this the kernel may hold a small frame back until earlier data is acknowledged, and that
// wait would show up in the round-trip times.
void SetNoDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A single write may take only part of the data, so the loop moves on by what was taken. An
// interrupted call is repeated; any other failure gives false, perhaps with part of the frame
// already sent.
bool WriteAllBytes(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The length of the first whole frame at the start of bytes, dropping what
// cannot start one; 0 while it is not complete.
size_t WholeFrame(Bytes& bytes, bool tcp)
{
    if (tcp) {
        while (bytes.size() >= 2 && !(bytes[0] == 0xFF && bytes[1] == 0xFF))
            bytes.erase(bytes.begin());
        // Eight bytes reach to the end of the length field, which sits big-endian in bytes 4 to 7:
        // 00 00 01 02 gives a body of 258.
        if (bytes.size() < 8)
            return 0;
        const size_t body = (size_t{bytes[4]} << 24) | (size_t{bytes[5]} << 16) | (size_t{bytes[6]} << 8) | bytes[7];
        const size_t whole = body + rsulink::kNetFrameOverhead;
        return bytes.size() >= whole ? whole : 0;
    }
    // Serial: start bytes, then everything up to the next FF (escaping
    // keeps FF out of a frame's inside).
    size_t at = 0;
    while (at < bytes.size() && bytes[at] == 0xFF)
        ++at;
    if (at == 0) {
        const auto start = std::find(bytes.begin(), bytes.end(), 0xFF);
        bytes.erase(bytes.begin(), start);
        return 0;
    }
    // The search starts behind the run of start bytes, or the second FF would pass for the end.
    // For FF FF 18 B5 01 FF, at is 2, the end is found at index 5 and the length is 6.
    const auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), 0xFF);
    return end == bytes.end() ? 0 : static_cast<size_t>(end - bytes.begin()) + 1;
}

// Over TCP the type follows the eight header bytes. On the serial line one byte stands between the
// start bytes and the type: FF FF 18 B5 gives B5.
unsigned char TypeOf(const Bytes& frame, bool tcp)
{
    if (tcp)
        return frame.size() > 8 ? frame[8] : 0;
    size_t at = 0;
    while (at < frame.size() && frame[at] == 0xFF)
        ++at;
    return at + 1 < frame.size() ? frame[at + 1] : 0;
}

}  // namespace

std::unique_ptr<Peer> Peer::Pty()
{
    std::unique_ptr<Peer> peer(new Peer);
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return nullptr;
    // Raw mode keeps the terminal layer from echoing, translating or holding back bytes until a
    // line end, which would spoil binary frames.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    // The slave stays open here too, so that the line lives between the
    // bench's opens.
    peer->lineFd_ = master;
    peer->slaveFd_ = slave;
    peer->devicePath_ = name;
    return peer;
}

std::unique_ptr<Peer> Peer::Tcp()
{
    std::unique_ptr<Peer> peer(new Peer);
    peer->listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port is left at 0 in the bind, so the system picks a free one; getsockname then reads
    // back which.
    if (peer->listenFd_ < 0 || bind(peer->listenFd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(peer->listenFd_, 4) != 0 ||
        getsockname(peer->listenFd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return nullptr;
    peer->port_ = ntohs(address.sin_port);
    return peer;
}

Peer::~Peer()
{
    if (lineFd_ >= 0)
        close(lineFd_);
    if (listenFd_ >= 0)
        close(listenFd_);
    if (slaveFd_ >= 0)
        close(slaveFd_);
}

std::string Peer::Where() const
{
    return IsTcp() ? std::to_string(port_) : devicePath_;
}

bool Peer::Accept(int timeoutMs)
{
    if (!IsTcp())
        return true;
    pollfd fd{listenFd_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0)
        return false;
    const int line = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (line < 0)
        return false;
    SetNoDelay(line);
    // The old connection is closed only once a new one is in hand, so a time-out leaves it usable.
    // Its unread bytes go too, or they would be joined to the first frame of the new one.
    if (lineFd_ >= 0)
        close(lineFd_);
    lineFd_ = line;
    pending_.clear();
    return true;
}

Bytes EncodeFrame(bool tcp, const Bytes& body, unsigned char rsctl)
{
    rsulink::OutgoingFrame frame;
    const bool built = tcp ? rsulink::BuildNetFrame(body.data(), static_cast<int>(body.size()), rsctl, frame)
                           : rsulink::BuildSerialFrame(body.data(), static_cast<int>(body.size()), rsctl, false, frame);
    // A body the builder refuses gives an empty result.
    if (!built)
        return {};
    return Bytes(frame.wire.begin(), frame.wire.begin() + frame.wireLength);
}

Bytes Peer::Encode(const Bytes& body, unsigned char rsctl) const
{
    return EncodeFrame(IsTcp(), body, rsctl);
}

bool Peer::Write(const Bytes& wire)
{
    return lineFd_ >= 0 && WriteAllBytes(lineFd_, wire.data(), wire.size());
}

bool Peer::Fill(Clock::time_point deadline)
{
    unsigned char bytes[4096];
    for (;;) {
        // Rounded up, so that a remaining 0.3 ms waits 1 ms instead of counting as already over.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{lineFd_, POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(lineFd_, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        pending_.insert(pending_.end(), bytes, bytes + n);
        return true;
    }
}

// The deadline is fixed once, so bytes that trickle in cannot stretch the wait. The buffer is
// searched before the line is read: when one read brought two frames, the second is returned by
// the next call without waiting.
bool Peer::ReadFrame(int timeoutMs, unsigned char* type)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const size_t whole = WholeFrame(pending_, IsTcp());
        if (whole > 0) {
            const Bytes frame(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(whole));
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(whole));
            if (type)
                *type = TypeOf(frame, IsTcp());
            return true;
        }
        if (!Fill(deadline))
            return false;
    }
}

BareEcho::BareEcho(bool tcp, const std::string& where, Bytes reply) : tcp_(tcp), reply_(std::move(reply))
{
    if (tcp_) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(std::stoi(where)));
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0)
            SetNoDelay(fd_);
    } else {
        fd_ = open(where.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        if (fd_ >= 0 && tcgetattr(fd_, &tio) == 0) {
            cfmakeraw(&tio);
            cfsetispeed(&tio, B115200);
            cfsetospeed(&tio, B115200);
            tcsetattr(fd_, TCSANOW, &tio);
            // Drops input still queued on the line, so the echo does not answer bytes meant for an
            // earlier user.
            tcflush(fd_, TCIFLUSH);
        }
    }
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    if (fd_ >= 0 && wakeFd_ >= 0)
        thread_ = std::make_unique<std::thread>([this] { Run(); });
}

// The order matters: the eventfd wakes Run from its endless poll, the join waits until it has
// left, and only then are the descriptors it uses closed.
BareEcho::~BareEcho()
{
    if (thread_) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
        thread_->join();
    }
    if (fd_ >= 0)
        close(fd_);
    if (wakeFd_ >= 0)
        close(wakeFd_);
}

// What the bench's receive path has to do at the least: wait for the line,
// read, find a whole frame, write the answer.
void BareEcho::Run()
{
    Bytes pending;
    unsigned char bytes[4096];
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the line, so a stop request wins even while frames are waiting.
        if (fds[1].revents & POLLIN)
            return;
        const ssize_t n = read(fd_, bytes, sizeof bytes);
        if (n <= 0)
            return;
        pending.insert(pending.end(), bytes, bytes + n);
        // One read can bring several frames, and each gets its own reply; an incomplete rest stays
        // for the next read.
        while (const size_t whole = WholeFrame(pending, tcp_)) {
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
            if (!WriteAllBytes(fd_, reply_.data(), reply_.size()))
                return;
        }
    }
}

// Works on its own copy, so sorting leaves the caller's order alone. With 200 samples p50 is the
// element at index 100 and p99 the one at 198; no samples give all zeros.
Figures FiguresOf(std::vector<double> micros)
{
    Figures figures;
    if (micros.empty())
        return figures;
    std::sort(micros.begin(), micros.end());
    figures.p50 = micros[micros.size() / 2];
    figures.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    figures.max = micros.back();
    return figures;
}

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // The second field of statm counts pages: with 4096-byte pages, 250 of them make 1000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace benchpeer
