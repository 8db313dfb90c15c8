/*
 * Defines the shared parameter record, zero-filled at start, and its lock.
 */
#include "tradeparams.h"

std::mutex g_tradeParamsMutex;
TradeParams g_tradeParams{};
