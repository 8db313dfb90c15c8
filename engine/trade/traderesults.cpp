/*
 * Turns location and scan-zone frames into display texts kept in one shared set. Each Show
 * function formats its frame and stores the texts through ChangeResults, which then calls the
 * hook; a reader answers that call by taking a copy with ReadTradeResults. One mutex covers both
 * the texts and the hook.
 */
#include "traderesults.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/frameview.h"

namespace engine::trade {

namespace {

std::mutex g_resultsMutex;  // guards g_results and g_resultsHook
TradeResultTexts g_results;
std::function<void()> g_resultsHook;

// A two's-complement 16-bit value, high byte first, in hundredths.
std::string Hundredths(const FrameView& frame, size_t position)
{
    // For example, bytes FF 38 give 65336, which becomes -200 and is shown as "-2.00".
    int value = static_cast<int>(frame.BigEndian(position, 2));
    if (value & 0x8000)
        value -= 65536;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value / 100.0);
    return text;
}

template <typename Change>
void ChangeResults(Change&& change)
{
    // The hook is copied under the lock and called after its release. Called inside, a hook that
    // reads the texts would lock the same non-recursive mutex again and deadlock.
    std::function<void()> hook;
    {
        std::lock_guard lock(g_resultsMutex);
        change(g_results);
        hook = g_resultsHook;
    }
    if (hook)
        hook();
}

}  // namespace

TradeResultTexts ReadTradeResults()
{
    std::lock_guard lock(g_resultsMutex);
    return g_results;
}

void SetTradeResultsHook(std::function<void()> hook)
{
    std::lock_guard lock(g_resultsMutex);
    g_resultsHook = std::move(hook);
}

void ShowLocationResult(const unsigned char* frame, int length)
{
    const FrameView view(frame, length);
    ChangeResults([&](TradeResultTexts& results) {
        results.startX = Hundredths(view, 5);
        results.startY = Hundredths(view, 7);
        // The end values sit just before BCC and end byte; a frame too short
        // to hold them would put them before its start.
        if (length >= 10) {
            // In a 15-byte frame these are indices 9-10 and 11-12, with BCC at 13 and the end byte
            // at 14.
            const size_t end = static_cast<size_t>(length);
            results.endX = Hundredths(view, end - 6);
            results.endY = Hundredths(view, end - 4);
        }
    });
}

void ShowScanZones(const unsigned char* frame, int length)
{
    const FrameView view(frame, length);
    const int count = view[4];
    std::string text;
    char part[48];
    std::snprintf(part, sizeof part, "扫描区域个数：%d\r\n", count);
    text = part;
    text += "区域号：";
    for (int i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, "%2.2X ", view[static_cast<size_t>(5 + i)]);
        text += part;
    }
    ChangeResults([&](TradeResultTexts& results) { results.scanZones = std::move(text); });
}

void ClearTradeResults()
{
    // The hook stays installed and is not called.
    std::lock_guard lock(g_resultsMutex);
    g_results = TradeResultTexts{};
}

}  // namespace engine::trade
