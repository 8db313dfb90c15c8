#pragma once

namespace engine::transparentchannel {

// The trade thread of the transparent-channel (F/E) family: the antenna on
// once, then an F1 poll after every second of silence; an E1 with status 0
// starts a transaction that the thread drives step by step with F2 (to the
// OBU) and F9 (to the RSU's PSAM), the step under way in g_byTradeState.
// Runs in the trade thread's place (tradecontrol.h) until it finds
// g_bTradeRun cleared after its poll pause, or a stop is asked for. Before
// each poll pause it first runs the handshakes that init commands asked for
// (transparentcontrol.h).
void TransparentTradeThreadProc();

// A successful end: the bench idle, the time since the E1 and the totals
// logged with the end banner, the pending log text written (with "保存全部日志")
// or dropped, then a pause of sleep_time ms.
void EndOfTransparentTrade();

}  // namespace engine::transparentchannel
