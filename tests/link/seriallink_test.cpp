/*
 * Runs the serial link against a simulated RSU on a pseudo-terminal, from opening the port to the
 * frame log. Frames from the RSU are read by the link and fetched with Recv; Send answers with an
 * RSCTL derived from the last good frame taken. The trade port carries frames, while the listen
 * port copies raw bytes into g_listenRing under its mutex. Ports, ring, RSCTL and start byte
 * variant are process-wide, so Open and the destructor bring them to a known state. The last tests
 * check the ring's wrap and the search for serial devices without an RSU.
 */
#include "link/seriallink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>

#include "link/listenring.h"
#include "linktest.h"
#include "support/simulatedrsu.h"

namespace {

using namespace linktest;
using testsupport::SimulatedRsu;

// The bench's trade port opened on the far end of a simulated RSU's
// pseudo-terminal.
class SerialLinkTest : public LinkTest {
protected:
    void Open(bool singleByteStx = false)
    {
        // Link and RSU must agree on the number of start bytes, so the global and the simulated
        // RSU are set from the same argument.
        g_bSingleByteStx = singleByteStx ? 1 : 0;
        rsu_ = SimulatedRsu::Serial(singleByteStx);
        ASSERT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), rsulink::TradePort), 0);
        // Frames an earlier test of this process left in the ring.
        while (Recv(0, 0).result == 0) {
        }
        // This comes after the draining, because taking a good frame overwrites the value. Send
        // swaps the two hex digits, so 18 makes the first frame go out with 81.
        g_bySerialRsctl = 0x18;
        TakeLog();
    }
    ~SerialLinkTest() override
    {
        // The ports are closed here, in the destructor's body, so the simulated RSU held by rsu_
        // still exists while they close.
        rsulink::SerialClose(rsulink::TradePort);
        rsulink::SerialClose(rsulink::ListenPort);
    }

    std::unique_ptr<SimulatedRsu> rsu_;
};

TEST_F(SerialLinkTest, SendsTheFirstFrameWithRsctl81AndLogsItFirst)
{
    Open();
    // The BCC is 81 ^ 4C ^ 01 = CC. Nothing in this frame needs an escape, so wire and log show
    // the same bytes.
    ASSERT_EQ(Send(0, {0x4C, 0x01}), 0);
    const auto frame = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->wire, (Bytes{0xFF, 0xFF, 0x81, 0x4C, 0x01, 0xCC, 0xFF}));
    EXPECT_TRUE(frame->valid);

    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, 1);
    EXPECT_NE(log[0].text.find("]  ff ff 81 4c 01 cc ff "), std::string::npos) << log[0].text;
}

TEST_F(SerialLinkTest, AnswersWithTheLastReceivedRsctlSwapped)
{
    Open();
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}, 0x80));
    const Received received = Recv(0);
    ASSERT_EQ(received.result, 0);
    EXPECT_EQ(received.frame, (Bytes{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));
    EXPECT_EQ(g_bySerialRsctl.load(), 0x80);

    // The frame just taken had RSCTL 80, and swapping its digits gives 08 for the answer.
    ASSERT_EQ(Send(0, {0xC0, 0x01}), 0);
    const auto answer = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->rsctl, 0x08);
    EXPECT_EQ(answer->body, (Bytes{0xC0, 0x01}));
}

TEST_F(SerialLinkTest, CarriesFFAndFEBothWays)
{
    Open();
    const Bytes toBench = {0xB2, 0xFF, 0xFE, 0x00, 0xFE, 0x01};
    ASSERT_TRUE(rsu_->Send(toBench, 0x81));
    const Received received = Recv(0);
    ASSERT_EQ(received.result, 0);
    // Skips two start bytes and the RSCTL in front, and the BCC and end byte behind. What is left
    // must be the body with its escapes undone.
    EXPECT_EQ(Bytes(received.frame.begin() + 3, received.frame.end() - 2), toBench);

    const Bytes toRsu = {0xC1, 0xFF, 0xFE, 0x7E};
    ASSERT_EQ(Send(0, toRsu), 0);
    const auto frame = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->valid);
    EXPECT_EQ(frame->body, toRsu);
    // The log shows the frame unescaped.
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    // The 18 is the received 81 with its digits swapped. The text searched for stops before the
    // BCC and the end byte.
    EXPECT_NE(log[0].text.find(LogHex({0xFF, 0xFF, 0x18, 0xC1, 0xFF, 0xFE, 0x7E})), std::string::npos) << log[0].text;
}

TEST_F(SerialLinkTest, SpeaksOneStartByteWhenTheVariantDoes)
{
    Open(true);
    // Sent raw so that the test spells out the single start byte itself instead of relying on the
    // simulator's encoding.
    ASSERT_TRUE(rsu_->SendRaw({0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));
    const Received received = Recv(0);
    ASSERT_EQ(received.result, 0);
    EXPECT_EQ(received.frame, (Bytes{0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));

    ASSERT_EQ(Send(0, {0x4C, 0x00}), 0);
    const auto frame = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->startBytes, 1);
    EXPECT_EQ(frame->rsctl, 0x08);
    EXPECT_TRUE(frame->valid);
}

TEST_F(SerialLinkTest, PassesOverNoiseAndDropsBadFrames)
{
    Open();
    const Bytes first = rsu_->Encode({0xB0, 0x00}, 0x80);
    // Its RSCTL of 90 differs from that of both good frames, so it would be noticed if the bad
    // frame changed the stored value.
    Bytes badBcc = rsu_->Encode({0xB3, 0x00}, 0x90);
    // The BCC is the last byte but one. Here it is 90 ^ B3 = 23, which needs no escape, so the
    // flip turns it into 22 and leaves the framing whole.
    badBcc[badBcc.size() - 2] ^= 0x01;
    const Bytes second = rsu_->Encode({0xB1, 0x00}, 0x81);
    Bytes stream = {0x12, 0x34, 0xFF, 0xFF, 0xFF};  // noise, then extra start bytes
    // The frame's own two start bytes are left out, since the three FF at the end of the noise
    // take their place.
    stream.insert(stream.end(), first.begin() + 2, first.end());
    stream.insert(stream.end(), {0x56, 0xFE});
    stream.insert(stream.end(), badBcc.begin(), badBcc.end());
    stream.insert(stream.end(), second.begin(), second.end());
    ASSERT_TRUE(rsu_->SendRaw(stream));

    Received received = Recv(0);
    ASSERT_EQ(received.result, 0);
    EXPECT_EQ(received.frame, (Bytes{0xFF, 0xFF, 0x80, 0xB0, 0x00, 0x30, 0xFF}));
    // The frame with the wrong BCC comes out as a failed take, and leaves
    // the RSCTL alone.
    EXPECT_EQ(Recv(0).result, -1);
    EXPECT_EQ(g_bySerialRsctl.load(), 0x80);
    received = Recv(0);
    ASSERT_EQ(received.result, 0);
    EXPECT_EQ(received.frame, (Bytes{0xFF, 0xFF, 0x81, 0xB1, 0x00, 0x30, 0xFF}));
}

// More than one read's worth arriving at once: every frame comes through, in
// order, without waiting for further bytes.
TEST_F(SerialLinkTest, TakesABurstOfFramesWhole)
{
    Open();
    Bytes burst;
    const int count = 300;
    for (int i = 0; i < count; ++i) {
        const Bytes frame =
            rsu_->Encode({0xB0, static_cast<unsigned char>(i), 0xFF, 0x00, 0xFE, 0x11, 0x22, 0x33, 0x44, 0x55}, 0x80);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    // Each frame takes at least 17 bytes: 15 plain ones and one more for each of the escaped FF
    // and FE. That makes 5100 or more for the 300 frames.
    ASSERT_GT(burst.size(), 4096u);
    ASSERT_TRUE(rsu_->SendRaw(burst));
    for (int i = 0; i < count; ++i) {
        const Received received = Recv(0);
        ASSERT_EQ(received.result, 0) << i;
        // Index 4 follows two start bytes, the RSCTL and B0. The counter is one byte wide, so
        // frame 256 shows 0 again.
        EXPECT_EQ(received.frame[4], static_cast<unsigned char>(i));
    }
}

TEST_F(SerialLinkTest, AHangUpWhileWaitingEndsInATimeOutAndFailedSends)
{
    Open();
    // Recv waits on a second thread, so the hang-up can strike in the middle of it. The 300 ms
    // bound keeps the test short, as no frame will come.
    auto waiting = std::async(std::launch::async, [] { return Recv(0, 300).result; });
    rsu_->HangUp();
    EXPECT_EQ(waiting.get(), -1);

    TakeLog();
    EXPECT_EQ(Send(0, {0x4C, 0x00}), -1);
    const auto log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, 1);  // the frame is logged before the write fails
    EXPECT_EQ(log[1].kind, 3);
    EXPECT_NE(log[1].text.find("串口发送数据失败"), std::string::npos);
    // A port whose far end has gone still counts as open and has to be closed.
    EXPECT_EQ(rsulink::SerialClose(rsulink::TradePort), 0);
}

TEST_F(SerialLinkTest, ClosingWhileTheTradeThreadWaitsIsSafe)
{
    Open();
    // The close below may come before or during this wait. In both orders the taker must come back
    // with -1 and not hang.
    auto waiting = std::async(std::launch::async, [] { return Recv(0, 300).result; });
    EXPECT_EQ(rsulink::SerialClose(rsulink::TradePort), 0);
    EXPECT_FALSE(rsulink::SerialIsOpen(rsulink::TradePort));
    EXPECT_EQ(waiting.get(), -1);

    EXPECT_EQ(Send(0, {0x4C, 0x00}), -1);
    // The port opens again and works.
    ASSERT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), rsulink::TradePort), 0);
    ASSERT_TRUE(rsu_->Send({0xB0, 0x00}, 0x80));
    EXPECT_EQ(Recv(0).result, 0);
}

TEST_F(SerialLinkTest, RefusesWhatIsNoPortOrAlreadyOpen)
{
    Open();
    EXPECT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), rsulink::TradePort), -1);  // open already
    // An ordinary file exists and can be opened, so it has to be refused for not being a terminal.
    dir_.WriteFile("notatty", "x");
    const std::string file = (dir_.path() / "notatty").string();
    EXPECT_EQ(rsulink::SerialOpen(file.c_str(), rsulink::ListenPort), -1);
    EXPECT_EQ(rsulink::SerialOpen("/nonexistent/ttyUSB0", rsulink::ListenPort), -1);
    EXPECT_EQ(rsulink::SerialOpen("LPT1", rsulink::ListenPort), -1);
    EXPECT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), 2), -1);
    // The failed attempts must not leave the listen port marked as open.
    EXPECT_FALSE(rsulink::SerialIsOpen(rsulink::ListenPort));
}

TEST_F(SerialLinkTest, TheListenPortFillsTheListenRing)
{
    rsu_ = SimulatedRsu::Serial();
    {
        // Starting from position 0 puts the six bytes at indices 0 to 5, where they are compared
        // below. The lock ends with this block, before the port opens and its bytes start to
        // arrive.
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        rsulink::g_listenRing.readPos = rsulink::g_listenRing.writePos = 0;
    }
    ASSERT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), rsulink::ListenPort), 0);
    // These bytes form no valid frame. The listen port must store them as they come, with FF
    // treated like any other value.
    const Bytes air = {0xFF, 0x01, 0x22, 0x33, 0xFF, 0x02};
    ASSERT_TRUE(rsu_->SendRaw(air));
    // The lock is taken anew for each look and released in between, so that the link can append
    // while the test waits.
    ASSERT_TRUE(Eventually([] {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        return rsulink::g_listenRing.writePos == 6;
    }));
    std::lock_guard lock(rsulink::g_listenRing.mutex);
    EXPECT_EQ(Bytes(rsulink::g_listenRing.bytes.begin(), rsulink::g_listenRing.bytes.begin() + 6), air);
    // The listen port has no frame reader.
    EXPECT_EQ(RecvFrame(0, 1, nullptr, nullptr, 0), -1);
}

TEST(ListenRing, WrapsBeforeTheLastByte)
{
    {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        // Zeroing the ring lets the check on the last byte show that the append passed over it.
        rsulink::g_listenRing.bytes.fill(0);
        rsulink::g_listenRing.writePos = rsulink::kListenRingBytes - 3;  // two usable bytes left
    }
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    // Bytes 1 and 2 fill the last two usable places, then writing goes on at index 0 with 3, 4 and
    // 5. The write position ends at 3.
    rsulink::AppendListenRing(bytes, 5);
    std::lock_guard lock(rsulink::g_listenRing.mutex);
    const auto& ring = rsulink::g_listenRing.bytes;
    EXPECT_EQ(ring[rsulink::kListenRingBytes - 3], 1);
    EXPECT_EQ(ring[rsulink::kListenRingBytes - 2], 2);
    EXPECT_EQ(ring[rsulink::kListenRingBytes - 1], 0);  // never used
    EXPECT_EQ(Bytes(ring.begin(), ring.begin() + 3), (Bytes{3, 4, 5}));
    EXPECT_EQ(rsulink::g_listenRing.writePos, 3);
}

TEST(SerialPorts, UsbAdaptersComeFirstAndAbsentUartsAreLeftOut)
{
    // FindSerialDevices takes both directories as arguments, so a made-up tree stands in for the
    // machine's own devices.
    testsupport::TempWorkDir dir;
    for (const char* name : {"dev/ttyS0", "dev/ttyS1", "dev/ttyS10", "dev/ttyS2", "dev/ttyUSB1", "dev/ttyUSB0",
                             "dev/ttyACM0", "dev/ttySX", "dev/tty0", "dev/ttyUSB"})
        dir.WriteFile(name, "");
    dir.WriteFile("sys/ttyS0/type", "4\n");   // a 16550A
    dir.WriteFile("sys/ttyS1/type", "0\n");   // nothing fitted
    dir.WriteFile("sys/ttyS10/type", "4\n");
    const std::string dev = (dir.path() / "dev").string();
    const std::vector<std::string> found = rsulink::FindSerialDevices(dev, (dir.path() / "sys").string());
    // Numbers are compared as numbers, which puts ttyS2 before ttyS10. ttyS2 has no type file and
    // is kept, while ttyS1 reports type 0 and is left out. ttySX and ttyUSB lack a number, and
    // tty0 is no serial port name.
    const std::vector<std::string> expected = {dev + "/ttyUSB0", dev + "/ttyUSB1", dev + "/ttyACM0",
                                               dev + "/ttyS0",   dev + "/ttyS2",   dev + "/ttyS10"};
    EXPECT_EQ(found, expected);
}

TEST(SerialPorts, NamesStandForDevices)
{
    // A full device path passes through unchanged, whereas a bare ttyS0 gives an empty string.
    EXPECT_EQ(rsulink::SerialDeviceFor("/dev/pts/7"), "/dev/pts/7");
    for (const char* name : {"", "COM0", "COM10", "COMX", "LPT1", "ttyS0"})
        EXPECT_EQ(rsulink::SerialDeviceFor(name), "") << name;
    // The list depends on the machine running the test, so the checks cover its rules and not its
    // contents; with no ports the loop does nothing. Names run from COM1 to COM9 at most, and
    // lower case is accepted when looking one up.
    const std::vector<rsulink::SerialPortEntry> list = rsulink::SerialPortList();
    ASSERT_LE(list.size(), 9u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, "COM" + std::to_string(i + 1));
        EXPECT_EQ(rsulink::SerialDeviceFor("com" + std::to_string(i + 1)), list[i].device);
    }
}

}  // namespace
