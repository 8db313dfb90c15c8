#include "engine/trade/tradethread.h"

#include <cstring>
#include <mutex>
#include <sstream>

#include "perftest/commdatacapture.h"
#include "perftest/perftestconfig.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"
#include "engine/trade/endoftrade.h"
#include "platform/cryptodll.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"
#include "tradefixture.h"

using namespace engine::trade;
using namespace perftest;

namespace tradetest {
namespace {

// The built-in station settings, no pause after a trade, and a TAC key.
const std::string kConfigWithTacKey =
    "[TRANS]\nblack_list=0000000000000003\ngray_list=0000000000000001\nsleep_time=0\nopenlight_time=1000\n"
    "[stationinfo]\nCardDivFactor=11 22 33 44 55 66 77 88\nOBUDivFactor=B1 B1 BE A9 B1 B1 BE A9\n"
    "net_num=11 01\nserial_num=00 00 00 00\nchannel_num=4\ncost_money=00 00 00 01\nstation_num=00 01\n"
    "sign_num=11 22 33 44 55 66 77 88 99\nstaff_num=01 02 03\nclass_num=88\n"
    "[TAC]\ntac_key=3A5F0C17E2B94D6871C0D2A4953B8E6F\n";

// The national C0 under the panel's defaults, with the lane code.
Bytes NationalC0(unsigned char laneCode)
{
    return C0Body({laneCode, 0x00, 0x10, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00});
}

Bytes Prefix(const Bytes& bytes, size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size())));
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The frame type of every frame line in a log text, in its order.
std::string FrameTypes(const std::string& log)
{
    std::string types;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string frame = line.substr(std::min(line.size(), kStamp.size()));
        if (StartsWith(line, kStamp) && StartsWith(frame, "ff ff ") && frame.size() >= 11)
            types += (types.empty() ? "" : " ") + frame.substr(9, 2);
    }
    return types;
}

// An entry lane answers the card with C3 and keeps nothing of the trade in
// the main log while "保存全部日志" is clear.
TEST_P(TradeOverEachLink, EntryLaneTradeWritesTheCardWithC3)
{
    g_perfTestConfig.byEnable[kTestBootReport] = 1;
    g_perfTestConfig.nBootCount = 5;
    Connect();

    // The power-on report gets a C0 made from the clock and the panel.
    auto c0 = Exchange({0xB0, 0x00}, 0xC0, kPowerOnRsctl);
    ASSERT_TRUE(c0);
    EXPECT_EQ(c0->body, NationalC0(3));
    EXPECT_EQ(g_perfTestConfig.nBootTaken, 1);
    EXPECT_EQ(g_nBootReports, 1);

    auto c1 = Exchange(B2Body(), 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->body, C1Body());
    EXPECT_EQ(Exchange(B3Body(), 0xC1)->body, C1Body());
    auto c3 = Exchange(B4Body(), 0xC3);
    ASSERT_TRUE(c3);
    EXPECT_EQ(c3->body.size(), 60u);
    EXPECT_EQ(Prefix(c3->body, 24), (Bytes{0xC3, 0x01, 0x02, 0x03, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                           0x88, 0x00, 0x00, 0x00, 0x00, 0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}));
    EXPECT_EQ(Exchange(B5Body(), 0xC1)->body, C1Body());

    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    StopTradeThread();
    EXPECT_EQ(g_nTradeTotal, 1);
    EXPECT_EQ(g_nTradeSuccess, 1);
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    EXPECT_TRUE(HasLine(kStamp + "交易总次数1,成功总次数1"));
    const auto& lines = Lines();
    const auto timeLine = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return StartsWith(l, kStamp + "交易时间"); });
    ASSERT_NE(timeLine, lines.end());
    EXPECT_TRUE(EndsWith(*timeLine, "ms"));
    EXPECT_FALSE(HasLine(kStamp + "发送关闭天线指令\n"));
    // Nothing after the trade: no antenna frame with "开关天线" clear.
    EXPECT_TRUE(FramesUntilQuiet(100).empty());
    EXPECT_FALSE(MainLogExists());
    EXPECT_EQ(ErrorLog(), "");
}

// An exit lane debits the card with C6; "保存全部日志" puts the whole trade
// into the main log and "开关天线" switches the antenna off at its end.
TEST_P(TradeOverEachLink, ExitLaneTradeDebitsTheCardWithC6)
{
    g_options.saveAllLog.checked = true;
    g_options.antenna.checked = true;
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    Connect();

    ASSERT_EQ(Exchange({0xB0, 0x00}, 0xC0, kPowerOnRsctl)->body, NationalC0(4));
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    ASSERT_TRUE(Exchange(B3Body(), 0xC1));
    auto c6 = Exchange(B4Body(), 0xC6);
    ASSERT_TRUE(c6);
    EXPECT_EQ(c6->body.size(), 64u);
    // OBUID, division factor, trade sequence, the amount of 0.01 元 and the
    // trade time.
    EXPECT_EQ(Prefix(c6->body, 28),
              (Bytes{0xC6, 0x01, 0x02, 0x03, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x00,
                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}));
    ASSERT_TRUE(Exchange(B5Body(), 0xC1));
    auto off = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->body, (Bytes{0x4C, 0x00}));

    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    StopTradeThread();
    EXPECT_TRUE(HasLine(kStamp + "发送关闭天线指令\n"));
    const std::string log = MainLog();
    for (const std::string& expected :
         {kStamp + "交易总次数1,成功总次数1\n", kStamp + kEndBanner + "\n", kStamp + "发送关闭天线指令\n\n",
          // the B5 as received, and the antenna-off frame as sent
          kStamp + "ff ff 80 b5 01 02 03 04 00 01 02 03 04 05 06 20 24 03 05 07 08 09 00 e7 a4 ed 67"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected;
    // Each frame's line stands before its reply's, in the order they
    // crossed the link.
    EXPECT_EQ(FrameTypes(log), "b0 c0 b2 c1 b3 c1 b4 c6 b5 c1 4c");
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_EQ(g_nTradeSuccess, 1);
}

INSTANTIATE_TEST_SUITE_P(Links, TradeOverEachLink, ::testing::Values(Transport::Serial, Transport::Tcp),
                         TransportName);

class TradeThreadTest : public TradeTest {};

TEST_F(TradeThreadTest, AnOrdinaryB0IsCapturedAndLeftToTheVariant)
{
    g_perfTestConfig.byEnable[kTestInterference] = 1;
    Connect();
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00, 0x11}, 0x80));
    ASSERT_TRUE(Eventually([] { return g_interferenceSamples.WriteIndex() == 1; }));
    // The national-standard B0 step answers only power-on reports.
    EXPECT_TRUE(FramesUntilQuiet().empty());
    const InterferenceEntry entry = g_interferenceSamples.At(0);
    EXPECT_EQ(entry.length, 8);
    EXPECT_EQ(Bytes(entry.bytes.begin(), entry.bytes.begin() + 8),
              (Bytes{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x11, 0x21, 0xFF}));
}

TEST_F(TradeThreadTest, ANonZeroStatusStopsTheTradeWithC2)
{
    Connect();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    auto c2 = Exchange(B3Body(0x05), 0xC2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->body, (Bytes{0xC2, 0x01, 0x02, 0x03, 0x04, 0x00}));

    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    const std::string failed = kStamp + "交易失败\n交易总次数1,成功总次数0";
    EXPECT_TRUE(HasLine(failed));
    ASSERT_TRUE(Eventually([&] { return ErrorLog().find(kFailedBanner) != std::string::npos; }));
    StopTradeThread();
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    // The failure's text goes to the error log and to the main log alike.
    EXPECT_EQ(MainLog(), ErrorLog());
    EXPECT_NE(ErrorLog().find(failed + "\n"), std::string::npos);
}

TEST_F(TradeThreadTest, AFrameOfTheWrongLengthFailsTheTradeWithoutAReply)
{
    Connect();
    Bytes longB2 = B2Body();
    longB2.push_back(0x00);
    ASSERT_TRUE(rsu_->Send(longB2));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B2长度错误:协议解析长度41,实际接收长度42"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(g_nTradeTotal, 0);
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
}

TEST_F(TradeThreadTest, AHeartbeatB2MakesTheBenchIdleWhateverItsLength)
{
    Connect();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    Bytes heartbeat = B2Body(0x80);
    heartbeat.resize(10);
    ASSERT_TRUE(rsu_->Send(heartbeat));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    ASSERT_TRUE(Eventually([] { return g_byTradeState == kTradeStateIdle; }));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    // The trade under way is failed first; the heartbeat itself is no error.
    EXPECT_EQ(CountLines(kStamp + "交易失败\n交易总次数1,成功总次数0"), 1);
    EXPECT_FALSE(HasLine(kStamp + "接收B2长度错误:协议解析长度41,实际接收长度15"));
    EXPECT_EQ(g_nTradeTotal, 1);
}

TEST_F(TradeThreadTest, AFrameOutOfStateFailsTheTradeAndIsHandledAllTheSame)
{
    Connect();
    auto c1 = Exchange(B3Body(), 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->body, C1Body());
    ASSERT_TRUE(Eventually([] { return g_byTradeState == 0xB3; }));
    // The failure comes before the frame's own line.
    const auto& lines = Lines();
    const auto failed = std::find(lines.begin(), lines.end(), kStamp + "交易失败\n交易总次数0,成功总次数0");
    const auto b3 = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find("b3 01 02 03 04") != std::string::npos; });
    ASSERT_NE(failed, lines.end());
    ASSERT_NE(b3, lines.end());
    EXPECT_LT(failed, b3);
}

TEST_F(TradeThreadTest, SilenceInTheMiddleOfATradeIsNoFailure)
{
    Connect();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    // Longer than the thread's receive time-out.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTradeRecvTimeoutMs + 300));
    EXPECT_EQ(g_byTradeState, 0xB2);
    ASSERT_TRUE(Exchange(B3Body(), 0xC1));
    ASSERT_TRUE(Exchange(B4Body(), 0xC6));
    ASSERT_TRUE(Exchange(B5Body(), 0xC1));
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    EXPECT_EQ(g_nTradeSuccess, 1);
    const auto& lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("交易失败") != std::string::npos; }),
              0);
}

// "单次交易": the antenna goes off once the trade is over, never in its middle.
TEST_F(TradeThreadTest, ASingleTradeSwitchesTheAntennaOffWhenTheTradeIsOver)
{
    Connect();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    RequestAntennaOffWhenIdle();
    SetTradeRun(true);
    SignalOpenLight();
    ASSERT_TRUE(rsu_->Send(B3Body()));
    ASSERT_TRUE(rsu_->Send(B4Body()));
    ASSERT_TRUE(rsu_->Send(B5Body()));
    std::vector<Bytes> types;
    for (int i = 0; i < 4; ++i) {
        auto frame = rsu_->NextFrame(kPatienceMs);
        ASSERT_TRUE(frame) << i;
        types.push_back(Prefix(frame->body, 2));
    }
    // With "开关天线" clear the openlight signal sends nothing.
    EXPECT_EQ(types, (std::vector<Bytes>{{0xC1, 0x01}, {0xC6, 0x01}, {0xC1, 0x01}, {0x4C, 0x00}}));
    // The thread clears the request just after the frame has gone out.
    EXPECT_TRUE(Eventually([] { return g_bCloseAntennaWhenIdle == 0; }));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_F(TradeThreadTest, APendingAntennaOffGoesOutAtTheNextIdlePass)
{
    Connect();
    RequestAntennaOffWhenIdle();
    // Idle: the next pass of the loop head, at the latest after a time-out.
    auto off = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->body, (Bytes{0x4C, 0x00}));
    EXPECT_TRUE(FramesUntilQuiet(kTradeRecvTimeoutMs + 300).empty());
}

// Cyclic trading: every "openlight" signal gives one antenna-on frame at the
// head of the loop, so a signal during a trade waits for its end.
TEST_F(TradeThreadTest, CyclicTradingSwitchesTheAntennaOnOncePerSignal)
{
    g_options.antenna.checked = true;
    Connect();
    SetTradeRun(true);
    SignalOpenLight();
    auto on = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->body, (Bytes{0x4C, 0x01}));
    ASSERT_TRUE(WaitForLine(kStamp + "发送打开天线指令\n"));

    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    SignalOpenLight();
    ASSERT_TRUE(rsu_->Send(B3Body()));
    ASSERT_TRUE(rsu_->Send(B4Body()));
    ASSERT_TRUE(rsu_->Send(B5Body()));
    std::vector<Bytes> sent;
    for (int i = 0; i < 5; ++i) {
        auto frame = rsu_->NextFrame(kPatienceMs);
        ASSERT_TRUE(frame) << i;
        sent.push_back(Prefix(frame->body, 2));
    }
    EXPECT_EQ(sent, (std::vector<Bytes>{{0xC1, 0x01}, {0xC6, 0x01}, {0xC1, 0x01}, {0x4C, 0x00}, {0x4C, 0x01}}));
    // The thread logs the antenna-on line just after the frame goes out.
    ASSERT_TRUE(Eventually([&] { return CountLines(kStamp + "发送打开天线指令\n") >= 2; }));
    EXPECT_EQ(CountLines(kStamp + "发送打开天线指令\n"), 2);

    // Stopped: the thread ends at its next look at the run flag, and later
    // signals go nowhere.
    SetTradeRun(false);
    ASSERT_TRUE(Eventually([] { return RunningTradeThreads() == 0; }));
    SignalOpenLight();
    EXPECT_TRUE(FramesUntilQuiet(kTradeRecvTimeoutMs + 300).empty());
}

TEST_F(TradeThreadTest, AReconnectLeavesOneTradeThread)
{
    Connect();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    ApplyRegionAndStart(g_options);
    EXPECT_EQ(RunningTradeThreads(), 1);
    EXPECT_EQ(g_nTradeTotal, 0);
    auto c1 = Exchange(B2Body(), 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(g_nTradeTotal, 1);
    StopTradeThread();
    EXPECT_EQ(RunningTradeThreads(), 0);
}

// A card type other than 00 gets no reply to its B4; the B6 that follows is
// answered, and the B5 closes the trade.
TEST_F(TradeThreadTest, ACompositeCardIsAnsweredAfterItsB6)
{
    Connect();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    ASSERT_TRUE(Exchange(B3Body(), 0xC1));
    CardFields card;
    card.cardType = 0x01;
    Bytes b4 = B4Body(card);
    b4.resize(92);  // the short pass-station form of this card type
    ASSERT_TRUE(rsu_->Send(b4));
    ASSERT_TRUE(Eventually([] { return g_byTradeState == 0xB4; }));
    EXPECT_TRUE(FramesUntilQuiet().empty());

    Bytes b6(251, 0x00);
    b6[0] = 0xB6;
    Put(b6, 1, kObuId);
    auto afterB6 = Exchange(b6, 0xC6);
    ASSERT_TRUE(afterB6);
    EXPECT_EQ(Prefix(afterB6->body, 5), (Bytes{0xC6, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(g_byTradeState, 0xB6);
    ASSERT_TRUE(Exchange(B5Body(), 0xC1));
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    EXPECT_EQ(g_nTradeSuccess, 1);
}

TEST_F(TradeThreadTest, LocationAndScanZoneFramesAreShown)
{
    Connect();
    std::atomic<int> changes{0};
    SetTradeResultsHook([&] { ++changes; });
    // Start (1.00, -2.50), end (-0.01, 327.67).
    ASSERT_TRUE(rsu_->Send({0xBB, 0x00, 0x00, 0x64, 0xFF, 0x06, 0xFF, 0xFF, 0x7F, 0xFF}));
    ASSERT_TRUE(Eventually([&] { return changes == 1; }));
    TradeResultTexts results = ReadTradeResults();
    EXPECT_EQ(results.startX, "1.00");
    EXPECT_EQ(results.startY, "-2.50");
    EXPECT_EQ(results.endX, "-0.01");
    EXPECT_EQ(results.endY, "327.67");

    ASSERT_TRUE(rsu_->Send({0xBC, 0x02, 0x0A, 0xB1}));
    ASSERT_TRUE(Eventually([&] { return changes == 2; }));
    EXPECT_EQ(ReadTradeResults().scanZones, "扫描区域个数：2\r\n区域号：0A B1 ");
    SetTradeResultsHook(nullptr);
}

TEST_F(TradeThreadTest, ControllerAnswersReachTheWaitingTestUnlogged)
{
    Connect();
    g_hCtrlModeEvent.Create();
    g_hMac2ConfEvent.Create();
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    ASSERT_TRUE(rsu_->Send({0x41, 0xE2, 0x00}));
    ASSERT_TRUE(rsu_->Send({0x42, 0x8F, 0x00}));
    ASSERT_TRUE(rsu_->Send({0x81, 0xAB, 0x00}));
    EXPECT_TRUE(g_hCtrlModeEvent.Wait(kPatienceMs));
    EXPECT_TRUE(g_hMac2ConfEvent.Wait(kPatienceMs));
    // An unknown type is logged and nothing else happens.
    ASSERT_TRUE(rsu_->Send({0xD3, 0x01}));
    ASSERT_TRUE(Eventually([&] {
        const auto& lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("ff ff 80 d3 01") != std::string::npos; });
    }));
    EXPECT_EQ(g_byTradeState, 0xB2);
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line.find(" 41 e2"), std::string::npos) << line;
        EXPECT_EQ(line.find(" 81 ab"), std::string::npos) << line;
    }
    // 5C ends the trade without a failure.
    ASSERT_TRUE(rsu_->Send({0x5C, 0x00}));
    ASSERT_TRUE(Eventually([] { return g_byTradeState == kTradeStateIdle; }));
    EXPECT_FALSE(HasLine(kStamp + kFailedBanner));
}

// "车道模式": the card is checked before C6 and the TAC after B5.
TEST_F(TradeThreadTest, LaneModeChecksTheCardAndTheTac)
{
    LoadCryptoDll();
    ASSERT_NE(g_pfnTripleMAC, nullptr);
    dir_.WriteFile("Config.ini", kConfigWithTacKey);
    g_options.laneMode.checked = true;
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    Connect();
    {
        // No setting fills the card-check texts; the thread copies them when
        // it starts.
        std::lock_guard lock(g_tradeParamsMutex);
        std::strcpy(g_tradeParams.cardCheckNetworkId, "3701");
    }
    StartTradeThread();
    ASSERT_TRUE(Exchange({0xB0, 0x00}, 0xC0, kPowerOnRsctl));

    RunTrade(0xC6);
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    {
        std::lock_guard lock(g_tradeTacMutex);
        EXPECT_EQ(g_tradeTacRecord.tradeType, 0x17);
    }

    TacFields wrongTac;
    wrongTac.tac = {0xE7, 0xA4, 0xED, 0x68};
    RunTrade(0xC6, {}, wrongTac);
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "--------------TAC码验证失败--------------\n"));

    // A card of another network is stopped instead of debited.
    CardFields foreign;
    foreign.network = {0x11, 0x01};
    ASSERT_TRUE(Exchange(B2Body(), 0xC1));
    ASSERT_TRUE(Exchange(B3Body(), 0xC1));
    auto c2 = Exchange(B4Body(foreign), 0xC2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->body, (Bytes{0xC2, 0x01, 0x02, 0x03, 0x04, 0x00}));
    ASSERT_TRUE(WaitForLine(kStamp + "--------------网外，交易失败--------------"));
    ASSERT_TRUE(Eventually([] { return g_nTradeTotal == 3; }));
    EXPECT_EQ(g_nTradeSuccess, 1);
}

TEST_F(TradeThreadTest, AB4WhoseReplyNoRegionBuildsStopsTheTradeWithC2)
{
    // The card write (C3 or C6) that no installer has put in its slot yet,
    // as under 湖南 or 武汉 chosen first after start, or the entry rule.
    const struct {
        const char* name;
        void (*empty)(CRegionProtocol&);
    } cases[] = {
        {"card write", [](CRegionProtocol& table) { table.BuildC3 = table.BuildC6 = nullptr; }},
        {"entry rule", [](CRegionProtocol& table) { table.IsEntryTransaction = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connect();
        c.empty(g_regionProtocol);
        StartTradeThread();
        ASSERT_TRUE(Exchange(B2Body(), 0xC1));
        ASSERT_TRUE(Exchange(B3Body(), 0xC1));
        auto c2 = Exchange(B4Body(), 0xC2);
        ASSERT_TRUE(c2);
        EXPECT_EQ(Prefix(c2->body, 5), (Bytes{0xC2, 0x01, 0x02, 0x03, 0x04}));
        ExpectStopped();
        EXPECT_TRUE(HasLine(kStamp + "--------------B4无应答帧，停止交易--------------\n"));
        CloseLink();
        framelog::ResetLogState();
        ASSERT_TRUE(framelog::InitLogFiles());
        g_regionProtocol = FindVariant(0)->unit;
    }
}

TEST_F(TradeThreadTest, AStopCutsThePauseAfterATradeShort)
{
    std::string config = kConfigWithTacKey;
    config.replace(config.find("sleep_time=0"), 12, "sleep_time=3600000");
    dir_.WriteFile("Config.ini", config);
    Connect();
    ASSERT_EQ(g_nTradeInterval, 3600000);
    RunTrade(0xC6);
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    // The thread now pauses for an hour; the stop does not wait for it.
    StopTradeThread();
    EXPECT_EQ(RunningTradeThreads(), 0);
}

// Slots of a variant whose B5 step may leave the trade open for a B7 or B8.
std::atomic<int> g_b5Steps{0};

// Answers with C1 every time, but says "end" only the first time and
// writes no verdict afterwards.
int OnB5EndingOnce(unsigned char* buffer, int* length, int* next)
{
    int verdict = 0;
    CGuoBiaoProtocol::OnB5(buffer, length, &verdict);
    if (g_b5Steps++ == 0)
        *next = verdict;
    return 0;
}

int ParseB7Simple(B7Record* record, const unsigned char* frame, int length)
{
    std::copy(frame + 4, frame + 9, record->bytes + B7Record::obuId);
    return length;
}

int ParseB8Simple(B8Record* record, const unsigned char* frame, int length)
{
    std::copy(frame + 4, frame + 9, record->bytes + B8Record::obuId);
    return length;
}

TEST_F(TradeThreadTest, ATradeLeftOpenByItsB5IsClosedByB7OrB8)
{
    g_b5Steps = 0;
    Connect();
    // Over the installed variant's slots; the restart makes the thread see
    // them.
    g_regionProtocol.OnB5 = &OnB5EndingOnce;
    g_regionProtocol.ParseB7 = &ParseB7Simple;
    g_regionProtocol.ParseB8 = &ParseB8Simple;
    StartTradeThread();

    // The first B5 step ends its trade.
    RunTrade(0xC6);
    ASSERT_TRUE(WaitForLine(kStamp + "交易总次数1,成功总次数1"));

    // The next one writes no verdict: the earlier "end" must not carry over.
    RunTrade(0xC6);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(g_byTradeState, 0xB5);
    EXPECT_EQ(g_nTradeSuccess, 1);
    auto c1 = Exchange({0xB7, 0x0A, 0x0B, 0x0C, 0x0D, 0x00}, 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(Prefix(c1->body, 5), (Bytes{0xC1, 0x0A, 0x0B, 0x0C, 0x0D}));
    ASSERT_TRUE(WaitForLine(kStamp + "交易总次数2,成功总次数2"));

    // A B8 with a non-zero status stops the open trade.
    RunTrade(0xC6);
    auto c2 = Exchange({0xB8, 0x0A, 0x0B, 0x0C, 0x0D, 0x01}, 0xC2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->body, (Bytes{0xC2, 0x0A, 0x0B, 0x0C, 0x0D, 0x00}));
    ASSERT_TRUE(WaitForLine(kStamp + "交易失败\n交易总次数3,成功总次数2"));
}

TEST_F(TradeThreadTest, ATradeFeedsThePerformanceTests)
{
    PerfTestConfig& config = g_perfTestConfig;
    for (PerfTestIndex test : {kTestTradeStability, kTestCommData, kTestIssueInfo, kTestCpuSerial, kTestPsamSerial,
                               kTestBalance, kTestTac, kTestTradeTime})
        config.byEnable[test] = 1;
    config.nTradeStabCount = 10;
    config.nTradeTimeCount = 10;
    config.nTestCount = 10;
    config.nTacCount = 10;
    Connect();
    RunTrade(0xC6);
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    StopTradeThread();

    // One capture of each of B2, B3, B4 and B5, with its length.
    EXPECT_EQ(config.nCommDataTaken, 4);
    EXPECT_EQ(g_commDataSamples.b2.At(0).length, 41);
    EXPECT_EQ(g_commDataSamples.b3.At(0).length, 27);
    EXPECT_EQ(g_commDataSamples.b4.At(0).length, 101);
    EXPECT_EQ(g_commDataSamples.b5.At(0).length, 42);
    EXPECT_EQ(g_commDataSamples.b5.At(0).frmType, 0xB5);
    EXPECT_EQ(config.nIssueInfoTaken, 1);
    EXPECT_EQ(config.nCpuSerialTaken, 1);
    EXPECT_EQ(config.nBalanceTaken, 1);
    EXPECT_EQ(config.nPsamSerialTaken, 1);
    const auto serial = g_psamSerialSamples.ring.At(0);
    EXPECT_EQ(Bytes(serial.begin(), serial.end()), (Bytes{0x00, 0x00, 0x00, 0x2A}));
    ASSERT_EQ(config.nTacTaken, 1);
    const TacSample tac = g_tacSamples.At(0);
    EXPECT_EQ(Bytes(tac.tac, tac.tac + 4), (Bytes{0xE7, 0xA4, 0xED, 0x67}));
    EXPECT_EQ(Bytes(tac.psamTerminalNo, tac.psamTerminalNo + 6), (Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
    EXPECT_EQ(g_tradeStabSamples.At(0).nSuccess, 1);
    EXPECT_EQ(config.nTradeTimeTaken, 1);
}

}  // namespace
}  // namespace tradetest
