/*
 * Works out what a location frame shows and, while a cyclic test runs, records it in a log and in
 * the series behind the angle plot. OnStartCycle prepares the state and raises
 * g_bLocationCycleRun; from then on ProcessLocationFrame passes complete frames to RecordFrame
 * until the target is reached. That frame or another press of the button ends the test through
 * StopCycle. Frames and button presses may come from different threads, so the collection is
 * touched only under g_locationMutex. CheckAngleCollection then decides how many of the collected
 * points may be plotted.
 */
#include "locationtest.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/dialognumbers.h"
#include "benchdialogs/location/locationframe.h"
#include "engine/trade/tradecontrol.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"

using namespace engine::trade;

std::atomic<int> g_bLocationRun{1};
std::atomic<int> g_bLocationCycleRun{0};
std::atomic<int> g_nLocationFrameTarget{0};
std::atomic<int> g_nPlotPointCount{0};

std::mutex g_locationMutex;
int g_nLocationFramesTaken = 0;
int g_nLogFlushStep = 1;
std::string g_strLocationLog;
std::string g_strBeaconId;
std::array<float, 4> g_fAreaLimits{};
float g_fTrueX = 0.0f;
float g_fTrueY = 0.0f;
std::array<std::array<int32_t, kLocationSeriesCapacity>, 2> g_nAngleSeries;
int g_nAngleSampleCount = 0;
std::array<std::array<float, kLocationSeriesCapacity>, 2> g_fPositionSeries;
int g_nPositionSampleCount = 0;

namespace {

constexpr char kLogHeader[] = "BeaconID\tx(真实值)\ty(真实值)\tx(测试值)\ty(测试值)\t横向平均角度\t纵向平均角度\n";
constexpr char kLogFileFailed[] = "Dbf_record.log文件打开失败，数据记录失败";
constexpr int kLinesPerFlush = 100;

// The position of the last frame that had one; a frame without a position
// records these again. Guarded by g_locationMutex.
float g_fLastX = 0.0f;
float g_fLastY = 0.0f;

std::string Fixed2(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void LogText(const std::string& text)
{
    LogMessage(text.c_str(), nullptr, 0, kLogText);
}

// True only when the file opened and fwrite took the whole text. The fsync asks the system to put
// the lines on the disk before the file is closed, at the price of a slower call.
bool WriteFileText(const char* mode, const std::string& text)
{
    std::FILE* file = std::fopen(kLocationLogPath, mode);
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    std::fflush(file);
    fsync(fileno(file));
    std::fclose(file);
    return written;
}

// Creates the log anew with its header line.
bool WriteLocationLogHeader()
{
    return WriteFileText("w", kLogHeader);
}

// Appends the pending lines and empties them, also when the file cannot be
// opened. Called with g_locationMutex held.
bool FlushLocationLog()
{
    const bool written = WriteFileText("a", g_strLocationLog);
    g_strLocationLog.clear();
    return written;
}

// Ends a running cyclic test once, whoever asks first: the frame that reaches
// the target or the operator. Lines after the last full hundred go to the
// log here. Adds the messages and gives the button text.
std::optional<std::string> StopCycle(std::vector<std::string>& messages)
{
    // The exchange lets exactly one caller see the 1. If the last frame and the operator stop the
    // test together, the other gets no button text and sends no second stop command.
    if (g_bLocationCycleRun.exchange(0) == 0)
        return std::nullopt;
    const unsigned char stop[2] = {0x71, 0x04};
    SendFrame(g_nTransport, stop, 2);
    // Taken here and not by the caller: the mutex is not recursive, so calling StopCycle with it
    // held would lock up. The send above also stays outside the lock.
    std::lock_guard lock(g_locationMutex);
    // With a target of 1050, the first 1000 lines are already written in hundreds and the last 50
    // go out here. With a target of 1000 nothing is left to write.
    if (!g_strLocationLog.empty() && !FlushLocationLog())
        messages.push_back(kLogFileFailed);
    return kStartCycleText;
}

// Reads the beacon ID and the true and last positions from the shared state, so g_locationMutex
// must be held and ProcessLocationFrame must have updated them for this frame first.
std::string LogLine(float horizontal, float vertical)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s\t%.2f\t\t%.2f\t\t%.2f\t\t%.2f\t\t%.2f\t\t%.2f\n", g_strBeaconId.c_str(),
                  g_fTrueX, g_fTrueY, g_fLastX, g_fLastY, horizontal, vertical);
    return line;
}

// The recording step of a cyclic test; true when the frame reached the
// target. Called with g_locationMutex held.
bool RecordFrame(float horizontal, float vertical, std::string& message)
{
    ++g_nLocationFramesTaken;
    g_strLocationLog += LogLine(horizontal, vertical);
    if (g_nAngleSampleCount >= kLocationSeriesCapacity) {
        // A full series starts again rather than stop the test.
        g_nAngleSampleCount = 0;
        // Both counts go back together, so entry i of the angles and entry i of the positions
        // belong to the same frame. The frame that finds the series full is logged but gets no
        // entry; the next one becomes entry 0.
        g_nPositionSampleCount = 0;
    } else {
        g_fPositionSeries[0][g_nPositionSampleCount] = g_fLastX;
        g_fPositionSeries[1][g_nPositionSampleCount] = g_fLastY;
        ++g_nPositionSampleCount;
        // The cast cuts towards zero, so 3.99 is stored as 3 and -3.99 as -3. The log line keeps
        // two decimals.
        g_nAngleSeries[0][g_nAngleSampleCount] = static_cast<int32_t>(horizontal);
        g_nAngleSeries[1][g_nAngleSampleCount] = static_cast<int32_t>(vertical);
        ++g_nAngleSampleCount;
    }
    // An exact match works because the count grows by one per frame and the step by one per flush:
    // 100, 200, 300. The step moves on after a failed write too, otherwise no later count would
    // match.
    if (g_nLocationFramesTaken == kLinesPerFlush * g_nLogFlushStep) {
        if (!FlushLocationLog())
            message = kLogFileFailed;
        ++g_nLogFlushStep;
    }
    if (g_nLocationFramesTaken != g_nLocationFrameTarget.load())
        return false;
    // The caller ends the test once it has released the lock, as StopCycle needs it.
    g_nLocationFramesTaken = 0;
    return true;
}

void ShowSeries(LocationFrameResult& result, int bytesEdit, int spreadEdit, const std::vector<unsigned char>& bytes,
                const std::vector<int>& samples)
{
    // A series without samples has no spread, and both of its edits are then emptied rather than
    // left with the values of the frame before.
    const std::optional<double> spread = SampleSpread(samples);
    result.edits.emplace_back(bytesEdit, spread ? ByteDumpText(bytes) : std::string());
    result.edits.emplace_back(spreadEdit, spread ? Fixed2(*spread) : std::string());
}

// Both limits count as inside. With a low limit above the high one, no value is valid.
std::string Judged(float value, float low, float high)
{
    return low <= value && value <= high ? Fixed2(value) : "无效定位";
}

}  // namespace

LocationFrameResult ProcessLocationFrame(const unsigned char* frame, int length)
{
    LocationFrameResult result;
    const LocationFrame parsed = ParseLocationFrame(frame, length);
    char line[160];
    switch (parsed.check) {
    case LocationFrameCheck::TooShort:
        return result;
    case LocationFrameCheck::SamplesOverflow:
        std::snprintf(line, sizeof line, "定位帧采样个数超出缓存（横向%d个，纵向%d个，最多%d个），已丢弃",
                      parsed.horizontalCount, parsed.verticalCount, kLocationMaxSamples);
        LogText(line);
        return result;
    case LocationFrameCheck::Truncated:
        std::snprintf(line, sizeof line, "定位帧数据不完整（收到%d字节），已丢弃", length);
        LogText(line);
        return result;
    // Good and both too-long results go on, as their counts, angles and position were read in
    // full.
    default:
        break;
    }

    ShowSeries(result, kLocHorizontalAnglesEdit, kLocHorizontalSpreadEdit, parsed.horizontalBytes,
               parsed.horizontalSamples);
    ShowSeries(result, kLocVerticalAnglesEdit, kLocVerticalSpreadEdit, parsed.verticalBytes, parsed.verticalSamples);
    const float horizontal = static_cast<float>(parsed.horizontalMean) / 100.0f;
    const float vertical = static_cast<float>(parsed.verticalMean) / 100.0f;
    result.edits.emplace_back(kLocHorizontalMeanEdit, Fixed2(horizontal));
    result.edits.emplace_back(kLocVerticalMeanEdit, Fixed2(vertical));

    bool reachedTarget = false;
    {
        std::lock_guard lock(g_locationMutex);
        g_strBeaconId = ByteDumpText({parsed.beaconId, parsed.beaconId + 4});
        // Drops the newline that ByteDumpText adds, which would break the log line in two; the
        // space after the last byte stays.
        g_strBeaconId.pop_back();
        if (!parsed.hasPosition) {
            result.edits.emplace_back(kLocXEdit, "无效数据");
            result.edits.emplace_back(kLocYEdit, "无效数据");
        } else {
            g_fLastX = static_cast<float>(parsed.x) / 100.0f;
            g_fLastY = static_cast<float>(parsed.y) / 100.0f;
            result.edits.emplace_back(kLocXEdit, Judged(g_fLastX, g_fAreaLimits[0], g_fAreaLimits[1]));
            result.edits.emplace_back(kLocYEdit, Judged(g_fLastY, g_fAreaLimits[2], g_fAreaLimits[3]));
        }
        // Both length errors leave before RecordFrame, so such a frame is neither logged nor
        // counted towards the target, though its position has already replaced the last one.
        if (parsed.check == LocationFrameCheck::DbfTooLong) {
            result.message = "DBF_DSRC数据长度错误，请重新采集";
            return result;
        }
        result.edits.emplace_back(kLocDbfEdit, ByteDumpText(parsed.dbfBlock));
        if (parsed.check == LocationFrameCheck::Dsrc524TooLong) {
            result.message = "524_DSRC数据长度错误，请重新采集";
            return result;
        }
        result.edits.emplace_back(kLoc524Edit, ByteDumpText(parsed.dsrc524Block));
        if (g_bLocationCycleRun.load())
            reachedTarget = RecordFrame(horizontal, vertical, result.message);
    }
    // Outside the block above, so that the lock is free for StopCycle. The result has room for one
    // message, and one from RecordFrame goes first.
    if (reachedTarget) {
        std::vector<std::string> messages;
        result.cycleButtonText = StopCycle(messages);
        if (!messages.empty() && result.message.empty())
            result.message = messages.front();
    }
    return result;
}

CycleResult OnStartCycle(const CycleInputs& inputs)
{
    CycleResult result;
    g_bLocationRun = 1;
    SetTradeRun(false);
    {
        std::lock_guard lock(g_locationMutex);
        for (size_t i = 0; i < g_fAreaLimits.size(); ++i)
            g_fAreaLimits[i] = ReadLeadingFloat(inputs.areaLimits[i]);
        // Every press empties the collection, including one that stops a test or is refused below.
        // Only the counts are reset; old entries stay in the arrays until overwritten.
        g_nAngleSampleCount = 0;
        g_nPositionSampleCount = 0;
        g_nLocationFramesTaken = 0;
    }
    // Stopping comes before the count is read: a count the operator has
    // since made invalid never keeps a running test from stopping.
    if (g_bLocationCycleRun.load()) {
        result.cycleButtonText = StopCycle(result.messages);
        return result;
    }

    const int target = ReadLeadingInt(inputs.frameCount);
    // Stored before the check, so a refused number stays as the target, but no test starts with
    // it. 1000 itself is accepted.
    g_nLocationFrameTarget = target;
    if (target < kLeastLocationFrames) {
        result.messages.push_back("请输入大于1000点的采集帧数");
        return result;
    }
    {
        std::lock_guard lock(g_locationMutex);
        g_strLocationLog.clear();
    }
    if (inputs.trueX.empty()) {
        result.messages.push_back("请输入X坐标");
        return result;
    }
    if (inputs.trueY.empty()) {
        result.messages.push_back("请输入Y坐标");
        return result;
    }
    {
        std::lock_guard lock(g_locationMutex);
        g_fTrueX = ReadLeadingFloat(inputs.trueX);
        g_fTrueY = ReadLeadingFloat(inputs.trueY);
        if (!WriteLocationLogHeader())
            result.messages.push_back(kLogFileFailed);
        // Pairs with the frame count zeroed above: the first flush is due at 100 frames again. A
        // header that could not be written is reported, and the test starts all the same.
        g_nLogFlushStep = 1;
    }
    // Raised only after the true position, the log header and the step are ready, since the
    // receive thread may record a frame from this moment. It also precedes the start command, so
    // frames that follow the command at once are counted.
    g_bLocationCycleRun = 1;
    const unsigned char start[2] = {0x71, 0x03};
    // The test counts as started even when the command did not go out.
    if (SendFrame(g_nTransport, start, 2) != 0)
        result.messages.push_back("开始循环测试指令发送失败");
    result.cycleButtonText = kStopCycleText;
    return result;
}

std::optional<std::string> CheckAngleCollection(const std::string& frameCount)
{
    int collected = 0;
    {
        std::lock_guard lock(g_locationMutex);
        // Copied under the lock and used after it; frames recorded meanwhile are simply not
        // counted.
        collected = g_nAngleSampleCount;
    }
    if (collected < kLeastLocationFrames)
        return "目前采集个数小于1000，次数较少，请稍后再查看";
    // Read as unsigned: a negative count asks for every point there is.
    const unsigned wanted = static_cast<unsigned>(ReadLeadingInt(frameCount));
    if (wanted < static_cast<unsigned>(kLeastLocationFrames))
        return "查看点数需大于1000，以查看稳定性";
    const unsigned points = std::min(wanted, static_cast<unsigned>(collected));
    // Rounded down to full thousands, because BuildAnglePlot spreads the points evenly over 1000
    // columns. 2500 wanted with 2300 collected gives 2000, two per column. Both numbers are at
    // least 1000 here, so the result is never 0.
    g_nPlotPointCount = static_cast<int>(points / 1000 * 1000);
    return std::nullopt;
}

void ResetLocationTest()
{
    g_bLocationRun = 1;
    g_bLocationCycleRun = 0;
    g_nLocationFrameTarget = 0;
    g_nPlotPointCount = 0;
    // The flags and targets above are atomic and need no lock. The series arrays keep their old
    // contents, which the zero counts put out of use.
    std::lock_guard lock(g_locationMutex);
    g_nLocationFramesTaken = 0;
    g_nLogFlushStep = 1;
    g_strLocationLog.clear();
    g_strBeaconId.clear();
    g_fAreaLimits = {};
    g_fTrueX = 0.0f;
    g_fTrueY = 0.0f;
    g_nAngleSampleCount = 0;
    g_nPositionSampleCount = 0;
    g_fLastX = 0.0f;
    g_fLastY = 0.0f;
}
