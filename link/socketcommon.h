#pragma once

#include <atomic>

#include "platform/clock.h"

// RSCTL of the last TCP frame taken; a sent frame carries it with its
// nibbles swapped. 0x51 until the first frame, so the first sent carries 0x15.
extern std::atomic<unsigned char> g_byLastRsctl;

namespace rsulink {

// NetSendFrame's failures: the connection is gone (never made, closed, shut
// down by the peer, reset, timed out) or anything else.
inline constexpr int kNetConnectionGone = -1001;
inline constexpr int kNetSendFailed = -2000;

// Connects to the RSU (a dotted IPv4 address or a host name) with
// TCP_NODELAY and starts the receive thread. A link that is still open is
// closed first. 0, or -1 when the host cannot be resolved or the connection
// is refused.
int NetConnectTcp(const char* host, int port);

// Frames the body (type byte first), logs the frame as sent and sends it.
// 0; or kNetConnectionGone / kNetSendFailed after the line "网口发送数据失败".
// Bodies over 1014 bytes, whose frame would exceed 1024, are not sent
// (kNetSendFailed).
int NetSendFrame(const unsigned char* body, int length);

// Waits up to timeoutMs for the next frame. 0 with it in the serial form of
// the installed variant (start bytes, RSCTL, body, BCC, FF) in buffer (1024
// bytes), its length and the moment it arrived; -1 on a time-out or a frame
// that fails its check.
int NetRecvFrame(unsigned char* buffer, int* length, int timeoutMs,
                 platform::WallClock::time_point* arrival = nullptr);

// type 1 (TCP): stops and joins the receive thread, then shuts the socket
// down and closes it. 0 when both succeed, kNetSendFailed otherwise and for
// any other type. Safe while another thread waits in NetRecvFrame.
int NetClose(int type);

bool NetIsConnected();

}  // namespace rsulink
