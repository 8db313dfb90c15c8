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

void BuildC1ThroughSlot(unsigned char* out, int* length)
{
    // Through the slot, as the engine's own C1 goes; this unit's builder
    // stands in while no installer has filled it.
    const auto buildC1 = g_regionProtocol.BuildC1 ? g_regionProtocol.BuildC1 : &CGuangXiProtocol::BuildC1;
    buildC1(g_byC1Fields, out, length);
}

}  // namespace

int CGuangXiProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* params)
{
    // Entry (3) and mark (7) lanes write, whatever the card.
    const unsigned char laneMode = kit::SnapshotTradeParams(params).laneMode;
    return laneMode == 3 || laneMode == 7 ? 1 : 0;
}

int CGuangXiProtocol::OnB0(unsigned char* buffer, int* length)
{
    // A B0 that is not a power-on report gets a C1 without an OBU.
    std::memset(g_byC1Fields, 0, 4);
    BuildC1ThroughSlot(buffer, length);
    return 0;
}

int CGuangXiProtocol::OnB5(unsigned char* buffer, int* length, int* next)
{
    std::memcpy(g_byC1Fields, g_b5Record.bytes + B5Record::obuId, 4);
    BuildC1ThroughSlot(buffer, length);
    *next = 1;
    return 0;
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
