/*
 * Carries the trade thread's frames over g_nTransport: a frame is received into the caller's
 * buffer, FamilyFrameType reads from it the byte that picks the handler, and finished bodies go
 * out through SendFamilyBody.
 */
#include "transparentlink.h"

#include "engine/trade/tradecontrol.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"

namespace engine::transparentchannel {

using namespace engine::trade;

Received ReceiveFamilyFrame(RecvBuffer& frame)
{
    frame.Clear();
    return ReceiveUnlessStopped(frame.bytes.data(), &frame.length, kTransparentRecvTimeoutMs);
}

unsigned char FamilyFrameType(const RecvBuffer& frame)
{
    // The type follows the start bytes and RSCTL, so one start byte puts it at index 2.
    return FrameView(frame.bytes.data(), frame.length)[g_bSingleByteStx.load() ? 2 : 3];
}

void LogFamilyFrame(const RecvBuffer& frame)
{
    LogMessage("", frame.bytes.data(), frame.length, kLogReceived);
}

void LogFamilyText(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

bool SendFamilyBody(const unsigned char* body, int length)
{
    return SendFrame(g_nTransport, body, length) == 0;
}

}  // namespace engine::transparentchannel
