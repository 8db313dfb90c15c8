#pragma once

#include <string_view>

#include "engine/settings/optionsmodel.h"

struct VariantDescriptor;

namespace engine::settings {

// Unchecks boxes 1050 and 1053 and all nine option buttons, disables the
// buttons (not the boxes) and clears g_bB7IsHeartbeat and g_bSingleByteStx.
// g_nExceptionFrame and g_nRecordReadFrame keep their values.
void ResetFrameOptions(OptionsModel& options);

// Installs the registered variant of a region-list item: CommData.ini path,
// variant flags, boxes 1050 and 1053, option buttons with their defaults,
// then every slot its unit fills. The slots it leaves empty keep what an
// earlier installer put there. An item outside the list installs nothing.
void InstallRegion(OptionsModel& options, int item);

// The variant the last install resolved, for every later step that works
// with the installed region: nullptr after an item outside the list, the
// first item's before any install. Safe from any thread.
const VariantDescriptor* InstalledVariant();

// Shows the name in the region list, then selects its item.
void SelectRegionByName(OptionsModel& options, std::string_view name);

}  // namespace engine::settings
