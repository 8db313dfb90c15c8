#pragma once

#include <string>

namespace engine::settings {

// The panel controls that the C0 parameters come from, as plain state: the
// window writes them as the operator changes them; BuildInitParams reads
// them on the window thread (init command) and on the trade thread (power-on
// report). Starts with the panel's defaults.
struct InitPanel {
    int laneModeItem = 0;             // combo 1008, -1 when nothing is chosen
    std::string minRereadText = "0"; // edit 1027, seconds
    int powerLevelIndex = 16;         // combo 1010
    int channelIndex = 0;             // combo 1011
    int tradeModeIndex = 1;           // combo 1012
};

void SetInitPanel(const InitPanel& panel);
InitPanel ReadInitPanel();

// Fills the C0 parameters of g_tradeParams from one clock reading and the
// panel: Unix time (big-endian), BcdDateTime, lane-mode code (items 0 to 4
// give 3, 4, 6, 7, 8; no choice 3), the low byte of the minimum re-read
// time, power level, channel and trade mode. The local time lands in
// g_tmNow. The caller must not hold g_tradeParamsMutex.
void BuildInitParams();
// The init command calls it right after BuildInitParams; it does the same.
void RebuildInitParams();

// The lane-mode code of an item of combo 1008.
unsigned char LaneModeCode(int item);

}  // namespace engine::settings
