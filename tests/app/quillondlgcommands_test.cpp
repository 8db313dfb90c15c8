/*
 * Works the window's buttons, lists and edits as an operator would, with a simulated RSU at the
 * far end of a loopback TCP link or a pseudo-terminal. A test clicks, takes the frame the bench
 * sent, answers it, and then looks at the log lines, the controls and the engine's globals. The
 * simulator hands out frames in the order they were sent, so a test has to take each one before it
 * can see the next. Message boxes go to a recorder, which lets a test check that a step asked
 * nothing. Connection flags, options and test counters are process-wide.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "airmon/airmonfixture.h"
#include "perftest/perftestconfig.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "engine/settings/initparams.h"
#include "engine/settings/settings.h"
#include "engine/trade/tradecontrol.h"
#include "engine/trade/tradestate.h"
#include "link/listenring.h"
#include "support/simulatedrsu.h"
#include "windowfixture.h"

using namespace engine::settings;
using namespace engine::trade;
using namespace engine::session;
using namespace perftest;

namespace apptest {
namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::SimulatedRsu;

// Body puts this id at offsets 1 to 4 of each reply, so the four replies belong to one OBU.
const Bytes kObuId = {0x01, 0x02, 0x03, 0x04};

// Builds a reply body filled with zeros, then lays the fields over it. Offsets count from the type
// byte as 0, so {6, ...} is the first byte after the id and one spare byte. The copy does no range
// check: offset plus length must stay within size, as 26 + 4 does in the 37 bytes of the B5.
Bytes Body(unsigned char type, size_t size, std::initializer_list<std::pair<size_t, Bytes>> fields = {})
{
    Bytes body(size, 0x00);
    body[0] = type;
    std::copy(kObuId.begin(), kObuId.end(), body.begin() + 1);
    for (const auto& [at, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(at));
    return body;
}

// The national-standard replies of one transaction, type byte first.
const Bytes kB2 = Body(0xB2, 36, {{6, {0xC9, 0xBD, 0xB6, 0xAB, 0x37, 0x01, 0x00, 0x01}}});
const Bytes kB3 = Body(0xB3, 22, {{6, {0xBE, 0xA9, 'A', '1', '2', '3', '4', '5'}}, {20, {0x01}}});
const Bytes kB4 = Body(0xB4, 96, {{9, {0x00, 0x00, 0x13, 0x88}}, {25, {0x16}}, {27, {0x37, 0x01}},
                                  {41, {0x20, 0x30, 0x12, 0x31}}});
// The TAC calculator test reads these values back: six bytes from offset 6, seven from 12, the TAC
// from 20 and four from 26. The TAC belongs to the trade time at 12 and the key in that test, so a
// new time needs a new TAC as well.
const Bytes kB5 = Body(0xB5, 37, {{6, {1, 2, 3, 4, 5, 6}}, {12, {0x20, 0x24, 0x03, 0x05, 0x07, 0x08, 0x09}},
                                  {20, {0xE7, 0xA4, 0xED, 0x67}}, {26, {0x00, 0x00, 0x00, 0x2A}}});

// A TCP port on which nothing listens.
int ClosedPort()
{
    // The port in the zeroed address is 0, so bind takes a free one and getsockname tells which.
    // The socket never listens and is closed before the number is used, so a connect to it on
    // loopback is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

class CommandTest : public WindowTest {
protected:
    CommandTest() { OpenWindow(); }
    ~CommandTest() override
    {
        // Runs before the base class is torn down, so the trade thread is stopped while the
        // simulated RSU and the other members of the fixture still exist.
        window->close();
    }


    // The next frame the RSU gets, as its body.
    Bytes NextBody()
    {
        // Each try waits at the RSU only briefly, so the window's events get their turn between
        // tries; a long wait here would hold up the thread that has to send the frame. When
        // patience runs out the body is empty, and a caller's at(0) then throws instead of reading
        // past the end.
        std::optional<SimulatedRsu::Frame> frame;
        SpinUntil([&] { return (frame = rsu->NextFrame(5)).has_value(); }, kPatienceMs);
        return frame ? frame->body : Bytes{};
    }

    // The RSU sends a frame; the bench's answer, which must be of the type.
    unsigned char Exchange(const Bytes& body)
    {
        EXPECT_TRUE(rsu->Send(body));
        const Bytes answer = NextBody();
        // 0 stands for no answer. It matches none of the expected types, so a timeout fails the
        // caller's comparison.
        return answer.empty() ? 0 : answer[0];
    }

    // The four replies must go out in this order, each after the answer to the one before. The
    // caller has to take the antenna frame 4C 01 first, or it would be read here as the answer to
    // the B2.
    void RunTrade()
    {
        EXPECT_EQ(Exchange(kB2), 0xC1);
        EXPECT_EQ(Exchange(kB3), 0xC1);
        EXPECT_EQ(Exchange(kB4), 0xC3);  // an entry lane writes the card
        EXPECT_EQ(Exchange(kB5), 0xC1);
    }

};

TEST_F(CommandTest, InitBeforeAConnectOnlyAsksForOne)
{
    Click(kCtlInitButton);
    const int row = FindLine("请先进行通信连接！");
    ASSERT_GE(row, 0);
    EXPECT_EQ(LineColour(row), QColor(163, 21, 21));
    // The request is just a line in the list; no message box may stop the operator.
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CommandTest, ChoosingTheNetTurnsThePortListIntoThePortField)
{
    // Item 1 is the net and item 0 the serial port. The same combo box serves both, so its text
    // has to change with the choice and change back.
    Choose(kCtlInterfaceCombo, 1);
    EXPECT_EQ(Find<QComboBox>(kCtlTradePortCombo)->currentText().toStdString(), "9527");
    EXPECT_TRUE(Find(kCtlAddressEdit)->isEnabled());
    EXPECT_FALSE(Find(kCtlListenPortCombo)->isEnabled());
    Choose(kCtlInterfaceCombo, 0);
    EXPECT_EQ(Find<QComboBox>(kCtlTradePortCombo)->currentText().toStdString(), "COM1");
    EXPECT_FALSE(Find(kCtlAddressEdit)->isEnabled());
    EXPECT_TRUE(Find(kCtlListenPortCombo)->isEnabled());
}

// The port field reaches the session as typed: a blank in it is refused.
TEST_F(CommandTest, APortTextThatIsNoPortNumberIsRefused)
{
    ChooseTcp("127.0.0.1", " 80");
    Click(kCtlConnectButton);
    // The refusal comes before the connect is tried. Both the success line and the failure line
    // contain the text searched for next, so finding neither shows that no attempt was made.
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"请输入一个正整数"}));
    // Nothing else happened.
    EXPECT_EQ(FindLine("端口连接"), -1);
    EXPECT_TRUE(Find(kCtlInterfaceCombo)->isEnabled());
    EXPECT_FALSE(window->IsListenTimerActive());
    EXPECT_EQ(RunningTradeThreads(), 0);
}

TEST_F(CommandTest, AFailedConnectIsLoggedAndLeavesThePanelAsItWas)
{
    ChooseTcp("127.0.0.1", std::to_string(ClosedPort()));
    Click(kCtlConnectButton);
    EXPECT_GE(FindLine("交易端口连接失败！"), 0);
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_TRUE(Find(kCtlInterfaceCombo)->isEnabled());
    EXPECT_FALSE(window->IsListenTimerActive());
    // After the failed attempt the init button still treats the bench as not connected.
    Click(kCtlInitButton);
    EXPECT_GE(FindLine("请先进行通信连接！"), 0);
}

// Connect, a single trade, cyclic trades, the BB results and the disconnect,
// all through the window's own controls over loopback TCP.
TEST_F(CommandTest, TradesOverTcpThroughTheWindow)
{
    ConnectTcp();
    EXPECT_FALSE(Find(kCtlInterfaceCombo)->isEnabled());
    EXPECT_FALSE(Find(kCtlAddressEdit)->isEnabled());
    EXPECT_TRUE(window->IsListenTimerActive());
    EXPECT_EQ(RunningTradeThreads(), 1);
    // Without the file the period falls back to 1000.
    EXPECT_EQ(g_nCyclicPeriod, 1000);  // no Config.ini

    // Initialise: a C0 from the installed variant.
    Click(kCtlInitButton);
    EXPECT_EQ(NextBody().at(0), 0xC0);

    // One transaction: antenna on, the trade, antenna off once idle.
    Click(kCtlSingleTradeButton);
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
    RunTrade();
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));
    // Waits for the totals, which mark the end of the first trade, before cyclic trading is
    // started.
    ASSERT_TRUE(WaitForLine("交易总次数1,成功总次数1"));

    // Cyclic trading: two more.
    Click(kCtlCyclicTradeButton);
    EXPECT_TRUE(window->IsCyclicTimerActive());
    EXPECT_EQ(Find<QPushButton>(kCtlCyclicTradeButton)->text().toStdString(), "停止交易");
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
    // Two trades run back to back with a single 4C 01 before them. A second antenna frame between
    // them would be taken as the answer to a reply and fail the type check.
    RunTrade();
    RunTrade();
    // The totals go on from the single trade: 1 + 2 = 3.
    ASSERT_TRUE(WaitForLine("交易总次数3,成功总次数3"));
    // The same button starts and stops; its text names what the next press will do.
    Click(kCtlCyclicTradeButton);
    EXPECT_FALSE(window->IsCyclicTimerActive());
    EXPECT_EQ(Find<QPushButton>(kCtlCyclicTradeButton)->text().toStdString(), "循环交易");
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));

    // Each kind of line in its colour: the sent antenna frame black, the
    // received B2 green, the totals dark red.
    const int sent = FindLine("4c 01");
    const int received = FindLine(" b2 01 02 03 04");
    const int totals = FindLine("交易总次数3,成功总次数3");
    ASSERT_GE(sent, 0);
    ASSERT_GE(received, 0);
    EXPECT_EQ(LineColour(sent), QColor(0, 0, 0));
    EXPECT_EQ(LineColour(received), QColor(0, 128, 0));
    EXPECT_EQ(LineColour(totals), QColor(163, 21, 21));

    // The location frame's results land in their (hidden) edits.
    ASSERT_TRUE(rsu->Send({0xBB, 0x02, 0x01, 0x2C, 0xFF, 0x38, 0x00, 0x64, 0xFE, 0xD4}));
    ASSERT_TRUE(SpinUntil([&] { return !Find<QLineEdit>(kCtlEndYEdit)->text().isEmpty(); }));
    // The values are signed 16-bit numbers, high byte first, in hundredths: 01 2C is 300, so 3.00;
    // FF 38 is -200, so -2.00; 00 64 is 100, so 1.00; FE D4 is -300, so -3.00.
    EXPECT_EQ(Find<QLineEdit>(kCtlStartXEdit)->text().toStdString(), "3.00");
    EXPECT_EQ(Find<QLineEdit>(kCtlStartYEdit)->text().toStdString(), "-2.00");
    EXPECT_EQ(Find<QLineEdit>(kCtlEndXEdit)->text().toStdString(), "1.00");
    EXPECT_EQ(Find<QLineEdit>(kCtlEndYEdit)->text().toStdString(), "-3.00");
    EXPECT_FALSE(Find(kCtlStartXEdit)->isVisible());

    // Disconnect: antenna off, the trade thread joined, the link closed.
    Click(kCtlDisconnectButton);
    // The antenna is switched off again here, although the end of cyclic trading has already sent
    // the same frame.
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));
    EXPECT_TRUE(rsu->WaitDisconnected(kPatienceMs));
    EXPECT_GE(FindLine("交易端口断开连接！"), 0);
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_TRUE(Find(kCtlInterfaceCombo)->isEnabled());
    EXPECT_TRUE(Find(kCtlAddressEdit)->isEnabled());
    // The listen scan runs on until the program ends.
    EXPECT_TRUE(window->IsListenTimerActive());
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CommandTest, ClosingTheWindowStopsTheTradeThreadAndClosesTheLink)
{
    ConnectTcp();
    ASSERT_EQ(RunningTradeThreads(), 1);
    // No disconnect comes first: the close alone has to end the thread and drop the link.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_FALSE(rsulink::NetIsConnected());
    EXPECT_TRUE(rsu->WaitDisconnected(kPatienceMs));
}

TEST_F(CommandTest, TheSerialTradePortOpensOnceAndItsDevicePathMayBeTyped)
{
    rsu = SimulatedRsu::Serial();
    // The path is typed into the combo box and is not one of its items, so the window must open
    // the text as it stands.
    Find<QComboBox>(kCtlTradePortCombo)->setEditText(QString::fromStdString(rsu->DevicePath()));
    Click(kCtlConnectButton);
    ASSERT_GE(FindLine("交易端口连接成功！"), 0);
    EXPECT_EQ(g_bTradePortOpen, 1);
    EXPECT_EQ(RunningTradeThreads(), 1);

    // A second connect on an open port gives the message and leaves the port and its thread alone.
    Click(kCtlConnectButton);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"交易端口已打开！"}));

    Click(kCtlDisconnectButton);
    // The antenna goes off on a disconnect even when no trade was ever started.
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));
    EXPECT_GE(FindLine("交易端口断开连接！"), 0);
    EXPECT_FALSE(rsulink::SerialIsOpen(rsulink::TradePort));
    EXPECT_EQ(RunningTradeThreads(), 0);
    EXPECT_EQ(g_bTradePortOpen, 0);
}

// Points the COM lookup at a device folder of the test's own while it lives.
class DeviceFolder {
public:
    // Of the two folders handed over, dev is created and sys is not. The object must outlive the
    // lookups of its test, because its destructor replaces the folders with an empty set.
    explicit DeviceFolder(const std::filesystem::path& root) : dev_(root / "dev")
    {
        std::filesystem::create_directories(dev_);
        rsulink::SetSerialDeviceFolders({dev_.string(), (root / "sys").string()});
    }
    ~DeviceFolder() { rsulink::SetSerialDeviceFolders({}); }

    const std::filesystem::path& dev() const { return dev_; }

private:
    std::filesystem::path dev_;
};

// The tool tips of the opened list, COM1 first.
std::vector<std::string> ToolTipsAsTheListOpens(QComboBox* combo)
{
    // The tips are brought up to date as the list opens, so they are read after showPopup. A port
    // without a device gives an empty string.
    combo->showPopup();
    std::vector<std::string> tips;
    for (int i = 0; i < combo->count(); ++i)
        tips.push_back(combo->itemData(i, Qt::ToolTipRole).toString().toStdString());
    combo->hidePopup();
    return tips;
}

// An adapter plugged in while the bench runs comes before the device that
// was there: the list, opened again, names it at COM1, and COM1 opens it.
TEST_F(CommandTest, APortsToolTipNamesTheDeviceThatPortOpensNow)
{
    // Declared before the device files are written, because it creates the dev folder they go
    // into.
    const DeviceFolder folder(dir.path());
    // No terminal: a connect that took it would fail.
    dir.WriteFile("dev/ttyACM3", "");
    auto* ports = Find<QComboBox>(kCtlTradePortCombo);
    const std::string acm = (folder.dev() / "ttyACM3").string();
    const std::string usb = (folder.dev() / "ttyUSB0").string();
    // One entry for each of COM1 to COM9; those that stay empty have no device.
    std::vector<std::string> expected(9);
    expected[0] = acm;
    EXPECT_EQ(ToolTipsAsTheListOpens(ports), expected);

    rsu = SimulatedRsu::Serial();
    // The link gives the simulator's pseudo-terminal an adapter's name. ttyUSB0 takes COM1 from
    // ttyACM3 although it is newer and comes later in the alphabet, so the order follows neither
    // age nor name.
    std::filesystem::create_symlink(rsu->DevicePath(), usb);
    expected[0] = usb;
    expected[1] = acm;
    EXPECT_EQ(ToolTipsAsTheListOpens(ports), expected);

    ASSERT_EQ(ports->currentText().toStdString(), "COM1");
    Click(kCtlConnectButton);
    ASSERT_GE(FindLine("交易端口连接成功！"), 0);
    // The C0 reaching the simulator proves that COM1 opened the link and not the plain file.
    Click(kCtlInitButton);
    EXPECT_EQ(NextBody().at(0), 0xC0);

    // Unplugged again: COM2 stands for nothing.
    std::filesystem::remove(usb);
    // With the link gone, the remaining device moves back up to COM1. The trade port stays open
    // meanwhile, as only its name was removed.
    expected[0] = acm;
    expected[1] = "";
    EXPECT_EQ(ToolTipsAsTheListOpens(ports), expected);
}

// A disconnect ends cyclic trading on either port, whether the listen port
// is then kept open or closed; the button says so, and a press starts it.
TEST_F(CommandTest, ADisconnectOfTheListenPortEndsCyclicTradingAndTheButtonSaysSo)
{
    rsu = SimulatedRsu::Serial();
    Find<QComboBox>(kCtlTradePortCombo)->setEditText(QString::fromStdString(rsu->DevicePath()));
    Click(kCtlConnectButton);
    ASSERT_EQ(g_bTradePortOpen, 1);
    const auto listenDevice = SimulatedRsu::Serial();
    auto* listenPort = Find<QComboBox>(kCtlListenPortCombo);
    listenPort->addItem(QString::fromStdString(listenDevice->DevicePath()));
    listenPort->setCurrentIndex(listenPort->count() - 1);
    // From here on the connect and disconnect buttons act on the listen port, while the trade port
    // stays open and carries the antenna frames.
    Click(kCtlListenPortRadio);
    Click(kCtlConnectButton);
    ASSERT_EQ(g_bListenPortOpen, 1);
    const auto buttonText = [&] { return Find<QPushButton>(kCtlCyclicTradeButton)->text().toStdString(); };

    // No comes first because it keeps the listen port open, and the second pass needs it open to
    // be asked again.
    for (const auto answer : {platform::MessageResult::No, platform::MessageResult::Yes}) {
        const bool keep = answer == platform::MessageResult::No;
        SCOPED_TRACE(keep ? "否" : "是");
        Click(kCtlCyclicTradeButton);
        EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
        ASSERT_EQ(buttonText(), "停止交易");

        // Answers the question box in place of the fixture's recorder for this pass, so it has to
        // exist before the click that raises the box.
        testsupport::MessageRecorder asked(answer);
        Click(kCtlDisconnectButton);
        EXPECT_EQ(asked.texts(), (std::vector<std::string>{"是否要关闭监听端口？"}));
        EXPECT_EQ(rsulink::SerialIsOpen(rsulink::ListenPort), keep);
        EXPECT_FALSE(window->IsCyclicTimerActive());
        EXPECT_EQ(buttonText(), "循环交易");

        Click(kCtlCyclicTradeButton);
        // This is the first frame taken since the disconnect, so it also shows that closing or
        // keeping the listen port sent nothing to the RSU.
        EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
        EXPECT_TRUE(window->IsCyclicTimerActive());
        EXPECT_EQ(buttonText(), "停止交易");
        // Stops the trading again and takes its antenna frame, so that the next pass starts from
        // rest.
        Click(kCtlCyclicTradeButton);
        EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x00}));
    }
}

TEST_F(CommandTest, TheInterferenceTestRepeatsTheInitialisation)
{
    // Settings and counters are global: cleared first so the count starts at zero, and again at
    // the end so later tests do not repeat their inits.
    ResetTestConfig();
    ResetTestResults();
    g_perfTestConfig.byEnable[kTestInterference] = 1;
    g_perfTestConfig.nInterferenceCount = 3;
    g_perfTestConfig.nInterferenceInterval = 0;
    ConnectTcp();

    Click(kCtlInitButton);
    // One click has to bring three frames, as the repeats are sent by the bench itself.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NextBody().at(0), 0xC0) << i;
    EXPECT_EQ(g_nInterferenceInits, 3);
    // The count reached: no fourth.
    QApplication::processEvents();
    // Silence has to be waited for: the pending events have run, and a fourth C0 would arrive
    // within this wait.
    EXPECT_FALSE(rsu->NextFrame(100).has_value());
    ResetTestConfig();
    ResetTestResults();
}

TEST_F(CommandTest, ACyclicPeriodOfZeroRunsAtTenMilliseconds)
{
    g_nCyclicPeriod = 0;
    Click(kCtlCyclicTradeButton);
    // A QTimer with interval 0 fires on each pass of the event loop, so 0 is raised to 10.
    EXPECT_EQ(window->CyclicTimerInterval(), 10);
    Click(kCtlCyclicTradeButton);
    EXPECT_FALSE(window->IsCyclicTimerActive());
}

TEST_F(CommandTest, CapturedAirFramesGoToTheAirMonitorByDirection)
{
    // Any connect starts the scan.
    ConnectTcp();
    // The stray 00 in front must be skipped. The three frames follow it without a gap, so one
    // frame's closing FF stands right before the next one's opening FF.
    Bytes bytes = {0x00};
    for (const Bytes& frame : {airtest::ListenFrame(0x01, 0, airtest::Hex("ff ff ff ff 50")),
                               airtest::ListenFrame(0x02, 0, airtest::Hex("01 02 03 04 50 03 91 d0 01 02")),
                               Bytes{0xFF, 0x07, 0xFF}})
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    // Puts the bytes straight into the ring, so no listen port has to be open; the running scan
    // picks them up from there.
    rsulink::AppendListenRing(bytes.data(), static_cast<int>(bytes.size()));
    auto* list = Find<CMulitLineListBox>(kCtlAirFrameList);
    ASSERT_TRUE(SpinUntil([&] { return list->GetCount() == 3; }));
    EXPECT_TRUE(list->GetText(0).starts_with("↓A ")) << list->GetText(0);
    EXPECT_TRUE(list->GetText(1).starts_with(" ↑A")) << list->GetText(1);
    EXPECT_EQ(list->GetText(2), "******   ff 07 ff \n");
}

TEST_F(CommandTest, TheToolButtonsOpenTheirDialogsThroughTheirHooks)
{
    std::vector<std::string> calls;
    BenchWindowHooks hooks;
    // The tag records the parent as well: the TAC calculator must get the window and the
    // performance test dialog must get none. A wrong parent adds a question mark and fails the
    // comparison.
    hooks.runCalcTacDialog = [&](QWidget* parent) { calls.push_back(parent == window.get() ? "tac" : "tac?"); };
    hooks.runPerfTestDialog = [&](QWidget* parent) { calls.push_back(parent ? "perf?" : "perf"); };
    hooks.makeTestLog = [&] { calls.push_back("summary"); };
    SetBenchWindowHooks(hooks);
    Click(kCtlCalcTacButton);
    Click(kCtlPerfTestButton);
    Click(kCtlMakeTestLogButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"tac", "perf", "summary"}));
}

TEST_F(CommandTest, TheTacCalculatorOpensOnTheLastTransactionAndComputesItsTac)
{
    ConnectTcp();
    Click(kCtlInitButton);
    EXPECT_EQ(NextBody().at(0), 0xC0);
    Click(kCtlSingleTradeButton);
    EXPECT_EQ(NextBody(), (Bytes{0x4C, 0x01}));
    RunTrade();
    // The calculator takes its fields from the finished trade, so the dialog must not open before
    // the totals are logged.
    ASSERT_TRUE(WaitForLine("交易总次数1,成功总次数1"));

    // The TAC key, read when the TAC is computed; e7 a4 ed 67 is the B5's
    // TAC under it (its MAC takes only the trade time).
    dir.WriteFile("Config.ini", "[TAC]\ntac_key=3A5F0C17E2B94D6871C0D2A4953B8E6F\n");

    std::map<std::string, std::string> shown;
    // Queued before the click, because the click returns only when the modal dialog closes. The
    // callback runs inside the dialog's own loop, presses its button, copies the fields and closes
    // it, which lets the test go on.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown["dialog"] = dialog->objectName().toStdString();
        dialog->findChild<QPushButton*>("1060")->click();
        for (const char* id : {"1061", "1006", "1018", "1019", "1028"})
            shown[id] = dialog->findChild<QLineEdit*>(id)->text().toStdString();
        dialog->close();
    });
    Click(kCtlCalcTacButton);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"dialog", "134"},
                                                         {"1061", "01 02 03 04 05 06"},
                                                         {"1006", "00 00 00 2a"},
                                                         {"1018", "20 24 03 05 07 08 09"},
                                                         {"1019", "17"},
                                                         {"1028", "e7 a4 ed 67"}}));
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(CommandTest, OptionBoxesAndThePanelReachTheEngineModels)
{
    Find<QCheckBox>(kCtlAntennaCheck)->click();
    EXPECT_TRUE(g_options.antenna.checked);
    Find<QCheckBox>(kCtlSaveAllLogCheck)->click();
    EXPECT_TRUE(g_options.saveAllLog.checked);
    // One click has to set both the box's own state and this separate flag.
    EXPECT_EQ(g_options.m_nSaveAllCheck, 1);

    Choose(kCtlRegionCombo, 1);
    EXPECT_EQ(g_options.regionSelection, 1);
    Choose(kCtlLaneModeCombo, 4);
    Choose(kCtlPowerLevelCombo, 31);
    Find<QLineEdit>(kCtlMinRereadEdit)->setText("300");
    // The panel is read at the moment of the call, so all the choices come first. The reread time
    // stays text here and is not turned into a number.
    const InitPanel panel = ReadInitPanel();
    EXPECT_EQ(panel.laneModeItem, 4);
    EXPECT_EQ(panel.powerLevelIndex, 31);
    EXPECT_EQ(panel.minRereadText, "300");
    // The power level is kept in the options as well as in the panel, and the two must agree.
    EXPECT_EQ(g_options.powerLevelIndex, 31);
}

}  // namespace
}  // namespace apptest
