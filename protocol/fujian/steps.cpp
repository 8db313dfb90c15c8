// Decision steps both 福建 variants install, and the way their exception
// and record-read steps pick, build and send a frame.

#include "protocol/fujian/fujiancommon.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

constexpr unsigned char kEntryLane = 3;
constexpr int kChooseC7 = 1, kChooseC8 = 2, kChooseC9 = 3;

}  // namespace

int CFuJianCommon::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* params)
{
    return kit::SnapshotTradeParams(params).laneMode == kEntryLane ? 1 : 0;
}

int CFuJianCommon::SendExceptionFrame(const ExceptionBuilders& builders, unsigned char* buffer)
{
    int length = 0;
    switch (g_nExceptionFrame.load()) {
    case kChooseC7: builders.c7(g_byC7Fields, &g_b4Record, buffer, &length); break;
    case kChooseC8: builders.c8(g_byC6Fields, &g_b4Record, buffer, &length); break;
    case kChooseC9: builders.c9(g_byC9Fields, &g_b4Record, buffer, &length); break;
    default: return 0;  // nothing chosen that this variant builds: nothing goes out
    }
    return kit::SendOnTradeLink(buffer, length);
}
