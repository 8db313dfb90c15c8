#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace benchpeer {

using Bytes = std::vector<unsigned char>;

// The RSU end of a link for the benchmarks, written and read on the calling
// thread, so that a timing thread sees a reply the moment it can read it,
// with no thread of its own in between. Over a pseudo-terminal pair (the
// bench opens DevicePath()) or loopback TCP (the bench connects to Port()).
class Peer {
public:
    static std::unique_ptr<Peer> Pty();
    static std::unique_ptr<Peer> Tcp();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool IsTcp() const { return listenFd_ >= 0; }
    // Where the bench end is: the device path, or the port as text.
    std::string Where() const;

    // TCP: takes the next connection, dropping the last; a pty: at once.
    bool Accept(int timeoutMs);
    // The wire form of a frame from the RSU: SerialFrame with two start
    // bytes, or NetFrame.
    Bytes Encode(const Bytes& body, unsigned char rsctl = 0x80) const;
    bool Write(const Bytes& wire);
    // Reads one whole frame of the bench within timeoutMs and gives its type
    // byte (0 when it has none); false on a time-out or a closed line.
    bool ReadFrame(int timeoutMs, unsigned char* type = nullptr);

private:
    Peer() = default;
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int listenFd_ = -1;
    int lineFd_ = -1;  // the pty master or the accepted connection
    int slaveFd_ = -1;  // a pty: held so that the line outlives the bench's closes
    int port_ = 0;
    std::string devicePath_;
    Bytes pending_;  // read but not yet part of a whole frame
};

// The wire form of a frame: NetFrame over TCP, otherwise SerialFrame with
// two start bytes.
Bytes EncodeFrame(bool tcp, const Bytes& body, unsigned char rsctl);

// The bench end without the bench: opens the same pseudo-terminal (raw) or
// connects to the same port (where: a device path or a port), and answers
// every whole frame at once with the wire bytes of reply from a thread of
// its own. The baseline that the real path is compared with.
class BareEcho {
public:
    BareEcho(bool tcp, const std::string& where, Bytes reply);
    ~BareEcho();
    BareEcho(const BareEcho&) = delete;
    BareEcho& operator=(const BareEcho&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    void Run();

    const bool tcp_;
    const Bytes reply_;
    int fd_ = -1;
    int wakeFd_ = -1;
    std::unique_ptr<std::thread> thread_;
};

// Round-trip times in microseconds and their figures.
struct Figures {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};
Figures FiguresOf(std::vector<double> micros);
// Resident memory of this process.
long ResidentKiB();

}  // namespace benchpeer
