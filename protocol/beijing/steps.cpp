// Decision steps of the 北京 variant.

#include <cstring>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/kit/tradelink.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/variantflags.h"

namespace {

// g_nExceptionFrame of the C7 option button, the only one this variant
// offers.
constexpr int kExceptionC7 = 1;

// Through the slot, as the engine's own C1 goes; this unit's builder stands
// in while no installer has filled it.
void BuildC1ThroughSlot(unsigned char* buffer, int* length)
{
    const auto buildC1 = g_regionProtocol.BuildC1 ? g_regionProtocol.BuildC1 : &CBeiJingProtocol::BuildC1;
    buildC1(g_byC1Fields, buffer, length);
}

}  // namespace

int CBeiJingProtocol::IsEntryTransaction(const B4Record* b4, const TradeParams* params)
{
    // No credit-card rule: an exit lane always debits.
    const unsigned char laneMode = kit::SnapshotTradeParams(params).laneMode;
    return laneMode == 3 && b4->bytes[B4Record::tradeType] == 0x00 ? 1 : 0;
}

int CBeiJingProtocol::OnB0(unsigned char* buffer, int* length)
{
    // Every B0 that is not a power-on report is answered with a C1 for no OBU.
    std::memset(g_byC1Fields, 0, 4);
    BuildC1ThroughSlot(buffer, length);
    return 0;
}

int CBeiJingProtocol::OnB5(unsigned char* buffer, int* length, int* next)
{
    std::memcpy(g_byC1Fields, g_b5Record.bytes + B5Record::obuId, 4);
    BuildC1ThroughSlot(buffer, length);
    *next = 1;
    return 0;
}

int CBeiJingProtocol::OnB4Exception(unsigned char* buffer, int /*length*/)
{
    // Any other choice builds nothing and so sends nothing.
    if (g_nExceptionFrame.load() != kExceptionC7)
        return 0;
    int built = 0;
    BuildC7(g_byC7Fields, &g_b4Record, buffer, &built);
    return kit::SendOnTradeLink(buffer, built);
}
