#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "perftest/perftest.h"
#include "protocol/variantflags.h"

// The performance-test state as the test dialog leaves it on opening, with
// the reply and work records cleared and no event signalled.
class PerfTestState : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        perftest::ResetTestResults();
        perftest::ResetTestConfig();
        perftest::ResetTestTexts();
        perftest::ResetCommDataCapture();
        perftest::ResetDsrcCapture();
        for (auto& count : perftest::g_testPassCounts)
            count = 0;
        perftest::g_bVstSeen = 0;
        g_nRegionIndex = 0;
        g_bB5WriteTime = 0;
        g_b4Record = B4Record{};
        g_b5Record = B5Record{};
        std::fill(std::begin(g_byC6Fields), std::end(g_byC6Fields), 0);
        for (auto& event : perftest::g_hTestEvents)
            event.Reset();
    }

    // Takes the event as the report thread does: true when it was signalled.
    static bool Took(perftest::TestEvent event) { return perftest::g_hTestEvents[event].Wait(0); }

    static void Enable(perftest::PerfTestIndex test) { perftest::g_perfTestConfig.byEnable[test] = 1; }
};
