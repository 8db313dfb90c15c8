#pragma once

#include <span>

#include "protocol/tradeparams.h"

namespace kit {

// The lane modes a national deduction debits in: exit (4) and open (6).
inline constexpr unsigned char kExitAndOpenLanes[] = {4, 6};

// The amount a deduction carries: the configured amount in the lane modes
// the variant debits in, 00 00 00 00 in every other one.
void AmountInLaneModes(const TradeParams& params, std::span<const unsigned char> debitLaneModes,
                       unsigned char (&amount)[4]);

}  // namespace kit
