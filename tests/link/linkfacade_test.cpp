/*
 * Drives SendFrame, RecvFrame and LogMessage, first with a fake in place of the links and then
 * over a simulated serial RSU. Transport and port numbers choose the link, and a replaceable clock
 * fixes the arrival time that comes back with a frame. The fake, the clock and the open trade port
 * outlive a single test, so the fixture undoes them at its end.
 */
#include "link/linkfacade.h"

#include <gtest/gtest.h>

#include "framelog/logmessage.h"
#include "link/seriallink.h"
#include "linktest.h"
#include "support/simulatedrsu.h"

namespace {

using namespace linktest;
using testsupport::SimulatedRsu;
using Time = platform::WallClock::time_point;

// 2024-03-05 07:08:09.042 UTC and a second later.
const Time kArrival = Time(std::chrono::seconds(1709622489) + std::chrono::milliseconds(42));
const Time kLater = kArrival + std::chrono::seconds(1);

class LinkFacadeTest : public LinkTest {
protected:
    ~LinkFacadeTest() override
    {
        // This also runs when an ASSERT has cut a test short, so the next test finds neither the
        // fake nor the fixed clock and can open the trade port again.
        rsulink::SetFakeLink({});
        platform::SetClock(nullptr);
        rsulink::SerialClose(rsulink::TradePort);
    }
};

TEST_F(LinkFacadeTest, AFakeTakesThePlaceOfTheLinks)
{
    int sentTransport = -1;
    rsulink::SetFakeLink({[&](int transport, const unsigned char*, int) {
                              sentTransport = transport;
                              return 0;
                          },
                          [](int, int, unsigned char* buffer, int* length, int) {
                              buffer[0] = 0xFF;
                              *length = 1;
                              return 0;
                          }});
    // The fake has no way to report an arrival time, so the one RecvFrame gives back is read from
    // this clock.
    platform::SetClock([] { return kArrival; });
    EXPECT_EQ(Send(1, {0x4C, 0x01}), 0);
    EXPECT_EQ(sentTransport, 1);
    unsigned char buffer[1024];
    int length = 0;
    Time arrival;
    EXPECT_EQ(RecvFrame(0, 0, buffer, &length, 10, &arrival), 0);
    EXPECT_EQ(arrival, kArrival);
}

TEST_F(LinkFacadeTest, OnlyTheTradeLinksHaveAFrameReader)
{
    unsigned char buffer[1024];
    int length = 0;
    // Port 1 of transport 0 is the listen port, and transport 2 has no trade link behind it.
    EXPECT_EQ(RecvFrame(0, 1, buffer, &length, 1000), -1);
    EXPECT_EQ(RecvFrame(2, 0, buffer, &length, 1000), -1);
}

// The frame log stamps a received frame with the moment it arrived, not the
// moment the trade thread logs it.
TEST_F(LinkFacadeTest, AReceivedFrameCarriesItsArrivalIntoTheLog)
{
    auto rsu = SimulatedRsu::Serial();
    ASSERT_EQ(rsulink::SerialOpen(rsu->DevicePath().c_str(), rsulink::TradePort), 0);
    while (Recv(0, 0).result == 0) {
    }
    // The clock is set before the RSU sends, because the link may read the frame at any moment
    // after that.
    platform::SetClock([] { return kArrival; });
    ASSERT_TRUE(rsu->Send({0xB0, 0x00}, 0x80));
    unsigned char buffer[1024];
    int length = 0;
    Time arrival;
    ASSERT_EQ(RecvFrame(0, 0, buffer, &length, kPatienceMs, &arrival), 0);
    EXPECT_EQ(arrival, kArrival);

    platform::SetClock([] { return kLater; });
    // Emptying the log makes the one line counted below the received frame's. The clock is a
    // second on by now, so a stamp taken while logging would end in 10:042 instead of 09:042.
    TakeLog();
    LogMessage("", buffer, length, 2);
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "[2024-03-05 07:08:09:042]  ff ff 80 b0 00 30 ff ");
}

}  // namespace
