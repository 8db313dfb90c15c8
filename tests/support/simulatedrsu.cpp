/*
 * Runs one I/O thread that polls a wake eventfd, the line and, on TCP, the listening socket. What
 * it reads goes through OnBytes to the serial or net decoder, and PushFrame queues the result for
 * callers waiting on changed_ under mutex_. Sending happens on the caller's or the script's
 * thread: Encode builds the frame and SendRaw writes it under writeMutex_. Hang-ups and shutdown
 * are only flagged by other threads, which then write to wakeFd_ so that the I/O thread leaves
 * poll and looks at the flags. Code that needs both mutexes takes writeMutex_ before mutex_.
 */
#include "simulatedrsu.h"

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

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace testsupport {
namespace {

// FF delimits frames in both forms. In the serial form FE introduces a two-byte escape, so FF
// cannot occur between the start and the end of a frame.
constexpr unsigned char kMark = 0xFF;
constexpr unsigned char kEscape = 0xFE;

// CRC-16/X-25 bit by bit, kept apart from the bench's table-driven one.
uint16_t X25(const unsigned char* data, size_t count)
{
    // The register starts at all ones and is inverted at the end; 0x8408 is the polynomial with
    // its bits reversed, matching the shift to the right. With count 0 the result is 0x0000.
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408u) : static_cast<uint16_t>(crc >> 1);
    }
    return static_cast<uint16_t>(~crc);
}

// Writes FF as FE 01 and FE as FE 00; other bytes pass unchanged. DecodeSerialByte undoes the same
// two pairs.
void PushEscaped(std::vector<unsigned char>& out, unsigned char byte)
{
    if (byte == kMark || byte == kEscape) {
        out.push_back(kEscape);
        out.push_back(byte == kMark ? 0x01 : 0x00);
    } else {
        out.push_back(byte);
    }
}

// Two upper-case digits for failure texts, so 0x0A gives "0A".
std::string Hex(unsigned char byte)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

}  // namespace

SimulatedRsu::Step SimulatedRsu::SendStep(std::vector<unsigned char> body, unsigned char rsctl)
{
    Step step;
    step.kind = Step::Kind::Send;
    step.bytes = std::move(body);
    step.rsctl = rsctl;
    return step;
}

SimulatedRsu::Step SimulatedRsu::RawStep(std::vector<unsigned char> bytes)
{
    Step step;
    step.kind = Step::Kind::Raw;
    step.bytes = std::move(bytes);
    return step;
}

SimulatedRsu::Step SimulatedRsu::DelayStep(int milliseconds)
{
    Step step;
    step.kind = Step::Kind::Delay;
    step.milliseconds = milliseconds;
    return step;
}

SimulatedRsu::Step SimulatedRsu::ExpectStep(unsigned char type, int timeoutMs)
{
    Step step;
    step.kind = Step::Kind::Expect;
    step.type = type;
    step.milliseconds = timeoutMs;
    return step;
}

SimulatedRsu::Step SimulatedRsu::HangUpStep()
{
    Step step;
    step.kind = Step::Kind::HangUp;
    return step;
}

std::unique_ptr<SimulatedRsu> SimulatedRsu::Serial(bool singleByteStx)
{
    return std::unique_ptr<SimulatedRsu>(new SimulatedRsu(Kind::Serial, singleByteStx));
}

std::unique_ptr<SimulatedRsu> SimulatedRsu::Tcp()
{
    return std::unique_ptr<SimulatedRsu>(new SimulatedRsu(Kind::Tcp, false));
}

// Opens everything the I/O thread uses before starting that thread, which is why io_ is assigned
// last.
SimulatedRsu::SimulatedRsu(Kind kind, bool singleByteStx) : kind_(kind), singleByteStx_(singleByteStx)
{
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0)
        throw std::runtime_error("eventfd failed");

    if (kind_ == Kind::Serial) {
        int master = -1;
        if (openpty(&master, &slaveFd_, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        // Raw from the start, so nothing echoes before the bench sets the line up.
        termios tio{};
        tcgetattr(slaveFd_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slaveFd_, TCSANOW, &tio);
        // The I/O thread reads until the line would block. On a blocking master that loop would
        // hang once the input ran out, and stop or hang-up requests would go unseen.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        fcntl(master, F_SETFD, FD_CLOEXEC);
        fcntl(slaveFd_, F_SETFD, FD_CLOEXEC);
        devicePath_ = ttyname(slaveFd_);
        // The slave descriptor stays open beside the master. On Linux a master with no open slave
        // reports an error on read, which would count as a hang-up before the bench has opened the
        // device.
        lineFd_ = master;
        connected_ = true;
    } else {
        listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose; getsockname then reads back the real number for Port().
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listenFd_, 4) != 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen on the loopback");
        port_ = ntohs(address.sin_port);
    }
    io_ = std::thread(&SimulatedRsu::IoThread, this);
}

// Sets the flag under the mutex, then wakes both kinds of waiter: threads on changed_ through the
// notification and the I/O thread in poll through the eventfd. The descriptors are closed after
// both joins, when no thread can still use them.
SimulatedRsu::~SimulatedRsu()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    // A script blocked in a delay, a frame wait or HangUp returns once stopping_ is set, so this
    // join does not have to wait out its timeouts.
    if (script_.joinable())
        script_.join();
    if (io_.joinable())
        io_.join();
    CloseLine();
    if (listenFd_ >= 0)
        close(listenFd_);
    if (slaveFd_ >= 0)
        close(slaveFd_);
    close(wakeFd_);
}

// The serial constructor sets connected_ itself, so there this returns at once until a hang-up;
// afterwards it waits the full time and gives false.
bool SimulatedRsu::WaitConnected(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return connected_; });
}

int SimulatedRsu::Connections() const
{
    std::lock_guard lock(mutex_);
    return connections_;
}

bool SimulatedRsu::WaitDisconnected(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !connected_; });
}

// Builds the bytes without touching the line, so a test can cut or damage them before SendRaw.
// Body B0 00 with RSCTL 90 becomes FF FF 90 B0 00 20 FF on serial with two start bytes, and FF FF
// 00 90 00 00 00 02 B0 00 plus two CRC bytes on TCP.
std::vector<unsigned char> SimulatedRsu::Encode(const std::vector<unsigned char>& body, unsigned char rsctl) const
{
    std::vector<unsigned char> out;
    if (kind_ == Kind::Tcp) {
        // The length counts the body alone and goes out high byte first. The other 10 bytes are
        // the 8-byte header and the CRC.
        const uint32_t length = static_cast<uint32_t>(body.size());
        out.reserve(body.size() + 10);
        out.push_back(kMark);
        out.push_back(kMark);
        out.push_back(0x00);
        out.push_back(rsctl);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(length >> shift));
        for (unsigned char byte : body)
            out.push_back(byte);
        // The CRC skips the two FF bytes and covers everything after them, the length field
        // included. It is sent high byte first.
        const uint16_t crc = X25(out.data() + 2, out.size() - 2);
        out.push_back(static_cast<unsigned char>(crc >> 8));
        out.push_back(static_cast<unsigned char>(crc & 0xFF));
        return out;
    }
    out.push_back(kMark);
    if (!singleByteStx_)
        out.push_back(kMark);
    // RSCTL is written without escaping, so it has to be a value other than FF or FE.
    out.push_back(rsctl);
    // The check byte is the XOR of RSCTL and the body before escaping: 90 ^ B0 ^ 00 = 20. It can
    // itself come out as FF or FE, so it is escaped like a body byte.
    unsigned char bcc = rsctl;
    for (unsigned char byte : body) {
        bcc ^= byte;
        PushEscaped(out, byte);
    }
    PushEscaped(out, bcc);
    out.push_back(kMark);
    return out;
}

bool SimulatedRsu::Send(const std::vector<unsigned char>& body, unsigned char rsctl)
{
    return SendRaw(Encode(body, rsctl));
}

bool SimulatedRsu::SendRaw(const std::vector<unsigned char>& bytes)
{
    // Held for the whole write, so frames from a script and a test do not mix. CloseLine takes it
    // too, so the descriptor copied below cannot be closed, or its number reused, halfway through.
    std::lock_guard writing(writeMutex_);
    int fd;
    {
        std::lock_guard lock(mutex_);
        fd = lineFd_;
    }
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process.
        const ssize_t n = kind_ == Kind::Tcp ? send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                                             : write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The descriptor is non-blocking, so a full buffer is normal for long data. Each wait
            // for room lasts at most 2000 ms; after that the call gives false, and part of the
            // bytes may already be out.
            pollfd out = {fd, POLLOUT, 0};
            if (poll(&out, 1, 2000) == 0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Hands the closing to the I/O thread and returns when it is done, so the line is down for the
// caller's next step. The wait gives up the mutex, which the I/O thread needs to see the request.
// Shutdown also ends the wait.
void SimulatedRsu::HangUp()
{
    std::unique_lock lock(mutex_);
    hangUpRequested_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
    changed_.wait(lock, [this] { return !hangUpRequested_ || stopping_; });
}

// Takes the oldest queued frame, valid or not. A timeout of 0 still returns one that is already
// queued, and frames left in the queue are handed out even after stopping_ is set.
std::optional<SimulatedRsu::Frame> SimulatedRsu::NextFrame(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return !frames_.empty() || stopping_; }) ||
        frames_.empty())
        return std::nullopt;
    Frame frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

// Frames of other types taken on the way are dropped, not put back. A malformed frame of the
// wanted type is returned, so callers check valid; a frame without a body counts as type 0.
std::optional<SimulatedRsu::Frame> SimulatedRsu::WaitFrameOfType(unsigned char type, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // All waits share one deadline, so unrelated traffic cannot extend it: with 5000 ms and
        // another frame after 1200 ms, about 3800 ms remain. Past the deadline the queue is still
        // searched without waiting.
        std::optional<Frame> frame = NextFrame(left > 0 ? static_cast<int>(left) : 0);
        if (!frame || frame->type() == type)
            return frame;
    }
}

std::vector<unsigned char> SimulatedRsu::ReceivedBytes() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

// Blocks until an earlier script has ended, because assigning to a std::thread that is still
// joinable terminates the process.
void SimulatedRsu::Play(std::vector<Step> script)
{
    if (script_.joinable())
        script_.join();
    {
        std::lock_guard lock(mutex_);
        // Set before the thread starts; otherwise a WaitScript right after Play could see no
        // script running and return an empty result.
        scriptRunning_ = true;
        scriptResult_ = ScriptResult{};
    }
    script_ = std::thread(&SimulatedRsu::RunScript, this, std::move(script));
}

// A timeout leaves the script going, and a later call can still collect its result. Without any
// Play the default result comes back, with ok false and no failure text.
SimulatedRsu::ScriptResult SimulatedRsu::WaitScript(int timeoutMs)
{
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !scriptRunning_; })) {
            ScriptResult running;
            running.failure = "the script is still running";
            return running;
        }
    }
    if (script_.joinable())
        script_.join();
    std::lock_guard lock(mutex_);
    return scriptResult_;
}

// A pause that shutdown can cut short: true means stopping, false means the full time has passed.
bool SimulatedRsu::WaitStopped(int milliseconds)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

// Runs the steps in order and ends at the first failure, keeping the frames matched so far.
// Failure texts count steps from 1, so index 1 reports "step 2: ". An empty script succeeds.
void SimulatedRsu::RunScript(std::vector<Step> script)
{
    ScriptResult result;
    result.ok = true;
    for (size_t i = 0; i < script.size() && result.ok; ++i) {
        const Step& step = script[i];
        const std::string where = "step " + std::to_string(i + 1) + ": ";
        switch (step.kind) {
        case Step::Kind::Send:
        case Step::Kind::Raw:
            if (!(step.kind == Step::Kind::Send ? Send(step.bytes, step.rsctl) : SendRaw(step.bytes))) {
                result.ok = false;
                result.failure = where + "the line is down";
            }
            break;
        case Step::Kind::Delay:
            if (WaitStopped(step.milliseconds)) {
                result.ok = false;
                result.failure = where + "stopped";
            }
            break;
        case Step::Kind::Expect: {
            std::optional<Frame> frame = WaitFrameOfType(step.type, step.milliseconds);
            if (!frame) {
                result.ok = false;
                result.failure = where + "no frame " + Hex(step.type) + " within " +
                                 std::to_string(step.milliseconds) + " ms";
            } else if (!frame->valid) {
                result.ok = false;
                result.failure = where + "frame " + Hex(step.type) + " is malformed";
            } else {
                result.matched.push_back(std::move(*frame));
            }
            break;
        }
        case Step::Kind::HangUp:
            HangUp();
            break;
        }
    }
    {
        // The result and the cleared flag change under one lock, so a waiter that sees the script
        // finished also sees its result.
        std::lock_guard lock(mutex_);
        scriptResult_ = std::move(result);
        scriptRunning_ = false;
    }
    changed_.notify_all();
}

// Can be called again on a closed line, since the descriptors are reset to -1. It locks both
// mutexes itself, so the caller must hold neither.
void SimulatedRsu::CloseLine()
{
    std::lock_guard writing(writeMutex_);
    std::lock_guard lock(mutex_);
    if (lineFd_ >= 0) {
        if (kind_ == Kind::Tcp)
            shutdown(lineFd_, SHUT_RDWR);
        close(lineFd_);
    }
    lineFd_ = -1;
    // The bench's device sees a hang-up when the master closes. The slave copy held here goes too,
    // as it served only to keep the pair alive.
    if (kind_ == Kind::Serial && slaveFd_ >= 0) {
        close(slaveFd_);
        slaveFd_ = -1;
    }
    connected_ = false;
    changed_.notify_all();
}

// Each round looks at the flags first, then sleeps in poll without a lock, then handles one kind
// of event. Going back to the top is cheap: poll reports input that is still unread again.
void SimulatedRsu::IoThread()
{
    unsigned char bytes[4096];
    for (;;) {
        int fd;
        {
            std::unique_lock lock(mutex_);
            if (stopping_)
                return;
            if (hangUpRequested_) {
                // CloseLine locks mutex_ itself and the mutex is not recursive, so it is released
                // here. The request is cleared only after the close because HangUp waits for
                // exactly that.
                lock.unlock();
                CloseLine();
                lock.lock();
                hangUpRequested_ = false;
                changed_.notify_all();
                continue;
            }
            fd = lineFd_;
        }

        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {wakeFd_, POLLIN, 0};
        // 99 marks a descriptor that is not polled this round. Serial has the line at 1 and no
        // listener; TCP has the listener at 1 while unconnected, and the line at 1 with the
        // listener at 2 once connected.
        const nfds_t lineAt = fd >= 0 ? count : 99;
        if (fd >= 0)
            fds[count++] = {fd, POLLIN, 0};
        const nfds_t listenAt = listenFd_ >= 0 ? count : 99;
        if (listenFd_ >= 0)
            fds[count++] = {listenFd_, POLLIN, 0};
        if (poll(fds, count, -1) < 0)
            continue;

        if (fds[0].revents & POLLIN) {
            uint64_t value;
            // Reading resets the eventfd counter to zero; left as it was, poll would return at
            // once forever.
            [[maybe_unused]] const ssize_t drained = read(wakeFd_, &value, sizeof value);
            continue;
        }
        if (listenAt != 99 && (fds[listenAt].revents & POLLIN)) {
            const int accepted = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (accepted >= 0) {
                const int on = 1;
                // Without this, small writes could be held back and joined, and the pauses between
                // a script's pieces would blur on the wire.
                setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                CloseLine();
                std::lock_guard lock(mutex_);
                lineFd_ = accepted;
                connected_ = true;
                ++connections_;
                // A half-received frame of the old connection must not become the start of the new
                // one's first frame.
                netPart_.clear();
                changed_.notify_all();
            }
            continue;
        }
        // Tests for any event, not just POLLIN, so that a hang-up or error also leads to the read
        // below, which finds out that the line is gone.
        if (lineAt == 99 || !fds[lineAt].revents)
            continue;
        bool gone = false;
        for (;;) {
            const ssize_t n = kind_ == Kind::Tcp ? recv(fd, bytes, sizeof bytes, 0) : read(fd, bytes, sizeof bytes);
            if (n > 0) {
                OnBytes(bytes, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // Running out of input is the normal end of the loop. A return of 0, or any other
            // error, means the far end has closed.
            gone = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
            break;
        }
        if (gone)
            CloseLine();
    }
}

void SimulatedRsu::OnBytes(const unsigned char* bytes, size_t count)
{
    {
        // Stored before decoding, so a test that has received a frame also finds its bytes in
        // ReceivedBytes. The lock ends here because PushFrame takes it again.
        std::lock_guard lock(mutex_);
        received_.insert(received_.end(), bytes, bytes + count);
    }
    if (kind_ == Kind::Serial) {
        for (size_t i = 0; i < count; ++i)
            DecodeSerialByte(bytes[i]);
    } else {
        netPart_.insert(netPart_.end(), bytes, bytes + count);
        DecodeNetBytes();
    }
}

// Collects one frame across calls: FF bytes are counted as start bytes, the first other byte opens
// the frame, and the next FF closes it. That closing FF does not count as a start byte of the
// following frame.
void SimulatedRsu::DecodeSerialByte(unsigned char byte)
{
    if (!inSerialFrame_) {
        if (byte == kMark) {
            ++serialStarts_;
            serialPart_.push_back(byte);
        } else if (serialStarts_ > 0) {
            inSerialFrame_ = true;
            serialPart_.push_back(byte);
        }
        // Bytes before any start byte are line noise.
        return;
    }
    serialPart_.push_back(byte);
    if (byte != kMark)
        return;

    Frame frame;
    frame.startBytes = serialStarts_;
    frame.wire = serialPart_;
    std::vector<unsigned char> content;
    bool escapesOk = true;
    // Walks the bytes between the start bytes and the closing FF. From FF FF 90 B0 00 20 FF it
    // takes 90 B0 00 20: RSCTL, the body B0 00 and the check byte.
    for (size_t i = static_cast<size_t>(serialStarts_); i + 1 < serialPart_.size(); ++i) {
        unsigned char value = serialPart_[i];
        if (value == kEscape) {
            // An FE directly before the closing FF has no code byte; FF stands in for it and fails
            // the check on the next line.
            const unsigned char code = i + 2 < serialPart_.size() ? serialPart_[++i] : 0xFF;
            escapesOk = escapesOk && (code == 0x00 || code == 0x01);
            value = code == 0x01 ? kMark : kEscape;
        }
        content.push_back(value);
    }
    // RSCTL and the check byte are the least a frame can hold. Anything shorter is still queued
    // with its wire bytes, but stays invalid with an empty body.
    if (content.size() >= 2) {
        frame.rsctl = content.front();
        frame.body.assign(content.begin() + 1, content.end() - 1);
        unsigned char bcc = frame.rsctl;
        for (unsigned char value : frame.body)
            bcc ^= value;
        frame.valid = escapesOk && bcc == content.back();
    }
    PushFrame(std::move(frame));
    serialPart_.clear();
    serialStarts_ = 0;
    inSerialFrame_ = false;
}

// Takes as many complete frames as the buffer holds and leaves a partial one for the next read,
// since TCP keeps no frame boundaries.
void SimulatedRsu::DecodeNetBytes()
{
    for (;;) {
        if (netPart_.size() < 2)
            return;
        if (netPart_[0] != kMark || netPart_[1] != kMark) {
            // The bench sends nothing between frames: keep it as a bad frame.
            Frame stray;
            // Each stray byte becomes a bad frame of its own until two FF bytes lead the buffer.
            // Of 01 02 03, two are reported now and the third waits for another byte.
            stray.wire.push_back(netPart_[0]);
            PushFrame(std::move(stray));
            netPart_.erase(netPart_.begin());
            continue;
        }
        if (netPart_.size() < 8)
            return;
        const uint32_t length = (uint32_t{netPart_[4]} << 24) | (uint32_t{netPart_[5]} << 16) |
                                (uint32_t{netPart_[6]} << 8) | uint32_t{netPart_[7]};
        // Checked before waiting for the body, so a wild length cannot stall the decoder or
        // overflow the sums below. The whole buffer is given up as one bad frame.
        if (length > 65536) {
            Frame bad;
            bad.wire = netPart_;
            PushFrame(std::move(bad));
            netPart_.clear();
            return;
        }
        if (netPart_.size() < length + 10)
            return;
        Frame frame;
        frame.startBytes = 2;
        frame.rsctl = netPart_[3];
        frame.body.assign(netPart_.begin() + 8, netPart_.begin() + 8 + length);
        frame.wire.assign(netPart_.begin(), netPart_.begin() + length + 10);
        // Covers the 6 header bytes after the two FF bytes, then the body. For length 2 that is 8
        // bytes, with the CRC at offsets 10 and 11 of a 12-byte frame.
        const uint16_t crc = X25(netPart_.data() + 2, length + 6);
        frame.valid = netPart_[2] == 0x00 && netPart_[8 + length] == (crc >> 8) &&
                      netPart_[9 + length] == (crc & 0xFF);
        netPart_.erase(netPart_.begin(), netPart_.begin() + length + 10);
        PushFrame(std::move(frame));
    }
}

// Bad frames are queued as well, so tests can see them. Waiters are notified after the lock is
// released.
void SimulatedRsu::PushFrame(Frame frame)
{
    {
        std::lock_guard lock(mutex_);
        frames_.push_back(std::move(frame));
    }
    changed_.notify_all();
}

}  // namespace testsupport
