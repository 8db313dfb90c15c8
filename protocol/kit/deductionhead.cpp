#include "deductionhead.h"

#include <cstring>

namespace kit {

void WriteDeductionHead(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                        const TradeClockReading& clock, std::span<const unsigned char> debitLaneModes)
{
    unsigned char amount[4];
    AmountInLaneModes(params, debitLaneModes, amount);
    std::memcpy(c6Fields + C6Pos::obuId, b4.bytes + B4Record::obuId, 4);
    std::memcpy(c6Fields + C6Pos::amount, amount, 4);
    std::memcpy(c6Fields + C6Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
}

}  // namespace kit
