// Whole transparent-channel transactions against the simulated RSU: the
// handshake and the family's trade thread over a real pty and real TCP.

#include <gtest/gtest.h>

#include "engine/session/benchsession.h"
#include "engine/transparentchannel/transparentchannel.h"
#include "engine/transparentchannel/transparentcontrol.h"
#include "protocol/anhui/anhuiprotocol.h"
#include "tests/engine/tradefixture.h"

using namespace engine::transparentchannel;
using namespace engine::session;

namespace {

using namespace tradetest;
using testframes::Concat;
using testframes::Hex;

constexpr int kHeNan = 20, kZheJiang = 21, kAnHui = 23;

const std::string kInitDone = "\r\n*************************初始化完成********************\r\n";
const Bytes kPsamRandom = Hex("51 52 53 54 55 56 57 58");
// PSAM trade sequence and MAC1 of step 94's answer.
const Bytes kMac1Answer = Hex("a1 a2 a3 a4 b1 b2 b3 b4");
const Bytes kSwOk = Hex("90 00");

// An answer body: type, status, then zeros to its length.
Bytes Body(unsigned char type, size_t length, unsigned char status = 0x00)
{
    Bytes body(length, 0x00);
    body[0] = type;
    body[1] = status;
    return body;
}

// An E1 for the OBU 01 02 03 04.
Bytes E1(size_t length, unsigned char status = 0x00)
{
    Bytes body = Body(0xE1, length, status);
    Put(body, 2, kObuId);
    return body;
}

// An E9 with data from body index 4 on, where both variants' parsers find
// the random number, the MAC1 answer and the status words.
Bytes E9(const Bytes& data = {})
{
    Bytes body = Body(0xE9, 40);
    Put(body, 4, data);
    return body;
}

class TransparentTrade : public TradeOverEachLink {
protected:
    // Connects as the window does, with power level 05: the handshake starts
    // in the trade thread's place.
    void ConnectTransparent(int item)
    {
        oneStartByte_ = item == kAnHui;
        dir_.WriteFile("Config.ini", StationConfig());
        g_options.SelectRegionItem(item);
        g_options.powerLevelIndex = 5;
        OpenLink();
        g_nPortChoice = rsulink::TradePort;
        SetRegionStartHooks({});
        framelog::SetEndProgramHook([](int) { ADD_FAILURE() << "the program would end"; });
        ApplyRegionAndStart(g_options);
    }

    unsigned char Channel() const { return oneStartByte_ ? 0x01 : 0x02; }
    Bytes F9(const std::string& rest) const { return Concat({{0xF9, Channel()}, Hex(rest)}); }

    Bytes Next(unsigned char type)
    {
        auto frame = rsu_->WaitFrameOfType(type, kPatienceMs);
        if (!frame) {
            ADD_FAILURE() << "no frame of type " << std::hex << int(type);
            return {};
        }
        EXPECT_TRUE(frame->valid);
        return frame->body;
    }

    // F0 with the time and power level, F8, and the PSAM commands 91, 92
    // and 93, the last answer completing the handshake.
    void Handshake()
    {
        EXPECT_EQ(Next(0xF0), Hex("f0 65 e6 c4 d9 28 0a 05 00"));
        EXPECT_EQ(Answer(Body(0xE0, 18), 0xF8), Concat({{0xF8, Channel()}, Hex("00 00 96 00")}));
        EXPECT_EQ(Answer(Body(0xE8, 9), 0xF9), F9("01 05 00 b0 96 00 06"));
        EXPECT_EQ(Answer(E9(), 0xF9), F9("01 07 00 a4 00 00 02 df 01"));
        EXPECT_EQ(Answer(E9(), 0xF9), F9("01 05 00 84 00 00 08"));
        EXPECT_TRUE(rsu_->Send(E9()));
        EXPECT_TRUE(WaitForLine(kStamp + kInitDone));
    }

    // The antenna once, then the first poll.
    void Polled()
    {
        EXPECT_EQ(Next(0x4C), Hex("4c 01"));
        EXPECT_TRUE(WaitForLine(kStamp + "发送打开天线指令\n"));
        EXPECT_EQ(Next(0xF1).size(), oneStartByte_ ? 29u : 27u);
    }

    // 4C 01 frames in the log of sent frames (two start bytes).
    int AntennaOnFramesSent()
    {
        const std::string head = kStamp + "ff ff ";
        const auto& lines = Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(head) && line.find(" 4c 01 ", head.size()) == head.size() + 2;
        }));
    }

    // The commands the purchase and SetMMI steps share: step 25's tail.
    static Bytes PurchaseTail() { return Concat({Hex("a1 a2 a3 a4"), kTradeTime, Hex("b1 b2 b3 b4")}); }
};

TEST_P(TransparentTrade, HeNanRunsEveryStepOfItsChain)
{
    ConnectTransparent(kHeNan);
    Handshake();
    Polled();
    const Bytes mac1Data = Concat({Hex("01 29 80 70 00 00 24 00 00 00 00 00 00 00 00 00 01 09"), kTradeTime,
                                   Hex("01 00"), Bytes(16, 0x00)});
    EXPECT_EQ(Answer(E1(92), 0xF9), F9("01 05 00 84 00 00 08"));
    EXPECT_EQ(Answer(E9(kPsamRandom), 0xF2),
              Concat({Hex("f2 10 01 02 03 04 40 77 91 05 01 00 14 80 01 00 00 10"), kPsamRandom, Hex("00 00")}));
    EXPECT_EQ(Answer(Body(0xE2, 55), 0xF9), Concat({F9("01 15 80 1a 59 03 10"), Bytes(16, 0x00)}));
    EXPECT_EQ(Answer(E9(), 0xF9), Concat({F9("01 25 80 fa 80 00 20"), Bytes(32, 0x00)}));
    EXPECT_EQ(Answer(E9(), 0xF9), Concat({F9("01 15 80 1a 59 03 10"), Bytes(16, 0x00)}));
    EXPECT_EQ(Answer(E9(), 0xF9), Concat({F9("01 1d 80 fa 08 00 18"), kPsamRandom, Bytes(16, 0x00)}));
    EXPECT_EQ(Answer(E9(), 0xF2), Hex("f2 13 01 02 03 04 40 f7 91 05 01 03 18 01 01 05 00 b2 01 cc 2b"));
    EXPECT_EQ(Answer(Body(0xE2, 62), 0xF2),
              Concat({Hex("f2 13 01 02 03 04 40 77 91 05 01 03 18 01 02 10 80 50 03 02 0b 01 00 00 00 01"
                          "37 37 37 37 37 37 30 80 dc aa c8 2b aa 29"),
                      Bytes(41, 0x00)}));
    EXPECT_EQ(Answer(Body(0xE2, 37), 0xF9), Concat({{0xF9, 0x02}, mac1Data}));
    EXPECT_EQ(Answer(E9(kMac1Answer), 0xF2),
              Concat({Hex("f2 13 01 02 03 04 40 f7 91 05 01 03 18 01 01 14 80 54 01 00 0f"), PurchaseTail()}));
    EXPECT_EQ(Answer(Body(0xE2, 27), 0xF2), Hex("f2 14 01 02 03 04 40 77 91 05 01 04 1a 00"));
    // The SetMMI answer gets the release and the MAC2 check back to back.
    EXPECT_EQ(Answer(Body(0xE2, 10), 0xF3), Hex("f3 01 02 03 04 40 03 91 60 01 00"));
    EXPECT_EQ(Next(0xF9), F9("01 09 80 72 00 00 04 00 00 00 00"));
    EXPECT_TRUE(rsu_->Send(E9(kSwOk)));
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    EXPECT_TRUE(HasLine(kStamp + "交易总次数1,成功总次数1"));
    StopTradeThread();
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
    EXPECT_FALSE(HasLine(kStamp + "校验MAC2失败"));
    EXPECT_EQ(ErrorLog(), "");
}

TEST_P(TransparentTrade, AnHuiRunsEveryStepOfItsChainWithOneStartByte)
{
    ConnectTransparent(kAnHui);
    Handshake();
    Polled();
    {
        // An exit lane debits one fen.
        std::lock_guard lock(g_tradeParamsMutex);
        g_tradeParams.laneMode = 4;
    }
    EXPECT_EQ(Answer(E1(97), 0xF2),
              Concat({Hex("f2 01 02 03 04 40 77 91 05 01 00 14 80 01 00 00 15"),
                      Bytes(std::begin(CAnHuiProtocol::kGetSecureChallenge), std::end(CAnHuiProtocol::kGetSecureChallenge)),
                      Hex("00 00")}));
    EXPECT_EQ(Answer(Body(0xE2, 55), 0xF9),
              Concat({F9("02 15 80 1a 59 03 10"), Bytes(16, 0x00), Hex("25 80 fa 80 00 20"), Bytes(32, 0x00)}));
    EXPECT_EQ(Answer(E9(), 0xF2),
              Hex("f2 01 02 03 04 40 f7 91 05 01 03 18 01 02 05 00 b2 01 cc 2b 05 80 5c 00 02 04"));
    // The card gets the terminal number of the handshake's E8 (zeros here).
    EXPECT_EQ(Answer(Body(0xE2, 69), 0xF2),
              Concat({Hex("f2 01 02 03 04 40 77 91 05 01 03 18 01 02 10 80 50 03 02 0b 01 00 00 00 01"),
                      Bytes(6, 0x00), Hex("30 80 dc aa c8 2b aa 29"), Bytes(41, 0x00)}));
    EXPECT_EQ(Answer(Body(0xE2, 37), 0xF9),
              Concat({F9("01 29 80 70 00 00 24 00 00 00 00 00 00 00 00 00 01 09"), kTradeTime, Hex("01 00"),
                      Bytes(16, 0x00)}));
    EXPECT_EQ(Answer(E9(kMac1Answer), 0xF2),
              Concat({Hex("f2 01 02 03 04 40 f7 91 05 01 03 18 01 01 14 80 54 01 00 0f"), PurchaseTail()}));
    EXPECT_EQ(Answer(Body(0xE2, 27), 0xF9), F9("01 09 80 72 00 00 04 00 00 00 00"));
    // A MAC2 the PSAM refuses is only logged; SetMMI and the release follow.
    EXPECT_EQ(Answer(E9(Hex("69 85")), 0xF2), Hex("f2 01 02 03 04 40 77 91 05 01 04 1a 00"));
    EXPECT_TRUE(HasLine(kStamp + "校验MAC2失败"));
    EXPECT_EQ(Answer(Body(0xE2, 10), 0xF2), Hex("f2 01 02 03 04 40 03 91 60 00 00"));
    ASSERT_TRUE(WaitForLine(kStamp + kEndBanner));
    EXPECT_TRUE(HasLine(kStamp + "交易总次数1,成功总次数1"));
    StopTradeThread();
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
}

// An E2 whose result byte is not 00 fails the transaction; the thread goes
// back to polling.
TEST_P(TransparentTrade, AFailedStepFailsTheTradeAndPollsAgain)
{
    ConnectTransparent(kHeNan);
    Handshake();
    Polled();
    ASSERT_FALSE(Answer(E1(92), 0xF9).empty());
    ASSERT_FALSE(Answer(E9(kPsamRandom), 0xF2).empty());
    Bytes refused = Body(0xE2, 55);
    refused[54] = 0x01;
    EXPECT_TRUE(rsu_->Send(refused));
    ASSERT_TRUE(WaitForLine(kStamp + kFailedBanner));
    EXPECT_TRUE(HasLine(kStamp + "交易失败\n交易总次数1,成功总次数0"));
    EXPECT_EQ(Next(0xF1).size(), 27u);
    StopTradeThread();
    EXPECT_EQ(g_byTradeState, kTradeStateIdle);
}

// The init command while trades run: the thread is not restarted. The step
// under way is still answered, the handshake takes the link before the next
// poll, and the thread polls and trades on; a stop during such a handshake
// joins the thread at once.
TEST_P(TransparentTrade, TheInitCommandRunsItsHandshakeWhileTheTradeThreadRunsOn)
{
    ConnectTransparent(kHeNan);
    Handshake();
    Polled();
    ASSERT_FALSE(Answer(E1(92), 0xF9).empty());
    RerunTransparentHandshake();
    EXPECT_EQ(Answer(E9(kPsamRandom), 0xF2),
              Concat({Hex("f2 10 01 02 03 04 40 77 91 05 01 00 14 80 01 00 00 10"), kPsamRandom, Hex("00 00")}));
    Handshake();
    EXPECT_EQ(Next(0xF1).size(), 27u);
    EXPECT_EQ(Answer(E1(92), 0xF9), F9("01 05 00 84 00 00 08"));
    EXPECT_EQ(g_nTradeTotal, 2);
    RerunTransparentHandshake();
    EXPECT_EQ(Next(0xF0).size(), 9u);
    StopTradeThread();
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_FALSE(HasLine(kStamp + "初始化失败"));
    EXPECT_EQ(AntennaOnFramesSent(), 1);
    EXPECT_EQ(CountLines(kStamp + "发送打开天线指令\n"), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, TransparentTrade, ::testing::Values(Transport::Serial, Transport::Tcp), TransportName);

class TransparentOverPty : public TransparentTrade {};

// Silence: four receive time-outs over the whole handshake.
TEST_P(TransparentOverPty, AFourthTimeOutFailsTheHandshakeAndStartsNoThread)
{
    ConnectTransparent(kHeNan);
    EXPECT_EQ(Next(0xF0).size(), 9u);
    ASSERT_TRUE(Eventually([] { return RunningTradeThreads() == 0; }, 3 * kPatienceMs));
    EXPECT_TRUE(HasLine(kStamp + "初始化失败"));
    EXPECT_FALSE(rsu_->NextFrame(1200));
}

TEST_P(TransparentOverPty, AFrameOfAnotherTypeEndsTheHandshakeAtOnce)
{
    ConnectTransparent(kAnHui);
    EXPECT_EQ(Next(0xF0).size(), 9u);
    EXPECT_TRUE(rsu_->Send(E1(97)));
    ASSERT_TRUE(Eventually([] { return RunningTradeThreads() == 0; }));
    EXPECT_FALSE(HasLine(kStamp + "初始化失败"));
    EXPECT_FALSE(rsu_->NextFrame(1200));
}

// A reconnect while a step waits leaves one thread, with a fresh handshake;
// a stop while a step waits joins it at once.
TEST_P(TransparentOverPty, AReconnectLeavesOneThreadAndAStopJoinsItWhileAStepWaits)
{
    ConnectTransparent(kHeNan);
    Handshake();
    Polled();
    ASSERT_FALSE(Answer(E1(92), 0xF9).empty());
    ApplyRegionAndStart(g_options);
    Handshake();
    EXPECT_EQ(RunningTradeThreads(), 1);
    Polled();
    ASSERT_FALSE(Answer(E1(92), 0xF9).empty());
    EXPECT_EQ(g_byTradeState, 11);
    StopTradeThread();
    EXPECT_EQ(RunningTradeThreads(), 0);
}

// The init command: the trading thread pauses for the handshake, which is
// then the link's only reader, and polls on afterwards without a second
// antenna-on frame.
TEST_P(TransparentOverPty, TheInitCommandPausesTheTradeForItsHandshake)
{
    ConnectTransparent(kAnHui);
    Handshake();
    Polled();
    RerunTransparentHandshake();
    Handshake();
    const auto next = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->type(), 0xF1);
    EXPECT_EQ(next->body.size(), 29u);
    EXPECT_EQ(RunningTradeThreads(), 1);
}

// After a connect of another region the handshake has no frames: it says
// so, sends nothing and leaves that region's thread running.
TEST_P(TransparentOverPty, TheInitCommandWithoutAnFeRegionInstalledOnlySaysSo)
{
    ConnectRegion(kZheJiang, StationConfig());
    EXPECT_EQ(RunningTradeThreads(), 1);
    RerunTransparentHandshake();
    EXPECT_TRUE(WaitForLine(kStamp + "初始化失败：连接时安装的区域没有透传通道帧，请选择河南或安徽后重新连接"));
    EXPECT_EQ(RunningTradeThreads(), 1);
    EXPECT_FALSE(rsu_->NextFrame(300));
}

INSTANTIATE_TEST_SUITE_P(Pty, TransparentOverPty, ::testing::Values(Transport::Serial), TransportName);

}  // namespace
