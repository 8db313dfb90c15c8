/*
 * Keeps the plain state of the option controls consistent: a region's item with its text, the int
 * copies with their boxes, and the checked button of a group with that group's frame choice. The
 * button table carries group and value, so ChooseOption needs no case for a single button.
 */
#include "optionsmodel.h"

#include "protocol/registry/variantregistry.h"
#include "protocol/variantflags.h"

namespace engine::settings {

// Texts repeat across the groups, so a button is known by its index: "C7" stands for 1 in
// Exception and for 5 in RecordRead.
const std::array<OptionButtonInfo, kOptionButtonCount> kOptionButtons = {{
    {"C4", OptionGroup::Exception, 5},
    {"C7", OptionGroup::Exception, 1},
    {"C8", OptionGroup::Exception, 2},
    {"C9", OptionGroup::Exception, 3},
    {"C5", OptionGroup::Exception, 4},
    {"CA", OptionGroup::Exception, 7},
    {"C7", OptionGroup::RecordRead, 5},
    {"C8", OptionGroup::RecordRead, 6},
    {"CB", OptionGroup::RecordRead, 7},
}};

OptionsModel g_options;

void OptionsModel::SelectRegionItem(int item)
{
    const VariantDescriptor* variant = FindVariant(item);
    if (!variant) {
        regionSelection = -1;
        regionText.clear();
        return;
    }
    regionSelection = item;
    regionText = variant->text;
}

void OptionsModel::TakeChecksIntoMembers()
{
    m_nAntennaCheck = antenna.checked ? 1 : 0;
    m_nLaneModeCheck = laneMode.checked ? 1 : 0;
    m_nSaveAllCheck = saveAllLog.checked ? 1 : 0;
}

void OptionsModel::ChooseOption(OptionButton button)
{
    if (button < 0 || button >= kOptionButtonCount)
        return;
    const OptionGroup group = kOptionButtons[button].group;
    for (int i = 0; i < kOptionButtonCount; ++i) {
        // The other group's buttons are left alone, so both groups keep a choice of their own.
        if (kOptionButtons[i].group == group)
            optionButtons[i].checked = i == button;
    }
    if (group == OptionGroup::Exception)
        g_nExceptionFrame = kOptionButtons[button].value;
    else
        g_nRecordReadFrame = kOptionButtons[button].value;
}

}  // namespace engine::settings
