/*
 * Checks how ProcessLocationFrame turns the raw bytes of a received frame into an ordered list of
 * control edits, a message box text and log lines. Tests script a frame, run it through
 * LocationBody and AsReceived, and compare the returned result; log lines, the beacon id and the
 * sample counters are read back from shared state. That state outlives a single test, so the
 * fixture resets it both before and after each one. The area limits, counters and beacon id are
 * touched under g_locationMutex.
 */
#include "benchdialogs/location/locationtest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "benchdialogs/location/locationframe.h"
#include "benchdialogs/location/locationframebuilder.h"
#include "framelog/logdisplay.h"
#include "framelog/logfiles.h"

namespace locationtest {
namespace {

using Edits = std::vector<std::pair<int, std::string>>;

class LocationFrameTest : public ::testing::Test {
protected:
    LocationFrameTest()
    {
        framelog::ResetLogState();
        ResetLocationTest();
        // Set after both resets, so that neither can overwrite it. The builder's default position,
        // 1.50 and 3.20, lies inside this area.
        SetArea({-10.0f, 10.0f, -10.0f, 10.0f});
    }
    ~LocationFrameTest() override
    {
        ResetLocationTest();
        framelog::ResetLogState();
    }

    // The order is x minimum, x maximum, y minimum, y maximum, in the unit the edits show: {-1, 1,
    // 2, 8} accepts a scripted x of 100, shown as 1.00, and a y of 800, shown as 8.00.
    static void SetArea(std::array<float, 4> limits)
    {
        std::lock_guard lock(g_locationMutex);
        g_fAreaLimits = limits;
    }

    static LocationFrameResult Process(const ScriptedLocationFrame& scripted)
    {
        const Bytes frame = AsReceived(LocationBody(scripted));
        return ProcessLocationFrame(frame.data(), static_cast<int>(frame.size()));
    }

    // Text lines of the frame log, without their time stamps.
    static std::vector<std::string> LogTexts()
    {
        std::vector<std::string> texts;
        // Only the text after the first "]  " is kept, since the time before it changes from run
        // to run. Reading must also empty the list: the table test below calls this after each
        // case and expects that case's lines alone.
        for (const framelog::DisplayLine& line : framelog::TakeDisplayLines())
            texts.push_back(line.text.substr(line.text.find("]  ") + 3));
        return texts;
    }
};

TEST_F(LocationFrameTest, AFrameShowsItsSamplesSpreadsMeanAnglesPositionAndBlocks)
{
    ScriptedLocationFrame scripted;
    scripted.horizontal = {100, 102};
    scripted.vertical = {0, 2048};
    // Means travel as hundredths in four signed bytes. 9012 is shown as 90.12; -1234 goes out as
    // FF FF FB 2E and has to come back as -12.34, which an unsigned read would break.
    scripted.horizontalMean = 9012;
    scripted.verticalMean = -1234;
    const LocationFrameResult result = Process(scripted);
    // The comparison covers the order of the edits as well as their texts; other tests rely on it
    // when they index the list or count how far a frame got.
    EXPECT_EQ(result.edits, (Edits{{1151, "00 64 00 66 \n"},
                                   {1154, "0.03"},
                                   {1152, "00 00 08 00 \n"},
                                   {1155, "31.64"},
                                   {1156, "90.12"},
                                   {1157, "-12.34"},
                                   {1070, "1.50"},
                                   {1148, "3.20"},
                                   {1173, "11 22 33 44 55 \n"},
                                   {1172, "a1 a2 \n"}}));
    EXPECT_EQ(result.message, "");
    EXPECT_FALSE(result.cycleButtonText);
    std::lock_guard lock(g_locationMutex);
    // The id is the first four of the five DBF bytes, in the same spaced hex form with its
    // trailing blank.
    EXPECT_EQ(g_strBeaconId, "11 22 33 44 ");
}

TEST_F(LocationFrameTest, WithoutSamplesTheValuesSitRightBehindTheTwoLengths)
{
    ScriptedLocationFrame scripted;
    scripted.horizontalMean = 4000;
    scripted.verticalMean = 12345;
    scripted.position = std::pair<int16_t, int16_t>{-250, 0};
    scripted.dbf = {};
    scripted.dsrc524 = {};
    const Bytes frame = AsReceived(LocationBody(scripted));
    // Three leading bytes, two bytes of type and filler and two zero lengths of two bytes each put
    // the mean at 3 + 2 + 2 + 2 = 9; 4000 is 0x0FA0. This checks the built frame itself before the
    // parser sees it.
    ASSERT_EQ(Bytes(frame.begin() + 9, frame.begin() + 13), (Bytes{0x00, 0x00, 0x0F, 0xA0}));  // mean at 9
    const LocationFrameResult result = ProcessLocationFrame(frame.data(), static_cast<int>(frame.size()));
    // Without samples the spreads stay empty instead of showing 0.00, whereas an empty block still
    // shows its line break.
    EXPECT_EQ(result.edits, (Edits{{1151, ""},
                                   {1154, ""},
                                   {1152, ""},
                                   {1155, ""},
                                   {1156, "40.00"},
                                   {1157, "123.45"},
                                   {1070, "-2.50"},
                                   {1148, "0.00"},
                                   {1173, "\n"},
                                   {1172, "\n"}}));
}

TEST_F(LocationFrameTest, ThePositionIsJudgedAgainstTheArea)
{
    struct Case {
        std::array<float, 4> area;
        std::optional<std::pair<int16_t, int16_t>> position;
        std::string x;
        std::string y;
    };
    // Both limits belong to the area, and x and y are judged separately: 100 with 801 keeps x and
    // rejects only y. An all-zero area accepts just the zero point. A missing position is sent as
    // FF bytes and gets a text of its own, different from the one for a point outside.
    const Case cases[] = {
        {{0, 0, 0, 0}, std::pair<int16_t, int16_t>{0, 0}, "0.00", "0.00"},
        {{0, 0, 0, 0}, std::pair<int16_t, int16_t>{1, -1}, "无效定位", "无效定位"},
        {{-1, 1, 2, 8}, std::pair<int16_t, int16_t>{-100, 800}, "-1.00", "8.00"},
        {{-1, 1, 2, 8}, std::pair<int16_t, int16_t>{101, 199}, "无效定位", "无效定位"},
        {{-1, 1, 2, 8}, std::pair<int16_t, int16_t>{100, 801}, "1.00", "无效定位"},
        {{-1, 1, 2, 8}, std::nullopt, "无效数据", "无效数据"},
    };
    for (const Case& c : cases) {
        SetArea(c.area);
        ScriptedLocationFrame scripted;
        scripted.position = c.position;
        const Edits edits = Process(scripted).edits;
        // Fatal, because the next lines index entries 6 and 7, the x and y edits.
        ASSERT_EQ(edits.size(), 10u);
        EXPECT_EQ(edits[6], std::make_pair(1070, c.x)) << c.x;
        EXPECT_EQ(edits[7], std::make_pair(1148, c.y)) << c.y;
    }
}

TEST_F(LocationFrameTest, OneStartByteMovesEveryFieldWithIt)
{
    ScriptedLocationFrame scripted;
    scripted.horizontal = {100, 102};
    scripted.horizontalMean = 9012;
    Bytes twoStart = AsReceived(LocationBody(scripted));
    // Drops the first FF, so each field sits one byte earlier than in twoStart. Fixed offsets
    // would give different edits.
    Bytes oneStart(twoStart.begin() + 1, twoStart.end());
    const LocationFrameResult expected = ProcessLocationFrame(twoStart.data(), static_cast<int>(twoStart.size()));
    EXPECT_EQ(ProcessLocationFrame(oneStart.data(), static_cast<int>(oneStart.size())).edits, expected.edits);
}

TEST_F(LocationFrameTest, FramesThatDoNotFitAreDroppedOrCutShortWithTheirTexts)
{
    struct Case {
        const char* name;
        ScriptedLocationFrame scripted;
        size_t edits;         // edits shown before the frame ends
        std::string message;  // message box
        std::vector<std::string> log;
    };
    auto with = [](auto change) {
        ScriptedLocationFrame scripted;
        change(scripted);
        return scripted;
    };
    // Sample lengths count bytes, so 1026 means 513 samples. The count is judged before the bytes:
    // 1026 gets the count text although the samples are absent too, while 1024 is exactly 512 and
    // fails only on the missing bytes. A block length of 513 raises a message box and keeps the
    // eight or nine edits made before it; 200 is within that limit but runs past the 37 bytes
    // received, so no edits remain.
    const Case cases[] = {
        {"513 horizontal samples", with([](auto& s) { s.l1 = 1026; }), 0, "",
         {"定位帧采样个数超出缓存（横向513个，纵向0个，最多512个），已丢弃"}},
        {"513 vertical samples", with([](auto& s) { s.horizontal = {1}; s.l2 = 1027; }), 0, "",
         {"定位帧采样个数超出缓存（横向1个，纵向513个，最多512个），已丢弃"}},
        {"512 samples but not their bytes", with([](auto& s) { s.l1 = 1024; }), 0, "",
         {"定位帧数据不完整（收到37字节），已丢弃"}},
        {"a block longer than the frame", with([](auto& s) { s.ld = 200; }), 0, "",
         {"定位帧数据不完整（收到37字节），已丢弃"}},
        {"DBF_DSRC of 513", with([](auto& s) { s.ld = 513; }), 8, "DBF_DSRC数据长度错误，请重新采集", {}},
        {"524_DSRC of 513", with([](auto& s) { s.l5 = 513; }), 9, "524_DSRC数据长度错误，请重新采集", {}},
    };
    for (const Case& c : cases) {
        const LocationFrameResult result = Process(c.scripted);
        EXPECT_EQ(result.edits.size(), c.edits) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(LogTexts(), c.log) << c.name;
    }
}

TEST_F(LocationFrameTest, AFrameUnderTenBytesIsIgnored)
{
    // Nine bytes, one short of the minimum. Such a frame leaves no log line either, unlike the
    // incomplete frames above.
    const Bytes frame = {0xFF, 0xFF, 0x80, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00};
    const LocationFrameResult result = ProcessLocationFrame(frame.data(), static_cast<int>(frame.size()));
    EXPECT_TRUE(result.edits.empty());
    EXPECT_EQ(LogTexts(), std::vector<std::string>{});
}

TEST_F(LocationFrameTest, AFullSeriesStartsAgainInsteadOfTakingEntryOneMillionAndOne)
{
    g_bLocationCycleRun = 1;
    // Far above the two frames processed here, so the target is not reached during the test.
    g_nLocationFrameTarget = 5000;
    {
        // The lock ends with this block, so the test does not hold the mutex while
        // ProcessLocationFrame runs.
        std::lock_guard lock(g_locationMutex);
        g_nAngleSampleCount = kLocationSeriesCapacity;
        g_nPositionSampleCount = kLocationSeriesCapacity;
    }
    Process(ScriptedLocationFrame{});
    {
        std::lock_guard lock(g_locationMutex);
        // The frame that meets a full series empties it and is not stored itself, yet it still
        // counts as taken. The next frame then becomes the first entry.
        EXPECT_EQ(g_nAngleSampleCount, 0);
        EXPECT_EQ(g_nPositionSampleCount, 0);
        EXPECT_EQ(g_nLocationFramesTaken, 1);
    }
    Process(ScriptedLocationFrame{});
    std::lock_guard lock(g_locationMutex);
    EXPECT_EQ(g_nAngleSampleCount, 1);
}

}  // namespace
}  // namespace locationtest
