// Whole trades under the 辽宁Quenby variant through the real connect step,
// trade thread and links against the simulated RSU over a pseudo-terminal
// and loopback TCP.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kLiaoNingQuenby = 7;

const std::string kConfig = StationConfig();

const Bytes kNoAmount = {0x00, 0x00, 0x00, 0x00};

// A B4 of a CPU card: 105 bytes with the 40-byte 0019 block for a composite
// trade, whose class 02 lies at frame offset 72; 65 bytes without one for an
// ordinary trade. Body index = record position.
Bytes B4(unsigned char tradeType)
{
    Bytes body = Reply(0xB4, tradeType == 0x10 ? 100 : 60);
    body[8] = tradeType;
    Put(body, 45, kPlate);
    if (tradeType == 0x10)
        body[142 - 73] = 0x02;  // the block starts at record 133, body 60
    return body;
}

class LiaoNingQuenbyTrade : public TradeOverEachLink {
protected:
    // Connects with 辽宁Quenby chosen in the region list; the RSU's power-on
    // report then has the lane parameters taken from the panel.
    void ConnectQuenby()
    {
        ConnectRegion(kLiaoNingQuenby, kConfig);
        ASSERT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl).size(), 17u);
    }

    Bytes C1() const { return Join({{0xC1}, kObuId, {0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 22), 0xC1), C1());
    }
};

TEST_P(LiaoNingQuenbyTrade, InstallerOffersTheExceptionC7AndKeepsTheSettingsFolder)
{
    g_options.m_strCommDataPath = "./Protocol/天津/CommData.ini";
    g_options.exceptionHandling.checked = true;
    g_nExceptionFrame = 3;
    g_bExceptionVariant = 1;
    g_bSkipAfterB6 = 1;
    ConnectQuenby();
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.exceptionHandling.checked);
    EXPECT_FALSE(g_options.recordRead.enabled);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        EXPECT_EQ(g_options.optionButtons[button].enabled, button == kExcC7) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, button == kExcC7) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_EQ(g_bExceptionVariant, 0);
    EXPECT_EQ(g_bSkipAfterB6, 0);
    EXPECT_EQ(g_regionProtocol.OnB4Exception, CLiaoNingQuenbyProtocol::OnB4Exception);
    EXPECT_EQ(g_regionProtocol.ParseB4, &CLiaoNingQuenbyProtocol::ParseB4);
    // The slots it leaves keep the national functions installed before.
    EXPECT_EQ(g_regionProtocol.ParseB6, &CGuoBiaoProtocol::ParseB6);
    EXPECT_EQ(g_regionProtocol.OnB5ReadRecord, nullptr);
}

TEST_P(LiaoNingQuenbyTrade, AnEntryLaneDebitsNothingWithC6)
{
    // An ordinary trade brings no 0019 part: the class is what an earlier B4
    // left in the record.
    g_b4Record.bytes[B4Record::plainVehicleClass] = 0x07;
    SetInitPanel(InitPanel{0, "0", 16, 0, 0});
    ConnectQuenby();
    // The trade type goes out as 01 whatever the panel says.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
              C0Body({0x03, 0x00, 0x10, 0x00, 0x01}));
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0, 0, 0, 0, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(0x00), 0xC6), Join({{0xC6}, kObuId, kCpuDivFactor, kSequence, kNoAmount, kTradeTime,
                                            PassStation(0x07, 0x03), {0x01, 0x02, 0x03, 0x04}}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(LiaoNingQuenbyTrade, ACompositeTradeInAnExitLaneIsDebitedWithTheBlocksClass)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectQuenby();
    OpenTrade();
    EXPECT_EQ(Answer(B4(0x10), 0xC6), Join({{0xC6}, kObuId, kCpuDivFactor, kSequence, kAmount, kTradeTime,
                                            PassStation(0x02, 0x04), {0x01, 0x02, 0x03, 0x04}}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(LiaoNingQuenbyTrade, ExceptionStepSendsC7EndingInZeros)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectQuenby();
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(0x10), 0xC7),
              Join({{0xC7}, kObuId, kCpuDivFactor, kSequence, kTradeTime, PassStation(0x02, 0x04), kNoAmount}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(LiaoNingQuenbyTrade, AnExceptionChoiceThatBuildsNothingSendsNothing)
{
    ConnectQuenby();
    g_options.exceptionHandling.checked = true;
    g_nExceptionFrame = 2;
    OpenTrade();
    ASSERT_TRUE(rsu_->Send(B4(0x00)));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(LiaoNingQuenbyTrade, AShortB4WithAnErrorStatusStopsWithStopType00)
{
    ConnectQuenby();
    OpenTrade();
    EXPECT_EQ(Answer(Reply(0xB4, 6, 0x01), 0xC2), Join({{0xC2}, kObuId, {0x00}}));
    ExpectStopped();
}

TEST_P(LiaoNingQuenbyTrade, AnOrdinaryTradeB4WithA0019PartFailsOnItsLength)
{
    ConnectQuenby();
    OpenTrade();
    Bytes b4 = B4(0x10);
    b4[8] = 0x00;
    ASSERT_TRUE(rsu_->Send(b4));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B4长度错误:协议解析长度65,实际接收长度105"));
}

TEST_P(LiaoNingQuenbyTrade, A21ByteB5EndsAfterTheTerminalNumberInAMarkLane)
{
    SetInitPanel(InitPanel{3, "0", 16, 0, 1});
    ConnectQuenby();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 16), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(LiaoNingQuenbyTrade, A21ByteB5FailsOnItsLengthInAnExitLane)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectQuenby();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 16)));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B5长度错误:协议解析长度43,实际接收长度21"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, LiaoNingQuenbyTrade, ::testing::Values(Transport::Serial, Transport::Tcp),
                         TransportName);

}  // namespace
}  // namespace tradetest
