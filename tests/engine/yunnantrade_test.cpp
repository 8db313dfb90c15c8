// Whole 云南 transactions through the real connect step, trade thread and
// links against the simulated RSU over a pseudo-terminal and loopback TCP:
// the C0 with the refileflag, C3 in an entry lane and C6 in any other with
// the entry-PSAM pass station, each exception frame after B4 (C8 and C9 with
// the serial of the last B9), and the C7 record read closed by the B7.

#include <string>

#include "engine/settings/optionsmodel.h"
#include "engine/trade/tradestate.h"
#include "protocol/yunnan/yunnanprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kYunNan = 4;

const std::string kConfig = StationConfig("[REFLAG]\nrefileflag=2\nrecordnum=4\n");

const Bytes kTail = {0x01, 0x02, 0x03, 0x04};
const Bytes kEntryPsam = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6};
constexpr unsigned char kCardClass = 0x07;
constexpr unsigned char kEntrySequence = 0x2B;

// Bodies of the 云南 replies, type byte first (frame offset = index + 3).
// B4: card type at 10, the 0015 file from 11 (its plate at 39), the 0019
// file from 54: its head, then the pass-station body with the class at 67,
// the entry PSAM at 69-74 and its sequence at 75.
Bytes B4()
{
    Bytes body = Reply(0xB4, 106);
    Put(body, 39, kPlate);
    Put(body, 54, {0xAA, 0x29, 0x00});
    body[67] = kCardClass;
    Put(body, 69, kEntryPsam);
    body[75] = kEntrySequence;
    return body;
}

// The card's offline trade serial at 6.
Bytes B9(const Bytes& serial)
{
    Bytes body = Reply(0xB9, 8);
    Put(body, 6, serial);
    return body;
}

Bytes B7(unsigned char count, int held)
{
    Bytes body = Reply(0xB7, 7);
    body[6] = count;
    body.resize(body.size() + 23 * static_cast<size_t>(held), 0x5A);
    return body;
}

// Network, station (its second byte twice), lane, entry time | class |
// state | entry PSAM, sequence, the three staff bytes and the '0' the
// settings text leaves after them, shift, plate.
Bytes PassStationPsam(unsigned char laneMode)
{
    return Join({{0x11, 0x01, 0x00, 0x01, 0x01, 0x04, 0x65, 0xE6, 0xC4, 0xD9, kCardClass, laneMode},
                 kEntryPsam,
                 {kEntrySequence, 0x01, 0x02, 0x03, 0x30, 0x88},
                 kPlate});
}

const Bytes kC1 = Join({{0xC1}, kObuId});

class YunNanTrade : public TradeOverEachLink {
protected:
    // Connects with 云南 chosen in the region list; the power-on report gets
    // the 17-byte C0 that ends with the refileflag.
    void ConnectYunNan(int laneModeItem, unsigned char laneMode)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kYunNan, kConfig);
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00, 0x02}));
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 45), 0xC1), kC1);
        EXPECT_EQ(Answer(Reply(0xB3, 65), 0xC1), kC1);
    }

    void WaitForTrades(int trades)
    {
        ASSERT_TRUE(WaitForTotals(trades));
    }
};

TEST_P(YunNanTrade, InstallerOffersFourExceptionFramesAndTheC7RecordRead)
{
    g_nExceptionFrame = 1;
    g_nRecordReadFrame = 7;
    ConnectYunNan(0, 0x03);
    EXPECT_TRUE(g_options.exceptionHandling.enabled);
    EXPECT_TRUE(g_options.recordRead.enabled);
    for (int button = 0; button < kOptionButtonCount; ++button) {
        const bool offered =
            button == kExcC8 || button == kExcC9 || button == kExcC5 || button == kExcC4 || button == kRecC7;
        const bool selected = button == kExcC8 || button == kRecC7;
        EXPECT_EQ(g_options.optionButtons[button].enabled, offered) << button;
        EXPECT_EQ(g_options.optionButtons[button].checked, selected) << button;
    }
    EXPECT_EQ(g_nExceptionFrame, 2);
    EXPECT_EQ(g_nRecordReadFrame, 5);
    EXPECT_EQ(g_regionProtocol.ParseB6, &CYunNanProtocol::ParseB6);
    EXPECT_EQ(g_regionProtocol.ParseB9, &CYunNanProtocol::ParseB9);
    EXPECT_EQ(g_regionProtocol.OnB4Exception, &CYunNanProtocol::OnB4Exception);
    EXPECT_EQ(g_regionProtocol.OnB5ReadRecord, CYunNanProtocol::OnB5ReadRecord);
}

TEST_P(YunNanTrade, AnEntryLaneWritesTheCardWithThe52ByteC3)
{
    ConnectYunNan(0, 0x03);
    // A B0 that is not a power-on report gets a C1 without an OBU.
    EXPECT_EQ(Answer({0xB0, 0x00, 0x01}, 0xC1), (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC3), Join({{0xC3}, kObuId, PassStationPsam(0x03), kTail, kTradeTime}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(YunNanTrade, AnExitLaneDebitsWithThe56ByteC6)
{
    ConnectYunNan(1, 0x04);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), Join({{0xC6}, kObuId, kAmount, PassStationPsam(0x04), kTail, kTradeTime}));
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(YunNanTrade, TheExceptionStepSendsEachChosenFrameInsteadOfTheWrite)
{
    ConnectYunNan(1, 0x04);
    g_options.exceptionHandling.checked = true;
    const struct {
        OptionButton button;
        unsigned char type;
        Bytes body;
    } choices[] = {
        {kExcC8, 0xC8, Join({{0xC8}, kObuId, {0x00, 0x2A}})},
        {kExcC9, 0xC9, Join({{0xC9}, kObuId, {0x00, 0x2A}})},
        {kExcC5, 0xC5, Join({{0xC5}, kObuId})},
        {kExcC4, 0xC4, Join({{0xC4}, kObuId, kMarkStation})},
    };
    int trades = 0;
    for (const auto& choice : choices) {
        g_options.ChooseOption(choice.button);
        OpenTrade();
        // The B9 gets no answer; its serial goes back in C8 and C9.
        ASSERT_TRUE(rsu_->Send(B9({0x00, 0x2A})));
        EXPECT_EQ(Answer(B4(), choice.type), choice.body);
        EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC1), kC1);
        WaitForTrades(++trades);
    }
}

TEST_P(YunNanTrade, RecordReadAsksForTheRecordsAndTheB7ClosesTheTrade)
{
    ConnectYunNan(1, 0x04);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    EXPECT_EQ(Answer(Reply(0xB5, 38), 0xC7), Join({{0xC7}, kObuId, {0x04}}));
    // The thread sets the state after it has sent the C7.
    EXPECT_TRUE(Eventually([] { return g_byTradeState == 0xB5; }));
    EXPECT_EQ(Answer(B7(2, 2), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(YunNanTrade, AB7WithAnErrorStatusStopsTheTradeWithC2)
{
    ConnectYunNan(1, 0x04);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    ASSERT_FALSE(Answer(Reply(0xB5, 38), 0xC7).empty());
    EXPECT_EQ(Answer(Reply(0xB7, 6, 0x05), 0xC2), Join({{0xC2}, kObuId}));
    ExpectStopped();
}

TEST_P(YunNanTrade, AB7AnnouncingMoreRecordsThanItCarriesFailsOnItsLength)
{
    ConnectYunNan(1, 0x04);
    g_options.recordRead.checked = true;
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    ASSERT_FALSE(Answer(Reply(0xB5, 38), 0xC7).empty());
    ASSERT_TRUE(rsu_->Send(B7(200, 1)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B7长度错误:协议解析长度" + std::to_string(12 + 23 * 200) + ",实际接收长度35"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(YunNanTrade, AB2OneByteShortFailsOnItsLength)
{
    ConnectYunNan(1, 0x04);
    ASSERT_TRUE(rsu_->Send(Reply(0xB2, 44)));
    ExpectStopped();
    EXPECT_TRUE(HasLine(kStamp + "接收B2长度错误:协议解析长度50,实际接收长度49"));
}

INSTANTIATE_TEST_SUITE_P(Links, YunNanTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
