/*
 * Drives the 广西 protocol steps with a received frame in a buffer and checks the reply, the return
 * value and the next-step flag. The B0 and B5 steps leave a C1 in the buffer, built through the
 * g_regionProtocol slot, while the B4 exception step sends its frame itself. Choice, records and
 * C1 fields are globals, so the tests set them before each call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "protocol/guangxi/guangxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/guizhou/guizhoufixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class GuangXiSteps : public guizhoutest::GuiZhouTest {
protected:
    // Fills the buffer with 0xAB before copying the frame, so that bytes a step clears or writes
    // can be told from those it leaves alone.
    void Receive(const Bytes& frame)
    {
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(GuangXiSteps, EntryAndMarkLanesWriteWhateverTheCard)
{
    struct Case {
        unsigned char laneMode;
        int entry;
    };
    // Only modes 3 and 7 count as entry. Both card types and a trade type of 0x10 are tried with
    // each mode, to show that the card has no say in the result.
    const Case cases[] = {{3, 1}, {7, 1}, {4, 0}, {6, 0}, {8, 0}, {0, 0}};
    for (const Case& c : cases) {
        for (unsigned char cardType0015 : {0x16, 0x17}) {
            TradeParams params = guizhoutest::FixtureParams();
            params.laneMode = c.laneMode;
            B4Record b4;
            b4.bytes[B4Record::cardType0015] = cardType0015;
            b4.bytes[B4Record::tradeType] = 0x10;
            EXPECT_EQ(CGuangXiProtocol::IsEntryTransaction(&b4, &params), c.entry) << int(c.laneMode);
        }
    }
}

TEST_F(GuangXiSteps, B0AndB5AreAnsweredWithTheFiveByteC1ThroughTheSlot)
{
    // Static so that the lambda can count without a capture, which keeps it convertible to a plain
    // function pointer. It is set to zero separately because a static keeps its value when the
    // test is repeated in one process.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CGuangXiProtocol::BuildC1(fields, out, length);
    };

    // Stale bytes that the B0 step has to replace with zeros; without them a zero id would prove
    // nothing.
    std::memset(g_byC1Fields, 0x77, 4);
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_EQ(CGuangXiProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));

    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    int next = 0;
    EXPECT_EQ(CGuangXiProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(slotCalls, 2);

    // An empty slot must not make the B0 step fail.
    g_regionProtocol.BuildC1 = nullptr;
    EXPECT_EQ(CGuangXiProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(length, 5);
}

TEST_F(GuangXiSteps, B4ExceptionSendsC8OrC9AndNothingForAnyOtherChoice)
{
    struct Case {
        int choice;
        Bytes body;  // empty: nothing sent
    };
    // Choice 1 sends nothing here, so this variant has no C7 in its exception step.
    const Case cases[] = {
        {2, Hex("c8 01020304")}, {3, Hex("c9 01020304")}, {1, {}}, {4, {}}, {-1, {}},
    };
    const Bytes b4 = testframes::Received(Hex("b4 01020304 00"));
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        Receive(b4);
        EXPECT_EQ(CGuangXiProtocol::OnB4Exception(buffer, length), 0) << c.choice;
        if (c.body.empty()) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            EXPECT_EQ(Bytes(buffer, buffer + b4.size()), b4) << "the buffer is left alone";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.choice;
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].transport, 1);
        // The step clears 300 bytes of the buffer before it writes.
        EXPECT_EQ(Bytes(buffer, buffer + 5), c.body);
        // 5 + 295 = 300, so byte 300 is the first one that still has the fill from Receive.
        EXPECT_EQ(Bytes(buffer + 5, buffer + 300), Bytes(295, 0x00));
        EXPECT_EQ(buffer[300], 0xAB);
    }
}

TEST_F(GuangXiSteps, B4ExceptionFailsWhenTheSendFails)
{
    g_nExceptionFrame = 3;
    // Any send error code is reduced to -1; the caller does not get to see -1001.
    sendResult = -1001;
    EXPECT_EQ(CGuangXiProtocol::OnB4Exception(buffer, 0), -1);
}


}  // namespace
