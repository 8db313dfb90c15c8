#pragma once

#include <atomic>
#include <functional>

#include "platform/event.h"

namespace engine::trade {

// Starting, stopping and driving the C/B family's trade thread. The window's
// commands call these; the thread itself is in tradethread.h.

// Run flag of the trade threads: a thread that finds it 0 at the head of its
// loop ends. The single and cyclic trade commands set it again, which starts
// no thread.
extern std::atomic<int> g_bTradeRun;
// Set by the single-trade command: the thread sends 4C 00 the next time it
// passes the head of its loop while the bench is idle or at 0xB5.
extern std::atomic<int> g_bCloseAntennaWhenIdle;
// The auto-reset event "openlight": each signal asks for one antenna-on
// frame, sent when the thread next passes the head of its loop.
extern platform::Event g_hOpenLightEvent;

// Stops and joins the running trade thread (if any), then starts a new one.
// Only one trade thread ever takes frames from the link.
void StartTradeThread();
// The same with the routine of the other frame family: both families run in
// this one place, so a start or a stop of either joins the other.
void StartTradeThread(std::function<void()> threadProc);

// Asks the trade thread to end, cuts its waits short and joins it. Called
// before its link closes, before a new connect installs a region, and when
// the window closes. Does nothing when no thread runs, and on the trade
// thread itself (which ends the program then).
void StopTradeThread();

// Trade threads alive at this moment (0 or 1).
int RunningTradeThreads();

// What the window's commands do to the thread.
void SetTradeRun(bool run);
void RequestAntennaOffWhenIdle();
void SignalOpenLight();

// Waits ms milliseconds on the trade thread unless a stop is asked for
// meanwhile; false when cut short. The pauses of the trade and end-of-trade
// steps go through it so that a stop never waits for them.
bool TradePause(int ms);
// The fuzz targets drive thousands of whole transactions a second on their
// own thread: with this set the pauses pass at once (a stop asked for is
// still seen). Nothing else sets it.
void SkipTradePauses(bool skip);
// What a trade thread's wait for the next frame ended with.
enum class Received { Frame, Nothing, Stopped };
// Waits up to timeoutMs for the next frame of the link into buffer (1024
// bytes). A stop of the trade thread ends the wait at once; Nothing is
// silence for the whole wait or a frame that failed its checks.
Received ReceiveUnlessStopped(unsigned char* buffer, int* length, int timeoutMs);

// True while StopTradeThread waits for the thread to end.
bool TradeStopRequested();

}  // namespace engine::trade
