#include "textpool.h"

#include <mutex>
#include <utility>
#include <vector>

namespace framelog::detail {
namespace {

// Buffers kept have room for this much at least (a small one costs the
// thread that needs it little), and for this much at most (a burst's text,
// or several joined for one write, is given back).
constexpr size_t kSmallestKept = 1024;
constexpr size_t kLargestKept = 64 * 1024;
// The kept buffers' room in all: enough for the texts of the transactions
// one write gathers at the highest rate (some hundreds of a few kilobytes).
constexpr size_t kKeptInAll = 2 * 1024 * 1024;

// Never destroyed, as the log writer that recycles into it: a program that
// leaves without closing the log destroys its statics while the writer's
// thread may still give texts back.
struct TextPool {
    std::mutex mutex;  // guards kept and keptBytes
    std::vector<std::string> kept;
    size_t keptBytes = 0;
};
TextPool& g_pool = *new TextPool;

}  // namespace

std::string SpareText(size_t capacity)
{
    std::string text;
    {
        std::lock_guard lock(g_pool.mutex);
        if (!g_pool.kept.empty()) {
            text.swap(g_pool.kept.back());
            g_pool.kept.pop_back();
            g_pool.keptBytes -= text.capacity();
        }
    }
    text.reserve(capacity);
    return text;
}

void RecycleText(std::string&& text)
{
    std::string dropped(std::move(text));
    const size_t capacity = dropped.capacity();
    if (capacity < kSmallestKept || capacity > kLargestKept)
        return;
    dropped.clear();
    std::lock_guard lock(g_pool.mutex);
    if (g_pool.keptBytes + capacity > kKeptInAll)
        return;
    g_pool.keptBytes += capacity;
    g_pool.kept.push_back(std::move(dropped));
}

}  // namespace framelog::detail
