/*
 * Runs the ShanXi steps, above all the exception turns that span two calls. OnB4Exception sends a
 * C6 or a C7 and marks the turn as waiting; OnB5Exception then leaves the matching C2 or C1 in the
 * buffer, sets next and lets the other kind of turn follow. This state lives in g_byShanXiTurn and
 * the two pending globals, so it outlasts a call and depends on the order of B4 and B5. AfterB4
 * and AfterB5 wrap one call each.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/shanxi/shanxiprotocol.h"
#include "tests/protocol/shanxi/shanxifixture.h"

namespace {

using shanxitest::PassStation;
using testframes::Bytes;
using testframes::Concat;
using testframes::Hex;

const Bytes kTradeTime = Hex("20 24 03 05 07 08 09");
// The amount 000001f4 is 500, and the lane mode 4 inside the body is the fixture's exit lane.
const Bytes kC6 = Concat({Hex("c6 01020304 000001f4"), PassStation(4), Hex("a1 a2 a3 a4"), kTradeTime});
const Bytes kB5 = testframes::Received(Hex("b5 0a0b0c0d 00"));

class ShanXiSteps : public shanxitest::ShanXiTest {
protected:
    void SetUp() override
    {
        // The base call puts the turn globals back to 1; without it a turn left open by one test
        // would run on into the next.
        ShanXiTest::SetUp();
        const Bytes obu = Hex("0a 0b 0c 0d");
        std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    }

    void Receive(const Bytes& frame)
    {
        std::memset(buffer, 0xAB, sizeof buffer);
        std::memcpy(buffer, frame.data(), frame.size());
        length = static_cast<int>(frame.size());
    }

    // The frame the exception step after B4 sent, empty when none.
    Bytes AfterB4()
    {
        sent.clear();
        Receive(testframes::Received(Hex("b4 01020304 00")));
        EXPECT_EQ(CShanXiProtocol::OnB4Exception(buffer, length), 0);
        return sent.empty() ? Bytes{} : sent.back().body;
    }

    // The reply the exception step after B5 left for the engine to send.
    Bytes AfterB5()
    {
        Receive(kB5);
        // Neither reply sets next to -1, so a step that forgot to set it would be noticed.
        next = -1;
        CShanXiProtocol::OnB5Exception(buffer, &length, &next);
        // A length of 0 gives an empty result, which is how a step without a reply appears here.
        return Bytes(buffer, buffer + length);
    }

    unsigned char buffer[1024] = {};
    int length = 0;
    int next = 0;
};

TEST_F(ShanXiSteps, EveryB4IsDebitedWhateverTheLaneAndCard)
{
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        g_tradeParams.laneMode = laneMode;
        EXPECT_EQ(CShanXiProtocol::IsEntryTransaction(&g_b4Record, &g_tradeParams), 0) << int(laneMode);
    }
}

TEST_F(ShanXiSteps, B0GetsNoReplyAndB5IsClosedWithTheFiveByteC1)
{
    Receive(testframes::Received(Hex("b0 00 01")));
    EXPECT_LT(CShanXiProtocol::OnB0(buffer, &length), 0);

    g_regionProtocol.BuildC1 = CShanXiProtocol::BuildC1;
    Receive(kB5);
    CShanXiProtocol::OnB5(buffer, &length, &next);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
}

TEST_F(ShanXiSteps, ExceptionTurnsAlternateC6ThenC2AndC7ThenC1)
{
    struct Turn {
        Bytes afterB4;
        Bytes afterB5;
        int next;
    };
    // next goes with the reply: 2 after a C2, 1 after a C1. Four entries run the pair twice, which
    // shows that the cycle returns to C6.
    const Turn turns[] = {
        {kC6, Hex("c2 0a0b0c0d 00"), 2},
        // The C7 names the trade time of the C6 before it.
        {Concat({Hex("c7 01020304"), kTradeTime}), Hex("c1 0a0b0c0d"), 1},
        {kC6, Hex("c2 0a0b0c0d 00"), 2},
        {Concat({Hex("c7 01020304"), kTradeTime}), Hex("c1 0a0b0c0d"), 1},
    };
    int round = 0;
    for (const Turn& turn : turns) {
        EXPECT_EQ(AfterB4(), turn.afterB4) << round;
        EXPECT_EQ(AfterB5(), turn.afterB5) << round;
        EXPECT_EQ(next, turn.next) << round;
        ++round;
    }
}

TEST_F(ShanXiSteps, ATurnWhoseB5NeverCameIsRepeated)
{
    // A second B4 without a B5 in between repeats the same kind of frame, because it is the B5
    // that moves the turn on.
    EXPECT_EQ(AfterB4(), kC6);
    EXPECT_EQ(AfterB4(), kC6);
    EXPECT_EQ(AfterB5(), Hex("c2 0a0b0c0d 00"));
    EXPECT_EQ(AfterB4()[0], 0xC7);
    EXPECT_EQ(AfterB4()[0], 0xC7);
    EXPECT_EQ(AfterB5(), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(AfterB4(), kC6);
}

TEST_F(ShanXiSteps, AB5OutsideATurnGoesIdleWithoutSendingTheReceivedFrameBack)
{
    // "异常处理" ticked between an ordinary B4 and its B5; then any other
    // exception choice.
    for (int choice : {1, 2, -1}) {
        g_nExceptionFrame = choice;
        // The buffer goes in holding the received B5 with its full length. The step must set the
        // length to 0, or the engine would be handed that frame as the reply.
        EXPECT_EQ(AfterB5(), Bytes{}) << choice;
        EXPECT_EQ(next, 2) << choice;
    }
    // All three stay at 1, so a stray B5 neither opens nor uses up a turn.
    EXPECT_EQ(g_byShanXiTurn, 1);
    EXPECT_EQ(g_byShanXiC6Pending, 1);
    EXPECT_EQ(g_byShanXiC7Pending, 1);
}

TEST_F(ShanXiSteps, AnyOtherChoiceSendsNothingAfterB4AndKeepsTheTurn)
{
    for (int choice : {2, 3, 4, 5, 7, -1}) {
        g_nExceptionFrame = choice;
        EXPECT_EQ(AfterB4(), Bytes{}) << choice;
    }
    // Pending remains 1 because no C6 went out; restoring choice 1 therefore begins with a C6.
    EXPECT_EQ(g_byShanXiC6Pending, 1);
    g_nExceptionFrame = 1;
    EXPECT_EQ(AfterB4(), kC6);
}

TEST_F(ShanXiSteps, TheTurnsBuildThroughTheSlotsAndSendOnTheLinkInUse)
{
    g_regionProtocol.BuildC6 = [](unsigned char*, const B4Record*, unsigned char* out, int* length) {
        out[0] = 0xC6;
        *length = 1;
    };
    g_regionProtocol.BuildC2 = [](unsigned char*, unsigned char* out, int* length) {
        out[0] = 0xC2;
        *length = 1;
    };
    g_nTransport = 1;
    EXPECT_EQ(AfterB4(), Hex("c6"));
    EXPECT_EQ(sent.back().transport, 1);
    EXPECT_EQ(AfterB5(), Hex("c2"));
    // The stub does not touch its record, so the OBU id found here was put there by the step
    // before it called the builder.
    EXPECT_EQ(Bytes(g_byC2Fields, g_byC2Fields + 4), Hex("0a0b0c0d"));
}

TEST_F(ShanXiSteps, AFailedSendFailsTheTradeAndKeepsTheTurnOpen)
{
    sendResult = -1001;
    Receive(testframes::Received(Hex("b4 01020304 00")));
    EXPECT_EQ(CShanXiProtocol::OnB4Exception(buffer, length), -1);
    // The turn is marked 2 although the send failed, so a B5 that still arrives is answered with
    // the C2 of this turn.
    EXPECT_EQ(g_byShanXiC6Pending, 2);
    sendResult = 0;
    EXPECT_EQ(AfterB5(), Hex("c2 0a0b0c0d 00"));
    // That B5 moved the turn on, so this failure hits the C7. Both error codes, -1001 and -2000,
    // come back as -1.
    sendResult = -2000;
    EXPECT_EQ(CShanXiProtocol::OnB4Exception(buffer, length), -1);
    EXPECT_EQ(g_byShanXiC7Pending, 2);
}

}  // namespace
