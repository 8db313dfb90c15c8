/*
 * Runs the communication stability dialog over a real TCP link to a simulated RSU, and the device
 * choice dialog by itself. A stored device choice lets the send buttons and the automatic test put
 * frames on the link, which the tests take from rsu_. The RSU's answers raise shared counters that
 * the dialog shows in its cells, so a test waits for them with Eventually. The closing tests
 * follow the threads, the leave command and the trade flag to the end. Counters and flags belong
 * to the process, so ResetTestState runs before and after each test.
 */
#include "benchdialogs/dialogs/commstabtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "benchdialogs/dialogs/testdevconf.h"
#include "engine/trade/tradecontrol.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/socketcommon.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "support/messagerecorder.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"

using namespace engine::trade;

namespace {

using Bytes = std::vector<unsigned char>;
using Texts = std::vector<std::string>;
using testsupport::SimulatedRsu;

constexpr int kPatienceMs = 5000;
const Bytes kEnterTestMode = {0x31, 0xE2, 0x21};
const Bytes kLeaveTestMode = {0x31, 0xE2, 0x20};

// Qt allows one application object per process, so an existing one is used. argc and argv are
// static because QApplication goes on referring to them.
QApplication& Application()
{
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
    return *qApp;
}

// Runs the window's events until the condition holds.
bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The cells change when the window's events run, so waiting without this call would not
        // see an answer arrive.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A missing control is reported with its number before the caller uses the null pointer.
template <typename Widget>
Widget* Find(const QWidget& dialog, int id)
{
    auto* widget = dialog.findChild<Widget*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
}

std::string Text(const QDialog& dialog, int id)
{
    return Find<QLineEdit>(dialog, id)->text().toStdString();
}

void Click(const QDialog& dialog, int id)
{
    Find<QPushButton>(dialog, id)->click();
}

// sendEvent hands the key straight to the dialog, whatever has the focus, and returns once it is
// handled, so the effect can be checked on the next line.
void PressKey(QDialog& dialog, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
}

// Puts the shared test state back to its resting values. The receive flag rests at 1, unlike the
// others: leaving by the exit button turns it to 0 and the trade flag to 1, and neither may reach
// the next test.
void ResetTestState()
{
    ClearCommStabCounts();
    for (auto& byte : g_byTestDevices)
        byte = 0;
    g_bTestDevicesSet = 0;
    g_bCommStabAutoRun = 0;
    g_bCommStabRecvRun = 1;
    g_bTradeRun = 0;
}

// Dialog 138 over a real TCP link to the simulated RSU, in a working folder
// of its own.
class CommStabDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application();
        framelog::ResetLogState();
        ASSERT_TRUE(framelog::InitLogFiles());
        ResetTestState();
        rsu_ = SimulatedRsu::Tcp();
        g_nTransport = 1;
        ASSERT_EQ(rsulink::NetConnectTcp("127.0.0.1", rsu_->Port()), 0);
        // The connect call speaks for the bench's end; the RSU must have taken the connection too
        // before a test counts on its frames.
        ASSERT_TRUE(rsu_->WaitConnected(kPatienceMs));
    }

    void TearDown() override
    {
        // The trade thread uses the link, so it is stopped before the link is closed. A dialog
        // local to the test is already destroyed here, while the link was still up.
        StopTradeThread();
        rsulink::NetClose(1);
        framelog::ResetLogState();
        g_regionProtocol = CRegionProtocol{};
        g_nTransport = 0;
        ResetTestState();
    }

    // Takes the bodies of all waiting frames and ends at the first 300 ms without a new one.
    // Sending must have stopped before the call, since frames that keep coming faster than that
    // hold it here. Frames taken once are gone for a second call.
    std::vector<Bytes> FramesUntilQuiet()
    {
        std::vector<Bytes> bodies;
        while (auto frame = rsu_->NextFrame(300))
            bodies.push_back(frame->body);
        return bodies;
    }

    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
    std::unique_ptr<SimulatedRsu> rsu_;
};

TEST_F(CommStabDialogTest, OpensWithZerosShownAndEveryFillerTickedForTheAutomaticTest)
{
    // Counts left by an earlier opening: the new dialog still shows 0 in its cells until something
    // is counted.
    g_nCommStabCounts[kColumnSendNum][kDeviceCtrl] = 7;
    g_nCommStabSendTotals[0] = 3;
    CCommStabTest dialog;
    EXPECT_EQ(dialog.objectName().toStdString(), "138");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "接口稳定性测试");
    for (int id : {1133, 1134, 1135})
        EXPECT_EQ(Text(dialog, id), "0") << id;
    for (const auto& row : CCommStabTest::kCellIds) {
        for (int id : row) {
            EXPECT_EQ(Text(dialog, id), "0") << id;
            EXPECT_EQ(Find<QLineEdit>(dialog, id)->font().family().toStdString(), "Arial");
            EXPECT_EQ(Find<QLineEdit>(dialog, id)->font().pointSize(), 15);
            // The cells 1123 to 1126 are the PA row, whose box is disabled in the device choice as
            // well.
            EXPECT_EQ(Find<QLineEdit>(dialog, id)->isEnabled(), id < 1123 || id > 1126) << id;
        }
    }
    EXPECT_EQ(Text(dialog, 1137), "600");
    for (int id : {1108, 1109, 1107})
        EXPECT_TRUE(Find<QCheckBox>(dialog, id)->isChecked()) << id;
    const struct {
        int id;
        const char* text;
    } buttons[] = {{1, "确定"},    {2, "退出"},          {1131, "全00发送"}, {1132, "全FF发送"},
                   {1015, "随机发送"}, {1016, "设置测试设备"}, {1136, "自动测试"}, {1044, "计数清零"}};
    for (const auto& button : buttons)
        EXPECT_EQ(Find<QPushButton>(dialog, button.id)->text().toStdString(), button.text);
    EXPECT_TRUE(Find<QPushButton>(dialog, 1)->isHidden());
    // The dialog is not even shown: its first thread starts on construction.
    EXPECT_EQ(RunningCommStabThreads(), 1);
}

TEST_F(CommStabDialogTest, FramesAndAnswersShowInTheCellsOfTheirDevices)
{
    ASSERT_TRUE(StoreTestDevices({false, true, false, true, false, false}));  // RSU, RF
    // Counts of an earlier opening go on.
    g_nCommStabCounts[kColumnSendNum][kDeviceCtrl] = 7;
    CCommStabTest dialog;
    Click(dialog, 1131);
    // The 7 from before plus this frame. The CTRL cell counts it although CTRL is not among the
    // chosen devices.
    EXPECT_EQ(Text(dialog, 1138), "8");
    EXPECT_EQ(Text(dialog, 1111), "1");
    EXPECT_EQ(Text(dialog, 1115), "0");
    EXPECT_EQ(Text(dialog, 1119), "1");
    EXPECT_EQ(Text(dialog, 1127), "0");
    // One frame went to two devices, and the total of the sends counts it once.
    EXPECT_EQ(Text(dialog, 1133), "1");
    auto frame = rsu_->NextFrame(kPatienceMs);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Bytes(frame->body.begin(), frame->body.begin() + 6), (Bytes{0x38, 0x03, 0x00, 0x01, 0x00, 0x01}));

    // The third byte picks the device: 04 raises the RF cells 1120 and 1122, 05 the PA cells 1124
    // and 1125. PA is counted although it was not chosen.
    ASSERT_TRUE(rsu_->Send({0x48, 0x03, 0x04, 0x02}));
    ASSERT_TRUE(rsu_->Send({0x48, 0x03, 0x05, 0x01}));
    // Waits for a cell of the second answer. Answers keep their order on the link, so the first
    // one is counted by then and can be checked without waiting.
    EXPECT_TRUE(Eventually([&] { return Text(dialog, 1124) == "1"; }));
    EXPECT_EQ(Text(dialog, 1120), "1");
    EXPECT_EQ(Text(dialog, 1121), "0");
    EXPECT_EQ(Text(dialog, 1122), "1");
    EXPECT_EQ(Text(dialog, 1125), "1");

    Click(dialog, 1044);
    for (const auto& row : CCommStabTest::kCellIds) {
        for (int id : row)
            EXPECT_EQ(Text(dialog, id), "0") << id;
    }
    EXPECT_EQ(Text(dialog, 1133), "0");
    // The button must clear the counters themselves, or the old numbers would come back with the
    // next count.
    EXPECT_EQ(g_nCommStabCounts[kColumnRecvNum][kDevicePa].load(), 0u);
    EXPECT_EQ(g_nCommStabSendTotals[0].load(), 0u);
}

TEST_F(CommStabDialogTest, TheSendButtonsAndTheAutomaticTestAskForADeviceChoice)
{
    CCommStabTest dialog;
    Click(dialog, 1132);
    Click(dialog, 1136);
    // Each button has its own wording, first the send button's, then the automatic test's.
    EXPECT_EQ(messages_.texts(), (Texts{"请设置需要测试的设备", "请选择需要测试的设备"}));
    EXPECT_EQ(Find<QPushButton>(dialog, 1136)->text().toStdString(), "自动测试");
    EXPECT_TRUE(FramesUntilQuiet().empty());
}

TEST_F(CommStabDialogTest, TheAutomaticTestButtonStartsAndStopsIt)
{
    ASSERT_TRUE(StoreTestDevices({true, false, false, false, false, false}));
    CCommStabTest dialog;
    Find<QLineEdit>(dialog, 1137)->setText("30");
    Find<QCheckBox>(dialog, 1108)->setChecked(false);
    Find<QCheckBox>(dialog, 1107)->setChecked(false);  // FF only
    Click(dialog, 1136);
    EXPECT_EQ(Find<QPushButton>(dialog, 1136)->text().toStdString(), "停止测试");
    EXPECT_FALSE(Find<QPushButton>(dialog, 1016)->isEnabled());
    // Makes sure that at least one frame left before the test is stopped.
    ASSERT_TRUE(rsu_->NextFrame(kPatienceMs));
    Click(dialog, 1136);
    // A stopped test leaves a caption of its own, not the one the dialog opened with.
    EXPECT_EQ(Find<QPushButton>(dialog, 1136)->text().toStdString(), "开始测试");
    EXPECT_TRUE(Find<QPushButton>(dialog, 1016)->isEnabled());
    // The sending thread has ended by the time the click returns; the one left is the thread that
    // runs while the dialog is open.
    EXPECT_EQ(RunningCommStabThreads(), 1);

    // The frame taken above counts as 1, the rest are still waiting at the RSU. With two more
    // there, both the FF total and the CTRL cell must show 3.
    const size_t sent = 1 + FramesUntilQuiet().size();
    EXPECT_TRUE(Eventually([&] { return Text(dialog, 1134) == std::to_string(sent); }));
    EXPECT_EQ(Text(dialog, 1133), "0");
    EXPECT_EQ(Text(dialog, 1138), std::to_string(sent));
}

// Every way of closing the dialog while its automatic test runs.
enum class CloseWay { ExitButton, Escape, CloseBox, Enter };

class CommStabClosingTest : public CommStabDialogTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(CommStabClosingTest, ClosingMidTestLeavesNoThreadRunning)
{
    ASSERT_TRUE(StoreTestDevices({true, false, false, false, false, false}));
    CCommStabTest dialog;
    Find<QLineEdit>(dialog, 1137)->setText("20");
    dialog.show();
    Click(dialog, 1136);
    ASSERT_TRUE(rsu_->NextFrame(kPatienceMs));
    // The thread from the opening and the one of the automatic test.
    ASSERT_EQ(RunningCommStabThreads(), 2);

    switch (GetParam()) {
    case CloseWay::ExitButton:
        Click(dialog, 2);
        break;
    case CloseWay::Escape:
        PressKey(dialog, Qt::Key_Escape);
        break;
    case CloseWay::CloseBox:
        dialog.close();
        break;
    case CloseWay::Enter:
        // With the focus in an edit no push button has it; Qt would make a focused auto-default
        // button the default and let Return press it.
        Find<QLineEdit>(dialog, 1137)->setFocus();
        PressKey(dialog, Qt::Key_Return);
        break;
    }
    // Checked without waiting: both threads must be gone when the closing call returns, so that
    // none outlives the dialog.
    EXPECT_EQ(RunningCommStabThreads(), 0);
    EXPECT_FALSE(dialog.isVisible());
    const std::vector<Bytes> frames = FramesUntilQuiet();
    if (GetParam() == CloseWay::Enter) {
        // Enter leaves the controller in test mode and the trade flag alone.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), kLeaveTestMode), 0);
        EXPECT_EQ(g_bTradeRun.load(), 0);
        EXPECT_EQ(g_bCommStabRecvRun.load(), 1);
    } else {
        ASSERT_FALSE(frames.empty());
        // The leave command must come last; a test frame behind it would mean that the sender was
        // still at work.
        EXPECT_EQ(frames.back(), kLeaveTestMode);
        EXPECT_EQ(g_bTradeRun.load(), 1);
        EXPECT_EQ(g_bCommStabRecvRun.load(), 0);
    }
    EXPECT_TRUE(messages_.texts().empty());
}

std::string CloseWayName(const ::testing::TestParamInfo<CloseWay>& info)
{
    // Indexed by the enumerator's value, so the names must stay in the order of CloseWay.
    // GoogleTest wants them unique and made of letters, digits or underscores.
    const char* const names[] = {"ExitButton", "Escape", "CloseBox", "Enter"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, CommStabClosingTest,
                         ::testing::Values(CloseWay::ExitButton, CloseWay::Escape, CloseWay::CloseBox, CloseWay::Enter),
                         CloseWayName);

TEST_F(CommStabDialogTest, ALeaveCommandThatCannotBeSentWarnsAndStillCloses)
{
    CCommStabTest dialog;
    dialog.show();
    // With the link gone the leave command fails. The dialog warns once and still goes through the
    // rest of its closing, down to the trade flag.
    rsulink::NetClose(1);
    Click(dialog, 2);
    EXPECT_EQ(messages_.texts(), Texts{"退出测试模式指令发送失败"});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(RunningCommStabThreads(), 0);
    EXPECT_EQ(g_bTradeRun.load(), 1);
}

TEST_F(CommStabDialogTest, TheOpenerTakesTheLinkFromTheTradeThreadForTheModalDialog)
{
    g_regionProtocol = FindVariant(0)->unit;
    StartTradeThread();
    std::string opened;
    // The opener blocks in the modal dialog's own event loop, so the timer is started beforehand
    // and presses the exit button from inside that loop.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            closer.stop();
            opened = modal->objectName().toStdString();
            modal->findChild<QPushButton*>("2")->click();
        }
    });
    closer.start(10);
    RunCommStabTestDialog(nullptr);
    EXPECT_EQ(opened, "138");
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_EQ(RunningCommStabThreads(), 0);
    // The whole traffic since the connection was made: the trade thread put no frame of its own
    // before, between or after the two commands.
    EXPECT_EQ(FramesUntilQuiet(), (std::vector<Bytes>{kEnterTestMode, kLeaveTestMode}));
}

TEST_F(CommStabDialogTest, NothingOpensWhenTheEnterCommandCannotBeSent)
{
    rsulink::NetClose(1);
    bool opened = false;
    // Needed for the failing case alone: if a dialog did open, the timer would note it and close
    // it instead of leaving the test stuck in the modal loop.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    closer.start(10);
    RunCommStabTestDialog(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_EQ(RunningCommStabThreads(), 0);
}

// The device choice needs neither link nor working folder, just the shared state at rest.
class TestDevConfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application();
        ResetTestState();
    }
    void TearDown() override { ResetTestState(); }

    static QCheckBox* Box(const CTestDevConf& dialog, int id) { return Find<QCheckBox>(dialog, id); }
    static std::vector<bool> Ticked(const CTestDevConf& dialog)
    {
        std::vector<bool> ticked;
        for (int id = 1140; id <= 1145; ++id)
            ticked.push_back(Box(dialog, id)->isChecked());
        return ticked;
    }

    testsupport::MessageRecorder messages_;
};

TEST_F(TestDevConfTest, OpensClearAndSelectAllTicksEveryDeviceButPa)
{
    // A stored choice is not shown again: the boxes open clear although RF is set.
    g_byTestDevices[kDeviceRf] = 1;
    CTestDevConf dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "测试设备配置");
    EXPECT_EQ(Ticked(dialog), std::vector<bool>(6, false));
    const char* const labels[] = {"01 CTRL", "02 RSU", "03 DBF", "04 RF", "05 PA", "06 本振板", "全选"};
    for (int id = 1140; id <= 1146; ++id) {
        EXPECT_EQ(Box(dialog, id)->text().toStdString(), labels[id - 1140]);
        EXPECT_EQ(Box(dialog, id)->isEnabled(), id != 1144) << id;
    }
    Box(dialog, 1146)->click();
    // Box 1144, PA, is disabled and stays clear; a second click on 1146 clears the others again.
    EXPECT_EQ(Ticked(dialog), (std::vector<bool>{true, true, true, true, false, true}));
    Box(dialog, 1146)->click();
    EXPECT_EQ(Ticked(dialog), std::vector<bool>(6, false));
}

TEST_F(TestDevConfTest, OkStoresTheChoiceAndStaysOpenWithoutOne)
{
    CTestDevConf dialog;
    dialog.show();
    Click(dialog, 1);
    EXPECT_EQ(messages_.texts(), Texts{"请选择需要测试的设备"});
    EXPECT_TRUE(dialog.isVisible());
    // The flag was 0 at the start, so even an OK that is refused marks the choice as made.
    EXPECT_EQ(g_bTestDevicesSet.load(), 1);

    Box(dialog, 1143)->click();
    Box(dialog, 1145)->click();
    Click(dialog, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Starts with all devices at 0, so the comparison also shows that no other device was stored.
    // Box 1143 stands for RF and 1145 for the local oscillator, counted from 1140.
    TestDeviceBytes expected{};
    expected[kDeviceRf] = 1;
    expected[kDeviceLocalOsc] = 1;
    EXPECT_EQ(TestDevicesNow(), expected);
}

TEST_F(TestDevConfTest, CancelAndEscapeMarkTheChoiceMadeOnlyWhenADeviceIsChosen)
{
    const struct {
        bool deviceChosen;
        bool escape;
        unsigned char set;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        // Starts at the opposite of the expected value, so the check fails unless closing the
        // dialog writes the flag.
        g_bTestDevicesSet = c.deviceChosen ? 0 : 1;
        g_byTestDevices[kDeviceDbf] = c.deviceChosen ? 1 : 0;
        CTestDevConf dialog;
        dialog.show();
        // The boxes do not count: the stored choice does.
        Box(dialog, 1140)->click();
        if (c.escape)
            PressKey(dialog, Qt::Key_Escape);
        else
            Click(dialog, 2);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(g_bTestDevicesSet.load(), c.set);
        EXPECT_EQ(g_byTestDevices[kDeviceCtrl].load(), 0);
    }
}

}  // namespace
