#include "benchsession.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/session/connectinput.h"
#include "engine/settings/initparams.h"
#include "engine/session/regionstart.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/transparentchannel/transparentcontrol.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "link/listenring.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "platform/cryptodll.h"
#include "platform/message.h"
#include "protocol/kit/commonframes.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/tradeparams.h"
#include "protocol/tradetacrecord.h"

namespace engine::session {

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::transparentchannel;

namespace {

constexpr int kTcp = 1;
// A timer period of 0 runs at 10 ms, as the system's timers do.
constexpr int kShortestTimerMs = 10;
constexpr size_t kInitFrameRoom = 1024;
constexpr int kAntennaFrameRoom = 16;

// Touched on the window thread only.
InitRepetition g_initRepetition;

void Log(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

bool RepetitionDue()
{
    return g_initRepetition.due && g_initRepetition.due();
}

// One initialisation. Returns the C0 sent (empty for a handshake or when no
// variant is installed).
std::vector<unsigned char> InitialiseOnce(int regionItem)
{
    // The C0 parameters are taken afresh from the panel each time.
    BuildInitParams();
    RebuildInitParams();

    const VariantDescriptor* variant = FindVariant(regionItem);
    if (variant && variant->family == Family::TransparentChannel) {
        RerunTransparentHandshake();
        return {};
    }
    if (!g_regionProtocol.BuildC0)
        return {};
    std::vector<unsigned char> body(kInitFrameRoom);
    int length = 0;
    g_regionProtocol.BuildC0(&g_tradeParams, body.data(), &length);
    if (length < 0 || length > static_cast<int>(body.size()))
        length = 0;
    body.resize(static_cast<size_t>(length));
    SendFrame(g_nTransport, body.data(), length);
    return body;
}

}  // namespace

void SetInitRepetition(InitRepetition repetition)
{
    g_initRepetition = std::move(repetition);
}

bool BenchSession::Start()
{
    LoadCryptoDll();
    {
        std::lock_guard lock(g_tradeTacMutex);
        std::memset(g_tradeTacRecord.psamTerminalNo, '7', sizeof g_tradeTacRecord.psamTerminalNo);
    }
    return framelog::InitLogFiles();
}

ConnectOutcome BenchSession::Connect(const LinkChoice& choice, OptionsModel& options)
{
    g_nTransport = choice.transport == kTcp ? 1 : 0;

    int result = -1;
    if (g_nTransport == kTcp) {
        const std::optional<int> port = ParseTcpPortText(choice.tradePort);
        if (!port) {
            platform::ShowMessage("请输入一个正整数");
            return ConnectOutcome::Refused;
        }
        // A connect replaces a link that is still open: its trade thread
        // stops before the socket goes.
        if (rsulink::NetIsConnected())
            StopTradeThread();
        result = rsulink::NetConnectTcp(choice.address.c_str(), *port);
    } else {
        g_nPortChoice = choice.tradePortChosen ? rsulink::TradePort : rsulink::ListenPort;
        const std::string& name = choice.tradePortChosen ? choice.tradePort : choice.listenPort;
        if (g_nPortChoice == rsulink::ListenPort && g_bListenPortOpen) {
            platform::ShowMessage("监听端口已打开！");
            return ConnectOutcome::Refused;
        }
        if (g_nPortChoice == rsulink::TradePort && g_bTradePortOpen) {
            platform::ShowMessage("交易端口已打开！");
            return ConnectOutcome::Refused;
        }
        result = rsulink::SerialOpen(name.c_str(), g_nPortChoice);
    }

    if (result != 0) {
        if (g_nPortChoice == rsulink::ListenPort) {
            Log("监听端口连接失败！");
        } else {
            g_bConnected = 0;
            Log("交易端口连接失败！");
        }
        return ConnectOutcome::Failed;
    }

    if (g_nPortChoice == rsulink::ListenPort) {
        Log("监听端口连接成功！");
        g_bListenPortOpen = 1;
    } else {
        Log("交易端口连接成功！");
        g_bTradePortOpen = 1;
        g_bConnected = 1;
    }
    rsulink::EmptyListenRing();
    ApplyRegionAndStart(options);
    return ConnectOutcome::Connected;
}

bool BenchSession::Disconnect(int transport)
{
    g_nTransport = transport == kTcp ? 1 : 0;
    g_bCyclicTrade = 0;

    if (g_nPortChoice == rsulink::TradePort)
        SendAntennaFrame(false);

    if (g_nTransport == kTcp) {
        // The trade thread is joined before its socket closes.
        StopTradeThread();
        rsulink::NetClose(1);
        SetTradeRun(false);
    } else {
        if (g_nPortChoice == rsulink::ListenPort &&
            platform::ShowMessage("是否要关闭监听端口？", platform::MessageButtons::YesNo) !=
                platform::MessageResult::Yes)
            return false;
        if (g_nPortChoice == rsulink::TradePort)
            StopTradeThread();
        rsulink::SerialClose(g_nPortChoice);
    }

    if (g_nPortChoice == rsulink::ListenPort) {
        g_bListenPortOpen = 0;
        Log("监听端口断开连接！");
    } else {
        SetTradeRun(false);
        g_bConnected = 0;
        g_bTradePortOpen = 0;
        Log("交易端口断开连接！");
    }
    return true;
}

std::optional<int> BenchSession::Init(int regionItem)
{
    if (!g_bConnected) {
        Log("请先进行通信连接！");
        return std::nullopt;
    }
    // Outside the interference test one initialisation is all.
    if (!RepetitionDue()) {
        InitialiseOnce(regionItem);
        return std::nullopt;
    }
    return InitAndPace(regionItem);
}

std::optional<int> BenchSession::ContinueInit(int regionItem)
{
    if (!g_bConnected || !RepetitionDue())
        return std::nullopt;
    return InitAndPace(regionItem);
}

std::optional<int> BenchSession::InitAndPace(int regionItem)
{
    const std::vector<unsigned char> body = InitialiseOnce(regionItem);
    if (g_initRepetition.take)
        g_initRepetition.take(body.data(), static_cast<int>(body.size()));
    if (!RepetitionDue())
        return std::nullopt;
    return g_initRepetition.intervalMs ? g_initRepetition.intervalMs() : 0;
}

bool BenchSession::ToggleCyclicTrade()
{
    if (g_bCyclicTrade) {
        g_bCyclicTrade = 0;
        SendAntennaFrame(false);
        return false;
    }
    g_bCyclicTrade = 1;
    SetTradeRun(true);
    SendAntennaFrame(true);
    return true;
}

int BenchSession::CyclicPeriodMs() const
{
    return std::max(g_nCyclicPeriod.load(), kShortestTimerMs);
}

void BenchSession::CyclicTick()
{
    SignalOpenLight();
}

void BenchSession::SingleTrade()
{
    SendAntennaFrame(true);
    RequestAntennaOffWhenIdle();
    SetTradeRun(true);
    SignalOpenLight();
}

void BenchSession::Close()
{
    g_bCyclicTrade = 0;
    // Every thread is joined before the program goes: the trade thread
    // first, then the links' own threads as their ports close.
    StopTradeThread();
    if (rsulink::NetIsConnected())
        rsulink::NetClose(1);
    for (int port : {rsulink::TradePort, rsulink::ListenPort})
        if (rsulink::SerialIsOpen(port))
            rsulink::SerialClose(port);
    // Last, so that the lines the stopping threads logged are written too.
    framelog::CloseLog();
}

// The command sends the frame whatever is installed, also before the first
// connect and under the transparent-channel regions: where no slot holds a
// builder, the kit's frame, which every lane variant's slots hold.
void BenchSession::SendAntennaFrame(bool on)
{
    auto build = on ? g_regionProtocol.BuildAntennaOn : g_regionProtocol.BuildAntennaOff;
    if (!build)
        build = on ? kit::BuildAntennaOn : kit::BuildAntennaOff;
    unsigned char body[kAntennaFrameRoom] = {};
    int length = 0;
    build(body, &length);
    SendFrame(g_nTransport, body, std::clamp(length, 0, kAntennaFrameRoom));
}

}  // namespace engine::session
