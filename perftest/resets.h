#pragma once

namespace perftest {

// The resets of the performance-test state, which the test dialog's
// initialisation calls in this order. The pass counters are zeroed by the
// dialog's OK, not here.

// Empties the trade and card rings and the interference ring with their
// indices and the values kept beside them; clears the expected TAC, the boot
// reports and the interference initialisations; clears these tests' done
// flags and sets their header flags (and the boot-report test's).
void ResetTestResults();
// Zeroes the whole of g_perfTestConfig: targets, MAC2 choice, interference
// settings, all enable flags (so every test stops), the enable index and
// every sample counter.
void ResetTestConfig();
// Empties the summary texts.
void ResetTestTexts();
// Empties the communication-data capture (five rings, their indices), clears
// its done flag and sets its header flag.
void ResetCommDataCapture();
// Empties the air-data capture, clears its done flag, sets its header flag.
void ResetDsrcCapture();
// Clears the fifteen test events; called last, when every test is disabled.
// A signal of the run before announces a sample that is gone, and must not
// be taken once its test is enabled again.
void ResetTestEvents();

}  // namespace perftest
