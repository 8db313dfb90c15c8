#pragma once

// What the trade-session target and its seed writer share: the state of a
// fresh connect of a region item, the process set-up that keeps pauses,
// clock and log files out of the way, and one run of the region's trade
// threads on the caller's thread.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>

#include "engine/settings/initparams.h"
#include "engine/settings/optionsmodel.h"
#include "engine/settings/regioninstaller.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/traderesults.h"
#include "engine/trade/tradestate.h"
#include "engine/trade/tradethread.h"
#include "engine/transparentchannel/transparentchannel.h"
#include "engine/transparentchannel/transparenttrade.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "framelog/pendinglog.h"
#include "framelog/textpool.h"
#include "fuzz/fuzzsupport.h"
#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "perftest/tradecapture.h"
#include "platform/clock.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"
#include "protocol/transparentchannel/records.h"
#include "protocol/variantflags.h"

namespace tradesetup {

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::transparentchannel;

// 2024-03-05 07:08:09 UTC.
inline constexpr long long kFixedSeconds = 1709622489;

// The lane modes of combo 1008, by item.
inline constexpr unsigned char kLaneModes[] = {3, 4, 6, 7, 8};

template <size_t N>
inline void Copy(unsigned char (&field)[N], std::initializer_list<unsigned char> bytes)
{
    std::memcpy(field, bytes.begin(), std::min(N, bytes.size()));
}

template <size_t N>
inline void CopyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text);
}

// The station settings a connect converts, and card-check texts that a
// card can meet or miss.
inline TradeParams StationParams(unsigned char laneMode)
{
    TradeParams params{};
    Copy(params.networkNo, {0x11, 0x01});
    Copy(params.stationNo, {0x22, 0x02});
    Copy(params.laneNo, {0x03});
    Copy(params.markStation, {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99});
    Copy(params.tradeSequence, {0x00, 0x00, 0x00, 0x2A});
    Copy(params.cpuDivFactor, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8});
    Copy(params.obuDivFactor, {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8});
    Copy(params.amount, {0x00, 0x00, 0x01, 0xF4});
    Copy(params.staffNo, {0x5A, 0x5B, 0x5C});
    Copy(params.shift, {0x01});
    CopyText(params.blackList, "0000000000001234");
    CopyText(params.greyList, "0000000000005678");
    CopyText(params.cardCheckNetworkId, "3701");
    CopyText(params.cardCheckGreyPlate, "1");
    CopyText(params.expirySwitch, "01");
    params.laneMode = laneMode;
    params.minReread = 5;
    params.powerLevel = 0x1F;
    params.channel = 1;
    params.tradeMode = 2;
    return params;
}

// The shared records and fields as a connect leaves them.
inline void ClearRecords()
{
    g_b2Record = B2Record{};
    g_b3Record = B3Record{};
    g_b4Record = B4Record{};
    g_b5Record = B5Record{};
    g_b6Record = B6Record{};
    g_b7Record = B7Record{};
    g_b8Record = B8Record{};
    g_b9Record = B9Record{};
    std::memset(g_byC1Fields, 0, sizeof g_byC1Fields);
    std::memset(g_byC2Fields, 0, sizeof g_byC2Fields);
    std::memset(g_byC3Fields, 0, sizeof g_byC3Fields);
    std::memset(g_byC6Fields, 0, sizeof g_byC6Fields);
    std::memset(g_byC7Fields, 0, sizeof g_byC7Fields);
    std::memset(g_byC8Fields, 0, sizeof g_byC8Fields);
    std::memset(g_byC9Fields, 0, sizeof g_byC9Fields);
    std::memset(g_byCAFields, 0, sizeof g_byCAFields);
    std::memset(g_byF0Fields, 0, sizeof g_byF0Fields);
    std::memset(g_byE0Record, 0, sizeof g_byE0Record);
    std::memset(g_byF1Fields, 0, sizeof g_byF1Fields);
    std::memset(g_byE1Record, 0, sizeof g_byE1Record);
    std::memset(g_byF2Fields, 0, sizeof g_byF2Fields);
    std::memset(g_byE2Record, 0, sizeof g_byE2Record);
    std::memset(g_byE8Record, 0, sizeof g_byE8Record);
    std::memset(g_byF9Templates, 0, sizeof g_byF9Templates);
    std::memset(g_byE9Record, 0, sizeof g_byE9Record);
    std::memset(g_byF3Fields, 0, sizeof g_byF3Fields);
    std::lock_guard lock(g_tradeTacMutex);
    g_tradeTacRecord = TradeTacRecord{};
}

// The boxes and buttons the operator set; a disabled one cannot be set.
inline void SetBoxes(uint8_t flags, uint8_t buttons)
{
    OptionsModel& options = g_options;
    options.laneMode.checked = (flags & 0x08) != 0;
    options.exceptionHandling.checked = (flags & 0x10) != 0 && options.exceptionHandling.enabled;
    options.recordRead.checked = (flags & 0x20) != 0 && options.recordRead.enabled;
    options.antenna.checked = (flags & 0x40) != 0;
    options.saveAllLog.checked = (flags & 0x80) != 0;
    for (const int choice : {buttons & 0x0F, buttons >> 4}) {
        if (choice < kOptionButtonCount && options.optionButtons[static_cast<size_t>(choice)].enabled)
            options.ChooseOption(static_cast<OptionButton>(choice));
    }
    options.TakeChecksIntoMembers();
}

// Every performance test that samples the lane's transactions starts afresh,
// as the test dialog starts them, and takes samples for the whole input: no
// input finds the rings and counts that earlier inputs left.
inline void StartCaptures()
{
    perftest::ResetTestResults();
    perftest::ResetTestConfig();
    perftest::ResetTestTexts();
    perftest::ResetCommDataCapture();
    perftest::ResetDsrcCapture();
    perftest::PerfTestConfig& config = perftest::g_perfTestConfig;
    for (auto& enable : config.byEnable)
        enable = 1;
    const int forever = 1 << 30;
    config.nTradeStabCount = forever;
    config.nTradeTimeCount = forever;
    config.nBootCount = forever;
    config.nTestCount = forever;
    config.nTacCount = forever;
}

inline void Connect(int earlier, int item, uint8_t flags, uint8_t buttons)
{
    ClearRecords();
    g_regionProtocol = CRegionProtocol{};
    g_nExceptionFrame = -1;
    g_nRecordReadFrame = -1;
    g_bExceptionVariant = 0;
    InstallRegion(g_options, earlier);
    InstallRegion(g_options, item);
    g_nRegionIndex = item;
    SetBoxes(flags, buttons);

    const int laneItem = (flags & 7) % static_cast<int>(std::size(kLaneModes));
    InitPanel panel;
    panel.laneModeItem = laneItem;
    SetInitPanel(panel);
    {
        std::lock_guard lock(g_tradeParamsMutex);
        g_tradeParams = StationParams(kLaneModes[laneItem]);
    }
    g_nTradeTotal = 0;
    g_nTradeSuccess = 0;
    g_byTradeState = kTradeStateIdle;
    g_bCloseAntennaWhenIdle = 0;
    g_hOpenLightEvent.Reset();
    StoreF0PowerLevel(0x1F);
    ClearTradeResults();
    StartCaptures();
}

// What the window would take from the log; nothing piles up between inputs.
// The log files this input asked for are written before it ends, so that
// the writer's thread reaches its code for this input rather than for
// whichever input runs when it wakes; the text buffers they leave for reuse
// are freed, so that no input's texts start in a buffer an earlier one grew.
inline void DrainLog()
{
    framelog::ReleaseHeldLines();
    static_cast<void>(framelog::TakeDisplayLines());
    framelog::FlushLogFiles();
    framelog::detail::DropPendingLog();
    while (framelog::detail::SpareText(0).capacity() > std::string().capacity()) {
    }
}

// The process as the targets need it: message boxes answered, a private
// working folder without a log folder (the log files fail once each and take
// nothing) but with a TAC key, the clock fixed, no pause waited, the
// performance tests' captures listening.
inline void PrepareProcess(int* argc, char*** argv)
{
    fuzzsupport::SilenceMessages();
    fuzzsupport::EnterPrivateFolder(argc, argv);
    fuzzsupport::WriteFile(kConfigIniPath, "[TAC]\ntac_key=00112233445566778899AABBCCDDEEFF\n");
    const auto moment = platform::WallClock::time_point(std::chrono::seconds(kFixedSeconds));
    platform::SetClock([moment] { return moment; });
    SkipTradePauses(true);
    g_nTradeInterval = 0;
    perftest::RegisterPerfTestCapture();
    std::atexit([] { framelog::CloseLog(); });
}

// The trade threads of the installed item on the caller's thread, until the
// link tells them to end (it clears g_bTradeRun).
inline void RunTrade(int item)
{
    g_bTradeRun = 1;
    const VariantDescriptor* variant = FindVariant(item);
    if (variant->family == Family::TransparentChannel) {
        InitTransparentChannel();
        // The family's thread trades on whatever frames the handshake left.
        if (g_bTradeRun.load())
            TransparentTradeThreadProc();
    } else {
        TradeThreadProc();
    }
    g_bTradeRun = 0;
    DrainLog();
}

}  // namespace tradesetup
