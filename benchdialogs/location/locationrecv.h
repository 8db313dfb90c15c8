#pragma once

#include <functional>
#include <thread>

#include "benchdialogs/location/locationtest.h"
#include "framelog/programend.h"

// LocationRecvThread: while g_bLocationRun is set, takes the link's frames
// (100 ms at a time), logs each as received and hands every location frame's
// result to the sink, on the receive thread. The dialog owns one and stops
// it before it goes.
class LocationReceiver {
public:
    using Sink = std::function<void(LocationFrameResult)>;

    LocationReceiver() = default;
    ~LocationReceiver() { Stop(); }
    LocationReceiver(const LocationReceiver&) = delete;
    LocationReceiver& operator=(const LocationReceiver&) = delete;

    void Start(Sink sink);
    // Clears g_bLocationRun and joins the thread; nothing when none runs.
    void Stop();

private:
    std::thread thread_;
    // Last, so that it goes first: the program's end stops the thread.
    framelog::EndStop stopAtEnd_{framelog::EndStage::Threads, [this] { Stop(); }};
};

// Receive threads alive at this moment.
int RunningLocationThreads();
