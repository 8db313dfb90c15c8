#include "tradecontrol.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/trade/tradethread.h"
#include "framelog/programend.h"
#include "link/linkfacade.h"

namespace engine::trade {

std::atomic<int> g_bTradeRun{0};
std::atomic<int> g_bCloseAntennaWhenIdle{0};
platform::Event g_hOpenLightEvent;

namespace {

// Start and stop run on the window thread, but a test dialog may stop the
// thread too; one at a time.
std::mutex g_controlMutex;  // guards g_tradeThread
// Never destroyed: a joinable thread's destructor ends the process, and the
// thread is stopped by the window's close or the program's end, never by the
// destruction of statics.
std::thread& g_tradeThread = *new std::thread;

std::mutex g_stopMutex;  // guards g_bStopRequested
std::condition_variable g_stopChanged;
bool g_bStopRequested = false;

std::atomic<int> g_nRunningThreads{0};

// Set on the trade thread: when it ends the program itself, nobody waits for
// it to end.
thread_local bool t_onTradeThread = false;

std::atomic<bool> g_bSkipPauses{false};

// The receive wait is cut into slices so that a stop request ends it at
// once; a time-out still means that nothing came for the whole wait.
constexpr int kRecvSliceMs = 50;
// A refusal this much before its slice ran out is a bad frame, not silence.
constexpr auto kRefusalMargin = std::chrono::milliseconds(5);

void RequestStop(bool stop)
{
    {
        std::lock_guard lock(g_stopMutex);
        g_bStopRequested = stop;
    }
    g_stopChanged.notify_all();
}

void StopLocked()
{
    if (!g_tradeThread.joinable())
        return;
    g_bTradeRun = 0;
    RequestStop(true);
    g_tradeThread.join();
    // Only the joined thread was to end: pauses of any other caller of the
    // end-of-trade steps go on as before.
    RequestStop(false);
}

// Counted from its start, so that a caller sees the thread at once.
void RunTradeThread(const std::function<void()>& threadProc)
{
    t_onTradeThread = true;
    threadProc();
    --g_nRunningThreads;
}

}  // namespace

void StartTradeThread()
{
    StartTradeThread(TradeThreadProc);
}

void StartTradeThread(std::function<void()> threadProc)
{
    static const bool stoppedAtEnd = (framelog::AddEndStop(framelog::EndStage::Threads, [] { StopTradeThread(); }), true);
    static_cast<void>(stoppedAtEnd);
    std::lock_guard lock(g_controlMutex);
    StopLocked();
    // Set here rather than on the new thread, so that a stop that follows at
    // once is never undone by a late start.
    g_bTradeRun = 1;
    ++g_nRunningThreads;
    g_tradeThread = std::thread(RunTradeThread, std::move(threadProc));
}

void StopTradeThread()
{
    if (t_onTradeThread)
        return;
    std::lock_guard lock(g_controlMutex);
    StopLocked();
}

int RunningTradeThreads()
{
    return g_nRunningThreads.load();
}

void SetTradeRun(bool run)
{
    g_bTradeRun = run ? 1 : 0;
}

void RequestAntennaOffWhenIdle()
{
    g_bCloseAntennaWhenIdle = 1;
}

void SignalOpenLight()
{
    g_hOpenLightEvent.Set();
}

bool TradePause(int ms)
{
    if (ms <= 0 || g_bSkipPauses.load())
        return !TradeStopRequested();
    std::unique_lock lock(g_stopMutex);
    return !g_stopChanged.wait_for(lock, std::chrono::milliseconds(ms), [] { return g_bStopRequested; });
}

void SkipTradePauses(bool skip)
{
    g_bSkipPauses = skip;
}

bool TradeStopRequested()
{
    std::lock_guard lock(g_stopMutex);
    return g_bStopRequested;
}

Received ReceiveUnlessStopped(unsigned char* buffer, int* length, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (TradeStopRequested())
            return Received::Stopped;
        const auto sliceStart = Clock::now();
        if (sliceStart >= deadline)
            return Received::Nothing;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - sliceStart).count();
        const int sliceMs = static_cast<int>(std::min<long long>(left, kRecvSliceMs));
        if (RecvFrame(g_nTransport, 0, buffer, length, sliceMs) == 0)
            return Received::Frame;
        if (Clock::now() - sliceStart + kRefusalMargin < std::chrono::milliseconds(sliceMs))
            return Received::Nothing;
    }
}

}  // namespace engine::trade
