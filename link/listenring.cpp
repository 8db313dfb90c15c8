#include "listenring.h"

#include <algorithm>
#include <cstring>

namespace rsulink {

// Never destroyed: the listen port's receive thread writes it until the
// port closes, which a program that leaves without closing it never does.
ListenRing& g_listenRing = *new ListenRing;

void EmptyListenRing()
{
    std::lock_guard lock(g_listenRing.mutex);
    g_listenRing.readPos = 0;
    g_listenRing.writePos = 0;
    g_listenRing.emptied = true;
}

void AppendListenRing(const unsigned char* data, int count)
{
    if (!data || count <= 0)
        return;
    std::lock_guard lock(g_listenRing.mutex);
    while (count > 0) {
        const int room = kListenRingUsable - g_listenRing.writePos;
        const int chunk = std::min(count, room);
        std::memcpy(g_listenRing.bytes.data() + g_listenRing.writePos, data, static_cast<size_t>(chunk));
        data += chunk;
        count -= chunk;
        g_listenRing.writePos += chunk;
        if (g_listenRing.writePos >= kListenRingUsable)
            g_listenRing.writePos = 0;
    }
}

}  // namespace rsulink
