/*
 * Tests how choosing a region rewrites the protocol slot table, the frame flags and the option
 * buttons. The expected values come from the registry's own descriptors, so the tests follow the
 * list when a region changes. Installing is layered: a region writes only the slots and settings
 * it has, and the rest stays from the region before, which makes the order of Install calls part
 * of each test. The slot table, flags and B4 record are globals shared by all the tests, while the
 * options model belongs to one test.
 */
#include "engine/settings/regioninstaller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/regionslots.h"
#include "link/linkfacade.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/variantflags.h"

using namespace engine::settings;

namespace {

constexpr int kGuoBiao = 0, kTianJin = 1, kShanXi = 2, kHeBei = 3, kGuiZhou = 8, kShanDong = 14, kFuJianShengBiao = 17,
              kZheJiang = 21, kBeiJing = 22, kAnHui = 23;

class RegionInstallerTest : public ::testing::Test {
protected:
    // The globals outlive a test, so each one starts from an empty slot table and cleared flags.
    // The frame values start at -1. The test over all items also calls this between regions.
    void SetUp() override
    {
        g_regionProtocol = CRegionProtocol{};
        g_nExceptionFrame = -1;
        g_nRecordReadFrame = -1;
        g_bB7IsHeartbeat = 0;
        g_bExceptionVariant = 0;
        g_bSkipAfterB6 = 0;
        g_bB5WriteTime = 0;
        g_bSingleByteStx = 0;
    }

    void Install(int item) { InstallRegion(options, item); }

    // The item of the first registered unit whose function the slot holds; -1
    // when the slot is empty. Units share some slot functions (天津 reads its
    // B2 as 北京 does), so a test tells units apart by their own B4 parser.
    static int UnitInSlot(int slot)
    {
        // An empty slot has to be ruled out first, because a unit that leaves the slot empty as
        // well could otherwise compare as the same.
        if (!IsSlotFilled(g_regionProtocol, slot))
            return -1;
        for (const VariantDescriptor& variant : Variants()) {
            if (SameSlot(g_regionProtocol, variant.unit, slot))
                return variant.item;
        }
        // The slot is filled, but with a function no registered unit has. A separate value keeps
        // this apart from the empty slot's -1.
        return -2;
    }

    OptionsModel options;
};

TEST_F(RegionInstallerTest, EveryItemAppliesItsDescriptorOverWhatWasThere)
{
    for (const VariantDescriptor& variant : Variants()) {
        SCOPED_TRACE(variant.text);
        // Without this, flags and slots of the previous region in the loop would carry over into
        // this one.
        SetUp();
        OptionsModel fresh;
        // Everything the installer must reset or set starts the other way.
        fresh.m_strCommDataPath = "./Protocol/before/CommData.ini";
        fresh.exceptionHandling.checked = true;
        // Starting from the opposite of the expected value means that an installer which forgot to
        // write it would fail here.
        fresh.exceptionHandling.enabled = !variant.options.exceptionCheck;
        fresh.recordRead.checked = true;
        fresh.recordRead.enabled = !variant.options.recordReadCheck;
        for (ToggleState& button : fresh.optionButtons) {
            button.checked = true;
            button.enabled = true;
        }
        // 99 and 98 mark the frame values as untouched: a region without a default button must
        // leave them, and one with a default replaces them with that button's value.
        g_nExceptionFrame = 99;
        g_nRecordReadFrame = 98;
        // From 1, only a Clear rule gives 0; a region that leaves the flag alone also ends at 1.
        // The 河北 test below covers leaving it from both values.
        g_bExceptionVariant = 1;
        g_bSkipAfterB6 = 1;
        g_bSingleByteStx = 1;
        g_bB7IsHeartbeat = 1;
        // Filling the table with the 国标 unit first gives each slot a known content, so a slot the
        // region does not write can be compared with it afterwards.
        const CRegionProtocol before = FindVariant(kGuoBiao)->unit;
        g_regionProtocol = before;

        InstallRegion(fresh, variant.item);

        EXPECT_EQ(fresh.m_strCommDataPath, variant.commDataFolder ? CommDataPathOf(variant.commDataFolder)
                                                                  : "./Protocol/before/CommData.ini");
        EXPECT_EQ(fresh.exceptionHandling.enabled, variant.options.exceptionCheck);
        EXPECT_EQ(fresh.recordRead.enabled, variant.options.recordReadCheck);
        EXPECT_FALSE(fresh.exceptionHandling.checked);
        EXPECT_FALSE(fresh.recordRead.checked);
        for (int b = 0; b < kOptionButtonCount; ++b) {
            const auto button = static_cast<OptionButton>(b);
            SCOPED_TRACE(b);
            EXPECT_EQ(fresh.optionButtons[b].enabled, HasButton(variant.options.enabled, button));
            // Only the default buttons of the two groups may stay checked, although all of them
            // were checked before. A region without a default ends with that group fully
            // unchecked.
            EXPECT_EQ(fresh.optionButtons[b].checked,
                      button == variant.options.exceptionDefault || button == variant.options.recordReadDefault);
        }
        const OptionButton exceptionDefault = variant.options.exceptionDefault;
        const OptionButton recordReadDefault = variant.options.recordReadDefault;
        EXPECT_EQ(g_nExceptionFrame, exceptionDefault == kNoOptionButton ? 99 : kOptionButtons[exceptionDefault].value);
        EXPECT_EQ(g_nRecordReadFrame,
                  recordReadDefault == kNoOptionButton ? 98 : kOptionButtons[recordReadDefault].value);
        EXPECT_EQ(g_bExceptionVariant, variant.exceptionVariant == FlagRule::Clear ? 0 : 1);
        EXPECT_EQ(g_bSkipAfterB6, variant.skipAfterB6 ? 1 : 0);
        EXPECT_EQ(g_bSingleByteStx, variant.startBytes == 1 ? 1 : 0);
        EXPECT_EQ(g_bB7IsHeartbeat, variant.b7IsHeartbeat ? 1 : 0);

        // Its own slots are written; every other slot keeps the 国标 function.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            if (IsSlotFilled(variant.unit, slot))
                EXPECT_TRUE(SameSlot(g_regionProtocol, variant.unit, slot));
            else
                EXPECT_TRUE(SameSlot(g_regionProtocol, before, slot));
        }
    }
}

TEST_F(RegionInstallerTest, SlotsTheRegionDoesNotWriteKeepTheEarlierRegionsFunctions)
{
    // 国标, then 北京, which has no B6: the 国标 B6 parser and reply stay.
    Install(kGuoBiao);
    Install(kBeiJing);
    // 北京 fills slots 13 and 30, so they change hands, while 16 and 25 are the B6 slots it leaves
    // to 国标.
    EXPECT_EQ(UnitInSlot(13), kBeiJing);
    EXPECT_EQ(UnitInSlot(30), kBeiJing);
    EXPECT_EQ(UnitInSlot(16), kGuoBiao);
    EXPECT_EQ(UnitInSlot(25), kGuoBiao);

    // Then 浙江: the lane slots stay as they were.
    Install(kZheJiang);
    EXPECT_EQ(UnitInSlot(13), kBeiJing);
    EXPECT_EQ(UnitInSlot(16), kGuoBiao);
}

TEST_F(RegionInstallerTest, NothingEmptiesASlotAndTheReservedOneStaysEmpty)
{
    // No reset happens between the installs, so the functions pile up in list order.
    for (const VariantDescriptor& variant : Variants())
        Install(variant.item);
    // Each slot holds the function of the last unit in list order that fills
    // it; a slot no unit fills stays empty.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const VariantDescriptor* last = nullptr;
        for (const VariantDescriptor& variant : Variants()) {
            if (IsSlotFilled(variant.unit, slot))
                last = &variant;
        }
        if (last)
            EXPECT_TRUE(SameSlot(g_regionProtocol, last->unit, slot)) << last->text;
        else
            EXPECT_FALSE(IsSlotFilled(g_regionProtocol, slot));
    }
    EXPECT_EQ(g_regionProtocol.reserved29, nullptr);
}

TEST_F(RegionInstallerTest, CommDataPathCarriesOverToRegionsWithoutAFolder)
{
    // 国标 sets a path of its own first, so the 天津 path must come from the second install. 贵州 names
    // no folder and therefore keeps it.
    Install(kGuoBiao);
    Install(kTianJin);
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
    Install(kGuiZhou);
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/天津/CommData.ini");
}

TEST_F(RegionInstallerTest, HeBeiLeavesTheExceptionVariantFlag)
{
    // 山西 raises the flag and 国标 clears it, so 河北 is seen keeping both a 1 and a 0.
    Install(kShanXi);
    Install(kHeBei);
    EXPECT_EQ(g_bExceptionVariant, 1);
    Install(kGuoBiao);
    EXPECT_EQ(g_bExceptionVariant, 0);
    Install(kHeBei);
    EXPECT_EQ(g_bExceptionVariant, 0);
}

TEST_F(RegionInstallerTest, AChangeOfRegionDoesNotCarryTheCompositeMarkOver)
{
    // 山东 marks every B4 it reads composite.
    Install(kShanDong);
    // The body is all zeros, so the 0x10 found afterwards comes from the parser and not from the
    // data.
    const std::vector<unsigned char> b4(110, 0x00);
    g_regionProtocol.ParseB4(&g_b4Record, b4.data(), static_cast<int>(b4.size()));
    ASSERT_EQ(g_b4Record.bytes[B4Record::tradeType], 0x10);
    Install(kShanXi);
    // The record is a global that the slot table does not cover, so the install itself has to
    // clear the mark. Otherwise the next region would start with a composite trade type.
    EXPECT_EQ(g_b4Record.bytes[B4Record::tradeType], 0x00);
}

TEST_F(RegionInstallerTest, TheB5WriteTimeFlagGoesWithTheB5Parsers)
{
    // 浙江 installs no B5 parser: the one before it stays, and so does its
    // flag.
    const struct {
        int item;
        int flag;
    } steps[] = {{kBeiJing, 1}, {kZheJiang, 1}, {kGuoBiao, 0}, {kZheJiang, 0}, {kHeBei, 1}};
    // 浙江 comes once after a parser with the flag and once after one without, so a fixed value of
    // either kind would fail. The steps depend on their order.
    for (const auto& step : steps) {
        Install(step.item);
        EXPECT_EQ(g_bB5WriteTime, step.flag) << FindVariant(step.item)->text;
    }
}

TEST_F(RegionInstallerTest, OneStartByteRegionsSetTheFlagAndTheOthersClearIt)
{
    Install(kFuJianShengBiao);
    EXPECT_EQ(g_bSingleByteStx, 1);
    EXPECT_EQ(g_bSkipAfterB6, 1);
    Install(kGuoBiao);
    EXPECT_EQ(g_bSingleByteStx, 0);
    EXPECT_EQ(g_bSkipAfterB6, 0);
    // The flag is 0 again at this point, so the 1 must come from 安徽.
    Install(kAnHui);
    EXPECT_EQ(g_bSingleByteStx, 1);
}

TEST_F(RegionInstallerTest, ResetFrameOptionsLeavesTheBoxesEnabledStateAndTheChoices)
{
    // The boxes start with opposite enabled states, so a reset that forced either value on both
    // would fail.
    options.exceptionHandling.checked = true;
    options.exceptionHandling.enabled = true;
    options.recordRead.checked = true;
    options.recordRead.enabled = false;
    options.optionButtons[kExcC9].checked = true;
    // 3 is the value the chosen kExcC9 button stores. The reset unchecks the button but keeps this
    // number, so the frame choice outlasts what the buttons show.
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

// -1 and kRegionCount are the values just outside both ends of the list. SetUp emptied the table,
// so UnitInSlot must still give -1 for each slot.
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
    // The name looked up is not always the text shown: 天津 is found as 京津冀, while its own shown
    // name falls back to item 0. A trailing space is enough to miss, as 山西 shows.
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
        // No case expects item 5, so a fallback to item 0 has to be an actual move and not a
        // selection left alone.
        options.SelectRegionItem(5);
        SelectRegionByName(options, c.name);
        EXPECT_EQ(options.regionSelection, c.item);
        EXPECT_EQ(options.regionText, c.shown);
    }
}

}  // namespace
