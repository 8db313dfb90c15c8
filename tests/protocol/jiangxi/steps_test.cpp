/*
 * Calls single steps of the two 江西 variants directly and checks what they send, answer or decide.
 * The steps take their input from globals such as g_nExceptionFrame, g_tradeParams and g_b5Record,
 * which a test sets before the call. The exception step sends its frame itself, seen in sent,
 * while the B0 and B5 steps leave a C1 body in the caller's buffer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/jiangxihollin/jiangxihollinprotocol.h"
#include "protocol/jiangximarrick/jiangximarrickprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/jiangxi/jiangxifixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;
using Hollin = CJiangXiHollinProtocol;
using Marrick = CJiangXiMarrickProtocol;

class JiangXiSteps : public jiangxitest::JiangXiTest {};

TEST_F(JiangXiSteps, ExceptionStepSendsC7OrCAItselfOnTheLinkInUse)
{
    struct Case {
        int (*step)(unsigned char*, int);
        int choice;
        unsigned char laneMode;
        unsigned char type;  // 0: nothing sent
        size_t length;
    };
    // Choice 1 sends C7: 6 bytes in lane mode 4, and 56 in lane mode 8, where 43 bytes of file
    // 0019 and 7 of trade time follow. Marrick's choice 7 sends CA; choices 2 and -1 send nothing
    // and still return 0.
    const Case cases[] = {
        {Hollin::OnB4Exception, 1, 4, 0xC7, 6},  {Hollin::OnB4Exception, 1, 8, 0xC7, 56},
        {Marrick::OnB4Exception, 7, 4, 0xCA, 60}, {Marrick::OnB4Exception, 1, 8, 0xC7, 56},
        {Hollin::OnB4Exception, 2, 4, 0, 0},      {Marrick::OnB4Exception, -1, 4, 0, 0},
    };
    g_nTransport = 1;
    for (const Case& c : cases) {
        // Sent frames pile up across cases, so the count of one below needs an empty list.
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_tradeParams.laneMode = c.laneMode;
        unsigned char buffer[1024] = {0xFF, 0x18, 0xB4};
        EXPECT_EQ(c.step(buffer, 125), 0) << c.choice;
        if (c.type == 0) {
            EXPECT_TRUE(sent.empty()) << c.choice;
            continue;
        }
        // ASSERT, because sent[0] must not be read when nothing was sent.
        ASSERT_EQ(sent.size(), 1u) << c.choice;
        EXPECT_EQ(sent[0].transport, 1);
        EXPECT_EQ(sent[0].body.size(), c.length) << c.choice;
        EXPECT_EQ(Bytes(sent[0].body.begin(), sent[0].body.begin() + 5),
                  testframes::Concat({Bytes{c.type}, Hex("01020304")}));
    }

    // A send result of -1001 comes back from both steps as -1, not as the code itself. The lane
    // mode is still 4 from the last case.
    sendResult = -1001;
    unsigned char buffer[1024] = {};
    g_nExceptionFrame = 1;
    EXPECT_EQ(Hollin::OnB4Exception(buffer, 0), -1);
    g_nExceptionFrame = 7;
    EXPECT_EQ(Marrick::OnB4Exception(buffer, 0), -1);
}

TEST_F(JiangXiSteps, EntryLanesWriteWhateverTheCard)
{
    // A card that 国标 would debit: trade type 10, card type 01.
    g_b4Record.bytes[B4Record::tradeType] = 0x10;
    g_b4Record.bytes[B4Record::cardType] = 0x01;
    struct Case {
        unsigned char laneMode;
        int hollin, marrick;
    };
    // Lane mode 5 is the one row where the variants disagree: Marrick treats it as an entry,
    // Hollin does not.
    const Case cases[] = {{3, 1, 1}, {4, 0, 0}, {5, 0, 1}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}};
    for (const Case& c : cases) {
        g_tradeParams.laneMode = c.laneMode;
        EXPECT_EQ(Hollin::IsEntryTransaction(&g_b4Record, &g_tradeParams), c.hollin) << int(c.laneMode);
        EXPECT_EQ(Marrick::IsEntryTransaction(&g_b4Record, &g_tradeParams), c.marrick) << int(c.laneMode);
    }
}

TEST_F(JiangXiSteps, B0AndB5AreAnsweredWithC1)
{
    // Set before both calls, yet the B0 answer carries 00000000: only the B5 answer takes its OBU
    // number from this record.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, "\x0a\x0b\x0c\x0d", 4);
    for (auto [onB0, onB5] : {std::pair{Hollin::OnB0, Hollin::OnB5}, std::pair{Marrick::OnB0, Marrick::OnB5}}) {
        unsigned char buffer[1024] = {0xFF, 0x18, 0xB0, 0x00};
        // Length goes in as the received size and comes out as the size of the C1 body, 5, which
        // overwrites the frame in the buffer.
        int length = 6;
        EXPECT_EQ(onB0(buffer, &length), 0);
        EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 00000000"));
        int next = 0;
        EXPECT_EQ(onB5(buffer, &length, &next), 0);
        EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
        EXPECT_EQ(next, 1);
    }
    EXPECT_TRUE(sent.empty()) << "the engine sends them";
}

}  // namespace
