// Whole 湖南 transactions through the real trade thread against the
// simulated RSU over a pseudo-terminal and loopback TCP: replies with their
// length byte, the C1 that answers B0, C6 for every B4 (no C3 is ever
// needed, not even before any region has installed one), the C8 and C9
// exception frames, any B9, and the 12-byte short B2.

#include "engine/settings/optionsmodel.h"
#include "engine/trade/tradestate.h"
#include "protocol/hunan/hunanprotocol.h"
#include "tradefixture.h"

using namespace engine::settings;
using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kHuNan = 16;
constexpr unsigned char kHeadedClass = 0x05;

const std::string kConfig = StationConfig("interval_bst=12\n");

// A 湖南 reply body: type, data-field length, OBUID, status, then zeros to
// its length (frame offset = index + 3).
Bytes HuNanReply(unsigned char type, size_t length, unsigned char status = 0x00)
{
    Bytes body(length, 0x00);
    body[0] = type;
    body[1] = static_cast<unsigned char>(length - 1);
    Put(body, 2, kObuId);
    body[6] = status;
    return body;
}

Bytes B3Body()
{
    Bytes body = HuNanReply(0xB3, 66);
    Put(body, 7, kPlate);
    return body;
}

// The 0015 file from 13, its plate at 41; the 43-byte 0019 file from 57
// in its headed form, its class at 69.
Bytes B4Body()
{
    Bytes body = HuNanReply(0xB4, 100);
    Put(body, 8, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    Put(body, 41, kPlate);
    Put(body, 57, {0xAA, 0x29, 0x00});
    body[69] = kHeadedClass;
    return body;
}

const Bytes kC1 = Join({{0xC1}, kObuId, {0x01}});
const Bytes kTail = {0x01, 0x02, 0x03, 0x04};

Bytes C6(const Bytes& amount, unsigned char laneMode)
{
    return Join({{0xC6, 0x38}, kObuId, amount, kTradeTime, PassStation(kHeadedClass, laneMode), kTail});
}

class HuNanTrade : public TradeOverEachLink {
protected:
    void ConnectHuNan(int laneModeItem, unsigned char laneMode)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kHuNan, kConfig);
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00, 0x0C}));
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(HuNanReply(0xB2, 46), 0xC1), kC1);
        EXPECT_EQ(Answer(B3Body(), 0xC1), kC1);
    }

    void CloseTrade(int trades)
    {
        EXPECT_EQ(Answer(HuNanReply(0xB5, 43), 0xC1), kC1);
        ASSERT_TRUE(WaitForTotals(trades));
    }
};

TEST_P(HuNanTrade, AnEntryLaneDebitsNothingWithC6AndAnyB9PassesUnanswered)
{
    ConnectHuNan(0, 0x03);
    EXPECT_EQ(g_nExceptionFrame, 2);
    EXPECT_EQ(g_regionProtocol.BuildC3, FindVariant(0)->unit.BuildC3) << "left by the region before";
    EXPECT_EQ(g_regionProtocol.ParseB9, &CHuNanProtocol::ParseB9);

    // Any other B0 gets a C1 for no OBU with start type 02.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00, 0x02}));

    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6({0x00, 0x00, 0x00, 0x00}, 0x03));
    ASSERT_TRUE(rsu_->Send({0xB9, 0x07, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x2A, 0x55}));
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(Answer(HuNanReply(0xB5, 43), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(HuNanTrade, ACombinedLaneDebitsTheAmount)
{
    ConnectHuNan(4, 0x08);
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6(kAmount, 0x08));
    EXPECT_EQ(Answer(HuNanReply(0xB5, 43), 0xC1), kC1);
    ExpectSuccess();
}

// Chosen first after the program starts, no region has filled the C3 slot;
// an entry lane still never needs it.
TEST_P(HuNanTrade, AnEntryLaneTradesWhenNoRegionHasInstalledAC3)
{
    g_regionProtocol = CRegionProtocol{};
    ConnectHuNan(0, 0x03);
    EXPECT_EQ(g_regionProtocol.BuildC3, nullptr);
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC6), C6({0x00, 0x00, 0x00, 0x00}, 0x03));
    EXPECT_EQ(Answer(HuNanReply(0xB5, 43), 0xC1), kC1);
    ExpectSuccess();
}

TEST_P(HuNanTrade, TheExceptionStepSendsC8OrC9InsteadOfTheDebit)
{
    ConnectHuNan(1, 0x04);
    g_options.exceptionHandling.checked = true;

    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC8), Join({{0xC8}, kObuId}));
    CloseTrade(1);

    g_options.ChooseOption(kExcC9);
    OpenTrade();
    EXPECT_EQ(Answer(B4Body(), 0xC9), Join({{0xC9}, kObuId}));
    CloseTrade(2);
}

TEST_P(HuNanTrade, ATwelveByteB2IsTheShortFormAndAnErrorB4FailsOnItsLength)
{
    ConnectHuNan(1, 0x04);
    // With an error status the trade stops with C2 and its stop type.
    EXPECT_EQ(Answer(HuNanReply(0xB2, 7, 0x05), 0xC2), Join({{0xC2}, kObuId, {0x01}}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));

    // With status 00 it is a good B2.
    EXPECT_EQ(Answer(HuNanReply(0xB2, 7), 0xC1), kC1);
    EXPECT_EQ(Answer(B3Body(), 0xC1), kC1);
    ASSERT_TRUE(rsu_->Send(HuNanReply(0xB4, 7, 0x05)));
    ASSERT_TRUE(WaitForLine(kStamp + "接收B4长度错误:协议解析长度105,实际接收长度12"));
    EXPECT_TRUE(Eventually([&] { return CountLines(kStamp + kFailedBanner) == 2; }));
    EXPECT_EQ(g_nTradeSuccess, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, HuNanTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
