#pragma once

#include <array>
#include <string>
#include <string_view>

#include "perftest/perftestconfig.h"

// What opening the performance-test dialog does before it shows: every test
// stops, its samples, targets, summaries and captures are emptied, the test
// events are cleared, and the controller's two answer events come to exist.
void BeginTestChoice();

// The five target counts as the operator typed them.
struct TestCountTexts {
    std::string tradeStab;  // edit 1098
    std::string tradeTime;  // edit 1099
    std::string boot;       // edit 1100
    std::string test;       // edit 1105
    std::string tac;        // edit 1106
};

// Stores each count into g_perfTestConfig as soon as it proves valid (1 to
// 65535), the three transaction counts first. Empty when all five are valid,
// else the message of the first group with an invalid one.
std::string_view ReadTestCounts(const TestCountTexts& texts);

// Starts a run with the ticked boxes (by PerfTestIndex): the enable flags of
// the tests this dialog holds (0 to 13 and 19; the rest keep theirs), the
// enable index the OK handlers leave, the pass counters zeroed, the air
// monitor's VST mark cleared, and, with the trade-stability test chosen, the
// transaction counts zeroed so that it counts from this run.
void StartTestRun(const std::array<bool, perftest::kPerfTestEnableCount>& enabled);
