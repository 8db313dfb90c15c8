/*
 * Runs the location cycle test against a simulated controller: OnStartCycle sends the start
 * command and opens the log, the receiver's thread handles the incoming frames, and its results
 * arrive through a callback in results_. While a cycle runs, good frames add to the angle and
 * position series and to the log, which is written in hundreds and completed when the test stops.
 * OnStartCycle is also the stop button, so a second press ends a running cycle. SendFrames waits
 * for the thread to catch up, so that the log and the shared series can be read afterwards.
 */
#include "benchdialogs/location/locationtest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "benchdialogs/location/locationframebuilder.h"
#include "benchdialogs/location/locationrecv.h"
#include "engine/trade/tradecontrol.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "support/messagerecorder.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"
#include "support/eventually.h"

using namespace engine::trade;

namespace locationtest {
namespace {

using testsupport::SimulatedRsu;
using Texts = std::vector<std::string>;

constexpr int kPatienceMs = 5000;
const char* const kHeader = "BeaconID\tx(真实值)\ty(真实值)\tx(测试值)\ty(测试值)\t横向平均角度\t纵向平均角度\n";

using testsupport::Eventually;

// Keeps the newline on a line and drops a last piece without one: "a\nb" gives just "a\n". A
// half-written line is therefore not counted.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start + 1));
    return lines;
}

// A controller in location-test mode on a real pseudo-terminal, with the
// test's receive thread reading the bench's side.
class LocationCycleTest : public ::testing::Test {
protected:
    LocationCycleTest()
    {
        framelog::ResetLogState();
        ResetLocationTest();
        // A relative path: dir_ is built before this body runs, so the folder lands in the
        // temporary working directory.
        std::filesystem::create_directory("AutoTestLog");
        rsu_ = SimulatedRsu::Serial();
        g_nTransport = 0;
        EXPECT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), rsulink::TradePort), 0);
        receiver_.Start([this](LocationFrameResult result) {
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(result));
        });
    }
    ~LocationCycleTest() override
    {
        // The thread must end here, in the destructor body. mutex_ and results_ are declared after
        // receiver_ and so are destroyed before it, and a callback arriving then would use dead
        // objects.
        receiver_.Stop();
        rsulink::SerialClose(rsulink::TradePort);
        ResetLocationTest();
        framelog::ResetLogState();
    }

    static CycleInputs Inputs(const std::string& frameCount)
    {
        return {{"-10", "10", "-10", "10"}, frameCount, "1.5", "2.5"};
    }

    size_t Results()
    {
        std::lock_guard lock(mutex_);
        return results_.size();
    }

    // Frames with horizontal mean angles first, first + 1, ... in hundredths
    // of whole degrees; waits until the thread has handled each of them.
    void SendFrames(int count, int first = 0)
    {
        for (int i = 0; i < count; ++i) {
            ScriptedLocationFrame scripted;
            scripted.horizontalMean = (first + i) * 100;
            scripted.verticalMean = -1234;
            ASSERT_TRUE(rsu_->Send(LocationBody(scripted)));
            // Waits after 50 frames and after the last one, so at most 50 are under way. With 150
            // handled before, the first wait of the next call is for 200 results.
            if (i % 50 == 49 || i == count - 1) {
                const size_t wanted = handled_ + static_cast<size_t>(i + 1);
                ASSERT_TRUE(Eventually([&] { return Results() >= wanted; }));
            }
        }
        // A failed ASSERT above returns from this function only, not from the test, and leaves
        // handled_ as it was.
        handled_ += static_cast<size_t>(count);
    }

    std::string LogFile() const { return dir_.ReadFile("AutoTestLog/Dbf_record.log"); }

    std::optional<std::string> LastButtonText()
    {
        std::lock_guard lock(mutex_);
        for (auto it = results_.rbegin(); it != results_.rend(); ++it)
            if (it->cycleButtonText)
                return it->cycleButtonText;
        return std::nullopt;
    }

    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
    std::unique_ptr<SimulatedRsu> rsu_;
    LocationReceiver receiver_;
    std::mutex mutex_;  // guards results_
    std::vector<LocationFrameResult> results_;
    size_t handled_ = 0;
};

TEST_F(LocationCycleTest, AThousandFramesAreLoggedInHundredsAndTheTestStopsItself)
{
    const CycleResult started = OnStartCycle(Inputs("1000"));
    EXPECT_EQ(started.messages, Texts{});
    EXPECT_EQ(started.cycleButtonText, "停止循环测试");
    const auto command = rsu_->WaitFrameOfType(0x71, kPatienceMs);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->body, (Bytes{0x71, 0x03}));
    EXPECT_EQ(LogFile(), kHeader);

    SendFrames(150);
    std::vector<std::string> lines = Lines(LogFile());
    ASSERT_EQ(lines.size(), 101u);  // flushed at 100, the other 50 held
    // The mean angles are sent in hundredths: 0 and -1234 show as 0.00 and -12.34.
    EXPECT_EQ(lines[1], "11 22 33 44 \t1.50\t\t2.50\t\t1.50\t\t3.20\t\t0.00\t\t-12.34\n");
    EXPECT_EQ(lines[100], "11 22 33 44 \t1.50\t\t2.50\t\t1.50\t\t3.20\t\t99.00\t\t-12.34\n");

    // Goes on at 150, so that the 1000th frame carries angle 999.
    SendFrames(850, 150);
    const auto stop = rsu_->WaitFrameOfType(0x71, kPatienceMs);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->body, (Bytes{0x71, 0x04}));
    EXPECT_EQ(LastButtonText(), "开始循环测试");
    EXPECT_EQ(g_bLocationCycleRun, 0);
    lines = Lines(LogFile());
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[1000], "11 22 33 44 \t1.50\t\t2.50\t\t1.50\t\t3.20\t\t999.00\t\t-12.34\n");
    std::lock_guard lock(g_locationMutex);
    EXPECT_EQ(g_nAngleSampleCount, 1000);
    EXPECT_EQ(g_nAngleSeries[0][999], 999);
    EXPECT_EQ(g_nAngleSeries[1][999], -12);
    EXPECT_EQ(g_fPositionSeries[1][999], 3.2f);
    EXPECT_EQ(messages_.texts(), Texts{});
}

TEST_F(LocationCycleTest, LinesAfterTheLastFullHundredAreWrittenWhenTheTestStops)
{
    OnStartCycle(Inputs("1050"));
    SendFrames(1050);
    ASSERT_TRUE(rsu_->WaitFrameOfType(0x71, kPatienceMs));  // 71 03
    ASSERT_TRUE(rsu_->WaitFrameOfType(0x71, kPatienceMs));  // 71 04
    EXPECT_EQ(Lines(LogFile()).size(), 1051u);
}

TEST_F(LocationCycleTest, TheOperatorStopsARunningTestWhateverTheCountNowSays)
{
    OnStartCycle(Inputs("2000"));
    SendFrames(130);
    // As a start, 12 would be refused. It has no effect here, because the press stops the running
    // cycle.
    const CycleResult stopped = OnStartCycle(Inputs("12"));
    EXPECT_EQ(stopped.messages, Texts{});
    EXPECT_EQ(stopped.cycleButtonText, "开始循环测试");
    ASSERT_TRUE(rsu_->WaitFrameOfType(0x71, kPatienceMs));
    const auto stop = rsu_->WaitFrameOfType(0x71, kPatienceMs);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->body, (Bytes{0x71, 0x04}));
    // 100 lines were written at the full hundred; the stop adds the 30 still held, and the header
    // makes 131.
    EXPECT_EQ(Lines(LogFile()).size(), 131u);
    // The press clears the collection, so there is nothing to plot yet.
    EXPECT_EQ(CheckAngleCollection("1000"), "目前采集个数小于1000，次数较少，请稍后再查看");
    // Frames now only show.
    SendFrames(5);
    EXPECT_EQ(Lines(LogFile()).size(), 131u);
}

TEST_F(LocationCycleTest, AFrameWithOverlongCountsIsDroppedWithALogLineAndNotRecorded)
{
    OnStartCycle(Inputs("1000"));
    SendFrames(3);
    ScriptedLocationFrame overlong;
    // A length in bytes, 04 b0 in the frame, at two bytes a sample: 1200 / 2 = 600, over the limit
    // of 512.
    overlong.l1 = 1200;
    framelog::TakeDisplayLines();
    ASSERT_TRUE(rsu_->Send(LocationBody(overlong)));
    // The dropped frame still yields a result. Uncounted, it would let the next SendFrames return
    // before its own frame is handled.
    ++handled_;
    std::vector<std::string> texts;
    // The two lines may turn up in different polls, so they are gathered until both are there.
    ASSERT_TRUE(Eventually([&] {
        for (const framelog::DisplayLine& line : framelog::TakeDisplayLines())
            texts.push_back(line.text);
        return texts.size() >= 2;
    }));
    EXPECT_NE(texts[0].find("ff ff 80 81 00 04 b0 "), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1].substr(texts[1].find("]  ") + 3),
              "定位帧采样个数超出缓存（横向600个，纵向0个，最多512个），已丢弃");
    SendFrames(1, 3);
    std::lock_guard lock(g_locationMutex);
    EXPECT_EQ(g_nLocationFramesTaken, 4);
}

TEST_F(LocationCycleTest, AStartIsRefusedOrWarnedAsItsInputsAndFilesAllow)
{
    struct Case {
        CycleInputs inputs;
        bool removeFolder;
        Texts messages;
        bool started;
    };
    // The refused rows come first: were a cycle running, the next OnStartCycle would stop it
    // instead of checking its inputs. 999 is refused and 1000 accepted. A missing log folder is
    // reported but does not prevent the start.
    const Case cases[] = {
        {Inputs("999"), false, {"请输入大于1000点的采集帧数"}, false},
        {Inputs("abc"), false, {"请输入大于1000点的采集帧数"}, false},
        {{{"", "", "", ""}, "1000", "", "2"}, false, {"请输入X坐标"}, false},
        {{{"", "", "", ""}, "1000", "1", ""}, false, {"请输入Y坐标"}, false},
        {Inputs("1000"), true, {"Dbf_record.log文件打开失败，数据记录失败"}, true},
    };
    for (const Case& c : cases) {
        if (c.removeFolder)
            std::filesystem::remove_all("AutoTestLog");
        const CycleResult result = OnStartCycle(c.inputs);
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_EQ(g_bLocationCycleRun.load() != 0, c.started);
    }
    // The start without a log folder still sent its command and runs.
    const auto start = rsu_->WaitFrameOfType(0x71, kPatienceMs);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->body, (Bytes{0x71, 0x03}));
    // 100 frames bring the first write of lines to the log, which fails. The thread reports that
    // in its result, so the message recorder stays empty.
    SendFrames(100);
    EXPECT_EQ(messages_.texts(), Texts{});
    // Taken only after SendFrames, which locks mutex_ itself through Results and would deadlock.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(results_.back().message, "Dbf_record.log文件打开失败，数据记录失败");
}

TEST_F(LocationCycleTest, AStartWhoseCommandCannotGoOutCountsAsStarted)
{
    rsulink::SerialClose(rsulink::TradePort);
    const CycleResult result = OnStartCycle(Inputs("1000"));
    EXPECT_EQ(result.messages, Texts{"开始循环测试指令发送失败"});
    EXPECT_EQ(result.cycleButtonText, "停止循环测试");
    EXPECT_EQ(g_bLocationCycleRun, 1);
}

TEST_F(LocationCycleTest, StoppingTheReceiverEndsItsThread)
{
    EXPECT_EQ(RunningLocationThreads(), 1);
    // The destructor calls Stop again, so it has to bear a second call.
    receiver_.Stop();
    EXPECT_EQ(RunningLocationThreads(), 0);
    EXPECT_EQ(g_bLocationRun, 0);
}

}  // namespace
}  // namespace locationtest
