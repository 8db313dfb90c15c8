#include "logwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "textpool.h"

namespace framelog::detail {
namespace {

using Clock = std::chrono::steady_clock;

// How long the writer gathers appends before it writes them. At the
// highest transaction rates the log files take megabytes a second; fewer,
// larger commits disturb the replies less than many small ones.
constexpr auto kGather = std::chrono::milliseconds(50);
// The buffer that joins a batch's texts for one file keeps its size up to
// this.
constexpr size_t kLargestJoinedKept = 1024 * 1024;
// How long after its last batch the writer keeps looking for appends by
// itself before it sleeps until woken.
constexpr auto kStayAwake = std::chrono::seconds(2);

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
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        for (FileAppend& append : appends)
            queue_.push_back(std::move(append));
        queuedCount_ += appends.size();
        wake = asleep_;
    }
    // A writer still awake looks at the queue by the clock: waking it would
    // cost the trade thread a system call between two frames.
    if (wake)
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
    auto lastBatch = Clock::now();
    for (;;) {
        std::deque<FileAppend> batch;
        {
            std::unique_lock lock(mutex_);
            // Appends gather for about kGather before they are written: one
            // commit to disk for the next few transactions instead of one
            // each, which at thousands of transactions a second would keep
            // the disk, and the processors that serve it, busy. While
            // appends keep coming the writer looks for them every kGather
            // by itself; only after a while without any does it sleep until
            // the next append wakes it. Nobody waits meanwhile but a flush
            // or a close, which cut the wait short.
            const auto someWork = [this] { return !queue_.empty() || stopping_; };
            while (!someWork() && Clock::now() - lastBatch < kStayAwake)
                work_.wait_for(lock, kGather, someWork);
            if (!someWork()) {
                asleep_ = true;
                work_.wait(lock, someWork);
                asleep_ = false;
                work_.wait_for(lock, kGather, [this] { return stopping_ || flushWaiters_ > 0; });
            }
            if (queue_.empty())
                return;
            batch.swap(queue_);
        }
        lastBatch = Clock::now();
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
    // Each file's appends in their order; the first names the file.
    std::vector<std::vector<const FileAppend*>> files;
    for (const FileAppend& append : batch) {
        const auto same = std::find_if(files.begin(), files.end(), [&append](const auto& file) {
            return file.front()->path == append.path && file.front()->onlyInFolder == append.onlyInFolder;
        });
        if (same != files.end())
            same->push_back(&append);
        else
            files.push_back({&append});
    }
    for (const auto& file : files) {
        const FileAppend& first = *file.front();
        if (!first.onlyInFolder.empty() && !IsFolder(first.onlyInFolder))
            continue;
        std::string_view text = first.text;
        if (file.size() > 1) {
            joined_.clear();
            for (const FileAppend* append : file)
                joined_ += append->text;
            text = joined_;
        }
        if (!AppendToFile(first.path, text))
            reportFailure_(first.path);
    }
    if (joined_.capacity() > kLargestJoinedKept)
        std::string().swap(joined_);
    for (FileAppend& append : batch)
        RecycleText(std::move(append.text));
}

}  // namespace framelog::detail
