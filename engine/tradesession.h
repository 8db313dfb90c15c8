#pragma once

#include "engine/cardchecks.h"
#include "engine/tradecontrol.h"
#include "engine/tradeflow.h"
#include "platform/frameview.h"

// One run of the C/B trade thread: its frame buffer, the card-check texts
// copied at its start, and its steps. The parts live in their own units:
// the loop and the steps that every frame shares (tradesession.cpp), the
// receive step (tradereceive.cpp), the reply steps of one shape
// (replysteps.cpp) and the card steps B4 to B6 (cardreplies.cpp).
class TradeSession {
public:
    void Run();

private:
    struct ReplyStep;

    void Start();
    bool PassHead();
    Received Receive();
    bool TakeControllerAnswer();
    Flow Dispatch();

    Flow On5C();
    Flow OnB0();
    Flow OnB1();
    // The step of a type answered by the one shared shape; nullptr for the
    // other types.
    static const ReplyStep* FindReplyStep(unsigned char type);
    Flow OnReplyStep(const ReplyStep& step);
    Flow OnB4();
    // Builds and sends the reply to a good B4 with card type 00; false when
    // the transaction ended on the way.
    bool AnswerB4();
    // Stops the trade with C2 when the reply a B4 needs has no slot filled.
    void NoB4Reply(const unsigned char* obuId);
    Flow OnB5();
    Flow OnB6();
    Flow OnBB();
    Flow OnBC();

    // Steps that every frame shares.
    unsigned char* Data() { return frame_.bytes.data(); }
    unsigned char Type() const;
    void LogFrame();
    void ExpectState(unsigned char expected);
    bool LengthDiffers(const char* type, int parsed);
    // The RSU reported a failure: C2 to the OBU named, then the failed trade.
    Flow StopWithC2(const unsigned char* obuId);
    Flow Fail();
    // Sends the reply built in the buffer; a failed send fails the trade.
    bool SendReply();
    bool BuildC1For(const unsigned char* obuId);

    RecvBuffer frame_;
    CardCheckTexts texts_;
    // The B5 step's verdict (B5Next). A step that does not write it must not
    // inherit the one of an earlier B5, so it is cleared before each step.
    int next_ = kB5NextWait;
};
