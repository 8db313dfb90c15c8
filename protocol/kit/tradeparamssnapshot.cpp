#include "tradeparamssnapshot.h"

#include <cstring>
#include <mutex>

namespace kit {

TradeParams SnapshotTradeParams(const TradeParams* params)
{
    std::lock_guard lock(g_tradeParamsMutex);
    return *params;
}

void LaneModeAmount(const TradeParams& params, unsigned char (&amount)[4])
{
    if (params.laneMode == 4 || params.laneMode == 6)
        std::memcpy(amount, params.amount, sizeof amount);
    else
        std::memset(amount, 0, sizeof amount);
}

}  // namespace kit
