// Round trips through the real links beside a bare ping-pong over the same
// line, in one run: the RSU end (on the timing thread) writes a frame and
// reads the answer; the bench end is either the real link (RecvFrame, then
// SendFrame, on a thread of its own) or a bare thread that waits, reads and
// writes with nothing else. Rounds of both alternate, so that a busy machine
// weighs on both alike; the ratios are the figures to compare. Every
// kPauseEvery round trips the line is idle for kPauseMs first: the frame
// after it is counted apart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "benchpeer.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"

namespace {

using benchpeer::Bytes;
using benchpeer::Peer;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 4;
constexpr int kTripsPerRound = 5000;
constexpr int kPauseEvery = 100;
constexpr auto kPause = std::chrono::milliseconds(20);
constexpr int kPatienceMs = 5000;

// A B2-sized frame: 20 bytes on the serial wire.
const Bytes kB2 = {0xB2, 0x01, 0x02, 0x03, 0x04, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
const Bytes kAnswer = {0xC1, 0x01, 0x02, 0x03, 0x04, 0x05};

struct Samples {
    std::vector<double> busy;        // microseconds
    std::vector<double> afterPause;  // the first frame after an idle pause
};

bool Trips(Peer& peer, Samples& samples)
{
    const Bytes wire = peer.Encode(kB2);
    for (int i = 0; i < kTripsPerRound; ++i) {
        const bool paused = i % kPauseEvery == 0;
        if (paused)
            std::this_thread::sleep_for(kPause);
        const auto sent = Clock::now();
        if (!peer.Write(wire) || !peer.ReadFrame(kPatienceMs))
            return false;
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
        (paused ? samples.afterPause : samples.busy).push_back(micros);
    }
    return true;
}

// The trade thread's part: every frame taken is answered at once. The frame
// log is drained now and then, as the window would.
class BenchSide {
public:
    explicit BenchSide(int transport)
        : thread_([this, transport] {
              unsigned char frame[1024];
              int count = 0;
              while (!stop_.load()) {
                  int length = 0;
                  if (RecvFrame(transport, 0, frame, &length, 50) != 0)
                      continue;
                  SendFrame(transport, kAnswer.data(), static_cast<int>(kAnswer.size()));
                  if (++count % 256 == 0) {
                      framelog::TakeDisplayLines();
                      framelog::WriteLogFile(kLogFileDrop);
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

bool BareRound(Peer& peer, Samples& samples)
{
    benchpeer::BareEcho echo(peer.IsTcp(), peer.Where(), peer.Encode(kAnswer, 0x81));
    return echo.ok() && peer.Accept(kPatienceMs) && Trips(peer, samples);
}

bool RealRound(Peer& peer, Samples& samples)
{
    const int transport = peer.IsTcp() ? 1 : 0;
    g_nTransport = transport;
    const bool open = peer.IsTcp() ? rsulink::NetConnectTcp("127.0.0.1", std::stoi(peer.Where())) == 0
                                   : rsulink::SerialOpen(peer.Where().c_str(), rsulink::TradePort) == 0;
    bool ok = open && peer.Accept(kPatienceMs);
    if (ok) {
        BenchSide bench(transport);
        ok = Trips(peer, samples);
    }
    if (peer.IsTcp())
        rsulink::NetClose(1);
    else
        rsulink::SerialClose(rsulink::TradePort);
    framelog::TakeDisplayLines();
    framelog::WriteLogFile(kLogFileDrop);
    return ok;
}

void Report(benchmark::State& state, const Samples& bare, const Samples& real)
{
    const auto b = benchpeer::FiguresOf(bare.busy);
    const auto r = benchpeer::FiguresOf(real.busy);
    const auto bp = benchpeer::FiguresOf(bare.afterPause);
    const auto rp = benchpeer::FiguresOf(real.afterPause);
    state.counters["bare_p50_us"] = b.p50;
    state.counters["bare_p99_us"] = b.p99;
    state.counters["real_p50_us"] = r.p50;
    state.counters["real_p99_us"] = r.p99;
    state.counters["p50_ratio"] = b.p50 > 0 ? r.p50 / b.p50 : 0;
    state.counters["p99_ratio"] = b.p99 > 0 ? r.p99 / b.p99 : 0;
    state.counters["pause_bare_p99_us"] = bp.p99;
    state.counters["pause_real_p99_us"] = rp.p99;
    state.counters["pause_p99_ratio"] = bp.p99 > 0 ? rp.p99 / bp.p99 : 0;
}

void RoundTrips(benchmark::State& state, bool tcp)
{
    const std::unique_ptr<Peer> peer = tcp ? Peer::Tcp() : Peer::Pty();
    if (!peer) {
        state.SkipWithError("no line for the RSU end");
        return;
    }
    Samples bare;
    Samples real;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            if (!BareRound(*peer, bare) || !RealRound(*peer, real)) {
                state.SkipWithError("no answer from the bench end");
                return;
            }
        }
    }
    Report(state, bare, real);
}

void BM_RoundTripPty(benchmark::State& state)
{
    RoundTrips(state, false);
}
BENCHMARK(BM_RoundTripPty)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RoundTripTcp(benchmark::State& state)
{
    RoundTrips(state, true);
}
BENCHMARK(BM_RoundTripTcp)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
