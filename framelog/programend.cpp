#include "programend.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

#include "logfiles.h"

namespace framelog {
namespace {

struct Stops {
    std::mutex mutex;  // guards byStage and nextId; held while the stops run
    std::map<uint64_t, std::function<void()>> byStage[2];
    uint64_t nextId = 0;
};

// Never destroyed: a dialog that goes while the statics are destroyed still
// takes its stop back.
Stops& g_stops = *new Stops;

std::mutex g_endHookMutex;  // guards g_endHook
std::function<void(int)> g_endHook;

std::atomic<bool> g_ending{false};

uint64_t Add(EndStage stage, std::function<void()> stop)
{
    std::lock_guard lock(g_stops.mutex);
    const uint64_t id = g_stops.nextId++;
    g_stops.byStage[static_cast<int>(stage)].emplace(id, std::move(stop));
    return id;
}

// The latest first within a stage: a part stops before the parts it was
// started on top of.
void RunStops()
{
    std::lock_guard lock(g_stops.mutex);
    for (auto& stage : g_stops.byStage)
        for (auto stop = stage.rbegin(); stop != stage.rend(); ++stop)
            stop->second();
}

}  // namespace

EndStop::EndStop(EndStage stage, std::function<void()> stop) : id_(Add(stage, std::move(stop))) {}

EndStop::~EndStop()
{
    std::lock_guard lock(g_stops.mutex);
    for (auto& stage : g_stops.byStage)
        stage.erase(id_);
}

void AddEndStop(EndStage stage, std::function<void()> stop)
{
    Add(stage, std::move(stop));
}

void EndProgram(int exitCode)
{
    if (g_ending.exchange(true))
        return;
    // Written first, in case a stop does not come back.
    CloseLog();
    RunStops();
    CloseLog();
    std::function<void(int)> hook;
    {
        std::lock_guard lock(g_endHookMutex);
        hook = g_endHook;
    }
    if (!hook) {
        std::fflush(nullptr);
        _exit(exitCode);
    }
    hook(exitCode);
    g_ending = false;
}

void SetEndProgramHook(std::function<void(int exitCode)> hook)
{
    std::lock_guard lock(g_endHookMutex);
    g_endHook = std::move(hook);
}

}  // namespace framelog
