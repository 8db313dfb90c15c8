#pragma once

// The controller commands around the location test.

inline constexpr int kControllerPauseMs = 1000;

// The opening of the test: resets "CtrlModeEvent", sends 31 E2 23 (location-
// test mode), 71 AB 01 and 71 D7 01, pausing pauseMs after each, and gives up
// at the first send that fails (false). Then sets g_bLocationRun and stops
// the trade thread, joined, so the test's receive thread is the only reader
// of the link.
bool EnterLocationTest(int pauseMs = kControllerPauseMs);

// The exit: resets "CtrlModeEvent" and sends 31 E2 20 (leave test mode);
// true when it went out.
bool SendLeaveTestMode();
