#include "socketcommon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>

#include "framelog/logmessage.h"
#include "framelog/programend.h"
#include "framering.h"
#include "linkreceiver.h"
#include "linkfacade.h"
#include "netframe.h"
#include "pollio.h"

std::atomic<unsigned char> g_byLastRsctl{0x51};

namespace rsulink {
namespace {

struct NetLink {
    // Whole, checked NetFrames waiting for the trade thread; kept across
    // connections.
    FrameRing ring;
    std::mutex control;  // guards connect and close: fd, wake and receiver
    std::mutex io;       // guards sends on fd and its closing
    int fd = -1;
    WakeFd wake;
    LinkReceiver receiver{&ring};
    // Fed by the link's one reader at a time (its LinkReceiver).
    NetFrameReassembler reassembler;
    std::atomic<bool> peerGone{false};  // the RSU closed or reset the connection
    // The receive time-out set on fd, in milliseconds; 0 for none. Touched
    // by the link's one reader at a time.
    long receiveTimeoutMs = 0;
};

// Never destroyed: its receive thread may still read while a program that
// leaves without closing the link destroys its statics, and the link is
// closed (its thread woken and joined) by the program's end, not by a
// destructor whose turn nobody can tell.
NetLink& g_net = *new NetLink;

const char kNetSendFailedText[] = "网口发送数据失败";

// A connect runs on the window thread, which waits for it. An RSU on the
// lane's network answers within milliseconds; one that does not answer in
// this time is not coming, and Linux alone would go on retrying for over
// two minutes with the window frozen.
constexpr int kConnectTimeoutMs = 3000;

// Reads all that the socket holds now; with waiting, the first read waits
// for bytes as long as the socket's receive time-out.
LinkReceiver::ReadResult ReadSocket(int fd, bool waiting = false)
{
    // Closed or reset by the RSU: nothing more will come; the socket stays
    // until the link is closed.
    if (g_net.peerGone.load())
        return LinkReceiver::ReadResult::Gone;
    unsigned char bytes[4096];
    for (;;) {
        const ssize_t n = recv(fd, bytes, sizeof bytes, waiting ? 0 : MSG_DONTWAIT);
        if (n < 0 && errno == EINTR && waiting)
            return LinkReceiver::ReadResult::Done;  // the taker looks at its deadline again
        waiting = false;
        if (n > 0) {
            // Every frame completed by this read arrived now.
            const platform::WallClock::time_point arrival = platform::Now();
            g_net.reassembler.Append(bytes, static_cast<size_t>(n), [arrival](const unsigned char* frame, int length) {
                g_net.ring.Put(frame, length, arrival);
            });
            if (static_cast<size_t>(n) < sizeof bytes)
                return LinkReceiver::ReadResult::Done;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return LinkReceiver::ReadResult::Done;
        g_net.peerGone.store(true);
        return LinkReceiver::ReadResult::Gone;
    }
}

// Waits for the socket's bytes until the deadline, then reads all it holds;
// nothing when the socket's receive time-out cannot be set.
std::optional<LinkReceiver::ReadResult> ReadSocketBy(int fd, std::chrono::steady_clock::time_point deadline)
{
    // Most waits are of the same length: the time-out changes rarely.
    const auto left = deadline - std::chrono::steady_clock::now();
    const long ms = std::max<long>(1, static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    if (ms != g_net.receiveTimeoutMs) {
        const timeval timeout{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
        if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
            return std::nullopt;
        g_net.receiveTimeoutMs = ms;
    }
    return ReadSocket(fd, true);
}

// Connects fd, giving up after kConnectTimeoutMs. The socket is blocking
// again afterwards: a taker's read waits in recv for its time-out.
bool ConnectWithin(int fd, const sockaddr_in& peer)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    if (!connected && errno == EINPROGRESS) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
        pollfd pending{fd, POLLOUT, 0};
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            const int ready = poll(&pending, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            int error = 0;
            socklen_t size = sizeof error;
            connected = ready > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
            break;
        }
    }
    return connected && fcntl(fd, F_SETFL, flags) == 0;
}

bool ResolveIpv4(const char* host, in_addr& address)
{
    if (inet_pton(AF_INET, host, &address) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &result) != 0 || !result)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
    freeaddrinfo(result);
    return true;
}

// Closes the link under the caller's control lock; true when the socket was
// open and both its shutdown and its close succeeded.
bool CloseLocked()
{
    g_net.wake.Signal();
    // A taker waiting in a read leaves it once the socket stops reading.
    if (g_net.fd >= 0)
        shutdown(g_net.fd, SHUT_RD);
    g_net.receiver.Stop();
    std::lock_guard io(g_net.io);
    bool closed = false;
    if (g_net.fd >= 0) {
        const bool shutDown = shutdown(g_net.fd, SHUT_RDWR) == 0;
        closed = close(g_net.fd) == 0 && shutDown;
    }
    g_net.fd = -1;
    g_net.wake.Close();
    return closed;
}

int SendFailure(int error)
{
    LogMessage(kNetSendFailedText, nullptr, 0, kLogText);
    switch (error) {
    case ENOTCONN:
    case EPIPE:
    case ECONNRESET:
    case ESHUTDOWN:
    case ETIMEDOUT:
    case ENOTSOCK:
    case EBADF:
    case ECANCELED:  // the link was being closed
        return kNetConnectionGone;
    default:
        return kNetSendFailed;
    }
}

}  // namespace

int NetConnectTcp(const char* host, int port)
{
    if (!host || port < 0 || port > 65535)
        return -1;
    in_addr address{};
    if (!ResolveIpv4(host, address))
        return -1;

    static const bool closedAtEnd = (framelog::AddEndStop(framelog::EndStage::Links, [] { NetClose(1); }), true);
    static_cast<void>(closedAtEnd);
    std::lock_guard control(g_net.control);
    if (g_net.fd >= 0)
        CloseLocked();

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    peer.sin_addr = address;
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 || !ConnectWithin(fd, peer) ||
        !g_net.wake.Open()) {
        close(fd);
        return -1;
    }

    {
        std::lock_guard io(g_net.io);
        g_net.fd = fd;
    }
    g_net.peerGone.store(false);
    // A part frame of the last connection belongs to no frame of this one.
    g_net.reassembler.Reset();
    g_net.receiveTimeoutMs = 0;
    if (!g_net.receiver.Start(fd, g_net.wake.fd(), [fd] { return ReadSocket(fd); },
                              [fd](std::chrono::steady_clock::time_point deadline) { return ReadSocketBy(fd, deadline); })) {
        CloseLocked();
        return -1;
    }
    return 0;
}

int NetSendFrame(const unsigned char* body, int length)
{
    // One frame at a time on the socket, logged in the order it is sent.
    std::lock_guard io(g_net.io);
    OutgoingFrame frame;
    if (!BuildNetFrame(body, length, SwapNibbles(g_byLastRsctl.load()), frame)) {
        LogMessage(kNetSendFailedText, nullptr, 0, kLogText);
        return kNetSendFailed;
    }
    // Logged once the frame is on its way, in its place.
    framelog::HoldLogLine(frame.image.data(), frame.imageLength, kLogSent);
    const framelog::HeldLinesRelease release;
    if (g_net.fd < 0)
        return SendFailure(ENOTSOCK);
    if (g_net.peerGone.load())
        return SendFailure(ECONNRESET);
    if (!WriteAll(g_net.fd, frame.wire.data(), static_cast<size_t>(frame.wireLength), g_net.wake.fd(), kWriteTimeoutMs,
                  true))
        return SendFailure(errno);
    return 0;
}

int NetRecvFrame(unsigned char* buffer, int* length, int timeoutMs, platform::WallClock::time_point* arrival)
{
    if (!buffer || !length)
        return -1;
    unsigned char raw[kMaxFrameBytes];
    int rawLength = 0;
    platform::WallClock::time_point arrived;
    if (!g_net.receiver.Take(raw, &rawLength, &arrived, timeoutMs))
        return -1;

    const bool singleByteStx = g_bSingleByteStx.load() != 0;
    unsigned char frame[kMaxFrameBytes];
    int frameLength = 0;
    if (NetFrameToSerial(raw, rawLength, frame, &frameLength, singleByteStx) != 0)
        return -1;
    g_byLastRsctl.store(frame[singleByteStx ? 1 : 2]);
    std::memcpy(buffer, frame, static_cast<size_t>(frameLength));
    *length = frameLength;
    if (arrival)
        *arrival = arrived;
    return 0;
}

int NetClose(int type)
{
    if (type != 1)
        return kNetSendFailed;
    std::lock_guard control(g_net.control);
    return CloseLocked() ? 0 : kNetSendFailed;
}

bool NetIsConnected()
{
    std::lock_guard io(g_net.io);
    return g_net.fd >= 0 && !g_net.peerGone.load();
}

}  // namespace rsulink
