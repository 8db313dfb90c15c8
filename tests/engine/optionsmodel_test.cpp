/*
 * Checks two things on OptionsModel: choosing an option button, which writes the button's value to
 * one of two frame globals, and selecting a region item, which updates the shown text.
 */
#include "engine/settings/optionsmodel.h"

#include <gtest/gtest.h>

#include "protocol/variantflags.h"

using namespace engine::settings;

namespace {

TEST(OptionsModel, ChoosingAButtonSetsItAloneInItsGroupAndStoresItsValue)
{
    const struct {
        OptionButton button;
        int exceptionFrame;
        int recordReadFrame;
    } cases[] = {
        {kExcC7, 1, -1}, {kExcC8, 2, -1}, {kExcC9, 3, -1}, {kExcC5, 4, -1}, {kExcC4, 5, -1},
        {kExcCA, 7, -1}, {kRecC7, -1, 5}, {kRecC8, -1, 6}, {kRecCB, -1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // None of the cases stores -1, so finding it afterwards shows that the other group's
        // global was not written.
        g_nExceptionFrame = -1;
        g_nRecordReadFrame = -1;
        OptionsModel options;
        // With every button checked beforehand, the choice has to uncheck its own group and leave
        // the other group checked.
        for (ToggleState& button : options.optionButtons)
            button.checked = true;

        options.ChooseOption(c.button);

        EXPECT_EQ(g_nExceptionFrame, c.exceptionFrame);
        EXPECT_EQ(g_nRecordReadFrame, c.recordReadFrame);
        for (int b = 0; b < kOptionButtonCount; ++b) {
            const bool sameGroup = kOptionButtons[b].group == kOptionButtons[c.button].group;
            EXPECT_EQ(options.optionButtons[b].checked, !sameGroup || b == c.button) << b;
        }
    }
}

TEST(OptionsModel, SelectingARegionItemShowsItsText)
{
    OptionsModel options;
    EXPECT_EQ(options.regionSelection, 0);
    EXPECT_EQ(options.regionText, "国标");
    options.SelectRegionItem(9);
    EXPECT_EQ(options.regionText, "江西Hollin");
    // With -1 nothing is selected, and the text of item 9 must not linger.
    options.SelectRegionItem(-1);
    EXPECT_EQ(options.regionSelection, -1);
    EXPECT_EQ(options.regionText, "");
}

}  // namespace
