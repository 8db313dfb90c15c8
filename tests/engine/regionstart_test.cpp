/*
 * Runs ApplyRegionAndStart with hooks in place of the threads and of the program's end, and checks
 * what it does in which order. The sequence is to stop the running trade thread, install the
 * region, apply the settings, then start either the trade thread or the transparent channel. Wrong
 * station information ends the run before any start. Some hooks also copy the state they find,
 * because part of it is changed back before the call returns.
 */
#include "engine/session/regionstart.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/registry/variantregistry.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradestate.h"
#include "framelog/programend.h"
#include "link/linkfacade.h"
#include "protocol/regionprotocol.h"
#include "protocol/transparentchannel/records.h"
#include "protocol/variantflags.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::session;

namespace {

// Region-list items of the transparent-channel regions and of 浙江.
constexpr int kHeNanItem = 20, kZheJiangItem = 21, kAnHuiItem = 23;

// Records the hooks' calls with what the bench looked like at that moment.
class ApplyRegionTest : public ::testing::Test {
protected:
    // The counters, trade state and region index start at values that a run must replace, so a
    // missing reset shows.
    void SetUp() override
    {
        g_regionProtocol = CRegionProtocol{};
        g_nTradeTotal = 12;
        g_nTradeSuccess = 7;
        g_bSingleByteStx = 1;
        g_byTradeState = 0xB5;
        g_nRegionIndex = -5;

        RegionStartHooks hooks;
        hooks.stopTradeThread = [this] { calls.push_back("stop"); };
        hooks.startTradeThread = [this] {
            calls.push_back("trade thread");
            // Copied during the call, since the list text is put back to the user's choice by the
            // time the test can look.
            shownWhileStarting = options.regionText;
            stateWhileStarting = g_byTradeState;
        };
        hooks.startTransparentChannel = [this] {
            calls.push_back("transparent channel");
            powerWhileStarting = g_byF0Fields[kF0PowerLevel];
        };
        SetRegionStartHooks(std::move(hooks));
        // The hook only notes the exit code and returns, so the test process survives and can see
        // whether anything is started afterwards.
        framelog::SetEndProgramHook([this](int code) { calls.push_back("end " + std::to_string(code)); });
    }

    void TearDown() override
    {
        // The hooks capture this fixture, so they must be gone before it is destroyed; a later
        // call would reach a dead object.
        SetRegionStartHooks({});
        framelog::SetEndProgramHook(nullptr);
    }

    testsupport::TempWorkDir dir;
    testsupport::MessageRecorder messages;
    OptionsModel options;
    std::vector<std::string> calls;
    unsigned char powerWhileStarting = 0;
    std::string shownWhileStarting;
    unsigned char stateWhileStarting = 0;
};

TEST_F(ApplyRegionTest, InstallsReadsSettingsAndStartsTheTradeThread)
{
    options.antenna.checked = true;
    options.saveAllLog.checked = true;
    options.powerLevelIndex = 31;
    options.SelectRegionItem(9);  // 江西Hollin: one start byte

    ApplyRegionAndStart(options);

    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "trade thread"}));
    EXPECT_EQ(g_byF0Fields[kF0PowerLevel], 31);
    EXPECT_EQ(options.m_nAntennaCheck, 1);
    EXPECT_EQ(options.m_nLaneModeCheck, 0);
    EXPECT_EQ(options.m_nSaveAllCheck, 1);
    EXPECT_EQ(g_nTradeTotal, 0);
    EXPECT_EQ(g_nTradeSuccess, 0);
    EXPECT_EQ(g_bSingleByteStx, 1);
    EXPECT_EQ(g_bSkipAfterB6, 1);
    EXPECT_EQ(g_nRegionIndex, 9);
    // SetUp left 0xB5, so the state was set to idle before the thread started. A thread started
    // earlier could act on the old trade's state.
    EXPECT_EQ(stateWhileStarting, kTradeStateIdle);
    // This test writes no Config.ini, so the period is the one used without a setting.
    EXPECT_EQ(g_nCyclicPeriod, 1000);
    EXPECT_EQ(options.regionSelection, 9);
}

TEST_F(ApplyRegionTest, ARegionWithoutOneStartByteClearsTheFlag)
{
    options.SelectRegionItem(0);
    ApplyRegionAndStart(options);
    EXPECT_EQ(g_bSingleByteStx, 0);
}

// The power level reaches the F0 fields before the family starts; 浙江
// runs the C/B thread.
TEST_F(ApplyRegionTest, TransparentRegionsStartTheirFamilyWithThePowerLevelInPlace)
{
    const struct {
        int item;
        std::vector<std::string> calls;
    } cases[] = {
        {kHeNanItem, {"stop", "transparent channel"}},
        {kAnHuiItem, {"stop", "transparent channel"}},
        {kZheJiangItem, {"stop", "trade thread"}},
    };
    options.powerLevelIndex = 31;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The cases share one fixture, so the calls of the previous region must be dropped first.
        calls.clear();
        options.SelectRegionItem(c.item);
        ApplyRegionAndStart(options);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(g_nRegionIndex, c.item);
        EXPECT_EQ(g_byF0Fields[kF0PowerLevel], 31);
    }
    // Only the transparent channel hook writes this, so it holds the reading from 安徽; the 浙江 case
    // does not touch it.
    EXPECT_EQ(powerWhileStarting, 31);
}

TEST_F(ApplyRegionTest, AnAreaSignMovesTheListOnlyWhileTheSettingsAreApplied)
{
    // The station section has to be complete and valid here, or the run would end before a thread
    // starts. The sign 京津冀 stands for the 天津 item.
    dir.WriteFile("Config.ini",
                  "[AREA]\narea_sign=京津冀\n"
                  "[stationinfo]\n"
                  "CardDivFactor=11 22 33 44 55 66 77 88\nOBUDivFactor=B1 B1 BE A9 B1 B1 BE A9\n"
                  "net_num=11 01\nserial_num=00 00 00 00\nchannel_num=4\ncost_money=00 00 00 01\n"
                  "station_num=00 01\nsign_num=11 22 33 44 55 66 77 88 99\nstaff_num=01 02 03\nclass_num=88\n");
    options.SelectRegionItem(0);

    ApplyRegionAndStart(options);

    // The region installed is the one chosen in the list, 国标, and its data path stays. The sign
    // changes only the text shown while the thread starts, and the selection returns to 0
    // afterwards.
    EXPECT_EQ(g_nRegionIndex, 0);
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/国标/CommData.ini");
    EXPECT_EQ(shownWhileStarting, "天津");
    EXPECT_EQ(options.regionSelection, 0);
    EXPECT_EQ(options.regionText, "国标");
}

TEST_F(ApplyRegionTest, InvalidStationInformationEndsTheProgramWithoutAThread)
{
    // The section has a single key, written without the space between bytes that the valid file
    // above uses.
    dir.WriteFile("Config.ini", "[stationinfo]\nnet_num=1101\n");
    options.SelectRegionItem(0);

    ApplyRegionAndStart(options);

    EXPECT_EQ(messages.texts(), std::vector<std::string>{"配置文件中站点信息有误，请核对内容"});
    // Nothing follows the end, although the hook returned: the function itself must stop there.
    // The old trade thread has already been stopped by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "end 0"}));
    // Still the value from SetUp, so the end comes before the trade state is reset to idle.
    EXPECT_EQ(g_byTradeState, 0xB5);
}

TEST_F(ApplyRegionTest, WithNoRegionChosenNothingIsInstalled)
{
    options.SelectRegionItem(-1);
    // A path set beforehand shows that no region overwrote it. The trade thread starts all the
    // same, with -1 as the region index.
    options.m_strCommDataPath = "./Protocol/北京/CommData.ini";

    ApplyRegionAndStart(options);

    EXPECT_EQ(g_nRegionIndex, -1);
    EXPECT_EQ(options.m_strCommDataPath, "./Protocol/北京/CommData.ini");
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "trade thread"}));
    EXPECT_EQ(options.regionSelection, -1);
}

}  // namespace
