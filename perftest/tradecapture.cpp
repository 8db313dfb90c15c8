/*
 * Turns notifications from the trade thread into performance-test samples. RegisterPerfTestCapture
 * installs one static observer for trades and a separate one for air frames. Each trade callback
 * forwards to sample writers or sets an event, and the only state kept here is the key set that
 * TradeThreadStarted stores. That call must come before the frame callbacks, which pass those keys
 * on.
 */
#include "tradecapture.h"

#include "perftest/aircapture.h"
#include "perftest/commdatacapture.h"
#include "perftest/predicates.h"
#include "perftest/samplewriters.h"
#include "perftest/testevents.h"
#include "protocol/airobserver.h"
#include "protocol/tradeobserver.h"

namespace perftest {

namespace {

class PerfTestCapture final : public TradeObserver {
public:
    void TradeThreadStarted(const CommDataKeys& keys) override { keys_ = keys; }

    void ControllerAnswered(ControllerAnswer answer) override
    {
        switch (answer) {
        case ControllerAnswer::TestMode:
            g_hCtrlModeEvent.Set();
            break;
        case ControllerAnswer::Mac2Check:
            g_hMac2ConfEvent.Set();
            break;
        }
    }

    void PowerOnReported() override { TakeBootReportSample(); }

    void B0Taken(const unsigned char* frame, int length) override
    {
        // The store's result is ignored, so a frame refused here still reaches the comm-data
        // store.
        StoreInterferenceB0(frame, length);
        StoreCommDataB0(frame, length, keys_.b0);
    }

    void FrameTaken(unsigned char type, const unsigned char* frame, int length) override
    {
        switch (type) {
        case 0xB2:
            TakeCommDataB2(frame, length, keys_.b2);
            break;
        case 0xB3:
            TakeCommDataB3(frame, length, keys_.b3);
            break;
        case 0xB4:
            TakeCommDataB4(frame, length, keys_.b4);
            break;
        case 0xB5:
            TakeCommDataB5(frame, length, keys_.b5);
            break;
        // Other frame types leave no sample here; B0 has its own callback, B0Taken.
        default:
            break;
        }
    }

    void B4Handled() override
    {
        KeepB4RecordCopy();
        TakeB4Samples();
    }
    void B5Answered() override { TakeB5Samples(); }

    void TradeSucceeded(int total, int success, double milliseconds) override
    {
        // Only a successful trade adds a time sample; a failed one updates the stability totals
        // alone.
        TakeTradeStabilitySample(total, success);
        TakeTradeTimeSample(milliseconds);
    }

    void TradeFailed(int total, int success) override { TakeTradeStabilitySample(total, success); }

private:
    // Written when a trade thread starts and read by that thread alone; the
    // next thread starts only after the last one was joined.
    CommDataKeys keys_;
};

// Static storage keeps the pointer handed to SetTradeObserver valid while the program runs.
PerfTestCapture g_capture;

}  // namespace

void RegisterPerfTestCapture()
{
    SetTradeObserver(&g_capture);
    SetAirObserver(&PerfTestAirCapture());
}

}  // namespace perftest
