#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// What dialog 141 draws of the two mean-angle series: up to 1000 columns of
// g_nPlotPointCount / 1000 points each, from entry 0, on a scale that runs
// from the smallest to the largest value plotted.

struct AngleSeriesPlot {
    std::vector<std::pair<int, int>> points;  // column x in pixels, value
    int maximum = 0;
    int minimum = 0;
    // Pixel row of a value in this series' system (j = 0 or 1).
    int Row(int value, int j) const;
    // Texts of the scale at x = 5: {pixel row, value}, from the bottom up.
    std::vector<std::pair<int, std::string>> Scale(int j) const;
};

struct AnglePlot {
    int pointCount = 0;
    std::array<AngleSeriesPlot, 2> series;  // [0] horizontal, [1] vertical
};

// Reads the series under their lock.
AnglePlot BuildAnglePlot();
