/*
 * Checks the mapping between control numbers and option state both ways: from a number to the
 * toggle inside a given model, and from an option button's index to its number.
 */
#include "app/optioncontrols.h"

#include <gtest/gtest.h>

using namespace engine::settings;

namespace {

TEST(OptionControls, EachControlNumberFindsItsState)
{
    OptionsModel options;
    // Addresses are compared, so the result must point into this very model and not to a copy.
    EXPECT_EQ(ToggleOfControl(options, 1038), &options.antenna);
    EXPECT_EQ(ToggleOfControl(options, 1039), &options.laneMode);
    EXPECT_EQ(ToggleOfControl(options, 1042), &options.saveAllLog);
    EXPECT_EQ(ToggleOfControl(options, 1050), &options.exceptionHandling);
    EXPECT_EQ(ToggleOfControl(options, 1053), &options.recordRead);
    EXPECT_EQ(ToggleOfControl(options, 1069), &options.optionButtons[kExcC4]);
    EXPECT_EQ(ToggleOfControl(options, 1056), &options.optionButtons[kExcCA]);
    EXPECT_EQ(ToggleOfControl(options, 1062), &options.optionButtons[kRecCB]);
    // A number without a toggle gives null, which callers have to expect.
    EXPECT_EQ(ToggleOfControl(options, 1025), nullptr);
}

TEST(OptionControls, EachOptionButtonHasItsNumber)
{
    EXPECT_EQ(ControlOfOptionButton(kExcC4), 1069);
    EXPECT_EQ(ControlOfOptionButton(kExcC7), 1048);
    EXPECT_EQ(ControlOfOptionButton(kExcCA), 1056);
    EXPECT_EQ(ControlOfOptionButton(kRecC7), 1054);
    EXPECT_EQ(ControlOfOptionButton(kRecCB), 1062);
}

}  // namespace
