#pragma once

#include "engine/trade/tradeflow.h"

namespace engine::trade {

class StepFrame;

// B2, B3, B7, B8 and B9 share one shape; each is a row of one table.
struct ReplyStep;

// The step of a type answered by the one shared shape; nullptr for the
// other types.
const ReplyStep* FindReplyStep(unsigned char type);
Flow OnReplyStep(StepFrame& frame, const ReplyStep& step);

}  // namespace engine::trade
