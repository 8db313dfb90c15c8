#pragma once

#include <array>
#include <atomic>
#include <mutex>

namespace perftest {

// A ring of fixed-size samples. The writer stores at the write index and
// advances it; the evaluator reads at the read index and advances that. Both
// count modulo the capacity, and an entry is unread while the read index is
// behind the write index. A writer that laps its reader overwrites unread
// entries.
template <typename Entry, int Capacity>
class SampleRing {
public:
    static constexpr int kCapacity = Capacity;

    // Writer side: store at the write index and advance it, as one step.
    void Store(const Entry& entry)
    {
        StoreWith([&entry](Entry& slot) { slot = entry; });
    }

    // Fills the entry at the write index in place, then advances.
    template <typename Fill>
    void StoreWith(Fill&& fill)
    {
        std::lock_guard lock(mutex_);
        const int index = writeIndex_.load();
        fill(entries_[index]);
        writeIndex_.store((index + 1) % Capacity);
    }

    // Fills the entry at the write index in place and leaves the index: for
    // captures whose parts arrive one by one before the part that closes
    // the entry.
    template <typename Fill>
    void FillAtWriteIndex(Fill&& fill)
    {
        std::lock_guard lock(mutex_);
        fill(entries_[writeIndex_.load()]);
    }

    // Reader side.
    int ReadIndex() const { return readIndex_.load(); }
    int WriteIndex() const { return writeIndex_.load(); }
    bool HasUnread() const { return readIndex_.load() != writeIndex_.load(); }

    // A copy of the oldest unread entry; false (out untouched) when all is read.
    bool PeekUnread(Entry& out) const
    {
        std::lock_guard lock(mutex_);
        if (readIndex_.load() == writeIndex_.load())
            return false;
        out = entries_[readIndex_.load()];
        return true;
    }

    // Lets the evaluator change the oldest unread entry in place.
    template <typename Change>
    bool ChangeUnread(Change&& change)
    {
        std::lock_guard lock(mutex_);
        if (readIndex_.load() == writeIndex_.load())
            return false;
        change(entries_[readIndex_.load()]);
        return true;
    }

    // Marks the oldest unread entry read. With nothing unread it does
    // nothing, so the read index can never run ahead of the writer and turn
    // a whole ring of stale entries into unread ones.
    bool AdvanceRead()
    {
        std::lock_guard lock(mutex_);
        const int index = readIndex_.load();
        if (index == writeIndex_.load())
            return false;
        readIndex_.store((index + 1) % Capacity);
        return true;
    }

    // The entry stored last (the one before the write index): zeros until
    // something was stored.
    Entry Latest() const
    {
        std::lock_guard lock(mutex_);
        return entries_[(writeIndex_.load() + Capacity - 1) % Capacity];
    }

    // The entry at an index, for tests and the evaluators' block prints.
    Entry At(int index) const
    {
        std::lock_guard lock(mutex_);
        return entries_[((index % Capacity) + Capacity) % Capacity];
    }

    // Empties the ring: zero entries, both indices 0.
    void Clear()
    {
        std::lock_guard lock(mutex_);
        entries_.fill(Entry{});
        writeIndex_.store(0);
        readIndex_.store(0);
    }

private:
    mutable std::mutex mutex_;  // guards entries_ and each index's update: the writer stores while the evaluator reads
    std::array<Entry, Capacity> entries_{};
    std::atomic<int> writeIndex_{0};
    std::atomic<int> readIndex_{0};
};

}  // namespace perftest
