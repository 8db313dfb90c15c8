#include "regioninstaller.h"

#include <atomic>

#include "engine/settings/regionslots.h"
#include "link/linkfacade.h"
#include "protocol/records.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/variantflags.h"

namespace engine::settings {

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

// A connect of the listen port installs while a trade thread may run.
std::atomic<const VariantDescriptor*> g_installedVariant{FindVariant(0)};

void SetDefaultButton(OptionsModel& options, OptionButton button, std::atomic<int>& choice)
{
    if (button == kNoOptionButton)
        return;
    options.optionButtons[button].checked = true;
    choice = kOptionButtons[button].value;
}

}  // namespace

void InstallRegion(OptionsModel& options, int item)
{
    const VariantDescriptor* variant = FindVariant(item);
    if (!variant) {
        g_installedVariant = nullptr;
        return;
    }

    if (variant->commDataFolder)
        options.m_strCommDataPath = CommDataPathOf(variant->commDataFolder);

    if (variant->exceptionVariant != FlagRule::Keep)
        g_bExceptionVariant = variant->exceptionVariant == FlagRule::Set ? 1 : 0;
    g_bSkipAfterB6 = variant->skipAfterB6 ? 1 : 0;

    const OptionChoices& choices = variant->options;
    options.exceptionHandling.enabled = choices.exceptionCheck;
    options.recordRead.enabled = choices.recordReadCheck;

    ResetFrameOptions(options);

    if (variant->startBytes == 1)
        g_bSingleByteStx = 1;
    if (variant->b7IsHeartbeat)
        g_bB7IsHeartbeat = 1;

    for (int button = 0; button < kOptionButtonCount; ++button) {
        if (HasButton(choices.enabled, static_cast<OptionButton>(button)))
            options.optionButtons[button].enabled = true;
    }
    SetDefaultButton(options, choices.exceptionDefault, g_nExceptionFrame);
    SetDefaultButton(options, choices.recordReadDefault, g_nRecordReadFrame);

    WriteFilledSlots(g_regionProtocol, variant->unit);
    if (variant->unit.ParseB5)
        g_bB5WriteTime = variant->b5WriteTime ? 1 : 0;

    // The composite mark belongs to the transaction of the region that read
    // it (山东 marks every B4 so): a region whose B4 parser does not write it
    // must not take its B5 with the composite parser for that.
    g_b4Record.bytes[B4Record::tradeType] = 0;

    g_installedVariant = variant;
}

const VariantDescriptor* InstalledVariant()
{
    return g_installedVariant;
}

void SelectRegionByName(OptionsModel& options, std::string_view name)
{
    options.regionText = std::string(name);
    options.SelectRegionItem(RegionItemByName(name));
}

}  // namespace engine::settings
