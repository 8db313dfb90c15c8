/*
 * Runs the bench's TCP link against a simulated RSU on loopback and checks both directions byte by
 * byte. Connect gives a test a fresh RSU, an empty receive ring and a known last RSCTL; after that
 * the test sends through one side and reads at the other. A received frame's RSCTL is kept in
 * g_byLastRsctl, and the next Send goes out with its two nibbles swapped, so the order of
 * receiving and sending matters. The later tests cover hang-ups, closes during a wait,
 * reconnecting and refused input.
 */
#include "link/socketcommon.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "linktest.h"
#include "support/simulatedrsu.h"

namespace {

using namespace linktest;
using testsupport::SimulatedRsu;

// The bench connected over loopback TCP to a simulated RSU.
class TcpLinkTest : public LinkTest {
protected:
    // Called by the tests and not by the fixture's constructor, since one test needs no connection
    // and another connects twice. Each call replaces rsu_ with a new simulator on its own port.
    void Connect()
    {
        rsu_ = SimulatedRsu::Tcp();
        ASSERT_EQ(rsulink::NetConnectTcp("127.0.0.1", rsu_->Port()), 0);
        ASSERT_TRUE(rsu_->WaitConnected(kPatienceMs));
        // Frames an earlier test of this process left in the ring.
        while (Recv(1, 0).result == 0) {
        }
        // Set after the ring is drained, because received frames change the value too. With 51
        // here the first frame sent carries RSCTL 15.
        g_byLastRsctl = 0x51;
        TakeLog();
    }
    // Runs before rsu_ is destroyed, so the bench side closes first. The result is ignored because
    // a test may have closed the link already.
    ~TcpLinkTest() override { rsulink::NetClose(1); }

    // Sends bytes in pieces with a pause between, so that they arrive in
    // separate reads.
    void SendInPieces(const std::vector<Bytes>& pieces)
    {
        for (const Bytes& piece : pieces) {
            ASSERT_TRUE(rsu_->SendRaw(piece));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }

    std::unique_ptr<SimulatedRsu> rsu_;
};

TEST_F(TcpLinkTest, SendsTheFirstFrameWithRsctl15AndLogsItFirst)
{
    Connect();
    ASSERT_EQ(Send(1, {0x4C, 0x01}), 0);
    const auto frame = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(frame);
    // On the wire: FF FF, 00, RSCTL 15, the body length 2 in four bytes with the high byte first,
    // the body 4C 01 and two CRC bytes.
    EXPECT_EQ(frame->wire, (Bytes{0xFF, 0xFF, 0x00, 0x15, 0x00, 0x00, 0x00, 0x02, 0x4C, 0x01, 0x8D, 0xEE}));
    EXPECT_TRUE(frame->valid);

    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, 1);
    // The log text leaves out the 00 and the four length bytes of the wire form.
    EXPECT_NE(log[0].text.find("]  ff ff 15 4c 01 8d ee "), std::string::npos) << log[0].text;
}

TEST_F(TcpLinkTest, DeliversFramesInTheInstalledSerialFormAndAnswersWithTheRsctlSwapped)
{
    Connect();
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}, 0x80));
    Received received = Recv(1);
    ASSERT_EQ(received.result, 0);
    // The received frame has no length field and a one-byte check in place of the CRC: 80 ^ B0 ^
    // 00 = 30, then a closing FF.
    EXPECT_EQ(received.frame, (Bytes{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));

    ASSERT_EQ(Send(1, {0xC0, 0x00}), 0);
    auto answer = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->rsctl, 0x08);

    g_bSingleByteStx = 1;
    ASSERT_TRUE(rsu_->Send({0xB2, 0xFF, 0xFE}, 0x91));
    received = Recv(1);
    ASSERT_EQ(received.result, 0);
    // With one STX byte the type moves from index 3 to index 2. The body's FF and FE arrive
    // unescaped, and the check byte works out as 22.
    EXPECT_EQ(received.frame, (Bytes{0xFF, 0x91, 0xB2, 0xFF, 0xFE, 0x91 ^ 0xB2 ^ 0xFF ^ 0xFE, 0xFF}));
    ASSERT_EQ(Send(1, {0xC1}), 0);
    answer = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->rsctl, 0x19);
}

TEST_F(TcpLinkTest, JoinsFramesSplitOverReadsAndSeparatesMergedOnes)
{
    Connect();
    // The 6-byte body makes a wire frame of 8 + 6 + 2 = 16 bytes. The first cut, after 5 bytes,
    // falls inside the length field; the second, after 3 bytes, falls before the RSCTL.
    const Bytes a = rsu_->Encode({0xB2, 0x01, 0x02, 0x03, 0x04, 0x05}, 0x80);
    const Bytes b = rsu_->Encode({0xB3, 0x00}, 0x81);
    const Bytes c = rsu_->Encode({0xB4, 0x00, 0x07}, 0x82);
    Bytes merged = b;
    merged.insert(merged.end(), c.begin(), c.end());
    merged.insert(merged.end(), a.begin(), a.begin() + 3);  // and the head of the next
    SendInPieces({Bytes(a.begin(), a.begin() + 5), Bytes(a.begin() + 5, a.end()), merged,
                  Bytes(a.begin() + 3, a.end())});

    const Bytes types = {0xB2, 0xB3, 0xB4, 0xB2};
    for (unsigned char type : types) {
        const Received received = Recv(1);
        ASSERT_EQ(received.result, 0);
        EXPECT_EQ(received.frame[3], type);
    }
    // No fifth frame may come out of the leftovers of the joined pieces.
    EXPECT_EQ(Recv(1, 50).result, -1);
}

TEST_F(TcpLinkTest, PassesOverNoiseBadLengthsAndBadCrcs)
{
    Connect();
    const Bytes a = rsu_->Encode({0xB0, 0x00}, 0x80);
    Bytes badCrc = rsu_->Encode({0xB3, 0x00}, 0x81);
    // One flipped bit in the last byte leaves header and length intact, so the frame can be
    // rejected by its CRC alone.
    badCrc.back() ^= 0x01;
    const Bytes b = rsu_->Encode({0xB1, 0x00}, 0x82);
    // The single FF is not followed by a second one, so it does not start a frame.
    Bytes stream = {0x12, 0xFF, 0x34};
    stream.insert(stream.end(), a.begin(), a.end());
    stream.insert(stream.end(), {0xFF, 0xFF, 0x00, 0x80, 0x7F, 0x00, 0x00, 0x00});  // impossible length
    stream.insert(stream.end(), badCrc.begin(), badCrc.end());
    stream.insert(stream.end(), b.begin(), b.end());
    ASSERT_TRUE(rsu_->SendRaw(stream));

    Received received = Recv(1);
    ASSERT_EQ(received.result, 0);
    EXPECT_EQ(received.frame[3], 0xB0);
    received = Recv(1);
    ASSERT_EQ(received.result, 0);
    EXPECT_EQ(received.frame[3], 0xB1);
    // B1 was the last frame accepted, so the next Send would go out with RSCTL 28.
    EXPECT_EQ(g_byLastRsctl.load(), 0x82);
}

TEST_F(TcpLinkTest, AHangUpWhileWaitingEndsInATimeOutAndConnectionGone)
{
    Connect();
    auto waiting = std::async(std::launch::async, [] { return Recv(1, 300).result; });
    rsu_->HangUp();
    EXPECT_EQ(waiting.get(), -1);
    ASSERT_TRUE(Eventually([] { return !rsulink::NetIsConnected(); }));

    // Drops what connecting and hanging up logged, so that the count below covers the failed Send
    // alone.
    TakeLog();
    EXPECT_EQ(Send(1, {0x4C, 0x00}), rsulink::kNetConnectionGone);
    const auto log = TakeLog();
    // The frame is logged before it is sent, so even a failed send leaves its kind 1 record ahead
    // of the kind 3 error.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, 1);
    EXPECT_EQ(log[1].kind, 3);
    EXPECT_NE(log[1].text.find("网口发送数据失败"), std::string::npos);
}

TEST_F(TcpLinkTest, ClosingWhileTheTradeThreadWaitsIsSafe)
{
    Connect();
    auto waiting = std::async(std::launch::async, [] { return Recv(1, 300).result; });
    EXPECT_EQ(rsulink::NetClose(1), 0);
    EXPECT_EQ(waiting.get(), -1);
    EXPECT_TRUE(rsu_->WaitDisconnected(kPatienceMs));
    EXPECT_EQ(Send(1, {0x4C, 0x00}), rsulink::kNetConnectionGone);
    EXPECT_EQ(rsulink::NetClose(1), rsulink::kNetSendFailed);  // nothing left to close
    EXPECT_EQ(rsulink::NetClose(0), rsulink::kNetSendFailed);
}

// The trade thread waits in the socket's read itself: a close ends the wait
// at once, and a wait that runs out leaves the next one its own length.
TEST_F(TcpLinkTest, AWaitEndsAtItsTimeOutOrAtTheClose)
{
    Connect();
    EXPECT_EQ(Recv(1, 50).result, -1);
    auto frame = std::async(std::launch::async, [] { return Recv(1, kPatienceMs).result; });
    // Longer than the 50 ms of the wait before. If that time-out still held on the socket, this
    // wait would end with -1 before the frame is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}, 0x80));
    EXPECT_EQ(frame.get(), 0);

    // A close does not wait for the taker's time-out to leave the socket;
    // the taker waits on for the frames of the next connection.
    auto waiting = std::async(std::launch::async, [] { return Recv(1, 4 * kPatienceMs).result; });
    // Gives the taker time to enter the read, so that the close meets a wait in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto closing = std::async(std::launch::async, [] { return rsulink::NetClose(1); });
    ASSERT_EQ(closing.wait_for(std::chrono::milliseconds(kPatienceMs)), std::future_status::ready);
    EXPECT_EQ(closing.get(), 0);
    // The taker began its wait on the old connection and gets its frame from the new simulator.
    Connect();
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}, 0x80));
    EXPECT_EQ(waiting.get(), 0);
}

TEST_F(TcpLinkTest, ConnectingAgainReplacesTheOpenLink)
{
    Connect();
    ASSERT_EQ(rsulink::NetConnectTcp("localhost", rsu_->Port()), 0);
    // A TCP connect can complete before the listener accepts, so the RSU's count may lag behind
    // the call.
    ASSERT_TRUE(Eventually([&] { return rsu_->Connections() == 2; }));
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}, 0x80));
    EXPECT_EQ(Recv(1).result, 0);
    ASSERT_EQ(Send(1, {0xC0}), 0);
    EXPECT_TRUE(rsu_->NextFrame(kPatienceMs));
}

TEST_F(TcpLinkTest, RefusedConnectionsFail)
{
    // A port that was free a moment ago and has no listener now.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname then
    // reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
    close(probe);
    EXPECT_EQ(rsulink::NetConnectTcp("127.0.0.1", ntohs(address.sin_port)), -1);
    // Above the 16-bit port range; cut to 16 bits it would become port 4464.
    EXPECT_EQ(rsulink::NetConnectTcp("127.0.0.1", 70000), -1);
    EXPECT_FALSE(rsulink::NetIsConnected());
}

TEST_F(TcpLinkTest, ABodyTooLongForAFrameIsNotSent)
{
    Connect();
    // The longest body is 1014 bytes, which makes 8 + 1014 + 2 = 1024 on the wire. That the first
    // frame the RSU sees has 1014 bytes shows nothing of the longer one went out.
    EXPECT_EQ(Send(1, Bytes(1015, 0x11)), rsulink::kNetSendFailed);
    EXPECT_EQ(Send(1, Bytes(1014, 0x11)), 0);
    const auto frame = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->body.size(), 1014u);
}

}  // namespace
