#pragma once

#include <atomic>

// 1 while the test report thread is to run; stopping it clears the flag.
extern std::atomic<unsigned char> g_bTestReportRun;

// The thread: in passes, takes the event of every enabled test in a fixed
// order and runs that test's evaluator; between passes that found nothing it
// waits briefly. Returns when g_bTestReportRun is found 0.
void PerfTestReportThread();

// Started once with the main window (a second start while it runs does
// nothing); stopped and joined when the window closes.
void StartTestReportThread();
void StopTestReportThread();

// A pause of an evaluator on the report thread that a stop cuts short.
void PauseReport(int milliseconds);
