/*
 * Shows location frames as they arrive and carries the operator's commands for the cyclic test,
 * the angle plot and leaving test mode. Each edit and button has its numeric id as object name, so
 * a result given as pairs of id and text finds its edits by lookup. The receiver's callback only
 * queues results, and the window thread alone writes them to the controls. RunLocationTestDialog
 * is the way in and opens the dialog only when the entry commands succeed. The way out runs
 * through FinishLeaving or accept(), and both end in done().
 */
#include "locationtestdlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/dialogs/locatstabdlg.h"
#include "benchdialogs/dialogs/offwindowthread.h"
#include "benchdialogs/location/locationcommands.h"
#include "engine/trade/tradecontrol.h"
#include "platform/message.h"

using namespace engine::trade;

namespace {

// The template's 381 x 332 dialog units in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(381, 332);

// One labelled edit of a group box. Its place in the table is its grid row, and its id becomes the
// object name that SetEditText and EditText look for.
struct EditRow {
    const char* label;
    int id;
    bool readOnly;
};

constexpr EditRow kRawRows[] = {{"524_DSRC：", kLoc524Edit, true},
                                {"DBF_DSRC：", kLocDbfEdit, true},
                                {"横向角度：", kLocHorizontalAnglesEdit, true},
                                {"纵向角度：", kLocVerticalAnglesEdit, true}};
constexpr EditRow kPositionRows[] = {{"横向方差：", kLocHorizontalSpreadEdit, false},
                                     {"纵向方差：", kLocVerticalSpreadEdit, false},
                                     {"横向平均角度：", kLocHorizontalMeanEdit, false},
                                     {"纵向平均角度：", kLocVerticalMeanEdit, false},
                                     {"定位坐标(X)：", kLocXEdit, false},
                                     {"定位坐标(Y)：", kLocYEdit, false},
                                     {"理论坐标(X)：", kLocTheoryXEdit, false},
                                     {"理论坐标(Y)：", kLocTheoryYEdit, false}};
// Same order as areaEdits in OnBnClickedStartCycle: X left, X right, Y near, Y far.
constexpr EditRow kAreaRows[] = {{"X轴左端(m)", kLocAreaXLeftEdit, false},
                                 {"X轴右端(m)", kLocAreaXRightEdit, false},
                                 {"Y轴近端(m)", kLocAreaYNearEdit, false},
                                 {"Y轴远端(m)", kLocAreaYFarEdit, false}};
constexpr EditRow kRsuRows[] = {{"X:", kLocRsuXEdit, false}, {"Y:", kLocRsuYEdit, false}, {"Z:", kLocRsuZEdit, false}};
// X and Y of this group go to the cyclic test as the true position.
constexpr EditRow kObuRows[] = {{"X:", kLocObuXEdit, false}, {"Y:", kLocObuYEdit, false}, {"Z:", kLocObuZEdit, false}};

// Edits and their first values, as the dialog's initialisation sets them.
constexpr std::pair<int, const char*> kInitialTexts[] = {{kLocRsuXEdit, "0"}, {kLocRsuYEdit, "0"},
                                                         {kLocRsuZEdit, "6"}, {kLocObuXEdit, "0"},
                                                         {kLocObuYEdit, "0"}, {kLocObuZEdit, "1"},
                                                         {kLocFrameCountEdit, "1000"}};

constexpr char kLeaveFailed[] = "退出测试模式指令发送失败";

// Builds a titled group with labels in column 0 and edits in column 1. N is deduced from the
// table, so no count has to be kept in step: kPositionRows gives 8 rows, kRsuRows gives 3.
template <size_t N>
QGroupBox* EditGroup(const char* title, const EditRow (&rows)[N], QWidget* parent)
{
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const EditRow& entry : rows) {
        QWidget* edit = nullptr;
        // The id alone picks the multi-line box, which is read-only whatever the table says.
        // Because of this one edit, SetEditText and EditText have to try both widget types.
        if (entry.id == kLoc524Edit) {
            auto* multiLine = new QPlainTextEdit(group);
            multiLine->setReadOnly(true);
            edit = multiLine;
        } else {
            auto* line = new QLineEdit(group);
            line->setReadOnly(entry.readOnly);
            edit = line;
        }
        edit->setObjectName(QString::number(entry.id));
        grid->addWidget(new QLabel(QString::fromUtf8(entry.label), group), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    return group;
}

}  // namespace

CLocationTest::CLocationTest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kLocDialogId));
    setWindowTitle(QString::fromUtf8("定位稳定性测试"));
    FitToScreen(*this, kTemplateSize);
    // Must come before OnInitDialog, which finds the edits by name and starts the receiver whose
    // results use m_btnCycle.
    BuildControls();
    OnInitDialog();
}

void CLocationTest::BuildControls()
{
    auto* collect = new QGroupBox(QString::fromUtf8("采集数据"), this);
    auto* collectRow = new QHBoxLayout(collect);
    collectRow->addWidget(EditGroup("RSU坐标", kRsuRows, collect));
    collectRow->addWidget(EditGroup("OBU坐标", kObuRows, collect));

    auto* perf = new QGroupBox(QString::fromUtf8("定位性能测试"), this);
    auto* perfRow = new QHBoxLayout(perf);
    auto* frameCount = new QLineEdit(perf);
    frameCount->setObjectName(QString::number(kLocFrameCountEdit));
    m_btnCycle = new QPushButton(QString::fromUtf8(kStartCycleText), perf);
    m_btnCycle->setObjectName(QString::number(kLocCycleButton));
    auto* view = new QPushButton(QString::fromUtf8("查看定位稳定性"), perf);
    view->setObjectName(QString::number(kLocViewButton));
    perfRow->addWidget(new QLabel(QString::fromUtf8("采集帧数："), perf));
    perfRow->addWidget(frameCount);
    perfRow->addWidget(m_btnCycle);
    perfRow->addWidget(view);

    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName("1");
    ok->hide();
    auto* exit = new QPushButton(QString::fromUtf8("退出"), this);
    exit->setObjectName("2");
    // A push button in a dialog is auto-default, so Enter would click this one while it has the
    // focus. Switched off, the key goes on to keyPressEvent.
    exit->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(EditGroup("原始数据", kRawRows, this), 0, 0);
    grid->addWidget(EditGroup("位置信息", kPositionRows, this), 0, 1);
    grid->addWidget(EditGroup("定位区域设置", kAreaRows, this), 1, 0);
    grid->addWidget(collect, 1, 1);
    grid->addWidget(perf, 2, 0, 1, 2);
    grid->addWidget(exit, 3, 1, Qt::AlignRight);

    connect(m_btnCycle, &QPushButton::clicked, this, &CLocationTest::OnBnClickedStartCycle);
    connect(view, &QPushButton::clicked, this, &CLocationTest::OnBnClickedViewStability);
    connect(exit, &QPushButton::clicked, this, &CLocationTest::OnBnClickedCancel);
    connect(ok, &QPushButton::clicked, this, &CLocationTest::OnBnClickedOk);
}

void CLocationTest::OnInitDialog()
{
    for (const auto& [id, text] : kInitialTexts)
        SetEditText(id, QString::fromUtf8(text));
    // The receive thread hands each result over to the window thread; a
    // result that arrives after the dialog has gone is dropped with it.
    m_receiver.Start([this](LocationFrameResult result) {
        // The queued call owns the result, so the receive thread can take its next frame without
        // sharing data with the window.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { ShowFrameResult(result); }, Qt::QueuedConnection);
    });
}

// An id without a matching edit changes nothing: findChild gives null, and qobject_cast of null is
// null again.
void CLocationTest::SetEditText(int id, const QString& text)
{
    QWidget* edit = findChild<QWidget*>(QString::number(id));
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->setText(text);
    else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(edit))
        multiLine->setPlainText(text);
}

QString CLocationTest::EditText(int id) const
{
    QWidget* edit = findChild<QWidget*>(QString::number(id));
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return line->text();
    if (auto* multiLine = qobject_cast<QPlainTextEdit*>(edit))
        return multiLine->toPlainText();
    return {};
}

// The message comes last, so the edits already hold the frame's values when its box opens.
void CLocationTest::ShowFrameResult(const LocationFrameResult& result)
{
    for (const auto& [id, text] : result.edits)
        SetEditText(id, QString::fromStdString(text));
    if (result.cycleButtonText)
        m_btnCycle->setText(QString::fromStdString(*result.cycleButtonText));
    if (!result.message.empty())
        ShowFrameMessage(result.message);
}

// A message that arrives while a box is open is dropped, not kept for later. Its frame's edits and
// button text have been updated by then.
void CLocationTest::ShowFrameMessage(const std::string& text)
{
    // One box at a time: frames keep coming while the operator reads it, and
    // their boxes would pile up on each other.
    if (m_bShowingFrameMessage)
        return;
    m_bShowingFrameMessage = true;
    platform::ShowMessage(text);
    m_bShowingFrameMessage = false;
}

// Hands over the edits as raw text and parses nothing itself. The button's caption changes only
// when the result carries a new one.
void CLocationTest::OnBnClickedStartCycle()
{
    CycleInputs inputs;
    const int areaEdits[] = {kLocAreaXLeftEdit, kLocAreaXRightEdit, kLocAreaYNearEdit, kLocAreaYFarEdit};
    // The loop runs to the size of areaLimits, so areaEdits needs at least as many entries, in the
    // same order; areaLimits[2] gets the near Y limit.
    for (size_t i = 0; i < inputs.areaLimits.size(); ++i)
        inputs.areaLimits[i] = EditText(areaEdits[i]).toStdString();
    inputs.frameCount = EditText(kLocFrameCountEdit).toStdString();
    inputs.trueX = EditText(kLocObuXEdit).toStdString();
    inputs.trueY = EditText(kLocObuYEdit).toStdString();
    const CycleResult result = OnStartCycle(inputs);
    if (result.cycleButtonText)
        m_btnCycle->setText(QString::fromStdString(*result.cycleButtonText));
    for (const std::string& message : result.messages)
        platform::ShowMessage(message);
}

void CLocationTest::OnBnClickedViewStability()
{
    // A returned text is the reason for not opening the plot; no value means that it may open.
    if (const std::optional<std::string> refusal = CheckAngleCollection(EditText(kLocFrameCountEdit).toStdString())) {
        platform::ShowMessage(*refusal);
        return;
    }
    CLocatStab plot(this);
    // exec() runs its own event loop, so queued frame results still reach this dialog behind the
    // plot.
    plot.exec();
}

void CLocationTest::OnBnClickedCancel()
{
    if (m_bLeaving)
        return;
    // Never cleared, since both paths below end in FinishLeaving. A further close request during
    // the message or the pause returns above, so the leave command goes out once.
    m_bLeaving = true;
    if (!SendLeaveTestMode()) {
        // Without the link the dialog could never be left: warn and go.
        platform::ShowMessage(kLeaveFailed);
        FinishLeaving();
        return;
    }
    // The controller gets its second to answer; the window stays live.
    setEnabled(false);
    // With this as the timer's context, the call is dropped if the dialog is destroyed during the
    // pause.
    QTimer::singleShot(kControllerPauseMs, this, &CLocationTest::FinishLeaving);
}

// Stops the receiver before trading is switched on again. QDialog::reject() is named in full
// because this class's own reject() would return at the m_bLeaving check and the dialog would stay
// open.
void CLocationTest::FinishLeaving()
{
    m_receiver.Stop();
    SetTradeRun(true);
    QDialog::reject();
}

void CLocationTest::OnBnClickedOk()
{
    // Runs into done(), which stops the receiver before the dialog closes.
    accept();
}

// Qt brings Escape and the close box here, so they take the same way out as the exit button.
void CLocationTest::reject()
{
    OnBnClickedCancel();
}

void CLocationTest::done(int result)
{
    // Both accept() and QDialog::reject() pass through here. After FinishLeaving this is the
    // second Stop(), so Stop() has to bear being repeated.
    m_receiver.Stop();
    QDialog::done(result);
}

void CLocationTest::keyPressEvent(QKeyEvent* event)
{
    // The hidden default button still takes Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnBnClickedOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The flag is a plain static, so call this on the window thread only. It stays set until the
// dialog has closed.
void RunLocationTestDialog(QWidget* parent)
{
    // A second press while the commands are still going out opens nothing.
    static bool s_bOpening = false;
    if (s_bOpening)
        return;
    s_bOpening = true;
    // The window thread handles events while the commands run, which is how a second press can get
    // in here. The dialog itself is then created on the window thread.
    const bool entered = RunOffWindowThread([] { return EnterLocationTest(); });
    if (entered) {
        CLocationTest dialog(parent);
        dialog.exec();
    }
    s_bOpening = false;
}
