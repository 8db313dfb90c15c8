// Whole trades under the 北京 variant through the real connect step, trade
// thread and links against the simulated RSU over a pseudo-terminal and
// loopback TCP.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/beijing/beijingprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kBeiJing = 22;

const std::string kConfig = StationConfig();

const Bytes kLocalIssuer = {0xB1, 0xB1, 0xBE, 0xA9};
const Bytes kTail = {0x01, 0x02, 0x03, 0x04};

// A B4 of 104 (local card, headed 0019 form) or 105 bytes, class 02 at the
// plain form's place and 05 at the headed form's. Body index = record
// position.
Bytes B4(bool local, unsigned char tradeType = 0x00)
{
    Bytes body = Reply(0xB4, local ? 99 : 100);
    body[8] = tradeType;
    Put(body, 17, local ? kLocalIssuer : Bytes{0xC9, 0xBD, 0xB6, 0xAB});
    Put(body, 45, kPlate);
    body[142 - 73] = 0x02;  // the 0019 file starts at record 133, body 60
    body[145 - 73] = 0x05;
    return body;
}

class BeiJingTrade : public TradeOverEachLink {
protected:
    // Connects with 北京 chosen in the region list; the RSU's power-on report
    // then has the lane parameters taken from the panel.
    void ConnectBeiJing()
    {
        ConnectRegion(kBeiJing, kConfig);
        ASSERT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl).size(), 17u);
    }

    Bytes C1() const { return Join({{0xC1}, kObuId, {0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 22), 0xC1), C1());
    }
};

TEST_P(BeiJingTrade, InstallerOffersTheExceptionC7Only)
{
    g_options.exceptionHandling.checked = true;
    g_nExceptionFrame = 3;
    g_bSkipAfterB6 = 1;
    ConnectBeiJing();
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/北京/CommData.ini");
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.exceptionHandling.checked);
    EXPECT_FALSE(g_options.recordRead.enabled);
    EXPECT_FALSE(g_options.recordRead.checked);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        EXPECT_EQ(g_options.optionButtons[button].enabled, button == kExcC7) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, button == kExcC7) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_EQ(g_bSkipAfterB6, 0);
    EXPECT_EQ(g_bExceptionVariant, 0);
    EXPECT_EQ(g_bSingleByteStx, 0);
    EXPECT_EQ(g_regionProtocol.OnB4Exception, &CBeiJingProtocol::OnB4Exception);
    // The slots it leaves keep the national functions installed before.
    EXPECT_EQ(g_regionProtocol.ParseB6, &CGuoBiaoProtocol::ParseB6);
    EXPECT_EQ(g_regionProtocol.BuildAfterB6, &CGuoBiaoProtocol::BuildAfterB6);
}

TEST_P(BeiJingTrade, EntryLaneAnswersB0WithC1AndWritesTheCardWithC3)
{
    ConnectBeiJing();
    // C0 without the national tail.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
              C0Body({0x03, 0x00, 0x10, 0x00, 0x01}));
    // Any other B0 gets a C1 for no OBU.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0, 0, 0, 0, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(true), 0xC3),
              Join({{0xC3}, kObuId, kCpuDivFactor, kSequence, kTradeTime, PassStation(0x02, 0x03)}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(BeiJingTrade, ExitLaneDebitsALocalCardWithItsIssuerAsDivisionFactor)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectBeiJing();
    OpenTrade();
    EXPECT_EQ(Answer(B4(true), 0xC6), Join({{0xC6}, kObuId, kLocalIssuer, kLocalIssuer, kSequence, kAmount,
                                            kTradeTime, PassStation(0x05, 0x04), kTail}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(BeiJingTrade, ExceptionStepSendsC7InPlaceOfTheCardWrite)
{
    ConnectBeiJing();
    ASSERT_EQ(g_nExceptionFrame, 1);
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(false), 0xC7),
              Join({{0xC7}, kObuId, kCpuDivFactor, kSequence, kTradeTime, PassStation(0x05, 0x03), kTail}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(BeiJingTrade, AnExceptionChoiceThatBuildsNothingSendsNothing)
{
    ConnectBeiJing();
    g_options.exceptionHandling.checked = true;
    g_nExceptionFrame = 2;
    OpenTrade();
    ASSERT_TRUE(rsu_->Send(B4(false)));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    // The trade goes on as after a reply.
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(BeiJingTrade, ShortB2StopsWithC2AndAHeartbeatGoesIdle)
{
    ConnectBeiJing();
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x00}}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "交易失败\n交易总次数0,成功总次数0"));

    ASSERT_TRUE(rsu_->Send(Reply(0xB2, 6, 0x80)));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
}

TEST_P(BeiJingTrade, A21ByteB5EndsAfterTheTerminalNumberOutsideExitLanes)
{
    SetInitPanel(InitPanel{3, "0", 16, 0, 1});  // mark lane (7): ParseB5
    ConnectBeiJing();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(false), 0xC6).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 16), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(BeiJingTrade, A21ByteB5FailsOnItsLengthInAnExitLane)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});  // exit lane (4): ParseB5Alt
    ConnectBeiJing();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(false), 0xC6).empty());
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 16)));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B5长度错误:协议解析长度43,实际接收长度21"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, BeiJingTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
