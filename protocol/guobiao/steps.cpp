// Decision steps of the national-standard variant.

#include <cstring>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/tradeparamssnapshot.h"

int CGuoBiaoProtocol::IsEntryTransaction(const B4Record* b4, const TradeParams* params)
{
    const unsigned char laneMode = kit::SnapshotTradeParams(params).laneMode;
    const unsigned char tradeType = b4->bytes[B4Record::tradeType];
    const unsigned char cardType0015 = b4->bytes[B4Record::cardType0015];
    if (tradeType != 0x00)
        return 0;
    if (laneMode == 3)
        return 1;
    // A credit card in an exit or open lane is written, not debited.
    if ((laneMode == 4 || laneMode == 6) && cardType0015 == 0x17)
        return 1;
    return 0;
}

int CGuoBiaoProtocol::OnB0(unsigned char* /*buffer*/, int* /*length*/)
{
    return -1;  // only a power-on report is answered, by the engine's C0
}

int CGuoBiaoProtocol::OnB5(unsigned char* buffer, int* length, int* next)
{
    std::memcpy(g_byC1Fields, g_b5Record.bytes + B5Record::obuId, 4);
    // Through the slot, as the engine's own C1 goes; this unit's builder
    // stands in while no installer has filled it.
    const auto buildC1 = g_regionProtocol.BuildC1 ? g_regionProtocol.BuildC1 : &CGuoBiaoProtocol::BuildC1;
    buildC1(g_byC1Fields, buffer, length);
    *next = 1;
    return 0;
}
