#include "quillondlg.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QTextEdit>

#include <algorithm>

#include "app/aboutdlg.h"
#include "app/controlids.h"
#include "app/dialogunits.h"
#include "app/framelist.h"
#include "app/mulitlinelistbox.h"
#include "app/windowhooks.h"
#include "engine/trade/traderesults.h"
#include "engine/trade/tradestate.h"
#include "framelog/logdisplay.h"
#include "framelog/logmessage.h"

using namespace engine::trade;

namespace {

// The window that the frame log reaches; set and cleared on the window
// thread only.
CQUILLONDlg* g_pMainWnd = nullptr;

// Lines moved into the list per turn of the event loop, so that a burst of
// log lines never holds the window up.
constexpr size_t kFrameLinesPerDrain = 500;

// Runs on whatever thread logged into an empty queue: it only posts to the
// application object, which outlives every window, and the posted call looks
// for the window on the window thread.
void ScheduleFrameLogDrain()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [] {
                if (g_pMainWnd)
                    g_pMainWnd->DrainFrameLog();
            },
            Qt::QueuedConnection);
    }
}

void ScheduleTradeResults()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [] {
                if (g_pMainWnd)
                    g_pMainWnd->ShowTradeResults();
            },
            Qt::QueuedConnection);
    }
}

}  // namespace

CQUILLONDlg::CQUILLONDlg(QWidget* parent)
    : QDialog(parent), m_listenFrame([this](const unsigned char* frame, int length) { HandAirFrame(frame, length); })
{
    setObjectName(QString::number(kCtlMainDialog));
    setWindowTitle("QUILLON");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    QFont dialogFont("Microsoft Sans Serif", 9);
    // Without the Windows face the system's sans face stands in; the CJK face
    // covers the Chinese texts.
    dialogFont.setFamilies({"Microsoft Sans Serif", "Noto Sans CJK SC", "Noto Sans", "DejaVu Sans"});
    setFont(dialogFont);
    m_editFont = QFont("Arial", 15);
    // The template's client area, in which the controls are first placed and
    // the layout takes its measures.
    resize(dialogunits::ToPixelsX(kDialogWidthDu), dialogunits::ToPixelsY(kDialogHeightDu));

    m_cyclicTimer.setObjectName("timer1");
    m_listenTimer.setObjectName("timer2");
    connect(&m_cyclicTimer, &QTimer::timeout, this, &CQUILLONDlg::OnTimerCyclic);
    connect(&m_listenTimer, &QTimer::timeout, this, &CQUILLONDlg::OnTimerListen);

    BuildControls();
    ConnectHandlers();
    OnInitDialog();
}

CQUILLONDlg::~CQUILLONDlg()
{
    if (g_pMainWnd == this) {
        framelog::SetDisplayLinesReadyHook({});
        SetTradeResultsHook({});
        g_pMainWnd = nullptr;
    }
}

QWidget* CQUILLONDlg::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void CQUILLONDlg::OnInitDialog()
{
    SetPanelDefaults();
    if (!m_session.Start())
        return;

    // The display lines reach the list by queued calls on this thread.
    g_pMainWnd = this;
    framelog::SetDisplayLinesReadyHook(ScheduleFrameLogDrain);
    SetTradeResultsHook(ScheduleTradeResults);
    if (WindowHooks().startTestReportThread)
        WindowHooks().startTestReportThread();

    CreateFrameList();
    CreateAirFrameList();

    for (int id : {kCtlStartXEdit, kCtlStartYEdit, kCtlEndXEdit, kCtlEndYEdit}) {
        QWidget* edit = Control(id);
        edit->setFont(m_editFont);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, QColor(135, 206, 235));
        edit->setPalette(palette);
    }

    LayoutControls(true);
    LayoutControls(false);
    showMaximized();

    // Lines logged before the window existed wait in the queue.
    ScheduleFrameLogDrain();
}

void CQUILLONDlg::CreateFrameList()
{
    // The list takes the placeholder's place, 5 pixels taller at the bottom.
    const QRect place = Control(kCtlFrameListPlaceholder)->geometry();
    m_lstFrames = new CMulitLineListBox(CMulitLineListBox::Style::OwnerDraw, this);
    m_lstFrames->setObjectName(QString::number(kCtlFrameList));
    m_lstFrames->setGeometry(place.adjusted(0, 0, 0, 5));
    m_lstFrames->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstFrames->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstFrames->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lstFrames, &CMulitLineListBox::SelectionChanged, this, &CQUILLONDlg::OnLbnSelchangeFrameList);
    connect(m_lstFrames, &QWidget::customContextMenuRequested, this, &CQUILLONDlg::OnNMRClickFrameList);
    m_lstFrames->show();
}

void CQUILLONDlg::CreateAirFrameList()
{
    // Made with the notify style alone: a list that exists but never shows,
    // and would draw its entries in the system's colours.
    const QRect place = Control(kCtlAirListPlaceholder)->geometry();
    m_lstAirFrames = new CMulitLineListBox(CMulitLineListBox::Style::Plain, this);
    m_lstAirFrames->setObjectName(QString::number(kCtlAirFrameList));
    m_lstAirFrames->setGeometry(place.adjusted(0, 0, 0, 5));
    connect(m_lstAirFrames, &CMulitLineListBox::SelectionChanged, this, &CQUILLONDlg::OnLbnSelchangeAirFrameList);
    m_lstAirFrames->hide();
}

void CQUILLONDlg::DrainFrameLog()
{
    if (!m_lstFrames)
        return;
    std::vector<framelog::DisplayLine> lines = framelog::TakeDisplayLines(kFrameLinesPerDrain);
    if (lines.empty())
        return;

    ShowLogLines(*m_lstFrames, lines, g_byTradeState.load() == kTradeStateIdle);

    if (lines.size() == kFrameLinesPerDrain)
        ScheduleFrameLogDrain();
}

void CQUILLONDlg::ShowTradeResults()
{
    const TradeResultTexts results = ReadTradeResults();
    const auto show = [this](int id, const std::string& text) {
        if (auto* edit = findChild<QLineEdit*>(QString::number(id)))
            edit->setText(QString::fromStdString(text));
    };
    show(kCtlStartXEdit, results.startX);
    show(kCtlStartYEdit, results.startY);
    show(kCtlEndXEdit, results.endX);
    show(kCtlEndYEdit, results.endY);
    if (auto* zones = findChild<QTextEdit*>(QString::number(kCtlScanZoneEdit)))
        zones->setPlainText(QString::fromStdString(results.scanZones));
}

void CQUILLONDlg::LayoutControls(bool record)
{
    mainlayout::Rects rects;
    const auto take = [&](int id) {
        if (QWidget* w = Control(id)) {
            const QRect g = w->geometry();
            rects[id] = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        }
    };
    for (int id : mainlayout::AnchoredControls())
        take(id);
    take(kCtlSerialFrameLabel);
    const mainlayout::Size client{width(), height()};

    if (record) {
        m_layoutRecord = mainlayout::RecordLayout(rects, client);
        m_bLayoutRecorded = true;
        return;
    }
    if (!m_bLayoutRecorded)
        return;
    const mainlayout::Rects moved = mainlayout::MoveLayout(m_layoutRecord, rects, client);
    setUpdatesEnabled(false);
    for (int id : mainlayout::AnchoredControls()) {
        QWidget* w = Control(id);
        const auto found = moved.find(id);
        if (w && found != moved.end()) {
            const mainlayout::Rect& r = found->second;
            w->setGeometry(r.left, r.top, r.Width(), r.Height());
        }
    }
    setUpdatesEnabled(true);
    update();
}

void CQUILLONDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls(false);
}

void CQUILLONDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addSeparator();
    QAction* about = menu.addAction("关于 QUILLON(&A)...");
    about->setObjectName("about");
    connect(about, &QAction::triggered, this, &CQUILLONDlg::OnAbout);
    menu.exec(event->globalPos());
}

void CQUILLONDlg::OnAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

// The close box and Escape both end up here (the dialog's close handling
// rejects it), and the program ends with the window.
void CQUILLONDlg::reject()
{
    OnClose();
    QDialog::reject();
}

void CQUILLONDlg::OnClose()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_cyclicTimer.stop();
    m_listenTimer.stop();
    if (WindowHooks().stopTestReportThread)
        WindowHooks().stopTestReportThread();
    m_session.Close();
}
