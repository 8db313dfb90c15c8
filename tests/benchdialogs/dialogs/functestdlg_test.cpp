/*
 * Checks the performance-test dialog: what opening it clears, what OK stores, how bad counts are
 * refused, and which boxes open or tick others. Results are read from globals such as
 * g_perfTestConfig and the trade counters, so the fixtures put them back after each test. The
 * plain fixture needs no link, while the second one connects a simulated controller and has the
 * test thread answer the frames that setting MAC2 sends. That exchange runs beside the window
 * thread, so those tests must pump events before they look at its outcome.
 */
#include "benchdialogs/dialogs/functestdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "benchdialogs/dialogs/disttestitemdlg.h"
#include "engine/trade/tradestate.h"
#include "perftest/perftest.h"
#include "support/messagerecorder.h"
#include "support/tempworkdir.h"
#include "tests/benchdialogs/dialogs/dialogapplication.h"
#include "tests/engine/tradefixture.h"

using namespace engine::trade;
using namespace perftest;

namespace {

using Texts = std::vector<std::string>;
using tradetest::Bytes;
using tradetest::kPatienceMs;

// Frame bodies of the test-mode exchange: the last byte of the 0x31 command is 0x21 to enter the
// mode and 0x20 to leave it. The controller gives the same 0x41 answer to both.
const Bytes kEnter = {0x31, 0xE2, 0x21};
const Bytes kLeave = {0x31, 0xE2, 0x20};
const Bytes kTestModeAnswer = {0x41, 0xE2, 0x00};

QCheckBox* Box(const CFuncTest& dialog, int id)
{
    return dialog.findChild<QCheckBox*>(QString::number(id));
}

QLineEdit* Edit(const CFuncTest& dialog, int id)
{
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

QPushButton* Button(const CFuncTest& dialog, int id)
{
    return dialog.findChild<QPushButton*>(QString::number(id));
}

// Collects the indexes whose flag is non-zero, so one comparison shows both that the wanted tests
// are on and that no other is.
std::set<int> EnabledTests()
{
    std::set<int> enabled;
    for (int index = 0; index < kPerfTestEnableCount; ++index)
        if (g_perfTestConfig.byEnable[index].load() != 0)
            enabled.insert(index);
    return enabled;
}

// Runs the window thread's events until the condition holds.
template <typename Condition>
bool PumpUntil(Condition condition)
{
    // A steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the deadline in each round, so one that already holds succeeds without any
    // event being processed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QApplication::processEvents();
        // The short sleep leaves the processor to the worker threads whose result is awaited,
        // instead of spinning on an empty event queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class FuncTestDialogTest : public ::testing::Test {
protected:
    FuncTestDialogTest()
    {
        // A widget cannot be created without an application object, so it has to exist before a
        // test body builds its dialog.
        dialogtest::Application();
        ResetTestConfig();
    }
    ~FuncTestDialogTest() override
    {
        ResetTestConfig();
        // The trade counters are cleared by hand in addition to the configuration, because one
        // test sets them to 12 and 11 and keeps them there in one of its passes.
        g_nTradeTotal = 0;
        g_nTradeSuccess = 0;
    }

    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
};

TEST_F(FuncTestDialogTest, OpeningStopsEveryTestAndShowsTheDefaultCounts)
{
    // Values other than the expected ones are planted before the dialog is built; otherwise the
    // zeros checked below would prove nothing about the opening.
    g_perfTestConfig.byEnable[kTestTac] = 1;
    g_perfTestConfig.nTacCount = 10;
    g_perfTestConfig.nMac2Check = 1;

    CFuncTest dialog;
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "136");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "RSU性能测试");
    EXPECT_EQ(EnabledTests(), std::set<int>{});
    EXPECT_EQ(g_perfTestConfig.nTacCount, 0);
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
    EXPECT_TRUE(g_hCtrlModeEvent.IsCreated());
    EXPECT_TRUE(g_hMac2ConfEvent.IsCreated());

    const std::vector<std::pair<int, std::string>> counts = {
        {1098, "10000"}, {1099, "1000"}, {1100, "20"}, {1105, "10"}, {1106, "10"}};
    for (const auto& [id, text] : counts)
        EXPECT_EQ(Edit(dialog, id)->text().toStdString(), text) << id;
    auto* mac2 = dialog.findChild<QComboBox*>("1104");
    ASSERT_EQ(mac2->count(), 2);
    EXPECT_EQ(mac2->itemText(0).toStdString(), "不校验");
    EXPECT_EQ(mac2->itemText(1).toStdString(), "校验");
    EXPECT_EQ(mac2->currentIndex(), 0);
    EXPECT_EQ(Button(dialog, 1103)->text().toStdString(), "设置MAC2");
    // Box 1090 is disabled for the user, yet a program can still tick it, which the next test does
    // to reach index 8.
    EXPECT_FALSE(Box(dialog, 1090)->isEnabled());
    for (int id : {1101, 1015, 1016, 1175})
        EXPECT_FALSE(Button(dialog, id)->isVisible()) << id;
    EXPECT_TRUE(Button(dialog, 1)->isDefault());
    for (int id = 1082; id <= 1097; ++id)
        EXPECT_FALSE(Box(dialog, id)->isChecked()) << id;
}

// Box numbers and flag indexes do not run in parallel: 1091 goes to 9, 1102 to 10, 1092 to 11, and
// 1093 jumps to 19. Each pass builds a new dialog, whose opening clears the flags of the pass
// before, so the set holds just the index of the box under test.
TEST_F(FuncTestDialogTest, OkEnablesEachTickedTestAtItsIndex)
{
    // 1096 and 1097 only open their tests; their state is not kept.
    const std::vector<std::pair<int, std::set<int>>> cases = {
        {1082, {0}},  {1083, {1}},  {1084, {2}},  {1085, {3}},  {1086, {4}},  {1087, {5}},
        {1088, {6}},  {1089, {7}},  {1090, {8}},  {1091, {9}},  {1102, {10}}, {1092, {11}},
        {1094, {12}}, {1095, {13}}, {1093, {19}}, {1096, {}},   {1097, {}},
    };
    for (const auto& [id, enabled] : cases) {
        CFuncTest dialog;
        // setChecked changes the state without emitting clicked, so ticking 1095 to 1097 this way
        // does not open the windows that a click on them asks for.
        Box(dialog, id)->setChecked(true);
        Button(dialog, CFuncTest::kOk)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << id;
        EXPECT_EQ(EnabledTests(), enabled) << id;
        EXPECT_EQ(g_perfTestConfig.nEnableIndex, 18);
    }
    EXPECT_EQ(messages_.texts(), Texts{});
}

TEST_F(FuncTestDialogTest, OkStoresTheCountsAndStartsTheRunAfresh)
{
    for (bool tradeStability : {false, true}) {
        // Set before the dialog is built, so the pass without the trade-stability box also shows
        // that neither opening nor OK clears these totals: 12 and 11 survive it.
        g_nTradeTotal = 12;
        g_nTradeSuccess = 11;
        CFuncTest dialog;
        // Marked after the dialog is built, so the zeros found later must come from OK and not
        // from the opening.
        for (auto& passed : g_testPassCounts)
            passed = 3;
        g_bVstSeen = 1;
        // The texts cover what the parser lets through: a leading space, a plus sign, the smallest
        // count 1 and the largest 65535. " 65535" is stored as 65535 and "+30" as 30.
        const std::vector<std::pair<int, std::string>> typed = {
            {1098, "500"}, {1099, " 65535"}, {1100, "1"}, {1105, "+30"}, {1106, "7"}};
        for (const auto& [id, text] : typed)
            Edit(dialog, id)->setText(QString::fromStdString(text));
        Box(dialog, CFuncTest::kTradeStabBox)->setChecked(tradeStability);
        Box(dialog, CFuncTest::kTradeTimeBox)->setChecked(true);
        Button(dialog, CFuncTest::kOk)->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const PerfTestConfig& config = g_perfTestConfig;
        EXPECT_EQ((std::vector<int>{config.nTradeStabCount, config.nTradeTimeCount, config.nBootCount,
                                    config.nTestCount, config.nTacCount}),
                  (std::vector<int>{500, 65535, 1, 30, 7}));
        for (const auto& passed : g_testPassCounts)
            EXPECT_EQ(passed, 0);
        EXPECT_EQ(g_bVstSeen, 0);
        // The trade-stability test counts the transactions from its start.
        EXPECT_EQ(g_nTradeTotal, tradeStability ? 0 : 12);
        EXPECT_EQ(g_nTradeSuccess, tradeStability ? 0 : 11);
    }
}

// The counts are taken in the order 1098, 1099, 1100, 1105, 1106, and the first bad one ends the
// run. It is stored as 0, those before it keep what was typed, and those after it still hold the 0
// from the opening. With "65536" in 1100 the result is therefore 11, 12, 0, 0, 0. No flag is set
// on a refusal, although the TAC box is ticked.
TEST_F(FuncTestDialogTest, ABadCountIsRefusedAndTheDialogStaysOpen)
{
    const std::string trades = "请输入正确有效的交易次数";
    const std::string tests = "请输入正确有效的测试次数";
    struct Case {
        int edit;
        std::string text;
        std::string message;
        std::vector<int> stored;  // 1098, 1099, 1100, 1105, 1106
    };
    // The message depends on the field: 1098, 1099 and 1100 ask for a valid number of
    // transactions, 1105 and 1106 for a valid number of tests.
    const std::vector<Case> cases = {
        {1105, "0", tests, {11, 12, 13, 0, 0}},
        {1106, "-1", tests, {11, 12, 13, 14, 0}},
        {1098, "abc", trades, {0, 0, 0, 0, 0}},
        {1100, "65536", trades, {11, 12, 0, 0, 0}},
        {1099, "", trades, {11, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CFuncTest dialog;
        dialog.show();
        const std::vector<std::pair<int, std::string>> typed = {
            {1098, "11"}, {1099, "12"}, {1100, "13"}, {1105, "14"}, {1106, "15"}};
        for (const auto& [id, text] : typed)
            Edit(dialog, id)->setText(QString::fromStdString(text));
        // Overwrites one of the five good values, so each case has exactly one bad field.
        Edit(dialog, c.edit)->setText(QString::fromStdString(c.text));
        Box(dialog, CFuncTest::kTacBox)->setChecked(true);
        // A recorder of its own for each pass, so the comparison sees this refusal's message
        // without those of earlier cases.
        testsupport::MessageRecorder messages;
        Button(dialog, CFuncTest::kOk)->click();

        EXPECT_EQ(messages.texts(), Texts{c.message}) << c.edit << " '" << c.text << "'";
        EXPECT_TRUE(dialog.isVisible()) << c.edit;
        EXPECT_EQ(EnabledTests(), std::set<int>{}) << c.edit;
        const PerfTestConfig& config = g_perfTestConfig;
        EXPECT_EQ((std::vector<int>{config.nTradeStabCount, config.nTradeTimeCount, config.nBootCount,
                                    config.nTestCount, config.nTacCount}),
                  c.stored)
            << c.edit << " '" << c.text << "'";

        // Put right, OK goes through.
        Edit(dialog, c.edit)->setText("9");
        Button(dialog, CFuncTest::kOk)->click();
        EXPECT_FALSE(dialog.isVisible()) << c.edit;
        EXPECT_EQ(EnabledTests(), std::set<int>{kTestTac}) << c.edit;
    }
}

TEST_F(FuncTestDialogTest, CancelLeavesEveryTestStopped)
{
    // Planted before the opening, so the empty set at the end covers a flag from an earlier run as
    // well as the box ticked here.
    g_perfTestConfig.byEnable[kTestTradeStability] = 1;
    CFuncTest dialog;
    dialog.show();
    Box(dialog, CFuncTest::kTacBox)->setChecked(true);
    Button(dialog, CFuncTest::kCancel)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(EnabledTests(), std::set<int>{});
}

// The interference items are chosen in their own dialog, opened from this
// one; neither OK nor Cancel here touches a flag that has no box here.
TEST_F(FuncTestDialogTest, ClosingKeepsTheInterferenceItemsChosenInTheirDialog)
{
    // The flag indexes that have a box in this dialog. Index 14 to 18 and those above 19 are
    // outside its reach and must come through a close unchanged.
    const std::set<int> boxedHere = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19};
    const std::vector<std::pair<int, std::set<int>>> cases = {
        {CFuncTest::kOk, {kTestTac, kTestInterference}},
        {CFuncTest::kCancel, {kTestInterference}},
    };
    for (const auto& [button, enabled] : cases) {
        CFuncTest dialog;
        dialog.show();
        // The click further down does not return while the items dialog is open, so the code that
        // fills it in is queued first and runs inside that dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto* items = qobject_cast<CDistTestItem*>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda returns from the lambda alone; the check of chosenThere
            // after the click is what ends the test when the flag was not set.
            ASSERT_NE(items, nullptr);
            items->findChild<QCheckBox*>("1178")->setChecked(true);
            items->findChild<QLineEdit*>("1180")->setText("5");
            items->findChild<QLineEdit*>("1182")->setText("200");
            items->findChild<QPushButton*>("1")->click();
        });
        Box(dialog, CFuncTest::kInterferenceBox)->click();
        // A snapshot taken after the items dialog has closed and before this one does, so any
        // later difference is due to OK or Cancel.
        std::array<unsigned char, kPerfTestEnableCount> chosenThere{};
        for (int index = 0; index < kPerfTestEnableCount; ++index)
            chosenThere[index] = g_perfTestConfig.byEnable[index];
        ASSERT_EQ(chosenThere[kTestInterference], 1);

        Box(dialog, CFuncTest::kTacBox)->setChecked(true);
        Button(dialog, button)->click();
        EXPECT_FALSE(dialog.isVisible()) << button;
        for (int index = 0; index < kPerfTestEnableCount; ++index) {
            if (boxedHere.contains(index))
                continue;
            EXPECT_EQ(g_perfTestConfig.byEnable[index], chosenThere[index]) << button << " " << index;
        }
        // OK adds the TAC flag to the interference flag, while Cancel leaves the interference flag
        // alone: a choice made in the other dialog is not undone here.
        EXPECT_EQ(EnabledTests(), enabled) << button;
        EXPECT_EQ(g_perfTestConfig.nInterferenceCount, 5);
        EXPECT_EQ(g_perfTestConfig.nInterferenceInterval, 200);
    }
}

// click is used instead of setChecked because the linked ticks follow the user's action. The
// communication-data box brings 1083, 1084, 1086, 1087, 1088 and 1102; the air-frame box brings
// 1085 and 1086. Clearing either takes its boxes back, except 1102, which stays ticked through the
// rest of the test.
TEST_F(FuncTestDialogTest, TheDataProtocolTestsTickTheCardTestsTheyRestOn)
{
    CFuncTest dialog;
    const auto ticked = [&] {
        std::set<int> ids;
        for (int id : {1083, 1084, 1085, 1086, 1087, 1088, 1102})
            if (Box(dialog, id)->isChecked())
                ids.insert(id);
        return ids;
    };
    Box(dialog, CFuncTest::kCommDataBox)->click();
    EXPECT_EQ(ticked(), (std::set<int>{1083, 1084, 1086, 1087, 1088, 1102}));
    // Clearing it leaves the plate binding as it is.
    Box(dialog, CFuncTest::kCommDataBox)->click();
    EXPECT_EQ(ticked(), std::set<int>{1102});

    Box(dialog, CFuncTest::kAirFrameBox)->click();
    EXPECT_EQ(ticked(), (std::set<int>{1085, 1086, 1102}));
    Box(dialog, CFuncTest::kAirFrameBox)->click();
    EXPECT_EQ(ticked(), std::set<int>{1102});
}

// Without a link the two stability tests cannot enter their test mode and
// open nothing; the interference items open whatever the link. The boxes
// keep their ticks, and OK stores only the interface-stability one.
TEST_F(FuncTestDialogTest, TheStabilityBoxesOpenTheirTests)
{
    g_nTransport = 0;
    CFuncTest dialog;
    std::vector<std::string> opened;
    // Must cope with finding no modal window, since two of the three boxes open none. It records
    // the object name before closing, so the list tells which windows came up: just "142", for
    // three clicks.
    const auto closeWhatOpened = [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog) {
            opened.push_back(modal->objectName().toStdString());
            modal->close();
        }
    };
    for (int id : {1095, 1096, 1097}) {
        QTimer::singleShot(0, closeWhatOpened);
        Box(dialog, id)->click();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"142"}));
    for (int id : {1095, 1096, 1097})
        EXPECT_TRUE(Box(dialog, id)->isChecked()) << id;
    Button(dialog, CFuncTest::kOk)->click();
    EXPECT_EQ(EnabledTests(), std::set<int>{kTestInterfaceStability});
}

TEST_F(FuncTestDialogTest, WithoutALinkSettingMac2SaysNothing)
{
    g_nTransport = 0;
    CFuncTest dialog;
    // Index 1 asks for checking, so the 0 expected at the end shows that a mere selection is not
    // stored when the controller never confirmed it.
    dialog.findChild<QComboBox*>("1104")->setCurrentIndex(1);
    Button(dialog, CFuncTest::kSetMac2Button)->click();
    // The button becomes usable again once the attempt has ended, which makes it the signal to
    // wait for before concluding that no message came.
    ASSERT_TRUE(PumpUntil([&] { return Button(dialog, CFuncTest::kSetMac2Button)->isEnabled(); }));
    EXPECT_EQ(messages_.texts(), Texts{});
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
}

// A connected bench whose trade thread passes the controller's answers on.
class FuncTestMac2Test : public tradetest::TradeTest {
protected:
    FuncTestMac2Test() { dialogtest::Application(); }
    ~FuncTestMac2Test() override { ResetTestConfig(); }
};

// Follows one complete exchange: enter test mode, set the mode with 0x32, leave test mode, each
// answered before the next is awaited. nMac2Check becomes 1 after the last answer and then
// survives OK.
TEST_F(FuncTestMac2Test, TheControllerTakesTheModeWhileTheWindowStaysLive)
{
    Connect();
    auto dialog = std::make_unique<CFuncTest>();
    dialog->show();
    dialog->findChild<QComboBox*>("1104")->setCurrentIndex(1);
    Button(*dialog, CFuncTest::kSetMac2Button)->click();

    // The click has returned: this thread, the window's, plays the
    // controller, so a wait on it would have run out unanswered.
    auto enter = rsu_->WaitFrameOfType(0x31, kPatienceMs);
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->body, kEnter);
    // Both buttons are locked while the exchange runs, so it can be neither started twice nor cut
    // short by OK.
    EXPECT_FALSE(Button(*dialog, CFuncTest::kSetMac2Button)->isEnabled());
    EXPECT_FALSE(Button(*dialog, CFuncTest::kOk)->isEnabled());
    ASSERT_TRUE(rsu_->Send(kTestModeAnswer));
    auto mac2 = rsu_->WaitFrameOfType(0x32, kPatienceMs);
    ASSERT_TRUE(mac2);
    // The body is 34 bytes long: the six of the head followed by 28 zeros. Comparing the whole
    // vector checks the padding and the length too.
    Bytes expected(34, 0x00);
    const Bytes head = {0x32, 0x8F, 0x01, 0x01, 0x00, 0x01};
    std::copy(head.begin(), head.end(), expected.begin());
    EXPECT_EQ(mac2->body, expected);
    ASSERT_TRUE(rsu_->Send({0x42, 0x8F, 0x00}));
    auto leave = rsu_->WaitFrameOfType(0x31, kPatienceMs);
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->body, kLeave);
    ASSERT_TRUE(rsu_->Send(kTestModeAnswer));

    // Sending the last answer is not enough: this thread is also the window's, and the dialog
    // finishes its work only when its events are processed.
    ASSERT_TRUE(PumpUntil([&] { return Button(*dialog, CFuncTest::kSetMac2Button)->isEnabled(); }));
    EXPECT_EQ(messages_.texts(), Texts{});
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 1);
    Button(*dialog, CFuncTest::kOk)->click();
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 1);

    // The next opening forgets it until the controller confirms it again.
    dialog = std::make_unique<CFuncTest>();
    // The new dialog is constructed before the old one is destroyed, and its constructor already
    // sets the value back to 0.
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
}

// Nothing answers the enter command here, so the attempt has to run into its time limit. A reject
// during that time is held back and carried out after the failure message, with Rejected as the
// result.
TEST_F(FuncTestMac2Test, ASilentControllerIsReportedAndAClosingWaitsForIt)
{
    Connect();
    CFuncTest dialog;
    dialog.show();
    Button(dialog, CFuncTest::kSetMac2Button)->click();
    // Escape or the window's close while the controller is asked.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    ASSERT_TRUE(PumpUntil([&] { return !messages_.texts().empty(); }));
    EXPECT_EQ(messages_.texts(), Texts{"配置控制器测试模式失败"});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The enter command is the only frame sent: after an unanswered enter, neither the 0x32
    // command nor a leave follows.
    EXPECT_EQ(FramesUntilQuiet(100), std::vector<Bytes>{kEnter});
    EXPECT_EQ(g_perfTestConfig.nMac2Check, 0);
}

}  // namespace
