/*
 * Checks that summary texts are limited by display columns and not by bytes, and that slot numbers
 * out of range do no harm to the others.
 */
#include "perftest/perftestconfig.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/textcodec.h"

using namespace perftest;

namespace {

TEST(TestSummaryTexts, ASummaryKeeps99ColumnsWithoutSplittingACharacter)
{
    TestSummaryTexts texts;
    texts.Set(kSummaryCpuSerial, std::string(150, 'x'));
    EXPECT_EQ(texts.Get(kSummaryCpuSerial), std::string(99, 'x'));

    // 98 ASCII columns and a two-column character: the character would need
    // column 100, so it goes whole.
    texts.Set(kSummaryTac, std::string(98, 'a') + "测");
    EXPECT_EQ(texts.Get(kSummaryTac), std::string(98, 'a'));
    // 97 + 2 = 99 columns, so the character just fits, although the text is 100 bytes long in
    // UTF-8.
    texts.Set(kSummaryTac, std::string(97, 'a') + "测");
    EXPECT_EQ(texts.Get(kSummaryTac), std::string(97, 'a') + "测");
}

TEST(TestSummaryTexts, TheTradeTimeSummaryFitsAsItsGbkFormDid)
{
    // 95 GBK bytes; its UTF-8 form is longer than 99 bytes.
    const std::string summary =
        "\r\n交易时间最大值：150.000000 ms"
        "\r\n交易时间最小值：50.000000 ms"
        "\r\n交易时间平均值：100.000000 ms\r\n";
    // These two checks keep the sample meaningful: a limit of 99 bytes would cut it, a limit of 99
    // columns leaves it whole.
    ASSERT_GT(summary.size(), 99u);
    ASSERT_LE(platform::DisplayWidth(summary), 99u);
    TestSummaryTexts texts;
    texts.Set(kSummaryTradeTime, summary);
    EXPECT_EQ(texts.Get(kSummaryTradeTime), summary);
}

TEST(TestSummaryTexts, SlotsOutOfRangeAreIgnoredAndClearEmptiesAll)
{
    TestSummaryTexts texts;
    // The numbers just below and just above the valid range; reading the upper one gives an empty
    // text.
    texts.Set(-1, "x");
    texts.Set(kTestSummaryCount, "x");
    EXPECT_EQ(texts.Get(kTestSummaryCount), "");
    // Filled first, so that the empty texts below can come from Clear alone.
    for (int slot = 0; slot < kTestSummaryCount; ++slot)
        texts.Set(slot, "done");
    texts.Clear();
    for (int slot = 0; slot < kTestSummaryCount; ++slot)
        EXPECT_EQ(texts.Get(slot), "") << slot;
}

}  // namespace
