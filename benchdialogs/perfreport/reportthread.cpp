#include "reportthread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "benchdialogs/perfreport/evaluators.h"
#include "framelog/programend.h"
#include "perftest/perftestconfig.h"
#include "perftest/testevents.h"

using namespace perftest;

std::atomic<unsigned char> g_bTestReportRun{1};

namespace {

struct ReportRow {
    PerfTestIndex test;
    TestEvent event;
    int (*evaluate)();
};

// The order in which a pass examines the tests.
constexpr ReportRow kReportRows[] = {
    {kTestTradeStability, kEventTradeStab, &ReportTradeStabilityTest},
    {kTestTradeTime, kEventTTimeCount, &ReportTradeTimeTest},
    {kTestBootReport, kEventReptUpload, &ReportBootReportTest},
    {kTestCpuSerial, kEventICCPayserial, &ReportCpuSerialTest},
    {kTestPsamSerial, kEventPSAMTransSerial, &ReportPsamSerialTest},
    {kTestBalance, kEventCardBalance, &ReportCardBalanceTest},
    {kTestLastStation, kEventLastStation, &ReportLastStationTest},
    {kTestMacRandom, kEventRndRSU, &ReportMacRandomTest},
    {kTestIssueInfo, kEventIssUserInfo, &ReportIssueInfoTest},
    {kTestTac, kEventTAC, &ReportTacTest},
    {kTestCommData, kEventCommDTest, &ReportCommDataTest},
    {kTestPlateBinding, kEventLisenceBand, &ReportPlateBindingTest},
    {kTestDsrcData, kEventDsrcDTest, &ReportDsrcDataTest},
    {kTestInterference, kEventDistTest, &ReportInterferenceTest},
};

// How long an idle pass waits before looking at the events again.
constexpr int kIdleWaitMs = 10;

// Set on the report thread: when it ends the program itself, nobody waits
// for it to end.
thread_local bool t_onReportThread = false;

std::mutex g_stopMutex;  // guards the wait of g_stopWake against a stop's notification
std::condition_variable g_stopWake;

void RequestStop()
{
    {
        std::lock_guard lock(g_stopMutex);
        g_bTestReportRun.store(0);
    }
    g_stopWake.notify_all();
}

// The one report thread, stopped by the window's close or the program's end.
class ReportThread {
public:
    void Start()
    {
        static const bool stoppedAtEnd = (framelog::AddEndStop(framelog::EndStage::Threads, [this] { Stop(); }), true);
        static_cast<void>(stoppedAtEnd);
        std::lock_guard lock(mutex_);
        if (thread_.joinable())
            return;
        g_bTestReportRun.store(1);
        thread_ = std::thread([] {
            t_onReportThread = true;
            PerfTestReportThread();
        });
    }

    void Stop()
    {
        if (t_onReportThread)
            return;
        std::lock_guard lock(mutex_);
        RequestStop();
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::mutex mutex_;  // guards thread_: started and stopped by the window thread
    std::thread thread_;
};

// Never destroyed: a joinable thread's destructor ends the process, and the
// destruction of statics is no place for a join.
ReportThread& g_reportThread = *new ReportThread;

}  // namespace

void PauseReport(int milliseconds)
{
    std::unique_lock lock(g_stopMutex);
    g_stopWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [] { return g_bTestReportRun.load() == 0; });
}

void PerfTestReportThread()
{
    while (g_bTestReportRun.load() != 0) {
        bool evaluated = false;
        for (const ReportRow& row : kReportRows) {
            // A disabled test's event is left signalled; the test dialog's
            // opening clears it before the test can be enabled again.
            if (IsTestEnabled(row.test) && g_hTestEvents[row.event].Wait(0)) {
                row.evaluate();
                evaluated = true;
            }
        }
        if (!evaluated)
            PauseReport(kIdleWaitMs);
    }
}

void StartTestReportThread()
{
    g_reportThread.Start();
}

void StopTestReportThread()
{
    g_reportThread.Stop();
}
