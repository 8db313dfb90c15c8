#pragma once

#include "engine/trade/tradecontrol.h"
#include "platform/frameview.h"

namespace engine::transparentchannel {

// What the handshake and the trade thread of the F/E family do on the link.

// The receive wait of the family, in ms.
inline constexpr int kTransparentRecvTimeoutMs = 1000;

// Waits up to a second for the next frame into the cleared buffer. A stop of
// the trade thread ends the wait at once; Nothing is a second of silence or
// a frame that failed its checks.
trade::Received ReceiveFamilyFrame(RecvBuffer& frame);

// The frame's type byte, after the installed variant's start bytes.
unsigned char FamilyFrameType(const RecvBuffer& frame);

// The received frame into the frame log.
void LogFamilyFrame(const RecvBuffer& frame);
void LogFamilyText(const char* text);

// Sends the body that a builder wrote; false when the link refused it.
bool SendFamilyBody(const unsigned char* body, int length);

}  // namespace engine::transparentchannel
