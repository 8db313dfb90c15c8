#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The location-stability test: what one location frame shows and records,
// the cyclic test with its log "AutoTestLog/Dbf_record.log", and the check
// before the angle plot. The dialog only shows what these give.

// Controls of dialog 140.
enum LocationControl : int {
    kLocDialogId = 140,
    kLoc524Edit = 1172,
    kLocDbfEdit = 1173,
    kLocHorizontalAnglesEdit = 1151,
    kLocVerticalAnglesEdit = 1152,
    kLocHorizontalSpreadEdit = 1154,
    kLocVerticalSpreadEdit = 1155,
    kLocHorizontalMeanEdit = 1156,
    kLocVerticalMeanEdit = 1157,
    kLocXEdit = 1070,
    kLocYEdit = 1148,
    kLocTheoryXEdit = 1147,
    kLocTheoryYEdit = 1149,
    kLocAreaXLeftEdit = 1160,
    kLocAreaXRightEdit = 1161,
    kLocAreaYNearEdit = 1162,
    kLocAreaYFarEdit = 1163,
    kLocRsuXEdit = 1169,
    kLocRsuYEdit = 1170,
    kLocRsuZEdit = 1164,
    kLocObuXEdit = 1165,
    kLocObuYEdit = 1166,
    kLocObuZEdit = 1167,
    kLocFrameCountEdit = 1168,
    kLocCycleButton = 1158,
    kLocViewButton = 1159,
};

inline constexpr int kLocationSeriesCapacity = 1000000;
inline constexpr int kLeastLocationFrames = 1000;
inline constexpr char kLocationLogPath[] = "AutoTestLog/Dbf_record.log";
inline constexpr char kStartCycleText[] = "开始循环测试";
inline constexpr char kStopCycleText[] = "停止循环测试";

// Run flag of LocationRecvThread: set from the start, by the opener and by
// every press of 1158; cleared when the dialog goes.
extern std::atomic<int> g_bLocationRun;
// A cyclic test is running.
extern std::atomic<int> g_bLocationCycleRun;
// Frames a cyclic test records (edit 1168).
extern std::atomic<int> g_nLocationFrameTarget;
// Points the angle plot shows, set by "查看定位稳定性".
extern std::atomic<int> g_nPlotPointCount;

// Guards everything below: the receive thread records frames while the
// window thread starts, stops and reads the collection.
extern std::mutex g_locationMutex;
extern int g_nLocationFramesTaken;
extern int g_nLogFlushStep;          // the log is written at 100 × this many frames
extern std::string g_strLocationLog;  // lines not yet written
extern std::string g_strBeaconId;     // the last frame's, four "%2.2x " groups
extern std::array<float, 4> g_fAreaLimits;  // X left, X right, Y near, Y far
extern float g_fTrueX;
extern float g_fTrueY;
// Mean angles cut to whole units: [0] horizontal, [1] vertical.
extern std::array<std::array<int32_t, kLocationSeriesCapacity>, 2> g_nAngleSeries;
extern int g_nAngleSampleCount;
// Positions of the recorded frames: [0] X, [1] Y.
extern std::array<std::array<float, kLocationSeriesCapacity>, 2> g_fPositionSeries;
extern int g_nPositionSampleCount;

// What one frame changes in the dialog.
struct LocationFrameResult {
    std::vector<std::pair<int, std::string>> edits;  // control, new text
    std::string message;                             // a message box, or empty
    std::optional<std::string> cycleButtonText;
};

// One received frame (type 0x81): its values into the edits, and while a
// cyclic test runs its log line, series entry and the test's end. A frame
// whose counts or fields do not fit is dropped with a log line.
LocationFrameResult ProcessLocationFrame(const unsigned char* frame, int length);

// The texts of the dialog that a press of 1158 reads.
struct CycleInputs {
    std::array<std::string, 4> areaLimits;  // edits 1160 to 1163
    std::string frameCount;                 // edit 1168
    std::string trueX;                      // edit 1165
    std::string trueY;                      // edit 1166
};

struct CycleResult {
    std::vector<std::string> messages;
    std::optional<std::string> cycleButtonText;
};

// Button 1158: stops a running cyclic test (whatever the count edit holds),
// otherwise starts one.
CycleResult OnStartCycle(const CycleInputs& inputs);

// Button 1159: the message that refuses the plot, or none with
// g_nPlotPointCount set for it.
std::optional<std::string> CheckAngleCollection(const std::string& frameCount);

// Empties the test's state as at program start (tests).
void ResetLocationTest();
