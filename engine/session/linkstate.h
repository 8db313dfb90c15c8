#pragma once

namespace engine::session {

// The state of the link commands, touched on the window thread only.
extern int g_nPortChoice;               // 0 the trade port, 1 the listen port
extern int g_bConnected;                // the trade link is open
extern unsigned char g_bTradePortOpen;  // the bench opened the serial trade port
extern unsigned char g_bListenPortOpen; // ... or the listen port
extern int g_bCyclicTrade;              // the cyclic timer is pacing trades

}  // namespace engine::session
