#include "logwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace framelog::detail {
namespace {

// How long the writer gathers appends before it writes them.
constexpr auto kGather = std::chrono::milliseconds(10);

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool AppendToFile(const std::string& path, std::string_view text)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = lseek(fd, 0, SEEK_END) >= 0;
    while (ok && !text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
        } else {
            text.remove_prefix(static_cast<size_t>(written));
        }
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    if (close(fd) != 0)
        ok = false;
    return ok;
}

LogFileWriter::LogFileWriter(std::function<void(const std::string& path)> reportFailure)
    : reportFailure_(std::move(reportFailure))
{
}

LogFileWriter::~LogFileWriter()
{
    Close();
}

void LogFileWriter::Queue(std::vector<FileAppend> appends)
{
    std::lock_guard life(lifeMutex_);
    if (!thread_.joinable())
        thread_ = std::thread(&LogFileWriter::Run, this);
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        wasEmpty = queue_.empty();
        for (FileAppend& append : appends)
            queue_.push_back(std::move(append));
        queuedCount_ += appends.size();
    }
    // A writer gathering appends looks at the queue when its time is up;
    // waking it for each would cost the trade thread a system call.
    if (wasEmpty)
        work_.notify_one();
}

void LogFileWriter::Flush()
{
    std::unique_lock lock(mutex_);
    const uint64_t target = queuedCount_;
    ++flushWaiters_;
    work_.notify_one();
    handled_.wait(lock, [&] { return handledCount_ >= target; });
    --flushWaiters_;
}

void LogFileWriter::Close()
{
    std::lock_guard life(lifeMutex_);
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void LogFileWriter::Run()
{
    for (;;) {
        std::deque<FileAppend> batch;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            if (queue_.empty())
                return;
            // Let the appends of the next few transactions join this one:
            // one commit to disk for them all instead of one each, which at
            // thousands of transactions a second would keep the disk, and
            // the processors that serve it, busy. Nobody waits meanwhile
            // but a flush or a close, which cut it short.
            work_.wait_for(lock, kGather, [this] { return stopping_ || flushWaiters_ > 0; });
            batch.swap(queue_);
        }
        const size_t count = batch.size();
        WriteBatch(batch);
        {
            std::lock_guard lock(mutex_);
            handledCount_ += count;
        }
        handled_.notify_all();
    }
}

// The texts of a batch for one file are joined in their order and written,
// committed and closed once, so that a slow disk lets the queue shrink
// instead of grow.
void LogFileWriter::WriteBatch(std::deque<FileAppend>& batch)
{
    std::vector<FileAppend> files;
    for (FileAppend& append : batch) {
        FileAppend* same = nullptr;
        for (FileAppend& file : files)
            if (file.path == append.path && file.onlyInFolder == append.onlyInFolder)
                same = &file;
        if (same)
            same->text += append.text;
        else
            files.push_back(std::move(append));
    }
    for (const FileAppend& file : files) {
        if (!file.onlyInFolder.empty() && !IsFolder(file.onlyInFolder))
            continue;
        if (!AppendToFile(file.path, file.text))
            reportFailure_(file.path);
    }
}

}  // namespace framelog::detail
