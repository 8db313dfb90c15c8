/*
 * Holds the test events with their names, and two named events that ignore signals until created.
 */
#include "testevents.h"

namespace perftest {

const char* const kTestEventNames[kTestEventCount] = {
    "TradeStab", "TTimeCount", "ReptUpload", "ICCPayserial", "PSAMTransSerial",
    "CardBalance", "LastStation", "IssUserInfo", "RndRSU", "TAC",
    "LisenceBand", "CommData", "DistTest", "CommDTest", "DsrcDTest",
};

platform::Event g_hTestEvents[kTestEventCount];

NamedEvent g_hCtrlModeEvent("CtrlModeEvent");
NamedEvent g_hMac2ConfEvent("Mac2ConfEvent");

void SignalTestEvent(TestEvent event)
{
    // The bound also rejects kTestEventCount, which is a valid enum value but one past the last
    // element.
    if (event >= 0 && event < kTestEventCount)
        g_hTestEvents[event].Set();
}

}  // namespace perftest
