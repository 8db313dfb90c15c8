/*
 * Drives the ShaanXi protocol steps on a shared buffer: a step reads the received frame from it,
 * and the B0 and B5 steps leave their C1 answer and its length in the same place. The exception
 * step instead sends its frame through the fixture, which records it in sent and returns
 * sendResult.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/shaanxi/shaanxiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/neimenggu/neimenggufixture.h"

namespace {

using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

class ShaanXiSteps : public neimenggutest::NeiMengGuTest {
protected:
    // The 0xAB fill replaces leftovers of an earlier frame or answer, so bytes past the new frame
    // are recognisable.
    void Receive(const Bytes& frame)
    {
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(ShaanXiSteps, EveryB4IsDebited)
{
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            TradeParams params = neimenggutest::FixtureParams();
            params.laneMode = laneMode;
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            EXPECT_EQ(CShaanXiProtocol::IsEntryTransaction(&b4, &params), 0) << int(laneMode);
        }
    }
}

TEST_F(ShaanXiSteps, B0AndB5AreAnsweredWithTheFiveByteC1ThroughTheSlot)
{
    static int slotCalls;
    // A static outlives the test body, so it is reset for repeated runs; being static, it can be
    // counted up by a lambda without captures.
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CShaanXiProtocol::BuildC1(fields, out, length);
    };
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_EQ(CShaanXiProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));

    // The buffer still holds the C1 from the B0 step, whose OBU number is zero. The new number in
    // the answer therefore comes from g_b5Record.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    int next = 0;
    EXPECT_EQ(CShaanXiProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(slotCalls, 2);
}

TEST_F(ShaanXiSteps, B4ExceptionSendsC7ByTheWriteFileSetting)
{
    struct Case {
        const char* name;
        int choice;
        unsigned char writeFile;
        size_t sentLength;  // 0: nothing sent
    };
    // Setting 0 gives type, OBU number and flag, 6 bytes; setting 1 adds the 43-byte file and 7
    // bytes of time, making 56.
    const Case cases[] = {
        {"C7 chosen, setting 0", 1, 0, 6},
        {"C7 chosen, setting 1", 1, 1, 56},
        {"C8 is not this variant's", 2, 1, 0},
        {"nothing chosen", -1, 1, 0},
    };
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_tradeParams.wrfileFlag = c.writeFile;
        Receive(testframes::Received(Hex("b4 01020304 00")));
        EXPECT_EQ(CShaanXiProtocol::OnB4Exception(buffer, length), 0) << c.name;
        if (c.sentLength == 0) {
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        // ASSERT stops the test here, because the checks below index sent[0].
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].transport, 1) << c.name << ": on the link in use";
        EXPECT_EQ(sent[0].body.size(), c.sentLength) << c.name;
        EXPECT_EQ(Bytes(sent[0].body.begin(), sent[0].body.begin() + 6),
                  Concat({Hex("c7 01020304"), Bytes{c.writeFile}}))
            << c.name;
    }
}

TEST_F(ShaanXiSteps, AFailedExceptionSendFailsTheStep)
{
    g_nExceptionFrame = 1;
    // Sending nothing counts as success in the table above, but a send that was tried and failed
    // must reach the caller as -1.
    sendResult = -1;
    Receive(testframes::Received(Hex("b4 01020304 00")));
    EXPECT_EQ(CShaanXiProtocol::OnB4Exception(buffer, length), -1);
}

}  // namespace
