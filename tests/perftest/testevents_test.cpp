/*
 * Checks the fifteen test events and the NamedEvent wrapper used for the two controller events. A
 * successful wait uses the signal up, and several signals before a wait count as one. A NamedEvent
 * loses signals sent before Create, so the order of Create and Set decides whether a waiter is
 * woken. Wait(0) is used throughout as a poll that does not block.
 */
#include "perftest/testevents.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace perftest;

namespace {

TEST(TestEvents, FifteenNamedEventsInTheirFixedOrder)
{
    // A name's position is its event index, so inserting or moving one shifts those after it. The
    // strings are compared exactly, so their spelling is part of what is fixed here.
    const std::vector<std::string> expected = {
        "TradeStab",   "TTimeCount", "ReptUpload",  "ICCPayserial", "PSAMTransSerial",
        "CardBalance", "LastStation", "IssUserInfo", "RndRSU",      "TAC",
        "LisenceBand", "CommData",   "DistTest",    "CommDTest",    "DsrcDTest",
    };
    ASSERT_EQ(kTestEventCount, 15);
    for (int i = 0; i < kTestEventCount; ++i)
        EXPECT_EQ(kTestEventNames[i], expected[i]) << i;
}

TEST(TestEvents, StartClearAndResetWhenTaken)
{
    for (int i = 0; i < kTestEventCount; ++i)
        EXPECT_FALSE(g_hTestEvents[i].Wait(0)) << kTestEventNames[i];
    SignalTestEvent(kEventTAC);
    SignalTestEvent(kEventTAC);  // two signals before a take leave one
    EXPECT_TRUE(g_hTestEvents[kEventTAC].Wait(0));
    EXPECT_FALSE(g_hTestEvents[kEventTAC].Wait(0));
    // kTestEventCount is one past the last valid index, the nearest value that must be rejected.
    SignalTestEvent(kTestEventCount);  // out of range: ignored
}

TEST(NamedEvent, ASignalBeforeCreationGoesNowhere)
{
    NamedEvent event("CtrlModeEvent");
    EXPECT_FALSE(event.IsCreated());
    event.Set();
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Wait(platform::Event::kInfinite));  // fails at once instead of hanging
    event.Create();
    EXPECT_FALSE(event.Wait(0));  // the earlier signal was lost
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(NamedEvent, CreatingAgainOpensTheSameEventAsItStands)
{
    NamedEvent event("Mac2ConfEvent");
    event.Create();
    event.Set();
    // The second Create must keep the signal already pending, which the wait below then takes.
    event.Create();
    EXPECT_TRUE(event.Wait(0));
    event.Set();
    // Reset discards a pending signal without anyone waiting for it.
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(NamedEvent, CreationRacesWithSignalsFromAnotherThread)
{
    NamedEvent event("CtrlModeEvent");
    std::thread tradeThread([&] {
        for (int i = 0; i < 10000; ++i)
            event.Set();
    });
    event.Create();
    tradeThread.join();
    // How many of the thread's signals fall before Create depends on timing, and those are lost.
    // Only this Set, made after the join, is certain to arrive.
    event.Set();
    EXPECT_TRUE(event.Wait(0));
}

TEST(NamedEvent, TheTwoControllerEventsHaveTheirNames)
{
    EXPECT_STREQ(g_hCtrlModeEvent.Name(), "CtrlModeEvent");
    EXPECT_STREQ(g_hMac2ConfEvent.Name(), "Mac2ConfEvent");
    g_hCtrlModeEvent.Set();  // before the dialog: nothing, no crash
    EXPECT_FALSE(g_hCtrlModeEvent.Wait(0));
}

}  // namespace
