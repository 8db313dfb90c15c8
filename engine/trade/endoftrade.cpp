/*
 * Closes a trade on the thread that ran it, as a success or a failure. Both ends return the bench
 * to idle first, log the totals with a banner, settle the pending log text, tell the observer and
 * pause. They rely on OnReplyStep having set the start time and raised the trade total at the good
 * B2. The pause blocks the caller, so it also spaces out the trades.
 */
#include "endoftrade.h"

#include <cstdio>
#include <string>

#include "engine/settings/optionsmodel.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradestate.h"
#include "framelog/logfiles.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "platform/frameview.h"
#include "protocol/regionprotocol.h"
#include "protocol/tradeobserver.h"

namespace engine::trade {

using namespace engine::settings;

// A steady clock keeps the measured duration right when the system time is changed during a trade.
std::atomic<std::chrono::steady_clock::time_point> g_liTradeStart{std::chrono::steady_clock::time_point{}};
std::atomic<double> g_dTradeSeconds{0.0};

namespace {

// The failure banner is longer than the success banner, so the two stand
// apart in the log.
const std::string kEndBanner = "/" + std::string(47, '*') + "交易结束" + std::string(51, '*') + "/\n";
const std::string kFailedBanner = "/" + std::string(56, '*') + "交易结束" + std::string(59, '*') + "/\n";

constexpr int kFailurePauseMs = 100;

void LogText(const std::string& text)
{
    LogMessage(text.c_str(), nullptr, 0, kLogText);
}

std::string TotalsLine(const char* head)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s交易总次数%d,成功总次数%d", head, g_nTradeTotal.load(), g_nTradeSuccess.load());
    return line;
}

void SendAntennaOff()
{
    // The slot is copied once, so the pointer called is the one checked; an empty slot sends
    // nothing.
    const auto build = g_regionProtocol.BuildAntennaOff;
    if (!build)
        return;
    unsigned char body[kRecvBufferSize] = {};
    int length = 0;
    build(body, &length);
    // A failed send is logged by the link and leaves the trade successful.
    if (SendFrame(g_nTransport, body, length) == 0)
        LogText("发送关闭天线指令\n");
}

}  // namespace

void EndOfTrade()
{
    g_byTradeState = kTradeStateIdle;

    // Measured before the logging, the antenna frame and the pause, so none of them lengthens the
    // reported time. 0.25 seconds is logged as 250.000000ms.
    const auto elapsed = std::chrono::steady_clock::now() - g_liTradeStart.load();
    const double seconds = std::chrono::duration<double>(elapsed).count();
    g_dTradeSeconds = seconds;
    const double milliseconds = seconds * 1000.0;
    char time[64];
    std::snprintf(time, sizeof time, "%fms", milliseconds);
    LogText(std::string("交易时间") + time);

    // Raised before the totals line is built, so that line counts this trade.
    ++g_nTradeSuccess;
    LogText(TotalsLine(""));
    LogText(kEndBanner);

    if (g_options.antenna.checked)
        SendAntennaOff();

    CurrentTradeObserver().TradeSucceeded(g_nTradeTotal.load(), g_nTradeSuccess.load(), milliseconds);

    framelog::WriteLogFile(g_options.saveAllLog.checked ? kLogFileTradeEnd : kLogFileDrop);
    TradePause(g_nTradeInterval.load());
}

void TradeFailed()
{
    // No counter changes here: a trade that fails after its good B2 stays in the total without a
    // success, so ten such starts with one failure log 10 and 9.
    g_byTradeState = kTradeStateIdle;
    LogText(TotalsLine("交易失败\n"));
    LogText(kFailedBanner);
    TradePause(kFailurePauseMs);
    framelog::WriteLogFile(kLogFileError);
    CurrentTradeObserver().TradeFailed(g_nTradeTotal.load(), g_nTradeSuccess.load());
}

}  // namespace engine::trade
