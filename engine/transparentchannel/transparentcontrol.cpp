#include "transparentcontrol.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/trade/tradecontrol.h"
#include "engine/transparentchannel/transparentchannel.h"
#include "engine/transparentchannel/transparenttrade.h"

namespace engine::transparentchannel {

using namespace engine::trade;

namespace {

enum class Phase : unsigned char { None, Handshake, Trading };

// The window's commands and the family's thread both read and move these.
std::mutex g_phaseMutex;  // guards the three below
// What the family runs in the trade thread's place.
Phase g_phase = Phase::None;
// Whether the handshake under way leads to trading once it succeeds.
bool g_tradeAfterHandshake = false;
// Init commands that the trading thread has yet to run, each with its report.
std::deque<TransparentInitReport> g_askedHandshakes;

void SetPhase(Phase phase)
{
    std::lock_guard lock(g_phaseMutex);
    g_phase = phase;
}

// False when an init command has taken the place of the handshake that has
// just ended: that thread is being stopped for a new one.
bool EnterTrading()
{
    std::lock_guard lock(g_phaseMutex);
    if (g_phase != Phase::Handshake)
        return false;
    g_phase = Phase::Trading;
    return true;
}

std::optional<TransparentInitReport> TakeAskedHandshake()
{
    std::lock_guard lock(g_phaseMutex);
    if (g_askedHandshakes.empty())
        return std::nullopt;
    TransparentInitReport report = std::move(g_askedHandshakes.front());
    g_askedHandshakes.pop_front();
    return report;
}

void HandshakeThen(bool tradeOnSuccess, const TransparentInitReport& report)
{
    const int result = InitTransparentChannel();
    if (report)
        report(result);
    if (tradeOnSuccess && result == kHandshakeDone && !TradeStopRequested() && EnterTrading())
        TransparentTradeThreadProc();
    SetPhase(Phase::None);
    // Init commands that came as the trade ended are not lost.
    RunAskedHandshakes();
}

void StartHandshake(bool tradeOnSuccess, TransparentInitReport report)
{
    StopTradeThread();
    {
        std::lock_guard lock(g_phaseMutex);
        g_phase = Phase::Handshake;
        g_tradeAfterHandshake = tradeOnSuccess;
    }
    StartTradeThread([tradeOnSuccess, report = std::move(report)] { HandshakeThen(tradeOnSuccess, report); });
}

}  // namespace

void StartTransparentChannel(TransparentInitReport report)
{
    StartHandshake(true, std::move(report));
}

void RerunTransparentHandshake(TransparentInitReport report)
{
    if (!InstalledRegionHasTransparentChannel()) {
        const int result = InitTransparentChannel();
        if (report)
            report(result);
        return;
    }
    bool tradeOnSuccess = false;
    {
        std::lock_guard lock(g_phaseMutex);
        if (g_phase == Phase::Trading) {
            g_askedHandshakes.push_back(std::move(report));
            return;
        }
        if (g_phase == Phase::Handshake) {
            // This handshake replaces the one under way and leads where that
            // one would have.
            tradeOnSuccess = g_tradeAfterHandshake;
            g_phase = Phase::None;
        }
    }
    StartHandshake(tradeOnSuccess, std::move(report));
}

void RunAskedHandshakes()
{
    while (std::optional<TransparentInitReport> report = TakeAskedHandshake()) {
        // A stop sends nothing more: the link is about to close.
        const int result = TradeStopRequested() ? kHandshakeFailed : InitTransparentChannel();
        if (*report)
            (*report)(result);
    }
}

}  // namespace engine::transparentchannel
