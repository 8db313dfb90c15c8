// Whole 广西 transactions through the real trade thread against the
// simulated RSU: short C0, C1 and C2, C3 by the lane mode alone, the 56-byte
// C6 and the C8 or C9 of the exception step.

#include "engine/trade/tradestate.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "tradefixture.h"

using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kGuangXiItem = 5;
constexpr unsigned char kHeadedClass = 0x05;

// Bodies of the 广西 replies, type byte first (frame offset = index + 3).
Bytes GuangXiB2()
{
    Bytes body = Reply(0xB2, 45);
    Put(body, 6, {0xC9, 0xBD, 0xB6, 0xAB, 0x37, 0x01, 0x00, 0x01});  // issuer
    Put(body, 32, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x10});  // bound card
    return body;
}

Bytes GuangXiB3()
{
    Bytes body = Reply(0xB3, 65);
    Put(body, 6, kPlate);
    return body;
}

// Card type 00 at index 10; the 0015 file from 11 (record 17), its plate at
// 39 (record 45); the headed 0019 file from 54 (record 133), its class at
// 66 (record 145).
Bytes GuangXiB4()
{
    Bytes body = Reply(0xB4, 97);
    Put(body, 6, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    body[19] = 0x16;                         // stored-value card
    Put(body, 39, kPlate);
    Put(body, 54, {0xAA, 0x29, 0x00});
    body[66] = kHeadedClass;
    return body;
}

Bytes GuangXiB5()
{
    return Reply(0xB5, 38);
}

const Bytes kC1 = {0xC1, 0x01, 0x02, 0x03, 0x04};

class GuangXiTrade : public TradeOverEachLink {
protected:
    void ConnectGuangXi(int laneModeItem)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kGuangXiItem);
    }

    // B0 (power-on), B2 and B3, answered as this variant does.
    void OpenTrade(unsigned char laneCode)
    {
        auto c0 = Exchange({0xB0, 0x00}, 0xC0, kPowerOnRsctl);
        ASSERT_TRUE(c0);
        EXPECT_EQ(c0->body, C0Body({laneCode, 0x00, 0x10, 0x00}));
        auto c1 = Exchange(GuangXiB2(), 0xC1);
        ASSERT_TRUE(c1);
        EXPECT_EQ(c1->body, kC1);
        auto vehicle = Exchange(GuangXiB3(), 0xC1);
        ASSERT_TRUE(vehicle);
        EXPECT_EQ(vehicle->body, kC1);
    }

    void CloseTrade(int trades)
    {
        auto closing = Exchange(GuangXiB5(), 0xC1);
        ASSERT_TRUE(closing);
        EXPECT_EQ(closing->body, kC1);
        ASSERT_TRUE(WaitForTotals(trades));
    }
};

TEST_P(GuangXiTrade, AnEntryLaneWritesTheCardWithThe52ByteC3)
{
    ConnectGuangXi(0);
    EXPECT_EQ(g_nExceptionFrame, 2);
    // A B0 that is not a power-on report gets a C1 without an OBU.
    auto c1 = Exchange({0xB0, 0x00, 0x01}, 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->body, (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));

    OpenTrade(0x03);
    EXPECT_EQ(g_b2Record.bytes[B2Record::boundCardNo + 9], 0x10);
    auto c3 = Exchange(GuangXiB4(), 0xC3);
    ASSERT_TRUE(c3);
    ASSERT_EQ(c3->body.size(), 52u);
    EXPECT_EQ(Bytes(c3->body.begin(), c3->body.begin() + 5), (Bytes{0xC3, 0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(c3->body[5 + 9], kHeadedClass);
    EXPECT_EQ(c3->body[5 + 10], 0x03) << "circulation state: the lane mode";
    EXPECT_EQ(Bytes(c3->body.begin() + 29, c3->body.begin() + 41), kPlate);
    EXPECT_EQ(Bytes(c3->body.begin() + 41, c3->body.end()),
              (Bytes{0x01, 0x02, 0x03, 0x04, 0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}));
    CloseTrade(1);
}

TEST_P(GuangXiTrade, ACombinedLaneDebitsWithThe56ByteC6)
{
    ConnectGuangXi(4);
    OpenTrade(0x08);
    auto c6 = Exchange(GuangXiB4(), 0xC6);
    ASSERT_TRUE(c6);
    ASSERT_EQ(c6->body.size(), 56u);
    EXPECT_EQ(Bytes(c6->body.begin(), c6->body.begin() + 9),
              (Bytes{0xC6, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(c6->body[9 + 9], kHeadedClass);
    EXPECT_EQ(Bytes(c6->body.begin() + 45, c6->body.end()),
              (Bytes{0x01, 0x02, 0x03, 0x04, 0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}));
    CloseTrade(1);
}

TEST_P(GuangXiTrade, TheExceptionStepSendsC8OrC9InsteadOfTheWrite)
{
    ConnectGuangXi(1);
    g_options.exceptionHandling.checked = true;

    OpenTrade(0x04);
    auto c8 = Exchange(GuangXiB4(), 0xC8);
    ASSERT_TRUE(c8);
    EXPECT_EQ(c8->body, (Bytes{0xC8, 0x01, 0x02, 0x03, 0x04}));
    CloseTrade(1);

    g_options.ChooseOption(kExcC9);
    OpenTrade(0x04);
    auto c9 = Exchange(GuangXiB4(), 0xC9);
    ASSERT_TRUE(c9);
    EXPECT_EQ(c9->body, (Bytes{0xC9, 0x01, 0x02, 0x03, 0x04}));
    CloseTrade(2);
}

INSTANTIATE_TEST_SUITE_P(Links, GuangXiTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
