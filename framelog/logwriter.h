#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Between the log-file requests and the disk; not for callers outside the
// frame log.
namespace framelog::detail {

// One text to append to one log file.
struct FileAppend {
    std::string path;
    std::string text;
    // The file is written only where this folder exists (the test logs go
    // only where the operator made theirs); empty: always.
    std::string onlyInFolder;
};

// Appends texts to the log files on a thread of its own, so that no trade
// thread waits for a disk. Each file receives its texts in the order they
// were queued; the appends that arrive within some tens of milliseconds
// are written together, and every write opens the file, commits it to disk
// and closes it, as the log files always are. The texts written go back to
// the text pool. The thread starts with the first append and is joined by
// Close once everything queued is written.
class LogFileWriter {
public:
    // reportFailure is called on the writer thread, outside its locks, with
    // the path of every append that did not reach its file.
    explicit LogFileWriter(std::function<void(const std::string& path)> reportFailure);
    ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    // Queues the appends together, behind all queued before.
    void Queue(std::vector<FileAppend> appends);
    // Returns once every append queued before the call has been handled.
    void Flush();
    // Writes everything queued and joins the thread; a later Queue starts
    // it again.
    void Close();

private:
    void Run();
    void WriteBatch(std::deque<FileAppend>& batch);

    const std::function<void(const std::string&)> reportFailure_;
    std::string joined_;  // the writer thread's: a batch's texts for one file

    std::mutex lifeMutex_;  // guards starting and joining thread_
    std::thread thread_;

    std::mutex mutex_;  // guards the queue, the counts, flushWaiters_, stopping_ and asleep_
    std::condition_variable work_;
    std::condition_variable handled_;
    std::deque<FileAppend> queue_;
    uint64_t queuedCount_ = 0;
    uint64_t handledCount_ = 0;
    int flushWaiters_ = 0;
    bool stopping_ = false;
    bool asleep_ = false;  // the writer waits until woken
};

// Opens (creating when missing), moves to the end, writes the whole text,
// commits it to disk and closes; false when any step failed.
bool AppendToFile(const std::string& path, std::string_view text);

}  // namespace framelog::detail
