#include "testchoices.h"

#include "engine/trade/tradestate.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"
#include "platform/dialognumbers.h"

using namespace engine::trade;
using namespace perftest;

namespace {

constexpr int kMinCount = 1;
constexpr int kMaxCount = 65535;
// Left by either OK handler after its walk over the boxes.
constexpr int kEnableIndexAfterOk = 18;

// The tests whose boxes this dialog holds. The interference items are chosen
// in their own dialog, opened from this one before its OK, so OK leaves them
// and every other flag as they are.
constexpr PerfTestIndex kChosenHere[] = {
    kTestTradeStability, kTestCpuSerial,   kTestPsamSerial, kTestMacRandom,   kTestIssueInfo,
    kTestBalance,        kTestLastStation, kTestTac,        kTestFailureCode, kTestCommData,
    kTestPlateBinding,   kTestDsrcData,    kTestBootReport, kTestInterfaceStability, kTestTradeTime,
};

// Stores the count when it is valid.
bool TakeCount(std::string_view text, std::atomic<int>& target)
{
    const int count = ReadDialogInt(text);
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
    ResetTestEvents();
    g_hCtrlModeEvent.Create();
    g_hMac2ConfEvent.Create();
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
    for (const PerfTestIndex index : kChosenHere)
        config.byEnable[index].store(enabled[index] ? 1 : 0);
}
