#include "transparenttrade.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/trade/endoftrade.h"
#include "engine/settings/optionsmodel.h"
#include "engine/settings/regioninstaller.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradestate.h"
#include "engine/transparentchannel/transparentcontrol.h"
#include "engine/transparentchannel/transparentlink.h"
#include "framelog/logfiles.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantdescriptor.h"
#include "protocol/transparentchannel/familyframes.h"
#include "protocol/transparentchannel/records.h"
#include "protocol/transparentchannel/tradechain.h"

namespace engine::transparentchannel {

using namespace transparent;
using namespace engine::settings;

namespace {

constexpr int kPollPauseMs = 1000;
// The pause between an accepted E1 and the first step command.
constexpr int kFirstCommandPauseMs = 5;

const std::string kEndBanner = "/" + std::string(47, '*') + "交易结束" + std::string(51, '*') + "/\n";

enum class Flow { Receive, Poll };

// The installed variant's command chain, read at each answer as the
// region may change under a running thread; the family's for a region
// without one.
const TradeChain& Chain()
{
    const VariantDescriptor* variant = InstalledVariant();
    return variant && variant->tradeChain ? *variant->tradeChain : kFamilyTradeChain;
}

class TransparentTrade {
public:
    void Run();

private:
    Flow OnE1();
    Flow OnE2();
    Flow OnE9();
    // Builds the command, makes its step the state and sends it; a failed
    // send fails the transaction and the thread goes on receiving.
    void Send(Command command);
    bool SendBuilt();
    Flow Fail();

    RecvBuffer frame_;
    unsigned char body_[kRecvBufferSize] = {};
    int length_ = 0;
};

void TransparentTrade::Run()
{
    g_regionProtocol.BuildAntennaOn(body_, &length_);
    if (SendBuilt())
        LogFamilyText("发送打开天线指令\n");
    for (;;) {
        // Here the RSU has been quiet for a second or the transaction is
        // over: the handshake of an init command takes the link now, and the
        // thread waits for it rather than read beside it.
        RunAskedHandshakes();
        if (!trade::TradePause(kPollPauseMs) || !trade::g_bTradeRun.load())
            return;
        g_regionProtocol.BuildF1(g_byF1Fields, body_, &length_);
        SendBuilt();
        for (Flow flow = Flow::Receive; flow == Flow::Receive;) {
            const trade::Received received = ReceiveFamilyFrame(frame_);
            if (received == trade::Received::Stopped)
                return;
            if (received == trade::Received::Nothing)
                break;
            switch (FamilyFrameType(frame_)) {
            case 0xE1:
                flow = OnE1();
                break;
            case 0xE2:
                flow = OnE2();
                break;
            case 0xE9:
                flow = OnE9();
                break;
            default:
                break;
            }
        }
    }
}

Flow TransparentTrade::OnE1()
{
    LogFamilyFrame(frame_);
    g_regionProtocol.ParseE1(g_byE1Record, frame_.bytes.data(), frame_.length);
    const unsigned char status = g_byE1Record[0];
    // 1 and 2 report no OBU ready: nothing starts.
    if (status == 1 || status == 2)
        return Flow::Receive;
    if (status != 0)
        return Fail();

    // A transaction under way is given up for the new OBU, neither failed
    // nor counted.
    trade::g_liTradeStart = std::chrono::steady_clock::now();
    ++trade::g_nTradeTotal;
    std::memcpy(g_byF2Fields + kF2ObuMac, g_byE1Record + kE1ObuMac, 4);
    trade::TradePause(kFirstCommandPauseMs);
    Send(Chain().opening);
    return Flow::Receive;
}

Flow TransparentTrade::OnE2()
{
    LogFamilyFrame(frame_);
    const unsigned char state = trade::g_byTradeState.load();
    if (state == kStepSetMmi) {
        // SetMMI is answered by the release.
        g_regionProtocol.BuildF3(g_byF3Fields, body_, &length_);
        // A release that never left ends no transaction as a success.
        if (!SendBuilt()) {
            trade::TradeFailed();
            return Flow::Receive;
        }
        if (Chain().mac2CheckBeforeSetMmi)
            EndOfTransparentTrade();
        else
            Send(F9(kStepMac2Check));
        return Flow::Receive;
    }
    const Command* next = NextCommand(Chain(), 0xE2, state);
    if (!next)
        return Flow::Receive;
    const int parsed = g_regionProtocol.ParseE2(g_byE2Record, state, frame_.bytes.data(), frame_.length);
    if (parsed != frame_.length || g_byE2Record[0] != 0)
        return Fail();
    Send(*next);
    return Flow::Receive;
}

Flow TransparentTrade::OnE9()
{
    LogFamilyFrame(frame_);
    const unsigned char state = trade::g_byTradeState.load();
    const TradeChain& chain = Chain();
    const Command* next = NextCommand(chain, 0xE9, state);
    if (!next && state != kStepMac2Check) {
        LogFamilyText("流程不对");
        return Flow::Receive;
    }
    const int step = state == kStatePsamChallenge ? kStepPsamChallenge : state;
    const int parsed = g_regionProtocol.ParseE9(g_byE9Record, step, frame_.bytes.data(), frame_.length);
    if (parsed < 0)
        return Fail();

    if (state == kStepEsamCheck && std::memcmp(g_byE9Record + 35, g_byE9Record + 43, 8) != 0)
        LogFamilyText("校验ESAM失败");
    if (state == kStepMac2Check) {
        if (g_byE9Record[1] != 0x90 || g_byE9Record[2] != 0x00)
            LogFamilyText("校验MAC2失败");
        if (!chain.mac2CheckBeforeSetMmi) {
            EndOfTransparentTrade();
            return Flow::Receive;
        }
        // SetMMI goes out whatever the link says; the release that follows
        // its answer decides.
        g_regionProtocol.BuildF2(g_byF2Fields, kStepSetMmi, body_, &length_);
        trade::g_byTradeState = kStepSetMmi;
        SendBuilt();
        return Flow::Receive;
    }
    Send(*next);
    return Flow::Receive;
}

void TransparentTrade::Send(Command command)
{
    if (command.channel == Channel::Obu)
        g_regionProtocol.BuildF2(g_byF2Fields, command.step, body_, &length_);
    else
        g_regionProtocol.BuildF9(g_byF9Templates, command.step, body_, &length_);
    trade::g_byTradeState = command.state;
    if (!SendBuilt())
        trade::TradeFailed();
}

bool TransparentTrade::SendBuilt()
{
    if (length_ < 0 || length_ > static_cast<int>(kRecvBufferSize))
        length_ = 0;
    return SendFamilyBody(body_, length_);
}

Flow TransparentTrade::Fail()
{
    trade::TradeFailed();
    return Flow::Poll;
}

}  // namespace

void TransparentTradeThreadProc()
{
    TransparentTrade().Run();
}

void EndOfTransparentTrade()
{
    trade::g_byTradeState = trade::kTradeStateIdle;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - trade::g_liTradeStart.load()).count();
    trade::g_dTradeSeconds = seconds;
    char text[96];
    std::snprintf(text, sizeof text, "交易时间%fms", seconds * 1000.0);
    LogFamilyText(text);
    ++trade::g_nTradeSuccess;
    std::snprintf(text, sizeof text, "交易总次数%d,成功总次数%d", trade::g_nTradeTotal.load(), trade::g_nTradeSuccess.load());
    LogFamilyText(text);
    LogFamilyText(kEndBanner.c_str());
    framelog::WriteLogFile(g_options.saveAllLog.checked ? kLogFileTradeEnd : kLogFileDrop);
    trade::TradePause(g_nTradeInterval.load());
}

}  // namespace engine::transparentchannel
