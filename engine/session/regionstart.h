#pragma once

#include <functional>

#include "engine/settings/optionsmodel.h"

namespace engine::session {

// What a connect starts; tests replace it, the bench runs its own.
struct RegionStartHooks {
    // Stop and join the trade thread of an earlier connect, so that the
    // installer never rewrites the table under a running thread and two
    // threads never take frames from one ring, and start the C/B family's
    // trade thread. Without them a connect of the trade link does both and
    // a connect of the listen port neither.
    std::function<void()> stopTradeThread;
    std::function<void()> startTradeThread;
    // Starts the F/E family: the handshake, then its trade thread after a
    // handshake that completed, both off the calling thread. Without it a
    // connect of the trade link does that and a connect of the listen port
    // nothing.
    std::function<void()> startTransparentChannel;
};

// Set on the window thread before the first connect; empty hooks give the
// bench's own.
void SetRegionStartHooks(RegionStartHooks hooks);

// Applies the region chosen in the region list after a link opened:
// counters cleared, the region installed, the settings read, the trade state
// idle, and the trade thread of the region's family started. Invalid station
// settings show "配置文件中站点信息有误，请核对内容" and end the program
// (framelog/programend.h) with exit code 0.
void ApplyRegionAndStart(engine::settings::OptionsModel& options);

}  // namespace engine::session
