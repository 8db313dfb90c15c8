// Whole 内蒙古 transactions through the real connect step, trade thread and
// links against the simulated RSU over a pseudo-terminal and loopback TCP:
// C3 in an entry lane and C6 in any other, both with the card's whole 0019
// file, the C8 exception after B4 and the C7 record read closed by the B7.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "engine/trade/tradestate.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kNeiMengGu = 11;
constexpr unsigned char kHeadedClass = 0x05;

const std::string kConfig = StationConfig("[REFLAG]\nrecordnum=4\n");

// Bodies of the 内蒙古 replies, type byte first (frame offset = index + 3).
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

// The card trade serial at 17.
Bytes B5(const Bytes& cardSerial = {0x00, 0x00})
{
    Bytes body = Reply(0xB5, 32);
    Put(body, 17, cardSerial);
    return body;
}

Bytes B7(unsigned char count, int held)
{
    Bytes body = Reply(0xB7, 7);
    body[6] = count;
    body.resize(body.size() + 23 * static_cast<size_t>(held), 0x5A);
    return body;
}

// The 40 bytes C3 and C6 carry: the 0019 file head, the pass-station body
// and 00.
Bytes CardFile(unsigned char laneMode)
{
    return Join({{0xAA, 0x29, 0x00}, PassStation(kHeadedClass, laneMode), {0x00}});
}

class NeiMengGuTrade : public TradeOverEachLink {
protected:
    // Connects with 内蒙古 chosen in the region list; the power-on report
    // gets the 17-byte C0.
    void ConnectNeiMengGu(int laneModeItem, unsigned char laneCode)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kNeiMengGu, kConfig);
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneCode, 0x00, 0x10, 0x00, 0x01}));
    }

    static Bytes C1() { return Join({{0xC1}, kObuId}); }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), C1());
        EXPECT_EQ(Answer(Reply(0xB3, 65), 0xC1), C1());
    }

    void WaitForTrades(int trades)
    {
        ASSERT_TRUE(WaitForTotals(trades));
    }
};

TEST_P(NeiMengGuTrade, InstallerOffersTheC8ExceptionAndTheC7RecordRead)
{
    g_nExceptionFrame = 1;
    g_nRecordReadFrame = 7;
    ConnectNeiMengGu(0, 0x03);
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_TRUE(g_options.recordRead.enabled);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        const bool offered = button == kExcC8 || button == kRecC7;
        EXPECT_EQ(g_options.optionButtons[button].enabled, offered) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, offered) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 2);
    EXPECT_EQ(g_nRecordReadFrame, 5);
    EXPECT_EQ(g_regionProtocol.ParseB7, CNeiMengGuProtocol::ParseB7);
    EXPECT_EQ(g_regionProtocol.OnB4Exception, CNeiMengGuProtocol::OnB4Exception);
    EXPECT_EQ(g_regionProtocol.OnB5ReadRecord, CNeiMengGuProtocol::OnB5ReadRecord);
}

TEST_P(NeiMengGuTrade, AnEntryLaneWritesTheCardWithC3)
{
    ConnectNeiMengGu(0, 0x03);
    // A B0 that is not a power-on report gets a C1 without an OBU.
    EXPECT_EQ(Answer({0xB0, 0x00, 0x01}, 0xC1), (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC3), Join({{0xC3}, kObuId, CardFile(0x03), kTradeTime}));
    EXPECT_EQ(Answer(B5(), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(NeiMengGuTrade, AnExitLaneDebitsWithC6)
{
    ConnectNeiMengGu(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), Join({{0xC6}, kObuId, kAmount, CardFile(0x04), kTradeTime}));
    EXPECT_EQ(Answer(B5(), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(NeiMengGuTrade, TheExceptionC8CarriesTheCardSerialOfTheLastB5)
{
    ConnectNeiMengGu(1, 0x04);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    EXPECT_EQ(Answer(B5({0x12, 0x34}), 0xC1), C1());
    WaitForTrades(1);

    g_options.exceptionHandling.checked = true;
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC8), Join({{0xC8}, kObuId, {0x12, 0x34}}));
    EXPECT_EQ(Answer(B5(), 0xC1), C1());
    WaitForTrades(2);
}

TEST_P(NeiMengGuTrade, RecordReadAsksForTheRecordsAndTheB7ClosesTheTrade)
{
    ConnectNeiMengGu(1, 0x04);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    EXPECT_EQ(Answer(B5(), 0xC7), Join({{0xC7}, kObuId, {0x04}}));
    // The thread sets the state once the C7 is out.
    EXPECT_TRUE(Eventually([] { return g_byTradeState == 0xB5; })) << "waiting for the records";
    EXPECT_EQ(Answer(B7(2, 2), 0xC1), C1());
    ExpectSuccess();
}

TEST_P(NeiMengGuTrade, AB7EndingAfterAnErrorStatusStopsTheTradeWithC2)
{
    ConnectNeiMengGu(1, 0x04);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    ASSERT_FALSE(Answer(B5(), 0xC7).empty());
    EXPECT_EQ(Answer(Reply(0xB7, 6, 0x05), 0xC2), Join({{0xC2}, kObuId}));
    ExpectStopped();
}

TEST_P(NeiMengGuTrade, AB7AnnouncingMoreRecordsThanItCarriesFailsOnItsLength)
{
    ConnectNeiMengGu(1, 0x04);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    ASSERT_FALSE(Answer(B5(), 0xC7).empty());
    ASSERT_TRUE(rsu_->Send(B7(200, 1)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B7长度错误:协议解析长度" + std::to_string(12 + 23 * 200) + ",实际接收长度35"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(NeiMengGuTrade, AB2OfTheNationalLengthFailsOnItsLength)
{
    ConnectNeiMengGu(1, 0x04);
    ASSERT_TRUE(rsu_->Send(Reply(0xB2, 36)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B2长度错误:协议解析长度38,实际接收长度41"));
}

INSTANTIATE_TEST_SUITE_P(Links, NeiMengGuTrade, ::testing::Values(Transport::Serial, Transport::Tcp),
                         TransportName);

}  // namespace
}  // namespace tradetest
