// Whole trades under the 四川 variant through the real connect step, trade
// thread and links against the simulated RSU over a pseudo-terminal and
// loopback TCP: C3 and C6/C7 in turn after B4, and the B7 heartbeat between
// and in the middle of transactions.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/sichuan/sichuanprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kSiChuan = 15;

const std::string kConfig = StationConfig();

const Bytes kFile0019Head = {0xAA, 0x29, 0x00};
const Bytes kHeartbeat = {0xB7, 0x00};

Bytes CountingFromOne(int count)
{
    Bytes bytes;
    for (int i = 1; i <= count; ++i)
        bytes.push_back(static_cast<unsigned char>(i));
    return bytes;
}

// A B4 of 114 bytes: body index = record position; the 0019 file from body
// 66 (record 133) with its class at record 145.
Bytes B4(unsigned char tradeType = 0x00, unsigned char cardType0015 = 0x16)
{
    Bytes body = Reply(0xB4, 109);
    body[8] = tradeType;
    body[25] = cardType0015;
    Put(body, 45, kPlate);
    Put(body, 133 - 67, kFile0019Head);
    body[145 - 67] = 0x05;
    return body;
}

Bytes C6Or7(unsigned char type, unsigned char laneMode, const Bytes& amount = kAmount)
{
    return Join({{type}, kObuId, kCpuDivFactor, kSequence, amount, kTradeTime, kFile0019Head,
                 PassStation(0x05, laneMode), CountingFromOne(7), {0x00, 0x00, 0x00}, CountingFromOne(50)});
}

class SiChuanTrade : public TradeOverEachLink {
protected:
    // Connects with 四川 chosen in the region list and the lane mode of the
    // panel item; the RSU's power-on report then gets the 22-byte C0.
    void ConnectSiChuan(int laneModeItem = 0)
    {
        g_bSiChuanNextIsC7 = 0;
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kSiChuan, kConfig);
        ASSERT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl).size(), 22u);
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), C1Body());
        EXPECT_EQ(Answer(Reply(0xB3, 65), 0xC1), C1Body());
    }

    bool WaitForEnds(int count)
    {
        return Eventually([&] { return CountLines(kStamp + kEndBanner) == count; });
    }
};

TEST_P(SiChuanTrade, InstallerSetsTheHeartbeatAndOffersNoChoice)
{
    g_options.exceptionHandling.checked = true;
    g_options.recordRead.checked = true;
    ConnectSiChuan();
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/四川/CommData.ini");
    EXPECT_FALSE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.exceptionHandling.checked);
    EXPECT_FALSE(g_options.recordRead.enabled);
    EXPECT_FALSE(g_options.recordRead.checked);
    for (int button = 0; button < kOptionButtonCount; ++button)
        EXPECT_FALSE(g_options.optionButtons[button].enabled) << button;
    EXPECT_EQ(g_bB7IsHeartbeat, 1);
    EXPECT_EQ(g_regionProtocol.ParseB7, &CSiChuanProtocol::ParseB7);
    // The slots it leaves keep the national functions installed before.
    EXPECT_EQ(g_regionProtocol.ParseB6, &CGuoBiaoProtocol::ParseB6);
}

TEST_P(SiChuanTrade, C0NamesTheLinkAndAnyOtherB0GetsAC1ForNoObu)
{
    SetInitPanel(InitPanel{0, "0", 16, 0, 1});
    ConnectRegion(kSiChuan, kConfig);
    const unsigned char link = GetParam() == Transport::Serial ? 0x01 : 0x02;
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
              C0Body({0x03, 0x00, 0x10, 0x00, link, 0x11, 0x12, 0x13, 0x14, 0x15}));
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0, 0, 0, 0, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}));
}

TEST_P(SiChuanTrade, EntryLaneWritesTheCardWithC3)
{
    ConnectSiChuan();
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC3), Join({{0xC3}, kObuId, kCpuDivFactor, kSequence, kTradeTime, kFile0019Head,
                                        PassStation(0x05, 0x03), CountingFromOne(12)}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1Body());
    ExpectSuccess();
}

TEST_P(SiChuanTrade, ExitLaneDebitsWithC6AndC7InTurn)
{
    ConnectSiChuan(1);
    for (int trade = 1; trade <= 3; ++trade) {
        OpenTrade();
        const unsigned char type = trade == 2 ? 0xC7 : 0xC6;
        EXPECT_EQ(Answer(B4(), type), C6Or7(type, 0x04)) << trade;
        EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1Body());
        ASSERT_TRUE(WaitForEnds(trade));
    }
    // A credit card in an exit lane is written, and leaves the turn alone.
    OpenTrade();
    EXPECT_FALSE(Answer(B4(0x00, 0x17), 0xC3).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1Body());
    ASSERT_TRUE(WaitForEnds(4));
    EXPECT_EQ(g_bSiChuanNextIsC7, 1);
    EXPECT_EQ(g_nTradeSuccess, 4);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_P(SiChuanTrade, AHeartbeatBetweenTradesIsTakenSilently)
{
    ConnectSiChuan();
    ASSERT_TRUE(rsu_->Send(kHeartbeat));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    OpenTrade();
    EXPECT_FALSE(Answer(B4(), 0xC3).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1Body());
    ExpectSuccess();
    EXPECT_EQ(CountLines(kStamp + kFailedBanner), 0);
}

TEST_P(SiChuanTrade, AHeartbeatMidTradeReturnsToIdleWithoutAFailure)
{
    ConnectSiChuan();
    OpenTrade();
    // The state follows the C1 just sent.
    ASSERT_TRUE(Eventually([] { return g_byTradeState == 0xB3; }));
    ASSERT_TRUE(rsu_->Send(kHeartbeat));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    // The next vehicle's transaction starts afresh and ends well.
    OpenTrade();
    EXPECT_FALSE(Answer(B4(), 0xC3).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1Body());
    ExpectSuccess();
    EXPECT_EQ(g_nTradeTotal, 2);
    EXPECT_EQ(CountLines(kStamp + kFailedBanner), 0);
}

TEST_P(SiChuanTrade, AB7OfAnotherLengthFailsOnItsLength)
{
    ConnectSiChuan();
    ASSERT_TRUE(rsu_->Send({0xB7, 0x00, 0x00}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B7长度错误:协议解析长度7,实际接收长度8"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(SiChuanTrade, AnErrorB2InItsShortFormStopsWithC2)
{
    ConnectSiChuan();
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
    EXPECT_FALSE(HasLine(kStamp + "接收B2长度错误:协议解析长度38,实际接收长度11"));
}

TEST_P(SiChuanTrade, AnElevenByteB2ThatReportsSuccessFailsOnItsLength)
{
    ConnectSiChuan();
    ASSERT_TRUE(rsu_->Send(Reply(0xB2, 6)));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B2长度错误:协议解析长度38,实际接收长度11"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(SiChuanTrade, A21ByteB5EndsTheTradeOutsideExitAndOpenLanes)
{
    ConnectSiChuan(3);  // mark lane (7): ParseB5
    OpenTrade();
    // No amount outside exit and open lanes.
    EXPECT_EQ(Answer(B4(), 0xC6), C6Or7(0xC6, 0x07, {0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Answer(Reply(0xB5, 16), 0xC1), C1Body());
    ExpectSuccess();
}

TEST_P(SiChuanTrade, A21ByteB5FailsOnItsLengthInAnExitLane)
{
    ConnectSiChuan(1);  // exit lane (4): ParseB5Alt
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 16)));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B5长度错误:协议解析长度43,实际接收长度21"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, SiChuanTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
