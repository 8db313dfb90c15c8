/*
 * Turns the panel state and one clock reading into the C0 parameters of g_tradeParams. The window
 * stores a whole InitPanel and BuildInitParams works from a copy of it, so one build never mixes
 * two states of the panel. The copy's lock is released before the trade-parameter lock is taken,
 * so the two are not held together here.
 */
#include "initparams.h"

#include <cstring>
#include <mutex>

#include "platform/profile.h"
#include "protocol/bcddatetime.h"
#include "protocol/tradeparams.h"

namespace engine::settings {

namespace {

std::mutex g_panelMutex;  // guards g_initPanel: the window writes, the trade thread reads
InitPanel g_initPanel;

}  // namespace

void SetInitPanel(const InitPanel& panel)
{
    std::lock_guard lock(g_panelMutex);
    g_initPanel = panel;
}

InitPanel ReadInitPanel()
{
    std::lock_guard lock(g_panelMutex);
    return g_initPanel;
}

unsigned char LaneModeCode(int item)
{
    // Chosen by the item, so the combo's texts never matter.
    static constexpr unsigned char kCodes[] = {3, 4, 6, 7, 8};
    // Both -1 (no choice) and an item above 4 fall back to 3, while item 2 gives 6.
    return item >= 0 && item < 5 ? kCodes[item] : 3;
}

void BuildInitParams()
{
    const InitPanel panel = ReadInitPanel();
    const TradeClockReading clock = ReadTradeClock();
    const uint32_t seconds = clock.unixSeconds;

    std::lock_guard lock(g_tradeParamsMutex);
    TradeParams& params = g_tradeParams;
    // Shifts give big-endian order on any host: 0x01020304 is stored as 01 02 03 04.
    params.unixTime[0] = static_cast<unsigned char>(seconds >> 24);
    params.unixTime[1] = static_cast<unsigned char>(seconds >> 16);
    params.unixTime[2] = static_cast<unsigned char>(seconds >> 8);
    params.unixTime[3] = static_cast<unsigned char>(seconds);
    std::memcpy(params.dateTime, clock.time.bytes, sizeof params.dateTime);
    params.laneMode = LaneModeCode(panel.laneModeItem);
    // Only the low byte is kept, so the text "300" is stored as 44.
    params.minReread = static_cast<unsigned char>(platform::LeadingInt(panel.minRereadText) & 0xFF);
    params.powerLevel = static_cast<unsigned char>(panel.powerLevelIndex);
    params.channel = static_cast<unsigned char>(panel.channelIndex);
    params.tradeMode = static_cast<unsigned char>(panel.tradeModeIndex);
}

void RebuildInitParams()
{
    BuildInitParams();
}

}  // namespace engine::settings
