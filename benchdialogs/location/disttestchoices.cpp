/*
 * Turns the ticks and typed numbers of the interference tests into g_perfTestConfig, reading the
 * interval only once the count has passed, so a bad count leaves the old interval in force.
 */
#include "disttestchoices.h"

#include "platform/dialognumbers.h"
#include "perftest/perftestconfig.h"
#include "platform/message.h"

using namespace perftest;

namespace {

constexpr int kLeastValue = 1;
constexpr int kMostValue = 65535;

bool InRange(int value)
{
    return value >= kLeastValue && value <= kMostValue;
}

}  // namespace

bool StoreDistTestChoices(const DistTestChoices& choices)
{
    PerfTestConfig& config = g_perfTestConfig;
    const bool flags[] = {choices.commLimit, choices.netOnOff, false};
    // nEnableIndex itself walks the flags and is left at kTestInterference + 3. The third flag is
    // cleared on every call, as no choice feeds it.
    config.nEnableIndex = kTestInterference;
    for (const bool flag : flags)
        config.byEnable[static_cast<size_t>(config.nEnableIndex++)] = flag ? 1 : 0;

    const int count = ReadDialogInt(choices.count);
    if (InRange(count)) {
        config.nInterferenceCount = count;
        const int interval = ReadDialogInt(choices.interval);
        if (InRange(interval)) {
            config.nInterferenceInterval = interval;
            return true;
        }
    }
    platform::ShowMessage("请输入正确有效的测试次数");
    return false;
}
