#pragma once

#include <atomic>
#include <chrono>

namespace engine::trade {

// Closing a transaction of the C/B family, and the C0 parameters of the
// panel. EndOfTrade and TradeFailed run on a trade thread.

// The moment of the transaction's good B2, and the duration of the last
// successful transaction in seconds.
extern std::atomic<std::chrono::steady_clock::time_point> g_liTradeStart;
extern std::atomic<double> g_dTradeSeconds;

// A successful end: the bench idle, the time since the good B2 and the
// totals logged with the end banner, the antenna switched off when "开关天线"
// is set, the trade observer told (the performance tests' stability and
// timing samples), the pending log text
// written (with "保存全部日志") or dropped, then a pause of sleep_time ms.
void EndOfTrade();

// A failed or stopped transaction: the bench idle, "交易失败" with the totals
// and the longer end banner, a pause of 100 ms, the pending log text to the
// error log and the main log, and the trade observer told.
void TradeFailed();

}  // namespace engine::trade
