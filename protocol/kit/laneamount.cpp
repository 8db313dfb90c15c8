/*
 * Fills a deduction's four amount bytes by lane mode: with modes {4, 6}, mode 6 copies the
 * configured amount and mode 3 gives zeros.
 */
#include "laneamount.h"

#include <algorithm>
#include <cstring>

namespace kit {

void AmountInLaneModes(const TradeParams& params, std::span<const unsigned char> debitLaneModes,
                       unsigned char (&amount)[4])
{
    if (std::find(debitLaneModes.begin(), debitLaneModes.end(), params.laneMode) != debitLaneModes.end())
        std::memcpy(amount, params.amount, sizeof amount);
    else
        std::memset(amount, 0, sizeof amount);
}

}  // namespace kit
