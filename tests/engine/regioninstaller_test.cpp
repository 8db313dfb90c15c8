#include "engine/regioninstaller.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/regionslots.h"
#include "engine/regiontable.h"
#include "link/linkfacade.h"
#include "protocol/variantflags.h"
#include "stubunits.h"

namespace {

// Option buttons by their control numbers.
constexpr int kC4 = 1069, kC7 = 1048, kC8 = 1049, kC9 = 1052, kC5 = 1051, kCA = 1056;
constexpr int kRC7 = 1054, kRC8 = 1055, kRCB = 1062;

std::vector<int> Common(std::initializer_list<int> extra = {}, int without = -1)
{
    std::vector<int> slots = {11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 26, 27, 28, 33, 34};
    slots.erase(std::remove(slots.begin(), slots.end(), without), slots.end());
    slots.insert(slots.end(), extra);
    return slots;
}

std::vector<int> FeFamily()
{
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 33, 34};
}

constexpr int kKeep = -1;

struct Expected {
    int item;
    const char* text;
    const char* folder;  // nullptr: the path stays
    bool box1050;
    bool box1053;
    std::vector<int> enabledButtons;
    int exceptionDefault;   // control id, 0 for none
    int recordReadDefault;  // control id, 0 for none
    int exceptionValue;     // g_nExceptionFrame afterwards, kKeep when unchanged
    int recordReadValue;    // g_nRecordReadFrame afterwards, kKeep when unchanged
    int exceptionVariant;   // kKeep: left as it was
    int skipAfterB6;
    int singleByteStx;
    int b7IsHeartbeat;
    std::vector<int> slots;
    std::vector<int> heiLongJiangSlots;
};

const std::vector<Expected>& Rows()
{
    static const std::vector<Expected> rows = {
        {0, "国标", "国标", false, false, {}, 0, 0, kKeep, kKeep, 0, 0, 0, 0, Common({16, 25}), {}},
        {1, "天津", "天津", true, false, {kC7}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({30}), {}},
        {2, "山西", "山西", true, false, {kC7}, kC7, 0, 1, kKeep, 1, 0, 0, 0, Common({30, 31}), {}},
        {3, "河北", "河北", false, true, {kRC7}, 0, kRC7, kKeep, 5, kKeep, 0, 0, 0, Common({16, 17, 32}), {}},
        {4, "云南", "云南", true, true, {kC8, kC9, kC5, kC4, kRC7}, kC8, kRC7, 2, 5, 0, 0, 0, 0,
         Common({16, 17, 19, 30, 32}), {}},
        {5, "广西", "广西", true, false, {kC8, kC9}, kC8, 0, 2, kKeep, 0, 0, 0, 0, Common({30}), {}},
        {6, "辽宁Varrow", nullptr, true, true, {kC8, kRC7}, kC8, kRC7, 2, 5, 0, 0, 0, 0, Common({17, 30, 32}), {}},
        {7, "辽宁Quenby", nullptr, true, false, {kC7}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({30}), {}},
        {8, "贵州", nullptr, true, true, {kC7, kRC8}, kC7, kRC8, 1, 6, 0, 0, 0, 0, Common({17, 30, 32}), {}},
        {9, "江西Hollin", nullptr, true, false, {kC7, kCA}, kC7, 0, 1, kKeep, 0, 1, 1, 0, Common({16, 30}), {}},
        {10, "江西Marrick", nullptr, true, false, {kC7, kCA}, kC7, 0, 1, kKeep, 0, 1, 0, 0, Common({16, 30}), {}},
        {11, "内蒙古", nullptr, true, true, {kC8, kRC7}, kC8, kRC7, 2, 5, 0, 0, 0, 0, Common({17, 30, 32}), {}},
        {12, "陕西", "陕西", true, false, {kC7}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({30}), {}},
        {13, "武汉", "湖北", true, false, {kC7}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({18, 30}, 23), {}},
        {14, "山东", nullptr, true, false, {kC7, kC4, kC5}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({16, 30}), {}},
        {15, "四川", "四川", false, false, {}, 0, 0, kKeep, kKeep, 0, 0, 0, 1, Common({17}), {}},
        {16, "湖南", nullptr, true, false, {kC8, kC9}, kC8, 0, 2, kKeep, 0, 0, 0, 0, Common({19, 30}, 23), {}},
        {17, "福建省标", nullptr, true, true, {kC7, kC8, kC9, kRCB}, kC7, kRCB, 1, 7, 0, 1, 1, 0,
         Common({17, 30, 32}), {}},
        {18, "福建国标", nullptr, true, true, {kC7, kC8, kC9, kRCB}, kC7, kRCB, 1, 7, 0, 0, 1, 0,
         Common({17, 30, 32}), {}},
        {19, "黑龙江", nullptr, true, false, {kC7, kC4, kC5}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({16, 30}), {}},
        {20, "河南", nullptr, true, false, {kC7, kC4, kC5}, kC7, 0, 1, kKeep, 0, 0, 0, 0, FeFamily(), {26, 30}},
        {21, "浙江", nullptr, true, false, {kC7, kC4, kC5}, kC7, 0, 1, kKeep, 0, 0, 0, 0, {0, 1}, {}},
        {22, "北京", "北京", true, false, {kC7}, kC7, 0, 1, kKeep, 0, 0, 0, 0, Common({30}), {}},
        {23, "安徽", nullptr, true, false, {kC7, kC4, kC5}, kC7, 0, 1, kKeep, 0, 0, 1, 0, FeFamily(), {26, 30}},
    };
    return rows;
}

class RegionInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_regionProtocol = CRegionProtocol{};
        g_nExceptionFrame = -1;
        g_nRecordReadFrame = -1;
        g_bB7IsHeartbeat = 0;
        g_bExceptionVariant = 0;
        g_bSkipAfterB6 = 0;
        g_bSingleByteStx = 0;
        stubunits::g_missingUnits = 0;
    }

    void Install(int item) { InstallRegion(options, item, stubunits::Lookup); }

    // Which unit's function a slot of the protocol table holds; -1 when empty.
    static int UnitInSlot(int slot)
    {
        if (!IsSlotFilled(g_regionProtocol, slot))
            return -1;
        for (int item = 0; item < kRegionCount; ++item) {
            if (SameSlot(g_regionProtocol, stubunits::Units()[item], slot))
                return item;
        }
        return -2;
    }

    OptionsModel options;
};

TEST_F(RegionInstallerTest, EveryItemSetsItsPathFlagsButtonsAndSlots)
{
    for (const Expected& row : Rows()) {
        SCOPED_TRACE(row.text);
        SetUp();
        OptionsModel fresh;
        // Everything the installer must reset or set starts the other way.
        fresh.m_strCommDataPath = "./Protocol/before/CommData.ini";
        fresh.exceptionHandling.checked = true;
        fresh.exceptionHandling.enabled = !row.box1050;
        fresh.recordRead.checked = true;
        fresh.recordRead.enabled = !row.box1053;
        for (ToggleState& button : fresh.optionButtons) {
            button.checked = true;
            button.enabled = true;
        }
        g_nExceptionFrame = 99;
        g_nRecordReadFrame = 98;
        g_bExceptionVariant = 1;
        g_bSkipAfterB6 = 1;
        g_bSingleByteStx = 1;
        g_bB7IsHeartbeat = 1;

        InstallRegion(fresh, row.item, stubunits::Lookup);

        EXPECT_STREQ(kRegionTable[row.item].text, row.text);
        EXPECT_EQ(fresh.m_strCommDataPath, row.folder ? std::string("./Protocol/") + row.folder + "/CommData.ini"
                                                      : "./Protocol/before/CommData.ini");
        EXPECT_EQ(fresh.exceptionHandling.enabled, row.box1050);
        EXPECT_EQ(fresh.recordRead.enabled, row.box1053);
        EXPECT_FALSE(fresh.exceptionHandling.checked);
        EXPECT_FALSE(fresh.recordRead.checked);
        for (int b = 0; b < kOptionButtonCount; ++b) {
            const int id = kOptionButtons[b].id;
            SCOPED_TRACE(id);
            const bool enabled = std::count(row.enabledButtons.begin(), row.enabledButtons.end(), id) > 0;
            EXPECT_EQ(fresh.optionButtons[b].enabled, enabled);
            EXPECT_EQ(fresh.optionButtons[b].checked, id == row.exceptionDefault || id == row.recordReadDefault);
        }
        EXPECT_EQ(g_nExceptionFrame, row.exceptionValue == kKeep ? 99 : row.exceptionValue);
        EXPECT_EQ(g_nRecordReadFrame, row.recordReadValue == kKeep ? 98 : row.recordReadValue);
        EXPECT_EQ(g_bExceptionVariant, row.exceptionVariant == kKeep ? 1 : row.exceptionVariant);
        EXPECT_EQ(g_bSkipAfterB6, row.skipAfterB6);
        EXPECT_EQ(g_bSingleByteStx, row.singleByteStx);
        EXPECT_EQ(g_bB7IsHeartbeat, row.b7IsHeartbeat);

        for (int slot = 0; slot < kSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            int expected = -1;
            if (std::count(row.slots.begin(), row.slots.end(), slot))
                expected = row.item;
            if (std::count(row.heiLongJiangSlots.begin(), row.heiLongJiangSlots.end(), slot))
                expected = kHeiLongJiangItem;
            EXPECT_EQ(UnitInSlot(slot), expected);
        }
    }
}

TEST_F(RegionInstallerTest, SlotsTheRegionDoesNotWriteKeepTheEarlierRegionsFunctions)
{
    // 国标, then 浙江: the C/B thread runs with the 国标 slots.
    Install(0);
    Install(kZheJiangItem);
    EXPECT_EQ(UnitInSlot(0), kZheJiangItem);
    EXPECT_EQ(UnitInSlot(1), kZheJiangItem);
    for (int slot : Common({16, 25}))
        EXPECT_EQ(UnitInSlot(slot), 0) << slot;

    // 武汉 writes no BuildC3: the 国标 one stays.
    Install(13);
    EXPECT_EQ(UnitInSlot(23), 0);
    EXPECT_EQ(UnitInSlot(24), 13);
    EXPECT_EQ(UnitInSlot(16), 0);
}

TEST_F(RegionInstallerTest, FirstFamilySlotsStayEmptyWhenZheJiangComesFirst)
{
    Install(kZheJiangItem);
    for (int slot = 2; slot < kSlotCount; ++slot)
        EXPECT_EQ(UnitInSlot(slot), -1) << slot;
}

TEST_F(RegionInstallerTest, ReservedSlotIsNeverWritten)
{
    for (int item = 0; item < kRegionCount; ++item)
        Install(item);
    EXPECT_EQ(g_regionProtocol.reserved29, nullptr);
}

TEST_F(RegionInstallerTest, MissingUnitInstallsEverythingButSlots)
{
    Install(0);
    stubunits::g_missingUnits = 1u << 1;
    Install(kTianJinItem);
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
    EXPECT_EQ(g_nExceptionFrame, 1);
    EXPECT_TRUE(options.optionButtons[kExcC7].checked);
    for (int slot : Common({16, 25}))
        EXPECT_EQ(UnitInSlot(slot), 0) << slot;
    EXPECT_EQ(UnitInSlot(30), -1);
}

TEST_F(RegionInstallerTest, HeNanTakesTheHeiLongJiangStepsOnlyWhenThatUnitExists)
{
    stubunits::g_missingUnits = 1u << kHeiLongJiangItem;
    Install(kHeNanItem);
    EXPECT_EQ(UnitInSlot(0), kHeNanItem);
    EXPECT_EQ(UnitInSlot(26), -1);
    EXPECT_EQ(UnitInSlot(30), -1);

    stubunits::g_missingUnits = 1u << kHeNanItem;
    Install(kAnHuiItem);
    EXPECT_EQ(UnitInSlot(0), kAnHuiItem);
    EXPECT_EQ(UnitInSlot(26), kHeiLongJiangItem);
    EXPECT_EQ(UnitInSlot(30), kHeiLongJiangItem);
}

TEST_F(RegionInstallerTest, CommDataPathCarriesOverToRegionsWithoutAFolder)
{
    Install(0);
    Install(kTianJinItem);
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
    Install(8);  // 贵州
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
}

TEST_F(RegionInstallerTest, HeBeiLeavesTheExceptionVariantFlag)
{
    Install(2);  // 山西
    Install(3);  // 河北
    EXPECT_EQ(g_bExceptionVariant, 1);
    Install(0);
    EXPECT_EQ(g_bExceptionVariant, 0);
    Install(3);
    EXPECT_EQ(g_bExceptionVariant, 0);
}

TEST_F(RegionInstallerTest, ResetFrameOptionsLeavesTheBoxesEnabledStateAndTheChoices)
{
    options.exceptionHandling.checked = true;
    options.exceptionHandling.enabled = true;
    options.recordRead.checked = true;
    options.recordRead.enabled = false;
    options.optionButtons[kExcC9].checked = true;
    g_nExceptionFrame = 3;
    g_bSingleByteStx = 1;
    g_bB7IsHeartbeat = 1;

    ResetFrameOptions(options);

    EXPECT_FALSE(options.exceptionHandling.checked);
    EXPECT_TRUE(options.exceptionHandling.enabled);
    EXPECT_FALSE(options.recordRead.checked);
    EXPECT_FALSE(options.recordRead.enabled);
    for (const ToggleState& button : options.optionButtons) {
        EXPECT_FALSE(button.checked);
        EXPECT_FALSE(button.enabled);
    }
    EXPECT_EQ(g_nExceptionFrame, 3);
    EXPECT_EQ(g_bSingleByteStx, 0);
    EXPECT_EQ(g_bB7IsHeartbeat, 0);
}

TEST_F(RegionInstallerTest, AnItemOutsideTheListInstallsNothing)
{
    options.m_strCommDataPath = "keep";
    Install(-1);
    Install(kRegionCount);
    EXPECT_EQ(options.m_strCommDataPath, "keep");
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(UnitInSlot(slot), -1);
}

TEST(SelectRegionByName, MatchesWholeNamesAndFallsBackToTheFirstItem)
{
    const struct {
        const char* name;
        int item;
        const char* shown;
    } cases[] = {
        {"京津冀", 1, "天津"},     {"天津", 0, "国标"},         {"国标", 0, "国标"},     {"", 0, "国标"},
        {"山西 ", 0, "国标"},      {"辽宁Quenby", 7, "辽宁Quenby"}, {"江西Marrick", 10, "江西Marrick"},
        {"武汉", 13, "武汉"},      {"湖北", 0, "国标"},         {"安徽", 23, "安徽"},    {"北京", 22, "北京"},
        {"福建国标", 18, "福建国标"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsModel options;
        options.SelectRegionItem(5);
        SelectRegionByName(options, c.name);
        EXPECT_EQ(options.regionSelection, c.item);
        EXPECT_EQ(options.regionText, c.shown);
    }
}

}  // namespace
