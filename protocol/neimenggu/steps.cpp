// Decision steps of the 内蒙古 variant.

#include <cstring>

#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradelink.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame: the C8 button beside "异常处理".
constexpr int kExceptionC8 = 2;
// The step clears this much of the trade thread's 1024-byte frame buffer
// before it writes its frame.
constexpr size_t kClearedBeforeException = 300;

}  // namespace

int CNeiMengGuProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    if (g_nExceptionFrame != kExceptionC8)
        return 0;  // nothing built, nothing sent
    std::memset(buffer, 0, kClearedBeforeException);
    // The card trade serial is the one of the last B5 parsed: 00 00 before
    // any.
    kit::FrameWriter frame(buffer);
    frame.Byte(0xC8)
        .Bytes(g_b4Record.bytes + B4Record::obuId, 4)
        .Bytes(g_b5Record.bytes + B5Record::cardTradeSerial, 2);
    return kit::SendOnTradeLink(buffer, frame.Length());
}
