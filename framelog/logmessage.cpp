#include "logmessage.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "briefdecode.h"
#include "handovermutex.h"
#include "logdisplay.h"
#include "logfiles.h"
#include "logstamp.h"
#include "pendinglog.h"

std::atomic<int> g_bReadTimeFlag{0};

namespace framelog {
namespace {

detail::HandOverMutex g_linesMutex;  // guards g_displayQueue, g_strPendingLog and g_readyHook
std::deque<DisplayLine> g_displayQueue;
std::string g_strPendingLog;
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

// The brief decode of a received frame, decided and run before any log lock
// is taken: the decoder may take locks of its own.
std::optional<std::string> BriefDecode(const unsigned char* data, int length)
{
    BriefDecodeHook hook;
    {
        std::lock_guard lock(g_briefMutex);
        if (!g_briefHook.decode)
            return std::nullopt;
        hook = g_briefHook;
    }
    const int startBytes = hook.startBytes ? hook.startBytes() : 2;
    if (!WantsBriefDecode(data, length, startBytes))
        return std::nullopt;
    std::string text;
    hook.decode(text, data, length);
    return text;
}

}  // namespace

void NoteFrameArrival(platform::WallClock::time_point arrival)
{
    t_frameArrival = arrival;
}

void ShowLogLine(const LogRecord& record)
{
    const unsigned char* data = record.length > 0 ? record.data : nullptr;
    const int length = data ? record.length : 0;
    const bool received = record.kind != kLogSent && record.kind != kLogText;

    std::optional<std::string> brief;
    if (received)
        brief = BriefDecode(data, length);

    // The whole line, stamps included, is built before the lock, so that
    // logging threads wait for one another only for the hand-over; the
    // lines stand in the queue in the order they were handed over.
    const platform::WallClock::time_point now = platform::Now();
    std::string line;
    const size_t bodyLength = record.kind == kLogText ? (record.text ? std::strlen(record.text) : 0)
                                                      : static_cast<size_t>(length) * 3;
    line.reserve(2 * detail::Stamp::kLength + bodyLength);
    if (received) {
        if (g_bReadTimeFlag.load(std::memory_order_relaxed) != 0)
            line += detail::Stamp(now).text();
        line += detail::Stamp(t_frameArrival.value_or(now)).text();
    } else {
        line += detail::Stamp(now).text();
    }
    if (record.kind == kLogText)
        line += record.text ? record.text : "";
    else
        AppendHexBytes(line, data, length);

    std::function<void()> ready;
    {
        std::lock_guard lock(g_linesMutex);
        if (g_displayQueue.empty())
            ready = g_readyHook;
        g_strPendingLog.append(line).push_back('\n');
        g_displayQueue.push_back(DisplayLine{std::move(line), record.kind});
        // The brief decode shows in the list only: no stamp, not in the files.
        if (brief)
            g_displayQueue.push_back(DisplayLine{std::move(*brief), kLogText});
    }
    if (ready)
        ready();
}

std::vector<DisplayLine> TakeDisplayLines(size_t maxLines)
{
    std::lock_guard lock(g_linesMutex);
    const size_t count = std::min(maxLines, g_displayQueue.size());
    std::vector<DisplayLine> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        lines.push_back(std::move(g_displayQueue.front()));
        g_displayQueue.pop_front();
    }
    return lines;
}

void SetDisplayLinesReadyHook(std::function<void()> hook)
{
    std::lock_guard lock(g_linesMutex);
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
    std::lock_guard lock(g_linesMutex);
    g_strPendingLog.append(line);
}

namespace detail {

std::string TakePendingLog()
{
    std::lock_guard lock(g_linesMutex);
    return std::exchange(g_strPendingLog, std::string());
}

void ResetLines()
{
    {
        std::lock_guard lock(g_linesMutex);
        g_displayQueue.clear();
        g_strPendingLog.clear();
        g_readyHook = nullptr;
    }
    t_frameArrival.reset();
    std::lock_guard lock(g_briefMutex);
    g_briefHook = BriefDecodeHook{};
}

}  // namespace detail
}  // namespace framelog

void LogMessage(const char* text, const unsigned char* data, int length, int kind)
{
    framelog::ShowLogLine(LogRecord{kind, length, data, text});
}
