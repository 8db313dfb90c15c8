#pragma once

#include "protocol/tradeparams.h"

namespace kit {

// A copy of the parameters taken under g_tradeParamsMutex: the window thread
// rewrites the C0 and station fields while the trade thread builds frames,
// so a builder reads one consistent copy. The caller must not hold the lock.
TradeParams SnapshotTradeParams(const TradeParams* params);

}  // namespace kit
