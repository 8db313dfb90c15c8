/*
 * Checks StoreDistTestChoices, which writes the dialog's choices into g_perfTestConfig: the enable
 * flags first, then the count, then the interval. It stops at the first bad number with one
 * message and returns false, and what it stored up to then stays. The fixture resets the shared
 * config around a test and records the messages.
 */
#include "benchdialogs/location/disttestchoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "support/messagerecorder.h"

using namespace perftest;

namespace {

using Texts = std::vector<std::string>;

class DistTestChoicesTest : public ::testing::Test {
protected:
    DistTestChoicesTest() { ResetTestConfig(); }
    ~DistTestChoicesTest() override { ResetTestConfig(); }

    testsupport::MessageRecorder messages_;
};

TEST_F(DistTestChoicesTest, TheChoicesAreStoredUpToTheFirstRefusedNumber)
{
    struct Case {
        DistTestChoices choices;
        bool accepted;
        int count;
        int interval;
        unsigned char commLimit;
    };
    // Both numbers must be at least 1, and the count at most 65535. A bad count leaves the
    // interval at 0 too, while flag 15 is already 1; a bad interval leaves the count of 5 stored.
    // "2s" shows that trailing text is refused.
    const Case cases[] = {
        {{false, false, "10", "2000"}, true, 10, 2000, 0},
        {{true, false, "65535", "1"}, true, 65535, 1, 1},
        {{true, false, "65536", "2000"}, false, 0, 0, 1},
        {{true, false, "0", "2000"}, false, 0, 0, 1},
        {{true, false, "", "2000"}, false, 0, 0, 1},
        {{true, false, "-3", "2000"}, false, 0, 0, 1},
        {{true, false, "5", "0"}, false, 5, 0, 1},
        {{true, false, "5", "2s"}, false, 5, 0, 1},
    };
    for (const Case& c : cases) {
        ResetTestConfig();
        // The recorder keeps the messages of earlier cases, so only the growth is compared.
        const size_t before = messages_.texts().size();
        EXPECT_EQ(StoreDistTestChoices(c.choices), c.accepted) << c.choices.count << " " << c.choices.interval;
        EXPECT_EQ(messages_.texts().size() - before, c.accepted ? 0u : 1u);
        EXPECT_EQ(g_perfTestConfig.nInterferenceCount, c.count);
        EXPECT_EQ(g_perfTestConfig.nInterferenceInterval, c.interval);
        EXPECT_EQ(g_perfTestConfig.byEnable[15], c.commLimit);
        EXPECT_EQ(g_perfTestConfig.byEnable[16], 0);
        EXPECT_EQ(g_perfTestConfig.byEnable[17], 0);
        EXPECT_EQ(g_perfTestConfig.nEnableIndex, 18);
    }
    for (const std::string& text : messages_.texts())
        EXPECT_EQ(text, "请输入正确有效的测试次数");
}

TEST_F(DistTestChoicesTest, TheFlagsReplaceWhatAnEarlierChoiceStored)
{
    // Set beforehand, so that the zeros below can only come from the call writing them.
    g_perfTestConfig.byEnable[16] = 1;
    g_perfTestConfig.byEnable[17] = 1;
    EXPECT_TRUE(StoreDistTestChoices({true, false, "3", "50"}));
    EXPECT_EQ(g_perfTestConfig.byEnable[15], 1);
    EXPECT_EQ(g_perfTestConfig.byEnable[16], 0);
    EXPECT_EQ(g_perfTestConfig.byEnable[17], 0);
    EXPECT_EQ(g_perfTestConfig.byEnable[14], 0);
    EXPECT_EQ(g_perfTestConfig.byEnable[18], 0);
}

}  // namespace
