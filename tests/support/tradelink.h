#pragma once

#include <memory>

#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "support/simulatedrsu.h"

// For tests that link the bench's link library.
namespace testsupport {

enum class Transport { Serial, Tcp };

// A simulated RSU on the transport with the bench's trade link open to it
// (g_nTransport set); null, with the link closed, when it does not open or
// connect within patienceMs.
inline std::unique_ptr<SimulatedRsu> OpenTradeLink(Transport transport, int patienceMs, bool singleByteStx = false)
{
    std::unique_ptr<SimulatedRsu> rsu;
    if (transport == Transport::Serial) {
        rsu = SimulatedRsu::Serial(singleByteStx);
        g_nTransport = 0;
        if (rsulink::SerialOpen(rsu->DevicePath().c_str(), rsulink::TradePort) != 0)
            return nullptr;
    } else {
        rsu = SimulatedRsu::Tcp();
        g_nTransport = 1;
        if (rsulink::NetConnectTcp("127.0.0.1", rsu->Port()) != 0)
            return nullptr;
        if (!rsu->WaitConnected(patienceMs)) {
            rsulink::NetClose(1);
            return nullptr;
        }
    }
    return rsu;
}

inline void CloseTradeLink(Transport transport)
{
    if (transport == Transport::Serial)
        rsulink::SerialClose(rsulink::TradePort);
    else
        rsulink::NetClose(1);
}

}  // namespace testsupport
