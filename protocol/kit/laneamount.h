#pragma once

#include <initializer_list>

#include "protocol/tradeparams.h"

namespace kit {

// The amount a deduction carries: the configured amount in the lane modes
// the variant debits in, 00 00 00 00 in every other one. (LaneModeAmount is
// this rule with the exit and open lanes, 4 and 6.)
void AmountInLaneModes(const TradeParams& params, std::initializer_list<unsigned char> debitLaneModes,
                       unsigned char (&amount)[4]);

}  // namespace kit
