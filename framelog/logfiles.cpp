#include "logfiles.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <vector>

#include "logmessage.h"
#include "logwriter.h"
#include "pendinglog.h"
#include "platform/clock.h"
#include "platform/message.h"
#include "programend.h"

namespace framelog {
namespace {

// Test-log file names by kind, from kLogFileFunctest on.
constexpr std::array<const char*, 14> kTestLogNames = {
    "FunctestLog", "TradeTCtestLog", "ICCtestLog",  "PSAMtestLog",     "8BRndtestLog", "F0002testLog", "F0019testLog",
    "RepttestLog", "TACtestLog",     "F0015testLog", "ComLimittestLog", "SummaryLog",   "CommDataLog",  "DsrcDataLog",
};

// The test logs' folder, which the operator makes when wanted.
const char kTestLogFolder[] = "AutoTestLog";

// Requests count up to this, then the main log takes a new name.
constexpr unsigned kWritesPerMainLog = 500;

// Held across a whole request, from taking the pending text to queueing
// its writes, so that files receive the texts in the order they were taken;
// a logging thread never waits for it, and nobody waits for a disk under it.
std::mutex g_filesMutex;  // guards the paths and g_nLogWriteCount
std::string g_strMainLogPath;
std::string g_strErrorLogPath;
std::array<std::string, kTestLogNames.size()> g_astrTestLogPaths;
unsigned g_nLogWriteCount = 0;

std::mutex g_reportedMutex;  // guards g_reportedPaths
std::set<std::string> g_reportedPaths;

std::string MainLogName(platform::WallClock::time_point t)
{
    const std::tm tm = platform::ToLocalTime(t).tm;
    char name[96];
    std::snprintf(name, sizeof name, ".//log// %4d-%02d-%02d %02d：%02d：%02d.txt", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return name;
}

// Names every log after the given moment; the test logs keep its date for
// the whole run.
void NameLogFilesLocked(platform::WallClock::time_point t)
{
    const std::tm tm = platform::ToLocalTime(t).tm;
    g_strMainLogPath = MainLogName(t);
    g_strErrorLogPath = ".//log//errorLog.txt";
    for (size_t i = 0; i < kTestLogNames.size(); ++i) {
        char name[96];
        std::snprintf(name, sizeof name, ".//AutoTestLog// %s %4d-%02d-%02d.txt", kTestLogNames[i], tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday);
        g_astrTestLogPaths[i] = name;
    }
    g_nLogWriteCount = 0;
}

// A write before the folder step (a tool run without the window) still has
// names to go to.
void EnsureNamedLocked()
{
    if (g_strMainLogPath.empty())
        NameLogFilesLocked(platform::Now());
}

bool IsFolder(const char* path)
{
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// A log file that takes no text says so once in the frame log; the line
// joins the pending text, so the next write that succeeds keeps it.
void ReportFailedWrite(const std::string& path)
{
    {
        std::lock_guard lock(g_reportedMutex);
        if (!g_reportedPaths.insert(path).second)
            return;
    }
    const std::string line = "写日志文件失败：" + path;
    LogMessage(line.c_str(), nullptr, 0, kLogText);
}

// Never destroyed, as the text pool its thread recycles into: a thread that
// still logs while the program leaves may start it again after the exit
// handler below closed it.
detail::LogFileWriter& g_writer = *new detail::LogFileWriter(ReportFailedWrite);

// A program that returns from main or calls exit without closing the log
// still has everything queued written, and the writer's thread ends before
// the statics it reaches through the frame log are destroyed: a handler
// registered after they were made runs before their destructors.
void Queue(std::vector<detail::FileAppend> appends)
{
    static const bool closedAtExit = std::atexit([] { g_writer.Close(); }) == 0;
    static_cast<void>(closedAtExit);
    g_writer.Queue(std::move(appends));
}

}  // namespace

bool InitLogFiles()
{
    if (!IsFolder("log") && mkdir("log", 0777) != 0 && !IsFolder("log")) {
        platform::ShowMessage("建立Conf文件夹失败\r\n");
        // Nothing can be written without the folder: end at once.
        EndProgram(0);
        return false;
    }
    std::lock_guard lock(g_filesMutex);
    NameLogFilesLocked(platform::Now());
    return true;
}

void WriteLogFile(int kind, std::string_view text)
{
    // The caller's held lines were logged before its request.
    ReleaseHeldLines();
    // Nothing is written: the files' order is not at stake.
    if (kind == kLogFileDrop) {
        detail::DropPendingLog();
        return;
    }
    std::lock_guard lock(g_filesMutex);
    std::string pending = detail::TakePendingLog();
    EnsureNamedLocked();
    ++g_nLogWriteCount;
    std::vector<detail::FileAppend> appends;
    if (kind == kLogFileError) {
        appends.push_back({g_strErrorLogPath, pending, {}});
    } else if (kind >= kLogFileFunctest && kind <= kLogFileDsrcData) {
        appends.push_back({g_astrTestLogPaths[static_cast<size_t>(kind - kLogFileFunctest)], std::string(text),
                           kTestLogFolder});
    }
    if (g_nLogWriteCount >= kWritesPerMainLog) {
        g_nLogWriteCount = 0;
        g_strMainLogPath = MainLogName(platform::Now());
    }
    // Also with an empty text: the main log is created all the same.
    appends.push_back({g_strMainLogPath, std::move(pending), {}});
    Queue(std::move(appends));
}

void FlushLogFiles()
{
    g_writer.Flush();
}

void CloseLog()
{
    ReleaseHeldLines();
    {
        std::lock_guard lock(g_filesMutex);
        EnsureNamedLocked();
        const std::string pending = detail::TakePendingLog();
        if (!pending.empty())
            Queue({{g_strMainLogPath, pending, {}}});
    }
    g_writer.Close();
}

std::string MainLogPath()
{
    std::lock_guard lock(g_filesMutex);
    EnsureNamedLocked();
    return g_strMainLogPath;
}

std::string TestLogPath(int kind)
{
    if (kind < kLogFileFunctest || kind > kLogFileDsrcData)
        return {};
    std::lock_guard lock(g_filesMutex);
    EnsureNamedLocked();
    return g_astrTestLogPaths[static_cast<size_t>(kind - kLogFileFunctest)];
}

void ResetLogState()
{
    g_writer.Close();
    detail::ResetLines();
    {
        std::lock_guard lock(g_filesMutex);
        g_strMainLogPath.clear();
        g_strErrorLogPath.clear();
        for (std::string& path : g_astrTestLogPaths)
            path.clear();
        g_nLogWriteCount = 0;
    }
    {
        std::lock_guard lock(g_reportedMutex);
        g_reportedPaths.clear();
    }
    SetEndProgramHook(nullptr);
}

}  // namespace framelog
