// Whole 山东 transactions through the real trade thread against the
// simulated RSU over a pseudo-terminal and loopback TCP: C3 and C6 with the
// entry PSAM read back from the card's 0019 file, the exception frames C7,
// C5 and C4, a B6 answered by the reply the region before left, and the
// short error form.

#include "engine/settings/optionsmodel.h"
#include "engine/trade/tradestate.h"
#include "protocol/shandong/shandongprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kShanDong = 14;

const std::string kConfig = StationConfig("[REFLAG]\nrefileflag=1\n");

const Bytes kTail = {0x01, 0x02, 0x03, 0x04};
const Bytes kEntryPsam = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6};
constexpr unsigned char kFileClass = 0x07;
constexpr unsigned char kEntrySequence = 0x2B;

// Bodies of the 山东 replies, type byte first (frame offset = index + 3).
Bytes B4Body(unsigned char cardType = 0x00)
{
    Bytes body = Reply(0xB4, 103);
    body[6] = cardType;
    Put(body, 7, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    Put(body, 39, kPlate);                   // the 0015 file from 11
    // The 0019 file from 54 as the C3 wrote it: class at its byte 10, the
    // entry PSAM at 12-17 and its sequence at 18.
    body[64] = kFileClass;
    Put(body, 66, kEntryPsam);
    body[72] = kEntrySequence;
    return body;
}

// Network, station (its second byte twice), lane, entry time | class |
// state | entry PSAM, sequence, the three staff bytes and the '0' the
// settings text leaves after them, shift, plate.
Bytes PassStationPsam(unsigned char laneMode)
{
    return Join({{0x11, 0x01, 0x00, 0x01, 0x01, 0x04, 0x65, 0xE6, 0xC4, 0xD9, kFileClass, laneMode},
                 kEntryPsam,
                 {kEntrySequence, 0x01, 0x02, 0x03, 0x30, 0x88},
                 kPlate});
}

const Bytes kC1 = Join({{0xC1}, kObuId});

class ShanDongTrade : public TradeOverEachLink {
protected:
    void ConnectShanDong(int laneModeItem, unsigned char laneMode)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kShanDong, kConfig);
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00, 0x01}));
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), kC1);
        Bytes b3 = Reply(0xB3, 65);
        Put(b3, 6, kPlate);
        EXPECT_EQ(Answer(b3, 0xC1), kC1);
    }

    void CloseTrade(int trades)
    {
        EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
        ASSERT_TRUE(WaitForTotals(trades));
    }
};

TEST_P(ShanDongTrade, AnEntryLaneWritesTheCardWithThe52ByteC3)
{
    ConnectShanDong(0, 0x03);
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.recordRead.enabled);
    EXPECT_EQ(g_bExceptionVariant, 0);
    EXPECT_EQ(g_regionProtocol.ParseB6, CShanDongProtocol::ParseB6);

    // Any other B0 gets no reply.
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}));
    EXPECT_TRUE(FramesUntilQuiet().empty());

    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC3), Join({{0xC3}, kObuId, kTradeTime, PassStationPsam(0x03), kTail}));
    EXPECT_EQ(g_b4Record.bytes[B4Record::tradeType], 0x10);
    // A composite trade in an entry lane: the B5 goes to the other B5 slot,
    // which reads it alike.
    EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(ShanDongTrade, AnExitLaneDebitsWithThe56ByteC6)
{
    ConnectShanDong(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), Join({{0xC6}, kObuId, kAmount, kTradeTime, PassStationPsam(0x04), kTail}));
    EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(ShanDongTrade, TheExceptionStepSendsC7C5OrC4InsteadOfTheWrite)
{
    ConnectShanDong(1, 0x04);
    g_options.exceptionHandling.checked = true;
    const struct {
        OptionButton button;
        unsigned char type;
        Bytes body;
    } choices[] = {
        {kExcC7, 0xC7, Join({{0xC7}, kObuId, {0x12, 0x34}})},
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

TEST_P(ShanDongTrade, AB6AfterACardOtherThanCpuGetsTheReplyTheRegionBeforeLeft)
{
    ConnectShanDong(1, 0x04);
    EXPECT_EQ(g_regionProtocol.BuildAfterB6, &CGuoBiaoProtocol::BuildAfterB6) << "left by the region before";
    OpenTrade();
    // Card type 01 gets no reply to its B4.
    ASSERT_TRUE(rsu_->Send(B4Body(0x01)));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    Bytes b6 = Reply(0xB6, 89);
    Put(b6, 6, {0x0A, 0x0B, 0x0C});  // the 000A file from 6
    const Bytes reply = Answer(b6, 0xC6);
    ASSERT_GE(reply.size(), 5u);
    EXPECT_EQ(Bytes(reply.begin() + 1, reply.begin() + 5), kObuId);
    EXPECT_EQ(Bytes(g_b6Record.bytes + B6Record::file000A, g_b6Record.bytes + B6Record::file000A + 3),
              Bytes({0x0A, 0x0B, 0x0C}));
    EXPECT_EQ(Answer(Reply(0xB5, 31), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(ShanDongTrade, AShortB4StopsWithC2AndAShortB3FailsOnItsLength)
{
    ConnectShanDong(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(Reply(0xB4, 6, 0x05), 0xC2), Join({{0xC2}, kObuId}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));

    EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), kC1);
    ASSERT_TRUE(rsu_->Send(Reply(0xB3, 61)));
    ASSERT_TRUE(WaitForLine(kStamp + "接收B3长度错误:协议解析长度70,实际接收长度66"));
    EXPECT_TRUE(Eventually([&] { return CountLines(kStamp + kFailedBanner) == 2; }));
    EXPECT_EQ(g_nTradeSuccess, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, ShanDongTrade, ::testing::Values(Transport::Serial, Transport::Tcp),
                         TransportName);

}  // namespace
}  // namespace tradetest
