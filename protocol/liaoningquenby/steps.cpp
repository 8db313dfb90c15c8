// Decision steps of the 辽宁Quenby variant.

#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"

int CLiaoNingQuenbyProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* /*params*/)
{
    // No entry write: every B4 gets the C6, whatever the card and lane mode.
    return 0;
}
