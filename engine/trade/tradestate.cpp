/*
 * Defines the trade state and counters as atomics shared without a lock.
 */
#include "tradestate.h"

namespace engine::trade {

std::atomic<unsigned char> g_byTradeState{0xB5};
std::atomic<int> g_nTradeTotal{0};
std::atomic<int> g_nTradeSuccess{0};

}  // namespace engine::trade
