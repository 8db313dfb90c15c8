/*
 * Sends on g_nTransport and folds any negative SendFrame result into -1.
 */
#include "tradelink.h"

#include "link/linkfacade.h"

namespace kit {

int SendOnTradeLink(const unsigned char* body, int length)
{
    return SendFrame(g_nTransport, body, length) < 0 ? -1 : 0;
}

}  // namespace kit
