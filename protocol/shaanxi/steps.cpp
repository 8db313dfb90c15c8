// Decision steps of the 陕西 variant.

#include "protocol/kit/tradelink.h"
#include "protocol/shaanxi/shaanxiprotocol.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame: the C7 button beside "异常处理".
constexpr int kExceptionC7 = 1;

}  // namespace

int CShaanXiProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    if (g_nExceptionFrame != kExceptionC7)
        return 0;  // nothing built, nothing sent
    int built = 0;
    BuildC7(g_byC7Fields, &g_b4Record, buffer, &built);
    return kit::SendOnTradeLink(buffer, built);
}
