#pragma once

#include <atomic>

#include "perftest/perftestconfig.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"

namespace perftest {

// The rule every sample writer keeps. A sample is taken only while the test
// is enabled and its counter is below its target. Taking it is, in this
// order: raise the counter; store the sample at the write index and advance
// the index; set the done flag when the counter now equals the target;
// signal the test's event once. A writer never moves a read index.

inline bool SampleDue(PerfTestIndex test, const std::atomic<int>& counter, int target)
{
    return IsTestEnabled(test) && counter.load() < target;
}

template <typename Store>
bool TakeCountedSample(PerfTestIndex test, std::atomic<int>& counter, int target, TestFlagIndex doneFlag,
                       TestEvent event, Store&& store)
{
    if (!SampleDue(test, counter, target))
        return false;
    const int taken = ++counter;
    store();
    if (taken == target)
        g_bTestDone[doneFlag].store(1);
    SignalTestEvent(event);
    return true;
}

}  // namespace perftest
