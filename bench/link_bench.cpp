// Round trips through the real links: a simulated RSU sends a frame, the
// bench takes it with RecvFrame and answers with SendFrame, and the RSU
// reads the answer. Over a pseudo-terminal and over loopback TCP; a 20-byte
// frame alone needs some 1.7 ms on a 115200-baud wire.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "support/simulatedrsu.h"

namespace {

using testsupport::SimulatedRsu;

// The trade thread's part: every frame taken is answered at once. The frame
// log is drained now and then, as the window would.
class BenchSide {
public:
    explicit BenchSide(int transport)
        : thread_([this, transport] {
              unsigned char frame[1024];
              const unsigned char answer[] = {0xC1, 0x01, 0x02, 0x03, 0x04, 0x05};
              int count = 0;
              while (!stop_.load()) {
                  int length = 0;
                  if (RecvFrame(transport, 0, frame, &length, 100) != 0)
                      continue;
                  SendFrame(transport, answer, sizeof answer);
                  if (++count % 256 == 0) {
                      framelog::TakeDisplayLines();
                      framelog::WriteLogFile(0);
                  }
              }
          })
    {
    }
    ~BenchSide()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void RoundTrips(benchmark::State& state, SimulatedRsu& rsu, int transport)
{
    BenchSide bench(transport);
    // A B2-sized frame: 20 bytes on the serial wire.
    const std::vector<unsigned char> b2 = {0xB2, 0x01, 0x02, 0x03, 0x04, 0x00, 0x11, 0x22,
                                           0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto sent = std::chrono::steady_clock::now();
        if (!rsu.Send(b2, 0x80) || !rsu.NextFrame(5000)) {
            state.SkipWithError("no answer from the bench");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent).count());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["frames_per_s"] = static_cast<double>(micros.size()) / seconds;
    framelog::TakeDisplayLines();
    framelog::WriteLogFile(0);
}

void BM_RoundTripPty(benchmark::State& state)
{
    g_nTransport = 0;
    auto rsu = SimulatedRsu::Serial();
    if (rsulink::SerialOpen(rsu->DevicePath().c_str(), rsulink::TradePort) != 0) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    RoundTrips(state, *rsu, 0);
    rsulink::SerialClose(rsulink::TradePort);
}
BENCHMARK(BM_RoundTripPty)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RoundTripTcp(benchmark::State& state)
{
    g_nTransport = 1;
    auto rsu = SimulatedRsu::Tcp();
    if (rsulink::NetConnectTcp("127.0.0.1", rsu->Port()) != 0 || !rsu->WaitConnected(5000)) {
        state.SkipWithError("cannot connect over loopback");
        return;
    }
    RoundTrips(state, *rsu, 1);
    rsulink::NetClose(1);
}
BENCHMARK(BM_RoundTripTcp)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
