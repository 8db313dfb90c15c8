/*
 * Checks the expected TAC that the bench computes for the sample at the ring's read index. A test
 * stores a sample in g_tacSamples, the key comes from Config.ini in a temporary folder, and
 * ComputeExpectedTac leaves its result in g_expectedTac. Both stores are global, so the fixture
 * clears them before and after each test.
 */
#include "benchdialogs/tac/expectedtac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "perftest/samplestores.h"
#include "platform/cryptodll.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

using namespace perftest;

namespace {

using Tac = std::array<unsigned char, 4>;

// Known answers under the key 8E2B5C71F03A94D6 1C47A9E2385DB60F, computed
// apart from the bench with OpenSSL's des-cbc and des-ede (see the TAC
// computation's own tests for the recipe).
const char* const kKey = "8E2B5C71F03A94D61C47A9E2385DB60F";

// Only the algorithm id varies, so differing TACs can come from nothing else. Numbers are stored
// high byte first: 00 00 27 10 is 10000 and 00 01 E2 40 is 123456.
TacSample Sample(unsigned char algorithmId)
{
    TacSample sample;
    const unsigned char amount[4] = {0x00, 0x00, 0x27, 0x10};
    const unsigned char serial[4] = {0x00, 0x01, 0xE2, 0x40};
    const unsigned char terminal[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    const unsigned char time[7] = {0x20, 0x26, 0x02, 0x14, 0x09, 0x30, 0x15};
    std::copy(std::begin(amount), std::end(amount), sample.amount);
    std::copy(std::begin(serial), std::end(serial), sample.psamSerial);
    std::copy(std::begin(terminal), std::end(terminal), sample.psamTerminalNo);
    std::copy(std::begin(time), std::end(time), sample.dateTime);
    sample.algorithmId = algorithmId;
    return sample;
}

class ExpectedTacTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_tacSamples.Clear();
        g_expectedTac.Clear();
        testsupport::MessageRecorder messages;
        LoadCryptoDll();
        ASSERT_NE(g_pfnSingleDES, nullptr);
        dir_.WriteFile("Config.ini", std::string("[TAC]\ntac_key=") + kKey + "\n");
    }
    void TearDown() override
    {
        g_tacSamples.Clear();
        g_expectedTac.Clear();
    }

    testsupport::TempWorkDir dir_;
};

TEST_F(ExpectedTacTest, EachSampleIsComputedByItsNormalisedAlgorithmId)
{
    // Id 10 is treated as 09 and 00 as 17, while 09 and 17 stay as they are, so each pair shares
    // one TAC.
    struct Case {
        unsigned char id;
        unsigned char normalised;
        Tac tac;
    };
    for (const Case& c : {Case{0x10, 0x09, {0xA7, 0x84, 0xDA, 0xA9}}, Case{0x09, 0x09, {0xA7, 0x84, 0xDA, 0xA9}},
                          Case{0x00, 0x17, {0xFE, 0x24, 0xB2, 0x6D}}, Case{0x17, 0x17, {0xFE, 0x24, 0xB2, 0x6D}}}) {
        g_tacSamples.Store(Sample(c.id));
        // Taken before the computation, to find the same sample again and to show that computing
        // does not move the index.
        const int readIndex = g_tacSamples.ReadIndex();
        EXPECT_EQ(ComputeExpectedTac(), 0) << int(c.id);
        EXPECT_EQ(g_expectedTac.Get(), c.tac) << int(c.id);
        // The id in the ring reads normalised; the report advances the index.
        EXPECT_EQ(g_tacSamples.At(readIndex).algorithmId, c.normalised);
        EXPECT_EQ(g_tacSamples.ReadIndex(), readIndex);
        // Without this step the next round would compute the first sample again.
        g_tacSamples.AdvanceRead();
    }
}

TEST_F(ExpectedTacTest, ASampleThatCannotBeComputedLeavesNoExpectedTacToMatch)
{
    // Nothing unread.
    const unsigned char earlier[4] = {1, 2, 3, 4};
    // A non-zero value set beforehand makes the zeros below proof that the failure cleared it.
    g_expectedTac.Set(earlier);
    EXPECT_EQ(ComputeExpectedTac(), -1);
    EXPECT_EQ(g_expectedTac.Get(), (Tac{0, 0, 0, 0}));

    // No key.
    dir_.WriteFile("Config.ini", "[TAC]\n");
    // This sample is computable with a key, as the test above shows, so only the missing key can
    // fail it.
    g_tacSamples.Store(Sample(0x10));
    g_expectedTac.Set(earlier);
    EXPECT_EQ(ComputeExpectedTac(), -1);
    EXPECT_EQ(g_expectedTac.Get(), (Tac{0, 0, 0, 0}));
}

}  // namespace
