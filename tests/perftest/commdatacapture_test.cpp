/*
 * Feeds numbered frames to the capture functions of the communication-data and DSRC tests and
 * checks what lands in the sample rings. A B2 to B5 capture adds to a shared count that ends the
 * test at nTestCount, while B0 is stored without counting. A DSRC entry is filled key by key and
 * completed by an Event_report, which needs a VST mark before it. Since byte i of a frame holds i,
 * an expected value is simply the position it was copied from. The fixture resets the shared state
 * around each test, so indexes and counts start at 0.
 */
#include "perftest/commdatacapture.h"

#include <array>
#include <vector>

#include "perftestfixture.h"

using namespace perftest;

namespace {

// A received frame whose byte i holds i (low byte), so a captured byte tells
// where it came from.
std::vector<unsigned char> CountingFrame(int length)
{
    // The buffer is 1024 bytes whatever the length, so a test may pass a received length above the
    // numbered part and still stay inside it.
    std::vector<unsigned char> frame(1024);
    for (int i = 0; i < length; ++i)
        frame[i] = static_cast<unsigned char>(i);
    return frame;
}

// Positions as the CommData.ini defaults give them.
const CommDataB0Keys kB0Keys{5, {6, 6}, {12, 6}, 18, {19, 2}};
const CommDataB2Keys kB2Keys{3, 8, {9, 8}, {17, 8}, {25, 8}, {33, 3}};
const CommDataB3Keys kB3Keys{3, 8, {9, 12}, {21, 4}};
// The last key is the card's last transaction, bytes 17 to 21. It shares its start with the two
// keys before it.
const CommDataB4Keys kB4Keys{3, 8, {9, 8}, {17, 8}, {17, 8}, {17, 5}};
const CommDataB5Keys kB5Keys{3, 8, 8};

class CommDataCapture : public PerfTestState {
protected:
    void SetUp() override
    {
        PerfTestState::SetUp();
        Enable(kTestCommData);
        g_perfTestConfig.nTestCount = 10;
    }

    // One transaction's captures; returns how many were taken.
    static int Transaction()
    {
        const auto frame = CountingFrame(104);
        // C++ does not fix the order in which the operands of + are evaluated. That is no matter
        // while the target is far off; the test that ends in mid-transaction makes its calls one
        // by one.
        return TakeCommDataB2(frame.data(), 38, kB2Keys) + TakeCommDataB3(frame.data(), 27, kB3Keys) +
               TakeCommDataB4(frame.data(), 104, kB4Keys) + TakeCommDataB5(frame.data(), 104, kB5Keys);
    }
};

// Two transactions give 8 captures, so the third one's B2 is the 9th and its B3 the 10th, which
// sets the done flag and signals the event.
TEST_F(CommDataCapture, ATargetOfTenEndsAfterTheThirdTransactionsB3)
{
    EXPECT_EQ(Transaction(), 4);
    EXPECT_EQ(Transaction(), 4);
    EXPECT_EQ(g_perfTestConfig.nCommDataTaken.load(), 8);
    EXPECT_EQ(g_bTestDone[kFlagCommData].load(), 0);

    const auto frame = CountingFrame(104);
    EXPECT_TRUE(TakeCommDataB2(frame.data(), 38, kB2Keys));
    EXPECT_TRUE(TakeCommDataB3(frame.data(), 27, kB3Keys));
    EXPECT_EQ(g_bTestDone[kFlagCommData].load(), 1);
    EXPECT_TRUE(Took(kEventCommDTest));
    EXPECT_TRUE(Took(kEventLisenceBand));  // from the second transaction's B4

    // Refused captures store nothing, count nothing and signal nothing. Took has consumed both
    // events above, so a new signal would show.
    EXPECT_FALSE(TakeCommDataB4(frame.data(), 104, kB4Keys));
    EXPECT_FALSE(TakeCommDataB5(frame.data(), 104, kB5Keys));
    EXPECT_FALSE(Took(kEventCommDTest));
    EXPECT_FALSE(Took(kEventLisenceBand));
    // The four write indexes, 3 + 3 + 2 + 2, add up to the target of 10.
    EXPECT_EQ(g_commDataSamples.b2.WriteIndex(), 3);
    EXPECT_EQ(g_commDataSamples.b3.WriteIndex(), 3);
    EXPECT_EQ(g_commDataSamples.b4.WriteIndex(), 2);
    EXPECT_EQ(g_commDataSamples.b5.WriteIndex(), 2);
    EXPECT_EQ(g_perfTestConfig.nCommDataTaken.load(), 10);
}

TEST_F(CommDataCapture, B0CapturesNeitherCountNorSignalAndStopWithTheTest)
{
    const auto frame = CountingFrame(32);
    ASSERT_TRUE(StoreCommDataB0(frame.data(), 32, kB0Keys));
    EXPECT_EQ(g_perfTestConfig.nCommDataTaken.load(), 0);
    EXPECT_FALSE(Took(kEventCommDTest));
    const CommDataB0Entry entry = g_commDataSamples.b0.At(0);
    EXPECT_EQ(entry.length, 32);
    EXPECT_EQ(entry.psamNum, 5);
    EXPECT_EQ(entry.psam1SerNo[0], 6);
    EXPECT_EQ(entry.psam1SerNo[5], 11);
    EXPECT_EQ(entry.psam2SerNo[5], 17);
    EXPECT_EQ(entry.algoFlag, 18);
    EXPECT_EQ(entry.rsuManuId[1], 20);

    // Reaching the target by the count is enough to stop B0; the test does not touch the done
    // flag.
    g_perfTestConfig.nCommDataTaken = 10;
    EXPECT_FALSE(StoreCommDataB0(frame.data(), 32, kB0Keys));
    EXPECT_EQ(g_commDataSamples.b0.WriteIndex(), 1);
}

TEST_F(CommDataCapture, EachKindsRingHolds110Entries)
{
    const auto frame = CountingFrame(32);
    // B0 does not count, so 110 captures fit under the fixture's target of 10. After 109 the index
    // is 109, and the next one wraps it to 0.
    for (int i = 0; i < 109; ++i)
        ASSERT_TRUE(StoreCommDataB0(frame.data(), 32, kB0Keys));
    EXPECT_EQ(g_commDataSamples.b0.WriteIndex(), 109);
    ASSERT_TRUE(StoreCommDataB0(frame.data(), 32, kB0Keys));
    EXPECT_EQ(g_commDataSamples.b0.WriteIndex(), 0);
}

TEST_F(CommDataCapture, FieldsComeFromTheirPositionsInTheReceivedFrame)
{
    const auto frame = CountingFrame(104);
    ASSERT_TRUE(TakeCommDataB2(frame.data(), 38, kB2Keys));
    const CommDataB2Entry b2 = g_commDataSamples.b2.At(0);
    EXPECT_EQ(b2.length, 38);
    EXPECT_EQ(b2.frmType, 3);
    EXPECT_EQ(b2.rsuStatus, 8);
    EXPECT_EQ(b2.issuerId[0], 9);
    EXPECT_EQ(b2.serialNum[7], 24);
    EXPECT_EQ(b2.contractDate[0], 25);
    EXPECT_EQ(b2.obuStatus[0], 33);
    EXPECT_EQ(b2.obuStatus[2], 35);

    // Positions past the received length read 0.
    ASSERT_TRUE(TakeCommDataB2(frame.data(), 34, kB2Keys));
    const CommDataB2Entry shortB2 = g_commDataSamples.b2.At(1);
    EXPECT_EQ(shortB2.obuStatus[0], 33);
    EXPECT_EQ(shortB2.obuStatus[1], 0);

    // The frame length is kept as one byte, its low byte.
    ASSERT_TRUE(TakeCommDataB5(frame.data(), 260, kB5Keys));
    EXPECT_EQ(g_commDataSamples.b5.At(0).length, 4);
}

TEST_F(CommDataCapture, AKeyLongerThanItsSlotIsCutAndAShortOneLeavesTheRest)
{
    const auto frame = CountingFrame(200);
    CommDataB4Keys keys = kB4Keys;
    // The copy ends at the slot's width, not at the key's length: 8 bytes from 40 end at 47, and
    // 12 bytes from 60 end at 71. An uncut plate would run into the last-transaction slot checked
    // below.
    keys.iccSt = {40, 200};     // slot 8
    keys.iccPlate = {60, 255};  // slot 12, right before the last-transaction slot
    g_nRegionIndex = 13;        // 武汉, so the last-transaction slot is written
    keys.iccLastTrans = {100, 5};
    ASSERT_TRUE(TakeCommDataB4(frame.data(), 200, keys));
    CommDataB4Entry entry = g_commDataSamples.b4.At(0);
    EXPECT_EQ(entry.iccSt[7], 47);
    EXPECT_EQ(entry.iccPlate[11], 71);
    EXPECT_EQ(entry.iccLastTrans[0], 100);
    EXPECT_EQ(entry.iccLastTrans[4], 104);

    // Lap the ring so the same entry is written again with a 2-byte plate:
    // the slot's other bytes keep what the earlier capture left.
    g_perfTestConfig.nTestCount = 1000;
    // Starting at 1 counts the capture above, so the loop fills the rest of the ring and the write
    // index is back at 0.
    for (int i = 1; i < kCaptureRingCapacity; ++i)
        ASSERT_TRUE(TakeCommDataB4(frame.data(), 200, keys));
    keys.iccPlate = {150, 2};
    ASSERT_TRUE(TakeCommDataB4(frame.data(), 200, keys));
    entry = g_commDataSamples.b4.At(0);
    EXPECT_EQ(entry.iccPlate[0], 150);
    EXPECT_EQ(entry.iccPlate[1], 151);
    // Left by the earlier 12-byte plate, which began at 60: 60 + 2 = 62.
    EXPECT_EQ(entry.iccPlate[2], 62);
}

TEST_F(CommDataCapture, TheCardsLastTransactionIsTakenOnlyUnderWuHan)
{
    const auto frame = CountingFrame(104);
    g_nRegionIndex = 14;
    ASSERT_TRUE(TakeCommDataB4(frame.data(), 104, kB4Keys));
    EXPECT_EQ(g_commDataSamples.b4.At(0).iccLastTrans[0], 0);
    g_nRegionIndex = 13;
    ASSERT_TRUE(TakeCommDataB4(frame.data(), 104, kB4Keys));
    EXPECT_EQ(g_commDataSamples.b4.At(1).iccLastTrans[0], 17);
}

TEST_F(CommDataCapture, PlateBindingAloneReceivesNoSample)
{
    // SetUp has enabled the communication-data test, which must be off again here. A B4 that is
    // taken signals kEventLisenceBand, so the missing signal shows that this one was turned away.
    ResetAll();
    Enable(kTestPlateBinding);
    g_perfTestConfig.nTestCount = 10;
    const auto frame = CountingFrame(104);
    EXPECT_FALSE(TakeCommDataB3(frame.data(), 27, kB3Keys));
    EXPECT_FALSE(TakeCommDataB4(frame.data(), 104, kB4Keys));
    EXPECT_FALSE(Took(kEventLisenceBand));
}

class DsrcCapture : public PerfTestState {
protected:
    void SetUp() override
    {
        PerfTestState::SetUp();
        Enable(kTestDsrcData);
        g_perfTestConfig.nTestCount = 10;
        for (size_t i = 0; i < air.size(); ++i)
            air[i] = static_cast<unsigned char>(i);
    }

    // Numbered like CountingFrame, so a stored key byte names its position in the air frame.
    std::array<unsigned char, 64> air{};
    const KeyField kDefault{4, 8};
    const KeyField kEventReport{4, 6};
};

TEST_F(DsrcCapture, AnEventReportWithoutAVstBeforeItIsNotTaken)
{
    // The fixture clears g_bVstSeen, so the report is turned away before it can count, signal or
    // move the ring on.
    EXPECT_FALSE(TakeDsrcEventReport(air.data(), 20, kEventReport));
    EXPECT_EQ(g_perfTestConfig.nDsrcTaken.load(), 0);
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 0);
    EXPECT_FALSE(Took(kEventDsrcDTest));
}

TEST_F(DsrcCapture, OneAirTransactionMakesOneEntry)
{
    EXPECT_TRUE(StoreDsrcKeyBytes(kDsrcBst, air.data(), 20, {0, 8}));
    EXPECT_TRUE(StoreDsrcKeyBytes(kDsrcVst, air.data(), 20, {4, 10}));
    // The test sets the mark itself after storing the VST key; TakeDsrcEventReport looks at it and
    // clears it.
    g_bVstSeen = 1;
    EXPECT_TRUE(StoreDsrcKeyBytes(kDsrcVst, air.data(), 20, {5, 10}));  // a second VST overwrites
    g_bVstSeen = 1;
    // The key asks for bytes 4 to 15 of a frame 12 bytes long, so 8 of them exist: index 7 holds
    // 11 and index 8 reads 0.
    EXPECT_TRUE(StoreDsrcKeyBytes(kDsrcGetSecureRq, air.data(), 12, {4, 12}));
    // The stores so far all went into the same open entry. The Event_report completes it and moves
    // the ring on.
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 0);
    EXPECT_TRUE(TakeDsrcEventReport(air.data(), 20, kEventReport));
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 1);
    EXPECT_EQ(g_perfTestConfig.nDsrcTaken.load(), 1);
    EXPECT_TRUE(Took(kEventDsrcDTest));
    EXPECT_EQ(g_bVstSeen.load(), 0);
    // The next Event_report needs a new VST.
    EXPECT_FALSE(TakeDsrcEventReport(air.data(), 20, kEventReport));

    const DsrcEntry entry = g_dsrcSamples.At(0);
    EXPECT_EQ(entry.keys[kDsrcBst][0], 0);
    EXPECT_EQ(entry.keys[kDsrcBst][7], 7);
    EXPECT_EQ(entry.keys[kDsrcVst][0], 5);
    EXPECT_EQ(entry.keys[kDsrcVst][9], 14);
    // Past the received air frame the key reads 0.
    EXPECT_EQ(entry.keys[kDsrcGetSecureRq][7], 11);
    EXPECT_EQ(entry.keys[kDsrcGetSecureRq][8], 0);
    EXPECT_EQ(entry.keys[kDsrcEventReport][0], 4);
    EXPECT_EQ(entry.keys[kDsrcEventReport][5], 9);
    EXPECT_EQ(entry.keys[kDsrcSetMmiRs][0], 0);
}

TEST_F(DsrcCapture, AKeyIsCutToItsSlotWidth)
{
    ASSERT_TRUE(StoreDsrcKeyBytes(kDsrcBst, air.data(), 64, {0, 40}));
    ASSERT_TRUE(StoreDsrcKeyBytes(kDsrcEventReport, air.data(), 64, {10, 40}));
    // No Event_report has been taken, so this is the entry still being filled. Storing its key
    // bytes alone needs no VST mark.
    const DsrcEntry entry = g_dsrcSamples.At(0);
    EXPECT_EQ(entry.keys[kDsrcBst][7], 7);
    for (int i = 8; i < kDsrcMaxSlotWidth; ++i)
        EXPECT_EQ(entry.keys[kDsrcBst][i], 0) << i;
    // The BST slot is 8 bytes wide and the Event_report slot 6, so the latter ends with byte 10 +
    // 5 = 15.
    EXPECT_EQ(entry.keys[kDsrcEventReport][5], 15);
    EXPECT_EQ(entry.keys[kDsrcEventReport][6], 0);
}

TEST_F(DsrcCapture, TheTargetEndsTheCaptureAndARunOf110Wraps)
{
    g_perfTestConfig.nTestCount = 111;
    for (int i = 1; i <= 111; ++i) {
        // A report that is taken uses up the mark, so each round needs a new one.
        g_bVstSeen = 1;
        ASSERT_TRUE(TakeDsrcEventReport(air.data(), 20, kEventReport));
        ASSERT_EQ(g_bTestDone[kFlagDsrcData].load(), i == 111 ? 1 : 0);
    }
    // The 110th capture wraps the index to 0 and the 111th leaves it at 1.
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 1);
    g_bVstSeen = 1;
    EXPECT_FALSE(StoreDsrcKeyBytes(kDsrcBst, air.data(), 20, kDefault));
    EXPECT_FALSE(TakeDsrcEventReport(air.data(), 20, kEventReport));
    // An Event_report not taken leaves the VST mark.
    EXPECT_EQ(g_bVstSeen.load(), 1);
}

TEST_F(DsrcCapture, NothingIsCapturedWhileTheTestIsDisabled)
{
    g_perfTestConfig.byEnable[kTestDsrcData] = 0;
    g_bVstSeen = 1;
    EXPECT_FALSE(StoreDsrcKeyBytes(kDsrcBst, air.data(), 20, kDefault));
    EXPECT_FALSE(TakeDsrcEventReport(air.data(), 20, kEventReport));
    EXPECT_EQ(g_bVstSeen.load(), 1);
    // The key starts at 4, so a stored BST would show 4 + 4 = 8 here.
    EXPECT_EQ(g_dsrcSamples.At(0).keys[kDsrcBst][4], 0);
}

}  // namespace
