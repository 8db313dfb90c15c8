// Decision steps of the 山东 variant.

#include "protocol/kit/tradelink.h"
#include "protocol/shandong/shandongprotocol.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame: the C7 button beside "异常处理".
constexpr int kExceptionC7 = 1;

}  // namespace

int CShanDongProtocol::OnB4Exception(unsigned char* buffer, int length)
{
    // C5, C4 and any other choice go as they go for 黑龙江; only the C7 is
    // longer here.
    if (g_nExceptionFrame.load() != kExceptionC7)
        return CHeiLongJiangProtocol::OnB4Exception(buffer, length);
    int built = 0;
    BuildC7(g_byC7Fields, buffer, &built);
    return kit::SendOnTradeLink(buffer, built);
}
