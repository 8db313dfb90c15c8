/*
 * Tests the location dialog and its plot window against a simulated controller on a serial
 * pseudo-terminal. Frames sent by the controller are taken by the dialog's receive thread and
 * shown in numbered fields, while button presses come back to the test as frames. Thread counters,
 * the run flags and the recorded messages show whether opening and closing leave everything in
 * order. The plot tests need no frames: they fill the shared angle series directly, set the screen
 * area that dialogs are fitted into, and inspect pixels of the drawing.
 */
#include "benchdialogs/dialogs/locationtestdlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/dialogs/locatstabdlg.h"
#include "benchdialogs/location/locationframebuilder.h"
#include "benchdialogs/location/locationrecv.h"
#include "benchdialogs/location/locationtest.h"
#include "engine/trade/tradecontrol.h"
#include "framelog/logfiles.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "support/messagerecorder.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"

using namespace engine::trade;

namespace locationtest {
namespace {

using testsupport::SimulatedRsu;
using Texts = std::vector<std::string>;

constexpr int kPatienceMs = 5000;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    // A second QApplication in one process is not allowed, so one that another test made is
    // reused.
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the window's events, up to 10 ms at a time, until the condition holds. Without them no
// field would change and no dialog would close while the test waits. It returns false once the
// limit has passed.
bool SpinUntil(const std::function<bool()>& condition, int limitMs = kPatienceMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void Press(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key to the widget directly and before it returns, so the test does
    // not depend on which window has the focus.
    QApplication::sendEvent(widget, &press);
}

// Dialog 140 on a real pseudo-terminal, the controller at its far end.
class LocationDialogTest : public ::testing::Test {
protected:
    LocationDialogTest()
    {
        // The application comes first because the dialogs need it; logs and location state are
        // reset before the link opens, so traffic of this test starts from a clean state. The
        // simulated controller must exist before SerialOpen, which takes its device path.
        Application();
        framelog::ResetLogState();
        ResetLocationTest();
        std::filesystem::create_directory("AutoTestLog");
        rsu_ = SimulatedRsu::Serial();
        g_nTransport = 0;
        SetTradeRun(false);
        EXPECT_EQ(rsulink::SerialOpen(rsu_->DevicePath().c_str(), rsulink::TradePort), 0);
    }
    ~LocationDialogTest() override
    {
        // The trade thread is ended before the port is closed, so it does not outlive the link.
        // The port is closed only if still open, because some tests close it themselves.
        StopTradeThread();
        if (rsulink::SerialIsOpen(rsulink::TradePort))
            rsulink::SerialClose(rsulink::TradePort);
        ResetLocationTest();
        SetTradeRun(false);
        framelog::ResetLogState();
    }

    static void Click(QWidget* dialog, int id)
    {
        dialog->findChild<QPushButton*>(QString::number(id))->click();
    }

    // The next frame of the type that the controller gets, as its body.
    locationtest::Bytes Next(unsigned char type, int limitMs = kPatienceMs)
    {
        const auto frame = rsu_->WaitFrameOfType(type, limitMs);
        // A timeout gives an empty body, which fails the caller's comparison instead of
        // dereferencing a missing frame.
        return frame ? frame->body : locationtest::Bytes{};
    }

    testsupport::TempWorkDir dir_;
    testsupport::MessageRecorder messages_;
    std::unique_ptr<SimulatedRsu> rsu_;
};

TEST_F(LocationDialogTest, TheDialogShowsEachLocationFrameItsThreadTakes)
{
    CLocationTest dialog;
    dialog.show();
    for (const auto& [id, text] : {std::pair{1169, "0"}, {1170, "0"}, {1164, "6"}, {1165, "0"}, {1166, "0"},
                                   {1167, "1"}, {1168, "1000"}, {1156, ""}})
        EXPECT_EQ(dialog.EditText(id).toStdString(), text) << id;

    ScriptedLocationFrame scripted;
    // Angles travel as whole hundredths and samples as two bytes each: 9012 is shown as 90.12,
    // -1234 as -12.34, and 100 and 102 as 00 64 00 66.
    scripted.horizontal = {100, 102};
    scripted.horizontalMean = 9012;
    scripted.verticalMean = -1234;
    ASSERT_TRUE(rsu_->Send(LocationBody(scripted)));
    // Field 1156 starts empty, so its text marks the frame's arrival. The fields after it are read
    // without a further wait and must have been filled along with it.
    ASSERT_TRUE(SpinUntil([&] { return dialog.EditText(1156) == "90.12"; }));
    EXPECT_EQ(dialog.EditText(1151).toStdString(), "00 64 00 66 \n");
    EXPECT_EQ(dialog.EditText(1154).toStdString(), "0.03");
    EXPECT_EQ(dialog.EditText(1157).toStdString(), "-12.34");
    EXPECT_EQ(dialog.EditText(1070).toStdString(), "无效定位");  // the area is still 0 to 0
    EXPECT_EQ(dialog.EditText(1172).toStdString(), "a1 a2 \n");

    // A cyclic test started and stopped by the button.
    auto* cycle = dialog.findChild<QPushButton*>(QString::number(kLocCycleButton));
    // One button does both jobs: the first click sends 71 03 and turns its text to stop, the
    // second sends 71 04 and turns it back.
    Click(&dialog, kLocCycleButton);
    EXPECT_EQ(cycle->text().toStdString(), "停止循环测试");
    EXPECT_EQ(Next(0x71), (locationtest::Bytes{0x71, 0x03}));
    Click(&dialog, kLocCycleButton);
    EXPECT_EQ(cycle->text().toStdString(), "开始循环测试");
    EXPECT_EQ(Next(0x71), (locationtest::Bytes{0x71, 0x04}));
    // Too few entries for the plot.
    Click(&dialog, kLocViewButton);
    EXPECT_EQ(messages_.texts(), Texts{"目前采集个数小于1000，次数较少，请稍后再查看"});
}

// Closes a running cyclic test in four ways. In each the receive thread must be gone by the time
// finished is emitted, because after that the dialog may be destroyed. Enter differs from the
// others: it sends no leave command and does not set g_bTradeRun.
TEST_F(LocationDialogTest, EveryWayOfClosingMidTestEndsTheReceiveThreadBeforeTheDialogGoes)
{
    struct Way {
        const char* name;
        std::function<void(CLocationTest&)> close;
        bool leavesTestMode;
    };
    const Way ways[] = {
        {"退出", [](CLocationTest& d) { Click(&d, 2); }, true},
        {"Escape", [](CLocationTest& d) { Press(&d, Qt::Key_Escape); }, true},
        {"close box", [](CLocationTest& d) { d.close(); }, true},
        {"Enter", [](CLocationTest& d) { Press(&d, Qt::Key_Return); }, false},
    };
    for (const Way& way : ways) {
        // Needed in each pass, since the previous one ends with g_bLocationCycleRun still at 1 and
        // may have set the trade flag.
        ResetLocationTest();
        SetTradeRun(false);
        auto dialog = std::make_unique<CLocationTest>();
        // Starts at -1, a count that cannot occur, so a finished signal that never came is not
        // mistaken for zero threads.
        int threadsWhenFinished = -1;
        QObject::connect(dialog.get(), &QDialog::finished,
                         [&] { threadsWhenFinished = RunningLocationThreads(); });
        dialog->show();
        EXPECT_EQ(RunningLocationThreads(), 1) << way.name;
        Click(dialog.get(), kLocCycleButton);
        ASSERT_EQ(Next(0x71), (locationtest::Bytes{0x71, 0x03})) << way.name;
        ASSERT_TRUE(rsu_->Send(LocationBody(ScriptedLocationFrame{})));
        // A shown frame proves that the thread is really receiving before the dialog is closed
        // under it.
        ASSERT_TRUE(SpinUntil([&] { return !dialog->EditText(1172).isEmpty(); })) << way.name;

        way.close(*dialog);
        ASSERT_TRUE(SpinUntil([&] { return !dialog->isVisible(); })) << way.name;
        EXPECT_EQ(threadsWhenFinished, 0) << way.name;
        EXPECT_EQ(RunningLocationThreads(), 0) << way.name;
        if (way.leavesTestMode) {
            EXPECT_EQ(Next(0x31), (locationtest::Bytes{0x31, 0xE2, 0x20})) << way.name;
            EXPECT_EQ(g_bTradeRun, 1) << way.name;
        } else {
            // An absent frame can only be shown by waiting, so this waits just 200 ms instead of
            // the full patience.
            EXPECT_FALSE(rsu_->WaitFrameOfType(0x31, 200)) << way.name;
            EXPECT_EQ(g_bTradeRun, 0) << way.name;
        }
        // Leaving does not stop the cyclic test; the next start button does.
        EXPECT_EQ(g_bLocationCycleRun, 1) << way.name;
    }
    EXPECT_EQ(messages_.texts(), Texts{});
}

TEST_F(LocationDialogTest, LeavingWithoutALinkWarnsAndStillCloses)
{
    CLocationTest dialog;
    dialog.show();
    // The link goes away while the dialog is open, so the leave command fails. The failure is
    // reported, but it must keep neither the dialog nor its thread alive.
    rsulink::SerialClose(rsulink::TradePort);
    Click(&dialog, 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(RunningLocationThreads(), 0);
    EXPECT_EQ(messages_.texts(), Texts{"退出测试模式指令发送失败"});
}

TEST_F(LocationDialogTest, OpeningPutsTheControllerIntoLocationModeAndStopsTheTradeThread)
{
    StartTradeThread();
    int tradeThreadsWhileOpen = -1;
    int locationThreadsWhileOpen = -1;
    QTimer poll;
    // RunLocationTestDialog returns only after its dialog has closed, so a timer inside the modal
    // loop looks at the thread counts and then closes it. The check for a negative count limits
    // this to one sample.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CLocationTest*>(QApplication::activeModalWidget())) {
            if (locationThreadsWhileOpen < 0) {
                tradeThreadsWhileOpen = RunningTradeThreads();
                locationThreadsWhileOpen = RunningLocationThreads();
                Click(dialog, 2);
            }
        }
    });
    poll.start(20);
    RunLocationTestDialog(nullptr);
    poll.stop();

    EXPECT_EQ(tradeThreadsWhileOpen, 0);
    EXPECT_EQ(locationThreadsWhileOpen, 1);
    EXPECT_EQ(RunningLocationThreads(), 0);
    // Three commands belong to the opening and the last, 31 E2 20, to the leaving. Each is awaited
    // by its first byte, so 31 E2 23 has to come before 31 E2 20.
    const std::vector<locationtest::Bytes> expected = {
        {0x31, 0xE2, 0x23}, {0x71, 0xAB, 0x01}, {0x71, 0xD7, 0x01}, {0x31, 0xE2, 0x20}};
    for (const auto& body : expected)
        EXPECT_EQ(Next(body[0]), body);
}

TEST_F(LocationDialogTest, WithoutALinkTheOpeningStopsSilentlyAtItsFirstCommand)
{
    rsulink::SerialClose(rsulink::TradePort);
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CLocationTest*>(QApplication::activeModalWidget())) {
            opened = true;
            // Reached only if the dialog opens after all; closing it lets the test fail on the
            // flag below instead of hanging in the modal loop.
            dialog->done(0);
        }
    });
    poll.start(20);
    RunLocationTestDialog(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages_.texts(), Texts{});
}

bool IsPointColour(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(255, 0, 255);
}

// The lowest pixel row that shows a point, -1 for none.
int LowestPointRow(const QImage& image)
{
    // Scanning from the bottom up lets the first hit be the answer.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (IsPointColour(image, x, y))
                return y;
    return -1;
}

// Entry i is 40 + i % 101 in the horizontal series and its negative in the
// vertical one.
void CollectThousandAngles()
{
    // The series and their count are shared state, so they are filled under the mutex and a reader
    // that takes it sees all 1000 entries or none.
    std::lock_guard lock(g_locationMutex);
    for (int i = 0; i < 1000; ++i) {
        g_nAngleSeries[0][static_cast<size_t>(i)] = 40 + i % 101;
        g_nAngleSeries[1][static_cast<size_t>(i)] = -(40 + i % 101);
    }
    g_nAngleSampleCount = 1000;
}

// The screen area that dialogs are fitted into, for one test.
class AvailableArea {
public:
    // Tied to scope, so the override is removed even when an ASSERT leaves the test early.
    explicit AvailableArea(QRect area) { SetAvailableArea(area); }
    ~AvailableArea() { SetAvailableArea(std::nullopt); }
};

// Entry i lies in column 11 + i, and one unit is three pixels high. The horizontal series runs
// from 40 to 140 with 40 on row 320, so entry 50 at 90 is 150 rows higher, on 170. The vertical
// one has -140 on row 650, so -90 falls on 500.
TEST_F(LocationDialogTest, ThePlotDrawsBothSeriesOnTheirDataRangeWhenViewIsPressed)
{
    // Room for the template's size, at which the drawing keeps its pixels.
    const AvailableArea screen(QRect(0, 0, 1920, 1080));
    CollectThousandAngles();
    ASSERT_EQ(CheckAngleCollection("1000"), std::nullopt);
    CLocatStab plot;
    plot.show();
    auto* area = plot.findChild<QWidget*>("1174");
    ASSERT_NE(area, nullptr);
    // Entry 50 is 90 in the first system, -90 in the second.
    EXPECT_FALSE(IsPointColour(area->grab().toImage(), 61, 170));
    Click(&plot, CLocatStab::kViewButton);
    const QImage image = area->grab().toImage();
    EXPECT_TRUE(IsPointColour(image, 61, 170));
    EXPECT_TRUE(IsPointColour(image, 61, 500));
    EXPECT_TRUE(IsPointColour(image, 11, 320));  // entry 0, 40, on the x axis
    // The row below is free, which pins the point to its exact height.
    EXPECT_FALSE(IsPointColour(image, 61, 171));
}

TEST_F(LocationDialogTest, OnAFullHdScreenTheDataDialogKeepsItsTemplateSize)
{
    const AvailableArea screen(QRect(0, 0, 1920, 1080));
    // Opened over a shown window, as over dialog 140, whose frame tells how
    // large the dialog's will be.
    QWidget opener;
    opener.show();
    CLocatStab plot(&opener);
    plot.show();
    // On a screen with enough room the size is not scaled, and the pixel positions used in the
    // plot test hold only at this size.
    EXPECT_EQ(plot.size(), QSize(1111, 799));
    EXPECT_EQ(plot.findChild<QWidget*>("1174")->geometry(), QRect(11, 15, 1078, 731));
}

TEST_F(LocationDialogTest, OnALaptopScreenTheDataDialogFitsAndItsViewButtonTakesAClick)
{
    const QRect available(0, 0, 1366, 768);
    const AvailableArea screen(available);
    CollectThousandAngles();
    ASSERT_EQ(CheckAngleCollection("1000"), std::nullopt);
    QWidget opener;
    opener.show();
    CLocatStab plot(&opener);
    // Placed in the area's corner: what the area decides is the size.
    plot.move(available.topLeft());
    plot.show();
    // The click further down goes to the native window, which has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    EXPECT_TRUE(available.contains(plot.frameGeometry()));

    auto* view = plot.findChild<QPushButton*>(QString::number(CLocatStab::kViewButton));
    // The button's rectangle in window coordinates, used both to check that it is not cut off and
    // to aim the click.
    const QRect button(view->mapTo(&plot, QPoint(0, 0)), view->size());
    EXPECT_TRUE(plot.rect().contains(button));
    EXPECT_TRUE(available.contains(QRect(view->mapToGlobal(QPoint(0, 0)), view->size())));

    // A click where the button shows reaches it through the window; the
    // whole plot is drawn, at the smaller area's scale: the vertical series'
    // lowest value lies on its x axis, 650 pixels down at full size.
    auto* area = plot.findChild<QWidget*>("1174");
    EXPECT_EQ(LowestPointRow(area->grab().toImage()), -1);
    // Sent to the window and not to the button, so it arrives only if the button really lies at
    // that spot.
    QTest::mouseClick(plot.windowHandle(), Qt::LeftButton, Qt::NoModifier, button.center());
    // The smaller of the two ratios applies, so the plot keeps its proportions and fits both ways.
    // An area of full width but 650 high would give 650/731, about 0.89, and put the lowest point
    // near row 578. One pixel of tolerance covers rounding.
    const double scale = std::min(area->width() / 1078.0, area->height() / 731.0);
    EXPECT_LT(scale, 1.0);
    EXPECT_NEAR(LowestPointRow(area->grab().toImage()), 650 * scale, 1.0);
}

}  // namespace
}  // namespace locationtest
