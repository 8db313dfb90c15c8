/*
 * Reads the link on a thread of its own for the location test, with g_bLocationRun as the loop's
 * shared switch, and passes results to a sink that must not call Stop, since the thread would then
 * join itself.
 */
#include "locationrecv.h"

#include <atomic>
#include <chrono>

#include "benchdialogs/location/locationframe.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "protocol/kit/framereader.h"

namespace {

constexpr int kReceiveWaitMs = 100;

std::atomic<int> g_nRunningLocationThreads{0};

void LocationRecvThread(const LocationReceiver::Sink& sink)
{
    unsigned char frame[1024];
    while (g_bLocationRun.load()) {
        int length = 0;
        if (RecvFrame(g_nTransport, 0, frame, &length, kReceiveWaitMs) != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        LogMessage("", frame, length, kLogReceived);
        if (kit::FrameReader(frame, length)[3] == kLocationFrameType)
            sink(ProcessLocationFrame(frame, length));
    }
    --g_nRunningLocationThreads;
}

}  // namespace

void LocationReceiver::Start(Sink sink)
{
    // Assigning to a std::thread that is still joinable ends the program, so an earlier one is
    // joined first.
    Stop();
    g_bLocationRun = 1;
    // Counted before the thread exists, so the thread's own decrement cannot take the count below
    // zero.
    ++g_nRunningLocationThreads;
    thread_ = std::thread([sink = std::move(sink)] { LocationRecvThread(sink); });
}

void LocationReceiver::Stop()
{
    if (!thread_.joinable())
        return;
    g_bLocationRun = 0;
    thread_.join();
}

int RunningLocationThreads()
{
    return g_nRunningLocationThreads.load();
}
