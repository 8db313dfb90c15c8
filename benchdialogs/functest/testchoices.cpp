#include "testchoices.h"

#include <charconv>

#include "engine/tradestate.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"

namespace {

constexpr int kMinCount = 1;
constexpr int kMaxCount = 65535;
// Left by either OK handler after its walk over the boxes.
constexpr int kEnableIndexAfterOk = 18;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Stores the count when it is valid.
bool TakeCount(std::string_view text, std::atomic<int>& target)
{
    const int count = CountFromText(text);
    if (count < kMinCount || count > kMaxCount)
        return false;
    target.store(count);
    return true;
}

}  // namespace

void BeginTestChoice()
{
    ResetTestResults();
    ResetTestConfig();
    ResetTestTexts();
    ResetCommDataCapture();
    ResetDsrcCapture();
    g_hCtrlModeEvent.Create();
    g_hMac2ConfEvent.Create();
}

int CountFromText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

std::string_view ReadTestCounts(const TestCountTexts& texts)
{
    PerfTestConfig& config = g_perfTestConfig;
    if (!TakeCount(texts.tradeStab, config.nTradeStabCount) || !TakeCount(texts.tradeTime, config.nTradeTimeCount) ||
        !TakeCount(texts.boot, config.nBootCount))
        return "请输入正确有效的交易次数";
    if (!TakeCount(texts.test, config.nTestCount) || !TakeCount(texts.tac, config.nTacCount))
        return "请输入正确有效的测试次数";
    return {};
}

void StartTestRun(const std::array<bool, kPerfTestEnableCount>& enabled)
{
    // The counters first: a test counts from zero the moment its flag is set,
    // as the trade thread and the report thread go on meanwhile.
    for (auto& passed : g_testPassCounts)
        passed.store(0);
    g_bVstSeen.store(0);
    if (enabled[kTestTradeStability]) {
        g_nTradeTotal.store(0);
        g_nTradeSuccess.store(0);
    }
    PerfTestConfig& config = g_perfTestConfig;
    config.nEnableIndex.store(kEnableIndexAfterOk);
    for (int index = 0; index < kPerfTestEnableCount; ++index)
        config.byEnable[index].store(enabled[index] ? 1 : 0);
}
