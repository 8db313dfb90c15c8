/*
 * Checks how text and frames become stamped log lines, and that those lines reach two places: the
 * queue the window shows and the pending text meant for the main log. LogMessage and HoldLogLine
 * put lines in; TakeDisplayLines drains the queue and WriteLogFile hands over the pending text,
 * and neither uses up what the other holds. The tests therefore often read the queue first and
 * compare the file with it afterwards. The fixture's clock stands still unless Advance moves it,
 * so whole strings can be compared, stamps included. The later tests add threads that log while
 * another drains, and lines that a thread holds back.
 */
#include "framelog/logmessage.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "framelog/briefdecode.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "logfixture.h"

namespace {

using framelogtest::LogTest;
using namespace std::chrono_literals;

// The fixture's start time as a line shows it. The two spaces at the end belong to the stamp, so a
// line with no content is exactly this string.
const std::string kStamp = "[2024-03-05 07:08:09:042]  ";

// Writes the pending text to a fresh main log and reads it back.
std::string MainLogText(const testsupport::TempWorkDir& dir)
{
    // Naming the main log comes first, since both the request and MainLogPath depend on it.
    EXPECT_TRUE(framelog::InitLogFiles());
    framelog::WriteLogFile(kLogFileTradeEnd);
    // The file is written on another thread; without this wait the read could come before the text
    // has arrived.
    framelog::FlushLogFiles();
    return dir.ReadFile(framelog::MainLogPath());
}

TEST_F(LogTest, EachKindFormatsItsLine)
{
    const unsigned char sent[] = {0xFF, 0xFF, 0x81, 0xC1, 0x0A, 0xFF};
    // For a frame the text argument plays no part. Each byte gives two lower-case hex digits and a
    // space, the last byte too, hence the space at the end of the expected line.
    LogMessage("ignored", sent, sizeof sent, kLogSent);
    LogMessage("交易端口连接成功！", nullptr, 0, kLogText);
    // A null text and a null frame of length 0 are both allowed: the line is still logged and
    // holds the stamp alone.
    LogMessage(nullptr, nullptr, 0, kLogText);
    LogMessage(nullptr, nullptr, 0, kLogSent);

    const auto lines = framelog::TakeDisplayLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, kStamp + "ff ff 81 c1 0a ff ");
    EXPECT_EQ(lines[0].kind, kLogSent);
    EXPECT_EQ(lines[1].text, kStamp + "交易端口连接成功！");
    EXPECT_EQ(lines[1].kind, kLogText);
    EXPECT_EQ(lines[2].text, kStamp);
    EXPECT_EQ(lines[3].text, kStamp);
    // The lines were already taken for display above, yet the file has all four, each closed by a
    // newline that the displayed text lacks.
    EXPECT_EQ(MainLogText(dir_), lines[0].text + "\n" + lines[1].text + "\n" + kStamp + "\n" + kStamp + "\n");
}

TEST_F(LogTest, ReceivedFrameCarriesItsArrivalAndTheLoggingMomentOnlyWithTheFlag)
{
    const unsigned char frame[] = {0xFF, 0xFF, 0x18, 0xB0, 0x00, 0xA8, 0xFF};
    // The frame arrived 250 ms before the thread logs it.
    framelog::NoteFrameArrival(framelogtest::kStart);
    // Sets the two moments apart: arrival stays at 09:042 while the logging moment becomes 042 +
    // 250 = 292 ms.
    Advance(250ms);
    const std::string arrival = kStamp;
    const std::string logged = "[2024-03-05 07:08:09:292]  ";

    struct Case {
        int flag;
        std::string expected;
    };
    // Any value but 0 has to count as set, so 7 gives the same line as 1. The logging moment comes
    // first, then the arrival; with 0 the arrival stands alone.
    const Case cases[] = {
        {0, arrival + "ff ff 18 b0 00 a8 ff "},
        {1, logged + arrival + "ff ff 18 b0 00 a8 ff "},
        {7, logged + arrival + "ff ff 18 b0 00 a8 ff "},
    };
    // The arrival was noted once, before the loop, and has to serve all three lines.
    for (const Case& c : cases) {
        g_bReadTimeFlag = c.flag;
        LogMessage("ignored", frame, sizeof frame, kLogReceived);
        const auto lines = framelog::TakeDisplayLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.expected) << "read_timeflag " << c.flag;
        EXPECT_EQ(lines[0].kind, kLogReceived);
    }
}

TEST_F(LogTest, StampsFollowTheClockAcrossSecondsDaysAndBack)
{
    struct Case {
        std::chrono::milliseconds step;
        std::string stamp;
    };
    // The steps add up, each case starting where the one before ended: 07:08:10:000 plus
    // 16:51:49:999 gives 23:59:59:999, and 1 ms more turns the date. The negative steps require
    // stamps to follow the clock backwards as well. The last goes back 366 days because 29
    // February 2024 lies in between, which lands on the same day of 2023.
    const Case cases[] = {
        {0ms, "[2024-03-05 07:08:09:042]  "},
        {957ms, "[2024-03-05 07:08:09:999]  "},
        {1ms, "[2024-03-05 07:08:10:000]  "},
        {16h + 51min + 49s + 999ms, "[2024-03-05 23:59:59:999]  "},
        {1ms, "[2024-03-06 00:00:00:000]  "},
        {-2ms, "[2024-03-05 23:59:59:998]  "},
        {-24h * 366, "[2023-03-05 23:59:59:998]  "},
    };
    for (const Case& c : cases) {
        Advance(c.step);
        LogMessage("x", nullptr, 0, kLogText);
        const auto lines = framelog::TakeDisplayLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.stamp + "x");
    }
}

TEST_F(LogTest, ArrivalBelongsToTheThreadThatTookTheFrame)
{
    const unsigned char frame[] = {0xFF, 0xFF, 0x18, 0xB0};
    // One second before the start, so this thread's arrival reads 08:042, while the lines below
    // are logged at 09:047.
    framelog::NoteFrameArrival(framelogtest::kStart - 1s);
    Advance(5ms);
    // Another thread that never took a frame: its arrival is unknown and the
    // logging moment stands in; the flag then shows the same moment twice.
    g_bReadTimeFlag = 1;
    // Joining at once puts this line first in the queue, so the expected order is certain.
    std::thread([&] { LogMessage(nullptr, frame, sizeof frame, kLogReceived); }).join();
    LogMessage(nullptr, frame, sizeof frame, kLogReceived);
    // The stamp stays with the frame taken last, for every line of it.
    LogMessage(nullptr, frame, sizeof frame, kLogReceived);

    const std::string logged = "[2024-03-05 07:08:09:047]  ";
    const std::string arrival = "[2024-03-05 07:08:08:042]  ";
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                               logged + logged + "ff ff 18 b0 ",
                               logged + arrival + "ff ff 18 b0 ",
                               logged + arrival + "ff ff 18 b0 ",
                           }));
}

TEST_F(LogTest, BriefDecodeChoosesReceivedB2B5AndB6)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> frame;
        int startBytes;
        bool wanted;
    };
    // The byte that decides sits at index startBytes + 1 and the status of a B2 at startBytes + 6.
    // With two start bytes these are 3 and 8, with one they are 2 and 7. A B2 is refused only when
    // that status is present and is 80; cut short before it, the frame is still wanted. In the
    // last case the wrong count makes index 3 hold 1, which is none of the wanted kinds.
    const Case cases[] = {
        {"B2 with status 00", {0xFF, 0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x00, 0x55}, 2, true},
        {"B2 heartbeat", {0xFF, 0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x80, 0x55}, 2, false},
        {"B2 heartbeat with status last", {0xFF, 0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x80}, 2, false},
        {"B2 cut before its status", {0xFF, 0xFF, 0x18, 0xB2, 1, 2, 3, 4}, 2, true},
        {"B2 of four bytes", {0xFF, 0xFF, 0x18, 0xB2}, 2, true},
        {"B5", {0xFF, 0xFF, 0x18, 0xB5, 0x80}, 2, true},
        {"B6", {0xFF, 0xFF, 0x18, 0xB6}, 2, true},
        {"B3", {0xFF, 0xFF, 0x18, 0xB3, 1, 2, 3, 4, 0x00}, 2, false},
        {"three bytes", {0xFF, 0xFF, 0x18}, 2, false},
        {"no bytes", {}, 2, false},
        {"one start byte B2", {0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x00, 0x55}, 1, true},
        {"one start byte B2 heartbeat", {0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x80, 0x55}, 1, false},
        {"one start byte B5", {0xFF, 0x18, 0xB5}, 1, true},
        {"one start byte B2 read as two", {0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x00, 0x55}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(framelog::WantsBriefDecode(c.frame.data(), static_cast<int>(c.frame.size()), c.startBytes), c.wanted)
            << c.what;
    // The length claims ten bytes, so the null pointer itself has to be tested before any byte is
    // read.
    EXPECT_FALSE(framelog::WantsBriefDecode(nullptr, 10, 2));
}

TEST_F(LogTest, BriefDecodeFollowsItsFrameInTheListOnly)
{
    std::atomic<int> startBytes{2};
    std::vector<int> decodedLengths;
    // The first function fills in the brief text, the second tells how many start bytes a frame
    // has at present.
    framelog::SetBriefDecodeHook({
        [&](std::string& text, const unsigned char* frame, int length) {
            decodedLengths.push_back(length);
            // Shows which byte was reached: B5 at index 3 prints as 181, and B6 at index 2, with
            // one start byte, prints as 182.
            text = "brief of " + std::to_string(frame[startBytes + 1]) + "\n";
        },
        [&] { return startBytes.load(); },
    });
    const unsigned char b5[] = {0xFF, 0xFF, 0x18, 0xB5, 0x00, 0xFF};
    const unsigned char heartbeat[] = {0xFF, 0xFF, 0x18, 0xB2, 1, 2, 3, 4, 0x80, 0x00, 0xFF};
    const unsigned char singleB6[] = {0xFF, 0x18, 0xB6, 0xFF};
    LogMessage(nullptr, b5, sizeof b5, kLogReceived);
    LogMessage(nullptr, heartbeat, sizeof heartbeat, kLogReceived);
    // A sent frame or a text never gets one.
    LogMessage(nullptr, b5, sizeof b5, kLogSent);
    LogMessage("B5", b5, sizeof b5, kLogText);
    // The B5 frame must have been decoded before this change. Decoded later, with one start byte,
    // it would show index 2, which is 18 hex, and read "brief of 24".
    startBytes = 1;
    LogMessage(nullptr, singleB6, sizeof singleB6, kLogReceived);

    const auto lines = framelog::TakeDisplayLines();
    // Five logged lines and two briefs, each brief directly behind its frame.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, kStamp + "ff ff 18 b5 00 ff ");
    EXPECT_EQ(lines[1].text, "brief of 181\n");
    EXPECT_EQ(lines[1].kind, kLogText);
    EXPECT_EQ(lines[2].text, kStamp + "ff ff 18 b2 01 02 03 04 80 00 ff ");
    EXPECT_EQ(lines[3].kind, kLogSent);
    EXPECT_EQ(lines[4].text, kStamp + "B5");
    EXPECT_EQ(lines[5].text, kStamp + "ff 18 b6 ff ");
    EXPECT_EQ(lines[6].text, "brief of 182\n");
    // The hook ran for the two chosen frames only, and was given their full lengths, start bytes
    // included.
    EXPECT_EQ(decodedLengths, (std::vector<int>{6, 4}));

    const std::string log = MainLogText(dir_);
    EXPECT_EQ(log.find("brief"), std::string::npos);
    EXPECT_EQ(log, lines[0].text + "\n" + lines[2].text + "\n" + lines[3].text + "\n" + lines[4].text + "\n" +
                       lines[5].text + "\n");
}

TEST_F(LogTest, ReadyHookFiresWhenTheQueueStopsBeingEmpty)
{
    std::atomic<int> calls{0};
    // A limit of 0 takes no line, so the hook can reach into the queue without emptying it and
    // upsetting the count of calls below.
    framelog::SetDisplayLinesReadyHook([&] {
        ++calls;
        // The hook may look at the queue: it is called outside the log lock.
        EXPECT_TRUE(framelog::TakeDisplayLines(0).empty());
    });
    LogMessage("a", nullptr, 0, kLogText);
    LogMessage("b", nullptr, 0, kLogText);
    EXPECT_EQ(calls, 1);
    // Taking one of two lines leaves "b" behind, so "c" joins a queue that is not empty and the
    // hook stays quiet. Only after the next take has emptied it does "d" fire the hook again.
    EXPECT_EQ(framelog::TakeDisplayLines(1).size(), 1u);
    LogMessage("c", nullptr, 0, kLogText);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TakeTexts().size(), 2u);
    LogMessage("d", nullptr, 0, kLogText);
    EXPECT_EQ(calls, 2);
}

TEST_F(LogTest, ThreadsLoggingAtOnceKeepEveryLineInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 3000;  // far beyond the window's old 100-line ring
    std::atomic<bool> done{false};
    // Filled by the window thread alone until it is joined and by the test's own thread
    // afterwards, so it needs no lock.
    std::vector<std::string> shown;
    // The window drains while the threads log, as its timer would.
    std::thread window([&] {
        while (!done) {
            // A limit that does not divide the line count makes takes end at places unrelated to
            // the threads' own batches.
            for (auto& line : framelog::TakeDisplayLines(37))
                shown.push_back(std::move(line.text));
        }
    });
    std::vector<std::thread> loggers;
    for (int t = 0; t < kThreads; ++t) {
        loggers.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) {
                const std::string text = "t" + std::to_string(t) + " " + std::to_string(i);
                LogMessage(text.c_str(), nullptr, 0, kLogText);
            }
        });
    }
    for (auto& logger : loggers)
        logger.join();
    // Set only once the loggers are joined. The window may still leave with lines in the queue,
    // which the take after its join collects.
    done = true;
    window.join();
    for (auto& line : framelog::TakeDisplayLines())
        shown.push_back(std::move(line.text));

    ASSERT_EQ(shown.size(), static_cast<size_t>(kThreads * kLinesEach));
    std::vector<int> next(kThreads, 0);
    std::string expectedLog;
    for (const std::string& line : shown) {
        ASSERT_EQ(line.compare(0, kStamp.size(), kStamp), 0) << line;
        // Reads the single digit after the "t", which is enough for up to ten threads.
        const int t = line[kStamp.size() + 1] - '0';
        // next[t] is the number due from thread t, so a lost, repeated or swapped line fails where
        // it occurs: "t2 2" straight after "t2 0" fails because 1 is due.
        ASSERT_EQ(line.substr(kStamp.size()), "t" + std::to_string(t) + " " + std::to_string(next[t])) << line;
        ++next[t];
        expectedLog += line + "\n";
    }
    // The pending text holds the same lines in the same order.
    const std::string log = MainLogText(dir_);
    // Comparing sizes and then a plain bool keeps a failure from printing two texts of 12000 lines
    // each.
    EXPECT_EQ(log.size(), expectedLog.size());
    EXPECT_TRUE(log == expectedLog);
}

TEST_F(LogTest, ALineLoggedAfterAnotherThreadsLineComesAfterIt)
{
    // Two threads take turns, each logging only once the other's line is
    // handed over, while the window drains: the list and the log alternate.
    constexpr int kTurns = 2000;
    std::mutex mutex;
    std::condition_variable turned;
    // The number of the line due next, read and changed only under the mutex.
    int turn = 0;
    std::atomic<bool> done{false};
    std::vector<std::string> shown;
    std::thread window([&] {
        while (!done) {
            for (auto& line : framelog::TakeDisplayLines(7))
                shown.push_back(std::move(line.text));
        }
    });
    std::vector<std::thread> players;
    for (int player = 0; player < 2; ++player) {
        players.emplace_back([&, player] {
            // Player 0 logs the even numbers and player 1 the odd ones.
            for (int i = player; i < kTurns; i += 2) {
                std::unique_lock lock(mutex);
                turned.wait(lock, [&] { return turn == i; });
                // The log call runs without the mutex, so the log has to keep the order by itself.
                // The other player still waits, because turn moves on only after the call has
                // returned.
                lock.unlock();
                LogMessage(std::to_string(i).c_str(), nullptr, 0, kLogText);
                lock.lock();
                ++turn;
                turned.notify_all();
            }
        });
    }
    for (auto& player : players)
        player.join();
    done = true;
    window.join();
    for (auto& line : framelog::TakeDisplayLines())
        shown.push_back(std::move(line.text));

    ASSERT_EQ(shown.size(), static_cast<size_t>(kTurns));
    std::string expectedLog;
    for (int i = 0; i < kTurns; ++i) {
        ASSERT_EQ(shown[static_cast<size_t>(i)], kStamp + std::to_string(i));
        expectedLog += kStamp + std::to_string(i) + "\n";
    }
    EXPECT_TRUE(MainLogText(dir_) == expectedLog);
}

TEST_F(LogTest, TheLinesOfAThreadThatEndedAreStillShownAndWritten)
{
    // The join ends the thread before anything is taken, so its line has to outlive the thread
    // that logged it.
    std::thread([] { LogMessage("from a thread now gone", nullptr, 0, kLogText); }).join();
    LogMessage("after it", nullptr, 0, kLogText);

    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{kStamp + "from a thread now gone", kStamp + "after it"}));
    EXPECT_EQ(MainLogText(dir_), kStamp + "from a thread now gone\n" + kStamp + "after it\n");
}

TEST_F(LogTest, HeldLinesGoOutInTheirPlaceWithTheStampsOfWhenTheyWereHeld)
{
    const unsigned char received[] = {0xFF, 0xFF, 0x18, 0xB3, 0xAA};
    const unsigned char sent[] = {0xFF, 0xFF, 0x81, 0xC1, 0xBB};
    g_bReadTimeFlag = 1;
    framelog::NoteFrameArrival(framelogtest::kStart);
    Advance(5ms);
    framelog::HoldLogLine(received, sizeof received, kLogReceived);
    Advance(3ms);
    framelog::HoldLogLine(sent, sizeof sent, kLogSent);
    Advance(2ms);
    // Another thread's line is not held up by them.
    std::thread([] { LogMessage("other thread", nullptr, 0, kLogText); }).join();
    // The two held lines stay back with the thread that holds them, although they are older than
    // this one.
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"[2024-03-05 07:08:09:052]  other thread"});

    // A third held line lets the first two out before it; a line logged
    // lets every held one out before it.
    framelog::HoldLogLine(received, 2, kLogReceived);
    Advance(1ms);
    LogMessage("next", nullptr, 0, kLogText);
    // Held at 047, 050 and 052 ms and let out at 053, the lines keep the moments at which they
    // were held. The received ones also carry the arrival at 042, as the flag is set; the sent one
    // has a single stamp.
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{
                               "[2024-03-05 07:08:09:047]  " + kStamp + "ff ff 18 b3 aa ",
                               "[2024-03-05 07:08:09:050]  ff ff 81 c1 bb ",
                               "[2024-03-05 07:08:09:052]  " + kStamp + "ff ff ",
                               "[2024-03-05 07:08:09:053]  next",
                           }));
    // Nothing is held any more, so a release must not show a line a second time.
    framelog::ReleaseHeldLines();
    EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(LogTest, ALogFileRequestTakesTheHeldLinesAndADropDropsThem)
{
    const unsigned char frame[] = {0xFF, 0xFF, 0x18, 0xB3};
    ASSERT_TRUE(framelog::InitLogFiles());
    framelog::HoldLogLine(frame, sizeof frame, kLogReceived);
    // The request first lets out the line this thread holds and then drops it with the pending
    // text. Otherwise it would turn up in the file with the next request.
    framelog::WriteLogFile(kLogFileDrop);
    // A length of 2 makes this line differ from the dropped one, so the file shows which of them
    // was kept.
    framelog::HoldLogLine(frame, 2, kLogReceived);
    framelog::WriteLogFile(kLogFileTradeEnd);
    framelog::FlushLogFiles();

    EXPECT_EQ(dir_.ReadFile(framelog::MainLogPath()), kStamp + "ff ff \n");
    // A drop concerns the file only: the window still gets both lines.
    EXPECT_EQ(TakeTexts(), (std::vector<std::string>{kStamp + "ff ff 18 b3 ", kStamp + "ff ff "}));
}

}  // namespace
