#pragma once

#include "protocol/regionprotocol.h"

// The unit table of a region-list item: the variant's functions, each in
// the slot of its name. nullptr while the item's variant is not part of the
// bench; its installer then sets flags, path and buttons but no slots.
const CRegionProtocol* FindRegionUnit(int item);

using RegionUnitLookup = const CRegionProtocol* (*)(int item);
