#pragma once

#include <atomic>

#include "engine/settings/optionsmodel.h"

namespace engine::settings {

// The settings files, relative to the working folder. The region's
// CommData.ini is the options model's m_strCommDataPath.
inline constexpr const char* kConfigIniPath = "./Config.ini";
inline constexpr const char* kDsrcTestIniPath = "./DsrcTest.ini";

// Period of the cyclic-trade timer in ms, Config.ini "openlight_time".
extern std::atomic<int> g_nCyclicPeriod;
// Pause in ms after each successful trade, Config.ini "sleep_time"; 10
// until a Config.ini has been read.
extern std::atomic<int> g_nTradeInterval;

// Reads the region's CommData.ini, DsrcTest.ini and Config.ini (or the
// built-in values when Config.ini is missing) into g_commDataSpec,
// g_dsrcTestSpec, g_tradeParams and the settings globals, selects the
// region that "area_sign" names, and converts the station information.
// 0 when loaded, -1 when a station value is invalid.
int LoadConfig(OptionsModel& options);

// Converts the ten station texts of g_tradeParams into bytes in place, each
// with the exact text length it demands. 0, or -1 at the first invalid one:
// the fields before it stay converted, it and those after stay text.
int ConvertStationInfo();

}  // namespace engine::settings
