// Whole transactions of every region item through the real trade threads:
// the C/B trade session of the lane regions, the F/E handshake and trade of
// 河南 and 安徽. The input chooses the region (and the region installed
// before it, whose slots the new one may keep), the lane mode and the boxes
// "车道模式", "异常处理", "读交易记录", "开关天线" and "保存全部日志", the option
// buttons, then is cut into the RSU's frames (tradefeed.h). The session keeps
// its state across the frames of one input; every input starts from the
// state of a fresh connect, with the clock fixed and no pause waited.
//
// Input: region item, earlier item, box flags, option buttons, then the
// feed's records.

#include <cstdint>

#include "fuzz/fuzzsupport.h"
#include "fuzz/tradefeed.h"
#include "fuzz/tradesetup.h"

namespace {

fuzzsupport::TradeFeed g_feed;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    tradesetup::PrepareProcess(argc, argv);
    g_feed.Attach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::InputReader input(data, size);
    const int item = input.Byte() % kRegionCount;
    const int earlier = input.Byte() % (kRegionCount + 1);
    const uint8_t flags = input.Byte();
    const uint8_t buttons = input.Byte();
    tradesetup::Connect(earlier, item, flags, buttons);
    g_feed.Start(&input);
    tradesetup::RunTrade(item);
    g_feed.Start(nullptr);
    return 0;
}
