#pragma once

#include <atomic>

namespace engine::trade {

inline constexpr unsigned char kTradeStateIdle = 0xBE;

// The trade state: 0xBE idle; in the C/B family 0xB2 to 0xB6 as the trade
// goes on, in the F/E family the number of the step under way; 0xB5 before
// the first connect.
extern std::atomic<unsigned char> g_byTradeState;
// Transactions started and ended successfully since the last connect.
extern std::atomic<int> g_nTradeTotal;
extern std::atomic<int> g_nTradeSuccess;

}  // namespace engine::trade
