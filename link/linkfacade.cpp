#include "linkfacade.h"

#include <mutex>

std::atomic<int> g_nTransport{0};
std::atomic<int> g_bSingleByteStx{0};

namespace rsulink {
namespace {

std::mutex g_fakeMutex;  // guards g_fake
FakeLink g_fake;

FakeLink CurrentFake()
{
    std::lock_guard lock(g_fakeMutex);
    return g_fake;
}

}  // namespace

void SetFakeLink(FakeLink fake)
{
    std::lock_guard lock(g_fakeMutex);
    g_fake = std::move(fake);
}

}  // namespace rsulink

int SendFrame(int transport, const unsigned char* body, int length)
{
    const rsulink::FakeLink fake = rsulink::CurrentFake();
    if (fake.send)
        return fake.send(transport, body, length);
    return -1;
}

int RecvFrame(int transport, int port, unsigned char* buffer, int* length, int timeoutMs)
{
    const rsulink::FakeLink fake = rsulink::CurrentFake();
    if (fake.recv)
        return fake.recv(transport, port, buffer, length, timeoutMs);
    return -1;
}
