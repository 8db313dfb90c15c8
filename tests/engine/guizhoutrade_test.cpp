// Whole 贵州 transactions through the real trade thread against the
// simulated RSU: the variant's own frame lengths, its C6 after every B4, the
// C7 exception and the C8 record read closed by the B7.

#include <chrono>
#include <thread>

#include "engine/trade/tradestate.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "tradefixture.h"

using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kGuiZhouItem = 8;
constexpr unsigned char kPlainClass = 0x02;
constexpr unsigned char kHeadedClass = 0x05;

// Bodies of the 贵州 replies, type byte first (frame offset = index + 3).
Bytes GuiZhouB2(unsigned char status = 0x00)
{
    Bytes body = Reply(0xB2, 33, status);
    Put(body, 6, {0xC9, 0xBD, 0xB6, 0xAB, 0x37, 0x01, 0x00, 0x01});  // issuer
    return body;
}

Bytes GuiZhouB3()
{
    Bytes body = Reply(0xB3, 33);
    Put(body, 6, kPlate);
    body[20] = 0x01;  // class
    return body;
}

// A stored-value card whose 0019 file comes in the plain form; in this
// body an index from 17 on is the record position of the field less 3 for
// 000E and 0019.
Bytes GuiZhouB4()
{
    Bytes body = Reply(0xB4, 166);
    Put(body, 9, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    body[25] = 0x16;                         // stored-value card
    Put(body, 45, kPlate);
    body[139] = kPlainClass;                 // record 142
    body[142] = kHeadedClass;                // record 145
    return body;
}

Bytes GuiZhouB5()
{
    Bytes body = Reply(0xB5, 38);
    Put(body, 6, {0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09});  // trade time
    Put(body, 13, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});        // PSAM terminal
    return body;
}

// count transaction records of 23 bytes, each filled with its number.
Bytes GuiZhouB7(unsigned char count, const Bytes& obuId = {0x0A, 0x0B, 0x0C, 0x0D})
{
    Bytes body = {0xB7};
    body.insert(body.end(), obuId.begin(), obuId.end());
    body.push_back(0x00);
    body.push_back(count);
    for (int i = 0; i < count; ++i)
        body.insert(body.end(), 23, static_cast<unsigned char>(i + 1));
    return body;
}

const Bytes kC1 = {0xC1, 0x01, 0x02, 0x03, 0x04, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9};

class GuiZhouTrade : public TradeOverEachLink {
protected:
    // An exit lane, so C6 debits and the exception step may choose C7.
    void ConnectGuiZhou()
    {
        SetInitPanel(InitPanel{1, "0", 16, 0, 1});
        ConnectRegion(kGuiZhouItem);
    }

    // B0 (power-on), B2 and B3, answered as this variant does.
    void OpenTrade()
    {
        auto c0 = Exchange({0xB0, 0x00}, 0xC0, kPowerOnRsctl);
        ASSERT_TRUE(c0);
        // The trade mode is not sent; 01 closes the 17-byte C0.
        EXPECT_EQ(c0->body, C0Body({0x04, 0x00, 0x10, 0x00, 0x01}));
        auto c1 = Exchange(GuiZhouB2(), 0xC1);
        ASSERT_TRUE(c1);
        EXPECT_EQ(c1->body, kC1);
        ASSERT_TRUE(Exchange(GuiZhouB3(), 0xC1));
    }
};

TEST_P(GuiZhouTrade, EveryB4IsDebitedWithTheSeventyOneByteC6)
{
    ConnectGuiZhou();
    EXPECT_EQ(g_regionProtocol.ParseB7, CGuiZhouProtocol::ParseB7);
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_EQ(g_nRecordReadFrame, 6);

    // A B0 that is not a power-on report gets a C1 without an OBU.
    auto c1 = Exchange({0xB0, 0x00, 0x01}, 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->body, (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00, 0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9}));

    OpenTrade();
    auto c6 = Exchange(GuiZhouB4(), 0xC6);
    ASSERT_TRUE(c6);
    ASSERT_EQ(c6->body.size(), 71u);
    // OBUID, division factor, trade sequence, the amount of 0.01 元, the
    // trade time and the headed 0019 header.
    EXPECT_EQ(Bytes(c6->body.begin(), c6->body.begin() + 31),
              (Bytes{0xC6, 0x01, 0x02, 0x03, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0x00, 0x01, 0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09, 0xAA, 0x29, 0x00}));
    EXPECT_EQ(c6->body[31 + 9], kPlainClass);
    EXPECT_EQ(c6->body[31 + 10], 0x04) << "circulation state: the lane mode";
    EXPECT_EQ(Bytes(c6->body.begin() + 67, c6->body.end()), (Bytes{0x01, 0x02, 0x03, 0x04}));

    auto closing = Exchange(GuiZhouB5(), 0xC1);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->body, kC1);
    ASSERT_TRUE(WaitForLine(kStamp + "交易总次数1,成功总次数1"));
    EXPECT_EQ(g_b5Record.bytes[B5Record::psamTerminalNo], 0x01) << "read in this variant's field order";
}

TEST_P(GuiZhouTrade, AShortB2StopsTheTradeWithC2)
{
    ConnectGuiZhou();
    auto c2 = Exchange({0xB2, 0x01, 0x02, 0x03, 0x04, 0x05}, 0xC2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->body, (Bytes{0xC2, 0x01, 0x02, 0x03, 0x04, 0x00}));
    // The trade never started: no good B2 was counted.
    ASSERT_TRUE(WaitForLine(kStamp + "交易失败\n交易总次数0,成功总次数0"));
}

TEST_P(GuiZhouTrade, TheExceptionStepWritesC7InAnExitLane)
{
    ConnectGuiZhou();
    g_options.exceptionHandling.checked = true;
    OpenTrade();
    auto c7 = Exchange(GuiZhouB4(), 0xC7);
    ASSERT_TRUE(c7);
    ASSERT_EQ(c7->body.size(), 71u);
    EXPECT_EQ(Bytes(c7->body.begin() + 17, c7->body.begin() + 21), (Bytes{0x00, 0x00, 0x00, 0x00}))
        << "the exception write never debits";
    EXPECT_EQ(c7->body[31 + 9], kHeadedClass);
    ASSERT_TRUE(Exchange(GuiZhouB5(), 0xC1));
    ASSERT_TRUE(WaitForLine(kStamp + "交易总次数1,成功总次数1"));
}

TEST_P(GuiZhouTrade, TheRecordReadAsksWithC8AndTheB7ClosesTheTrade)
{
    ConnectGuiZhou();
    g_options.recordRead.checked = true;

    OpenTrade();
    ASSERT_TRUE(Exchange(GuiZhouB4(), 0xC6));
    auto c8 = Exchange(GuiZhouB5(), 0xC8);
    ASSERT_TRUE(c8);
    // The B5's OBU and the configured record count (5 built in).
    EXPECT_EQ(c8->body, (Bytes{0xC8, 0x01, 0x02, 0x03, 0x04, 0x05}));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(g_byTradeState, 0xB5) << "waiting for the records";
    EXPECT_EQ(g_nTradeSuccess, 0);

    auto c1 = Exchange(GuiZhouB7(2), 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(Bytes(c1->body.begin(), c1->body.begin() + 5), (Bytes{0xC1, 0x0A, 0x0B, 0x0C, 0x0D}));
    ASSERT_TRUE(WaitForLine(kStamp + "交易总次数1,成功总次数1"));
    EXPECT_EQ(g_b7Record.bytes[B7Record::records + 23], 0x02);

    // Twelve records: one more than the record holds. The frame is whole,
    // so it is taken and closes the trade; the twelfth record is dropped.
    OpenTrade();
    ASSERT_TRUE(Exchange(GuiZhouB4(), 0xC6));
    ASSERT_TRUE(Exchange(GuiZhouB5(), 0xC8));
    ASSERT_TRUE(Exchange(GuiZhouB7(12), 0xC1));
    ASSERT_TRUE(WaitForLine(kStamp + "交易总次数2,成功总次数2"));
    EXPECT_EQ(g_b7Record.bytes[B7Record::records + 23 * 10], 11);
    EXPECT_EQ(g_b7Record.bytes[B7Record::recordCount], 12);

    // A B7 cut short of its count fails on its length.
    OpenTrade();
    ASSERT_TRUE(Exchange(GuiZhouB4(), 0xC6));
    ASSERT_TRUE(Exchange(GuiZhouB5(), 0xC8));
    Bytes cut = GuiZhouB7(3);
    cut.resize(cut.size() - 23);
    ASSERT_TRUE(rsu_->Send(cut));
    ASSERT_TRUE(WaitForLine(kStamp + "接收B7长度错误:协议解析长度81,实际接收长度58"));
    ASSERT_TRUE(WaitForLine(kStamp + "交易失败\n交易总次数3,成功总次数2"));
}

INSTANTIATE_TEST_SUITE_P(Links, GuiZhouTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

}  // namespace
}  // namespace tradetest
