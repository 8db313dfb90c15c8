// Whole 陕西 transactions through the real connect step, trade thread and
// links against the simulated RSU over a pseudo-terminal and loopback TCP:
// the C6 with the card's whole 0019 file after every B4 and the C7
// exception, short or with the 0019 file by the write-file setting.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "protocol/shaanxi/shaanxiprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;

namespace tradetest {
namespace {

constexpr int kShaanXi = 12;
constexpr unsigned char kHeadedClass = 0x05;

// Bodies of the 陕西 replies, type byte first (frame offset = index + 3).
// B4: the 0015 file from 10, its plate at 38; the 0019 file from 53, its
// class at 65.
Bytes B4()
{
    Bytes body = Reply(0xB4, 96);
    Put(body, 38, kPlate);
    Put(body, 53, {0xAA, 0x29, 0x00});
    body[65] = kHeadedClass;
    return body;
}

// The 0019 file as C6 and the long C7 carry it.
Bytes CardFile(unsigned char laneMode)
{
    return Join({{0xAA, 0x29, 0x00}, PassStation(kHeadedClass, laneMode), {0x01, 0x02, 0x03, 0x04}});
}

class ShaanXiTrade : public TradeOverEachLink {
protected:
    // Connects with 陕西 chosen in the region list; the power-on report
    // gets the 16-byte C0.
    void ConnectShaanXi(int laneModeItem, unsigned char laneCode, const std::string& config = StationConfig())
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kShaanXi, config);
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneCode, 0x00, 0x10, 0x00}));
    }

    static Bytes C1() { return Join({{0xC1}, kObuId}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 35), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 65), 0xC1), C1());
    }
};

TEST_P(ShaanXiTrade, InstallerOffersTheC7ExceptionAndItsOwnCommData)
{
    g_nExceptionFrame = 2;
    g_nRecordReadFrame = 7;
    ConnectShaanXi(0, 0x03);
    EXPECT_EQ(g_options.m_strCommDataPath, "./Protocol/陕西/CommData.ini");
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_FALSE(g_options.recordRead.enabled);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        EXPECT_EQ(g_options.optionButtons[button].enabled, button == kExcC7) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, button == kExcC7) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_EQ(g_nRecordReadFrame, 7) << "no record-read default";
    EXPECT_EQ(g_regionProtocol.OnB4Exception, &CShaanXiProtocol::OnB4Exception);
}

TEST_P(ShaanXiTrade, AnEntryLaneIsAnsweredWithC6WithoutAnAmount)
{
    ConnectShaanXi(0, 0x03);
    // A B0 that is not a power-on report gets a C1 without an OBU.
    EXPECT_EQ(Answer({0xB0, 0x00, 0x01}, 0xC1), (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), Join({{0xC6}, kObuId, {0x00, 0x00, 0x00, 0x00}, CardFile(0x03), kTradeTime}));
    EXPECT_EQ(Answer(Reply(0xB5, 32), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(ShaanXiTrade, AnExitLaneDebitsWithC6)
{
    ConnectShaanXi(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), Join({{0xC6}, kObuId, kAmount, CardFile(0x04), kTradeTime}));
    EXPECT_EQ(Answer(Reply(0xB5, 32), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(ShaanXiTrade, TheExceptionC7IsShortWithoutTheWriteFileSetting)
{
    ConnectShaanXi(1, 0x04);
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC7), Join({{0xC7}, kObuId, {0x00}}));
    EXPECT_EQ(Answer(Reply(0xB5, 32), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(ShaanXiTrade, TheExceptionC7CarriesTheCardFileWithWriteFileSetting1)
{
    ConnectShaanXi(1, 0x04, StationConfig("[ABNORMAL]\nwrfileflag=1\n"));
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC7), Join({{0xC7}, kObuId, {0x01}, CardFile(0x04), kTradeTime}));
    EXPECT_EQ(Answer(Reply(0xB5, 32), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(ShaanXiTrade, AShortErrorB2StopsWithStopType01)
{
    ConnectShaanXi(1, 0x04);
    EXPECT_EQ(Answer(Reply(0xB2, 6, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ExpectStopped();
}

TEST_P(ShaanXiTrade, AB2OfAnotherVariantsLengthFailsOnItsLength)
{
    ConnectShaanXi(1, 0x04);
    ASSERT_TRUE(rsu_->Send(Reply(0xB2, 33)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B2长度错误:协议解析长度40,实际接收长度38"));
}

INSTANTIATE_TEST_SUITE_P(Links, ShaanXiTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
