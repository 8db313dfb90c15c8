#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/benchwiring.h"
#include "app/controlids.h"
#include "app/mulitlinelistbox.h"
#include "app/quillondlg.h"
#include "app/windowhooks.h"
#include "engine/settings/optionsmodel.h"
#include "framelog/logfiles.h"
#include "framelog/programend.h"
#include "link/linkfacade.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "support/messagerecorder.h"
#include "support/simulatedrsu.h"
#include "support/tempworkdir.h"

namespace apptest {

using namespace engine::settings;
using namespace engine::session;

// How long a test waits for the bench or the RSU before it fails.
inline constexpr int kPatienceMs = 5000;

// One application object for the test program, on the offscreen platform.
inline QApplication& Application()
{
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until the condition holds, or gives up after a while
// (so a broken bench fails the test instead of hanging it).
template <class Condition>
bool SpinUntil(Condition condition, int limitMs = 10000)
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

// The main window as the program builds it, in a fresh working folder, with
// the message boxes recorded.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        Application();
        framelog::ResetLogState();
        // A failure that would end the program fails the test instead.
        framelog::SetEndProgramHook([](int code) { ADD_FAILURE() << "program ended with " << code; });
        g_nPortChoice = rsulink::TradePort;
        g_bConnected = 0;
        g_bTradePortOpen = 0;
        g_bListenPortOpen = 0;
        g_bCyclicTrade = 0;
        g_nTransport = 0;
        g_options.SelectRegionItem(0);
        WireBenchParts();
    }

    ~WindowTest() override
    {
        if (window) {
            window->close();
            window.reset();
        }
        rsu.reset();
        if (rsulink::NetIsConnected())
            rsulink::NetClose(1);
        for (int port : {rsulink::TradePort, rsulink::ListenPort})
            if (rsulink::SerialIsOpen(port))
                rsulink::SerialClose(port);
        SetBenchWindowHooks({});
        framelog::ResetLogState();
    }

    void OpenWindow() { window = std::make_unique<CQUILLONDlg>(); }

    template <class Widget = QWidget>
    Widget* Find(int id) const
    {
        return window->findChild<Widget*>(QString::number(id));
    }

    void Click(int id) { Find<QAbstractButton>(id)->click(); }

    // The operator picks an item of a drop list.
    void Choose(int id, int index)
    {
        auto* combo = Find<QComboBox>(id);
        combo->setCurrentIndex(index);
        combo->activated(index);
    }

    void ChooseTcp(const std::string& address, const std::string& port)
    {
        Choose(kCtlInterfaceCombo, 1);
        Find<QLineEdit>(kCtlAddressEdit)->setText(QString::fromStdString(address));
        Find<QComboBox>(kCtlTradePortCombo)->setEditText(QString::fromStdString(port));
    }

    // The lines of list 2000 once the log has drained into it.
    std::vector<std::string> ListLines()
    {
        QApplication::processEvents();
        window->DrainFrameLog();
        std::vector<std::string> lines;
        auto* list = Find<CMulitLineListBox>(kCtlFrameList);
        for (int i = 0; i < list->GetCount(); ++i)
            lines.push_back(list->GetText(i));
        return lines;
    }

    // The first line of list 2000 that holds the text, or -1.
    int FindLine(const std::string& text)
    {
        const std::vector<std::string> lines = ListLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }

    bool WaitForLine(const std::string& text, int limitMs = 10000)
    {
        return SpinUntil([&] { return FindLine(text) >= 0; }, limitMs);
    }

    // Connects through the panel to a simulated RSU on loopback TCP.
    void ConnectTcp()
    {
        rsu = testsupport::SimulatedRsu::Tcp();
        ChooseTcp("127.0.0.1", std::to_string(rsu->Port()));
        Click(kCtlConnectButton);
        ASSERT_TRUE(rsu->WaitConnected(kPatienceMs));
        ASSERT_TRUE(WaitForLine("交易端口连接成功！"));
    }

    QColor LineColour(int row) { return Find<CMulitLineListBox>(kCtlFrameList)->Item(row)->textColour; }

    testsupport::TempWorkDir dir;
    testsupport::MessageRecorder messages{platform::MessageResult::Yes};
    std::unique_ptr<CQUILLONDlg> window;
    std::unique_ptr<testsupport::SimulatedRsu> rsu;
};

}  // namespace apptest
