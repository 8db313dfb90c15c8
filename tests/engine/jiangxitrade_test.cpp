// Whole trades under the two 江西 variants (江西Hollin with one start byte,
// 江西Marrick with two) through the real connect step, trade thread and
// links against the simulated RSU over a pseudo-terminal and loopback TCP.

#include <string>
#include <tuple>

#include "tradefixture.h"

namespace tradetest {
namespace {

constexpr int kHollin = 9;
constexpr int kMarrick = 10;

const std::string kConfig = StationConfig("[ABNORMAL]\nwrfileflag=1\n");

// Lane-mode items of the panel: 3 entry, 4 exit, 7 mark station, 8 combined.
constexpr int kEntryItem = 0, kExitItem = 1, kMarkItem = 3, kCombinedItem = 4;

// What differs between the two variants in a trade: the start bytes, and
// the B5 that Marrick sends without the key version. Every other reply
// has the same body under both.
struct Variant {
    int item;
    const char* name;
    bool oneStartByte;
    size_t b5Body;  // body length: the frame less start bytes, RSCTL, BCC and end byte
};

const Variant kVariants[] = {
    {kHollin, "Hollin", true, 35},
    {kMarrick, "Marrick", false, 34},
};

constexpr size_t kB2Body = 33, kB3Body = 65, kB4Body = 121, kB6Body = 35;
// The short B5: OBUID, status and write time.
constexpr size_t kB5ShortBody = 10;

// B4 body indices of the headed 0019 file's class and of the card's plate,
// the same for both.
constexpr size_t kClassAt = 66;
constexpr size_t kPlateAt = 39;

const Bytes kFileHeader = {0xAA, 0x29, 0x00};
const Bytes kReserved = {0x01, 0x02, 0x03, 0x04};

Bytes File0019(unsigned char laneMode)
{
    return Join({kFileHeader, PassStation(0x02, laneMode), kReserved});
}

class JiangXiTrade : public TradeTest, public ::testing::WithParamInterface<std::tuple<Transport, int>> {
protected:
    JiangXiTrade() : TradeTest(std::get<0>(GetParam())) { oneStartByte_ = V().oneStartByte; }

    const Variant& V() const { return kVariants[std::get<1>(GetParam())]; }
    bool IsMarrick() const { return V().item == kMarrick; }

    // The frame length of a reply body under this variant.
    int Frame(size_t body) const { return static_cast<int>(body) + (V().oneStartByte ? 4 : 5); }

    void ConnectVariant(int laneModeItem)
    {
        SetInitPanel(InitPanel{laneModeItem, "0", 16, 0, 1});
        ConnectRegion(V().item, kConfig);
        ASSERT_EQ(g_bSingleByteStx, V().oneStartByte ? 1 : 0);
        ASSERT_EQ(g_bSkipAfterB6, 1);
    }

    // The power-on report: a 16-byte C0 with the lane mode the RSU is told.
    void PowerOn(unsigned char laneMode)
    {
        EXPECT_EQ(Answer({0xB0, 0x00}, 0xC0, kPowerOnRsctl),
                  C0Body({laneMode, 0x00, 0x10, 0x00}));
    }

    Bytes B4() const
    {
        Bytes body = Reply(0xB4, kB4Body);
        body[kClassAt] = 0x02;
        Put(body, kPlateAt, kPlate);
        return body;
    }

    void OpenTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB2, kB2Body), 0xC1), Join({{0xC1}, kObuId}));
        EXPECT_EQ(Answer(Reply(0xB3, kB3Body), 0xC1), Join({{0xC1}, kObuId}));
    }

    void CloseTrade()
    {
        EXPECT_EQ(Answer(Reply(0xB5, V().b5Body), 0xC1), Join({{0xC1}, kObuId}));
        ExpectSuccess();
    }
};

TEST_P(JiangXiTrade, EntryLaneWritesWithC3AndTakesTheB6WithoutAReply)
{
    ConnectVariant(kEntryItem);
    PowerOn(3);
    // A B0 that is not a power-on report gets C1 00 00 00 00.
    EXPECT_EQ(Answer({0xB0, 0x00}, 0xC1), (Bytes{0xC1, 0x00, 0x00, 0x00, 0x00}));
    OpenTrade();
    const Bytes markStation = IsMarrick() ? Bytes(24, 0x00) : Bytes{};
    EXPECT_EQ(Answer(B4(), 0xC3), Join({{0xC3}, kObuId, File0019(3), markStation, kTradeTime}));
    ASSERT_TRUE(rsu_->Send(Reply(0xB6, kB6Body)));
    EXPECT_TRUE(FramesUntilQuiet().empty()) << "a good B6 is not answered";
    CloseTrade();
    EXPECT_EQ(g_nTradeTotal, 1);
    // Received frames are held with the variant's own start bytes over
    // either link.
    const std::string b6Line = kStamp + (V().oneStartByte ? "ff " : "ff ff ") + "80 b6 01 02 03 04 00 ";
    EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(),
                            [&](const std::string& line) { return line.starts_with(b6Line); }));
}

TEST_P(JiangXiTrade, ExitLaneDebitsWithC6)
{
    ConnectVariant(kExitItem);
    PowerOn(4);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC6), Join({{0xC6}, kObuId, kAmount, File0019(4), kTradeTime}));
    CloseTrade();
}

// 江西Marrick tells the RSU 5 for a mark-station lane and writes the card
// with the mark-station block; 江西Hollin debits nothing there.
TEST_P(JiangXiTrade, MarkStationLane)
{
    ConnectVariant(kMarkItem);
    PowerOn(IsMarrick() ? 5 : 7);
    OpenTrade();
    if (IsMarrick()) {
        Bytes block;
        for (unsigned char i = 0; i < 24; ++i)
            block.push_back(i);
        EXPECT_EQ(Answer(B4(), 0xC3), Join({{0xC3}, kObuId, File0019(5), block, kTradeTime}));
    } else {
        EXPECT_EQ(Answer(B4(), 0xC6), Join({{0xC6}, kObuId, Bytes(4, 0x00), File0019(7), kTradeTime}));
    }
    CloseTrade();
}

TEST_P(JiangXiTrade, ExceptionStepSendsC7WithThePassStationFileInACombinedLane)
{
    ConnectVariant(kCombinedItem);
    // The box is hidden in the window; the installer leaves it clear.
    g_options.exceptionHandling.checked = true;
    PowerOn(8);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xC7), Join({{0xC7}, kObuId, {0x01}, File0019(8), kTradeTime}));
    CloseTrade();
}

TEST_P(JiangXiTrade, ExceptionStepSendsCAWhenChosen)
{
    ConnectVariant(kEntryItem);
    ASSERT_EQ(g_nExceptionFrame, 1) << "C7 is the installer's choice";
    g_nExceptionFrame = 7;
    g_options.exceptionHandling.checked = true;
    PowerOn(3);
    OpenTrade();
    EXPECT_EQ(Answer(B4(), 0xCA),
              Join({{0xCA}, kObuId, {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, PassStation(0x02, 3), kReserved,
                    kTradeTime}));
    CloseTrade();
}

// The short B5 (OBUID, status and write time) is taken whatever its status;
// an error status then stops the trade. A combined lane reads every B5 with
// the parser that has the short form, whatever trade type an earlier
// variant's B4 left in the record.
TEST_P(JiangXiTrade, ShortB5WithAnErrorStatusStopsTheTradeWithC2)
{
    ConnectVariant(kCombinedItem);
    PowerOn(8);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC6).empty());
    EXPECT_EQ(Answer(Reply(0xB5, kB5ShortBody, 0x01), 0xC2), Join({{0xC2}, kObuId}));
    ExpectStopped();
    EXPECT_FALSE(HasLine(kStamp + "接收B5长度错误:协议解析长度" + std::to_string(Frame(V().b5Body)) + ",实际接收长度" +
                         std::to_string(Frame(kB5ShortBody))));
}

TEST_P(JiangXiTrade, CutB6FailsOnItsLength)
{
    ConnectVariant(kEntryItem);
    PowerOn(3);
    OpenTrade();
    ASSERT_FALSE(Answer(B4(), 0xC3).empty());
    ASSERT_TRUE(rsu_->Send(Reply(0xB6, 6)));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "接收B6长度错误:协议解析长度" + std::to_string(Frame(kB6Body)) + ",实际接收长度" +
                        std::to_string(Frame(6))));
    StopTradeThread();
    EXPECT_TRUE(FramesUntilQuiet().empty());
    EXPECT_EQ(g_nTradeSuccess, 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Transport, int>>& info)
{
    return std::string(kVariants[std::get<1>(info.param)].name) +
           (std::get<0>(info.param) == Transport::Serial ? "Pty" : "Tcp");
}

INSTANTIATE_TEST_SUITE_P(Variants, JiangXiTrade,
                         ::testing::Combine(::testing::Values(Transport::Serial, Transport::Tcp),
                                            ::testing::Values(0, 1)),
                         CaseName);

}  // namespace
}  // namespace tradetest
