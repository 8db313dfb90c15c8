#pragma once

#include <atomic>
#include <functional>

#include "platform/clock.h"

// The link that every frame leaves and arrives through: 0 the serial trade
// port, 1 TCP.
extern std::atomic<int> g_nTransport;
// 1 while the installed variant's frames start with one FF instead of two.
extern std::atomic<int> g_bSingleByteStx;

// Frames the body (type byte first) for the link of transport, logs it as a
// sent frame and sends it: transport 0 on the serial trade port, any other
// on TCP. 0 when sent; -1 on the serial link; -1001 (connection gone) or
// -2000 on TCP.
int SendFrame(int transport, const unsigned char* body, int length);

// Waits up to timeoutMs for the next frame of the link: transport 1 TCP
// (whatever the port), transport 0 with port 0 the serial trade port; any
// other pair gives -1 at once. 0 with the frame in serial form, with the
// installed variant's start bytes, in buffer (1024 bytes) and its length in
// *length; -1 on a time-out or a bad frame. The moment the frame arrived is
// noted for the frame log on the calling thread, and given in *arrival when
// asked for.
int RecvFrame(int transport, int port, unsigned char* buffer, int* length, int timeoutMs);
int RecvFrame(int transport, int port, unsigned char* buffer, int* length, int timeoutMs,
              platform::WallClock::time_point* arrival);

namespace rsulink {

// Unit tests point the facade at a fake; an empty fake restores the links.
// A frame from a fake arrives at the moment it is returned.
struct FakeLink {
    std::function<int(int transport, const unsigned char* body, int length)> send;
    std::function<int(int transport, int port, unsigned char* buffer, int* length, int timeoutMs)> recv;
};
void SetFakeLink(FakeLink fake);

}  // namespace rsulink
