// Whole trades under the 河北 variant through the real connect step, trade
// thread and links against the simulated RSU over a pseudo-terminal and
// loopback TCP.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kHeBei = 3;

const std::string kConfig = StationConfig("[REFLAG]\nrecordnum=3\n");

const std::string kNoReplyAfterB6 = "--------------B6无应答帧，停止交易--------------\n";

// A B4 of 101 bytes: the 0015 file at body 10, with the plate at 38 and the
// user type at 50; the 0019 file at body 53, its class at 65.
Bytes B4(unsigned char userType)
{
    Bytes body = Reply(0xB4, 96);
    Put(body, 38, kPlate);
    body[50] = userType;
    Put(body, 53, {0xAA, 0x29, 0x00});
    body[65] = 0x02;
    return body;
}

Bytes B7(unsigned char count, int held)
{
    Bytes body = Reply(0xB7, 7);
    body[6] = count;
    body.resize(body.size() + 23 * static_cast<size_t>(held), 0x5A);
    return body;
}

class HeBeiTrade : public TradeOverEachLink {
protected:
    // Connects with 河北 chosen in the region list; the RSU's power-on
    // report then has the lane parameters taken from the panel.
    void ConnectHeBei(int laneModeItem = 0)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kHeBei, kConfig);
        // C0 without the trade mode.
        ASSERT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl).size(), 16u);
    }

    static Bytes C1() { return Join({{0xC1}, kObuId}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 65), 0xC1), C1());
    }
};

TEST_P(HeBeiTrade, InstallerOffersTheRecordReadC7OnlyAndKeepsTheExceptionVariantFlag)
{
    g_options.recordRead.checked = true;
    g_nRecordReadFrame = 7;
    g_nExceptionFrame = 3;
    g_bExceptionVariant = 1;
    g_bSkipAfterB6 = 1;
    ConnectHeBei();
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/河北/CommData.ini");
    EXPECT_FALSE(g_options.exceptionHandling.enabled);
    EXPECT_TRUE(g_options.recordRead.enabled);
    EXPECT_FALSE(g_options.recordRead.checked);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        EXPECT_EQ(g_options.optionButtons[button].enabled, button == kRecC7) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, button == kRecC7) << button;
    }
    EXPECT_EQ(g_nRecordReadFrame, 5);
    EXPECT_EQ(g_nExceptionFrame, 3) << "no exception default";
    EXPECT_EQ(g_bExceptionVariant, 1) << "left as the region before set it";
    EXPECT_EQ(g_bSkipAfterB6, 0);
    EXPECT_EQ(g_regionProtocol.OnB5ReadRecord, CHeBeiProtocol::OnB5ReadRecord);
    EXPECT_EQ(g_regionProtocol.ParseB7, CHeBeiProtocol::ParseB7);
    g_bExceptionVariant = 0;
}

TEST_P(HeBeiTrade, AUserType06CardIsWrittenWithC3EvenInAnExitLane)
{
    ConnectHeBei(1);
    OpenTrade();
    EXPECT_EQ(Answer(B4(0x06), 0xC3),
              Join({{0xC3}, kObuId, kCpuDivFactor, kSequence, kTradeTime, PassStation(0x02, 0x04)}));
    // Every B4 counts as composite: an exit lane parses the 43-byte B5.
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(HeBeiTrade, AnyOtherCardIsDebitedWithTheShortC6)
{
    ConnectHeBei(1);
    OpenTrade();
    EXPECT_EQ(Answer(B4(0x00), 0xC6), Join({{0xC6}, kObuId, kAmount, kTradeTime, {0xAA, 0x29, 0x00},
                                            PassStation(0x02, 0x04), {0x00, 0x00, 0x00, 0x00}}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(HeBeiTrade, RecordReadAsksForTheRecordsAndTheB7ClosesTheTrade)
{
    ConnectHeBei();
    ASSERT_EQ(g_nRecordReadFrame, 5);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC7), Join({{0xC7}, kObuId, {0x03}}));
    EXPECT_EQ(Answer(B7(2, 2), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(HeBeiTrade, AB7WithMoreRecordsThanTheRecordHoldsStillClosesTheTrade)
{
    ConnectHeBei();
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    ASSERT_FALSE(Answer(Reply(0xB5, 38), 0xC7).empty());
    EXPECT_EQ(Answer(B7(12, 12), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(HeBeiTrade, AB7AnnouncingMoreRecordsThanItCarriesFailsOnItsLength)
{
    ConnectHeBei();
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    ASSERT_FALSE(Answer(Reply(0xB5, 38), 0xC7).empty());
    ASSERT_TRUE(rsu_->Send(B7(200, 1)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B7长度错误:协议解析长度" + std::to_string(12 + 23 * 200) + ",实际接收长度35"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(HeBeiTrade, ARecordReadChoiceThatBuildsNothingSendsNothing)
{
    ConnectHeBei();
    g_options.recordRead.checked = true;
    g_nRecordReadFrame = 6;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    const size_t heard = rsu_->ReceivedBytes().size();
    ASSERT_TRUE(rsu_->Send(Reply(0xB5, 38)));
    EXPECT_TRUE(FramesUntilQuiet().empty()) << "the B5 must not go back to the RSU";
    EXPECT_EQ(rsu_->ReceivedBytes().size(), heard) << "not even an empty frame";
    // Nothing sent is no failed send: the trade waits as after a record read.
    EXPECT_FALSE(HasLine(kStamp + kFailedBanner));
    EXPECT_EQ(g_byTradeState, 0xB5);
}

TEST_P(HeBeiTrade, ShortB2StopsWithStopType01)
{
    ConnectHeBei();
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
}

// 河北 fills no reply after B6: the slot keeps what 国标, installed before,
// put there.
TEST_P(HeBeiTrade, B6IsAnsweredThroughTheSlotAnEarlierVariantFilled)
{
    ConnectHeBei();
    ASSERT_EQ(g_regionProtocol.BuildAfterB6, &CGuoBiaoProtocol::BuildAfterB6);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    Bytes b6 = Reply(0xB6, 100);
    b6[65] = 0x03;  // the class inside the 0019 file (body 53 on)
    const Bytes c6 = Answer(b6, 0xC6);
    ASSERT_EQ(c6.size(), 95u);
    EXPECT_EQ(c6[31 + 9], 0x03);
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(HeBeiTrade, B6WithNoReplyInstalledStopsTheTradeWithC2)
{
    g_regionProtocol = CRegionProtocol{};
    ConnectHeBei();
    ASSERT_EQ(g_regionProtocol.BuildAfterB6, nullptr);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(0x00), 0xC6).empty());
    EXPECT_EQ(Answer(Reply(0xB6, 100), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + kNoReplyAfterB6));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, HeBeiTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
