// Whole national-standard transactions through the real trade thread: a
// simulated RSU without delays plays B2, B3, B4 and B5 and waits for each
// reply, over loopback TCP and over a pseudo-terminal, with sleep_time 0.
// Reported: transactions per second, the reply latency (RSU frame sent to
// the bench's reply read by the RSU) at p50 and p99, and the resident memory
// after 1,000 and after 10,000 transactions.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/optionsmodel.h"
#include "engine/regionstart.h"
#include "engine/settings.h"
#include "engine/tradecontrol.h"
#include "engine/tradestate.h"
#include "framelog/briefdecode.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/regionprotocol.h"
#include "support/simulatedrsu.h"

namespace {

using testsupport::SimulatedRsu;
using Bytes = std::vector<unsigned char>;

constexpr int kTransactions = 10000;
constexpr int kFirstReading = 1000;
constexpr int kPatienceMs = 5000;

// The built-in station settings with no pause after a trade.
const char* const kConfig =
    "[TRANS]\nblack_list=0000000000000003\ngray_list=0000000000000001\nsleep_time=0\nopenlight_time=1000\n"
    "[stationinfo]\nCardDivFactor=11 22 33 44 55 66 77 88\nOBUDivFactor=B1 B1 BE A9 B1 B1 BE A9\n"
    "net_num=11 01\nserial_num=00 00 00 00\nchannel_num=4\ncost_money=00 00 00 01\nstation_num=00 01\n"
    "sign_num=11 22 33 44 55 66 77 88 99\nstaff_num=01 02 03\nclass_num=88\n";

long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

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

// What the RSU side reports when its transactions are done.
struct RsuReport {
    int done = 0;
    double seconds = 0;
    double p50 = 0;
    double p99 = 0;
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

// The RSU runs in a child process, so that the bench's resident memory is
// the bench's own (the simulated RSU keeps every byte it receives).
[[noreturn]] void RunRsu(bool tcp, int toBench, int fromBench)
{
    std::unique_ptr<SimulatedRsu> rsu = tcp ? SimulatedRsu::Tcp() : SimulatedRsu::Serial();
    char where[256] = {};
    if (tcp)
        std::snprintf(where, sizeof where, "%d", rsu->Port());
    else
        std::snprintf(where, sizeof where, "%s", rsu->DevicePath().c_str());
    char go = 0;
    RsuReport report;
    if (!WriteAll(toBench, where, sizeof where) || !ReadAll(fromBench, &go, 1) ||
        (tcp && !rsu->WaitConnected(kPatienceMs))) {
        WriteAll(toBench, &report, sizeof report);
        _exit(1);
    }

    const std::vector<Exchange> transaction = Transaction();
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(kTransactions) * transaction.size());
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int i = 0; i < kTransactions && ok; ++i) {
        for (const Exchange& step : transaction) {
            const auto sent = std::chrono::steady_clock::now();
            if (!rsu->Send(step.frame, 0x80) || !rsu->WaitFrameOfType(step.reply, kPatienceMs)) {
                ok = false;
                break;
            }
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent).count());
        }
        if (ok)
            ++report.done;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        report.p50 = micros[micros.size() / 2];
        report.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    WriteAll(toBench, &report, sizeof report);
    // Stay on the line until the bench has closed its end.
    ReadAll(fromBench, &go, 1);
    rsu.reset();
    _exit(0);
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
        ReadAll(toBench[0], where, sizeof where);
        WorkFolder folder;
        framelog::ResetLogState();
        framelog::InitLogFiles();
        bool linked = false;
        if (tcp) {
            g_nTransport = 1;
            linked = rsulink::NetConnectTcp("127.0.0.1", std::atoi(where)) == 0;
        } else {
            g_nTransport = 0;
            linked = rsulink::SerialOpen(where, rsulink::TradePort) == 0;
        }

        // Connected as the window does it: the national-standard variant,
        // the settings, one trade thread.
        g_regionProtocol = FindVariant(0)->unit;
        framelog::BriefDecodeHook brief;
        brief.decode = &CGuoBiaoProtocol::DecodeFrameBrief;
        framelog::SetBriefDecodeHook(std::move(brief));
        SetRegionStartHooks({});
        g_options.SelectRegionItem(0);
        g_options.saveAllLog.checked = false;
        if (linked)
            ApplyRegionAndStart(g_options);
        const char go = 'g';
        WriteAll(toRsu[1], &go, 1);

        // The window's part: take the lines shown, note the memory.
        long residentAtFirst = 0;
        RsuReport report;
        for (;;) {
            pollfd fd{toBench[0], POLLIN, 0};
            framelog::TakeDisplayLines();
            if (residentAtFirst == 0 && g_nTradeSuccess.load() >= kFirstReading)
                residentAtFirst = ResidentKiB();
            if (poll(&fd, 1, 5) > 0) {
                ReadAll(toBench[0], &report, sizeof report);
                break;
            }
        }
        const long residentAtLast = ResidentKiB();
        const int successes = g_nTradeSuccess.load();

        StopTradeThread();
        if (tcp)
            rsulink::NetClose(1);
        else
            rsulink::SerialClose(rsulink::TradePort);
        SetRegionStartHooks({});
        framelog::ResetLogState();
        WriteAll(toRsu[1], &go, 1);
        close(toRsu[1]);
        close(toBench[0]);
        waitpid(child, nullptr, 0);

        if (!linked || report.done != kTransactions) {
            state.SkipWithError("the transactions did not all complete");
            return;
        }
        state.SetIterationTime(report.seconds);
        state.counters["tx_per_s"] = report.done / report.seconds;
        state.counters["p50_us"] = report.p50;
        state.counters["p99_us"] = report.p99;
        state.counters["rss_kib_1k"] = static_cast<double>(residentAtFirst);
        state.counters["rss_kib_10k"] = static_cast<double>(residentAtLast);
        state.counters["trades_ok"] = successes;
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

// One iteration is the whole run of 10,000 transactions.
BENCHMARK(BM_TradeOverTcp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TradeOverPty)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
