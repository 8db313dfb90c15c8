#include "platform/dialogunits.h"

#include <gtest/gtest.h>

namespace {

using dialogunits::FitToArea;
using dialogunits::PixelSize;
using dialogunits::ToPixelSize;

TEST(DialogUnits, TemplatesComeOutInTheBenchFontsPixels)
{
    EXPECT_EQ(ToPixelSize(635, 426), (PixelSize{1111, 799}));  // the location data
    EXPECT_EQ(ToPixelSize(586, 316), (PixelSize{1026, 593}));  // the main window
    EXPECT_EQ(ToPixelSize(1, 1), (PixelSize{2, 2}));
}

// A client that fits keeps its size; one that does not is scaled down, one
// factor for both sides, until it fits with its frame.
TEST(DialogUnits, AClientTooLargeForTheAvailableAreaIsScaledDownIntoIt)
{
    struct Case {
        const char* name;
        PixelSize client;
        PixelSize frame;
        PixelSize available;
        PixelSize fitted;
    };
    const PixelSize locationData = ToPixelSize(635, 426);
    const Case cases[] = {
        {"a full-HD screen", locationData, {10, 40}, {1920, 1080}, locationData},
        {"exactly as large as the room", locationData, {4, 4}, {1115, 803}, locationData},
        {"a laptop screen, frames of 2 pixels", locationData, {4, 4}, {1366, 768}, {1062, 764}},
        {"a laptop screen below a panel", locationData, {2, 37}, {1366, 740}, {977, 703}},
        {"one pixel too tall", locationData, {4, 4}, {1115, 802}, {1109, 798}},
        {"a wide client, bound by the width", {2000, 500}, {0, 0}, {1366, 768}, {1366, 341}},
        {"no room at all", locationData, {10, 40}, {8, 30}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitToArea(c.client, c.frame, c.available), c.fitted);
    }
}

}  // namespace
