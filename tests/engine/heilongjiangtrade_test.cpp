// Whole 黑龙江 transactions through the real trade thread against the
// simulated RSU over a pseudo-terminal and loopback TCP: the C0 with the
// refileflag, five-byte C1, C3 and C6 with the entry-PSAM pass station, the
// exception frames C7, C5 and C4, and the short error form.

#include "engine/settings/optionsmodel.h"
#include "engine/trade/tradestate.h"
#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kHeiLongJiang = 19;

const std::string kConfig = StationConfig("[REFLAG]\nrefileflag=1\n");

const Bytes kTail = {0x01, 0x02, 0x03, 0x04};
const Bytes kEntryPsam = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6};
constexpr unsigned char kBlockClass = 0x07;
constexpr unsigned char kEntrySequence = 0x2B;

// Bodies of the 黑龙江 replies, type byte first (frame offset = index + 3).
Bytes B4Body(unsigned char status = 0x00)
{
    Bytes body = Reply(0xB4, 103, status);
    Put(body, 7, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    Put(body, 39, kPlate);                   // the 0015 file from 11
    // The pass-station block from 54: class at its byte 10, the entry PSAM
    // at 15-20 and its sequence at 21.
    body[64] = kBlockClass;
    Put(body, 69, kEntryPsam);
    body[75] = kEntrySequence;
    return body;
}

// Network, station (its second byte twice), lane, entry time | class |
// state | entry PSAM, sequence, the three staff bytes and the '0' the
// settings text leaves after them, shift, plate.
Bytes PassStationPsam(unsigned char laneMode)
{
    return Join({{0x11, 0x01, 0x00, 0x01, 0x01, 0x04, 0x65, 0xE6, 0xC4, 0xD9, kBlockClass, laneMode},
                 kEntryPsam,
                 {kEntrySequence, 0x01, 0x02, 0x03, 0x30, 0x88},
                 kPlate});
}

const Bytes kC1 = Join({{0xC1}, kObuId});

class HeiLongJiangTrade : public TradeOverEachLink {
protected:
    void ConnectHeiLongJiang(int laneModeItem, unsigned char laneMode)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kHeiLongJiang, kConfig);
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00, 0x01}));
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), kC1);
        Bytes b3 = Reply(0xB3, 61);
        Put(b3, 6, kPlate);
        EXPECT_EQ(Answer(b3, 0xC1), kC1);
    }

    void CloseTrade(int trades)
    {
        EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
        ASSERT_TRUE(WaitForTotals(trades));
    }
};

TEST_P(HeiLongJiangTrade, AnEntryLaneWritesTheCardWithThe52ByteC3)
{
    ConnectHeiLongJiang(0, 0x03);
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.recordRead.enabled);
    EXPECT_EQ(g_regionProtocol.ParseB6, &CHeiLongJiangProtocol::ParseB6);
    EXPECT_EQ(g_regionProtocol.BuildAfterB6, &CGuoBiaoProtocol::BuildAfterB6) << "left by the region before";

    // Any other B0 gets no reply.
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}));
    EXPECT_TRUE(FramesUntilQuiet().empty());

    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC3), Join({{0xC3}, kObuId, kTradeTime, PassStationPsam(0x03), kTail}));
    EXPECT_EQ(g_b4Record.bytes[B4Record::tradeType], 0x10);
    EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(HeiLongJiangTrade, AnExitLaneDebitsWithThe56ByteC6)
{
    ConnectHeiLongJiang(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), Join({{0xC6}, kObuId, kAmount, kTradeTime, PassStationPsam(0x04), kTail}));
    EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(HeiLongJiangTrade, TheExceptionStepSendsC7C5OrC4InsteadOfTheWrite)
{
    ConnectHeiLongJiang(1, 0x04);
    g_options.exceptionHandling.checked = true;
    const struct {
        OptionButton button;
        unsigned char type;
        Bytes body;
    } choices[] = {
        {kExcC7, 0xC7, Join({{0xC7}, kObuId})},
        {kExcC5, 0xC5, Join({{0xC5}, kObuId})},
        {kExcC4, 0xC4, Join({{0xC4}, kObuId, kMarkStation})},
    };
    int trades = 0;
    for (const auto& choice : choices) {
        g_options.ChooseOption(choice.button);
        OpenTrade();
        EXPECT_EQ(Answer(B4Body(), choice.type), choice.body);
        CloseTrade(++trades);
    }
}

TEST_P(HeiLongJiangTrade, AShortB4StopsWithC2AndALongB3FailsOnItsLength)
{
    ConnectHeiLongJiang(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(Reply(0xB4, 6, 0x05), 0xC2), Join({{0xC2}, kObuId}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));

    EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), kC1);
    ASSERT_TRUE(rsu_->Send(Reply(0xB3, 65)));
    ASSERT_TRUE(WaitForLine(kStamp + "接收B3长度错误:协议解析长度66,实际接收长度70"));
    EXPECT_TRUE(Eventually([&] { return CountLines(kStamp + kFailedBanner) == 2; }));
    EXPECT_EQ(g_nTradeSuccess, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, HeiLongJiangTrade, ::testing::Values(Transport::Serial, Transport::Tcp),
                         TransportName);

}  // namespace
}  // namespace tradetest
