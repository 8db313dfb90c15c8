/*
 * Receives, classifies, logs and sends frames over g_nTransport. The receive wait is cut into
 * short slices, and a stop request is looked for before each of them.
 */
#include "transparentlink.h"

#include <algorithm>
#include <chrono>

#include "engine/tradecontrol.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"

namespace {

using Clock = std::chrono::steady_clock;

// Slices short enough that a stop never waits for the second to run out.
constexpr int kRecvSliceMs = 50;
// A refusal this much before its slice ran out is a bad frame, not silence.
constexpr auto kRefusalMargin = std::chrono::milliseconds(5);

}  // namespace

FamilyReceive ReceiveFamilyFrame(RecvBuffer& frame)
{
    frame.Clear();
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTransparentRecvTimeoutMs);
    for (;;) {
        if (TradeStopRequested())
            return FamilyReceive::Stopped;
        const auto sliceStart = Clock::now();
        if (sliceStart >= deadline)
            return FamilyReceive::Nothing;
        // Rounded up, so that a remainder below one millisecond still waits 1 ms instead of 0;
        // with 20 ms left the slice is 20, not 50.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - sliceStart).count();
        const int sliceMs = static_cast<int>(std::min<long long>(left, kRecvSliceMs));
        if (RecvFrame(g_nTransport, 0, frame.bytes.data(), &frame.length, sliceMs) == 0)
            return FamilyReceive::Frame;
        // A failed receive doesn't say why, so the elapsed time decides: in a 50 ms slice, a
        // failure after 10 ms ends the wait, while one after 47 ms counts as silence and the next
        // slice starts.
        if (Clock::now() - sliceStart + kRefusalMargin < std::chrono::milliseconds(sliceMs))
            return FamilyReceive::Nothing;
    }
}

unsigned char FamilyFrameType(const RecvBuffer& frame)
{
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
