// Whole trades under the two 福建 variants, whose frames carry one start
// byte, through the real connect step, trade thread and links against the
// simulated RSU over a pseudo-terminal and loopback TCP.

#include <string>
#include <tuple>

#include "link/linkfacade.h"
#include "tradefixture.h"

namespace tradetest {
namespace {

constexpr int kShengBiao = 17;
constexpr int kGuoBiao = 18;

const std::string kConfig = StationConfig("[ABNORMAL]\nwrfileflag=1\n");

const Bytes kPlateTail = {0xCC, 0xDD};  // the 13th and 14th plate bytes of the 福建省标 card file

// What differs between the two variants in a trade.
struct Variant {
    int item;
    const char* name;
    size_t b3Body, b4Body, b5Body;  // body lengths (frame length less 4)
    size_t classAt;                  // B4 body index of the entry class
    size_t plateAt;                  // B4 body index of the card plate
    Bytes (*c3)(unsigned char laneMode);
    Bytes (*c6)(unsigned char laneMode);
    Bytes c7;
    Bytes readFrame;
    unsigned char b7Count;
};

Bytes ShengBiaoC3(unsigned char laneMode)
{
    return Join({{0xC3, 0x01, 0x02, 0x03, 0x04}, kStationHead, {0x02, laneMode}, kMarkStation, kStaffShift, kPlate,
                 kPlateTail, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}});
}
Bytes ShengBiaoC6(unsigned char laneMode)
{
    return Join({{0xC6, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x01, 0xF4}, kStationHead, {0x02, laneMode},
                 kMarkStation});
}
Bytes GuoBiaoC3(unsigned char laneMode)
{
    return Join({{0xC3, 0x01, 0x02, 0x03, 0x04}, PassStation(0x02, laneMode), {0x01, 0x02, 0x03, 0x04}, kTradeTime});
}
Bytes GuoBiaoC6(unsigned char laneMode)
{
    return Join({{0xC6, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x01, 0xF4}, kTradeTime, PassStation(0x02, laneMode),
                 {0x01, 0x02, 0x03, 0x04}});
}

const Variant kVariants[] = {
    {kShengBiao, "ShengBiao", 22, 101, 34, 66, 39, &ShengBiaoC3, &ShengBiaoC6, {0xC7, 0x01, 0x02, 0x03, 0x04, 0x01},
     {0xCA, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, 2},
    {kGuoBiao, "GuoBiao", 65, 98, 38, 65, 38, &GuoBiaoC3, &GuoBiaoC6, {0xC7, 0x01, 0x02, 0x03, 0x04, 0x12, 0x34},
     {0xCB, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, 1},
};

class FuJianTrade : public TradeTest, public ::testing::WithParamInterface<std::tuple<Transport, int>> {
protected:
    // The simulated RSU frames with one start byte on the serial line, and
    // the bench's answers must too.
    FuJianTrade() : TradeTest(std::get<0>(GetParam())) { oneStartByte_ = true; }

    const Variant& V() const { return kVariants[std::get<1>(GetParam())]; }

    // Connects with the variant chosen in the region list.
    void ConnectVariant()
    {
        ConnectRegion(V().item, kConfig);
        ASSERT_EQ(g_bSingleByteStx, 1);
    }

    // The power-on report: C0 without the trade mode and the national tail,
    // with the panel's lane mode, which the builders take from then on.
    void PowerOn(unsigned char laneMode)
    {
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00}));
    }

    Bytes B4() const
    {
        Bytes body = Reply(0xB4, V().b4Body);
        body[V().classAt] = 0x02;
        Put(body, V().plateAt, kPlate);
        if (V().item == kShengBiao)
            Put(body, V().plateAt + kPlate.size(), kPlateTail);
        return body;
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, 33), 0xC1), Join({{0xC1}, kObuId}));
        EXPECT_EQ(Answer(Reply(0xB3, V().b3Body), 0xC1), Join({{0xC1}, kObuId}));
    }
};

TEST_P(FuJianTrade, EntryLaneWritesTheCardWithC3)
{
    ConnectVariant();
    PowerOn(3);
    // A B0 that is not a power-on report gets C1 00 00 00 00.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC3), V().c3(3));
    EXPECT_EQ(Answer(Reply(0xB5, V().b5Body), 0xC1), Join({{0xC1}, kObuId}));
    ExpectSuccess();
    EXPECT_EQ(g_nTradeTotal, 1);
    // Received frames are held with one start byte over either link.
    const std::string b2Line = kStamp + "ff 80 b2 01 02 03 04 00 ";
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(),
                            [&](const std::string& line) { return line.starts_with(b2Line); }));
}

TEST_P(FuJianTrade, ExitLaneDebitsAndReadsTheTradeRecords)
{
    SetInitPanel(InitPanel{1, "0", 16, 0, 1});
    ConnectVariant();
    // The box is hidden in the window; the installer leaves it clear.
    g_options.recordRead.checked = true;
    PowerOn(4);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), V().c6(4));
    // The record read keeps the trade open for the B7 with the records.
    EXPECT_EQ(Answer(Reply(0xB5, V().b5Body), V().readFrame[0]), V().readFrame);
    Bytes b7 = Reply(0xB7, 7 + 23 * V().b7Count);
    b7[6] = V().b7Count;
    EXPECT_EQ(Answer(b7, 0xC1), Join({{0xC1}, kObuId}));
    ExpectSuccess();
    EXPECT_FALSE(HasLine(kStamp + "接收B7长度错误:协议解析长度" + std::to_string(11 + 23 * V().b7Count) +
                         ",实际接收长度" + std::to_string(11 + 23 * V().b7Count)));
}

TEST_P(FuJianTrade, B7AnnouncingMoreRecordsThanItCarriesFailsOnItsLength)
{
    ConnectVariant();
    g_options.recordRead.checked = true;
    PowerOn(3);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC3).empty());
    ASSERT_FALSE(Answer(Reply(0xB5, V().b5Body), V().readFrame[0]).empty());
    Bytes b7 = Reply(0xB7, 7 + 23);
    b7[6] = 200;
    ASSERT_TRUE(rsu_->Send(b7));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B7长度错误:协议解析长度" + std::to_string(11 + 23 * 200) + ",实际接收长度34"));
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_P(FuJianTrade, ExceptionStepSendsC7InPlaceOfTheCardWrite)
{
    ConnectVariant();
    g_options.exceptionHandling.checked = true;
    PowerOn(3);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC7), V().c7);
    EXPECT_EQ(Answer(Reply(0xB5, V().b5Body), 0xC1), Join({{0xC1}, kObuId}));
    ExpectSuccess();
}

TEST_P(FuJianTrade, ShortB2StopsTheTradeWithC2)
{
    ConnectVariant();
    Bytes shortB2 = Reply(0xB2, 6);
    shortB2[5] = 0x03;
    EXPECT_EQ(Answer(shortB2, 0xC2), Join({{0xC2}, kObuId}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "交易失败\n交易总次数0,成功总次数0"));
}

// Neither variant parses a B6 itself: the parser in the slot is the national
// one, installed before, which counts two start bytes and must not read this
// frame. 福建省标 answers no B6 at all, so the trade goes on with its B5.
TEST_P(FuJianTrade, B6WithoutAReplyLeavesTheTradeToItsB5)
{
    if (V().item != kShengBiao)
        GTEST_SKIP() << "this variant answers a B6";
    ConnectVariant();
    ASSERT_NE(g_regionProtocol.ParseB6, nullptr);
    PowerOn(3);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC3).empty());
    Bytes b6 = Reply(0xB6, 251);
    b6[5] = 0x00;
    b6[6] = 0x10;  // what a two-start-byte parser would take for the status
    ASSERT_TRUE(rsu_->Send(b6));
    EXPECT_TRUE(FramesUntilQuiet().empty()) << "a B6 is not answered";
    EXPECT_EQ(g_byTradeState, 0xB4);
    EXPECT_EQ(Answer(Reply(0xB5, V().b5Body), 0xC1), Join({{0xC1}, kObuId}));
    ExpectSuccess();
}

// 福建国标 would answer a B6 from that record, so it stops the trade cleanly.
TEST_P(FuJianTrade, B6StopsTheTradeCleanly)
{
    if (V().item != kGuoBiao)
        GTEST_SKIP() << "this variant answers no B6";
    ConnectVariant();
    ASSERT_NE(g_regionProtocol.ParseB6, nullptr);
    PowerOn(3);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC3).empty());
    Bytes b6 = Reply(0xB6, 251);
    b6[5] = 0x00;
    b6[6] = 0x10;  // what a two-start-byte parser would take for the status
    EXPECT_EQ(Answer(b6, 0xC2), Join({{0xC2}, kObuId}));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    StopTradeThread();
    EXPECT_TRUE(FramesUntilQuiet().empty()) << "no reply to the B6 in another variant's layout";
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    EXPECT_EQ(g_nTradeSuccess, 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Transport, int>>& info)
{
    return std::string(kVariants[std::get<1>(info.param)].name) +
           (std::get<0>(info.param) == Transport::Serial ? "Pty" : "Tcp");
}

INSTANTIATE_TEST_SUITE_P(Variants, FuJianTrade,
                         ::testing::Combine(::testing::Values(Transport::Serial, Transport::Tcp),
                                            ::testing::Values(0, 1)),
                         CaseName);

}  // namespace
}  // namespace tradetest
