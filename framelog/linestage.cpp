#include "linestage.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "logmessage.h"

namespace framelog::detail {
namespace {

struct StagedLine {
    uint64_t order;
    uint32_t length;
    uint32_t briefLength;
    int kind;
    bool hasBrief;
};

struct Stage {
    std::mutex mutex;  // guards lines and text: its thread stages, a reader gathers
    std::vector<StagedLine> lines;
    std::string text;  // each line's text, then its brief text
    // What the reader took from lines and text, merged outside the stage's
    // lock; their buffers change places with the stage's at every gathering.
    // Guarded by g_stagesMutex.
    std::vector<StagedLine> takenLines;
    std::string takenText;
};

// The place of the next line in the order of all lines.
std::atomic<uint64_t> g_nextOrder{0};
// The queue was left empty: the next staged line is the first.
std::atomic<bool> g_queueLeftEmpty{true};
// The pending text is to be emptied and to take only lines of this order
// on; 0: no drop asked for.
std::atomic<uint64_t> g_dropBefore{0};

std::mutex g_stagesMutex;  // guards g_stages
std::vector<std::shared_ptr<Stage>> g_stages;

Stage& OwnStage()
{
    thread_local const std::shared_ptr<Stage> stage = [] {
        auto made = std::make_shared<Stage>();
        std::lock_guard lock(g_stagesMutex);
        g_stages.push_back(made);
        return made;
    }();
    return *stage;
}

// Where a stage's merge stands.
struct Cursor {
    Stage* stage;
    size_t line = 0;
    size_t text = 0;
};

}  // namespace

bool StageLine(std::string_view line, int kind, const std::string* brief)
{
    Stage& stage = OwnStage();
    {
        std::lock_guard lock(stage.mutex);
        // Taken under the stage's lock: a reader holding every stage's lock
        // then finds, with any line, every line ordered before it.
        const uint64_t order = g_nextOrder.fetch_add(1);
        stage.text.append(line);
        if (brief)
            stage.text.append(*brief);
        stage.lines.push_back(StagedLine{order, static_cast<uint32_t>(line.size()),
                                         brief ? static_cast<uint32_t>(brief->size()) : 0u, kind, brief != nullptr});
    }
    return g_queueLeftEmpty.load(std::memory_order_relaxed) && g_queueLeftEmpty.exchange(false);
}

void DropPendingLines()
{
    // Every line this thread staged took its order before this load; one
    // it stages later takes a larger one. Of two drops the later point
    // holds.
    const uint64_t before = g_nextOrder.load() + 1;
    uint64_t asked = g_dropBefore.load();
    while (asked < before && !g_dropBefore.compare_exchange_weak(asked, before)) {
    }
}

void GatherStagedLines(LineQueue& queue, std::string& pending, size_t armWhenAtMost, size_t keepAtMost,
                       std::string& released)
{
    std::lock_guard stagesLock(g_stagesMutex);
    std::vector<Cursor> cursors;
    cursors.reserve(g_stages.size());
    uint64_t dropBefore = 0;
    {
        // Every stage's lock is held at once while the lines change hands,
        // and only for that, so that a logging thread waits a moment at most.
        std::vector<std::unique_lock<std::mutex>> locks;
        locks.reserve(g_stages.size());
        for (const std::shared_ptr<Stage>& stage : g_stages)
            locks.emplace_back(stage->mutex);
        // Looked at under the stages' locks: a gathering that takes a line
        // the dropping thread staged after its drop also sees the drop.
        dropBefore = g_dropBefore.exchange(0);
        for (const std::shared_ptr<Stage>& stage : g_stages) {
            if (stage->lines.empty())
                continue;
            stage->takenLines.swap(stage->lines);
            stage->takenText.swap(stage->text);
            cursors.push_back(Cursor{stage.get()});
        }
        size_t queued = queue.size();
        for (const Cursor& cursor : cursors)
            for (const StagedLine& line : cursor.stage->takenLines)
                queued += line.hasBrief ? 2 : 1;
        if (queued <= armWhenAtMost)
            g_queueLeftEmpty = true;
    }
    if (dropBefore != 0) {
        if (pending.capacity() > keepAtMost)
            released.swap(pending);
        pending.clear();
    }
    for (;;) {
        Cursor* next = nullptr;
        for (Cursor& cursor : cursors)
            if (cursor.line < cursor.stage->takenLines.size() &&
                (!next || cursor.stage->takenLines[cursor.line].order < next->stage->takenLines[next->line].order))
                next = &cursor;
        if (!next)
            break;
        const StagedLine& line = next->stage->takenLines[next->line++];
        const char* const text = next->stage->takenText.data();
        const std::string_view shown(text + next->text, line.length);
        next->text += line.length;
        queue.Push(shown, line.kind);
        if (line.order + 1 >= dropBefore)
            pending.append(shown).push_back('\n');
        if (line.hasBrief) {
            queue.Push(std::string_view(text + next->text, line.briefLength), kLogText);
            next->text += line.briefLength;
        }
    }
    for (Cursor& cursor : cursors) {
        cursor.stage->takenLines.clear();
        cursor.stage->takenText.clear();
    }
    // A thread that ended stages nothing more; its stage goes once the lines
    // it staged while this gathering merged are gathered too.
    std::erase_if(g_stages, [](const std::shared_ptr<Stage>& stage) {
        if (stage.use_count() != 1)
            return false;
        std::lock_guard lock(stage->mutex);
        return stage->lines.empty();
    });
}

void ResetStagedLines()
{
    std::lock_guard stagesLock(g_stagesMutex);
    for (const std::shared_ptr<Stage>& stage : g_stages) {
        std::lock_guard lock(stage->mutex);
        stage->lines.clear();
        stage->text.clear();
    }
    g_queueLeftEmpty = true;
    g_dropBefore = 0;
}

}  // namespace framelog::detail
