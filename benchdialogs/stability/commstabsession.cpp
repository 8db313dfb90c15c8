/*
 * Runs the interface-stability test on the link: one thread receives and counts answers, a second
 * sends picked frames at intervals, and the caller may send single frames as well.
 * EnterCommStabTest comes before StartReceiving, because it ends the trade thread that was reading
 * the link; Leave gives the link back once the test's own reader is joined. Stopping means raising
 * a thread's stop signal and then joining it. The display functions run on those threads, so they
 * must not wait for a thread that is inside Stop, StopAutoTest or Leave.
 */
#include "commstabsession.h"

#include <chrono>

#include "benchdialogs/stability/commstabframe.h"
#include "engine/trade/tradecontrol.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "perftest/testevents.h"
#include "platform/frameview.h"
#include "protocol/kit/framereader.h"

using namespace engine::trade;
using namespace perftest;

std::atomic<unsigned char> g_bCommStabRecvRun{1};

namespace {

constexpr unsigned char kEnterTestMode[] = {0x31, 0xE2, 0x21};
constexpr unsigned char kLeaveTestMode[] = {0x31, 0xE2, 0x20};

constexpr int kRecvWaitMs = 100;
// After a refused frame, so that a stream of bad bytes does not spin.
constexpr auto kAfterNothing = std::chrono::milliseconds(1);
constexpr size_t kTypeAt = 3;
constexpr unsigned char kAnswerType = 0x48;

std::atomic<int> g_nRunningThreads{0};

// Counted from before the thread starts until its procedure returns.
template <typename Procedure>
std::thread CountedThread(Procedure procedure)
{
    ++g_nRunningThreads;
    return std::thread([procedure] {
        procedure();
        --g_nRunningThreads;
    });
}

// A thread never started or already joined is skipped, so Stop can run again after Leave or an
// earlier Stop.
void Join(std::thread& thread)
{
    if (thread.joinable())
        thread.join();
}

}  // namespace

bool EnterCommStabTest()
{
    // Cleared before the command goes out, so that a signal raised after the send is not wiped.
    g_hCtrlModeEvent.Reset();
    if (SendFrame(g_nTransport, kEnterTestMode, sizeof kEnterTestMode) != 0)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kTestModeSettleMs));
    // Leave clears this flag, so it has to be set again before StartReceiving, or the new receive
    // thread would end at once.
    g_bCommStabRecvRun = 1;
    SetTradeRun(false);
    StopTradeThread();
    return true;
}

CommStabSession::CommStabSession(CommStabDisplay display) : display_(std::move(display)) {}

CommStabSession::~CommStabSession()
{
    Stop();
}

void CommStabSession::StartReceiving()
{
    // An earlier receiver is ended first: two would share the link, and assigning to a std::thread
    // that is still joinable terminates the program. The flag is lowered only after the join, so
    // the old thread cannot miss it.
    stopReceiving_ = true;
    Join(receiver_);
    stopReceiving_ = false;
    receiver_ = CountedThread([this] { CommStabRecvThread(); });
}

void CommStabSession::CommStabRecvThread()
{
    RecvBuffer frame;
    // Both flags are looked at only between receives, so a join waits for the receive under way
    // and for the handling of its frame.
    while (g_bCommStabRecvRun.load() && !stopReceiving_.load()) {
        frame.Clear();
        if (RecvFrame(g_nTransport, 0, frame.bytes.data(), &frame.length, kRecvWaitMs) != 0) {
            std::this_thread::sleep_for(kAfterNothing);
            continue;
        }
        LogMessage("", frame.bytes.data(), frame.length, kLogReceived);
        // Frames of other types are logged but not counted.
        if (kit::FrameReader(frame.bytes.data(), frame.length)[kTypeAt] == kAnswerType)
            CountReply(frame.bytes.data(), frame.length, display_.countShown);
    }
}

CommStabSend CommStabSession::SendTestFrame(CommStabFiller filler)
{
    return Send(filler, !g_bCommStabAutoRun.load());
}

CommStabSend CommStabSession::Send(CommStabFiller filler, bool keepTotal)
{
    if (!g_bTestDevicesSet.load()) {
        // Only the flag is cleared, without a join, because this may be running on the automatic
        // test's own thread, which cannot join itself. Its loop ends at the next check.
        g_bCommStabAutoRun = 0;
        return CommStabSend::NoDevices;
    }
    // One copy serves both the frame and its counts, so the rows raised match the devices sent
    // even if the choice changes meanwhile.
    const TestDeviceBytes devices = TestDevicesNow();
    const CommStabFrame frame = BuildCommStabFrame(filler, devices);
    // A frame that failed to go out raises neither the total here nor any SendNum.
    if (SendFrame(g_nTransport, frame.body.data(), frame.length) != 0)
        return CommStabSend::SendFailed;
    if (keepTotal) {
        const uint32_t total = RaiseSendTotal(filler);
        if (display_.totalShown)
            display_.totalShown(filler, total);
    }
    CountSentFrame(devices, display_.countShown);
    return CommStabSend::Sent;
}

bool CommStabSession::StartAutoTest(int intervalMs, int choiceSum)
{
    if (!AnyTestDeviceChosen())
        return false;
    StopAutoTest();
    {
        std::lock_guard lock(autoMutex_);
        stopAuto_ = false;
    }
    // Set before the thread exists, since the loop tests it first and would otherwise end without
    // sending.
    g_bCommStabAutoRun = 1;
    autoTester_ = CountedThread([this, intervalMs, choiceSum] { CommStabAutoTestThread(intervalMs, choiceSum); });
    return true;
}

void CommStabSession::StopAutoTest()
{
    g_bCommStabAutoRun = 0;
    {
        std::lock_guard lock(autoMutex_);
        // Changed under the mutex so that it cannot fall between the waiting thread's check and
        // its sleep; the notification would then be lost and the pause would run its full length.
        stopAuto_ = true;
    }
    autoStopped_.notify_all();
    Join(autoTester_);
}

bool CommStabSession::AutoTestPause(int ms)
{
    std::unique_lock lock(autoMutex_);
    // wait_for returns the value of stopAuto_ at its end, so a full pause gives true and a stop
    // gives false. A stop made before the wait starts is seen at once, and a spurious wake-up does
    // not end the pause.
    return !autoStopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopAuto_; });
}

// The pause comes before each frame, the first included. When Send reports NoDevices it has
// already cleared the run flag, so that round still shows the notice and raises the total once,
// and then the loop ends.
void CommStabSession::CommStabAutoTestThread(int intervalMs, int choiceSum)
{
    // A stopped test sends nothing more, even when its pause has just ended.
    while (g_bCommStabAutoRun.load() && AutoTestPause(intervalMs) && g_bCommStabAutoRun.load()) {
        const CommStabFiller filler = PickAutoTestFiller(choiceSum, CommStabRandom());
        // The thread keeps the total itself, even when the test is stopped
        // while the frame goes out.
        if (Send(filler, false) == CommStabSend::NoDevices && display_.notice)
            display_.notice(kNoDevicesSetText);
        // The pick counts whether or not its frame went out.
        const uint32_t total = RaiseSendTotal(filler);
        if (display_.totalShown)
            display_.totalShown(filler, total);
    }
}

bool CommStabSession::Leave()
{
    // Stopped first, so that no automatic frame follows the command to leave test mode.
    StopAutoTest();
    g_hCtrlModeEvent.Reset();
    const bool sent = SendFrame(g_nTransport, kLeaveTestMode, sizeof kLeaveTestMode) == 0;
    // The receive thread logs the controller's answer meanwhile.
    if (sent)
        std::this_thread::sleep_for(std::chrono::milliseconds(kTestModeSettleMs));
    // Cleared only after the wait, so the receiver is still there for the answer. It is joined
    // before the trade run flag is set again, which keeps the two readers apart.
    g_bCommStabRecvRun = 0;
    Stop();
    SetTradeRun(true);
    return sent;
}

void CommStabSession::Stop()
{
    StopAutoTest();
    stopReceiving_ = true;
    Join(receiver_);
}

int RunningCommStabThreads()
{
    return g_nRunningThreads.load();
}
