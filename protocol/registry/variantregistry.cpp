#include "variantregistry.h"

#include <array>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/hebei/hebeiprotocol.h"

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
        .unit =
            {
                .ParseB2 = CGuoBiaoProtocol::ParseB2,
                .ParseB3 = CGuoBiaoProtocol::ParseB3,
                .ParseB4 = CGuoBiaoProtocol::ParseB4,
                .ParseB5 = CGuoBiaoProtocol::ParseB5,
                .ParseB5Alt = CGuoBiaoProtocol::ParseB5Alt,
                .ParseB6 = CGuoBiaoProtocol::ParseB6,
                .BuildC0 = CGuoBiaoProtocol::BuildC0,
                .BuildC1 = CGuoBiaoProtocol::BuildC1,
                .BuildC2 = CGuoBiaoProtocol::BuildC2,
                .BuildC3 = CGuoBiaoProtocol::BuildC3,
                .BuildC6 = CGuoBiaoProtocol::BuildC6,
                .BuildAfterB6 = CGuoBiaoProtocol::BuildAfterB6,
                .IsEntryTransaction = CGuoBiaoProtocol::IsEntryTransaction,
                .OnB0 = CGuoBiaoProtocol::OnB0,
                .OnB5 = CGuoBiaoProtocol::OnB5,
                .BuildAntennaOn = CGuoBiaoProtocol::BuildAntennaOn,
                .BuildAntennaOff = CGuoBiaoProtocol::BuildAntennaOff,
            },
        .decodeFrame = CGuoBiaoProtocol::DecodeFrame,
    },
    {
        .item = 1,
        .text = "天津",
        .areaSign = "京津冀",
        .commDataFolder = "天津",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
    },
    {
        .item = 2,
        .text = "山西",
        .areaSign = "山西",
        .commDataFolder = "山西",
        .exceptionVariant = FlagRule::Set,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
    },
    {
        .item = 3,
        .text = "河北",
        .areaSign = "河北",
        .commDataFolder = "河北",
        // Leaves g_bExceptionVariant as the region before set it.
        .exceptionVariant = FlagRule::Keep,
        .options = {.recordReadCheck = true, .enabled = Buttons({kRecC7}), .recordReadDefault = kRecC7},
        .unit =
            {
                .ParseB2 = CHeBeiProtocol::ParseB2,
                .ParseB3 = CHeBeiProtocol::ParseB3,
                .ParseB4 = CHeBeiProtocol::ParseB4,
                .ParseB5 = CHeBeiProtocol::ParseB5,
                .ParseB5Alt = CHeBeiProtocol::ParseB5Alt,
                .ParseB6 = CHeBeiProtocol::ParseB6,
                .ParseB7 = CHeBeiProtocol::ParseB7,
                .BuildC0 = CHeBeiProtocol::BuildC0,
                .BuildC1 = CHeBeiProtocol::BuildC1,
                .BuildC2 = CHeBeiProtocol::BuildC2,
                .BuildC3 = CHeBeiProtocol::BuildC3,
                .BuildC6 = CHeBeiProtocol::BuildC6,
                .IsEntryTransaction = CHeBeiProtocol::IsEntryTransaction,
                .OnB0 = CHeBeiProtocol::OnB0,
                .OnB5 = CHeBeiProtocol::OnB5,
                .OnB5ReadRecord = CHeBeiProtocol::OnB5ReadRecord,
                .BuildAntennaOn = CHeBeiProtocol::BuildAntennaOn,
                .BuildAntennaOff = CHeBeiProtocol::BuildAntennaOff,
            },
        .decodeFrame = CHeBeiProtocol::DecodeFrame,
    },
    {
        .item = 4,
        .text = "云南",
        .areaSign = "云南",
        .commDataFolder = "云南",
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC8, kExcC9, kExcC5, kExcC4, kRecC7}),
                    .exceptionDefault = kExcC8,
                    .recordReadDefault = kRecC7},
    },
    {
        .item = 5,
        .text = "广西",
        .areaSign = "广西",
        .commDataFolder = "广西",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC8, kExcC9}), .exceptionDefault = kExcC8},
        .unit =
            {
                .ParseB2 = CGuangXiProtocol::ParseB2,
                .ParseB3 = CGuangXiProtocol::ParseB3,
                .ParseB4 = CGuangXiProtocol::ParseB4,
                .ParseB5 = CGuangXiProtocol::ParseB5,
                .ParseB5Alt = CGuangXiProtocol::ParseB5Alt,
                .BuildC0 = CGuangXiProtocol::BuildC0,
                .BuildC1 = CGuangXiProtocol::BuildC1,
                .BuildC2 = CGuangXiProtocol::BuildC2,
                .BuildC3 = CGuangXiProtocol::BuildC3,
                .BuildC6 = CGuangXiProtocol::BuildC6,
                .IsEntryTransaction = CGuangXiProtocol::IsEntryTransaction,
                .OnB0 = CGuangXiProtocol::OnB0,
                .OnB5 = CGuangXiProtocol::OnB5,
                .OnB4Exception = CGuangXiProtocol::OnB4Exception,
                .BuildAntennaOn = CGuangXiProtocol::BuildAntennaOn,
                .BuildAntennaOff = CGuangXiProtocol::BuildAntennaOff,
            },
        .decodeFrame = CGuangXiProtocol::DecodeFrame,
    },
    {
        .item = 6,
        .text = "辽宁Varrow",
        .areaSign = "辽宁Varrow",
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC8, kRecC7}),
                    .exceptionDefault = kExcC8,
                    .recordReadDefault = kRecC7},
    },
    {
        .item = 7,
        .text = "辽宁Quenby",
        .areaSign = "辽宁Quenby",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
    },
    {
        .item = 8,
        .text = "贵州",
        .areaSign = "贵州",
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC7, kRecC8}),
                    .exceptionDefault = kExcC7,
                    .recordReadDefault = kRecC8},
        .unit =
            {
                .ParseB2 = CGuiZhouProtocol::ParseB2,
                .ParseB3 = CGuiZhouProtocol::ParseB3,
                .ParseB4 = CGuiZhouProtocol::ParseB4,
                .ParseB5 = CGuiZhouProtocol::ParseB5,
                .ParseB5Alt = CGuiZhouProtocol::ParseB5Alt,
                .ParseB7 = CGuiZhouProtocol::ParseB7,
                .BuildC0 = CGuiZhouProtocol::BuildC0,
                .BuildC1 = CGuiZhouProtocol::BuildC1,
                .BuildC2 = CGuiZhouProtocol::BuildC2,
                .BuildC3 = CGuiZhouProtocol::BuildC3,
                .BuildC6 = CGuiZhouProtocol::BuildC6,
                .IsEntryTransaction = CGuiZhouProtocol::IsEntryTransaction,
                .OnB0 = CGuiZhouProtocol::OnB0,
                .OnB5 = CGuiZhouProtocol::OnB5,
                .OnB4Exception = CGuiZhouProtocol::OnB4Exception,
                .OnB5ReadRecord = CGuiZhouProtocol::OnB5ReadRecord,
                .BuildAntennaOn = CGuiZhouProtocol::BuildAntennaOn,
                .BuildAntennaOff = CGuiZhouProtocol::BuildAntennaOff,
            },
        .decodeFrame = CGuiZhouProtocol::DecodeFrame,
    },
    {
        .item = 9,
        .text = "江西Hollin",
        .areaSign = "江西Hollin",
        .startBytes = 1,
        .skipAfterB6 = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcCA}), .exceptionDefault = kExcC7},
    },
    {
        .item = 10,
        .text = "江西Marrick",
        .areaSign = "江西Marrick",
        .skipAfterB6 = true,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcCA}), .exceptionDefault = kExcC7},
    },
    {
        .item = 11,
        .text = "内蒙古",
        .areaSign = "内蒙古",
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC8, kRecC7}),
                    .exceptionDefault = kExcC8,
                    .recordReadDefault = kRecC7},
    },
    {
        .item = 12,
        .text = "陕西",
        .areaSign = "陕西",
        .commDataFolder = "陕西",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
    },
    {
        .item = 13,
        .text = "武汉",
        .areaSign = "武汉",
        .commDataFolder = "湖北",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
    },
    {
        .item = 14,
        .text = "山东",
        .areaSign = "山东",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
    },
    {
        .item = 15,
        .text = "四川",
        .areaSign = "四川",
        .commDataFolder = "四川",
        .b7IsHeartbeat = true,
    },
    {
        .item = 16,
        .text = "湖南",
        .areaSign = "湖南",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC8, kExcC9}), .exceptionDefault = kExcC8},
    },
    {
        .item = 17,
        .text = "福建省标",
        .areaSign = "福建省标",
        .startBytes = 1,
        .skipAfterB6 = true,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC7, kExcC8, kExcC9, kRecCB}),
                    .exceptionDefault = kExcC7,
                    .recordReadDefault = kRecCB},
        .unit =
            {
                .ParseB2 = CFuJianShengBiaoProtocol::ParseB2,
                .ParseB3 = CFuJianShengBiaoProtocol::ParseB3,
                .ParseB4 = CFuJianShengBiaoProtocol::ParseB4,
                .ParseB5 = CFuJianShengBiaoProtocol::ParseB5,
                .ParseB5Alt = CFuJianShengBiaoProtocol::ParseB5Alt,
                .ParseB7 = CFuJianShengBiaoProtocol::ParseB7,
                .BuildC0 = CFuJianShengBiaoProtocol::BuildC0,
                .BuildC1 = CFuJianShengBiaoProtocol::BuildC1,
                .BuildC2 = CFuJianShengBiaoProtocol::BuildC2,
                .BuildC3 = CFuJianShengBiaoProtocol::BuildC3,
                .BuildC6 = CFuJianShengBiaoProtocol::BuildC6,
                .IsEntryTransaction = CFuJianShengBiaoProtocol::IsEntryTransaction,
                .OnB0 = CFuJianShengBiaoProtocol::OnB0,
                .OnB5 = CFuJianShengBiaoProtocol::OnB5,
                .OnB4Exception = CFuJianShengBiaoProtocol::OnB4Exception,
                .OnB5ReadRecord = CFuJianShengBiaoProtocol::OnB5ReadRecord,
                .BuildAntennaOn = CFuJianShengBiaoProtocol::BuildAntennaOn,
                .BuildAntennaOff = CFuJianShengBiaoProtocol::BuildAntennaOff,
            },
        .decodeFrame = CFuJianShengBiaoProtocol::DecodeFrame,
    },
    {
        .item = 18,
        .text = "福建国标",
        .areaSign = "福建国标",
        .startBytes = 1,
        .options = {.exceptionCheck = true,
                    .recordReadCheck = true,
                    .enabled = Buttons({kExcC7, kExcC8, kExcC9, kRecCB}),
                    .exceptionDefault = kExcC7,
                    .recordReadDefault = kRecCB},
        .unit =
            {
                .ParseB2 = CFuJianGuoBiaoProtocol::ParseB2,
                .ParseB3 = CFuJianGuoBiaoProtocol::ParseB3,
                .ParseB4 = CFuJianGuoBiaoProtocol::ParseB4,
                .ParseB5 = CFuJianGuoBiaoProtocol::ParseB5,
                .ParseB5Alt = CFuJianGuoBiaoProtocol::ParseB5Alt,
                .ParseB7 = CFuJianGuoBiaoProtocol::ParseB7,
                .BuildC0 = CFuJianGuoBiaoProtocol::BuildC0,
                .BuildC1 = CFuJianGuoBiaoProtocol::BuildC1,
                .BuildC2 = CFuJianGuoBiaoProtocol::BuildC2,
                .BuildC3 = CFuJianGuoBiaoProtocol::BuildC3,
                .BuildC6 = CFuJianGuoBiaoProtocol::BuildC6,
                .IsEntryTransaction = CFuJianGuoBiaoProtocol::IsEntryTransaction,
                .OnB0 = CFuJianGuoBiaoProtocol::OnB0,
                .OnB5 = CFuJianGuoBiaoProtocol::OnB5,
                .OnB4Exception = CFuJianGuoBiaoProtocol::OnB4Exception,
                .OnB5ReadRecord = CFuJianGuoBiaoProtocol::OnB5ReadRecord,
                .BuildAntennaOn = CFuJianGuoBiaoProtocol::BuildAntennaOn,
                .BuildAntennaOff = CFuJianGuoBiaoProtocol::BuildAntennaOff,
            },
        .decodeFrame = CFuJianGuoBiaoProtocol::DecodeFrame,
    },
    {
        .item = 19,
        .text = "黑龙江",
        .areaSign = "黑龙江",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
    },
    {
        // Its entry rule and B4 exception step will be 黑龙江's.
        .item = 20,
        .text = "河南",
        .areaSign = "河南",
        .family = Family::TransparentChannel,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
    },
    {
        // Only the F0 builder and the E0 parser; at connect it runs the lane
        // trade thread with the lane slots earlier installers left.
        .item = 21,
        .text = "浙江",
        .areaSign = "浙江",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
    },
    {
        .item = 22,
        .text = "北京",
        .areaSign = "北京",
        .commDataFolder = "北京",
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7}), .exceptionDefault = kExcC7},
        .unit =
            {
                .ParseB2 = CBeiJingProtocol::ParseB2,
                .ParseB3 = CBeiJingProtocol::ParseB3,
                .ParseB4 = CBeiJingProtocol::ParseB4,
                .ParseB5 = CBeiJingProtocol::ParseB5,
                .ParseB5Alt = CBeiJingProtocol::ParseB5Alt,
                .BuildC0 = CBeiJingProtocol::BuildC0,
                .BuildC1 = CBeiJingProtocol::BuildC1,
                .BuildC2 = CBeiJingProtocol::BuildC2,
                .BuildC3 = CBeiJingProtocol::BuildC3,
                .BuildC6 = CBeiJingProtocol::BuildC6,
                .IsEntryTransaction = CBeiJingProtocol::IsEntryTransaction,
                .OnB0 = CBeiJingProtocol::OnB0,
                .OnB5 = CBeiJingProtocol::OnB5,
                .OnB4Exception = CBeiJingProtocol::OnB4Exception,
                .BuildAntennaOn = CBeiJingProtocol::BuildAntennaOn,
                .BuildAntennaOff = CBeiJingProtocol::BuildAntennaOff,
            },
        .decodeFrame = CBeiJingProtocol::DecodeFrame,
    },
    {
        // Its entry rule and B4 exception step will be 黑龙江's.
        .item = 23,
        .text = "安徽",
        .areaSign = "安徽",
        .family = Family::TransparentChannel,
        .startBytes = 1,
        .options = {.exceptionCheck = true, .enabled = Buttons({kExcC7, kExcC4, kExcC5}), .exceptionDefault = kExcC7},
    },
}};

}  // namespace

std::span<const VariantDescriptor> Variants()
{
    return kVariants;
}

const VariantDescriptor* FindVariant(int item)
{
    return item >= 0 && item < kRegionCount ? &kVariants[static_cast<size_t>(item)] : nullptr;
}

int RegionItemByName(std::string_view name)
{
    for (const VariantDescriptor& variant : kVariants) {
        if (name == variant.areaSign)
            return variant.item;
    }
    return 0;
}

std::string CommDataPathOf(const char* folder)
{
    return std::string("./Protocol/") + folder + "/CommData.ini";
}
