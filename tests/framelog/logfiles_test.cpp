#include "framelog/logfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <thread>
#include <filesystem>
#include <vector>

#include "framelog/logdisplay.h"
#include "framelog/logmessage.h"
#include "framelog/programend.h"
#include "logfixture.h"
#include "support/eventually.h"
#include "support/messagerecorder.h"

namespace {

using framelogtest::LogTest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kStamp = "[2024-03-05 07:08:09:042]  ";
const std::string kMainLog = ".//log// 2024-03-05 07：08：09.txt";
const std::string kErrorLog = ".//log//errorLog.txt";

class LogFilesTest : public LogTest {
protected:
    LogFilesTest() { EXPECT_TRUE(framelog::InitLogFiles()); }

    // The files as they stand once the writes asked for so far are done.
    bool Exists(const std::string& path) const
    {
        framelog::FlushLogFiles();
        return fs::exists(dir_.path() / path);
    }
    std::string Read(const std::string& path) const
    {
        framelog::FlushLogFiles();
        return dir_.ReadFile(path);
    }
    std::vector<std::string> LogFiles() const
    {
        framelog::FlushLogFiles();
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path() / "log"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LogFilesTest, StartUpMakesTheFolderAndNamesTheLogs)
{
    EXPECT_TRUE(fs::is_directory(dir_.path() / "log"));
    EXPECT_EQ(framelog::MainLogPath(), kMainLog);
    EXPECT_EQ(framelog::TestLogPath(kLogFileFunctest), ".//AutoTestLog// FunctestLog 2024-03-05.txt");
    EXPECT_EQ(framelog::TestLogPath(kLogFileTradeTC), ".//AutoTestLog// TradeTCtestLog 2024-03-05.txt");
    EXPECT_EQ(framelog::TestLogPath(kLogFileDsrcData), ".//AutoTestLog// DsrcDataLog 2024-03-05.txt");
    EXPECT_EQ(framelog::TestLogPath(kLogFileError), "");
    EXPECT_EQ(framelog::TestLogPath(17), "");
    // Nothing is written before the first request.
    EXPECT_TRUE(LogFiles().empty());
}

TEST_F(LogFilesTest, KindZeroDropsKindOneWritesKindTwoWritesTwice)
{
    LogMessage("dropped", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileDrop);
    EXPECT_TRUE(LogFiles().empty());

    LogMessage("first trade", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileTradeEnd);
    EXPECT_EQ(Read(kMainLog), kStamp + "first trade\n");
    EXPECT_FALSE(Exists(kErrorLog));

    LogMessage("交易失败\n交易总次数2,成功总次数1", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileError);
    const std::string failed = kStamp + "交易失败\n交易总次数2,成功总次数1\n";
    EXPECT_EQ(Read(kErrorLog), failed);
    EXPECT_EQ(Read(kMainLog), kStamp + "first trade\n" + failed);

    // The pending text was emptied by each write: another request adds nothing.
    framelog::WriteLogFile(kLogFileTradeEnd);
    framelog::WriteLogFile(99);
    framelog::WriteLogFile(-1);
    EXPECT_EQ(Read(kMainLog), kStamp + "first trade\n" + failed);
    EXPECT_EQ(LogFiles(), (std::vector<std::string>{" 2024-03-05 07：08：09.txt", "errorLog.txt"}));
}

TEST_F(LogFilesTest, WriteWithNothingPendingStillCreatesTheMainLog)
{
    framelog::WriteLogFile(kLogFileTradeEnd);
    EXPECT_TRUE(Exists(kMainLog));
    EXPECT_EQ(Read(kMainLog), "");
}

TEST_F(LogFilesTest, FilesAreAppendedNeverTruncated)
{
    dir_.WriteFile("log/errorLog.txt", "earlier run\n");
    LogMessage("now", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileError);
    EXPECT_EQ(Read(kErrorLog), "earlier run\n" + kStamp + "now\n");
}

TEST_F(LogFilesTest, TestLogsGoOnlyWhereTheirFolderExists)
{
    LogMessage("pending", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileTAC, "TAC test text\n");
    // Without the folder the test text goes nowhere, silently, and the
    // pending text still reaches the main log.
    EXPECT_FALSE(Exists("AutoTestLog"));
    EXPECT_EQ(Read(kMainLog), kStamp + "pending\n");
    EXPECT_EQ(framelog::TakeDisplayLines().size(), 1u);  // and no report

    fs::create_directory(dir_.path() / "AutoTestLog");
    for (int kind = kLogFileFunctest; kind <= kLogFileDsrcData; ++kind)
        framelog::WriteLogFile(kind, "text of kind " + std::to_string(kind) + "\n");
    for (int kind = kLogFileFunctest; kind <= kLogFileDsrcData; ++kind)
        EXPECT_EQ(Read(framelog::TestLogPath(kind)), "text of kind " + std::to_string(kind) + "\n") << kind;
    EXPECT_EQ(Read(".//AutoTestLog// SummaryLog 2024-03-05.txt"), "text of kind 14\n");
}

TEST_F(LogFilesTest, TestLogsKeepTheStartUpDate)
{
    fs::create_directory(dir_.path() / "AutoTestLog");
    Advance(24h);
    framelog::WriteLogFile(kLogFileSummary, "next day\n");
    EXPECT_EQ(Read(".//AutoTestLog// SummaryLog 2024-03-05.txt"), "next day\n");
}

TEST_F(LogFilesTest, MainLogTakesANewNameWithThe500thRequest)
{
    for (int i = 1; i <= 499; ++i) {
        LogMessage(("line " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
        framelog::WriteLogFile(i % 2 ? kLogFileTradeEnd : kLogFileError);
        // Dropped text counts for nothing.
        framelog::WriteLogFile(kLogFileDrop);
    }
    EXPECT_EQ(framelog::MainLogPath(), kMainLog);

    Advance(3min + 30s);
    LogMessage("line 500", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileTradeEnd);
    const std::string rotated = ".//log// 2024-03-05 07：11：39.txt";
    EXPECT_EQ(framelog::MainLogPath(), rotated);
    EXPECT_EQ(Read(rotated), "[2024-03-05 07:11:39:042]  line 500\n");
    const std::string first = Read(kMainLog);
    EXPECT_EQ(first.find("line 500"), std::string::npos);
    EXPECT_NE(first.find(kStamp + "line 499\n"), std::string::npos);

    // Counting starts again: the next new name comes 500 requests later.
    Advance(1s);
    for (int i = 0; i < 499; ++i)
        framelog::WriteLogFile(kLogFileTradeEnd);
    EXPECT_EQ(framelog::MainLogPath(), rotated);
    framelog::WriteLogFile(kLogFileSummary, "x");
    EXPECT_EQ(framelog::MainLogPath(), ".//log// 2024-03-05 07：11：40.txt");
}

// A dropped transaction leaves nothing in the file, whether the window took
// its lines before the drop, after it or not at all; the next one's lines
// all stay.
TEST_F(LogFilesTest, ADropLeavesOutExactlyTheLinesBeforeIt)
{
    enum class Take { Never, BeforeDrop, AfterDrop };
    for (const Take take : {Take::Never, Take::BeforeDrop, Take::AfterDrop}) {
        framelog::ResetLogState();
        ASSERT_TRUE(framelog::InitLogFiles());
        fs::remove(dir_.path() / kMainLog);
        LogMessage("dropped", nullptr, 0, kLogText);
        if (take == Take::BeforeDrop)
            TakeTexts();
        framelog::WriteLogFile(kLogFileDrop);
        if (take == Take::AfterDrop)
            TakeTexts();
        LogMessage("kept", nullptr, 0, kLogText);
        TakeTexts();
        framelog::WriteLogFile(kLogFileTradeEnd);
        EXPECT_EQ(Read(kMainLog), kStamp + "kept\n") << static_cast<int>(take);
    }
}

// While the window takes lines all the time, a trade thread drops every
// other transaction: the file holds exactly the others, in order.
TEST_F(LogFilesTest, DropsWhileTheWindowTakesLinesKeepEveryOtherLine)
{
    constexpr int kTrades = 400;
    constexpr int kLinesEach = 5;
    std::atomic<bool> done{false};
    std::thread window([&done] {
        while (!done)
            framelog::TakeDisplayLines();
    });
    std::string expected;
    for (int trade = 0; trade < kTrades; ++trade) {
        for (int line = 0; line < kLinesEach; ++line) {
            const std::string text = std::to_string(trade) + "." + std::to_string(line);
            LogMessage(text.c_str(), nullptr, 0, kLogText);
            if (trade % 2 == 0)
                expected += kStamp + text + "\n";
        }
        framelog::WriteLogFile(trade % 2 == 0 ? kLogFileTradeEnd : kLogFileDrop);
    }
    done = true;
    window.join();
    EXPECT_EQ(Read(kMainLog), expected);
}

// Texts of a few kilobytes, as a transaction's are: the buffers they leave
// are used again for later texts, which must start empty.
TEST_F(LogFilesTest, LongTextsFollowEachOtherExactly)
{
    std::string expected;
    for (char trade = 'a'; trade <= 'e'; ++trade) {
        for (int line = 0; line < 40; ++line) {
            const std::string text(60, trade);
            LogMessage(text.c_str(), nullptr, 0, kLogText);
            expected += kStamp + text + "\n";
        }
        framelog::WriteLogFile(kLogFileTradeEnd);
        EXPECT_EQ(Read(kMainLog), expected) << "after trade " << trade;
    }
}

// Nobody flushes here: each text reaches the file by itself, the second
// while the writer still looks for work, the third after it has gone to
// sleep for lack of any.
TEST_F(LogFilesTest, TextsReachTheFileUnasked)
{
    const auto written = [this](const std::string& text) {
        return testsupport::Eventually([&] { return fs::exists(dir_.path() / kMainLog) && dir_.ReadFile(kMainLog) == text; });
    };
    LogMessage("first", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileTradeEnd);
    ASSERT_TRUE(written(kStamp + "first\n"));
    LogMessage("second", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileTradeEnd);
    ASSERT_TRUE(written(kStamp + "first\n" + kStamp + "second\n"));
    std::this_thread::sleep_for(2500ms);
    LogMessage("third", nullptr, 0, kLogText);
    framelog::WriteLogFile(kLogFileTradeEnd);
    EXPECT_TRUE(written(kStamp + "first\n" + kStamp + "second\n" + kStamp + "third\n"));
}

TEST_F(LogFilesTest, ClosingWritesOnlyAPendingText)
{
    framelog::CloseLog();
    EXPECT_FALSE(Exists(kMainLog));
    LogMessage("last words", nullptr, 0, kLogText);
    framelog::CloseLog();
    EXPECT_EQ(Read(kMainLog), kStamp + "last words\n");
}

TEST_F(LogFilesTest, AFileThatCannotBeOpenedIsReportedOnce)
{
    // A folder in the way of the error log.
    fs::create_directory(dir_.path() / "log" / "errorLog.txt");
    for (int i = 0; i < 3; ++i) {
        LogMessage("failed trade", nullptr, 0, kLogText);
        framelog::WriteLogFile(kLogFileError);
        // The writer reports from its own thread; waiting for it makes the
        // place of the report in the pending text certain.
        framelog::FlushLogFiles();
    }
    std::vector<std::string> reports;
    for (const auto& line : framelog::TakeDisplayLines())
        if (line.text.find("写日志文件失败") != std::string::npos) {
            reports.push_back(line.text);
            EXPECT_EQ(line.kind, kLogText);
        }
    EXPECT_EQ(reports, (std::vector<std::string>{kStamp + "写日志文件失败：.//log//errorLog.txt"}));
    // The report joins the pending text after the first request, so the
    // main log keeps it.
    const std::string failed = kStamp + "failed trade\n";
    EXPECT_EQ(Read(kMainLog), failed + kStamp + "写日志文件失败：.//log//errorLog.txt\n" + failed + failed);
}

// Lines "t<thread> <n>" of one file, by thread, in file order; false when a
// line of the file is no such line.
bool LinesByThread(const std::string& file, size_t stampLength, std::vector<std::vector<int>>& byThread)
{
    size_t at = 0;
    while (at < file.size()) {
        const size_t end = file.find('\n', at);
        if (end == std::string::npos)
            return false;
        const std::string line = file.substr(at, end - at);
        at = end + 1;
        int thread = 0;
        int number = 0;
        if (line.size() <= stampLength || std::sscanf(line.c_str() + stampLength, "t%d %d", &thread, &number) != 2 ||
            thread < 0 || static_cast<size_t>(thread) >= byThread.size())
            return false;
        byThread[static_cast<size_t>(thread)].push_back(number);
    }
    return true;
}

TEST_F(LogFilesTest, ClosingMidBurstLosesAndReordersNoLine)
{
    constexpr int kThreads = 3;
    constexpr int kLinesEach = 600;
    constexpr int kLinesPerTrade = 25;  // 72 requests: the main log keeps its name
    std::atomic<int> logged{0};
    std::vector<std::thread> trades;
    for (int t = 0; t < kThreads; ++t) {
        trades.emplace_back([t, &logged] {
            for (int i = 0; i < kLinesEach; ++i) {
                LogMessage(("t" + std::to_string(t) + " " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
                ++logged;
                // Every second trade of a thread fails: its text also goes to
                // the error log.
                if ((i + 1) % kLinesPerTrade == 0)
                    framelog::WriteLogFile((i / kLinesPerTrade) % 2 ? kLogFileError : kLogFileTradeEnd);
            }
        });
    }
    // The window closes while the trades go on, and again when they are done.
    while (logged < kThreads * kLinesEach / 3)
        std::this_thread::yield();
    framelog::CloseLog();
    for (std::thread& trade : trades)
        trade.join();
    framelog::CloseLog();
    EXPECT_EQ(framelog::MainLogPath(), kMainLog);

    std::vector<std::vector<int>> mainLines(kThreads);
    ASSERT_TRUE(LinesByThread(dir_.ReadFile(kMainLog), kStamp.size(), mainLines));
    std::vector<std::vector<int>> errorLines(kThreads);
    ASSERT_TRUE(LinesByThread(dir_.ReadFile(kErrorLog), kStamp.size(), errorLines));
    for (int t = 0; t < kThreads; ++t) {
        std::vector<int> all(kLinesEach);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(mainLines[static_cast<size_t>(t)], all) << "thread " << t;
        // The error log holds the pending texts the failures took: lines of
        // any thread, each at most once and in its order.
        const std::vector<int>& failed = errorLines[static_cast<size_t>(t)];
        EXPECT_TRUE(std::adjacent_find(failed.begin(), failed.end(), std::greater_equal<int>()) == failed.end())
            << "thread " << t;
    }
}

TEST_F(LogFilesTest, EndingTheProgramWritesThePendingTextFirst)
{
    std::vector<int> codes;
    std::string logAtEnd;
    framelog::SetEndProgramHook([&](int code) {
        codes.push_back(code);
        logAtEnd = Read(kMainLog);
    });
    LogMessage("配置文件中站点信息有误，请核对内容", nullptr, 0, kLogText);
    framelog::EndProgram(0);
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(logAtEnd, kStamp + "配置文件中站点信息有误，请核对内容\n");
}

TEST_F(LogTest, StartUpEndsWhenTheLogFolderCannotBeMade)
{
    dir_.WriteFile("log", "a file where the folder should be");
    testsupport::MessageRecorder messages;
    std::vector<int> codes;
    framelog::SetEndProgramHook([&](int code) { codes.push_back(code); });
    EXPECT_FALSE(framelog::InitLogFiles());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"建立Conf文件夹失败\r\n"});
    EXPECT_EQ(codes, std::vector<int>{0});
}

// A program that leaves by exit without closing the log ends cleanly, each
// time, with what it logged in the main log: the writer's thread never meets
// an object that the exit destroyed.
TEST_F(LogTest, AProgramThatLeavesWithoutClosingTheLogEndsCleanly)
{
    constexpr int kRuns = 30;
    constexpr int kWrites = 3;
    // Long enough that the pool keeps its buffer.
    const std::string text(2000, 'x');
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int run = 0; run < kRuns; ++run) {
        EXPECT_EXIT(
            {
                framelog::InitLogFiles();
                // Written texts go back to the pool before the last one.
                for (int write = 0; write < kWrites; ++write) {
                    if (write > 0)
                        framelog::FlushLogFiles();
                    LogMessage(text.c_str(), nullptr, 0, kLogText);
                    framelog::WriteLogFile(kLogFileTradeEnd);
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "run " << run;
    }
    std::string expected;
    for (int line = 0; line < kRuns * kWrites; ++line)
        expected += kStamp + text + "\n";
    EXPECT_EQ(dir_.ReadFile(kMainLog), expected);
}

TEST_F(LogTest, StartUpKeepsAnExistingLogFolder)
{
    dir_.WriteFile("log/ old.txt", "kept");
    testsupport::MessageRecorder messages;
    EXPECT_TRUE(framelog::InitLogFiles());
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(dir_.ReadFile("log/ old.txt"), "kept");
}

}  // namespace
