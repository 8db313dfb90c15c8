#pragma once

#include <span>
#include <string>
#include <string_view>

#include "protocol/registry/variantdescriptor.h"

// The 24 regional variants of the region list, in list order: the one place
// a variant is registered. The installer, the region list, the unit and
// decoder lookups and the Config.ini region names all read it.

inline constexpr int kRegionCount = 24;

std::span<const VariantDescriptor> Variants();

// The descriptor of a region-list item; nullptr outside the list.
const VariantDescriptor* FindVariant(int item);

// The region-list item of a Config.ini "area_sign" name ("京津冀" is 天津);
// 0 for any other name, the empty one included.
int RegionItemByName(std::string_view name);

// The CommData.ini path of a region folder, relative to the working folder.
std::string CommDataPathOf(const char* folder);
