// Decision steps of the 广西 variant.

#include <cstring>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame: the C8 and C9 buttons beside "异常处理".
constexpr int kExceptionC8 = 2;
constexpr int kExceptionC9 = 3;
// The step clears this much of the trade thread's 1024-byte frame buffer
// before it writes its frame.
constexpr size_t kClearedBeforeException = 300;

}  // namespace

int CGuangXiProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* params)
{
    // Entry (3) and mark (7) lanes write, whatever the card.
    const unsigned char laneMode = kit::SnapshotTradeParams(params).laneMode;
    return laneMode == 3 || laneMode == 7 ? 1 : 0;
}

int CGuangXiProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    const int choice = g_nExceptionFrame;
    if (choice != kExceptionC8 && choice != kExceptionC9)
        return 0;  // nothing built, nothing sent
    std::memset(buffer, 0, kClearedBeforeException);
    kit::FrameWriter frame(buffer);
    frame.Byte(choice == kExceptionC8 ? 0xC8 : 0xC9).Bytes(g_b4Record.bytes + B4Record::obuId, 4);
    return kit::SendOnTradeLink(buffer, frame.Length());
}
