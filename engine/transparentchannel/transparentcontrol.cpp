#include "transparentcontrol.h"

#include <atomic>
#include <utility>

#include "engine/trade/tradecontrol.h"
#include "engine/transparentchannel/transparentchannel.h"
#include "engine/transparentchannel/transparenttrade.h"

namespace engine::transparentchannel {

using namespace engine::trade;

namespace {

enum class After : unsigned char { Stop, TradeOnSuccess, Trade };
enum class Phase : unsigned char { None, Handshake, Trading };

// What the family runs in the trade thread's place. Written by the starter
// while no trade thread runs, then by that thread alone.
std::atomic<Phase> g_phase{Phase::None};
// What the handshake under way leads to.
std::atomic<After> g_after{After::Stop};

void Trade()
{
    g_phase = Phase::Trading;
    TransparentTradeThreadProc();
}

void HandshakeThen(After after, const TransparentInitReport& report)
{
    const int result = InitTransparentChannel();
    if (report)
        report(result);
    const bool trade = after == After::Trade || (after == After::TradeOnSuccess && result == kHandshakeDone);
    if (trade && !TradeStopRequested())
        Trade();
    g_phase = Phase::None;
}

void StartHandshake(After after, TransparentInitReport report)
{
    StopTradeThread();
    g_after = after;
    g_phase = Phase::Handshake;
    StartTradeThread([after, report = std::move(report)] { HandshakeThen(after, report); });
}

}  // namespace

void StartTransparentChannel(TransparentInitReport report)
{
    StartHandshake(After::TradeOnSuccess, std::move(report));
}

void RerunTransparentHandshake(TransparentInitReport report)
{
    if (!InstalledRegionHasTransparentChannel()) {
        const int result = InitTransparentChannel();
        if (report)
            report(result);
        return;
    }
    After after = After::Stop;
    if (RunningTradeThreads() > 0) {
        if (g_phase == Phase::Trading)
            after = After::Trade;
        else if (g_phase == Phase::Handshake)
            after = g_after;
    }
    StartHandshake(after, std::move(report));
}

}  // namespace engine::transparentchannel
