#pragma once

#include <string_view>

#include "engine/optionsmodel.h"
#include "engine/regionunits.h"

// Unchecks boxes 1050 and 1053 and all nine option buttons, disables the
// buttons (not the boxes) and clears g_bB7IsHeartbeat and g_bSingleByteStx.
// g_nExceptionFrame and g_nRecordReadFrame keep their values.
void ResetFrameOptions(OptionsModel& options);

// Installs the variant of a region-list item: CommData.ini path, variant
// flags, boxes 1050 and 1053, option buttons with their defaults, then the
// slots of its row, copied from the unit tables that findUnit gives. Slots
// the row does not name keep what an earlier installer put there. An item
// outside the list installs nothing.
void InstallRegion(OptionsModel& options, int item, RegionUnitLookup findUnit = FindRegionUnit);

// The region-list item of a Config.ini region name ("京津冀" is 天津);
// 0 for any other name, the empty one included.
int RegionItemByName(std::string_view name);

// Shows the name in the region list, then selects its item.
void SelectRegionByName(OptionsModel& options, std::string_view name);
