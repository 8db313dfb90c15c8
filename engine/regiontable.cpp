/*
 * Holds what distinguishes one region from another as data, so that InstallRegion can apply any
 * row with the same steps. A row's index is its region-list item, and FindRegionDecoder uses the
 * same numbers, so rows cannot be reordered alone. Values are matched to the descriptor's fields
 * by position, and two swapped neighbours of type bool would still compile. Slots a row leaves out
 * are not emptied on installation: 武汉 and 湖南 remove slot 23, so a BuildC3 installed earlier stays
 * in use. A null settings folder likewise keeps the previous CommData.ini path.
 */
#include "regiontable.h"

#include <string>

namespace {

// Marks a button group without a default. 国标 has it for both groups, so installing that row checks
// no option button and changes neither frame choice.
constexpr OptionButton kNone = kNoOptionButton;
// Shared by 河南 and 安徽, which do not use kCommonSlots. Both rows add slots 26 and 30 from the 黑龙江
// unit in their last column, so a change to this set affects both regions and should not overlap
// those two slots, or the 黑龙江 copy would win.
constexpr SlotSet kFamilyFe = SlotRange(0, 10) | Slots({33, 34});

}  // namespace

// Rows in region-list order. The default button of a group is always one of
// its enabled buttons.
const std::array<RegionDescriptor, kRegionCount> kRegionTable = {{
    // 0
    {"国标", "国标", "国标", false, false, Buttons({}), kNone, kNone, FlagRule::Clear, false, false, false,
     kCommonSlots | Slots({16, 25}), 0},
    // 1
    {"天津", "京津冀", "天津", true, false, Buttons({kExcC7}), kExcC7, kNone, FlagRule::Clear, false, false, false,
     kCommonSlots | Slots({30}), 0},
    // 2
    {"山西", "山西", "山西", true, false, Buttons({kExcC7}), kExcC7, kNone, FlagRule::Set, false, false, false,
     kCommonSlots | Slots({30, 31}), 0},
    // 3: leaves g_bExceptionVariant as the region before set it
    {"河北", "河北", "河北", false, true, Buttons({kRecC7}), kNone, kRecC7, FlagRule::Keep, false, false, false,
     kCommonSlots | Slots({16, 17, 32}), 0},
    // 4
    {"云南", "云南", "云南", true, true, Buttons({kExcC8, kExcC9, kExcC5, kExcC4, kRecC7}), kExcC8, kRecC7,
     FlagRule::Clear, false, false, false, kCommonSlots | Slots({16, 17, 19, 30, 32}), 0},
    // 5
    {"广西", "广西", "广西", true, false, Buttons({kExcC8, kExcC9}), kExcC8, kNone, FlagRule::Clear, false, false,
     false, kCommonSlots | Slots({30}), 0},
    // 6
    {"辽宁Varrow", "辽宁Varrow", nullptr, true, true, Buttons({kExcC8, kRecC7}), kExcC8, kRecC7, FlagRule::Clear,
     false, false, false, kCommonSlots | Slots({17, 30, 32}), 0},
    // 7
    {"辽宁Quenby", "辽宁Quenby", nullptr, true, false, Buttons({kExcC7}), kExcC7, kNone, FlagRule::Clear, false,
     false, false, kCommonSlots | Slots({30}), 0},
    // 8
    {"贵州", "贵州", nullptr, true, true, Buttons({kExcC7, kRecC8}), kExcC7, kRecC8, FlagRule::Clear, false, false,
     false, kCommonSlots | Slots({17, 30, 32}), 0},
    // 9
    {"江西Hollin", "江西Hollin", nullptr, true, false, Buttons({kExcC7, kExcCA}), kExcC7, kNone, FlagRule::Clear,
     true, true, false, kCommonSlots | Slots({16, 30}), 0},
    // 10
    {"江西Marrick", "江西Marrick", nullptr, true, false, Buttons({kExcC7, kExcCA}), kExcC7, kNone, FlagRule::Clear,
     true, false, false, kCommonSlots | Slots({16, 30}), 0},
    // 11
    {"内蒙古", "内蒙古", nullptr, true, true, Buttons({kExcC8, kRecC7}), kExcC8, kRecC7, FlagRule::Clear, false,
     false, false, kCommonSlots | Slots({17, 30, 32}), 0},
    // 12
    {"陕西", "陕西", "陕西", true, false, Buttons({kExcC7}), kExcC7, kNone, FlagRule::Clear, false, false, false,
     kCommonSlots | Slots({30}), 0},
    // 13: its settings folder is 湖北; it writes no BuildC3
    {"武汉", "武汉", "湖北", true, false, Buttons({kExcC7}), kExcC7, kNone, FlagRule::Clear, false, false, false,
     (kCommonSlots & ~Slots({23})) | Slots({18, 30}), 0},
    // 14
    {"山东", "山东", nullptr, true, false, Buttons({kExcC7, kExcC4, kExcC5}), kExcC7, kNone, FlagRule::Clear, false,
     false, false, kCommonSlots | Slots({16, 30}), 0},
    // 15
    {"四川", "四川", "四川", false, false, Buttons({}), kNone, kNone, FlagRule::Clear, false, false, true,
     kCommonSlots | Slots({17}), 0},
    // 16: writes no BuildC3
    {"湖南", "湖南", nullptr, true, false, Buttons({kExcC8, kExcC9}), kExcC8, kNone, FlagRule::Clear, false, false,
     false, (kCommonSlots & ~Slots({23})) | Slots({19, 30}), 0},
    // 17
    {"福建省标", "福建省标", nullptr, true, true, Buttons({kExcC7, kExcC8, kExcC9, kRecCB}), kExcC7, kRecCB,
     FlagRule::Clear, true, true, false, kCommonSlots | Slots({17, 30, 32}), 0},
    // 18
    {"福建国标", "福建国标", nullptr, true, true, Buttons({kExcC7, kExcC8, kExcC9, kRecCB}), kExcC7, kRecCB,
     FlagRule::Clear, false, true, false, kCommonSlots | Slots({17, 30, 32}), 0},
    // 19
    {"黑龙江", "黑龙江", nullptr, true, false, Buttons({kExcC7, kExcC4, kExcC5}), kExcC7, kNone, FlagRule::Clear,
     false, false, false, kCommonSlots | Slots({16, 30}), 0},
    // 20: the entry rule and the B4 exception step come from 黑龙江
    {"河南", "河南", nullptr, true, false, Buttons({kExcC7, kExcC4, kExcC5}), kExcC7, kNone, FlagRule::Clear, false,
     false, false, kFamilyFe, Slots({26, 30})},
    // 21: only the F0 builder and the E0 parser
    {"浙江", "浙江", nullptr, true, false, Buttons({kExcC7, kExcC4, kExcC5}), kExcC7, kNone, FlagRule::Clear, false,
     false, false, Slots({0, 1}), 0},
    // 22
    {"北京", "北京", "北京", true, false, Buttons({kExcC7}), kExcC7, kNone, FlagRule::Clear, false, false, false,
     kCommonSlots | Slots({30}), 0},
    // 23
    {"安徽", "安徽", nullptr, true, false, Buttons({kExcC7, kExcC4, kExcC5}), kExcC7, kNone, FlagRule::Clear, false,
     true, false, kFamilyFe, Slots({26, 30})},
}};

// The folder 湖北 gives "./Protocol/湖北/CommData.ini", relative to the working directory of the
// process. The folder must not be null, which many rows have; InstallRegion tests for that before
// it calls.
std::string CommDataPathOf(const char* folder)
{
    // The first operand is made a std::string because two plain character pointers cannot be
    // joined with +.
    return std::string("./Protocol/") + folder + "/CommData.ini";
}
