/*
 * Switches the bench to one region by applying its kRegionTable row to the options, the global
 * variant flags and the shared protocol table. Old frame options are reset first, then the row's
 * flags and buttons are set, and the function slots are copied last. The protocol table is changed
 * in place without a lock, so no trade thread may be using it meanwhile.
 */
#include "regioninstaller.h"

#include "engine/regionslots.h"
#include "engine/regiontable.h"
#include "link/linkfacade.h"
#include "protocol/variantflags.h"

void ResetFrameOptions(OptionsModel& options)
{
    options.exceptionHandling.checked = false;
    options.recordRead.checked = false;
    for (ToggleState& button : options.optionButtons) {
        button.checked = false;
        button.enabled = false;
    }
    g_bB7IsHeartbeat = 0;
    g_bSingleByteStx = 0;
}

namespace {

void SetDefaultButton(OptionsModel& options, OptionButton button, std::atomic<int>& choice)
{
    // A group without a default leaves the choice at the value an earlier region or the user gave
    // it.
    if (button == kNoOptionButton)
        return;
    options.optionButtons[button].checked = true;
    choice = kOptionButtons[button].value;
}

}  // namespace

void InstallRegion(OptionsModel& options, int item, RegionUnitLookup findUnit)
{
    if (item < 0 || item >= kRegionCount)
        return;
    const RegionDescriptor& region = kRegionTable[item];

    if (region.commDataFolder)
        options.m_strCommDataPath = CommDataPathOf(region.commDataFolder);

    // Keep leaves the flag of the region installed before, so the result then depends on the order
    // of selection.
    if (region.exceptionVariant != FlagRule::Keep)
        g_bExceptionVariant = region.exceptionVariant == FlagRule::Set ? 1 : 0;
    g_bSkipAfterB6 = region.skipAfterB6 ? 1 : 0;

    options.exceptionHandling.enabled = region.exceptionCheckEnabled;
    options.recordRead.enabled = region.recordReadCheckEnabled;

    // Must come before the flags and buttons below, which it clears; the enabled state of the two
    // boxes above is not touched by it.
    ResetFrameOptions(options);

    if (region.singleByteStx)
        g_bSingleByteStx = 1;
    if (region.b7IsHeartbeat)
        g_bB7IsHeartbeat = 1;

    for (int button = 0; button < kOptionButtonCount; ++button) {
        // Bit n stands for button n: a mask of binary 101 enables buttons 0 and 2.
        if (region.enabledButtons >> button & 1)
            options.optionButtons[button].enabled = true;
    }
    SetDefaultButton(options, region.exceptionDefault, g_nExceptionFrame);
    SetDefaultButton(options, region.recordReadDefault, g_nRecordReadFrame);

    if (!findUnit)
        return;
    if (const CRegionProtocol* unit = findUnit(item))
        CopySlots(g_regionProtocol, *unit, region.unitSlots);
    // Copied second, so a slot named in both sets would end up with the 黑龙江 function.
    if (region.heiLongJiangSlots != 0) {
        if (const CRegionProtocol* unit = findUnit(kHeiLongJiangItem))
            CopySlots(g_regionProtocol, *unit, region.heiLongJiangSlots);
    }
}

int RegionItemByName(std::string_view name)
{
    for (int item = 0; item < kRegionCount; ++item) {
        if (name == kRegionTable[item].areaSign)
            return item;
    }
    return 0;
}

void SelectRegionByName(OptionsModel& options, std::string_view name)
{
    // Set separately from the item: an unknown name stays as the text although item 0 is selected.
    options.regionText = std::string(name);
    options.SelectRegionItem(RegionItemByName(name));
}
