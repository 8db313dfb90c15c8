// Decision steps of the 黑龙江 variant. The transparent-channel regions
// install IsEntryTransaction and OnB4Exception as theirs, so both read only
// what every region shares.

#include <cstring>

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame: the C7, C5 and C4 buttons beside "异常处理".
constexpr int kExceptionC7 = 1;
constexpr int kExceptionC5 = 4;
constexpr int kExceptionC4 = 5;
// The C5 is written into the trade thread's 1024-byte frame buffer after
// this much of it is cleared.
constexpr size_t kClearedBeforeC5 = 300;

}  // namespace

int CHeiLongJiangProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* params)
{
    // The lane alone decides, whatever the card.
    return kit::SnapshotTradeParams(params).laneMode == 3 ? 1 : 0;
}

int CHeiLongJiangProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    int built = 0;
    switch (g_nExceptionFrame.load()) {
    case kExceptionC5: {
        std::memset(buffer, 0, kClearedBeforeC5);
        kit::FrameWriter frame(buffer);
        frame.Byte(0xC5).Bytes(g_b4Record.bytes + B4Record::obuId, 4);
        built = frame.Length();
        break;
    }
    case kExceptionC7:
        BuildC7(g_byC7Fields, buffer, &built);
        break;
    case kExceptionC4:
        BuildC4(g_byC7Fields, buffer, &built);
        break;
    default:
        return 0;  // nothing built, nothing sent
    }
    return kit::SendOnTradeLink(buffer, built);
}
