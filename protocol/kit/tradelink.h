#pragma once

namespace kit {

// Sends a reply body that a variant's step built itself (the exception
// frames after B4) on the link in use. 0 when sent, -1 when SendFrame
// reports a failure, so the trade engine fails the transaction.
int SendOnTradeLink(const unsigned char* body, int length);

}  // namespace kit
