#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A road-side unit for tests: the far end of the bench's link, over a real
// pseudo-terminal pair (SerialFrame, one or two start bytes) or a real
// loopback TCP connection (NetFrame). It frames and unframes with its own
// code, so a framing fault of the bench shows up as a wrong or invalid frame
// here.
//
//   auto rsu = SimulatedRsu::Serial();          // or SimulatedRsu::Tcp()
//   rsulink::SerialOpen(rsu->DevicePath().c_str(), rsulink::TradePort);
//   // TCP: rsulink::NetConnectTcp("127.0.0.1", rsu->Port()); rsu->WaitConnected(5000);
//   rsu->Send({0xB0, 0x00}, 0x90);              // a frame to the bench
//   auto c0 = rsu->WaitFrameOfType(0xC0, 5000); // the bench's answer
//
// Scripted transactions run on a thread of their own:
//
//   rsu->Play({SimulatedRsu::SendStep({0xB2, ...}),
//              SimulatedRsu::ExpectStep(0xC1, 5000),
//              SimulatedRsu::DelayStep(200),    // silence
//              SimulatedRsu::HangUpStep()});
//   auto result = rsu->WaitScript(10000);       // result.ok, result.failure
//
// Frames the bench sends queue up until taken with NextFrame or
// WaitFrameOfType (an Expect step takes them too); ReceivedBytes keeps every
// byte as it came over the wire.
class SimulatedRsu {
public:
    // One frame from the bench, as this RSU read it.
    struct Frame {
        unsigned char rsctl = 0;
        std::vector<unsigned char> body;  // type byte first, escapes undone
        int startBytes = 0;               // FF bytes before RSCTL (TCP: 2)
        bool valid = false;               // escapes, BCC or CRC and layout all right
        std::vector<unsigned char> wire;  // the frame's bytes as they arrived
        unsigned char type() const { return body.empty() ? 0 : body[0]; }
    };

    // One step of a script.
    struct Step {
        enum class Kind { Send, Raw, Delay, Expect, HangUp } kind = Kind::Delay;
        std::vector<unsigned char> bytes;  // Send: body; Raw: wire bytes
        unsigned char rsctl = 0x80;        // Send
        unsigned char type = 0;            // Expect
        int milliseconds = 0;              // Delay: pause; Expect: how long to wait
    };
    static Step SendStep(std::vector<unsigned char> body, unsigned char rsctl = 0x80);
    static Step RawStep(std::vector<unsigned char> bytes);
    static Step DelayStep(int milliseconds);
    static Step ExpectStep(unsigned char type, int timeoutMs);
    static Step HangUpStep();

    struct ScriptResult {
        bool ok = false;
        std::string failure;         // which step failed and why
        std::vector<Frame> matched;  // the frames the Expect steps took, in order
    };

    // A pseudo-terminal pair: the bench opens DevicePath(). singleByteStx:
    // frames sent start with one FF.
    static std::unique_ptr<SimulatedRsu> Serial(bool singleByteStx = false);
    // Listens on 127.0.0.1 at a port the system picks: the bench connects to
    // Port(). One bench at a time; a new connection replaces the old one.
    static std::unique_ptr<SimulatedRsu> Tcp();

    ~SimulatedRsu();
    SimulatedRsu(const SimulatedRsu&) = delete;
    SimulatedRsu& operator=(const SimulatedRsu&) = delete;

    const std::string& DevicePath() const { return devicePath_; }
    int Port() const { return port_; }

    // TCP: waits until a bench is connected (or gone); serial: at once.
    bool WaitConnected(int timeoutMs);
    bool WaitDisconnected(int timeoutMs);
    // TCP: connections accepted so far; a reconnect shows as one more.
    int Connections() const;

    // The wire bytes of a frame in this RSU's form.
    std::vector<unsigned char> Encode(const std::vector<unsigned char>& body, unsigned char rsctl = 0x80) const;
    // A frame to the bench; false when the line is down.
    bool Send(const std::vector<unsigned char>& body, unsigned char rsctl = 0x80);
    // Bytes as they are: garbage, part of a frame, several frames at once.
    bool SendRaw(const std::vector<unsigned char>& bytes);
    // Serial: closes the pseudo-terminal (the bench's device reports a
    // hang-up; it cannot come back). TCP: closes the connection and waits for
    // the next.
    void HangUp();

    // The next frame from the bench within timeoutMs.
    std::optional<Frame> NextFrame(int timeoutMs);
    // The next frame of the type, passing over the others.
    std::optional<Frame> WaitFrameOfType(unsigned char type, int timeoutMs);
    std::vector<unsigned char> ReceivedBytes() const;

    // Runs a script on its own thread (one at a time); WaitScript gives its
    // result, or a failure when it is still running after timeoutMs.
    void Play(std::vector<Step> script);
    ScriptResult WaitScript(int timeoutMs);

private:
    enum class Kind { Serial, Tcp };
    SimulatedRsu(Kind kind, bool singleByteStx);

    void IoThread();
    void OnBytes(const unsigned char* bytes, size_t count);
    void DecodeSerialByte(unsigned char byte);
    void DecodeNetBytes();
    void PushFrame(Frame frame);
    void CloseLine();  // on the I/O thread
    void RunScript(std::vector<Step> script);
    bool WaitStopped(int milliseconds);

    const Kind kind_;
    const bool singleByteStx_;
    std::string devicePath_;
    int port_ = 0;
    int listenFd_ = -1;
    int slaveFd_ = -1;
    int wakeFd_ = -1;

    mutable std::mutex mutex_;  // guards every member below
    std::condition_variable changed_;
    int lineFd_ = -1;  // the pty master or the accepted connection
    bool connected_ = false;
    int connections_ = 0;
    bool hangUpRequested_ = false;
    bool stopping_ = false;
    std::deque<Frame> frames_;
    std::vector<unsigned char> received_;
    bool scriptRunning_ = false;
    ScriptResult scriptResult_;

    // Decoder state, touched by the I/O thread only.
    std::vector<unsigned char> serialPart_;
    int serialStarts_ = 0;
    bool inSerialFrame_ = false;
    std::vector<unsigned char> netPart_;

    std::mutex writeMutex_;  // one writer on the line at a time
    std::thread io_;
    std::thread script_;
};

}  // namespace testsupport
