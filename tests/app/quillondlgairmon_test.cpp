/*
 * Plays raw bytes from a simulated listen device into the bench window and checks what the air
 * monitor makes of them: lines, colours, the decode pane and the samples of the air data test. The
 * bytes pass through the shared listen ring, which the window scans while its event loop runs, so
 * a test sends, spins until the list holds the expected count, and then compares. The ring's
 * positions are read under its mutex. The performance test globals outlive a window, so the
 * fixture resets them before it opens one and again at the end.
 */
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTextEdit>

#include "airmon/airmonfixture.h"
#include "airmon/listenlines.h"
#include "perftest/commdatacapture.h"
#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "perftest/testevents.h"
#include "link/listenring.h"
#include "support/simulatedrsu.h"
#include "windowfixture.h"

using namespace perftest;
using namespace airmon;

namespace apptest {
namespace {

using airtest::Blanks;
using airtest::Bytes;
using airtest::Hex;
using airtest::ListenFrame;
using testsupport::SimulatedRsu;

// A listen device on a pseudo-terminal: the window opens it as its listen
// port and reads what the device hears on the air.
class AirMonitorWindowTest : public WindowTest {
protected:
    AirMonitorWindowTest()
    {
        ResetPerfTests();
        // The gap printed in a line is taken from the time of the line before. From 0, a first
        // frame stamped 1000 prints as 1:1.
        g_nLastListenTime = 0;
        g_nListenChannel = -1;
        // The report thread would take the air samples these tests look at.
        BenchWindowHooks hooks = WindowHooks();
        hooks.startTestReportThread = nullptr;
        // The hooks must be in place before the window opens, or the report thread would already
        // be started.
        SetBenchWindowHooks(hooks);
        OpenWindow();
        list = Find<CMulitLineListBox>(kCtlAirFrameList);
        // The radio button decides which port the connect button acts on, so it is clicked before
        // the connect.
        Click(kCtlListenPortRadio);
        auto* port = Find<QComboBox>(kCtlListenPortCombo);
        port->addItem(QString::fromStdString(device->DevicePath()));
        port->setCurrentIndex(port->count() - 1);
        Click(kCtlConnectButton);
    }
    ~AirMonitorWindowTest() override { ResetPerfTests(); }

    static void ResetPerfTests()
    {
        ResetTestConfig();
        ResetDsrcCapture();
        g_bVstSeen = 0;
        // A signal left from an earlier test would let the later Wait(0) succeed without a sample.
        g_hTestEvents[kEventDsrcDTest].Reset();
    }

    void Select(int row)
    {
        // Rows still pending are not in the model yet, so they are flushed before the index is
        // made. The selection model is used directly because this list is hidden and takes no
        // clicks.
        list->FlushPendingItems();
        list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }

    std::string Pane() { return Find<QTextEdit>(kCtlAirDecodePane)->toPlainText().toStdString(); }

    std::unique_ptr<SimulatedRsu> device = SimulatedRsu::Serial();
    CMulitLineListBox* list = nullptr;
};

TEST_F(AirMonitorWindowTest, FramesHeardOnTheListenPortBecomeColouredLinesAndFeedTheAirDataTest)
{
    ASSERT_GE(FindLine("监听端口连接成功！"), 0);
    g_perfTestConfig.nTestCount = 5;
    g_perfTestConfig.byEnable[kTestDsrcData] = 1;

    const Bytes bst = ListenFrame(0x01, 1000, Hex("ff ff ff ff 50 03 91 c0 01 02 03 04"));
    const Bytes half(bst.begin(), bst.begin() + 9);
    // These two bytes come before a start byte and must leave no line: the first row expected
    // below is the BST.
    ASSERT_TRUE(device->SendRaw(Bytes{0x12, 0x34}));
    ASSERT_TRUE(device->SendRaw(half));
    ASSERT_TRUE(SpinUntil([] {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        return rsulink::g_listenRing.writePos > 0;
    }));
    // Gives the window a chance to scan the ring while the frame is still incomplete; the rest
    // must then join what it has already read.
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    ASSERT_TRUE(device->SendRaw(Bytes(bst.begin() + 9, bst.end())));
    // Channel B and a time stamp with an FE byte arrive escaped.
    ASSERT_TRUE(device->SendRaw(ListenFrame(0x02, 0xFE00, Hex("01 02 03 04 50 03 91 d0 01 02"), 0xFF)));
    ASSERT_TRUE(device->SendRaw(Hex("ff 07 fe 01 ff")));
    // 300 bytes between two FF marks are dropped without a line, and the frame sent after them
    // must still be read.
    Bytes tooLong(300, 0x5A);
    tooLong.front() = 0xFF;
    tooLong.back() = 0xFF;
    ASSERT_TRUE(device->SendRaw(tooLong));
    ASSERT_TRUE(device->SendRaw(ListenFrame(0x01, 66000, Hex("01 02 03 04 50 03 91 60 00 00"))));

    ASSERT_TRUE(SpinUntil([&] { return list->GetCount() == 4; }));
    // 0x01 gives the down arrow and 0x02 the up arrow. Next come the frame's byte count, the stamp
    // in seconds and the gap to the line before: 0xFE00 is 65024, so 65 and 65 - 1 = 64, then 66
    // and 66 - 65 = 1. The short frame has no stamp, moves no time and is shown with its escape
    // pair as it arrived.
    const std::vector<std::pair<std::string, QColor>> expected = {
        {"↓A    12 1:1" + Blanks(17) + "ff ff ff ff 50 03 91 c0 01 02 03 04  CRC 12 34 00 ", QColor(163, 21, 21)},
        {" ↑B   10 65:64" + Blanks(15) + "01 02 03 04 50 03 91 d0 01 02  CRC 12 34 01 ", QColor(163, 21, 21)},
        {"******   ff 07 fe 01 ff \n", QColor(0, 128, 0)},
        {"↓A    10 66:1" + Blanks(16) + "01 02 03 04 50 03 91 60 00 00  CRC 12 34 00 ", QColor(0, 0, 0)},
    };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list->GetText(row), expected[static_cast<size_t>(row)].first) << row;
        EXPECT_EQ(list->Item(row)->textColour, expected[static_cast<size_t>(row)].second) << row;
        EXPECT_EQ(list->Item(row)->backColour, QColor(255, 255, 255)) << row;
    }
    EXPECT_TRUE(list->isHidden());

    // BST, VST and the Event_report that closes them make one air
    // transaction of key bytes (the DsrcTest.ini defaults).
    EXPECT_EQ(g_perfTestConfig.nDsrcTaken.load(), 1);
    EXPECT_TRUE(g_hTestEvents[kEventDsrcDTest].Wait(0));
    DsrcEntry entry;
    ASSERT_TRUE(g_dsrcSamples.PeekUnread(entry));
    EXPECT_EQ(Bytes(entry.keys[kDsrcBst], entry.keys[kDsrcBst] + 8), Hex("ff ff ff ff 50 03 91 c0"));
    // The key bytes start after the four address bytes. Six of the ten sent bytes are left, and
    // the other four stay zero.
    EXPECT_EQ(Bytes(entry.keys[kDsrcVst], entry.keys[kDsrcVst] + 10), Hex("50 03 91 d0 01 02 00 00 00 00"));
    EXPECT_EQ(Bytes(entry.keys[kDsrcEventReport], entry.keys[kDsrcEventReport] + 6), Hex("50 03 91 60 00 00"));
    // The Event_report ended the transaction, so the mark set by the VST is cleared again.
    EXPECT_EQ(g_bVstSeen.load(), 0);
}

// The old link's last frame broke off; the new link's first frame is read
// whole.
TEST_F(AirMonitorWindowTest, AReconnectedListenPortReadsItsFirstFrameWhole)
{
    ASSERT_TRUE(device->SendRaw(Hex("ff 01 00 00 03 e8 50 03")));
    // Both positions at 8 mean the window has already taken the broken frame out of the ring. What
    // is left of it is then held by the reader, and that is what the reconnect has to drop.
    ASSERT_TRUE(SpinUntil([] {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        return rsulink::g_listenRing.writePos == 8 && rsulink::g_listenRing.readPos == 8;
    }));
    Click(kCtlDisconnectButton);
    ASSERT_GE(FindLine("监听端口断开连接！"), 0);
    Click(kCtlConnectButton);
    ASSERT_TRUE(rsulink::SerialIsOpen(rsulink::ListenPort));

    ASSERT_TRUE(device->SendRaw(ListenFrame(0x01, 1000, Hex("ff ff ff ff 50 03 91 c0 01 02 03 04"))));
    // A last frame marks the end of what was sent.
    ASSERT_TRUE(device->SendRaw(Hex("ff 07 ff")));
    const std::string last = "******   ff 07 ff \n";
    ASSERT_TRUE(SpinUntil([&] { return list->GetCount() > 0 && list->GetText(list->GetCount() - 1) == last; }));
    // Two lines also prove that the broken frame gave none of its own.
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetText(0), "↓A    12 1:1" + Blanks(17) + "ff ff ff ff 50 03 91 c0 01 02 03 04  CRC 12 34 00 ");
}

TEST_F(AirMonitorWindowTest, SelectingALineDecodesItsAirFrameIntoThePane)
{
    ASSERT_TRUE(device->SendRaw(ListenFrame(0x01, 0, Hex("01 02 03 04 50 03 91 60 00 00"))));
    ASSERT_TRUE(device->SendRaw(Hex("ff 07 ff")));
    ASSERT_TRUE(SpinUntil([&] { return list->GetCount() == 2; }));

    Select(0);
    // The byte 60 after the head is 0110 0000: the first four bits name the request and the other
    // four are the flags, each 0.
    EXPECT_EQ(Pane(),
              "帧类型: Event_report\nMAC地址:01 02 03 04 \nMAC控制域:50 \nLLC控制域:03 \nhead:91 \n\n"
              "Event_Report-Request:0110\naccessCredentials:0\nactionParamter:0\nIID:0\nmode:0\n\n"
              "DID:00 \nEventType:00 \n");
    // A line that holds no air frame clears the pane, so the text of row 0 must not stay behind.
    Select(1);
    EXPECT_EQ(Pane(), "");
}

TEST_F(AirMonitorWindowTest, TheClearCommandEmptiesTheAirList)
{
    ASSERT_TRUE(device->SendRaw(Hex("ff 07 ff")));
    ASSERT_TRUE(SpinUntil([&] { return list->GetCount() == 1; }));
    Click(kCtlClearButton);
    EXPECT_EQ(list->GetCount(), 0);
}

}  // namespace
}  // namespace apptest
