/*
 * Checks how collected angles become a plot: CheckAngleCollection refuses the request or stores a
 * point count in g_nPlotPointCount, and BuildAnglePlot then turns the collected entries into
 * columns, rows and scale labels. The check therefore comes before the first plot. Collect fills
 * the shared series directly, in place of received frames, with the vertical angles as the negated
 * horizontal ones.
 */
#include "benchdialogs/location/angleplot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "benchdialogs/location/locationtest.h"

namespace {

using Scale = std::vector<std::pair<int, std::string>>;

class AnglePlotTest : public ::testing::Test {
protected:
    AnglePlotTest() { ResetLocationTest(); }
    ~AnglePlotTest() override { ResetLocationTest(); }

    // count entries: horizontal value(i), vertical -value(i).
    static void Collect(int count, const std::function<int(int)>& value)
    {
        std::lock_guard lock(g_locationMutex);
        for (int i = 0; i < count; ++i) {
            g_nAngleSeries[0][static_cast<size_t>(i)] = value(i);
            g_nAngleSeries[1][static_cast<size_t>(i)] = -value(i);
        }
        g_nAngleSampleCount = count;
        g_nPositionSampleCount = count;
    }
};

TEST_F(AnglePlotTest, ThePointCountFollowsTheCollectionAndTheAskedCount)
{
    struct Case {
        int collected;
        const char* asked;
        std::optional<std::string> refusal;
        int points;
    };
    // For a positive asked count, the smaller of the collected and the asked count is cut down to
    // whole thousands: 2500 and 5000 give 2000, 2500 and 1500 give 1000. Below 1000 on either side
    // the request is refused.
    const Case cases[] = {
        {999, "5000", "目前采集个数小于1000，次数较少，请稍后再查看", 0},
        {2500, "5000", std::nullopt, 2000},
        {2500, "1500", std::nullopt, 1000},
        {2500, "999", "查看点数需大于1000，以查看稳定性", 0},
        {2500, "x", "查看点数需大于1000，以查看稳定性", 0},
        {2500, "-1", std::nullopt, 2000},
    };
    for (const Case& c : cases) {
        g_nPlotPointCount = 0;
        Collect(c.collected, [](int i) { return i; });
        EXPECT_EQ(CheckAngleCollection(c.asked), c.refusal) << c.asked;
        EXPECT_EQ(g_nPlotPointCount, c.points) << c.asked;
    }
}

TEST_F(AnglePlotTest, EachColumnTakesItsShareOfPointsFromTheFirstEntryOn)
{
    Collect(2500, [](int i) { return 50 + i % 7; });
    ASSERT_EQ(CheckAngleCollection("5000"), std::nullopt);
    const AnglePlot plot = BuildAnglePlot();
    EXPECT_EQ(plot.pointCount, 2000);
    const auto& points = plot.series[0].points;
    ASSERT_EQ(points.size(), 2000u);
    // 2000 points over 1000 columns make 2 per column, starting at column 11: entry 1999 lands in
    // 11 + 1999 / 2 = 1010. The 500 entries past the first 2000 are not plotted.
    EXPECT_EQ(points[0], std::make_pair(11, 50));
    EXPECT_EQ(points[1], std::make_pair(11, 51));
    EXPECT_EQ(points[2], std::make_pair(12, 52));
    EXPECT_EQ(points[1999], std::make_pair(1010, 50 + 1999 % 7));
    EXPECT_EQ(plot.series[1].points[2], std::make_pair(12, -52));
}

TEST_F(AnglePlotTest, TheScaleRunsFromTheSmallestToTheLargestValuePlotted)
{
    // Angles from 40 to 140 give the scale the plot has always had.
    Collect(1000, [](int i) { return 40 + i % 101; });
    ASSERT_EQ(CheckAngleCollection("1000"), std::nullopt);
    AnglePlot plot = BuildAnglePlot();
    const AngleSeriesPlot& horizontal = plot.series[0];
    EXPECT_EQ(horizontal.maximum, 140);
    EXPECT_EQ(horizontal.minimum, 40);
    // Value 40 sits on row 320 and 140 on row 20, so a degree takes 3 rows and 60 lands on 320 -
    // 20 * 3 = 260.
    EXPECT_EQ(horizontal.Scale(0), (Scale{{320, "40"}, {260, "60"}, {170, "90"}, {110, "110"}, {20, "140"}}));
    EXPECT_EQ(horizontal.Row(40, 0), 320);
    EXPECT_EQ(horizontal.Row(140, 0), 20);

    // A series wholly below zero keeps its own extremes and stays inside the
    // axes of its system.
    const AngleSeriesPlot& vertical = plot.series[1];
    EXPECT_EQ(vertical.maximum, -40);
    EXPECT_EQ(vertical.minimum, -140);
    EXPECT_EQ(vertical.Row(-140, 1), 650);
    EXPECT_EQ(vertical.Row(-40, 1), 350);
    EXPECT_EQ(vertical.Scale(1).front(), std::make_pair(650, std::string("-140")));

    // One value all along sits on the x axis.
    Collect(1000, [](int) { return 91; });
    // No new check is needed, since Collect leaves the stored point count at 1000. With maximum
    // equal to minimum there is no range to divide by.
    plot = BuildAnglePlot();
    EXPECT_EQ(plot.series[0].maximum, 91);
    EXPECT_EQ(plot.series[0].minimum, 91);
    EXPECT_EQ(plot.series[0].Row(91, 0), 320);

    // A narrow range names each value once, at its own height.
    Collect(1000, [](int i) { return i % 4 - 3; });
    plot = BuildAnglePlot();
    // The range of 3 over 300 rows gives 100 rows per value, and four labels where the wide range
    // had five.
    EXPECT_EQ(plot.series[0].Scale(0), (Scale{{320, "-3"}, {220, "-2"}, {120, "-1"}, {20, "0"}}));
}

}  // namespace
