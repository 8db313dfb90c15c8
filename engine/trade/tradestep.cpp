/*
 * Implements the moves shared by the trade steps on the session's one frame buffer. A reply
 * overwrites the received frame, so a step must take what it needs before building. Failures go
 * through Fail, which reports the failed trade, sets idle and sends the loop to its head.
 */
#include "engine/trade/tradestep.h"

#include <cstdio>
#include <cstring>

#include "engine/trade/endoftrade.h"
#include "engine/trade/tradestate.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "protocol/records.h"
#include "protocol/regionprotocol.h"

namespace engine::trade {

void StepFrame::LogFrame()
{
    framelog::HoldLogLine(Data(), frame_.length, kLogReceived);
}

void StepFrame::LogText(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

void StepFrame::ExpectState(unsigned char expected)
{
    // Unlike Fail, this leaves the state unchanged, since the caller goes on with the frame.
    if (g_byTradeState != expected)
        TradeFailed();
}

bool StepFrame::LengthDiffers(const char* type, int parsed)
{
    if (parsed == frame_.length)
        return false;
    char line[128];
    std::snprintf(line, sizeof line, "接收%s长度错误:协议解析长度%d,实际接收长度%d", type, parsed, frame_.length);
    LogText(line);
    Fail();
    return true;
}

Flow StepFrame::StopWithC2(const unsigned char* obuId)
{
    // Copied before the buffer is cleared, because obuId may point into the received frame.
    std::memcpy(g_byC2Fields, obuId, 4);
    frame_.Clear();
    if (const auto build = g_regionProtocol.BuildC2) {
        build(g_byC2Fields, Data(), &frame_.length);
        SendFrame(g_nTransport, Data(), frame_.length);
    }
    return Fail();
}

Flow StepFrame::Fail()
{
    TradeFailed();
    SetIdle();
    return Flow::Head;
}

void StepFrame::SetIdle()
{
    g_byTradeState = kTradeStateIdle;
}

bool StepFrame::SendReply()
{
    if (SendFrame(g_nTransport, Data(), frame_.length) >= 0)
        return true;
    Fail();
    return false;
}

bool StepFrame::BuildC1For(const unsigned char* obuId)
{
    const auto build = g_regionProtocol.BuildC1;
    // On false the buffer still holds the received frame, so the caller must not send it.
    if (!build)
        return false;
    std::memcpy(g_byC1Fields, obuId, 4);
    build(g_byC1Fields, Data(), &frame_.length);
    return true;
}

}  // namespace engine::trade
