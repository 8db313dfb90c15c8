/*
 * Checks the window's frame list: how logged lines arrive, follow the log and get emptied, and how
 * a line the operator clicks is decoded into the pane. Lines are logged through LogMessage, from a
 * second thread in one test, and reach the list while the event loop runs, so tests wait for a
 * line and then look. The trade state decides whether a long list may be emptied, and a test sets
 * it before it logs. Opening a saved file, the copy menu and the last lines of a closing window
 * are covered too.
 */
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/framelist.h"
#include "app/mulitlinelistbox.h"
#include "engine/session/savedframes.h"
#include "engine/trade/tradestate.h"
#include "framelog/logmessage.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/tradetacrecord.h"
#include "windowfixture.h"

using namespace engine::trade;
using namespace engine::session;

namespace apptest {
namespace {

using Bytes = std::vector<unsigned char>;

// A received frame with two start bytes: byte i holds i from offset 4 up to
// the BCC, status 00.
Bytes Numbered(unsigned char type, int length)
{
    // Offset 8, the status, is set after the loop because the loop has already written 8 there.
    // The 5A near the end is a fixed value in the BCC's place and is not computed. With the
    // lengths used here, at most 150, the counted bytes stay below FE, so nothing in the frame
    // needs an escape.
    Bytes frame(static_cast<size_t>(length), 0);
    frame[0] = frame[1] = 0xFF;
    frame[2] = 0x18;
    frame[3] = type;
    for (int i = 4; i < length - 2; ++i)
        frame[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    frame[8] = 0x00;
    frame[static_cast<size_t>(length) - 2] = 0x5A;
    frame[static_cast<size_t>(length) - 1] = 0xFF;
    return frame;
}

std::string GuoBiaoPane(const Bytes& frame)
{
    std::string text;
    // The expected text comes from the decoder itself, with the length line put in front.
    // Comparing with it tests which frame and which decoder the window picks, not the wording of
    // the decoder.
    CGuoBiaoProtocol::DecodeFrame(text, frame.data(), static_cast<int>(frame.size()));
    return "帧长度：" + std::to_string(frame.size()) + "\n" + text;
}

// "%2.2x " of the first count bytes, as the log line shows them.
std::string Hex(const Bytes& frame, size_t count)
{
    std::string text;
    // Two digits, a blank and the closing zero fill the four bytes exactly.
    char pair[4];
    for (size_t i = 0; i < count && i < frame.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02x ", frame[i]);
        text += pair;
    }
    return text;
}

class FrameListWindowTest : public WindowTest {
protected:
    FrameListWindowTest()
    {
        // Tests change this global, so its value is kept and put back when the fixture ends.
        savedState_ = g_byTradeState.load();
        OpenWindow();
        list = Find<CMulitLineListBox>(kCtlFrameList);
    }
    ~FrameListWindowTest() override
    {
        // A test's asker may hold references to that test's locals, so it must not stay installed
        // after the test.
        SetSavedFramesPathAsker({});
        g_byTradeState = savedState_;
    }

    int LogFrame(const Bytes& frame)
    {
        LogMessage(nullptr, frame.data(), static_cast<int>(frame.size()), kLogReceived);
        // Twelve bytes are enough to find the line, because they include the type at offset 3. Two
        // frames of the same type from Numbered would look alike here. The row returned holds
        // until the list is emptied.
        EXPECT_TRUE(WaitForLine(Hex(frame, 12)));
        return FindLine(Hex(frame, 12));
    }

    // The operator clicks a row, scrolled into view (or selects none with -1).
    void Select(int row)
    {
        list->FlushPendingItems();
        if (row < 0) {
            list->selectionModel()->clearSelection();
            return;
        }
        const QModelIndex index = list->model()->index(row, 0);
        // visualRect is relative to the viewport, so the row has to be scrolled into view before
        // its centre is a point that can be clicked.
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        // A real press and release are sent, because a selection made by the bench itself leaves
        // the pane alone and would not test the operator's click.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, centre, list->viewport()->mapToGlobal(centre), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    }

    // The row is inside the part of the list on screen.
    bool Shown(int row)
    {
        list->FlushPendingItems();
        return list->viewport()->rect().intersects(list->visualRect(list->model()->index(row, 0)));
    }

    std::string Pane() { return Find<QTextEdit>(kCtlDecodePane)->toPlainText().toStdString(); }

    CMulitLineListBox* list = nullptr;
    unsigned char savedState_ = 0;
};

TEST_F(FrameListWindowTest, SelectingALoggedLineDecodesItForTheRegionChosenNow)
{
    const Bytes b2 = Numbered(0xB2, 41);
    const Bytes b4 = Numbered(0xB4, 150);
    Bytes b5 = Numbered(0xB5, 42);
    // Offset 22 would otherwise hold its own number, 16 in hex. The 09 is looked for later as the
    // trade type.
    b5[22] = 0x09;
    const int rowB2 = LogFrame(b2);
    const int rowB4 = LogFrame(b4);
    const int rowB5 = LogFrame(b5);
    ASSERT_GE(rowB2, 0);
    ASSERT_GE(rowB4, 0);
    ASSERT_GE(rowB5, 0);
    {
        // Cleared after the frames were logged, so what the record holds further down can only
        // come from selecting the B5. The lock is needed because the record is shared.
        std::lock_guard lock(g_tradeTacMutex);
        g_tradeTacRecord = TradeTacRecord{};
    }

    Select(rowB2);
    EXPECT_EQ(Pane(), GuoBiaoPane(b2));
    // Fixes the start of the text by hand; the comparison before it would also pass if the decoder
    // gave nothing.
    EXPECT_EQ(Pane().rfind("帧长度：41\n帧类型: B2\n", 0), 0u) << Pane();
    Select(rowB4);
    EXPECT_EQ(Pane(), GuoBiaoPane(b4));
    Select(rowB5);
    EXPECT_EQ(Pane(), GuoBiaoPane(b5));
    {
        std::lock_guard lock(g_tradeTacMutex);
        // The fields lie one after another: the terminal number takes 9 to 14, the time 15 to 21
        // and the type 22. The serial follows at 29.
        EXPECT_EQ(0, std::memcmp(g_tradeTacRecord.psamTerminalNo, &b5[9], 6));
        EXPECT_EQ(0, std::memcmp(g_tradeTacRecord.tradeTime, &b5[15], 7));
        EXPECT_EQ(g_tradeTacRecord.tradeType, 0x09);
        EXPECT_EQ(0, std::memcmp(g_tradeTacRecord.psamTradeSerial, &b5[29], 4));
    }

    // 河南 has no decoder of its own: the length alone.
    Choose(kCtlRegionCombo, 20);
    // The row was logged before the region changed, so the decoder is chosen when the row is
    // clicked and not when the frame arrives.
    Select(rowB2);
    EXPECT_EQ(Pane(), "帧长度：41\n");

    // A line without a frame, and no selection, show nothing.
    LogMessage("交易失败", nullptr, 0, kLogText);
    ASSERT_TRUE(WaitForLine("交易失败"));
    Select(FindLine("交易失败"));
    EXPECT_EQ(Pane(), "");
    // Puts text into the pane first, so that the cleared selection has something to remove.
    Select(rowB4);
    Select(-1);
    EXPECT_EQ(Pane(), "");
}

TEST_F(FrameListWindowTest, ASavedFileOpensIntoTheListAndDecodesLikeTheLog)
{
    Bytes b5 = Numbered(0xB5, 42);
    // FF and FE are the two values that cannot appear as they are inside a frame, so they are
    // placed here to make the saved line use both escapes.
    b5[10] = 0xFF;
    b5[16] = 0xFE;
    const int logged = LogFrame(b5);
    Select(logged);
    const std::string fromLog = Pane();
    ASSERT_EQ(fromLog, GuoBiaoPane(b5));

    // The saved line carries the escapes of the wire.
    std::string saved = "FF FF 18 B5 ";
    // Starts after the four bytes already written and leaves out the closing FF, which must not be
    // escaped. The FF at offset 10 becomes FE 01 and the FE at 16 becomes FE 00.
    for (size_t i = 4; i < b5.size() - 1; ++i) {
        char pair[8];
        if (b5[i] == 0xFF || b5[i] == 0xFE)
            std::snprintf(pair, sizeof pair, "FE %02X ", b5[i] == 0xFF ? 1 : 0);
        else
            std::snprintf(pair, sizeof pair, "%02X ", b5[i]);
        saved += pair;
    }
    saved += "FF";
    // The first line is GBK, and the list has to show it as 交易成功. The line ends are CR LF and must
    // not become part of the text.
    dir.WriteFile("saved.txt", "\xBD\xBB\xD2\xD7\xB3\xC9\xB9\xA6\r\n" + saved + "\r\n");

    std::vector<QWidget*> askedWith;
    SetSavedFramesPathAsker([&](QWidget* parent) {
        askedWith.push_back(parent);
        return std::string("saved.txt");
    });
    Click(kCtlOpenFileButton);
    ASSERT_EQ(askedWith, std::vector<QWidget*>{window.get()});
    // The file replaces what was there: the logged B5 is gone and just the two lines of the file
    // are left.
    ASSERT_EQ(ListLines(), (std::vector<std::string>{"交易成功", saved}));
    EXPECT_EQ(LineColour(1), QColor(0, 128, 0));
    Select(1);
    // An equal pane means the escapes were undone before decoding. With them left in, the length
    // would be 44 instead of 42.
    EXPECT_EQ(Pane(), fromLog);

    // A file that cannot be read: the message, and the bench goes on with
    // the list as it was.
    SetSavedFramesPathAsker([](QWidget*) { return std::string("missing.txt"); });
    Click(kCtlOpenFileButton);
    // The recorder keeps its texts for the whole test, so the single entry here is also what the
    // cancelled open is measured against.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"cannot open file src\n"});
    EXPECT_EQ(ListLines().size(), 2u);
    EXPECT_TRUE(window->isVisible());

    // Cancelled: nothing happens.
    SetSavedFramesPathAsker([](QWidget*) { return std::string(); });
    Click(kCtlOpenFileButton);
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(ListLines().size(), 2u);
}

TEST_F(FrameListWindowTest, TheClearCommandEmptiesBothListsAndKeepsThePane)
{
    LogFrame(Numbered(0xB2, 41));
    Select(0);
    const std::string pane = Pane();
    auto* airList = Find<CMulitLineListBox>(kCtlAirFrameList);
    ASSERT_NE(airList, nullptr);
    EXPECT_EQ(airList->ListStyle(), CMulitLineListBox::Style::Plain);
    EXPECT_FALSE(airList->isVisible());
    // Added directly, so that the second list has something to lose when the clear button is
    // clicked.
    airList->AddItem("BST", QColor(163, 21, 21), QColor(255, 255, 255));

    Click(kCtlClearButton);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(airList->GetCount(), 0);
    EXPECT_EQ(Pane(), pane);
}

TEST_F(FrameListWindowTest, TheListEmptiesWithTheFirstLineAfterATrade)
{
    // Lines still queued from opening the window would arrive after the reset and spoil the exact
    // counts, so the queue is drained first.
    window->DrainFrameLog();
    list->ResetContent();
    // Any state but idle keeps the lines, so the list may grow to 1005 while the trade lasts.
    g_byTradeState = 0xB3;
    for (int i = 0; i < 1005; ++i)
        LogMessage(("trade line " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
    ASSERT_TRUE(SpinUntil([&] { return ListLines().size() == 1005; }));

    g_byTradeState = kTradeStateIdle;
    LogMessage("idle line", nullptr, 0, kLogText);
    // The line that empties the list is not shown itself. The queue is checked too, so that the
    // line cannot still be on its way when the next one is logged.
    ASSERT_TRUE(SpinUntil([&] { return framelog::TakeDisplayLines(0).empty() && ListLines().empty(); }));
    LogMessage("next line", nullptr, 0, kLogText);
    ASSERT_TRUE(WaitForLine("next line"));
    EXPECT_EQ(ListLines().size(), 1u);
}

TEST_F(FrameListWindowTest, TheListFollowsTheLogAndLeavesThePaneToTheOperator)
{
    window->DrainFrameLog();
    list->ResetContent();
    const Bytes b2 = Numbered(0xB2, 41);
    const int rowB2 = LogFrame(b2);
    // Sixty lines push the B2 out of sight, which gives the operator a reason to scroll back and
    // the list a newest row that is not shown.
    for (int i = 0; i < 60; ++i)
        LogMessage(("older " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
    ASSERT_TRUE(WaitForLine("older 59"));

    // The operator goes back to the B2 and reads it.
    Select(rowB2);
    const std::string pane = GuoBiaoPane(b2);
    ASSERT_EQ(Pane(), pane);
    ASSERT_EQ(list->GetCurSel(), rowB2);
    ASSERT_FALSE(Shown(list->GetCount() - 1));

    const Bytes b5 = Numbered(0xB5, 42);
    const Bytes b4 = Numbered(0xB4, 150);
    // The order of the cases matters. The first three leave the list well below 1,000 lines, so
    // the idle state does not empty it. The fourth takes it past that mark during a trade, the
    // fifth then empties it with one idle line, and the sixth starts from the empty list.
    const struct {
        const char* what;
        unsigned char tradeState;
        std::function<void()> log;
        std::string newest;  // a text of the newest line; empty: the list is empty
    } arrivals[] = {
        {"a line", kTradeStateIdle, [] { LogMessage("one line", nullptr, 0, kLogText); }, "one line"},
        {"a B5 and its brief line", kTradeStateIdle, [&] { LogFrame(b5); }, "密钥版本号："},
        {"a burst", kTradeStateIdle,
         [] {
             for (int i = 0; i < 50; ++i)
                 LogMessage(("burst " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
         },
         "burst 49"},
        {"past 1,000 lines in a trade", 0xB3,
         [] {
             for (int i = 0; i < 1000; ++i)
                 LogMessage(("trade " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
         },
         "trade 999"},
        {"the first line while idle empties the list", kTradeStateIdle,
         [] { LogMessage("idle line", nullptr, 0, kLogText); }, ""},
        {"a frame into the empty list", kTradeStateIdle, [&] { LogFrame(b4); }, Hex(b4, 12)},
    };
    for (const auto& arrival : arrivals) {
        // Set before logging, because the state counts when the line reaches the list.
        g_byTradeState = arrival.tradeState;
        arrival.log();
        const auto arrived = [&] {
            const std::vector<std::string> lines = ListLines();
            if (arrival.newest.empty())
                return lines.empty();
            return !lines.empty() && lines.back().find(arrival.newest) != std::string::npos;
        };
        ASSERT_TRUE(SpinUntil(arrived)) << arrival.what;
        if (arrival.newest.empty()) {
            EXPECT_EQ(list->GetCurSel(), -1) << arrival.what;
        } else {
            // The selection moves to the newest line and the view goes with it, even though the
            // operator had an older row selected.
            EXPECT_EQ(list->GetCurSel(), list->GetCount() - 1) << arrival.what;
            EXPECT_TRUE(Shown(list->GetCount() - 1)) << arrival.what;
        }
        // The bench's own selection decodes nothing.
        EXPECT_EQ(Pane(), pane) << arrival.what;
    }

    // The operator clicks the line the bench selected: it decodes.
    ASSERT_EQ(list->GetCurSel(), 0);
    // The row is already selected, so a decode tied to a change of selection would show nothing.
    // The click itself has to do it.
    Select(0);
    EXPECT_EQ(Pane(), GuoBiaoPane(b4));
}

TEST_F(FrameListWindowTest, ABurstOfTenThousandLinesArrivesWholeWhileTheWindowRuns)
{
    window->DrainFrameLog();
    list->ResetContent();
    // A transaction is under way, so the list keeps every line.
    g_byTradeState = 0xB3;

    // Rows the list held each time a timer of the window thread got through.
    std::vector<int> seen;
    QTimer heartbeat;
    // An interval of 0 lets the timer fire on each pass of the loop. The row counts it collects
    // show whether the window thread still got to other work during the burst.
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { seen.push_back(list->model()->rowCount()); });
    heartbeat.start(0);

    std::thread worker([] {
        for (int i = 0; i < 10000; ++i)
            LogMessage(("burst " + std::to_string(i)).c_str(), nullptr, 0, kLogText);
    });
    const bool arrived = SpinUntil([&] { return list->model()->rowCount() == 10000; }, 60000);
    // Joined before the assertion, because a failed ASSERT leaves the function and destroying a
    // thread that was not joined ends the program.
    worker.join();
    heartbeat.stop();
    ASSERT_TRUE(arrived) << list->GetCount();

    // Row i must hold line i, so nothing was lost, doubled or put out of order on the way from the
    // other thread.
    for (int i = 0; i < 10000; ++i)
        ASSERT_NE(list->GetText(i).find("  burst " + std::to_string(i)), std::string::npos) << i;
    // At least one count strictly between 0 and 10000 proves that the lines came in portions and
    // the timer ran in between.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int rows) { return rows > 0 && rows < 10000; }));
    // The view followed the log to its end.
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
}

TEST_F(FrameListWindowTest, ARightClickOnALineOffersCopy)
{
    const int row = LogFrame(Numbered(0xB2, 41));
    list->FlushPendingItems();
    EXPECT_EQ(list->contextMenuPolicy(), Qt::CustomContextMenu);
    std::vector<std::string> items;
    // The menu runs its own loop: look at it from inside.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            items.push_back(action->text().toStdString());
        menu->close();
    });
    // The handler is called directly with a point inside the row. It returns only after the queued
    // callback has closed the menu.
    window->OnNMRClickFrameList(list->visualRect(list->model()->index(row, 0)).center());
    EXPECT_EQ(items, std::vector<std::string>{"复制"});
}

TEST(FrameListWindowClose, LinesLoggedWhileTheWindowClosesReachTheMainLog)
{
    // Built by hand inside a plain TEST and run through TestBody, so GoogleTest does not call
    // SetUp or TearDown for it. The preparation has to come from the constructors.
    class Closing : public WindowTest {
    public:
        void TestBody() override
        {
            BenchWindowHooks hooks = WindowHooks();
            // The old hook is copied into the lambda before the assignment replaces it, and is
            // still called. The line logged after it stands for a last message of the report
            // thread, written when the window is already closing.
            hooks.stopTestReportThread = [stop = hooks.stopTestReportThread] {
                stop();
                LogMessage("报告线程结束", nullptr, 0, kLogText);
            };
            SetBenchWindowHooks(hooks);
            OpenWindow();
            EXPECT_TRUE(window->close());
            // The first three characters are cut off to get the log's path below the test folder.
            // The file is read right after close returns, so closing must have written out the
            // lines logged by the stop hook.
            const std::string log = dir.ReadFile(framelog::MainLogPath().substr(3));
            EXPECT_NE(log.find("报告线程结束\n"), std::string::npos) << log;
        }
    } test;
    test.TestBody();
}

}  // namespace
}  // namespace apptest
