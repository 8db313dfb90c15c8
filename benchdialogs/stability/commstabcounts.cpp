/*
 * Holds the device choice and the count table as separate atomics, so the threads that send,
 * receive and show them need no lock. A sent frame raises SendNum in every row that kSendNumRules
 * selects, while an answer raises RecvNum, and perhaps one error column, only for the device it
 * names. Each raise hands its new value to the caller's display function. The cells are consistent
 * one by one, not as a table.
 */
#include "commstabcounts.h"

#include <algorithm>

#include "protocol/kit/framereader.h"

std::array<std::atomic<unsigned char>, kTestDeviceBytes> g_byTestDevices{};
std::atomic<unsigned char> g_bTestDevicesSet{0};
std::atomic<unsigned char> g_bCommStabAutoRun{0};
std::array<std::atomic<uint32_t>, kCommStabFillerCount> g_nCommStabSendTotals{};
std::array<std::array<std::atomic<uint32_t>, kCommStabDeviceCount>, kCommStabColumnCount> g_nCommStabCounts{};

namespace {

constexpr uint32_t kSendTotalLimit = 10000000;

// The answer 48 03: device number and result code behind the two type bytes.
constexpr size_t kAnswerSubtypeAt = 4;
constexpr size_t kAnswerDeviceAt = 5;
constexpr size_t kAnswerResultAt = 6;
constexpr unsigned char kAnswerSubtype = 0x03;
constexpr unsigned char kResult01 = 1;
constexpr unsigned char kResult02 = 2;

// Looks at all the bytes from first to the end, including those behind the six devices, whereas
// AnyTestDeviceChosen looks at the six only.
bool AnyFrom(const TestDeviceBytes& devices, int first)
{
    return std::any_of(devices.begin() + first, devices.end(), [](unsigned char byte) { return byte != 0; });
}

// Which frames a device's SendNum counts: the controller sees every frame,
// the RSU every frame that names anything beyond the controller, the DBF
// board also the frames for the local oscillator behind it; PA is never
// counted.
struct SendNumRule {
    CommStabDevice row;
    bool (*raised)(const TestDeviceBytes& devices);
};
// A frame naming only the local oscillator raises four rows: controller, RSU, DBF and the
// oscillator itself. StoreTestDevices writes nothing but 0 and 1, so the tests for 1 and for
// nonzero agree on a stored choice.
constexpr SendNumRule kSendNumRules[] = {
    {kDeviceCtrl, [](const TestDeviceBytes& d) { return AnyFrom(d, 0); }},
    {kDeviceRsu, [](const TestDeviceBytes& d) { return AnyFrom(d, 1); }},
    {kDeviceDbf, [](const TestDeviceBytes& d) { return d[kDeviceDbf] == 1 || d[kDeviceLocalOsc] == 1; }},
    {kDeviceRf, [](const TestDeviceBytes& d) { return d[kDeviceRf] != 0; }},
    {kDeviceLocalOsc, [](const TestDeviceBytes& d) { return d[kDeviceLocalOsc] != 0; }},
};

// The increment itself yields the value shown, so a raise of the same cell on another thread
// cannot slip into it. An empty display function is allowed; the count still rises.
void Raise(CommStabColumn column, CommStabDevice device, const CountShown& shown)
{
    const uint32_t value = ++g_nCommStabCounts[column][device];
    if (shown)
        shown(column, device, value);
}

}  // namespace

TestDeviceBytes TestDevicesNow()
{
    TestDeviceBytes devices{};
    for (int i = 0; i < kTestDeviceBytes; ++i)
        devices[i] = g_byTestDevices[i].load();
    return devices;
}

bool AnyTestDeviceChosen()
{
    for (int i = 0; i < kCommStabDeviceCount; ++i) {
        if (g_byTestDevices[i].load() != 0)
            return true;
    }
    return false;
}

bool StoreTestDevices(const std::array<bool, kCommStabDeviceCount>& ticked)
{
    // Set even when no box is ticked; KeepTestDevicesOnCancel takes it back if the dialog is then
    // left without a device.
    g_bTestDevicesSet = 1;
    for (auto& byte : g_byTestDevices)
        byte = 0;
    for (int i = 0; i < kCommStabDeviceCount; ++i)
        g_byTestDevices[i] = ticked[i] ? 1 : 0;
    return AnyTestDeviceChosen();
}

void KeepTestDevicesOnCancel()
{
    g_bTestDevicesSet = AnyTestDeviceChosen() ? 1 : 0;
}

// A row without a rule keeps its initial false, which is how PA stays uncounted.
std::array<bool, kCommStabDeviceCount> SendNumRows(const TestDeviceBytes& devices)
{
    std::array<bool, kCommStabDeviceCount> rows{};
    for (const SendNumRule& rule : kSendNumRules)
        rows[rule.row] = rule.raised(devices);
    return rows;
}

void CountSentFrame(const TestDeviceBytes& devices, const CountShown& shown)
{
    const auto rows = SendNumRows(devices);
    for (int device = 0; device < kCommStabDeviceCount; ++device) {
        if (rows[device])
            Raise(kColumnSendNum, static_cast<CommStabDevice>(device), shown);
    }
}

// With 03 at position 4, device byte 3 and result 2, the DBF row gets one more RecvNum and one
// more 02Err. A result other than 1 or 2 raises RecvNum alone. The type byte 48 is not looked at
// here; the receive thread checks it before calling.
void CountReply(const unsigned char* frame, int length, const CountShown& shown)
{
    const kit::FrameReader reader(frame, length);
    const int number = reader[kAnswerDeviceAt];
    // The number must be within 1 to 6 before 1 is taken off, since the result indexes the count
    // table directly.
    if (reader[kAnswerSubtypeAt] != kAnswerSubtype || number < 1 || number > kCommStabDeviceCount)
        return;
    const auto device = static_cast<CommStabDevice>(number - 1);
    Raise(kColumnRecvNum, device, shown);
    const unsigned char result = reader[kAnswerResultAt];
    if (result == kResult01)
        Raise(kColumn01Err, device, shown);
    else if (result == kResult02)
        Raise(kColumn02Err, device, shown);
}

uint32_t RaiseSendTotal(CommStabFiller filler)
{
    auto& total = g_nCommStabSendTotals[static_cast<int>(filler)];
    uint32_t now = total.load();
    // A failed exchange reloads now, so the next attempt works from the other thread's value and
    // no frame is lost. After success now still holds the replaced value, from which the return
    // line derives the stored one: 9999999 gives 10000000, and the next call gives 0.
    while (!total.compare_exchange_weak(now, now >= kSendTotalLimit ? 0 : now + 1)) {
    }
    return now >= kSendTotalLimit ? 0 : now + 1;
}

// No display function is called, so the caller has to refresh the shown numbers itself.
void ClearCommStabCounts()
{
    for (auto& total : g_nCommStabSendTotals)
        total = 0;
    for (auto& column : g_nCommStabCounts) {
        for (auto& count : column)
            count = 0;
    }
}
