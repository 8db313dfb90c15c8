/*
 * Checks how the 贵州 steps of a trade answer a received frame. OnB0, OnB5 and OnB5ReadRecord
 * overwrite the received frame in the caller's buffer with the answer body and set length to its
 * size, and the engine sends it. OnB4Exception builds in the same buffer but sends by itself, so
 * its tests look at the sent list. The choices come from globals such as g_nExceptionFrame,
 * g_nRecordReadFrame and the lane mode, which a test sets before the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "protocol/guizhou/guizhouprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/guizhou/guizhoufixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class GuiZhouSteps : public guizhoutest::GuiZhouTest {
protected:
    // The trade thread's frame buffer with a received frame in it.
    void Receive(const Bytes& frame)
    {
        // The whole buffer is cleared first, so bytes of an earlier, longer frame or answer cannot
        // pass for part of this one. The frame must fit in the 1024 bytes.
        std::memset(buffer, 0, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    unsigned char buffer[1024] = {};
    int length = 0;
};

TEST_F(GuiZhouSteps, EveryB4IsAnsweredWithC6)
{
    // The result must be 0 for all ten pairs of lane mode and trade type, so neither value may
    // steer the answer away from C6.
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            TradeParams params = guizhoutest::FixtureParams();
            params.laneMode = laneMode;
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            b4.bytes[B4Record::cardType0015] = 0x17;
            EXPECT_EQ(CGuiZhouProtocol::IsEntryTransaction(&b4, &params), 0) << int(laneMode);
        }
    }
}

TEST_F(GuiZhouSteps, B0AndB5AreAnsweredWithC1ThroughTheSlot)
{
    // Static because a lambda without captures is needed to convert to the slot's function
    // pointer, and it can still reach a static. The value would survive a repeated run of the
    // test, hence the reset.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CGuiZhouProtocol::BuildC1(fields, out, length);
    };

    // A B0 that is not a power-on report: a C1 without an OBU.
    std::memset(g_byC1Fields, 0x77, 4);
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_EQ(CGuiZhouProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000 b1b2b3b4b5b6b7b8"));

    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    Receive(testframes::Received(Hex("b5 0a0b0c0d 00")));
    // Starts at 0 so that the 1 expected below must come from OnB5.
    int next = 0;
    EXPECT_EQ(CGuiZhouProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d b1b2b3b4b5b6b7b8"));
    EXPECT_EQ(next, 1) << "the trade ends after the C1";
    EXPECT_EQ(slotCalls, 2);

    // With the slot still empty the unit's own C1 goes out.
    g_regionProtocol.BuildC1 = nullptr;
    EXPECT_EQ(CGuiZhouProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(length, 13);
}

TEST_F(GuiZhouSteps, B4ExceptionSendsC7InExitAndOpenLanesAndC6Otherwise)
{
    struct Case {
        int choice;
        unsigned char laneMode;
        unsigned char type;
        Bytes amount;
    };
    // Choice 1 sends a zero amount and picks C7 for lane modes 4 and 6, C6 for 3 and 8. Choices 2
    // and -1 send C6 even in lanes 4 and 6, and there the amount 000001f4 stays in.
    const Case cases[] = {
        {1, 4, 0xC7, Hex("00000000")}, {1, 6, 0xC7, Hex("00000000")}, {1, 3, 0xC6, Hex("00000000")},
        {1, 8, 0xC6, Hex("00000000")}, {2, 4, 0xC6, Hex("000001f4")}, {-1, 6, 0xC6, Hex("000001f4")},
    };
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_tradeParams.laneMode = c.laneMode;
        Receive(testframes::Received(Hex("b4 01020304 00")));
        // The length goes in by value, so the caller does not learn the size of the answer; the
        // frame is already sent when the step returns.
        EXPECT_EQ(CGuiZhouProtocol::OnB4Exception(buffer, length), 0);
        ASSERT_EQ(sent.size(), 1u) << "choice " << c.choice << ", lane " << int(c.laneMode);
        const Bytes& body = sent[0].body;
        EXPECT_EQ(sent[0].transport, 1) << "on the link in use";
        ASSERT_EQ(body.size(), 71u);
        EXPECT_EQ(body[0], c.type) << "choice " << c.choice << ", lane " << int(c.laneMode);
        // The type, OBU number, division factor and serial take 1 + 4 + 8 + 4 = 17 bytes before
        // the amount. The station body starts at 31 and holds the class at its tenth byte.
        EXPECT_EQ(Bytes(body.begin() + 17, body.begin() + 21), c.amount);
        // C7 takes the headed form's class, C6 the plain form's.
        EXPECT_EQ(body[31 + 9], c.type == 0xC7 ? 0x05 : 0x02);
        EXPECT_EQ(Bytes(buffer, buffer + 71), body) << "built in the trade thread's buffer";
    }
}

TEST_F(GuiZhouSteps, B4ExceptionFailsWhenTheSendFails)
{
    g_nExceptionFrame = 1;
    // Two different send errors both come back as -1, so a caller of this step cannot tell them
    // apart.
    sendResult = -1001;
    EXPECT_EQ(CGuiZhouProtocol::OnB4Exception(buffer, 0), -1);
    sendResult = -2000;
    EXPECT_EQ(CGuiZhouProtocol::OnB4Exception(buffer, 0), -1);
}

TEST_F(GuiZhouSteps, RecordReadAnswersB5WithC8AndWaitsForTheB7)
{
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    g_nRecordReadFrame = 6;
    Receive(testframes::Received(Hex("b5 0a0b0c0d 00")));
    // Preset to 1, the value OnB5 uses to end the trade, so the 0 below shows that this step keeps
    // the trade open.
    int next = 1;
    EXPECT_EQ(CGuiZhouProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
    // The body is the type, the OBU number and the record count of 3 from the fixture's
    // parameters.
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c8 0a0b0c0d 03"));
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(sent.empty()) << "the engine sends it";
}

TEST_F(GuiZhouSteps, ARecordReadChoiceWithoutAFrameSendsNothing)
{
    // The received B5 stays in the buffer; an empty body keeps the engine
    // from sending it back to the RSU.
    const Bytes b5 = testframes::Received(Hex("b5 0a0b0c0d 00"));
    // 5 and 7 are the neighbours of 6, the choice that sends a C8, and -1 is a negative choice.
    for (int choice : {-1, 5, 7}) {
        g_nRecordReadFrame = choice;
        // Needed on every pass, because the step sets length to 0 and the next pass must start
        // from a received frame again.
        Receive(b5);
        int next = 2;
        EXPECT_EQ(CGuiZhouProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
        EXPECT_EQ(length, 0) << choice;
        EXPECT_EQ(next, 2) << "the follow-up value stays";
        EXPECT_EQ(Bytes(buffer, buffer + b5.size()), b5);
    }
    EXPECT_TRUE(sent.empty());
}


}  // namespace
