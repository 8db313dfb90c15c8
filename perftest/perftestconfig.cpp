/*
 * Holds the shared test configuration, the pass counters and a mutex-guarded table of summary
 * lines that ignores slots out of range.
 */
#include "perftestconfig.h"

#include "platform/textcodec.h"

namespace perftest {

PerfTestConfig g_perfTestConfig;
TestSummaryTexts g_szTestSummary;
std::array<std::atomic<int>, kTestPassCounterCount> g_testPassCounts{};

void TestSummaryTexts::Set(int slot, std::string_view text)
{
    if (slot < 0 || slot >= kTestSummaryCount)
        return;
    // The cut comes before the lock, so the mutex covers only the copy into the slot.
    const std::string_view kept = platform::CutToWidth(text, kMaxWidth);
    std::lock_guard lock(mutex_);
    texts_[slot].assign(kept);
}

std::string TestSummaryTexts::Get(int slot) const
{
    if (slot < 0 || slot >= kTestSummaryCount)
        return {};
    std::lock_guard lock(mutex_);
    return texts_[slot];
}

void TestSummaryTexts::Clear()
{
    std::lock_guard lock(mutex_);
    for (auto& text : texts_)
        text.clear();
}

}  // namespace perftest
