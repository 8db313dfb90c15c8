// Whole national-standard transactions through the real trade thread beside
// a bare ping-pong over the same line, in one run. A simulated RSU without
// delays (in a child process, so that the resident memory is the bench's
// own) plays B2, B3, B4 and B5 and reads each reply on its timing thread,
// over loopback TCP and over a pseudo-terminal; the bench end is in turn a
// bare thread that answers at once, the trade thread with "保存全部日志"
// (1042) off, and with it on, sleep_time 0. The three take turns in rounds,
// so that a busy machine weighs on all alike. Every kPauseEvery
// transactions the line is idle for kPause before the B2: that B2 is
// counted apart.
//
//   trade_bench [--transactions=N] [--rounds=R] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchpeer.h"
#include "engine/settings/optionsmodel.h"
#include "engine/session/regionstart.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradestate.h"
#include "framelog/briefdecode.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/regionprotocol.h"

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::session;

namespace {

using benchpeer::Bytes;
using benchpeer::Figures;
using benchpeer::Peer;
using Clock = std::chrono::steady_clock;

int g_transactions = 10000;  // per phase, over all rounds
int g_rounds = 20;
constexpr int kPauseEvery = 100;
constexpr auto kPause = std::chrono::milliseconds(20);
constexpr int kPatienceMs = 5000;

// The built-in station settings with no pause after a trade.
const char* const kConfig =
    "[TRANS]\nblack_list=0000000000000003\ngray_list=0000000000000001\nsleep_time=0\nopenlight_time=1000\n"
    "[stationinfo]\nCardDivFactor=11 22 33 44 55 66 77 88\nOBUDivFactor=B1 B1 BE A9 B1 B1 BE A9\n"
    "net_num=11 01\nserial_num=00 00 00 00\nchannel_num=4\ncost_money=00 00 00 01\nstation_num=00 01\n"
    "sign_num=11 22 33 44 55 66 77 88 99\nstaff_num=01 02 03\nclass_num=88\n";

// A working folder of its own for the settings and the log folder.
class WorkFolder {
public:
    WorkFolder() : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tradebench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            std::filesystem::current_path(path_);
            std::ofstream("Config.ini") << kConfig;
        }
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

Bytes Body(unsigned char type, size_t length)
{
    Bytes body(length, 0x00);
    body[0] = type;
    body[1] = 0x01;
    body[2] = 0x02;
    body[3] = 0x03;
    body[4] = 0x04;
    return body;
}

struct Exchange {
    Bytes frame;
    unsigned char reply;
};

// A deduction: C1, C1, C6, C1.
std::vector<Exchange> Transaction()
{
    return {{Body(0xB2, 36), 0xC1}, {Body(0xB3, 22), 0xC1}, {Body(0xB4, 96), 0xC6}, {Body(0xB5, 37), 0xC1}};
}

// The bench ends the RSU meets in each round, in this order: the bare
// ping-pong, the trade thread with 1042 off, the bare ping-pong again (how
// far two runs of one thing differ on this machine just now: ratios within
// that are noise), the trade thread with 1042 on. After the last round the
// bench asks for the reports, then lets the RSU go.
enum Phase : char { kBare, kSaveOff, kBareAgain, kSaveOn, kPhaseCount, kReport = 'r', kQuit = 'q' };
const char* const kPhaseNames[kPhaseCount] = {"bare ping-pong", "trade, 1042 off", "bare again", "trade, 1042 on"};

bool IsBare(int phase)
{
    return phase == kBare || phase == kBareAgain;
}

// What the RSU side reports of one phase over all its rounds.
struct PhaseReport {
    int done = 0;
    double busySeconds = 0;  // without the idle pauses
    Figures all;             // every reply but those after a pause
    Figures b2;              // the B2 that opens a transaction
    Figures rest;            // B3 to B5
    Figures afterPause;      // the B2 after an idle pause
};

bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Waits for a frame of the type, passing over others (an antenna frame).
bool ReadReply(Peer& peer, unsigned char expected, bool anyType)
{
    unsigned char type = 0;
    while (peer.ReadFrame(kPatienceMs, &type))
        if (anyType || type == expected)
            return true;
    return false;
}

// What the RSU side gathers of one phase, round after round.
struct PhaseSamples {
    int done = 0;
    Clock::duration busy{};
    std::vector<double> all, b2, rest, afterPause;

    PhaseReport Report() const
    {
        PhaseReport report;
        report.done = done;
        report.busySeconds = std::chrono::duration<double>(busy).count();
        report.all = benchpeer::FiguresOf(all);
        report.b2 = benchpeer::FiguresOf(b2);
        report.rest = benchpeer::FiguresOf(rest);
        report.afterPause = benchpeer::FiguresOf(afterPause);
        return report;
    }
};

// Plays one round of the given number of transactions; gives how many
// completed.
int PlayRound(Peer& peer, bool anyType, int transactions, PhaseSamples& samples)
{
    std::vector<Exchange> transaction = Transaction();
    for (Exchange& step : transaction)
        step.frame = peer.Encode(step.frame);
    for (int i = 0; i < transactions; ++i) {
        const bool paused = i % kPauseEvery == 0;
        if (paused)
            std::this_thread::sleep_for(kPause);
        const auto start = Clock::now();
        for (size_t s = 0; s < transaction.size(); ++s) {
            const auto sent = Clock::now();
            if (!peer.Write(transaction[s].frame) || !ReadReply(peer, transaction[s].reply, anyType))
                return i;
            // The first transaction of a round, just after the bench
            // connected, tells nothing of the reply path.
            if (i == 0)
                continue;
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
            if (s == 0 && paused) {
                samples.afterPause.push_back(micros);
                continue;
            }
            samples.all.push_back(micros);
            (s == 0 ? samples.b2 : samples.rest).push_back(micros);
        }
        if (i > 0) {
            samples.busy += Clock::now() - start;
            ++samples.done;
        }
    }
    return transactions;
}

// The RSU's process: tells where its line is, then plays each round the
// bench asks for on its own (the timing) thread, answering with the count
// completed, and at the end reports every phase.
[[noreturn]] void RunRsu(bool tcp, int toBench, int fromBench)
{
    std::unique_ptr<Peer> peer = tcp ? Peer::Tcp() : Peer::Pty();
    char where[256] = {};
    if (peer)
        std::snprintf(where, sizeof where, "%s", peer->Where().c_str());
    if (!WriteAll(toBench, where, sizeof where) || !peer)
        _exit(1);
    PhaseSamples samples[kPhaseCount];
    char phase = 0;
    while (ReadAll(fromBench, &phase, 1) && phase != kQuit) {
        if (phase == kReport) {
            PhaseReport reports[kPhaseCount];
            for (int i = 0; i < kPhaseCount; ++i)
                reports[i] = samples[i].Report();
            if (!WriteAll(toBench, reports, sizeof reports))
                break;
            continue;
        }
        int transactions = 0;
        if (!ReadAll(fromBench, &transactions, sizeof transactions))
            break;
        if (phase < 0 || phase >= kPhaseCount)
            break;
        const int done = peer->Accept(kPatienceMs) ? PlayRound(*peer, IsBare(phase), transactions, samples[static_cast<int>(phase)]) : 0;
        if (!WriteAll(toBench, &done, sizeof done))
            break;
    }
    peer.reset();
    _exit(0);
}

// Resident memory of a trade phase at the end of its first, middle and last
// round.
struct Memory {
    long first = 0;
    long middle = 0;
    long last = 0;
    void Note(int round, long kib)
    {
        if (round == 0)
            first = kib;
        if (round == g_rounds / 2)
            middle = kib;
        if (round == g_rounds - 1)
            last = kib;
    }
};

// Asks the RSU for a round of the phase and waits for the count it
// completed, meanwhile doing what the window would: taking the lines shown.
bool PlayOnRsu(Phase phase, int transactions, int toRsu, int fromRsu, bool window)
{
    if (!WriteAll(toRsu, &phase, 1) || !WriteAll(toRsu, &transactions, sizeof transactions))
        return false;
    for (;;) {
        pollfd fd{fromRsu, POLLIN, 0};
        if (window)
            framelog::TakeDisplayLines();
        if (poll(&fd, 1, window ? 5 : -1) > 0) {
            int done = 0;
            return ReadAll(fromRsu, &done, sizeof done) && done == transactions;
        }
    }
}

// A round with the trade thread: connected as the window does it (the
// national-standard variant, the settings, one trade thread), then closed.
bool TradeRound(bool tcp, const char* where, bool saveAllLog, int transactions, int toRsu, int fromRsu, long& resident)
{
    WorkFolder folder;
    framelog::ResetLogState();
    framelog::InitLogFiles();
    g_nTransport = tcp ? 1 : 0;
    const bool linked = tcp ? rsulink::NetConnectTcp("127.0.0.1", std::atoi(where)) == 0
                            : rsulink::SerialOpen(where, rsulink::TradePort) == 0;
    g_regionProtocol = FindVariant(0)->unit;
    framelog::BriefDecodeHook brief;
    brief.decode = &CGuoBiaoProtocol::DecodeFrameBrief;
    framelog::SetBriefDecodeHook(std::move(brief));
    SetRegionStartHooks({});
    g_options.SelectRegionItem(0);
    g_options.saveAllLog.checked = saveAllLog;
    if (linked)
        ApplyRegionAndStart(g_options);
    const bool ok = linked && PlayOnRsu(saveAllLog ? kSaveOn : kSaveOff, transactions, toRsu, fromRsu, true);
    resident = benchpeer::ResidentKiB();
    StopTradeThread();
    framelog::CloseLog();
    if (tcp)
        rsulink::NetClose(1);
    else
        rsulink::SerialClose(rsulink::TradePort);
    SetRegionStartHooks({});
    framelog::ResetLogState();
    return ok;
}

bool BareRound(Phase phase, bool tcp, const char* where, int transactions, int toRsu, int fromRsu)
{
    // Each reply as the RSU expects it; its type does not matter to the RSU
    // in this phase.
    benchpeer::BareEcho echo(tcp, where, benchpeer::EncodeFrame(tcp, Body(0xC1, 6), 0x81));
    return echo.ok() && PlayOnRsu(phase, transactions, toRsu, fromRsu, false);
}

double Ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

double TransactionsPerSecond(const PhaseReport& report)
{
    return Ratio(report.done, report.busySeconds);
}

void PrintFigures(const char* link, const PhaseReport (&reports)[kPhaseCount], const Memory (&memory)[kPhaseCount])
{
    std::printf("\n%s, %d transactions per phase in %d rounds (microseconds; ratio = p99 / bare p99)\n", link,
                g_transactions, g_rounds);
    std::printf("%-16s %9s %9s %9s %9s %9s %9s %8s %8s %10s\n", "phase", "tx/s", "p50", "p99", "B2 p99",
                "B3-5 p99", "pause p99", "ratio", "pause r.", "RSS KiB");
    for (int i = 0; i < kPhaseCount; ++i) {
        const PhaseReport& r = reports[i];
        char rss[48] = "-";
        if (!IsBare(i))
            std::snprintf(rss, sizeof rss, "%ld/%ld/%ld", memory[i].first, memory[i].middle, memory[i].last);
        std::printf("%-16s %9.0f %9.1f %9.1f %9.1f %9.1f %9.1f %8.2f %8.2f %10s\n", kPhaseNames[i],
                    TransactionsPerSecond(r), r.all.p50, r.all.p99, r.b2.p99, r.rest.p99, r.afterPause.p99,
                    Ratio(r.all.p99, reports[kBare].all.p99), Ratio(r.afterPause.p99, reports[kBare].afterPause.p99),
                    rss);
    }
    std::printf("1042 on vs off: p99 %.2f, tx/s %.2f\n", Ratio(reports[kSaveOn].all.p99, reports[kSaveOff].all.p99),
                Ratio(TransactionsPerSecond(reports[kSaveOn]), TransactionsPerSecond(reports[kSaveOff])));
}

void Transactions(benchmark::State& state, bool tcp)
{
    for (auto _ : state) {
        int toBench[2];
        int toRsu[2];
        if (pipe(toBench) != 0 || pipe(toRsu) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        // Forked while the bench runs no thread of its own.
        const pid_t child = fork();
        if (child == 0) {
            close(toBench[0]);
            close(toRsu[1]);
            RunRsu(tcp, toBench[1], toRsu[0]);
        }
        close(toBench[1]);
        close(toRsu[0]);

        char where[256] = {};
        PhaseReport reports[kPhaseCount];
        Memory memory[kPhaseCount];
        bool ok = ReadAll(toBench[0], where, sizeof where) && where[0] != 0;
        for (int round = 0; round < g_rounds && ok; ++round) {
            // The last round takes what does not divide evenly.
            const int transactions = g_transactions / g_rounds + (round == g_rounds - 1 ? g_transactions % g_rounds : 0);
            for (int i = 0; i < kPhaseCount && ok; ++i) {
                const Phase phase = static_cast<Phase>(i);
                long resident = 0;
                ok = IsBare(phase) ? BareRound(phase, tcp, where, transactions, toRsu[1], toBench[0])
                                   : TradeRound(tcp, where, phase == kSaveOn, transactions, toRsu[1], toBench[0],
                                                resident);
                memory[i].Note(round, resident);
            }
        }
        const char report = kReport;
        ok = ok && WriteAll(toRsu[1], &report, 1) && ReadAll(toBench[0], reports, sizeof reports);
        const char quit = kQuit;
        WriteAll(toRsu[1], &quit, 1);
        close(toRsu[1]);
        close(toBench[0]);
        waitpid(child, nullptr, 0);
        if (!ok) {
            state.SkipWithError("the transactions did not all complete");
            return;
        }
        state.SetIterationTime(reports[kSaveOff].busySeconds + reports[kSaveOn].busySeconds);
        PrintFigures(tcp ? "TCP" : "pty", reports, memory);
        const double bare = reports[kBare].all.p99;
        state.counters["noise_p99_ratio"] = Ratio(reports[kBareAgain].all.p99, bare);
        state.counters["off_p99_ratio"] = Ratio(reports[kSaveOff].all.p99, bare);
        state.counters["on_p99_ratio"] = Ratio(reports[kSaveOn].all.p99, bare);
        state.counters["on_vs_off_p99"] = Ratio(reports[kSaveOn].all.p99, reports[kSaveOff].all.p99);
        state.counters["on_vs_off_tx"] =
            Ratio(TransactionsPerSecond(reports[kSaveOn]), TransactionsPerSecond(reports[kSaveOff]));
    }
}

void BM_TradeOverTcp(benchmark::State& state)
{
    Transactions(state, true);
}

void BM_TradeOverPty(benchmark::State& state)
{
    Transactions(state, false);
}

// One iteration is the whole run of all phases.
BENCHMARK(BM_TradeOverTcp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TradeOverPty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reads "name=N" with N > 0 into value.
bool PositiveOption(const char* arg, const char* name, int& value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0 || std::atoi(arg + length) <= 0)
        return false;
    value = std::atoi(arg + length);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (PositiveOption(argv[i], "--transactions=", g_transactions) || PositiveOption(argv[i], "--rounds=", g_rounds))
            continue;
        std::fprintf(stderr, "usage: %s [--transactions=N] [--rounds=R] [benchmark options]\n", argv[0]);
        return 2;
    }
    g_rounds = std::min(g_rounds, g_transactions);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
