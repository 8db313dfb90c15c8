/*
 * Checks the HeBei steps that decide what follows a received frame: a reply written over the same
 * buffer, an empty reply, or none. length brings in the received size and takes out the size of
 * the reply body, which has no framing bytes. The B5 steps take the OBU number from g_b5Record, so
 * that record must be filled before they run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "protocol/hebei/hebeiprotocol.h"
#include "tests/protocol/framebytes.h"
#include "tests/protocol/hebei/hebeifixture.h"

namespace {

using testframes::Bytes;
using testframes::Hex;

class HeBeiSteps : public hebeitest::HeBeiTest {};

TEST_F(HeBeiSteps, EntryByTheCardsUserTypeAlone)
{
    // Of the 40 combinations only those with user type 06 give -1. Type 16 has the same low digit,
    // which shows that the whole byte is compared.
    for (unsigned char laneMode : {3, 4, 6, 7, 8}) {
        for (unsigned char tradeType : {0x00, 0x10}) {
            for (unsigned char userType : {0x00, 0x05, 0x06, 0x16}) {
                B4Record b4;
                b4.bytes[B4Record::tradeType] = tradeType;
                b4.bytes[B4Record::cardUserType] = userType;
                TradeParams params = hebeitest::FixtureParams();
                params.laneMode = laneMode;
                EXPECT_EQ(CHeBeiProtocol::IsEntryTransaction(&b4, &params), userType == 0x06 ? -1 : 0)
                    << "lane " << int(laneMode) << " trade " << int(tradeType) << " user " << int(userType);
            }
        }
    }
}

TEST_F(HeBeiSteps, OnlyAPowerOnB0GetsAReply)
{
    // The negative result means there is nothing to send; length and the type byte still describe
    // the received frame.
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB0};
    int length = 25;
    EXPECT_LT(CHeBeiProtocol::OnB0(buffer, &length), 0);
    EXPECT_EQ(length, 25);
    EXPECT_EQ(buffer[3], 0xB0);
}

TEST_F(HeBeiSteps, OnB5AnswersWithTheShortC1ThroughTheSlotAndEndsTheTrade)
{
    // Static, so the lambda can count without a capture. It is reset because it would keep its
    // value if the test ran again in the same process.
    static int slotCalls;
    slotCalls = 0;
    g_regionProtocol.BuildC1 = [](unsigned char* fields, unsigned char* out, int* length) {
        ++slotCalls;
        CHeBeiProtocol::BuildC1(fields, out, length);
    };
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    unsigned char buffer[1024] = {};
    int length = 43;
    int next = 0;
    EXPECT_EQ(CHeBeiProtocol::OnB5(buffer, &length, &next), 0);
    EXPECT_EQ(slotCalls, 1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c1 0a0b0c0d"));
}

TEST_F(HeBeiSteps, RecordReadAsksForTheRecordsAndWaitsForB7)
{
    std::memcpy(g_b5Record.bytes + B5Record::obuId, Hex("0a0b0c0d").data(), 4);
    g_nRecordReadFrame = 5;
    unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB5};
    int length = 43;
    // Starts at 1 so that the 0 expected below proves a write. The 03 at the end of the request is
    // the fixture's record count.
    int next = 1;
    EXPECT_EQ(CHeBeiProtocol::OnB5ReadRecord(buffer, &length, &next), 0);
    EXPECT_EQ(Bytes(buffer, buffer + length), Hex("c7 0a0b0c0d 03"));
    EXPECT_EQ(next, 0);
    EXPECT_EQ(g_byC7Fields[70], 3);
    EXPECT_TRUE(sent.empty()) << "the engine sends the reply";
}

TEST_F(HeBeiSteps, ARecordReadChoiceThatBuildsNothingLeavesNothingToSend)
{
    for (int choice : {-1, 6, 7}) {
        g_nRecordReadFrame = choice;
        unsigned char buffer[1024] = {0xFF, 0xFF, 0x18, 0xB5, 0x0A};
        int length = 43;
        // 2 differs from the 0 and 1 the other B5 tests expect, so a stray write of either would
        // show.
        int next = 2;
        EXPECT_EQ(CHeBeiProtocol::OnB5ReadRecord(buffer, &length, &next), 0) << choice;
        // An empty reply: the received B5 still in the buffer is not sent back.
        EXPECT_EQ(length, 0) << choice;
        EXPECT_EQ(next, 2) << choice;
        EXPECT_EQ(Bytes(buffer, buffer + 5), Hex("ff ff 18 b5 0a")) << choice;
        EXPECT_TRUE(sent.empty());
    }
}


}  // namespace
