#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

// What the interface-stability test knows between openings of its dialog:
// the device choice and the count table. Nothing of it is saved; it lasts
// until the program ends and only "计数清零" zeroes the counts.

// The devices a test frame can name; device number = value + 1.
enum CommStabDevice : int {
    kDeviceCtrl,
    kDeviceRsu,
    kDeviceDbf,
    kDeviceRf,
    kDevicePa,
    kDeviceLocalOsc,  // 本振板
    kCommStabDeviceCount,
};

// Columns of the count table.
enum CommStabColumn : int {
    kColumnSendNum,
    kColumnRecvNum,
    kColumn01Err,
    kColumn02Err,
    kCommStabColumnCount,
};

// The fillers of the three send buttons, also the index of their send
// totals.
enum class CommStabFiller : int { All00, AllFF, Random };
inline constexpr int kCommStabFillerCount = 3;

inline constexpr int kTestDeviceBytes = 12;
using TestDeviceBytes = std::array<unsigned char, kTestDeviceBytes>;

// Byte i is 1 when device i + 1 is chosen; bytes 6 to 11 stay 0. Written by
// the device dialog, read by whichever thread sends.
extern std::array<std::atomic<unsigned char>, kTestDeviceBytes> g_byTestDevices;
// Set once a device choice has been made; the send buttons refuse without it.
extern std::atomic<unsigned char> g_bTestDevicesSet;
// The automatic test is running.
extern std::atomic<unsigned char> g_bCommStabAutoRun;
// Frames sent by "全00发送", "全FF发送" and "随机发送".
extern std::array<std::atomic<uint32_t>, kCommStabFillerCount> g_nCommStabSendTotals;
// [column][device]; SendNum is raised by whichever thread sends, the others
// by the receive thread only.
extern std::array<std::array<std::atomic<uint32_t>, kCommStabDeviceCount>, kCommStabColumnCount> g_nCommStabCounts;

TestDeviceBytes TestDevicesNow();
// Whether one of the six devices is chosen.
bool AnyTestDeviceChosen();

// "确定" of the device dialog: stores the six boxes; false when none is
// ticked (the dialog then stays open, with the choice marked as made).
bool StoreTestDevices(const std::array<bool, kCommStabDeviceCount>& ticked);
// "取消" or closing the device dialog: the choice counts as made exactly
// when a device is chosen.
void KeepTestDevicesOnCancel();

// A cell of the count table that took a new value.
using CountShown = std::function<void(CommStabColumn column, CommStabDevice device, uint32_t value)>;

// The SendNum rows a frame naming these devices raises.
std::array<bool, kCommStabDeviceCount> SendNumRows(const TestDeviceBytes& devices);
// Raises those rows' SendNum and shows each new value.
void CountSentFrame(const TestDeviceBytes& devices, const CountShown& shown);

// Counts a 48 03 answer (device at 5, result code at 6, positions counted
// for two start bytes whatever the frame carries); any other frame changes
// nothing.
void CountReply(const unsigned char* frame, int length, const CountShown& shown);

// Adds one frame to a send total, which after 10,000,000 starts again at 0;
// gives the new total.
uint32_t RaiseSendTotal(CommStabFiller filler);

// "计数清零": the three send totals and the 24 counts back to 0.
void ClearCommStabCounts();
