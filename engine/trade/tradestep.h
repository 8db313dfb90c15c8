#pragma once

#include "engine/trade/tradeflow.h"
#include "platform/frameview.h"

namespace engine::trade {

// What a step of the trade thread needs of its session: the frame in hand
// and the moves every step shares (log, check the state and the length,
// send the reply built in the buffer, stop with C2, fail). The steps see
// this and not the session, so their units do not reach back into the loop
// that dispatches to them.
class StepFrame {
public:
    explicit StepFrame(RecvBuffer& frame) : frame_(frame) {}

    unsigned char* Data() { return frame_.bytes.data(); }
    int Length() const { return frame_.length; }
    // Where a builder writes the length of the reply it builds in Data().
    int* LengthSlot() { return &frame_.length; }

    void LogFrame();
    void LogText(const char* text);
    // A frame in a state that does not expect it fails the running
    // transaction first; it is handled all the same.
    void ExpectState(unsigned char expected);
    // Logs the length error and fails the trade when the parsed length is
    // not the received one.
    bool LengthDiffers(const char* type, int parsed);
    // Sends the reply built in the buffer; a failed send fails the trade.
    bool SendReply();
    bool BuildC1For(const unsigned char* obuId);
    // The RSU reported a failure: C2 to the OBU named, then the failed trade.
    Flow StopWithC2(const unsigned char* obuId);
    Flow Fail();
    void SetIdle();

private:
    RecvBuffer& frame_;
};

}  // namespace engine::trade
