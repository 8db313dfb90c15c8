/*
 * Shows hand-built downlink and uplink frames to the air list functions and checks what these
 * leave in the global perf test stores. Each test sets a target count and enables one kind of
 * sample in g_perfTestConfig, sends frames through Down and Up, then reads the counters, sample
 * stores and events. Since all of that state is global, the fixture clears it before and after
 * each test. Order matters for the DSRC entry: a VST has to come before the event report that
 * closes it.
 */
#include "airmon/airsamples.h"

#include <gtest/gtest.h>

#include "airmon/airmonfixture.h"
#include "perftest/commdatacapture.h"
#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"
#include "perftest/tradecapture.h"

using namespace perftest;

namespace {

using namespace airtest;

class AirSamplesTest : public ::testing::Test {
protected:
    AirSamplesTest()
    {
        RegisterPerfTestCapture();
        Reset();
    }
    ~AirSamplesTest() override { Reset(); }

    // Called from both constructor and destructor, so a test neither inherits state nor leaves any
    // behind. A leftover g_bVstSeen, for example, would let an event report close an entry without
    // a VST of its own.
    static void Reset()
    {
        ResetTestResults();
        ResetTestConfig();
        ResetDsrcCapture();
        g_bVstSeen = 0;
        for (auto& event : g_hTestEvents)
            event.Reset();
    }

    void Down(const Bytes& air) { Show(0x01, air); }
    void Up(const Bytes& air) { Show(0x02, air); }
    // Direction 1 takes the downlink function and any other value the uplink one; the same value
    // also goes into the frame built by ListenFrame.
    void Show(unsigned char direction, const Bytes& air)
    {
        const Bytes frame = ListenFrame(direction, 0, air);
        if (direction == 1)
            ShowDownlinkAirFrame(frame.data(), static_cast<int>(frame.size()), list);
        else
            ShowUplinkAirFrame(frame.data(), static_cast<int>(frame.size()), list);
    }

    VectorAirList list;
};

// Container 14, option 00, FID 15, offset 00 10, length 2b, RndRSU a1..a8,
// KeyIDforAuthen 01.
const Bytes kGetSecureRq = Hex("01 02 03 04 50 03 91 05 00 00 14 00 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01");
const Bytes kEventReport = Hex("01 02 03 04 50 03 91 60 00 00");

Bytes Vst()
{
    Bytes vst(90, 0x00);
    const Bytes head = Hex("01 02 03 04 50 03 91 d0");
    std::copy(head.begin(), head.end(), vst.begin());
    // Each of these bytes holds its own index, so the first and last byte of a copied sample tell
    // which part of the frame it came from.
    for (int i = 41; i <= 83; ++i)
        vst[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    return vst;
}

TEST_F(AirSamplesTest, AGetSecureRequestGivesTheRsuRandomNumberToItsTest)
{
    g_perfTestConfig.nTestCount = 1;
    g_perfTestConfig.byEnable[kTestMacRandom] = 1;
    Down(kGetSecureRq);
    Down(kGetSecureRq);  // the target is reached: no second sample
    EXPECT_EQ(g_perfTestConfig.nMacRandomTaken.load(), 1);
    EXPECT_EQ(g_macRandomSamples.WriteIndex(), 1);
    std::array<unsigned char, 8> sample{};
    ASSERT_TRUE(g_macRandomSamples.PeekUnread(sample));
    EXPECT_EQ(Bytes(sample.begin(), sample.end()), Hex("a1 a2 a3 a4 a5 a6 a7 a8"));
    EXPECT_TRUE(g_hTestEvents[kEventRndRSU].Wait(0));
    EXPECT_EQ(g_bTestDone[kFlagMacRandom].load(), 1);
}

// Bit 08 of byte 7 puts eight credential bytes before the parameter, which moves the random number
// from byte 16 to byte 24. Without bit 04 there is no parameter, and the a1..a8 present in the
// third request must be ignored.
TEST_F(AirSamplesTest, TheRsuRandomNumberIsTakenWhereTheRequestsLayoutPutsIt)
{
    g_perfTestConfig.nTestCount = 10;
    g_perfTestConfig.byEnable[kTestMacRandom] = 1;
    const char* const requests[] = {
        // Behind access credentials c1..c8.
        "01 02 03 04 50 03 91 0d 00 00 c1 c2 c3 c4 c5 c6 c7 c8 14 00 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01",
        // Cut inside the random number.
        "01 02 03 04 50 03 91 05 00 00 14 00 15 00 10 2b a1 a2 a3",
        // No parameter, so no random number.
        "01 02 03 04 50 03 91 01 00 00 14 00 15 00 10 2b a1 a2 a3 a4 a5 a6 a7 a8 01",
    };
    const char* const samples[] = {"a1 a2 a3 a4 a5 a6 a7 a8", "a1 a2 a3 00 00 00 00 00", "00 00 00 00 00 00 00 00"};
    for (const char* request : requests)
        Down(Hex(request));
    // A cut or absent random number still counts as a sample, filled up with zeros.
    ASSERT_EQ(g_macRandomSamples.WriteIndex(), 3);
    for (size_t i = 0; i < 3; ++i) {
        const std::array<unsigned char, 8> sample = g_macRandomSamples.At(i);
        EXPECT_EQ(Bytes(sample.begin(), sample.end()), Hex(samples[i])) << requests[i];
    }
}

TEST_F(AirSamplesTest, AVstStoresItsIssueInformationUncountedAndIsSeenWhateverTheTests)
{
    // No test is enabled yet: the VST is noted as seen, but nothing is stored.
    Up(Vst());
    EXPECT_EQ(g_bVstSeen.load(), 1);
    EXPECT_EQ(g_issueInfoSamples.vst.WriteIndex(), 0);

    g_perfTestConfig.nTestCount = 3;
    g_perfTestConfig.byEnable[kTestIssueInfo] = 1;
    Up(Vst());
    EXPECT_EQ(g_perfTestConfig.nIssueInfoTaken.load(), 0);
    std::array<unsigned char, kIssueInfoBytes> sample{};
    ASSERT_TRUE(g_issueInfoSamples.vst.PeekUnread(sample));
    EXPECT_EQ(sample.front(), 41);
    EXPECT_EQ(sample.back(), 83);
}

TEST_F(AirSamplesTest, AnAirTransactionClosesWithTheEventReportAfterAVst)
{
    g_perfTestConfig.nTestCount = 5;
    g_perfTestConfig.byEnable[kTestDsrcData] = 1;
    Down(kEventReport);  // no VST before it: nothing taken
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 0);

    Down(Hex("ff ff ff ff 50 03 91 c0 01 02 03 04"));
    Down(kGetSecureRq);
    Up(Vst());
    Up(Vst());  // two VSTs make one entry
    Down(kEventReport);
    EXPECT_EQ(g_dsrcSamples.WriteIndex(), 1);
    EXPECT_EQ(g_perfTestConfig.nDsrcTaken.load(), 1);
    EXPECT_EQ(g_bVstSeen.load(), 0);
    DsrcEntry entry;
    ASSERT_TRUE(g_dsrcSamples.PeekUnread(entry));
    // The key holds bytes 4 to 15 of the request: it skips the MAC address and stops just before
    // the random number.
    EXPECT_EQ(Bytes(entry.keys[kDsrcGetSecureRq], entry.keys[kDsrcGetSecureRq] + 12),
              Hex("50 03 91 05 00 00 14 00 15 00 10 2b"));
    EXPECT_TRUE(g_hTestEvents[kEventDsrcDTest].Wait(0));
}

}  // namespace
