// Decision steps of the 贵州 variant.

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame: the C7 button beside "异常处理".
constexpr int kExceptionC7 = 1;

}  // namespace

int CGuiZhouProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* /*params*/)
{
    return 0;  // every B4 is answered with C6, entry lanes with an amount of 0
}

int CGuiZhouProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    int built = 0;
    const unsigned char laneMode = kit::SnapshotTradeParams(&g_tradeParams).laneMode;
    if (g_nExceptionFrame == kExceptionC7 && (laneMode == 4 || laneMode == 6))
        BuildC7(g_byC7Fields, &g_b4Record, buffer, &built);
    else
        BuildC6(g_byC6Fields, &g_b4Record, buffer, &built);
    return kit::SendOnTradeLink(buffer, built);
}
