#pragma once

#include "protocol/commdatakeys.h"

// The answers to the controller test commands that a test waits for: 41 E2
// to the test-mode switch 31 E2, 42 8F to the MAC2 check 32 8F.
enum class ControllerAnswer { TestMode, Mac2Check };

// What the C/B trade thread tells a listener beside it (the performance
// tests) as a transaction goes on. The trade engine calls whichever observer
// is registered and knows nothing of what it does; with none registered the
// calls go nowhere. Every call comes from the trade thread.
class TradeObserver {
public:
    virtual ~TradeObserver() = default;

    // A trade thread starts; the key positions hold until the next one.
    virtual void TradeThreadStarted(const CommDataKeys& keys) = 0;
    // An answer that the thread neither logs nor handles itself.
    virtual void ControllerAnswered(ControllerAnswer answer) = 0;
    // The RSU's power-on report was answered with a fresh C0 in the buffer.
    virtual void PowerOnReported() = 0;
    // A B0 that is no power-on report, before the variant's B0 step.
    virtual void B0Taken(const unsigned char* frame, int length) = 0;
    // A B2, B3, B4 or B5 (its type), logged and not yet parsed.
    virtual void FrameTaken(unsigned char type, const unsigned char* frame, int length) = 0;
    // A good B4 was handled (answered or left without a reply).
    virtual void B4Handled() = 0;
    // A good B5 was answered and its TAC checked.
    virtual void B5Answered() = 0;
    // A transaction ended, successfully (with its time) or not.
    virtual void TradeSucceeded(int total, int success, double milliseconds) = 0;
    virtual void TradeFailed(int total, int success) = 0;
};

// Registers the observer (nullptr: none). Registered before the trade thread
// starts; the observer lives as long as the program.
void SetTradeObserver(TradeObserver* observer);
// The registered observer, or one that does nothing.
TradeObserver& CurrentTradeObserver();
