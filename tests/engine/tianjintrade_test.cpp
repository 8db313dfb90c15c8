// Whole trades under the 天津 variant through the real connect step, trade
// thread and links against the simulated RSU over a pseudo-terminal and
// loopback TCP.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/tianjin/tianjinprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kTianJin = 1;

const std::string kConfig = StationConfig();

const Bytes kTrailer = {0x01, 0x02, 0x03, 0x04};

// A 105-byte B4 whose plain pass-station block holds class 02 (frame offset
// 72). Body index = record position.
Bytes B4(unsigned char tradeType = 0x00)
{
    Bytes body = Reply(0xB4, 100);
    body[8] = tradeType;
    Put(body, 45, kPlate);
    body[142 - 73] = 0x02;  // the block starts at record 133, body 60
    return body;
}

class TianJinTrade : public TradeOverEachLink {
protected:
    // Connects with 天津 chosen in the region list; the RSU's power-on report
    // then has the lane parameters taken from the panel.
    void ConnectTianJin()
    {
        ConnectRegion(kTianJin, kConfig);
        ASSERT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl).size(), 17u);
    }

    Bytes C1() const { return Join({{0xC1}, kObuId, {0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 22), 0xC1), C1());
    }
};

TEST_P(TianJinTrade, InstallerOffersTheExceptionC7AndItsOwnSettingsFolder)
{
    g_options.exceptionHandling.checked = true;
    g_nExceptionFrame = 3;
    ConnectTianJin();
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.exceptionHandling.checked);
    EXPECT_FALSE(g_options.recordRead.enabled);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        EXPECT_EQ(g_options.optionButtons[button].enabled, button == kExcC7) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, button == kExcC7) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_EQ(g_regionProtocol.OnB4Exception, CTianJinProtocol::OnB4Exception);
    EXPECT_EQ(g_regionProtocol.ParseB4, &CTianJinProtocol::ParseB4);
    // The slots it leaves keep the national functions installed before.
    EXPECT_EQ(g_regionProtocol.ParseB6, &CGuoBiaoProtocol::ParseB6);
    EXPECT_EQ(g_regionProtocol.BuildAfterB6, &CGuoBiaoProtocol::BuildAfterB6);
    EXPECT_EQ(g_regionProtocol.OnB5ReadRecord, nullptr);
}

TEST_P(TianJinTrade, EntryLaneWritesTheCardWithC3)
{
    ConnectTianJin();
    // C0 without the national tail.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
              C0Body({0x03, 0x00, 0x10, 0x00, 0x01}));
    // Any other B0 gets a C1 for no OBU.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0, 0, 0, 0, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC3),
              Join({{0xC3}, kObuId, kCpuDivFactor, kSequence, kTradeTime, PassStation(0x02, 0x03)}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, ACompositeTradeInAnEntryLaneIsDebitedWithC6)
{
    ConnectTianJin();
    OpenTrade();
    EXPECT_EQ(Answer(B4(0x10), 0xC6), Join({{0xC6}, kObuId, kCpuDivFactor, kSequence, {0, 0, 0, 0}, kTradeTime,
                                            PassStation(0x02, 0x03), kTrailer}));
    // Lane mode 3 after a composite B4: the B5 is read without its short form.
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, ExitLaneDebitsTheAmount)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectTianJin();
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6),
              Join({{0xC6}, kObuId, kCpuDivFactor, kSequence, kAmount, kTradeTime, PassStation(0x02, 0x04), kTrailer}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, ExceptionStepSendsC7InPlaceOfTheCardWrite)
{
    ConnectTianJin();
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC7),
              Join({{0xC7}, kObuId, kCpuDivFactor, kSequence, kTradeTime, PassStation(0x02, 0x03), kTrailer}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, AnExceptionChoiceThatBuildsNothingSendsNothing)
{
    ConnectTianJin();
    g_options.exceptionHandling.checked = true;
    g_nExceptionFrame = 2;
    OpenTrade();
    ASSERT_TRUE(rsu_->Send(B4()));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, AShortB2WithStatus00OpensTheTrade)
{
    ConnectTianJin();
    EXPECT_EQ(Answer(Reply(0xB2, 6), 0xC1), C1());
    EXPECT_EQ(Answer(Reply(0xB3, 22), 0xC1), C1());
    ASSERT_FALSE(Answer(B4(), 0xC3).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, AStoppedTradeSendsStopType01)
{
    ConnectTianJin();
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
}

TEST_P(TianJinTrade, A21ByteB5EndsAfterTheTerminalNumberInAnEntryLane)
{
    ConnectTianJin();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC3).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 16), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(TianJinTrade, A21ByteB5FailsOnItsLengthInAnExitLane)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectTianJin();
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 16)));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B5长度错误:协议解析长度43,实际接收长度21"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, TianJinTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
