// Whole 辽宁Varrow transactions through the real trade thread against the
// simulated RSU: the variant's own frame lengths, its C6 after every B4, the
// C8 exception and the C7 record read closed by the B7.

#include <chrono>
#include <string>
#include <thread>

#include "engine/trade/tradestate.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "tradefixture.h"

using namespace engine::trade;

namespace tradetest {
namespace {

constexpr int kLiaoNingVarrowItem = 6;
constexpr unsigned char kHeadedClass = 0x05;
const Bytes kCardTradeSerial = {0x12, 0x34};

// Bodies of the 辽宁Varrow replies, type byte first (frame offset = index + 3).
Bytes VarrowB2()
{
    Bytes body = Reply(0xB2, 33);
    Put(body, 6, {0xC9, 0xBD, 0xB6, 0xAB, 0x37, 0x01, 0x00, 0x01});  // issuer
    return body;
}

Bytes VarrowB3()
{
    Bytes body = Reply(0xB3, 65);
    Put(body, 6, kPlate);
    return body;
}

// The balance at 6, the 0015 file from 10 (its plate at 38, record 45), the
// headed 0019 file from 53 (record 133), its class at 65 (record 145).
Bytes VarrowB4()
{
    Bytes body = Reply(0xB4, 96);
    Put(body, 6, {0x00, 0x00, 0x13, 0x88});  // balance 50.00 元
    body[18] = 0x16;                         // stored-value card
    Put(body, 38, kPlate);
    Put(body, 53, {0xAA, 0x29, 0x00});
    body[65] = kHeadedClass;
    return body;
}

// The card write time at 6, PSAM terminal at 10, trade time at 16, the CPU
// card trade serial at 28.
Bytes VarrowB5()
{
    Bytes body = Reply(0xB5, 38);
    Put(body, 10, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    Put(body, 16, kTradeTime);
    Put(body, 28, kCardTradeSerial);
    return body;
}

// count transaction records of 23 bytes, each filled with its number.
Bytes VarrowB7(unsigned char count, unsigned char status = 0x00)
{
    Bytes body = {0xB7, 0x0A, 0x0B, 0x0C, 0x0D, status, count};
    for (int i = 0; i < count; ++i)
        body.insert(body.end(), 23, static_cast<unsigned char>(i + 1));
    return body;
}

const Bytes kC1 = {0xC1, 0x01, 0x02, 0x03, 0x04};

class LiaoNingVarrowTrade : public TradeOverEachLink {
protected:
    // Lane mode items 0 and 1 give the entry (3) and exit (4) lanes.
    void ConnectLiaoNingVarrow(int laneModeItem = 1)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(kLiaoNingVarrowItem, StationConfig());
    }

    // B0 (power-on), B2 and B3, answered as this variant does.
    void OpenTrade(unsigned char laneCode = 0x04)
    {
        auto c0 = Exchange({0xB0, 0x00}, 0xC0, kPowerOnRsctl);
        ASSERT_TRUE(c0);
        // The trade mode is not sent; 01 closes the 17-byte C0.
        EXPECT_EQ(c0->body, C0Body({laneCode, 0x00, 0x10, 0x00, 0x01}));
        auto c1 = Exchange(VarrowB2(), 0xC1);
        ASSERT_TRUE(c1);
        EXPECT_EQ(c1->body, kC1);
        auto vehicle = Exchange(VarrowB3(), 0xC1);
        ASSERT_TRUE(vehicle);
        EXPECT_EQ(vehicle->body, kC1);
    }

    static std::string Counts(int total, int success)
    {
        return "交易总次数" + std::to_string(total) + ",成功总次数" + std::to_string(success);
    }
    void ExpectTrades(int total, int success) { ASSERT_TRUE(WaitForLine(kStamp + Counts(total, success))); }
    void ExpectFailed(int total, int success)
    {
        ASSERT_TRUE(WaitForLine(kStamp + "交易失败\n" + Counts(total, success)));
    }
};

TEST_P(LiaoNingVarrowTrade, EveryB4IsDebitedWithTheFiftyNineByteC6)
{
    ConnectLiaoNingVarrow();
    EXPECT_EQ(g_regionProtocol.ParseB7, CLiaoNingVarrowProtocol::ParseB7);
    EXPECT_EQ(g_nExceptionFrame, 2);
    EXPECT_EQ(g_nRecordReadFrame, 5);

    // A B0 that is not a power-on report gets a C1 without an OBU.
    auto c1 = Exchange({0xB0, 0x00, 0x01}, 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->body, (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));

    OpenTrade();
    auto c6 = Exchange(VarrowB4(), 0xC6);
    ASSERT_TRUE(c6);
    ASSERT_EQ(c6->body.size(), 59u);
    // OBUID, the configured amount of 5.00 元, the trade time, the 0019
    // header.
    EXPECT_EQ(Bytes(c6->body.begin(), c6->body.begin() + 19),
              Join({{0xC6}, kObuId, kAmount, kTradeTime, {0xAA, 0x29, 0x00}}));
    EXPECT_EQ(Bytes(c6->body.begin() + 19, c6->body.begin() + 55), PassStation(kHeadedClass, 0x04));
    EXPECT_EQ(Bytes(c6->body.begin() + 55, c6->body.end()), (Bytes{0x01, 0x02, 0x03, 0x04}));

    auto closing = Exchange(VarrowB5(), 0xC1);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->body, kC1);
    ExpectSuccess();
    EXPECT_EQ(Bytes(g_b5Record.bytes + B5Record::tradeTime, g_b5Record.bytes + B5Record::tradeTime + 7), kTradeTime);
}

TEST_P(LiaoNingVarrowTrade, AnEntryLaneDebitsNothingAndWritesNoC3)
{
    ConnectLiaoNingVarrow(0);
    OpenTrade(0x03);
    auto c6 = Exchange(VarrowB4(), 0xC6);
    ASSERT_TRUE(c6);
    ASSERT_EQ(c6->body.size(), 59u);
    EXPECT_EQ(Bytes(c6->body.begin() + 5, c6->body.begin() + 9), (Bytes{0x00, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(Exchange(VarrowB5(), 0xC1));
    ExpectSuccess();
}

TEST_P(LiaoNingVarrowTrade, TheExceptionStepSendsC8WithTheCardTradeSerialOfThePreviousB5)
{
    ConnectLiaoNingVarrow();
    OpenTrade();
    ASSERT_TRUE(Exchange(VarrowB4(), 0xC6));
    ASSERT_TRUE(Exchange(VarrowB5(), 0xC1));
    ExpectTrades(1, 1);

    g_options.exceptionHandling.checked = true;
    OpenTrade();
    auto c8 = Exchange(VarrowB4(), 0xC8);
    ASSERT_TRUE(c8);
    EXPECT_EQ(c8->body, Join({{0xC8}, kObuId, kCardTradeSerial}));
    // The trade goes on as after a C6.
    auto closing = Exchange(VarrowB5(), 0xC1);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->body, kC1);
    ExpectTrades(2, 2);
}

TEST_P(LiaoNingVarrowTrade, TheRecordReadAsksWithC7AndTheB7ClosesTheTrade)
{
    ConnectLiaoNingVarrow();
    g_options.recordRead.checked = true;

    OpenTrade();
    ASSERT_TRUE(Exchange(VarrowB4(), 0xC6));
    auto c7 = Exchange(VarrowB5(), 0xC7);
    ASSERT_TRUE(c7);
    // The B5's OBU and one record, whatever the settings ask for.
    EXPECT_EQ(c7->body, Join({{0xC7}, kObuId, {0x01}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(g_byTradeState, 0xB5) << "waiting for the records";
    EXPECT_EQ(g_nTradeSuccess, 0);

    auto c1 = Exchange(VarrowB7(1), 0xC1);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->body, (Bytes{0xC1, 0x0A, 0x0B, 0x0C, 0x0D}));
    ExpectTrades(1, 1);
    EXPECT_EQ(g_b7Record.bytes[B7Record::records + 22], 0x01);

    // Twelve records: one more than the record holds. The frame is whole,
    // so it is taken and closes the trade; the twelfth record is dropped.
    OpenTrade();
    ASSERT_TRUE(Exchange(VarrowB4(), 0xC6));
    ASSERT_TRUE(Exchange(VarrowB5(), 0xC7));
    ASSERT_TRUE(Exchange(VarrowB7(12), 0xC1));
    ExpectTrades(2, 2);
    EXPECT_EQ(g_b7Record.bytes[B7Record::records + 23 * 10], 11);
    EXPECT_EQ(g_b7Record.bytes[B7Record::recordCount], 12);

    // A B7 cut short of its count fails on its length.
    OpenTrade();
    ASSERT_TRUE(Exchange(VarrowB4(), 0xC6));
    ASSERT_TRUE(Exchange(VarrowB5(), 0xC7));
    Bytes cut = VarrowB7(3);
    cut.resize(cut.size() - 23);
    ASSERT_TRUE(rsu_->Send(cut));
    ASSERT_TRUE(WaitForLine(kStamp + "接收B7长度错误:协议解析长度81,实际接收长度58"));
    ExpectFailed(3, 2);

    // The short error form stops the trade with the 5-byte C2.
    OpenTrade();
    ASSERT_TRUE(Exchange(VarrowB4(), 0xC6));
    ASSERT_TRUE(Exchange(VarrowB5(), 0xC7));
    auto c2 = Exchange({0xB7, 0x0A, 0x0B, 0x0C, 0x0D, 0x01}, 0xC2);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->body, (Bytes{0xC2, 0x0A, 0x0B, 0x0C, 0x0D}));
    ExpectFailed(4, 2);
}

INSTANTIATE_TEST_SUITE_P(Links, LiaoNingVarrowTrade, ::testing::Values(Transport::Serial, Transport::Tcp),
                         TransportName);

}  // namespace
}  // namespace tradetest
