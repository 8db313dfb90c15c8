/*
 * Checks that a body goes out once and unchanged on the transport in g_nTransport, and that the
 * link's various error codes reach the caller as -1. A fake link records each send and returns the
 * result chosen for the case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/linkfacade.h"
#include "protocol/kit/tradelink.h"

namespace {

using Bytes = std::vector<unsigned char>;

class TradeLink : public ::testing::Test {
protected:
    // The fake link and the transport are global and would otherwise carry over into later tests.
    void TearDown() override
    {
        rsulink::SetFakeLink({});
        g_nTransport = 0;
    }
};

TEST_F(TradeLink, SendsOnTheLinkInUseAndMapsEveryFailureToMinusOne)
{
    // Static storage lets the lambda use both without a capture, and keeps them alive until
    // TearDown removes the fake.
    static std::vector<std::pair<int, Bytes>> sent;
    static int result;
    sent.clear();
    rsulink::SetFakeLink({[](int transport, const unsigned char* body, int length) {
                              sent.push_back({transport, Bytes(body, body + length)});
                              return result;
                          },
                          nullptr});
    const unsigned char body[] = {0xC8, 0x01, 0x02, 0x03, 0x04};
    struct Case {
        int transport;
        int sendResult;
        int expected;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {0, -1, -1}, {1, -1001, -1}, {1, -2000, -1}};
    for (const Case& c : cases) {
        sent.clear();
        g_nTransport = c.transport;
        result = c.sendResult;
        EXPECT_EQ(kit::SendOnTradeLink(body, sizeof body), c.expected);
        // Stops the test here if nothing was sent, before sent[0] is read.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first, c.transport);
        EXPECT_EQ(sent[0].second, Bytes(body, body + sizeof body));
    }
}

}  // namespace
