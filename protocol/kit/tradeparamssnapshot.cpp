#include "tradeparamssnapshot.h"

#include <mutex>

namespace kit {

TradeParams SnapshotTradeParams(const TradeParams* params)
{
    std::lock_guard lock(g_tradeParamsMutex);
    // The copy is complete before the guard releases the mutex.
    return *params;
}

}  // namespace kit
