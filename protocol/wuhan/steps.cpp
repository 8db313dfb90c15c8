// Decision steps of the 武汉 variant.

#include "protocol/kit/tradelink.h"
#include "protocol/variantflags.h"
#include "protocol/wuhan/wuhanprotocol.h"

namespace {

// g_nExceptionFrame of the C7 option button, the only one this variant
// offers.
constexpr int kExceptionC7 = 1;

}  // namespace

int CWuHanProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* /*params*/)
{
    // Every lane debits with C6: the variant writes no C3.
    return 0;
}

int CWuHanProtocol::OnB5(unsigned char* buffer, int* length, int* next)
{
    BuildC8(g_byC8Fields, buffer, length);
    *next = 0;
    return 0;
}

int CWuHanProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    // Any other choice builds nothing and so sends nothing.
    if (g_nExceptionFrame.load() != kExceptionC7)
        return 0;
    int built = 0;
    BuildC7(g_byC7Fields, &g_b4Record, buffer, &built);
    return kit::SendOnTradeLink(buffer, built);
}
