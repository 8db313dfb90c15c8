#include "logmessage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "briefdecode.h"
#include "handovermutex.h"
#include "linequeue.h"
#include "linestage.h"
#include "logdisplay.h"
#include "logfiles.h"
#include "logstamp.h"
#include "pendinglog.h"
#include "textpool.h"

std::atomic<int> g_bReadTimeFlag{0};

namespace framelog {
namespace {

detail::HandOverMutex g_linesMutex;  // guards g_displayQueue, g_strPendingLog and gathering
detail::LineQueue g_displayQueue;
std::string g_strPendingLog;

// Apart from the lines, so that a logging thread never waits for a reader.
std::mutex g_readyMutex;  // guards g_readyHook
std::function<void()> g_readyHook;

std::mutex g_briefMutex;  // guards g_briefHook
BriefDecodeHook g_briefHook;

// The arrival of the frame this thread took last; each taking thread logs
// its own frames.
thread_local std::optional<platform::WallClock::time_point> t_frameArrival;

// "%2.2x " for every byte.
void AppendHexBytes(std::string& out, const unsigned char* data, int length)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    if (!data || length <= 0)
        return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(length) * 3);
    char* hex = out.data() + at;
    for (int i = 0; i < length; ++i) {
        *hex++ = kDigits[data[i] >> 4];
        *hex++ = kDigits[data[i] & 0x0F];
        *hex++ = ' ';
    }
}

// The brief decode of a received frame into text, decided and run before
// any log lock is taken: the decoder may take locks of its own. False when
// the frame gets none.
bool BriefDecode(const unsigned char* data, int length, std::string& text)
{
    BriefDecodeHook hook;
    {
        std::lock_guard lock(g_briefMutex);
        if (!g_briefHook.decode)
            return false;
        hook = g_briefHook;
    }
    const int startBytes = hook.startBytes ? hook.startBytes() : 2;
    if (!WantsBriefDecode(data, length, startBytes))
        return false;
    text.clear();
    hook.decode(text, data, length);
    return true;
}

// A dropped pending text leaves its buffer for the next lines up to this
// size; a larger one, left by a burst, is given back.
constexpr size_t kKeptPendingCapacity = 4 * 1024 * 1024;

// Gathers the staged lines into the display queue and the pending text;
// the caller holds g_linesMutex and frees released after it.
void GatherLocked(size_t armWhenAtMost, std::string& released)
{
    detail::GatherStagedLines(g_displayQueue, g_strPendingLog, armWhenAtMost, kKeptPendingCapacity, released);
}

// Each logging thread builds its lines in buffers of its own that keep
// their size, so that a line costs no allocation.
struct LineBuffers {
    std::string line;
    std::string brief;
};
thread_local LineBuffers t_buffers;

// A frame line held back with the stamps it was logged with.
struct HeldLine {
    int kind = kLogReceived;
    std::string bytes;  // keeps its size from line to line
    platform::WallClock::time_point now;
    platform::WallClock::time_point arrival;
};
// A received frame's line and its reply's.
struct HeldLines {
    std::array<HeldLine, 2> lines;
    size_t count = 0;
};
thread_local HeldLines t_held;

// Builds the whole line, stamps included, and hands it over; the hand-over
// takes no lock another logging thread holds, and the lines stand in the
// queue in the order they were handed over.
void FormatAndStage(const LogRecord& record, platform::WallClock::time_point now,
                    platform::WallClock::time_point arrival)
{
    const unsigned char* data = record.length > 0 ? record.data : nullptr;
    const int length = data ? record.length : 0;
    const bool received = record.kind != kLogSent && record.kind != kLogText;

    LineBuffers& buffers = t_buffers;
    const bool brief = received && BriefDecode(data, length, buffers.brief);

    std::string& line = buffers.line;
    line.clear();
    if (received) {
        if (g_bReadTimeFlag.load(std::memory_order_relaxed) != 0)
            line += detail::Stamp(now).text();
        line += detail::Stamp(arrival).text();
    } else {
        line += detail::Stamp(now).text();
    }
    if (record.kind == kLogText)
        line += record.text ? record.text : "";
    else
        AppendHexBytes(line, data, length);

    // The brief decode shows in the list only: no stamp, not in the files.
    if (!detail::StageLine(line, record.kind, brief ? &buffers.brief : nullptr))
        return;
    std::function<void()> ready;
    {
        std::lock_guard lock(g_readyMutex);
        ready = g_readyHook;
    }
    if (ready)
        ready();
}

}  // namespace

void NoteFrameArrival(platform::WallClock::time_point arrival)
{
    t_frameArrival = arrival;
}

void ShowLogLine(const LogRecord& record)
{
    ReleaseHeldLines();
    const platform::WallClock::time_point now = platform::Now();
    FormatAndStage(record, now, t_frameArrival.value_or(now));
}

void HoldLogLine(const unsigned char* data, int length, int kind)
{
    HeldLines& held = t_held;
    if (held.count == held.lines.size())
        ReleaseHeldLines();
    HeldLine& line = held.lines[held.count++];
    line.kind = kind;
    if (data && length > 0)
        line.bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    else
        line.bytes.clear();
    line.now = platform::Now();
    line.arrival = t_frameArrival.value_or(line.now);
}

void ReleaseHeldLines()
{
    HeldLines& held = t_held;
    // Taken out first: the window's hook, called on the way, may log.
    const size_t count = std::exchange(held.count, 0);
    for (size_t i = 0; i < count; ++i) {
        const HeldLine& line = held.lines[i];
        const LogRecord record{line.kind, static_cast<int>(line.bytes.size()),
                               reinterpret_cast<const unsigned char*>(line.bytes.data()), nullptr};
        FormatAndStage(record, line.now, line.arrival);
    }
}

std::vector<DisplayLine> TakeDisplayLines(size_t maxLines)
{
    // The taker's buffers come back empty with their size and go in again
    // at its next call.
    thread_local detail::LineQueue::Taken taken;
    std::string released;
    {
        std::lock_guard lock(g_linesMutex);
        GatherLocked(maxLines, released);
        g_displayQueue.Take(maxLines, taken);
    }
    return taken.Expand();
}

void SetDisplayLinesReadyHook(std::function<void()> hook)
{
    std::lock_guard lock(g_readyMutex);
    g_readyHook = std::move(hook);
}

void SetBriefDecodeHook(BriefDecodeHook hook)
{
    std::lock_guard lock(g_briefMutex);
    g_briefHook = std::move(hook);
}

bool WantsBriefDecode(const unsigned char* frame, int length, int startBytes)
{
    if (!frame || length <= 0 || startBytes < 0)
        return false;
    const size_t received = static_cast<size_t>(length);
    const size_t typeAt = static_cast<size_t>(startBytes) + 1;
    if (typeAt >= received)
        return false;
    const size_t statusAt = typeAt + 5;
    switch (frame[typeAt]) {
    case 0xB2:
        return statusAt >= received || frame[statusAt] != 0x80;
    case 0xB5:
    case 0xB6:
        return true;
    default:
        return false;
    }
}

void AppendPendingLog(std::string_view line)
{
    std::string released;
    std::lock_guard lock(g_linesMutex);
    GatherLocked(0, released);
    g_strPendingLog.append(line);
}

namespace detail {

// A taken one leaves a fresh buffer of the size it reached, up to this.
constexpr size_t kTakenPendingReserve = 64 * 1024;

std::string TakePendingLog()
{
    // The text leaves with the caller; the loggers go on in a buffer of the
    // size the last one reached, found before the lock is taken.
    size_t capacity = 0;
    {
        std::lock_guard lock(g_linesMutex);
        capacity = g_strPendingLog.capacity();
    }
    std::string taken = SpareText(std::min(capacity, kTakenPendingReserve));
    std::string released;
    std::lock_guard lock(g_linesMutex);
    GatherLocked(0, released);
    taken.swap(g_strPendingLog);
    return taken;
}

void DropPendingLog()
{
    DropPendingLines();
}

void ResetLines()
{
    {
        std::lock_guard lock(g_linesMutex);
        detail::ResetStagedLines();
        g_displayQueue.Clear();
        g_strPendingLog.clear();
    }
    {
        std::lock_guard lock(g_readyMutex);
        g_readyHook = nullptr;
    }
    t_frameArrival.reset();
    t_held.count = 0;
    std::lock_guard lock(g_briefMutex);
    g_briefHook = BriefDecodeHook{};
}

}  // namespace detail
}  // namespace framelog

void LogMessage(const char* text, const unsigned char* data, int length, int kind)
{
    framelog::ShowLogLine(LogRecord{kind, length, data, text});
}
