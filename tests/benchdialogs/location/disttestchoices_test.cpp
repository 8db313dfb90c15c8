#include "benchdialogs/location/disttestchoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "benchdialogs/location/dialognumbers.h"
#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "support/messagerecorder.h"

namespace {

using Texts = std::vector<std::string>;

TEST(DialogNumbers, EditsReadAsTheDialogsReadThem)
{
    struct Case {
        const char* text;
        int leadingInt;
        float leadingFloat;
        int dialogInt;
    };
    const Case cases[] = {
        {"1000", 1000, 1000.0f, 1000},   {"  -12", -12, -12.0f, -12},  {"1.75", 1, 1.75f, 0},
        {"12abc", 12, 12.0f, 0},          {"abc", 0, 0.0f, 0},          {"", 0, 0.0f, 0},
        {" 65536 ", 65536, 65536.0f, 65536}, {"-.5", 0, -0.5f, 0},      {"99999999999", 2147483647, 99999999999.0f, 0},
        {"+7", 7, 7.0f, 7},               {"-", 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLeadingInt(c.text), c.leadingInt) << c.text;
        EXPECT_FLOAT_EQ(ReadLeadingFloat(c.text), c.leadingFloat) << c.text;
        EXPECT_EQ(ReadDialogInt(c.text), c.dialogInt) << c.text;
    }
}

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
