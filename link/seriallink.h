#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/clock.h"

// RSCTL of the last trade-port frame taken that passed its check; a sent
// frame carries it with its nibbles swapped. 0x18 until the first frame.
extern std::atomic<unsigned char> g_bySerialRsctl;

namespace rsulink {

// The two serial ports: frames to and from the RSU, and the air-interface
// capture for the air monitor.
enum SerialPortIndex : int {
    TradePort = 0,
    ListenPort = 1,
};

// Serial devices found below devDir in the order COM1, COM2 ... take them:
// USB adapters (ttyUSB*, ttyACM*) first, then the built-in UARTs (ttyS*)
// unless sysTtyDir reports the UART as absent; by number within each kind.
std::vector<std::string> FindSerialDevices(const std::string& devDir, const std::string& sysTtyDir);

// Where SerialPortList and SerialDeviceFor look for the devices; a test
// points them at folders of its own.
struct SerialDeviceFolders {
    std::string devDir = "/dev";
    std::string sysTtyDir = "/sys/class/tty";
};
void SetSerialDeviceFolders(const SerialDeviceFolders& folders);

struct SerialPortEntry {
    std::string name;    // "COM1" ... "COM9"
    std::string device;  // the device it stands for
};
// COM1 to COM9 with their devices, for the port list; as many as are found
// now, so that each names the device its COM opens now.
std::vector<SerialPortEntry> SerialPortList();

// The device a port name stands for: "COMn" (n from 1 to 9, any case) the
// nth device found, a typed path beginning with "/" itself; empty for
// anything else.
std::string SerialDeviceFor(const std::string& portName);

// Opens a port (TradePort or ListenPort) by name or device path, raw 115200
// baud 8N1, pending input flushed, and starts its watch thread. 0, or -1
// when the name stands for no device, the device is no terminal, the port is
// open already or the device cannot be set up.
int SerialOpen(const char* portName, int port);

// Stops and joins the port's watch thread, then closes the device; a send
// that waits for room gives up at once. Safe while another thread waits in
// SerialRecvFrame. Returns 0.
int SerialClose(int port);

bool SerialIsOpen(int port);

// Frames the body (type byte first), logs the frame as sent and writes it on
// the trade port. 0, or -1 after the line "串口发送数据失败" when the port is
// closed, the write fails or the escaped frame would exceed 1024 bytes.
int SerialSendFrame(const unsigned char* body, int length);

// Waits up to timeoutMs for the next trade-port frame. 0 with the frame
// unescaped in SerialFrame form in buffer (1024 bytes), its length, and the
// moment its end byte arrived; -1 on a time-out or when the frame taken
// fails its checks (it is dropped).
int SerialRecvFrame(unsigned char* buffer, int* length, int timeoutMs,
                    platform::WallClock::time_point* arrival = nullptr);

}  // namespace rsulink
