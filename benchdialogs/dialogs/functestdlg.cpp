/*
 * Lets the user choose performance tests and their counts, and starts the run on OK. The
 * constructor builds the controls inside one content widget, names them by id, connects the clicks
 * and then sets the defaults. OK checks the counts first, then turns the ticked boxes into test
 * switches and hands these over before closing. Setting the MAC2 mode runs on a thread of its own;
 * meanwhile the content is disabled and a request to close is held back until that thread has been
 * joined.
 */
#include "functestdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string>

#include "benchdialogs/dialogs/commstabtest.h"
#include "benchdialogs/dialogs/disttestitemdlg.h"
#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/dialogs/locationtestdlg.h"
#include "benchdialogs/functest/testchoices.h"
#include "link/linkfacade.h"
#include "perftest/perftestconfig.h"
#include "platform/message.h"

using namespace perftest;

namespace {

// The boxes whose state OK stores, with the test each enables.
struct EnableBox {
    // The index is the place of the test's switch in the array that OK builds, so the order of the
    // table has no effect.
    int controlId;
    PerfTestIndex index;
};
// The location and interference boxes have no entry: a click on them opens a dialog and their tick
// is not stored. The interface stability box does both.
constexpr EnableBox kEnableBoxes[] = {
    {CFuncTest::kTradeStabBox, kTestTradeStability}, {CFuncTest::kCpuSerialBox, kTestCpuSerial},
    {CFuncTest::kPsamSerialBox, kTestPsamSerial},    {CFuncTest::kMacRandomBox, kTestMacRandom},
    {CFuncTest::kIssueInfoBox, kTestIssueInfo},      {CFuncTest::kBalanceBox, kTestBalance},
    {CFuncTest::kLastStationBox, kTestLastStation},  {CFuncTest::kTacBox, kTestTac},
    {CFuncTest::kFailureCodeBox, kTestFailureCode},  {CFuncTest::kCommDataBox, kTestCommData},
    {CFuncTest::kPlateBindingBox, kTestPlateBinding}, {CFuncTest::kAirFrameBox, kTestDsrcData},
    {CFuncTest::kBootReportBox, kTestBootReport},    {CFuncTest::kCommStabBox, kTestInterfaceStability},
    {CFuncTest::kTradeTimeBox, kTestTradeTime},
};

// The card-data tests that the communication-data test ticks with it; all
// but the plate binding are cleared with it.
constexpr int kCommDataCards[] = {CFuncTest::kCpuSerialBox, CFuncTest::kPsamSerialBox, CFuncTest::kBalanceBox,
                                  CFuncTest::kIssueInfoBox, CFuncTest::kLastStationBox};

// The template's 406 x 241 dialog units in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(406, 241);

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Returns the same pointer with its type intact, so a widget can be created, named and placed in
// one expression.
template <typename Widget>
Widget* Named(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QCheckBox* NewBox(int id, const char* text, QWidget* parent)
{
    return Named(new QCheckBox(Text(text), parent), id);
}

QLineEdit* NewEdit(int id, QWidget* parent)
{
    return Named(new QLineEdit(parent), id);
}

}  // namespace

CFuncTest::CFuncTest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(Text("RSU性能测试"));
    FitToScreen(*this, kTemplateSize);

    // Parent of all the controls, so disabling this one widget blocks input while the dialog
    // itself stays enabled and can still be asked to close.
    content_ = new QWidget(this);

    auto* stability = new QGroupBox(Text("交易稳定性"), content_);
    auto* stabilityRow = new QHBoxLayout(stability);
    stabilityRow->addWidget(NewBox(kTradeStabBox, "交易次数", stability));
    stabilityRow->addWidget(NewEdit(kTradeStabEdit, stability));

    auto* accuracy = new QGroupBox(Text("交易准确性"), content_);
    auto* accuracyGrid = new QGridLayout(accuracy);
    accuracyGrid->addWidget(NewBox(kCpuSerialBox, "CPU卡交易序号测试", accuracy), 0, 0);
    accuracyGrid->addWidget(NewBox(kPsamSerialBox, "PSAM卡终端交易序号测试", accuracy), 1, 0);
    auto* setMac2 = Named(new QPushButton(Text("设置MAC2"), accuracy), kSetMac2Button);
    accuracyGrid->addWidget(setMac2, 1, 1);
    mac2Combo_ = Named(new QComboBox(accuracy), kMac2Combo);
    // The item order matters, because the index is passed on as the MAC2 choice: 0 for no check, 1
    // for check.
    mac2Combo_->addItems({Text("不校验"), Text("校验")});
    accuracyGrid->addWidget(mac2Combo_, 1, 2);
    accuracyGrid->addWidget(NewBox(kMacRandomBox, "MAC产生8字节随机数测试", accuracy), 2, 0);
    accuracyGrid->addWidget(NewBox(kIssueInfoBox, "IC卡发行信息(0015)测试", accuracy), 3, 0);
    accuracyGrid->addWidget(NewBox(kBalanceBox, "钱包文件(0002)测试", accuracy), 4, 0);
    accuracyGrid->addWidget(NewBox(kLastStationBox, "过站信息(0019)测试", accuracy), 5, 0);
    accuracyGrid->addWidget(NewBox(kPlateBindingBox, "车牌绑定", accuracy), 5, 1);
    accuracyGrid->addWidget(new QLabel(Text("测试次数："), accuracy), 6, 0, Qt::AlignRight);
    accuracyGrid->addWidget(NewEdit(kTestCountEdit, accuracy), 6, 1);

    auto* tac = new QGroupBox(content_);
    auto* tacGrid = new QGridLayout(tac);
    tacGrid->addWidget(NewBox(kTacBox, "TAC码测试", tac), 0, 0);
    tacGrid->addWidget(new QLabel(Text("测试次数："), tac), 0, 1);
    tacGrid->addWidget(NewEdit(kTacCountEdit, tac), 0, 2);
    auto* failureCode = NewBox(kFailureCodeBox, "交易失败码返回一致测试", tac);
    // The user cannot tick this box, so its entry in kEnableBoxes reads false.
    failureCode->setEnabled(false);
    tacGrid->addWidget(failureCode, 1, 0, 1, 3);

    auto* frames = new QGroupBox(Text("帧协议测试"), content_);
    auto* framesColumn = new QVBoxLayout(frames);
    framesColumn->addWidget(NewBox(kCommDataBox, "通讯数据协议测试", frames));
    framesColumn->addWidget(NewBox(kAirFrameBox, "空中帧协议测试", frames));

    auto* function = new QGroupBox(Text("功能测试"), content_);
    auto* functionGrid = new QGridLayout(function);
    functionGrid->addWidget(NewBox(kTradeTimeBox, "交易时间统计与分析", function), 0, 0);
    functionGrid->addWidget(new QLabel(Text("交易次数："), function), 0, 1);
    functionGrid->addWidget(NewEdit(kTradeTimeEdit, function), 0, 2);
    functionGrid->addWidget(NewBox(kBootReportBox, "RSU上电，开机报告上传测试", function), 1, 0);
    functionGrid->addWidget(new QLabel(Text("测试次数："), function), 1, 1);
    functionGrid->addWidget(NewEdit(kBootEdit, function), 1, 2);

    auto* stabilityTests = new QGroupBox(Text("稳定性测试"), content_);
    auto* stabilityTestsRow = new QHBoxLayout(stabilityTests);
    stabilityTestsRow->addWidget(NewBox(kCommStabBox, "接口稳定性测试", stabilityTests));
    stabilityTestsRow->addWidget(NewBox(kLocationStabBox, "定位稳定性测试", stabilityTests));
    stabilityTestsRow->addWidget(NewBox(kInterferenceBox, "干扰测试", stabilityTests));

    auto* buttons = new QHBoxLayout;
    // Built as the template has them and never shown; they do nothing.
    for (const auto& [id, text] : {std::pair{kStartButton, "开始测试"}, std::pair{kStartButton2, "开始测试"},
                                   std::pair{kStartButton3, "开始测试"}, std::pair{kTestItemsButton, "测试项"}}) {
        // A child that is not hidden explicitly would appear along with its parent, and these are
        // in no layout that would place them.
        auto* hidden = Named(new QPushButton(Text(text), content_), id);
        hidden->hide();
    }
    auto* ok = Named(new QPushButton(Text("确定"), content_), kOk);
    ok->setDefault(true);
    auto* cancel = Named(new QPushButton(Text("取消"), content_), kCancel);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // The accuracy group spans rows 1 to 3, level with three groups on the right; the buttons take
    // row 4 across both columns.
    auto* grid = new QGridLayout(content_);
    grid->addWidget(stability, 0, 0);
    grid->addWidget(accuracy, 1, 0, 3, 1);
    grid->addWidget(tac, 0, 1);
    grid->addWidget(frames, 1, 1);
    grid->addWidget(function, 2, 1);
    grid->addWidget(stabilityTests, 3, 1);
    grid->addLayout(buttons, 4, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content_);

    connect(ok, &QPushButton::clicked, this, &CFuncTest::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &CFuncTest::OnBnClickedCancel);
    connect(setMac2, &QPushButton::clicked, this, &CFuncTest::OnBnClickedSetMac2);
    // Connected to clicked and not to toggled, so ticks set by code start no handler: when the
    // communication-data box ticks the others, nothing further runs. The lookups need the boxes to
    // be built and named already.
    connect(Box(kCommStabBox), &QCheckBox::clicked, this, &CFuncTest::OnBnClickedCommStab);
    connect(Box(kLocationStabBox), &QCheckBox::clicked, this, &CFuncTest::OnBnClickedLocationStab);
    connect(Box(kInterferenceBox), &QCheckBox::clicked, this, &CFuncTest::OnBnClickedInterference);
    connect(Box(kCommDataBox), &QCheckBox::clicked, this, &CFuncTest::OnBnClickedCommData);
    connect(Box(kAirFrameBox), &QCheckBox::clicked, this, &CFuncTest::OnBnClickedAirFrame);

    OnInitDialog();
}

// The MAC2 thread uses this object, and destroying a std::thread that is still joinable ends the
// program, so the thread is waited for before the members go.
CFuncTest::~CFuncTest()
{
    JoinMac2Thread();
}

// Blocks until the MAC2 thread ends and does nothing if none was started or it was joined before.
// It must not run on that thread, which would then wait for itself.
void CFuncTest::JoinMac2Thread()
{
    std::lock_guard lock(mac2Mutex_);
    if (mac2Thread_.joinable())
        mac2Thread_.join();
}

QCheckBox* CFuncTest::Box(int id) const
{
    return findChild<QCheckBox*>(QString::number(id));
}

QLineEdit* CFuncTest::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

// These are only starting texts; the edits have no validator, and their contents are checked when
// OK is pressed.
void CFuncTest::OnInitDialog()
{
    Edit(kTradeStabEdit)->setText("10000");
    Edit(kTradeTimeEdit)->setText("1000");
    Edit(kBootEdit)->setText("20");
    mac2Combo_->setCurrentIndex(0);
    Edit(kTestCountEdit)->setText("10");
    Edit(kTacCountEdit)->setText("10");
    BeginTestChoice();
}

bool CFuncTest::ReadTestCounts()
{
    const auto text = [this](int id) { return Edit(id)->text().toStdString(); };
    // The leading :: reaches the free function, which this member of the same name would otherwise
    // hide. The five texts are matched by position alone, so swapping two would compile and
    // exchange their meaning.
    const std::string_view message = ::ReadTestCounts(
        {text(kTradeStabEdit), text(kTradeTimeEdit), text(kBootEdit), text(kTestCountEdit), text(kTacCountEdit)});
    // An empty message means that the counts were accepted; otherwise it is the text to show.
    if (message.empty())
        return true;
    platform::ShowMessage(std::string(message));
    return false;
}

// A rejected count returns before anything is started and leaves the window open for correction.
void CFuncTest::OnBnClickedOk()
{
    if (!ReadTestCounts())
        return;
    // Starts with all switches off, so a test without an entry in the table stays off. With only
    // the TAC box ticked, enabled[kTestTac] is true and the rest are false.
    std::array<bool, kPerfTestEnableCount> enabled{};
    for (const EnableBox& box : kEnableBoxes)
        enabled[box.index] = Box(box.controlId)->isChecked();
    // The switches are handed over before accept, so this is done by the time exec returns.
    StartTestRun(enabled);
    accept();
}

void CFuncTest::OnBnClickedCancel()
{
    reject();
}

void CFuncTest::OnBnClickedCommData()
{
    // The box already holds its new state when clicked arrives, so this reads the state after the
    // click.
    const bool ticked = Box(kCommDataBox)->isChecked();
    for (int id : kCommDataCards)
        Box(id)->setChecked(ticked);
    // Ticking therefore sets six boxes, while clearing resets five and leaves the plate binding as
    // the user had it.
    if (ticked)
        Box(kPlateBindingBox)->setChecked(true);
}

// The issue-info box also follows the communication-data box, so whichever of the two was clicked
// last decides it. Clearing this one clears issue-info even while communication data stays ticked.
void CFuncTest::OnBnClickedAirFrame()
{
    const bool ticked = Box(kAirFrameBox)->isChecked();
    Box(kIssueInfoBox)->setChecked(ticked);
    Box(kMacRandomBox)->setChecked(ticked);
}

// Runs on each click, whether it ticks or clears the box; the location and interference handlers
// do the same.
void CFuncTest::OnBnClickedCommStab()
{
    RunCommStabTestDialog(this);
}

void CFuncTest::OnBnClickedLocationStab()
{
    RunLocationTestDialog(this);
}

void CFuncTest::OnBnClickedInterference()
{
    RunDistTestItemDialog(this);
}

// A started thread stays joinable until OnMac2Finished joins it, even after its function has
// returned, so joinable serves as the busy mark here and in done.
void CFuncTest::OnBnClickedSetMac2()
{
    // One sequence at a time on the link.
    if (mac2Thread_.joinable())
        return;
    // The window stays live while the controller answers; what it does with
    // the link meanwhile waits until the commands are through.
    content_->setEnabled(false);
    // Both values are read on the window's thread: the worker may not touch the combo box, and a
    // later change of transport does not affect the sequence under way.
    const int transport = g_nTransport.load();
    const int choice = mac2Combo_->currentIndex();
    mac2Thread_ = std::thread([this, transport, choice] {
        const Mac2Outcome outcome = SetMac2Mode(transport, choice);
        // Queued to the window's thread, because OnMac2Finished changes widgets and joins the very
        // thread that posts this call.
        QMetaObject::invokeMethod(this, [this, outcome] { OnMac2Finished(outcome); }, Qt::QueuedConnection);
    });
}

void CFuncTest::OnMac2Finished(Mac2Outcome outcome)
{
    // Posting the result was the thread's last step, so this wait is short. It also clears the
    // busy mark, so a close requested from here on takes effect at once.
    JoinMac2Thread();
    content_->setEnabled(true);
    if (const std::string_view message = Mac2OutcomeMessage(outcome); !message.empty())
        platform::ShowMessage(std::string(message));
    // A close requested while the commands ran is carried out now with the result it asked for.
    // The stored value is cleared first, so it cannot be used again.
    if (pendingResult_) {
        const int result = *pendingResult_;
        pendingResult_.reset();
        QDialog::done(result);
    }
}

// Accept, reject, Escape and the close box all end in this override. While the MAC2 thread is
// unjoined only the result is kept, a later request replacing an earlier one. Escape, for example,
// stores Rejected, which is 0, and returns with the window still open; OnMac2Finished then closes
// it with 0.
void CFuncTest::done(int result)
{
    if (mac2Thread_.joinable()) {
        pendingResult_ = result;
        return;
    }
    QDialog::done(result);
}
