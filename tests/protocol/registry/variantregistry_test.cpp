#include "protocol/registry/variantregistry.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool IsExceptionButton(OptionButton button)
{
    return button >= kExcC4 && button <= kExcCA;
}

bool OffersButtonIn(ButtonSet set, bool exceptionGroup)
{
    for (int b = 0; b < kOptionButtonCount; ++b) {
        const auto button = static_cast<OptionButton>(b);
        if (HasButton(set, button) && IsExceptionButton(button) == exceptionGroup)
            return true;
    }
    return false;
}

// A logged frame of this type with the variant's start bytes, its fields
// zero.
std::vector<unsigned char> FrameOfType(unsigned char type, int startBytes)
{
    std::vector<unsigned char> frame(startBytes, 0xFF);
    frame.push_back(0x18);
    frame.push_back(type);
    frame.resize(frame.size() + 60, 0x00);
    frame.push_back(static_cast<unsigned char>(0x18 ^ type));
    frame.push_back(0xFF);
    return frame;
}

// The frame types a unit reads or sends through its slots.
std::vector<unsigned char> FrameTypesOf(const CRegionProtocol& unit)
{
    std::vector<unsigned char> types = {0xBB, 0xBC};
    const struct {
        bool filled;
        unsigned char type;
    } slots[] = {
        {unit.ParseB2 != nullptr, 0xB2}, {unit.ParseB3 != nullptr, 0xB3}, {unit.ParseB4 != nullptr, 0xB4},
        {unit.ParseB5 != nullptr, 0xB5}, {unit.ParseB6 != nullptr, 0xB6}, {unit.ParseB7 != nullptr, 0xB7},
        {unit.ParseB8 != nullptr, 0xB8}, {unit.ParseB9 != nullptr, 0xB9}, {unit.BuildC0 != nullptr, 0xC0},
        {unit.BuildC1 != nullptr, 0xC1}, {unit.BuildC2 != nullptr, 0xC2}, {unit.BuildC3 != nullptr, 0xC3},
        {unit.BuildC6 != nullptr, 0xC6},
    };
    for (const auto& slot : slots) {
        if (slot.filled)
            types.push_back(slot.type);
    }
    return types;
}

bool HasLaneSlots(const CRegionProtocol& unit)
{
    return unit.ParseB2 || unit.ParseB4 || unit.BuildC0 || unit.OnB5;
}

TEST(VariantRegistry, HoldsOneDescriptorPerRegionItemInListOrder)
{
    ASSERT_EQ(Variants().size(), static_cast<size_t>(kRegionCount));
    std::set<std::string> texts, signs;
    for (int item = 0; item < kRegionCount; ++item) {
        const VariantDescriptor* variant = FindVariant(item);
        ASSERT_NE(variant, nullptr);
        EXPECT_EQ(variant->item, item);
        EXPECT_EQ(variant, &Variants()[static_cast<size_t>(item)]);
        EXPECT_TRUE(texts.insert(variant->text).second) << variant->text;
        EXPECT_TRUE(signs.insert(variant->areaSign).second) << variant->areaSign;
        // Config.ini's name brings the settings back to the same item.
        EXPECT_EQ(RegionItemByName(variant->areaSign), item);
    }
    EXPECT_EQ(FindVariant(-1), nullptr);
    EXPECT_EQ(FindVariant(kRegionCount), nullptr);
}

TEST(VariantRegistry, DefaultButtonsAreEnabledButtonsOfTheirGroup)
{
    for (const VariantDescriptor& variant : Variants()) {
        SCOPED_TRACE(variant.text);
        const OptionChoices& options = variant.options;
        if (options.exceptionDefault != kNoOptionButton) {
            EXPECT_TRUE(HasButton(options.enabled, options.exceptionDefault));
            EXPECT_TRUE(IsExceptionButton(options.exceptionDefault));
        }
        if (options.recordReadDefault != kNoOptionButton) {
            EXPECT_TRUE(HasButton(options.enabled, options.recordReadDefault));
            EXPECT_FALSE(IsExceptionButton(options.recordReadDefault));
        }
        // A group's box is enabled exactly when the variant offers a frame in
        // it, and a group that offers frames starts on one.
        EXPECT_EQ(options.exceptionCheck, OffersButtonIn(options.enabled, true));
        EXPECT_EQ(options.recordReadCheck, OffersButtonIn(options.enabled, false));
        EXPECT_EQ(options.exceptionDefault != kNoOptionButton, OffersButtonIn(options.enabled, true));
        EXPECT_EQ(options.recordReadDefault != kNoOptionButton, OffersButtonIn(options.enabled, false));
    }
}

TEST(VariantRegistry, UnitsFillTheSlotsTheirFamilyRuns)
{
    for (const VariantDescriptor& variant : Variants()) {
        SCOPED_TRACE(variant.text);
        const CRegionProtocol& unit = variant.unit;
        EXPECT_EQ(unit.reserved29, nullptr);
        EXPECT_TRUE(variant.startBytes == 1 || variant.startBytes == 2);
        // A unit is built with its decoder, and not without it.
        EXPECT_EQ(HasLaneSlots(unit), variant.decodeFrame != nullptr);
        // The handshake and the family's trade thread run on slots 0 to 10
        // and the antenna frame, with the variant's templates.
        const bool transparent = variant.family == Family::TransparentChannel;
        EXPECT_EQ(unit.BuildInit && unit.ParseE0 && unit.BuildF1 && unit.ParseE1 && unit.BuildF8 && unit.ParseE8 &&
                      unit.BuildF9 && unit.ParseE9 && unit.BuildF2 && unit.ParseE2 && unit.BuildF3 &&
                      unit.BuildAntennaOn && variant.installTemplates,
                  transparent);
        if (!HasLaneSlots(unit) || variant.family != Family::Lane)
            continue;
        // What the lane trade thread calls in every transaction. BuildC3
        // may be left to an earlier installer.
        EXPECT_TRUE(unit.ParseB2 && unit.ParseB3 && unit.ParseB4 && unit.ParseB5 && unit.ParseB5Alt);
        EXPECT_TRUE(unit.BuildC0 && unit.BuildC1 && unit.BuildC2 && unit.BuildC6);
        EXPECT_TRUE(unit.IsEntryTransaction && unit.OnB0 && unit.OnB5);
        EXPECT_TRUE(unit.BuildAntennaOn && unit.BuildAntennaOff);
        // The F/E family's slots belong to the transparent channel.
        EXPECT_EQ(unit.BuildInit, nullptr);
        EXPECT_EQ(unit.BuildF1, nullptr);
        // Exception and record-read steps exist where the operator can pick
        // their frames.
        EXPECT_EQ(unit.OnB4Exception != nullptr || unit.OnB5Exception != nullptr,
                  variant.options.exceptionCheck);
        EXPECT_EQ(unit.OnB5ReadRecord != nullptr, variant.options.recordReadCheck);
    }
}

// A long B5 with the variant's start bytes, a good status and every other
// field byte set, so a parser leaves its traces wherever its layout stores.
std::vector<unsigned char> FilledB5(int startBytes)
{
    std::vector<unsigned char> frame(startBytes, 0xFF);
    frame.push_back(0x18);
    frame.push_back(0xB5);
    frame.resize(80, 0x5A);
    frame[static_cast<size_t>(startBytes) + 6] = 0x00;
    return frame;
}

TEST(VariantRegistry, TheWriteTimeFlagSaysWhetherTheB5ParsersStoreIt)
{
    for (const VariantDescriptor& variant : Variants()) {
        SCOPED_TRACE(variant.text);
        const CRegionProtocol& unit = variant.unit;
        if (!unit.ParseB5) {
            EXPECT_FALSE(variant.b5WriteTime);
            continue;
        }
        const std::vector<unsigned char> frame = FilledB5(variant.startBytes);
        for (auto parse : {unit.ParseB5, unit.ParseB5Alt}) {
            B5Record record;
            parse(&record, frame.data(), static_cast<int>(frame.size()));
            const unsigned char* writeTime = record.bytes + B5Record::writeTime;
            EXPECT_EQ(std::any_of(writeTime, writeTime + 4, [](unsigned char b) { return b != 0; }),
                      variant.b5WriteTime);
        }
    }
}

// A frame type a region reads but shows no text for: the pane keeps the
// length line alone.
bool ShownWithoutDecode(const VariantDescriptor& variant, unsigned char type)
{
    return std::string(variant.text) == "云南" && type == 0xB7;
}

TEST(VariantRegistry, DecodersCoverEveryFrameTypeTheUnitReadsOrSends)
{
    const std::string untouched = "untouched";
    for (const VariantDescriptor& variant : Variants()) {
        if (!variant.decodeFrame)
            continue;
        SCOPED_TRACE(variant.text);
        for (unsigned char type : FrameTypesOf(variant.unit)) {
            SCOPED_TRACE(static_cast<int>(type));
            const std::vector<unsigned char> frame = FrameOfType(type, variant.startBytes);
            std::string text = untouched;
            variant.decodeFrame(text, frame.data(), static_cast<int>(frame.size()));
            if (ShownWithoutDecode(variant, type)) {
                EXPECT_EQ(text, untouched);
                continue;
            }
            EXPECT_NE(text, untouched);
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST(VariantRegistry, CommDataPathsLieInTheProtocolFolder)
{
    EXPECT_EQ(CommDataPathOf("湖北"), "./Protocol/湖北/CommData.ini");
    EXPECT_STREQ(FindVariant(13)->commDataFolder, "湖北");  // 武汉 reads 湖北's
    EXPECT_EQ(RegionItemByName("京津冀"), 1);
    EXPECT_EQ(RegionItemByName("湖北"), 0);
}

}  // namespace
