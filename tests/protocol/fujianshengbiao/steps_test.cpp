/*
 * Drives the protocol steps that answer a B4 exception, a B5 and a B0, and checks what each one
 * sends or leaves in the buffer. The exception step sends by itself, which the fixture records in
 * sent, while the B5 and B0 steps only write a frame body and its length for the caller. Their
 * input is mostly global state: the exception choice, the trade parameters and the stored records.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/fujian/fujianfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;
using Unit = CFuJianShengBiaoProtocol;

class FuJianShengBiaoSteps : public fujiantest::FuJianTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the card put in afterwards is the state each test
        // starts from.
        FuJianTest::SetUp();
        PutCard();
    }
};


TEST_F(FuJianShengBiaoSteps, ExceptionStepSendsC7C8OrC9)
{
    struct Case {
        int choice;
        unsigned char laneMode, writeFile;
        unsigned char type;  // 0: nothing sent
        size_t length;
    };
    // Choices 1, 2 and 3 select C7, C8 and C9; 4 and 7 send nothing and still return 0. For C7 the
    // long form of 26 bytes appears with lane mode 8 and the write flag set, and clearing the flag
    // brings it back to 6.
    const Case cases[] = {
        {1, 4, 1, 0xC7, 6}, {1, 8, 1, 0xC7, 26}, {1, 8, 0, 0xC7, 6}, {2, 4, 1, 0xC8, 52},
        {3, 4, 1, 0xC9, 6}, {3, 8, 1, 0xC9, 26}, {4, 4, 1, 0, 0},    {7, 4, 1, 0, 0},
    };
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_tradeParams.laneMode = c.laneMode;
        g_tradeParams.wrfileFlag = c.writeFile;
        // Nothing follows the type byte but zeros, so the 01020304 expected in the body must come
        // from stored state and not from this buffer.
        unsigned char buffer[1024] = {0xFF, 0x18, 0xB4};
        EXPECT_EQ(Unit::OnB4Exception(buffer, 105), 0) << c.choice;
        if (c.type == 0) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.choice;
        EXPECT_EQ(sent[0].body.size(), c.length) << c.choice;
        EXPECT_EQ(sent[0].body[0], c.type);
        EXPECT_EQ(Bytes(sent[0].body.begin() + 1, sent[0].body.begin() + 5), Hex("01020304"));
    }
    // C8 leaves the lane-mode amount of an exit lane for the TAC check.
    EXPECT_EQ(Bytes(g_byC6Fields + 16, g_byC6Fields + 20), Hex("000001f4"));

    g_nExceptionFrame = 2;
    // A failed send is the step's own failure, unlike a choice that sends nothing.
    sendResult = -1;
    unsigned char buffer[1024] = {};
    EXPECT_EQ(Unit::OnB4Exception(buffer, 0), -1);
}

TEST_F(FuJianShengBiaoSteps, RecordReadAfterB5SendsCA)
{
    unsigned char buffer[1024] = {0xFF, 0x18, 0xB5};
    int length = 38;
    // Starts at 1 so that the 0 checked below is known to be written by the step.
    int next = 1;
    EXPECT_EQ(Unit::OnB5ReadRecord(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("ca 00 01 02 03 04 05 06 07"));
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(sent.empty()) << "the engine sends it";
}

TEST_F(FuJianShengBiaoSteps, ClosingAndB0Replies)
{
    const Bytes obu = Hex("0a 0b 0c 0d");
    std::memcpy(g_b5Record.bytes + B5Record::obuId, obu.data(), 4);
    unsigned char buffer[1024] = {};
    int length = 0;
    int next = 0;
    Unit::OnB5(buffer, &length, &next);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
    EXPECT_EQ(next, 1);
    // The buffer and g_b5Record still hold 0a0b0c0d here, so the zeros show that a B0 reply does
    // not reuse the last id.
    EXPECT_EQ(Unit::OnB0(buffer, &length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));
    TradeParams params = fujiantest::FixtureParams();
    params.laneMode = 3;
    EXPECT_EQ(Unit::IsEntryTransaction(&g_b4Record, &params), 1);
    params.laneMode = 4;
    EXPECT_EQ(Unit::IsEntryTransaction(&g_b4Record, &params), 0);
}

}  // namespace
