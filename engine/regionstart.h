#pragma once

#include <functional>

#include "engine/optionsmodel.h"

// What a connect starts lives above this library or arrives later; the
// application fills these at start-up and tests replace them. An empty hook
// does nothing, except endProgram, whose default ends the process.
struct RegionStartHooks {
    // Stop and join the trade thread of an earlier connect, so that the
    // installer never rewrites the table under a running thread and two
    // threads never take frames from one ring, and start the C/B family's
    // trade thread. Without them a connect of the trade link does both and
    // a connect of the listen port neither.
    std::function<void()> stopTradeThread;
    std::function<void()> startTradeThread;
    // Runs the F/E handshake on the calling thread; 0 when it completed.
    // Without this hook the handshake counts as failed.
    std::function<int()> initTransparentChannel;
    // Starts the F/E family's trade thread.
    std::function<void()> startTransparentTradeThread;
    // Puts the power level into byte 6 of the F0 fields.
    std::function<void(unsigned char powerLevel)> storeF0PowerLevel;
    // Writes the pending log text, then ends the program with exit code 0.
    std::function<void()> endProgram;
};

// Set on the window thread before the first connect.
void SetRegionStartHooks(RegionStartHooks hooks);

// The F/E handshake through its hook, on the calling thread: 0 when it
// completed, -1 without a hook.
int RunTransparentHandshake();

// Applies the region chosen in the region list after a link opened:
// counters cleared, the region installed, the settings read, the trade state
// idle, and the trade thread of the region's family started. Invalid station
// settings show "配置文件中站点信息有误，请核对内容" and end the program.
void ApplyRegionAndStart(OptionsModel& options);
