/*
 * Holds the link commands' shared state, starting unconnected with the trade port chosen.
 */
#include "linkstate.h"

#include "link/seriallink.h"

namespace engine::session {

int g_nPortChoice = rsulink::TradePort;
int g_bConnected = 0;
unsigned char g_bTradePortOpen = 0;
unsigned char g_bListenPortOpen = 0;
int g_bCyclicTrade = 0;

}  // namespace engine::session
