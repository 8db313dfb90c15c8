#include "angleplot.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "benchdialogs/location/locationtest.h"

namespace {

constexpr int kColumns = 1000;
constexpr int kAxisLeft = 10;
constexpr int kAxisBottom = 320;
constexpr int kAxisHeight = 300;
constexpr int kSystemOffset = 330;
// The five scale texts, as fractions of the range.
constexpr double kScaleSteps[] = {0.0, 0.2, 0.5, 0.7, 1.0};

int Span(const AngleSeriesPlot& plot)
{
    return std::max(plot.maximum - plot.minimum, 1);
}

}  // namespace

int AngleSeriesPlot::Row(int value, int j) const
{
    const double above = static_cast<double>(value - minimum) * kAxisHeight / Span(*this);
    return kAxisBottom + kSystemOffset * j - static_cast<int>(std::lround(above));
}

std::vector<std::pair<int, std::string>> AngleSeriesPlot::Scale(int j) const
{
    // Each text stands at the height of its own value; a narrow range that
    // rounds two steps to one value shows it once.
    std::vector<std::pair<int, std::string>> texts;
    for (const double step : kScaleSteps) {
        const int value = minimum + static_cast<int>(std::lround(step * Span(*this)));
        std::string text = std::to_string(value);
        if (texts.empty() || texts.back().second != text)
            texts.emplace_back(Row(value, j), std::move(text));
    }
    return texts;
}

AnglePlot BuildAnglePlot()
{
    AnglePlot plot;
    plot.pointCount = g_nPlotPointCount.load();
    const int perColumn = plot.pointCount / kColumns;
    std::lock_guard lock(g_locationMutex);
    // The series may have started again since the count was set.
    const int available = g_nAngleSampleCount;
    for (size_t j = 0; j < plot.series.size(); ++j) {
        AngleSeriesPlot& series = plot.series[j];
        int entry = 0;
        for (int column = 1; column <= kColumns; ++column) {
            for (int i = 0; i < perColumn && entry < available; ++i, ++entry)
                series.points.emplace_back(kAxisLeft + column, g_nAngleSeries[j][static_cast<size_t>(entry)]);
        }
        // The range starts from the data, so a series wholly below zero or
        // above it shows its own extremes.
        if (!series.points.empty()) {
            const auto [low, high] = std::minmax_element(
                series.points.begin(), series.points.end(),
                [](const auto& a, const auto& b) { return a.second < b.second; });
            series.minimum = low->second;
            series.maximum = high->second;
        }
    }
    return plot;
}
