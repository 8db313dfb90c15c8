// The exception step of the 云南 variant: after a good B4 it sends the frame
// chosen beside "异常处理" instead of C3 or C6.

#include <cstring>

#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradelink.h"
#include "protocol/variantflags.h"
#include "protocol/yunnan/yunnanprotocol.h"

namespace {

// g_nExceptionFrame: the C8, C9, C5 and C4 buttons beside "异常处理".
constexpr int kExceptionC8 = 2;
constexpr int kExceptionC9 = 3;
constexpr int kExceptionC5 = 4;
constexpr int kExceptionC4 = 5;
// What the step answers for a choice it does not serve.
constexpr int kNotServed = 2;
// C5, C8 and C9 are written into the trade thread's 1024-byte frame buffer
// after this much of it is cleared.
constexpr size_t kClearedFirst = 300;

// C5 (the OBUID alone), or C8 and C9 with the card's offline trade serial
// that the last B9 left.
int BuildAfterClearing(unsigned char* buffer, unsigned char type, bool offlineSerial)
{
    std::memset(buffer, 0, kClearedFirst);
    kit::FrameWriter frame(buffer);
    frame.Byte(type).Bytes(g_b4Record.bytes + B4Record::obuId, 4);
    if (offlineSerial)
        frame.Bytes(g_b9Record.bytes + B9Record::offlineTradeSerial, 2);
    return frame.Length();
}

}  // namespace

int CYunNanProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    int built = 0;
    switch (g_nExceptionFrame.load()) {
    case kExceptionC5:
        built = BuildAfterClearing(buffer, 0xC5, false);
        break;
    case kExceptionC8:
        built = BuildAfterClearing(buffer, 0xC8, true);
        break;
    case kExceptionC9:
        built = BuildAfterClearing(buffer, 0xC9, true);
        break;
    case kExceptionC4:
        BuildC4(g_byC7Fields, buffer, &built);
        break;
    default:
        return kNotServed;  // nothing built, nothing sent
    }
    return kit::SendOnTradeLink(buffer, built);
}
