// Decision steps of the national-standard variant.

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
