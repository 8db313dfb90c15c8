#include "seriallink.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <tuple>

#include "framelog/logmessage.h"
#include "framelog/programend.h"
#include "framering.h"
#include "linkreceiver.h"
#include "linkfacade.h"
#include "listenring.h"
#include "pollio.h"
#include "serialframe.h"

std::atomic<unsigned char> g_bySerialRsctl{0x18};

namespace rsulink {
namespace {

struct SerialPort {
    explicit SerialPort(FrameRing* ring) : receiver(ring) {}

    std::mutex control;  // guards open and close: fd, wake and receiver
    std::mutex io;       // guards writes on fd and its closing
    int fd = -1;
    WakeFd wake;
    LinkReceiver receiver;
};

struct SerialLinks {
    // Frames of the trade port, waiting for the trade thread; kept across
    // closes and opens.
    FrameRing tradeRing;
    // Fed by the trade port's one reader at a time (its LinkReceiver).
    SerialFrameAssembler assembler;
    // The listen port's bytes go to the listen ring; nobody takes frames of it.
    SerialPort ports[2] = {SerialPort(&tradeRing), SerialPort(nullptr)};
};

// Never destroyed: the ports' receive threads may still read while a
// program that leaves without closing them destroys its statics, and the
// ports are closed (their threads woken and joined) by the program's end,
// not by a destructor whose turn nobody can tell.
SerialLinks& g_serial = *new SerialLinks;
SerialPort* const g_ports = g_serial.ports;

const char kSerialSendFailedText[] = "串口发送数据失败";

std::mutex g_foldersMutex;  // guards g_folders
SerialDeviceFolders g_folders;

std::vector<std::string> FoundDevices()
{
    SerialDeviceFolders folders;
    {
        std::lock_guard lock(g_foldersMutex);
        folders = g_folders;
    }
    return FindSerialDevices(folders.devDir, folders.sysTtyDir);
}

bool IsPortIndex(int port) { return port == TradePort || port == ListenPort; }

void OnTradePortRx(const unsigned char* bytes, int count)
{
    // Every frame that ends in this read arrived now.
    const platform::WallClock::time_point arrival = platform::Now();
    const bool singleByteStx = g_bSingleByteStx.load() != 0;
    for (int i = 0; i < count; ++i)
        if (g_serial.assembler.Feed(bytes[i], singleByteStx))
            g_serial.tradeRing.Put(g_serial.assembler.frame(), g_serial.assembler.length(), arrival);
}

void OnListenPortRx(const unsigned char* bytes, int count) { AppendListenRing(bytes, count); }

// Reads all that is queued now; nothing waits for further bytes.
LinkReceiver::ReadResult ReadPort(int port, int fd)
{
    unsigned char bytes[4096];
    for (;;) {
        const ssize_t n = read(fd, bytes, sizeof bytes);
        if (n > 0) {
            if (port == TradePort)
                OnTradePortRx(bytes, static_cast<int>(n));
            else
                OnListenPortRx(bytes, static_cast<int>(n));
            if (static_cast<size_t>(n) < sizeof bytes)
                return LinkReceiver::ReadResult::Done;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return LinkReceiver::ReadResult::Done;
        // A device that went away reports it at every read.
        return LinkReceiver::ReadResult::Gone;
    }
}

bool SetRaw115200(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXOFF | IXANY);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, B115200) != 0 || cfsetospeed(&tio, B115200) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// The number of a device name like "ttyUSB12" after its prefix, or -1.
long DeviceNumber(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stol(digits);
}

// The kernel lists every possible 8250 UART; "type" 0 means none is fitted.
bool UartPresent(const std::string& sysTtyDir, const std::string& name)
{
    std::ifstream type(sysTtyDir + "/" + name + "/type");
    int value = -1;
    if (!(type >> value))
        return true;  // nothing to tell: offer it
    return value != 0;
}

}  // namespace

std::vector<std::string> FindSerialDevices(const std::string& devDir, const std::string& sysTtyDir)
{
    static const char* const kKinds[] = {"ttyUSB", "ttyACM", "ttyS"};
    std::vector<std::tuple<int, long, std::string>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devDir, error)) {
        const std::string name = entry.path().filename().string();
        for (int kind = 0; kind < 3; ++kind) {
            const long number = DeviceNumber(name, kKinds[kind]);
            if (number < 0)
                continue;
            if (kind == 2 && !UartPresent(sysTtyDir, name))
                continue;
            found.emplace_back(kind, number, entry.path().string());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> devices;
    for (const auto& [kind, number, path] : found)
        devices.push_back(path);
    return devices;
}

void SetSerialDeviceFolders(const SerialDeviceFolders& folders)
{
    std::lock_guard lock(g_foldersMutex);
    g_folders = folders;
}

std::vector<SerialPortEntry> SerialPortList()
{
    const std::vector<std::string> devices = FoundDevices();
    std::vector<SerialPortEntry> list;
    for (size_t i = 0; i < devices.size() && i < 9; ++i)
        list.push_back({"COM" + std::to_string(i + 1), devices[i]});
    return list;
}

std::string SerialDeviceFor(const std::string& portName)
{
    if (!portName.empty() && portName[0] == '/')
        return portName;
    if (portName.size() == 4 && std::toupper(static_cast<unsigned char>(portName[0])) == 'C' &&
        std::toupper(static_cast<unsigned char>(portName[1])) == 'O' &&
        std::toupper(static_cast<unsigned char>(portName[2])) == 'M' && portName[3] >= '1' && portName[3] <= '9') {
        const size_t index = static_cast<size_t>(portName[3] - '1');
        const std::vector<std::string> devices = FoundDevices();
        if (index < devices.size())
            return devices[index];
    }
    return {};
}

int SerialOpen(const char* portName, int port)
{
    if (!portName || !IsPortIndex(port))
        return -1;
    const std::string device = SerialDeviceFor(portName);
    if (device.empty())
        return -1;

    static const bool closedAtEnd = (framelog::AddEndStop(framelog::EndStage::Links,
                                                          [] {
                                                              SerialClose(TradePort);
                                                              SerialClose(ListenPort);
                                                          }),
                                     true);
    static_cast<void>(closedAtEnd);
    SerialPort& serial = g_ports[port];
    std::lock_guard control(serial.control);
    if (serial.fd >= 0)
        return -1;

    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Not shared: a second opener (other than root) is refused.
    if (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0 || !SetRaw115200(fd) || tcflush(fd, TCIFLUSH) != 0 ||
        !serial.wake.Open()) {
        close(fd);
        return -1;
    }
    // Half a frame from before the port was last closed belongs to no frame
    // that can still come.
    if (port == TradePort)
        g_serial.assembler.Reset();

    {
        std::lock_guard io(serial.io);
        serial.fd = fd;
    }
    if (!serial.receiver.Start(fd, serial.wake.fd(), [port, fd] { return ReadPort(port, fd); })) {
        std::lock_guard io(serial.io);
        close(fd);
        serial.fd = -1;
        serial.wake.Close();
        return -1;
    }
    return 0;
}

int SerialClose(int port)
{
    if (!IsPortIndex(port))
        return 0;
    SerialPort& serial = g_ports[port];
    std::lock_guard control(serial.control);
    serial.wake.Signal();
    serial.receiver.Stop();
    std::lock_guard io(serial.io);
    if (serial.fd >= 0) {
        // The exclusive mark would outlive us while anyone else holds the
        // device open.
        ioctl(serial.fd, TIOCNXCL);
        close(serial.fd);
    }
    serial.fd = -1;
    serial.wake.Close();
    return 0;
}

bool SerialIsOpen(int port)
{
    if (!IsPortIndex(port))
        return false;
    std::lock_guard io(g_ports[port].io);
    return g_ports[port].fd >= 0;
}

int SerialSendFrame(const unsigned char* body, int length)
{
    SerialPort& serial = g_ports[TradePort];
    // One frame at a time on the wire, logged in the order it is written.
    std::lock_guard io(serial.io);
    OutgoingFrame frame;
    if (!BuildSerialFrame(body, length, SwapNibbles(g_bySerialRsctl.load()), g_bSingleByteStx.load() != 0, frame)) {
        LogMessage(kSerialSendFailedText, nullptr, 0, kLogText);
        return -1;
    }
    // Logged once the frame is on its way, in its place.
    framelog::HoldLogLine(frame.image.data(), frame.imageLength, kLogSent);
    const framelog::HeldLinesRelease release;
    if (serial.fd < 0 || !WriteAll(serial.fd, frame.wire.data(), static_cast<size_t>(frame.wireLength),
                                   serial.wake.fd(), kWriteTimeoutMs, false)) {
        LogMessage(kSerialSendFailedText, nullptr, 0, kLogText);
        return -1;
    }
    return 0;
}

int SerialRecvFrame(unsigned char* buffer, int* length, int timeoutMs, platform::WallClock::time_point* arrival)
{
    if (!buffer || !length)
        return -1;
    unsigned char raw[kMaxFrameBytes];
    int rawLength = 0;
    platform::WallClock::time_point arrived;
    if (!g_ports[TradePort].receiver.Take(raw, &rawLength, &arrived, timeoutMs))
        return -1;

    const bool singleByteStx = g_bSingleByteStx.load() != 0;
    unsigned char frame[kMaxFrameBytes];
    int frameLength = 0;
    if (SerialUnpackFrame(raw, rawLength, frame, &frameLength, singleByteStx) != 0)
        return -1;
    g_bySerialRsctl.store(frame[singleByteStx ? 1 : 2]);
    std::memcpy(buffer, frame, static_cast<size_t>(frameLength));
    *length = frameLength;
    if (arrival)
        *arrival = arrived;
    return 0;
}

}  // namespace rsulink
