// Whole 山西 transactions through the real trade thread against the
// simulated RSU over a pseudo-terminal and loopback TCP: C6 after every
// good B4, the short B2 and B5, and with "异常处理" on two full rounds of
// the exception turns (C6 then C2, C7 then C1).

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/settings/optionsmodel.h"
#include "engine/trade/tradestate.h"
#include "platform/clock.h"
#include "protocol/shanxi/shanxiprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kShanXi = 2;

constexpr unsigned char kCardClass = 0x07;
const Bytes kFileKind = {0xA1, 0xA2, 0xA3, 0xA4};
const Bytes kC1 = Join({{0xC1}, kObuId});
const Bytes kC2 = Join({{0xC2}, kObuId, {0x00}});

// Bodies of the 山西 replies, type byte first (frame offset = index + 3).
Bytes B4Body()
{
    Bytes body = Reply(0xB4, 94);
    Put(body, 7, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    Put(body, 39, kPlate);                   // the 0015 file from 11
    // The 0019 file from 54: class at its byte 9, vehicle kind and reserved
    // bytes at 36-39.
    body[63] = kCardClass;
    Put(body, 90, kFileKind);
    return body;
}

Bytes C6Body(const Bytes& tradeTime, unsigned char laneMode = 0x04)
{
    const Bytes amount = laneMode == 0x04 ? kAmount : Bytes{0x00, 0x00, 0x00, 0x00};
    return Join({{0xC6}, kObuId, amount, PassStation(kCardClass, laneMode), kFileKind, tradeTime});
}

// The same C6 built at another moment: its entry time is that moment too.
Bytes C6BodyAt(long long seconds, const Bytes& tradeTime)
{
    Bytes body = C6Body(tradeTime);
    Put(body, 14, {static_cast<unsigned char>(seconds >> 24), static_cast<unsigned char>(seconds >> 16),
                   static_cast<unsigned char>(seconds >> 8), static_cast<unsigned char>(seconds)});
    return body;
}

void SetClockTo(long long seconds)
{
    platform::SetClock([seconds] { return platform::WallClock::time_point(std::chrono::seconds(seconds)); });
}

class ShanXiTrade : public TradeOverEachLink {
protected:
    void SetUp() override
    {
        TradeOverEachLink::SetUp();
        g_byShanXiTurn = 1;
        g_byShanXiC6Pending = 1;
        g_byShanXiC7Pending = 1;
    }

    void ConnectShanXi(int laneModeItem, unsigned char laneMode)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kShanXi, StationConfig());
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00, 0x01}));
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), kC1);
        Bytes b3 = Reply(0xB3, 22);
        Put(b3, 6, kPlate);
        EXPECT_EQ(Answer(b3, 0xC1), kC1);
    }

    // The count line, whatever the clock stamped it with.
    void ExpectCounts(int total, int success)
    {
        const std::string counts = "交易总次数" + std::to_string(total) + ",成功总次数" + std::to_string(success);
        ASSERT_TRUE(Eventually([&] {
            const auto& lines = Lines();
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.size() >= counts.size() &&
                       line.compare(line.size() - counts.size(), counts.size(), counts) == 0;
            });
        }));
    }
};

TEST_P(ShanXiTrade, EveryLaneDebitsWithTheC6AndB5IsClosedWithC1)
{
    ConnectShanXi(0, 0x03);
    EXPECT_EQ(g_bExceptionVariant, 1);
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.recordRead.enabled);

    // Any other B0 gets no reply.
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}));
    EXPECT_TRUE(FramesUntilQuiet().empty());

    OpenTrade();
    // An entry lane too: C6, with no amount.
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6Body(kTradeTime, 0x03));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(ShanXiTrade, AShortB2StopsWithC2AndAShortB5InAnExitLaneFailsOnItsLength)
{
    ConnectShanXi(1, 0x04);
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), kC2);
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));

    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6Body(kTradeTime));
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 16)));
    ASSERT_TRUE(WaitForLine(kStamp + "接收B5长度错误:协议解析长度43,实际接收长度21"));
    EXPECT_TRUE(Eventually([&] { return CountLines(kStamp + kFailedBanner) == 2; }));
    EXPECT_EQ(g_nTradeSuccess, 0);
}

TEST_P(ShanXiTrade, ExceptionTurnsAlternateThroughTwoFullRounds)
{
    ConnectShanXi(1, 0x04);
    g_options.exceptionHandling.checked = true;
    // Each round's C6 at a clock of its own; the C7 after it names that
    // C6's time, not the clock's.
    const struct {
        long long seconds;
        Bytes time;
    } rounds[] = {
        {kFixedSeconds, kTradeTime},
        {kFixedSeconds + 3600, {0x20, 0x24, 0x03, 0x05, 0x08, 0x08, 0x09}},
    };
    int trades = 0, successes = 0;
    for (const auto& round : rounds) {
        SetClockTo(round.seconds);
        OpenTrade();
        EXPECT_EQ(Answer(B4Body(), 0xC6), C6BodyAt(round.seconds, round.time));
        EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC2), kC2);
        ++trades;
        // Neither a success nor a failure: the bench goes idle.
        EXPECT_TRUE(Eventually([] { return g_byTradeState == kTradeStateIdle; }));

        SetClockTo(round.seconds + 60);
        OpenTrade();
        EXPECT_EQ(Answer(B4Body(), 0xC7), Join({{0xC7}, kObuId, round.time}));
        EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), kC1);
        ExpectCounts(++trades, ++successes);
    }
    EXPECT_EQ(std::count_if(Lines().begin(), Lines().end(),
                            [](const std::string& line) { return line.find("交易失败") != std::string::npos; }),
              0);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_P(ShanXiTrade, ATickBetweenB4AndB5LeavesTheB5UnansweredAndTheBenchIdle)
{
    ConnectShanXi(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6Body(kTradeTime));
    g_options.exceptionHandling.checked = true;
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 38)));
    EXPECT_TRUE(FramesUntilQuiet().empty()) << "the received B5 must not go back out";
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);

    // The next transaction opens the first exception turn.
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6Body(kTradeTime));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC2), kC2);
    EXPECT_TRUE(Eventually([] { return g_byTradeState == kTradeStateIdle; }));
    EXPECT_FALSE(HasLine(kStamp + kFailedBanner));
    EXPECT_EQ(g_nTradeSuccess, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, ShanXiTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
