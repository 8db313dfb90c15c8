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

std::mutex g_poolMutex;  // guards g_kept and g_keptBytes
std::vector<std::string> g_kept;
size_t g_keptBytes = 0;

}  // namespace

std::string SpareText(size_t capacity)
{
    std::string text;
    {
        std::lock_guard lock(g_poolMutex);
        if (!g_kept.empty()) {
            text.swap(g_kept.back());
            g_kept.pop_back();
            g_keptBytes -= text.capacity();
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
    std::lock_guard lock(g_poolMutex);
    if (g_keptBytes + capacity > kKeptInAll)
        return;
    g_keptBytes += capacity;
    g_kept.push_back(std::move(dropped));
}

}  // namespace framelog::detail
