// Decision steps of the 北京 variant.

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame of the C7 option button, the only one this variant
// offers.
constexpr int kExceptionC7 = 1;

}  // namespace

int CBeiJingProtocol::IsEntryTransaction(const B4Record* b4, const TradeParams* params)
{
    // No credit-card rule: an exit lane always debits.
    const unsigned char laneMode = kit::SnapshotTradeParams(params).laneMode;
    return laneMode == 3 && b4->bytes[B4Record::tradeType] == 0x00 ? 1 : 0;
}

int CBeiJingProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    // Any other choice builds nothing and so sends nothing.
    if (g_nExceptionFrame.load() != kExceptionC7)
        return 0;
    int built = 0;
    BuildC7(g_byC7Fields, &g_b4Record, buffer, &built);
    return kit::SendOnTradeLink(buffer, built);
}
