#pragma once

#include "protocol/tradeparams.h"

namespace kit {

// A copy of the parameters taken under g_tradeParamsMutex: the window thread
// rewrites the C0 and station fields while the trade thread builds frames,
// so a builder reads one consistent copy. The caller must not hold the lock.
TradeParams SnapshotTradeParams(const TradeParams* params);

// The amount a deduction carries by the lane mode: the configured amount in
// an exit (4) or open (6) lane, 00 00 00 00 in every other lane mode.
void LaneModeAmount(const TradeParams& params, unsigned char (&amount)[4]);

}  // namespace kit
