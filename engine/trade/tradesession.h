#pragma once

#include "engine/trade/cardchecks.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradeflow.h"
#include "engine/trade/tradestep.h"
#include "platform/frameview.h"

namespace engine::trade {

// One run of the C/B trade thread: its frame buffer, the card-check texts
// copied at its start, and its steps. The parts live in their own units:
// the loop and the steps of one frame type each (tradesession.cpp), the
// receive step (tradereceive.cpp), the moves every step shares
// (tradestep.cpp), the reply steps of one shape (replysteps.cpp) and the
// card steps B4 to B6 (cardreplies.cpp).
class TradeSession {
public:
    void Run();

private:
    void Start();
    bool PassHead();
    Received Receive();
    bool TakeControllerAnswer();
    Flow Dispatch();

    Flow On5C();
    Flow OnB0();
    Flow OnB1();
    Flow OnBB();
    Flow OnBC();

    unsigned char* Data() { return frame_.bytes.data(); }
    unsigned char Type() const;

    RecvBuffer frame_;
    StepFrame step_{frame_};
    CardCheckTexts texts_;
};

}  // namespace engine::trade
