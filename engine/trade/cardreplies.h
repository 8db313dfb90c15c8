#pragma once

#include "engine/trade/cardchecks.h"
#include "engine/trade/tradeflow.h"

namespace engine::trade {

class StepFrame;

// The card steps: the B4 reply policy with the lane's card checks, the B5
// reply with the TAC check, and the B6 between them.
Flow OnB4(StepFrame& frame, const CardCheckTexts& texts);
Flow OnB5(StepFrame& frame);
Flow OnB6(StepFrame& frame);

}  // namespace engine::trade
