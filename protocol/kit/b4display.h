#pragma once

#include "protocol/kit/decodetext.h"

namespace kit {

// How the variants with the national B4 head show it: the heading, the
// OBUID and the status, then, for a card that is not a CPU card (card type
// other than 00), its serial number alone. True for a CPU card: the caller
// shows its card rows in its own layout.
bool ShowB4Head(DecodeText& out);

}  // namespace kit
