/*
 * Checks when a wait on an event succeeds, for both reset modes and across threads.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using platform::Event;

TEST(Event, AutoResetReleasesOneWaitThenClears)
{
    Event event(false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, ManualResetStaysSetUntilReset)
{
    Event event(true, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(10));
}

TEST(Event, WaitWakesWhenAnotherThreadSets)
{
    Event event(false);
    std::thread setter([&] { event.Set(); });
    // Set may run before or after this wait begins; a set event stays set until a wait takes it.
    EXPECT_TRUE(event.Wait(Event::kInfinite));
    setter.join();
}

}  // namespace
