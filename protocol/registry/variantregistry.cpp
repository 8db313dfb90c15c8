/*
 * Keeps the regional variants as one constant table and answers lookups into it by position and by
 * name. An entry ties a region's texts, flags and exception options to a unit of protocol
 * functions and, where it has one, a frame decoder; a field the entry does not name takes the
 * descriptor's default. A configured name can be turned into an item by RegionItemByName, the item
 * into a descriptor by FindVariant, and the descriptor's folder into a path by CommDataPathOf.
 * This chain holds only while an entry's item equals its position in the array, as it does from 0
 * to 23. Nothing here changes the table, so the lookups need no lock and no earlier set-up call.
 */
#include "variantregistry.h"

#include <array>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/anhui/anhuiprotocol.h"
#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/henan/henanprotocol.h"
#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/hunan/hunanprotocol.h"
#include "protocol/jiangxihollin/jiangxihollinprotocol.h"
#include "protocol/jiangximarrick/jiangximarrickprotocol.h"
#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/registry/laneunit.h"
#include "protocol/registry/transparentunit.h"
#include "protocol/shaanxi/shaanxiprotocol.h"
#include "protocol/shandong/shandongprotocol.h"
#include "protocol/shanxi/shanxiprotocol.h"
#include "protocol/sichuan/sichuanprotocol.h"
#include "protocol/tianjin/tianjinprotocol.h"
#include "protocol/transparentchannel/tradechain.h"
#include "protocol/wuhan/wuhanprotocol.h"
#include "protocol/yunnan/yunnanprotocol.h"
#include "protocol/zhejiang/zhejiangprotocol.h"

namespace {

// Entries in region-list order. A region whose unit is not built yet has no
// slots and no decoder: its installer sets the options and flags only.
// constinit: the table is ready before any other unit's start-up code runs.
constinit const std::array<VariantDescriptor, kRegionCount> kVariants = {{
    {
        .item = 0,
        .text = "国标",
        .areaSign = "国标",
        .commDataFolder = "国标",
        .unit = LaneUnit<CGuoBiaoProtocol>({
            .ParseB6 = CGuoBiaoProtocol::ParseB6,
            .BuildAfterB6 = CGuoBiaoProtocol::BuildAfterB6,
        }),
        .decodeFrame = CGuoBiaoProtocol::DecodeFrame,
    },
    {
        .item = 1,
        .text = "天津",
        .areaSign = "京津冀",
        .commDataFolder = "天津",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CTianJinProtocol>({
            .OnB4Exception = CTianJinProtocol::OnB4Exception,
        }),
        .decodeFrame = CTianJinProtocol::DecodeFrame,
    },
    {
        .item = 2,
        .text = "山西",
        .areaSign = "山西",
        .commDataFolder = "山西",
        .exceptionVariant = FlagRule::Set,
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CShanXiProtocol>({
            .OnB4Exception = CShanXiProtocol::OnB4Exception,
            .OnB5Exception = CShanXiProtocol::OnB5Exception,
        }),
        .decodeFrame = CShanXiProtocol::DecodeFrame,
    },
    {
        .item = 3,
        .text = "河北",
        .areaSign = "河北",
        .commDataFolder = "河北",
        // Leaves g_bExceptionVariant as the region before set it.
        .exceptionVariant = FlagRule::Keep,
        .b5WriteTime = true,
        .options = {.recordReadCheck = true, .enabled = Buttons({kRecC7}), .recordReadDefault = kRecC7},
        .unit = LaneUnit<CHeBeiProtocol>({
            .ParseB6 = CHeBeiProtocol::ParseB6,
            .ParseB7 = CHeBeiProtocol::ParseB7,
            .OnB5ReadRecord = CHeBeiProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CHeBeiProtocol::DecodeFrame,
    },
    {
        .item = 4,
        .text = "云南",
        .areaSign = "云南",
        .commDataFolder = "云南",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC8, kExcC9, kExcC5, kExcC4, kRecC7}),
                    .exceptionDefault = kExcC8,
                    .recordReadDefault = kRecC7},
        .unit = LaneUnit<CYunNanProtocol>({
            .ParseB6 = CYunNanProtocol::ParseB6,
            .ParseB7 = CYunNanProtocol::ParseB7,
            .ParseB9 = CYunNanProtocol::ParseB9,
            .OnB4Exception = CYunNanProtocol::OnB4Exception,
            .OnB5ReadRecord = CYunNanProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CYunNanProtocol::DecodeFrame,
    },
    {
        .item = 5,
        .text = "广西",
        .areaSign = "广西",
        .commDataFolder = "广西",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC8, kExcC9}), .exceptionDefault = kExcC8},
        .unit = LaneUnit<CGuangXiProtocol>({
            .OnB4Exception = CGuangXiProtocol::OnB4Exception,
        }),
        .decodeFrame = CGuangXiProtocol::DecodeFrame,
    },
    {
        .item = 6,
        .text = "辽宁Varrow",
        .areaSign = "辽宁Varrow",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC8, kRecC7}),
                    .exceptionDefault = kExcC8,
                    .recordReadDefault = kRecC7},
        .unit = LaneUnit<CLiaoNingVarrowProtocol>({
            .ParseB7 = CLiaoNingVarrowProtocol::ParseB7,
            .OnB4Exception = CLiaoNingVarrowProtocol::OnB4Exception,
            .OnB5ReadRecord = CLiaoNingVarrowProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CLiaoNingVarrowProtocol::DecodeFrame,
    },
    {
        .item = 7,
        .text = "辽宁Quenby",
        .areaSign = "辽宁Quenby",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CLiaoNingQuenbyProtocol>({
            .OnB4Exception = CLiaoNingQuenbyProtocol::OnB4Exception,
        }),
        .decodeFrame = CLiaoNingQuenbyProtocol::DecodeFrame,
    },
    {
        .item = 8,
        .text = "贵州",
        .areaSign = "贵州",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC7, kRecC8}),
                    .exceptionDefault = kExcC7,
                    .recordReadDefault = kRecC8},
        .unit = LaneUnit<CGuiZhouProtocol>({
            .ParseB7 = CGuiZhouProtocol::ParseB7,
            .OnB4Exception = CGuiZhouProtocol::OnB4Exception,
            .OnB5ReadRecord = CGuiZhouProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CGuiZhouProtocol::DecodeFrame,
    },
    {
        .item = 9,
        .text = "江西Hollin",
        .areaSign = "江西Hollin",
        .startBytes = 1,
        .skipAfterB6 = true,
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcCA}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CJiangXiHollinProtocol>({
            .ParseB6 = CJiangXiHollinProtocol::ParseB6,
            .OnB4Exception = CJiangXiHollinProtocol::OnB4Exception,
        }),
        .decodeFrame = CJiangXiHollinProtocol::DecodeFrame,
    },
    {
        .item = 10,
        .text = "江西Marrick",
        .areaSign = "江西Marrick",
        .skipAfterB6 = true,
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcCA}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CJiangXiMarrickProtocol>({
            .ParseB6 = CJiangXiMarrickProtocol::ParseB6,
            .OnB4Exception = CJiangXiMarrickProtocol::OnB4Exception,
        }),
        .decodeFrame = CJiangXiMarrickProtocol::DecodeFrame,
    },
    {
        .item = 11,
        .text = "内蒙古",
        .areaSign = "内蒙古",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC8, kRecC7}),
                    .exceptionDefault = kExcC8,
                    .recordReadDefault = kRecC7},
        .unit = LaneUnit<CNeiMengGuProtocol>({
            .ParseB7 = CNeiMengGuProtocol::ParseB7,
            .OnB4Exception = CNeiMengGuProtocol::OnB4Exception,
            .OnB5ReadRecord = CNeiMengGuProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CNeiMengGuProtocol::DecodeFrame,
    },
    {
        .item = 12,
        .text = "陕西",
        .areaSign = "陕西",
        .commDataFolder = "陕西",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CShaanXiProtocol>({
            .OnB4Exception = CShaanXiProtocol::OnB4Exception,
        }),
        .decodeFrame = CShaanXiProtocol::DecodeFrame,
    },
    {
        .item = 13,
        .text = "武汉",
        .areaSign = "武汉",
        .commDataFolder = "湖北",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        // No BuildC3: slot 23 keeps what an earlier installer left.
        .unit = LaneUnit<CWuHanProtocol>({
            .ParseB8 = CWuHanProtocol::ParseB8,
            .OnB4Exception = CWuHanProtocol::OnB4Exception,
        }),
        .decodeFrame = CWuHanProtocol::DecodeFrame,
    },
    {
        .item = 14,
        .text = "山东",
        .areaSign = "山东",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CShanDongProtocol>({
            .ParseB6 = CShanDongProtocol::ParseB6,
            .OnB4Exception = CShanDongProtocol::OnB4Exception,
        }),
        .decodeFrame = CShanDongProtocol::DecodeFrame,
    },
    {
        .item = 15,
        .text = "四川",
        .areaSign = "四川",
        .commDataFolder = "四川",
        .b7IsHeartbeat = true,
        .b5WriteTime = true,
        .unit = LaneUnit<CSiChuanProtocol>({
            .ParseB7 = CSiChuanProtocol::ParseB7,
        }),
        .decodeFrame = CSiChuanProtocol::DecodeFrame,
    },
    {
        .item = 16,
        .text = "湖南",
        .areaSign = "湖南",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC8, kExcC9}), .exceptionDefault = kExcC8},
        // No C3: slot 23 keeps what an earlier region put there.
        .unit = LaneUnit<CHuNanProtocol>({
            .ParseB9 = CHuNanProtocol::ParseB9,
            .OnB4Exception = CHuNanProtocol::OnB4Exception,
        }),
        .decodeFrame = CHuNanProtocol::DecodeFrame,
    },
    {
        .item = 17,
        .text = "福建省标",
        .areaSign = "福建省标",
        .startBytes = 1,
        .skipAfterB6 = true,
        .b5WriteTime = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC7, kExcC8, kExcC9, kRecCB}),
                    .exceptionDefault = kExcC7,
                    .recordReadDefault = kRecCB},
        .unit = LaneUnit<CFuJianShengBiaoProtocol>({
            .ParseB7 = CFuJianShengBiaoProtocol::ParseB7,
            .OnB4Exception = CFuJianShengBiaoProtocol::OnB4Exception,
            .OnB5ReadRecord = CFuJianShengBiaoProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CFuJianShengBiaoProtocol::DecodeFrame,
    },
    {
        .item = 18,
        .text = "福建国标",
        .areaSign = "福建国标",
        .startBytes = 1,
        .b5WriteTime = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC7, kExcC8, kExcC9, kRecCB}),
                    .exceptionDefault = kExcC7,
                    .recordReadDefault = kRecCB},
        .unit = LaneUnit<CFuJianGuoBiaoProtocol>({
            .ParseB7 = CFuJianGuoBiaoProtocol::ParseB7,
            .OnB4Exception = CFuJianGuoBiaoProtocol::OnB4Exception,
            .OnB5ReadRecord = CFuJianGuoBiaoProtocol::OnB5ReadRecord,
        }),
        .decodeFrame = CFuJianGuoBiaoProtocol::DecodeFrame,
    },
    {
        .item = 19,
        .text = "黑龙江",
        .areaSign = "黑龙江",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CHeiLongJiangProtocol>({
            .ParseB6 = CHeiLongJiangProtocol::ParseB6,
            .OnB4Exception = CHeiLongJiangProtocol::OnB4Exception,
        }),
        .decodeFrame = CHeiLongJiangProtocol::DecodeFrame,
    },
    {
        .item = 20,
        .text = "河南",
        .areaSign = "河南",
        .family = Family::TransparentChannel,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
        .unit = TransparentUnit<CHeNanProtocol>(),
        .installTemplates = CHeNanProtocol::InstallTemplates,
        .tradeChain = &transparent::kFamilyTradeChain,
    },
    {
        // Only the F0 builder and the E0 parser; at connect it runs the lane
        // trade thread with the lane slots earlier installers left.
        .item = 21,
        .text = "浙江",
        .areaSign = "浙江",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
        .unit = {.BuildInit = CZheJiangProtocol::BuildInit, .ParseE0 = CZheJiangProtocol::ParseE0},
    },
    {
        .item = 22,
        .text = "北京",
        .areaSign = "北京",
        .commDataFolder = "北京",
        .b5WriteTime = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        .unit = LaneUnit<CBeiJingProtocol>({
            .OnB4Exception = CBeiJingProtocol::OnB4Exception,
        }),
        .decodeFrame = CBeiJingProtocol::DecodeFrame,
    },
    {
        .item = 23,
        .text = "安徽",
        .areaSign = "安徽",
        .family = Family::TransparentChannel,
        .startBytes = 1,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
        .unit = TransparentUnit<CAnHuiProtocol>(),
        .installTemplates = CAnHuiProtocol::InstallTemplates,
        .tradeChain = &CAnHuiProtocol::kTradeChain,
    },
}};

}  // namespace

// Gives read access to the whole table without copying it. The span points into an array with
// static storage, so it and pointers to its elements stay usable after the call. Its order is the
// array's order, so the index of an element in the span is also its item, and index 12 is 陕西. Code
// that walks the span relies on the same rule as FindVariant: a new region goes in at the position
// its item names, not merely anywhere in the list.
std::span<const VariantDescriptor> Variants()
{
    // The array converts to a span of its full size, kRegionCount elements, whether or not that
    // many initialisers are written. With more entries than kRegionCount the table does not
    // compile, but with fewer it still does, and the rest of the array is filled with default
    // descriptors that would show up here as regions. The count and the entries therefore have to
    // change together.
    return kVariants;
}

// Looks a descriptor up by position and does not compare the item fields. Moving an entry without
// renumbering it would make this return a different region from the one RegionItemByName means by
// the same number. The pointer refers to the table itself: the caller must not free it, and two
// calls with the same item give the same address.
const VariantDescriptor* FindVariant(int item)
{
    // Both bounds are tested before the subscript because the array's operator[] is not required
    // to check its index, and a negative item cast to size_t would become a huge one. The && binds
    // tighter than the ?:, so the whole range test picks the branch. Item 23 gives the last entry,
    // 安徽; item 24 and item -1 both give nullptr, so a caller with an unchecked item has to test
    // the result before using it.
    return item >= 0 && item < kRegionCount ? &kVariants[static_cast<size_t>(item)] : nullptr;
}

// Searches by areaSign, which is not the same as the text or the folder of an entry. For 天津 the
// sign is "京津冀", so "京津冀" gives 1 while "天津" matches nothing and gives 0. In the same way "武汉"
// gives 13, but its folder name "湖北" gives 0. Changing an areaSign in the table therefore changes
// which configured names are recognised, even if the text stays as it was.
int RegionItemByName(std::string_view name)
{
    // Goes through the entries in list order and stops at the first match. The signs in the table
    // differ from one another, so the order does not affect the result now; if two entries shared
    // a sign, the later one could not be reached by name. The loop takes each entry by reference,
    // which avoids copying a descriptor with its options and unit on each step.
    for (const VariantDescriptor& variant : kVariants) {
        // Because name is a string_view, this compares characters and not addresses. The match is
        // exact: letter case counts in signs such as "辽宁Varrow", and a stray space makes the name
        // unknown. The comparison is also byte by byte, so the name has to arrive in the same
        // encoding as the string literals of the table, or the Chinese signs will not match.
        if (name == variant.areaSign)
            return variant.item;
    }
    // Item 0 is also the real item of 国标, so an unknown name selects that variant and the caller
    // cannot tell the two cases apart from the result. In return the result stays within the list,
    // and passing it on to FindVariant gives a descriptor rather than nullptr. Whichever entry
    // stands first in the table is thus the fallback region, which matters if the list is ever
    // reordered.
    return 0;
}

// Only joins text: it does not look in the table, test that the file exists or open it. The folder
// must be a non-null, null-terminated string, since appending a null pointer to a std::string is
// undefined. Not all entries set commDataFolder, 辽宁Varrow and 湖南 among those that leave it out, so
// a caller passing a descriptor's folder must first make sure there is one.
std::string CommDataPathOf(const char* folder)
{
    // The first literal is made a std::string because two plain character pointers cannot be
    // added; from there each + appends to a string. The folder goes in unchanged, so 武汉, whose
    // folder is "湖北", gives "./Protocol/湖北/CommData.ini". The folder should carry no slashes of
    // its own, as both separators are already in the literals. The result is a new string that the
    // caller owns and does not depend on the folder pointer afterwards.
    return std::string("./Protocol/") + folder + "/CommData.ini";
}
