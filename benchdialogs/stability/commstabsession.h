#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "benchdialogs/stability/commstabcounts.h"
#include "framelog/programend.h"

// Run flag of the receive thread: set when the test takes the link, cleared
// when it leaves the RSU's test mode. Set from the start.
extern std::atomic<unsigned char> g_bCommStabRecvRun;

// How long the controller gets to answer a test-mode command before the link
// changes hands.
inline constexpr int kTestModeSettleMs = 1000;

// Takes the link for the interface-stability test: sends 31 E2 21 (enter
// test mode) and, when it went out, lets the trade thread take the answer,
// then stops and joins the trade thread so that the test's receive thread
// will be the link's only reader. False, with nothing changed but the
// cleared "CtrlModeEvent", when the command could not be sent.
bool EnterCommStabTest();

// What the test shows; called on the receive thread, the automatic test's
// thread or the caller's, never while a lock of the test is held.
struct CommStabDisplay {
    CountShown countShown;
    std::function<void(CommStabFiller filler, uint32_t total)> totalShown;
    // A message the automatic test's thread asks to be shown.
    std::function<void(const std::string& text)> notice;
};

enum class CommStabSend { Sent, NoDevices, SendFailed };

inline constexpr const char* kNoDevicesSetText = "请设置需要测试的设备";
inline constexpr const char* kNoDevicesChosenText = "请选择需要测试的设备";

// The running interface-stability test of one opening of its dialog: the
// receive thread that counts the answers, the automatic test's thread and the
// frames sent. Both threads are joined by Stop, Leave and the destructor.
class CommStabSession {
public:
    explicit CommStabSession(CommStabDisplay display);
    ~CommStabSession();
    CommStabSession(const CommStabSession&) = delete;
    CommStabSession& operator=(const CommStabSession&) = delete;

    // Starts the thread that takes, logs and counts every frame of the link.
    void StartReceiving();

    // Sends one test frame with the filler and counts it; NoDevices (and the
    // automatic test told to stop) without a device choice. The send total
    // is kept here only while no automatic test runs.
    CommStabSend SendTestFrame(CommStabFiller filler);

    // Starts the automatic test: a frame picked by the choice sum after every
    // pause of intervalMs. False, with nothing started, when none of the six
    // devices is chosen.
    bool StartAutoTest(int intervalMs, int choiceSum);
    // Stops it at once (a pause under way is cut short) and joins its thread.
    void StopAutoTest();

    // "退出": stops the automatic test, sends 31 E2 20 (leave test mode) and
    // gives the controller time to answer, then ends the receive thread and
    // sets the trade threads' run flag again, which starts no thread. The
    // test ends whether or not the command went out; false when it did not.
    bool Leave();

    // Ends and joins both threads, leaving the run flags as they are.
    void Stop();

private:
    CommStabSend Send(CommStabFiller filler, bool keepTotal);
    void CommStabRecvThread();
    void CommStabAutoTestThread(int intervalMs, int choiceSum);
    // Waits unless the automatic test is stopped meanwhile; false when cut
    // short.
    bool AutoTestPause(int ms);

    const CommStabDisplay display_;
    std::atomic<bool> stopReceiving_{false};
    std::thread receiver_;

    std::mutex autoMutex_;  // guards stopAuto_
    std::condition_variable autoStopped_;
    bool stopAuto_ = false;
    std::thread autoTester_;

    // Last, so that it goes first: the program's end stops both threads.
    framelog::EndStop stopAtEnd_{framelog::EndStage::Threads, [this] { Stop(); }};
};

// Threads of interface-stability tests alive at this moment.
int RunningCommStabThreads();
