// Whole trades under the 武汉 variant through the real connect step, trade
// thread and links against the simulated RSU over a pseudo-terminal and
// loopback TCP: C6 after every B4, C8 after B5 and the B8 that closes the
// trade, and the exception C7.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/wuhan/wuhanprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kWuHan = 13;

const std::string kConfig = StationConfig();

const Bytes kFile0019Head = {0xAA, 0x29, 0x00};
const Bytes kSeconds = {0x65, 0xE6, 0xC4, 0xD9};
const Bytes kNoAmount = {0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kEntryClass = 0x07;

// A B4 of 149 bytes: the plate of the 0015 file at body 38, the 0019 file
// from body 53 with the headed form's class at 65 and the entry class of
// this variant's record at 70.
Bytes B4()
{
    Bytes body = Reply(0xB4, 144);
    Put(body, 38, kPlate);
    Put(body, 53, kFile0019Head);
    body[65] = 0x05;
    body[70] = kEntryClass;
    return body;
}

// The C6 under StationConfig in a lane mode.
Bytes C6(unsigned char laneMode, const Bytes& amount)
{
    return Join({{0xC6}, kObuId, amount, kFile0019Head, {0x11, 0x01, 0x00, 0x01, 0x04}, kSeconds,
                 {0x01, 0x02, 0x03, 0x00, 0x01, kEntryClass, laneMode}, kPlate, {0x11, 0x22, 0x33, 0x44},
                 {0x11, 0x01, 0x00, 0x01}, kSeconds, kTradeTime});
}

Bytes C8()
{
    Bytes body = Join({{0xC8}, kObuId, {0x0A}});
    for (int k = 1; k <= 47; ++k)
        body.push_back(static_cast<unsigned char>(k));
    return body;
}

class WuHanTrade : public TradeOverEachLink {
protected:
    // Connects with 武汉 chosen in the region list and the lane mode of the
    // panel item; the RSU's power-on report then gets the 17-byte C0.
    void ConnectWuHan(int laneModeItem = 1)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kWuHan, kConfig);
        ASSERT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  Join({{0xC0}, kSeconds, kTradeTime,
                        {LaneModeCode(laneModeItem), 0x00, 0x10, 0x00, 0x01}}));
    }

    static Bytes C1() { return Join({{0xC1}, kObuId}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 65), 0xC1), C1());
    }

    // B5 answered with C8; the trade stays open for the B8.
    void WriteLastTransaction()
    {
        EXPECT_EQ(Answer(Reply(0xB5, 32), 0xC8), C8());
        ASSERT_TRUE(Eventually([] { return g_byTradeState == 0xB5; }));
        EXPECT_FALSE(HasLine(kStamp + kEndBanner));
    }
};

TEST_P(WuHanTrade, InstallerOffersTheExceptionC7OnlyAndLeavesSlot23)
{
    g_options.recordRead.checked = true;
    g_nExceptionFrame = 3;
    ConnectWuHan();
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/湖北/CommData.ini");
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.recordRead.enabled);
    EXPECT_FALSE(g_options.recordRead.checked);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        EXPECT_EQ(g_options.optionButtons[button].enabled, button == kExcC7) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, button == kExcC7) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_EQ(g_bB7IsHeartbeat, 0);
    EXPECT_EQ(g_regionProtocol.ParseB8, &CWuHanProtocol::ParseB8);
    EXPECT_EQ(g_regionProtocol.OnB4Exception, &CWuHanProtocol::OnB4Exception);
    // It writes no C3: the national one installed before stays.
    EXPECT_EQ(g_regionProtocol.BuildC3, CGuoBiaoProtocol::BuildC3);
}

TEST_P(WuHanTrade, ExitLaneDebitsWithC6AndTheB8ClosesTheTrade)
{
    ConnectWuHan();
    // No reply to a B0 that is not a power-on report.
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), C6(0x04, kAmount));
    WriteLastTransaction();
    ASSERT_TRUE(rsu_->Send(Reply(0xB8, 6)));
    ExpectSuccess();
}

TEST_P(WuHanTrade, FirstAfterProgramStartAnEntryLaneStillDebitsWithoutASlot23)
{
    // No installer has run since the program started: slot 23 stays empty
    // and is never asked for.
    g_regionProtocol = CRegionProtocol{};
    ConnectWuHan(0);
    ASSERT_EQ(g_regionProtocol.BuildC3, nullptr);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), C6(0x03, kNoAmount));
    WriteLastTransaction();
    ASSERT_TRUE(rsu_->Send(Reply(0xB8, 6)));
    ExpectSuccess();
}

TEST_P(WuHanTrade, AnErrorB8StopsWithC2)
{
    ConnectWuHan();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    WriteLastTransaction();
    EXPECT_EQ(Answer(Reply(0xB8, 6, 0x01), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
}

TEST_P(WuHanTrade, AB8OfAnotherLengthFailsOnItsLength)
{
    ConnectWuHan();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    WriteLastTransaction();
    ASSERT_TRUE(rsu_->Send(Reply(0xB8, 7)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B8长度错误:协议解析长度11,实际接收长度12"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(WuHanTrade, ExceptionStepSendsC7InPlaceOfTheC6)
{
    ConnectWuHan();
    ASSERT_EQ(g_nExceptionFrame, 1);
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC7),
              Join({{0xC7}, kObuId, kFile0019Head, PassStation(0x05, 0x04), {0x01, 0x02, 0x03, 0x04}, kTradeTime}));
    WriteLastTransaction();
    ASSERT_TRUE(rsu_->Send(Reply(0xB8, 6)));
    ExpectSuccess();
}

TEST_P(WuHanTrade, AnErrorB2InItsShortFormStopsWithC2)
{
    ConnectWuHan();
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
}

INSTANTIATE_TEST_SUITE_P(Links, WuHanTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
