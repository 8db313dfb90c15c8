/*
 * Drives the WuHan step handlers directly with hand-filled buffers and checks the return code, the
 * buffer and what was sent. The handlers answer in two ways: OnB5 leaves its reply in the buffer
 * for the caller, while OnB4Exception sends its frame itself and so needs the transport and the
 * chosen exception frame set in globals first. Frames that go out collect in sent, which the table
 * test empties between cases.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/wuhan/wuhanprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/variantfixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class WuHanSteps : public varianttest::VariantTest {
protected:
    WuHanSteps() { start.card = varianttest::FixtureCard(); }
};

TEST_F(WuHanSteps, NoTransactionIsAnEntry)
{
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            B4Record b4;
            b4.bytes[B4Record::tradeType] = tradeType;
            b4.bytes[B4Record::cardType0015] = 0x17;
            TradeParams params = varianttest::FixtureParams();
            params.laneMode = laneMode;
            EXPECT_EQ(CWuHanProtocol::IsEntryTransaction(&b4, &params), 0) << int(laneMode) << " " << int(tradeType);
        }
    }
}

TEST_F(WuHanSteps, AB0GetsNoReply)
{
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0, 0x00};
    int length = 7;
    // A negative result with the type byte still B0 shows that the request stayed in place and no
    // reply replaced it.
    EXPECT_LT(CWuHanProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(buffer[3], 0xB0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(WuHanSteps, B5IsAnsweredWithC8AndTheTradeWaitsForB8)
{
    // The buffer below holds zeros after the type, so the OBU in the reply has to come from this
    // record.
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB5};
    int length = 42;
    int next = 1;
    EXPECT_EQ(CWuHanProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(next, 0);
    ASSERT_EQ(length, 53);
    EXPECT_EQ(Bytes(buffer, buffer + 6), Hex("c8 0a0b0c0d 0a"));
    EXPECT_TRUE(sent.empty()) << "the engine sends the reply";
}

TEST_F(WuHanSteps, ExceptionStepResults)
{
    struct Case {
        const char* name;
        int choice;
        int sendResult;
        int expected;
        size_t frames;
    };
    // A failed send still counts as one recorded frame, and the send results -1, -1001 and -2000
    // come back alike as -1.
    const Case cases[] = {
        {"C7 sent", 1, 0, 0, 1},
        {"serial send failed", 1, -1, -1, 1},
        {"connection gone", 1, -1001, -1, 1},
        {"TCP send failed", 1, -2000, -1, 1},
        {"no choice: nothing built, nothing sent", -1, 0, 0, 0},
        {"a choice this variant does not offer", 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        sent.clear();
        g_nExceptionFrame = c.choice;
        g_nTransport = 1;
        sendResult = c.sendResult;
        unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB4};
        EXPECT_EQ(CWuHanProtocol::OnB4Exception(buffer, 149), c.expected) << c.name;
        ASSERT_EQ(sent.size(), c.frames) << c.name;
        if (c.frames == 1) {
            EXPECT_EQ(sent[0].transport, 1);
            ASSERT_EQ(sent[0].body.size(), 55u);
            EXPECT_EQ(Bytes(sent[0].body.begin(), sent[0].body.begin() + 8), Hex("c7 01020304 aa2900"));
        }
    }
}

}  // namespace
