/*
 * Builds and sends a variant's exception frame when its choice is the selected one, handing on the
 * send's result.
 */
#include "exceptionframe.h"

#include "protocol/kit/tradelink.h"
#include "protocol/variantflags.h"

namespace kit {

int SendExceptionFrame(int choice, ExceptionBuilder build, unsigned char* fields, unsigned char* buffer)
{
    if (g_nExceptionFrame.load() != choice)
        return 0;
    int built = 0;
    build(fields, &g_b4Record, buffer, &built);
    return SendOnTradeLink(buffer, built);
}

}  // namespace kit
