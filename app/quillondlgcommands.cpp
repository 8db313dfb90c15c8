// The commands that drive the link and the trade engine, and the window's
// two timers.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/quillondlg.h"
#include "app/setparamdlg.h"
#include "app/windowhooks.h"
#include "link/seriallink.h"
#include "platform/cryptodll.h"

using namespace engine::settings;
using namespace engine::session;

namespace {

constexpr int kListenScanMs = 40;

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
    m_session.ChoosePort(rsulink::TradePort);
}

void CQUILLONDlg::OnBnClickedListenPort()
{
    m_session.ChoosePort(rsulink::ListenPort);
}

LinkChoice CQUILLONDlg::ReadLinkChoice() const
{
    LinkChoice choice;
    choice.transport = m_cmbInterface->currentIndex() == 1 ? 1 : 0;
    choice.tradePortChosen = m_rdoTradePort->isChecked();
    // The serial names and the address come trimmed; the TCP port text is
    // taken as typed, so that a blank in it is refused.
    choice.tradePort = choice.transport == 1 ? m_cmbTradePort->currentText().toStdString()
                                             : m_cmbTradePort->currentText().trimmed().toStdString();
    choice.listenPort = m_cmbListenPort->currentText().trimmed().toStdString();
    choice.address = m_edtAddress->text().trimmed().toStdString();
    return choice;
}

void CQUILLONDlg::OnBnClickedConnect()
{
    TakeRegionIntoModel();
    if (m_session.Connect(ReadLinkChoice(), g_options) != ConnectOutcome::Connected)
        return;
    m_listenTimer.start(kListenScanMs);
    ShowOptionsModel();
    m_cmbInterface->setEnabled(false);
    m_edtAddress->setEnabled(false);
}

void CQUILLONDlg::OnBnClickedDisconnect()
{
    m_cyclicTimer.stop();
    const bool closed = m_session.Disconnect(m_cmbInterface->currentIndex() == 1 ? 1 : 0);
    // The disconnect ends cyclic trading on either port, even when the
    // listen port is kept open.
    ShowCyclicTrading(m_session.CyclicTrading());
    if (!closed)
        return;
    m_cmbInterface->setEnabled(true);
    m_edtAddress->setEnabled(true);
    // The listen scan goes on: the timer runs until the program ends.
}

void CQUILLONDlg::OnBnClickedInit()
{
    ScheduleInit(m_session.Init(m_cmbRegion->currentIndex()));
}

// The interference test repeats the initialisation at its interval; the
// pause runs on a timer so the window stays live meanwhile.
void CQUILLONDlg::ScheduleInit(std::optional<int> pauseMs)
{
    if (!pauseMs)
        return;
    QTimer::singleShot(*pauseMs, this, [this] {
        if (!m_bClosed)
            ScheduleInit(m_session.ContinueInit(m_cmbRegion->currentIndex()));
    });
}

void CQUILLONDlg::ShowCyclicTrading(bool on)
{
    m_btnCyclicTrade->setText(QString::fromUtf8(on ? "停止交易" : "循环交易"));
}

void CQUILLONDlg::OnBnClickedCyclicTrade()
{
    const bool on = m_session.ToggleCyclicTrade();
    if (on)
        m_cyclicTimer.start(m_session.CyclicPeriodMs());
    else
        m_cyclicTimer.stop();
    ShowCyclicTrading(on);
}

void CQUILLONDlg::OnBnClickedSingleTrade()
{
    m_session.SingleTrade();
}

void CQUILLONDlg::OnTimerCyclic()
{
    m_session.CyclicTick();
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
