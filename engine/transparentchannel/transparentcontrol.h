#pragma once

#include <functional>

namespace engine::transparentchannel {

// Starting the transparent-channel family (河南, 安徽) off the caller's
// thread. The handshake and the family's trade thread run in the one trade
// thread's place (tradecontrol.h): whatever ran there is stopped and joined
// first, so the link never has two readers, and StopTradeThread stops and
// joins the handshake or the family's thread as it does the C/B thread.

// Called with the handshake's result (transparentchannel.h) on the thread
// that ran it, before that thread trades; the caller hands it on to its own
// thread if it needs to.
using TransparentInitReport = std::function<void(int result)>;

// The connect: the handshake, then, only after a result of 0, the family's
// trade thread.
void StartTransparentChannel(TransparentInitReport report = {});

// The init command: the handshake once more. A family thread that is
// trading keeps running: it runs the handshake itself as soon as the RSU has
// been quiet for a second or the transaction is over, and then polls on, so
// the link keeps one reader and the antenna-on frame goes out only once. A handshake under way at the connect is stopped for
// the new one, which leads where that one would have; when no family thread
// ran, none starts. Without an F/E region installed at the last connect it
// only logs why (the report gets kHandshakeFailed) and leaves the running
// thread alone.
void RerunTransparentHandshake(TransparentInitReport report = {});

// The family's trade thread calls this before each poll: it runs there, one
// after the other, the handshakes that init commands have asked for since.
// After a stop they are reported as kHandshakeFailed and send nothing.
void RunAskedHandshakes();

}  // namespace engine::transparentchannel
