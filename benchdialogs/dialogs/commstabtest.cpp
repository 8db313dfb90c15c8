/*
 * Runs the interface stability test window: buttons send frames through the session, and the
 * session reports counts, totals and messages back through three callbacks. These are routed to
 * the window's thread, because widgets may not be touched from another one. A run first enters
 * test mode and then builds the window, which begins receiving once its edits are ready. Closing
 * goes through the leave command or, on Enter, through a plain stop, and the destructor stops the
 * session in either case. Control ids double as object names, on which the lookups rest.
 */
#include "commstabtest.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/dialogs/testdevconf.h"
#include "benchdialogs/stability/commstabframe.h"
#include "platform/message.h"

// Indexed as [device][column], with the columns in the order of the table headings. For example
// [1][2] is 1113, the 01err cell of 02 RSU.
const int CCommStabTest::kCellIds[kCommStabDeviceCount][kCommStabColumnCount] = {
    {1138, 1139, 1070, 1110}, {1111, 1112, 1113, 1114}, {1115, 1116, 1117, 1118},
    {1119, 1120, 1121, 1122}, {1123, 1124, 1125, 1126}, {1127, 1128, 1129, 1130},
};

namespace {

// Same order as the rows of kCellIds, because one index picks both the label and the edits.
const char* const kRowLabels[kCommStabDeviceCount] = {"01 CTRL", "02 RSU", "03 DBF", "04 RF", "05 PA", "06 本振板"};
const char* const kColumnLabels[kCommStabColumnCount] = {"SendNum", "RecvNum", "01err", "02err"};

// One line per send button: the automatic test's box, the button, its total.
struct SendLine {
    int box;
    int button;
    const char* text;
    int total;
};
// The order counts twice: ShowTotal indexes this table by the filler's value, and the constructor
// pairs each line with the handler at the same position in kSendHandlers.
const SendLine kSendLines[kCommStabFillerCount] = {
    {CCommStabTest::kAuto00Box, CCommStabTest::kSend00Button, "全00发送", CCommStabTest::kTotal00Edit},
    {CCommStabTest::kAutoFFBox, CCommStabTest::kSendFFButton, "全FF发送", CCommStabTest::kTotalFFEdit},
    {CCommStabTest::kAutoRandomBox, CCommStabTest::kSendRandomButton, "随机发送", CCommStabTest::kTotalRandomEdit},
};

const char* const kLeaveFailedText = "退出测试模式指令发送失败";

// The template's 348 x 262 dialog units in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(348, 262);

// Names the widget after its control id and returns it as its own type. The cast is unchecked, so
// Widget must be the type the caller has just created.
template <typename Widget>
Widget* Named(QWidget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return static_cast<Widget*>(widget);
}

}  // namespace

// The callbacks capture the dialog before its edits exist. They look the edits up only when
// invoked, and receiving is started only after the edits have been built.
CCommStabTest::CCommStabTest(QWidget* parent)
    : QDialog(parent), session_(CommStabDisplay{
                           [this](CommStabColumn column, CommStabDevice device, uint32_t value) {
                               // With the default connection type the call runs at once on the
                               // dialog's own thread and is queued from any other, so the lambda
                               // holds copies of the values.
                               QMetaObject::invokeMethod(this, [=, this] { ShowCount(column, device, value); });
                           },
                           [this](CommStabFiller filler, uint32_t total) {
                               QMetaObject::invokeMethod(this, [=, this] { ShowTotal(filler, total); });
                           },
                           [this](const std::string& text) {
                               // Queued even from the dialog's own thread, so the session's call
                               // returns before the message opens. The text is copied because the
                               // reference may no longer be valid by then.
                               QMetaObject::invokeMethod(
                                   this, [text] { platform::ShowMessage(text); }, Qt::QueuedConnection);
                           },
                       })
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QString::fromUtf8("接口稳定性测试"));
    FitToScreen(*this, kTemplateSize);

    auto* ok = Named<QPushButton>(new QPushButton(QString::fromUtf8("确定"), this), kOkButton);
    ok->setDefault(true);
    ok->hide();
    auto* exit = Named<QPushButton>(new QPushButton(QString::fromUtf8("退出"), this), kExitButton);
    connect(exit, &QPushButton::clicked, this, &CCommStabTest::OnBnClickedExit);

    auto* sends = new QGridLayout;
    void (CCommStabTest::*const kSendHandlers[])() = {&CCommStabTest::OnBnClickedSendAll00,
                                                      &CCommStabTest::OnBnClickedSendAllFF,
                                                      &CCommStabTest::OnBnClickedSendRandom};
    for (int line = 0; line < kCommStabFillerCount; ++line) {
        const SendLine& spec = kSendLines[line];
        auto* button = Named<QPushButton>(new QPushButton(QString::fromUtf8(spec.text), this), spec.button);
        connect(button, &QPushButton::clicked, this, kSendHandlers[line]);
        sends->addWidget(Named<QCheckBox>(new QCheckBox(this), spec.box), line, 0);
        sends->addWidget(button, line, 1);
        sends->addWidget(Named<QLineEdit>(new QLineEdit(this), spec.total), line, 2);
    }

    auto* setDevices = Named<QPushButton>(new QPushButton(QString::fromUtf8("设置测试设备"), this), kSetDevicesButton);
    auto* autoTest = Named<QPushButton>(new QPushButton(QString::fromUtf8("自动测试"), this), kAutoTestButton);
    auto* clear = Named<QPushButton>(new QPushButton(QString::fromUtf8("计数清零"), this), kClearButton);
    connect(setDevices, &QPushButton::clicked, this, &CCommStabTest::OnBnClickedSetTestDevice);
    connect(autoTest, &QPushButton::clicked, this, &CCommStabTest::OnBnClickedAutoTest);
    connect(clear, &QPushButton::clicked, this, &CCommStabTest::OnBnClickedClearCounts);
    auto* commands = new QHBoxLayout;
    commands->addWidget(setDevices);
    commands->addWidget(autoTest);
    commands->addWidget(clear);
    commands->addWidget(new QLabel(QString::fromUtf8("测试间隔(ms)："), this));
    commands->addWidget(Named<QLineEdit>(new QLineEdit(this), kIntervalEdit));

    auto* counts = new QGroupBox(QString::fromUtf8("收发次数统计"), this);
    auto* table = new QGridLayout(counts);
    for (int column = 0; column < kCommStabColumnCount; ++column)
        table->addWidget(new QLabel(QString::fromUtf8(kColumnLabels[column]), counts), 0, column + 1);
    // Row 0 holds the headings and column 0 the device labels, so each cell sits one further in
    // both directions: 1138, at [0][0], goes to grid position (1, 1).
    for (int row = 0; row < kCommStabDeviceCount; ++row) {
        table->addWidget(new QLabel(QString::fromUtf8(kRowLabels[row]), counts), row + 1, 0);
        for (int column = 0; column < kCommStabColumnCount; ++column) {
            auto* cell = Named<QLineEdit>(new QLineEdit(counts), kCellIds[row][column]);
            // PA is never tested; its answers are still counted.
            cell->setEnabled(row != kDevicePa);
            table->addWidget(cell, row + 1, column + 1);
        }
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sends);
    layout->addLayout(commands);
    layout->addWidget(counts, 1);
    layout->addLayout(bottom);

    OnInitDialog();
}

// After accept this is the second Stop, so Stop has to tolerate a repeated call. Calls still
// queued for the dialog are dropped by Qt when the object is destroyed.
CCommStabTest::~CCommStabTest()
{
    // The threads call back into this dialog.
    session_.Stop();
}

void CCommStabTest::OnInitDialog()
{
    // The counters keep the values of an earlier opening; the cells start at
    // 0 until a count changes.
    const QFont cellFont(QStringLiteral("Arial"), 15);
    // Every filler starts ticked, so an automatic test begun without changes passes on all three
    // choices.
    for (const SendLine& line : kSendLines) {
        Edit(line.total)->setText(QStringLiteral("0"));
        Box(line.box)->setChecked(true);
    }
    for (const auto& row : kCellIds) {
        for (const int id : row) {
            Edit(id)->setText(QStringLiteral("0"));
            Edit(id)->setFont(cellFont);
        }
    }
    Edit(kIntervalEdit)->setText(QStringLiteral("600"));
    // Comes last, so that a count arriving early is not overwritten by the zeros set above.
    session_.StartReceiving();
}

// Matches both name and type among all descendants. Anything else gives null, so the id must be
// that of a line edit built in the constructor; Button and Box follow the same rule.
QLineEdit* CCommStabTest::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

QPushButton* CCommStabTest::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

QCheckBox* CCommStabTest::Box(int id) const
{
    return findChild<QCheckBox*>(QString::number(id));
}

// The value is the full count and replaces the cell's text; nothing is added up here.
void CCommStabTest::ShowCount(CommStabColumn column, CommStabDevice device, uint32_t value)
{
    Edit(kCellIds[device][column])->setText(QString::number(value));
}

void CCommStabTest::ShowTotal(CommStabFiller filler, uint32_t total)
{
    Edit(kSendLines[static_cast<int>(filler)].total)->setText(QString::number(total));
}

// The three send buttons end here. Only the missing device choice is reported from the result; the
// new totals and counts arrive through the session's callbacks.
void CCommStabTest::Send(CommStabFiller filler)
{
    if (session_.SendTestFrame(filler) == CommStabSend::NoDevices)
        platform::ShowMessage(kNoDevicesSetText);
}

void CCommStabTest::OnBnClickedSendAll00()
{
    Send(CommStabFiller::All00);
}

void CCommStabTest::OnBnClickedSendAllFF()
{
    Send(CommStabFiller::AllFF);
}

void CCommStabTest::OnBnClickedSendRandom()
{
    Send(CommStabFiller::Random);
}

void CCommStabTest::OnBnClickedSetTestDevice()
{
    CTestDevConf dialog(this);
    dialog.exec();
}

// One button starts and stops the test. The shared run flag decides which, not the button's text,
// and the controls change only after the session has acted.
void CCommStabTest::OnBnClickedAutoTest()
{
    if (g_bCommStabAutoRun.load()) {
        session_.StopAutoTest();
        Button(kSetDevicesButton)->setEnabled(true);
        Button(kAutoTestButton)->setText(QString::fromUtf8("开始测试"));
        return;
    }
    // The interval and the boxes are read once per start, so changes made during a test take
    // effect with the next start.
    const int interval = AutoTestIntervalMs(Edit(kIntervalEdit)->text().toStdString());
    const int choiceSum = AutoTestChoiceSum(Box(kAuto00Box)->isChecked(), Box(kAutoFFBox)->isChecked(),
                                            Box(kAutoRandomBox)->isChecked());
    // A refused start leaves both buttons as they were, so the user can choose devices and press
    // again.
    if (!session_.StartAutoTest(interval, choiceSum)) {
        platform::ShowMessage(kNoDevicesChosenText);
        return;
    }
    // The device choice is locked while the automatic test runs; the stop branch above unlocks it.
    Button(kSetDevicesButton)->setEnabled(false);
    Button(kAutoTestButton)->setText(QString::fromUtf8("停止测试"));
}

void CCommStabTest::OnBnClickedClearCounts()
{
    // The counters are cleared along with the cells, or the next update would bring the old
    // numbers back.
    ClearCommStabCounts();
    for (const SendLine& line : kSendLines)
        Edit(line.total)->setText(QStringLiteral("0"));
    for (const auto& row : kCellIds) {
        for (const int id : row)
            Edit(id)->setText(QStringLiteral("0"));
    }
}

// Common way out for the exit button, Escape and the close box, the last two by way of reject.
void CCommStabTest::OnBnClickedExit()
{
    // The warning below runs an event loop in which the close box could ask
    // again.
    if (closing_)
        return;
    // Set before Leave and not reset, since this call ends the dialog. A failed leave command is
    // reported but does not keep the window open.
    closing_ = true;
    const bool sent = session_.Leave();
    if (!sent)
        platform::ShowMessage(kLeaveFailedText);
    // The base class is called directly: this class's reject leads back here, where closing_ would
    // turn it away and the window would stay open.
    QDialog::reject();
}

void CCommStabTest::accept()
{
    session_.Stop();
    QDialog::accept();
}

void CCommStabTest::reject()
{
    OnBnClickedExit();
}

void CCommStabTest::keyPressEvent(QKeyEvent* event)
{
    // A focused push button takes Enter itself; anywhere else Enter is the
    // hidden default button, which Qt does not press while it is hidden.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        accept();
        return;
    }
    // Other keys keep Qt's own handling; Escape reaches reject this way and so sends the leave
    // command.
    QDialog::keyPressEvent(event);
}

void RunCommStabTestDialog(QWidget* parent)
{
    // Test mode must be entered before the dialog is built, because the constructor already starts
    // receiving.
    if (!EnterCommStabTest())
        return;
    CCommStabTest dialog(parent);
    dialog.exec();
}
