// The commands that drive the link and the trade engine, and the window's
// two timers.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "app/connectinput.h"
#include "app/controlids.h"
#include "app/quillondlg.h"
#include "app/setparamdlg.h"
#include "app/windowhooks.h"
#include "perftest/perftestconfig.h"
#include "perftest/samplewriters.h"
#include "engine/optionsmodel.h"
#include "engine/regionstart.h"
#include "engine/initparams.h"
#include "engine/settings.h"
#include "engine/tradecontrol.h"
#include "framelog/logmessage.h"
#include "link/linkfacade.h"
#include "link/listenring.h"
#include "link/seriallink.h"
#include "link/socketcommon.h"
#include "platform/cryptodll.h"
#include "platform/message.h"
#include "protocol/regionprotocol.h"
#include "protocol/registry/variantregistry.h"
#include "protocol/tradeparams.h"

int g_nPortChoice = rsulink::TradePort;
int g_bConnected = 0;
unsigned char g_bTradePortOpen = 0;
unsigned char g_bListenPortOpen = 0;
int g_bCyclicTrade = 0;

namespace {

constexpr int kListenScanMs = 40;
// A timer period of 0 runs at 10 ms, as the system's timers do.
constexpr int kShortestTimerMs = 10;

void Log(const char* text)
{
    LogMessage(text, nullptr, 0, kLogText);
}

template <class Hook, class... Args>
void CallHook(const Hook& hook, Args... args)
{
    if (hook)
        hook(args...);
}

}  // namespace

void CQUILLONDlg::OnCbnSelchangeInterface()
{
    // On the net the port list turns into the TCP port field.
    if (m_cmbInterface->currentIndex() == 1) {
        m_edtAddress->setEnabled(true);
        m_cmbListenPort->setEnabled(false);
        m_cmbTradePort->setEditText("9527");
    } else {
        m_edtAddress->setEnabled(false);
        m_cmbListenPort->setEnabled(true);
        m_cmbTradePort->setEditText("COM1");
    }
}

void CQUILLONDlg::OnBnClickedTradePort()
{
    g_nPortChoice = rsulink::TradePort;
}

void CQUILLONDlg::OnBnClickedListenPort()
{
    g_nPortChoice = rsulink::ListenPort;
}

void CQUILLONDlg::OnBnClickedConnect()
{
    g_nTransport = m_cmbInterface->currentIndex() == 1 ? 1 : 0;

    int result = -1;
    if (g_nTransport == 1) {
        const std::optional<int> port = ParseTcpPortText(m_cmbTradePort->currentText().toStdString());
        if (!port) {
            platform::ShowMessage("请输入一个正整数");
            return;
        }
        const std::string address = m_edtAddress->text().trimmed().toStdString();
        // A connect replaces a link that is still open: its trade thread
        // stops before the socket goes.
        if (rsulink::NetIsConnected())
            StopTradeThread();
        result = rsulink::NetConnectTcp(address.c_str(), *port);
    } else {
        std::string name;
        if (m_rdoTradePort->isChecked()) {
            name = m_cmbTradePort->currentText().trimmed().toStdString();
            g_nPortChoice = rsulink::TradePort;
        } else {
            name = m_cmbListenPort->currentText().trimmed().toStdString();
            g_nPortChoice = rsulink::ListenPort;
        }
        if (g_nPortChoice == rsulink::ListenPort && g_bListenPortOpen) {
            platform::ShowMessage("监听端口已打开！");
            return;
        }
        if (g_nPortChoice == rsulink::TradePort && g_bTradePortOpen) {
            platform::ShowMessage("交易端口已打开！");
            return;
        }
        result = rsulink::SerialOpen(name.c_str(), g_nPortChoice);
    }

    if (result != 0) {
        if (g_nPortChoice == rsulink::ListenPort) {
            Log("监听端口连接失败！");
        } else {
            g_bConnected = 0;
            Log("交易端口连接失败！");
        }
        return;
    }

    if (g_nPortChoice == rsulink::ListenPort) {
        Log("监听端口连接成功！");
        g_bListenPortOpen = 1;
    } else {
        Log("交易端口连接成功！");
        g_bTradePortOpen = 1;
        g_bConnected = 1;
    }
    {
        std::lock_guard lock(rsulink::g_listenRing.mutex);
        rsulink::g_listenRing.readPos = 0;
        rsulink::g_listenRing.writePos = 0;
    }
    m_listenTimer.start(kListenScanMs);
    ApplyRegion();
    m_cmbInterface->setEnabled(false);
    m_edtAddress->setEnabled(false);
}

void CQUILLONDlg::ApplyRegion()
{
    TakeRegionIntoModel();
    ApplyRegionAndStart(g_options);
    ShowOptionsModel();
}

void CQUILLONDlg::OnBnClickedDisconnect()
{
    g_nTransport = m_cmbInterface->currentIndex() == 1 ? 1 : 0;
    m_cyclicTimer.stop();
    g_bCyclicTrade = 0;

    if (g_nPortChoice == rsulink::TradePort) {
        SendAntennaFrame(false);
        m_btnCyclicTrade->setText(QString::fromUtf8("循环交易"));
    }

    if (g_nTransport == 1) {
        // The trade thread is joined before its socket closes.
        StopTradeThread();
        rsulink::NetClose(1);
        SetTradeRun(false);
    } else {
        if (g_nPortChoice == rsulink::ListenPort &&
            platform::ShowMessage("是否要关闭监听端口？", platform::MessageButtons::YesNo) !=
                platform::MessageResult::Yes)
            return;
        if (g_nPortChoice == rsulink::TradePort)
            StopTradeThread();
        rsulink::SerialClose(g_nPortChoice);
    }

    m_cmbInterface->setEnabled(true);
    m_edtAddress->setEnabled(true);

    if (g_nPortChoice == rsulink::ListenPort) {
        g_bListenPortOpen = 0;
        Log("监听端口断开连接！");
    } else {
        SetTradeRun(false);
        g_bConnected = 0;
        g_bTradePortOpen = 0;
        Log("交易端口断开连接！");
    }
    // The listen scan goes on: the timer runs until the program ends.
}

std::vector<unsigned char> CQUILLONDlg::InitialiseOnce()
{
    // The C0 parameters are taken afresh from the panel each time.
    BuildInitParams();
    RebuildInitParams();

    const VariantDescriptor* variant = FindVariant(m_cmbRegion->currentIndex());
    if (variant && variant->family == Family::TransparentChannel) {
        if (WindowHooks().initTransparentChannel)
            WindowHooks().initTransparentChannel();
        return {};
    }
    if (!g_regionProtocol.BuildC0)
        return {};
    std::vector<unsigned char> body(1024);
    int length = 0;
    g_regionProtocol.BuildC0(&g_tradeParams, body.data(), &length);
    if (length < 0 || length > static_cast<int>(body.size()))
        length = 0;
    body.resize(static_cast<size_t>(length));
    SendFrame(g_nTransport, body.data(), length);
    return body;
}

void CQUILLONDlg::OnBnClickedInit()
{
    if (!g_bConnected) {
        Log("请先进行通信连接！");
        return;
    }
    const std::vector<unsigned char> body = InitialiseOnce();
    // The interference test repeats the initialisation at its interval; the
    // pause runs on a timer so the window stays live meanwhile.
    if (InterferenceInitDue()) {
        TakeInterferenceSample(body.data(), static_cast<int>(body.size()));
        if (InterferenceInitDue())
            QTimer::singleShot(g_perfTestConfig.nInterferenceInterval.load(), this,
                               &CQUILLONDlg::ContinueInterferenceInits);
    }
}

void CQUILLONDlg::ContinueInterferenceInits()
{
    if (m_bClosed || !g_bConnected || !InterferenceInitDue())
        return;
    const std::vector<unsigned char> body = InitialiseOnce();
    TakeInterferenceSample(body.data(), static_cast<int>(body.size()));
    if (InterferenceInitDue())
        QTimer::singleShot(g_perfTestConfig.nInterferenceInterval.load(), this,
                           &CQUILLONDlg::ContinueInterferenceInits);
}

void CQUILLONDlg::SendAntennaFrame(bool on)
{
    const unsigned char body[2] = {0x4C, static_cast<unsigned char>(on ? 0x01 : 0x00)};
    SendFrame(g_nTransport, body, 2);
}

void CQUILLONDlg::OnBnClickedCyclicTrade()
{
    if (g_bCyclicTrade) {
        m_cyclicTimer.stop();
        g_bCyclicTrade = 0;
        SendAntennaFrame(false);
        m_btnCyclicTrade->setText(QString::fromUtf8("循环交易"));
        return;
    }
    g_bCyclicTrade = 1;
    SetTradeRun(true);
    m_cyclicTimer.start(std::max(g_nCyclicPeriod.load(), kShortestTimerMs));
    SendAntennaFrame(true);
    m_btnCyclicTrade->setText(QString::fromUtf8("停止交易"));
}

void CQUILLONDlg::OnBnClickedSingleTrade()
{
    SendAntennaFrame(true);
    RequestAntennaOffWhenIdle();
    SetTradeRun(true);
    SignalOpenLight();
}

void CQUILLONDlg::OnTimerCyclic()
{
    SignalOpenLight();
}

void CQUILLONDlg::OnBnClickedTradeParams()
{
    CSetParamDlg dialog(this);
    dialog.exec();
}

void CQUILLONDlg::OnBnClickedCalcTac()
{
    // Tries the crypto library again when it was missing at start-up.
    LoadCryptoDll();
    CallHook(WindowHooks().runCalcTacDialog, static_cast<QWidget*>(this));
}

void CQUILLONDlg::OnBnClickedPerfTest()
{
    CallHook(WindowHooks().runPerfTestDialog, static_cast<QWidget*>(nullptr));
}

void CQUILLONDlg::OnBnClickedMakeTestLog()
{
    CallHook(WindowHooks().makeTestLog);
}
