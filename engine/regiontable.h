#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/optionsmodel.h"

// The 24 regional variants of the region list, one descriptor per item: what
// its installer sets and which protocol-table slots it writes.

inline constexpr int kRegionCount = 24;
inline constexpr int kSlotCount = 35;

inline constexpr int kTianJinItem = 1;
inline constexpr int kHeiLongJiangItem = 19;
inline constexpr int kHeNanItem = 20;
inline constexpr int kZheJiangItem = 21;
inline constexpr int kAnHuiItem = 23;

// A set of protocol-table slots, bit n for slot n.
using SlotSet = std::uint64_t;

constexpr SlotSet Slots(std::initializer_list<int> slots)
{
    SlotSet set = 0;
    for (int slot : slots)
        set |= SlotSet{1} << slot;
    return set;
}

constexpr SlotSet SlotRange(int first, int last)
{
    SlotSet set = 0;
    for (int slot = first; slot <= last; ++slot)
        set |= SlotSet{1} << slot;
    return set;
}

constexpr bool HasSlot(SlotSet set, int slot)
{
    return slot >= 0 && slot < kSlotCount && (set >> slot & 1) != 0;
}

// The slots that most C/B variants write.
inline constexpr SlotSet kCommonSlots = Slots({11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 26, 27, 28, 33, 34});

// A set of option buttons, bit n for OptionButton n.
using ButtonSet = std::uint16_t;

constexpr ButtonSet Buttons(std::initializer_list<OptionButton> buttons)
{
    ButtonSet set = 0;
    for (OptionButton button : buttons)
        set = static_cast<ButtonSet>(set | 1u << button);
    return set;
}

// What an installer does with g_bExceptionVariant.
enum class FlagRule : unsigned char { Clear, Set, Keep };

struct RegionDescriptor {
    const char* text;            // the item's text in region list 1025
    const char* areaSign;        // the name Config.ini's "area_sign" gives it
    const char* commDataFolder;  // nullptr: the CommData.ini of the region before stays
    bool exceptionCheckEnabled;  // box 1050 "异常处理"
    bool recordReadCheckEnabled; // box 1053 "读交易记录"
    ButtonSet enabledButtons;
    OptionButton exceptionDefault;  // kNoOptionButton: g_nExceptionFrame stays
    OptionButton recordReadDefault; // kNoOptionButton: g_nRecordReadFrame stays
    FlagRule exceptionVariant;
    bool skipAfterB6;
    bool singleByteStx;
    bool b7IsHeartbeat;
    SlotSet unitSlots;          // taken from the region's own unit table
    SlotSet heiLongJiangSlots;  // taken from the 黑龙江 unit table
};

extern const std::array<RegionDescriptor, kRegionCount> kRegionTable;

// The CommData.ini path of a region folder, relative to the working folder.
std::string CommDataPathOf(const char* folder);
