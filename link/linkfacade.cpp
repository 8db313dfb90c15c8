/*
 * Sends each call to the fake if one is set for that direction, otherwise to the serial or TCP
 * link that the transport number picks. Each call works on its own copy of the fake, so a fake can
 * be replaced while another thread is still inside the old one.
 */
#include "linkfacade.h"

#include <atomic>
#include <mutex>

#include "framelog/logmessage.h"
#include "seriallink.h"
#include "socketcommon.h"

std::atomic<int> g_nTransport{0};
std::atomic<int> g_bSingleByteStx{0};

namespace rsulink {
namespace {

std::mutex g_fakeMutex;  // guards g_fake
FakeLink g_fake;
// Whether g_fake has a side set: a real link's frames then take no lock.
std::atomic<bool> g_fakeSet{false};

FakeLink CurrentFake()
{
    if (!g_fakeSet.load(std::memory_order_acquire))
        return {};
    std::lock_guard lock(g_fakeMutex);
    return g_fake;
}

}  // namespace

void SetFakeLink(FakeLink fake)
{
    std::lock_guard lock(g_fakeMutex);
    // The flag changes before the fake does, but under the mutex: a caller that already sees it
    // set waits for the lock and then copies the new fake.
    g_fakeSet.store(fake.send || fake.recv, std::memory_order_release);
    g_fake = std::move(fake);
}

}  // namespace rsulink

int SendFrame(int transport, const unsigned char* body, int length)
{
    const rsulink::FakeLink fake = rsulink::CurrentFake();
    // Each direction is tested by itself, so a fake with only recv leaves sending to the real
    // link.
    if (fake.send)
        return fake.send(transport, body, length);
    return transport == 0 ? rsulink::SerialSendFrame(body, length) : rsulink::NetSendFrame(body, length);
}

int RecvFrame(int transport, int port, unsigned char* buffer, int* length, int timeoutMs)
{
    return RecvFrame(transport, port, buffer, length, timeoutMs, nullptr);
}

int RecvFrame(int transport, int port, unsigned char* buffer, int* length, int timeoutMs,
              platform::WallClock::time_point* arrival)
{
    platform::WallClock::time_point arrived;
    int result = -1;
    const rsulink::FakeLink fake = rsulink::CurrentFake();
    if (fake.recv) {
        result = fake.recv(transport, port, buffer, length, timeoutMs);
        arrived = platform::Now();
    } else if (transport == 1) {
        result = rsulink::NetRecvFrame(buffer, length, timeoutMs, &arrived);
    } else if (transport == 0 && port == 0) {
        result = rsulink::SerialRecvFrame(buffer, length, timeoutMs, &arrived);
    }
    // On a failure arrived may hold no real moment, so the frame log is not told and *arrival
    // keeps its old value.
    if (result == 0) {
        framelog::NoteFrameArrival(arrived);
        if (arrival)
            *arrival = arrived;
    }
    return result;
}
