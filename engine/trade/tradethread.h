#pragma once

namespace engine::trade {

// The C/B family's trade thread: it plays the lane controller, answering the
// RSU's frames one by one through the installed variant's protocol table,
// and closes every transaction with EndOfTrade or TradeFailed. Runs until it
// finds g_bTradeRun cleared at the head of its loop, or until
// StopTradeThread asks it to end (tradecontrol.h starts and joins it).
void TradeThreadProc();

// The receive time-out of the thread, in ms.
inline constexpr int kTradeRecvTimeoutMs = 1000;

}  // namespace engine::trade
