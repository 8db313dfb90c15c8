/*
 * Shows the interference test choices and stores them when the user confirms. The constructor
 * builds the inputs and names them by control id; the OK handler finds them by that name, packs
 * their states and raw texts into one structure and hands it on. Confirming closes the window only
 * if the choices were stored, while cancelling closes it without storing.
 */
#include "disttestitemdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "benchdialogs/dialogs/fittoscreen.h"
#include "benchdialogs/location/disttestchoices.h"

namespace {

// The template's 259 x 102 dialog units in the bench's 9-point dialog font.
constexpr dialogunits::PixelSize kTemplateSize = dialogunits::ToPixelSize(259, 102);

// A box created disabled keeps its unticked start state, because the user cannot change it.
QCheckBox* Check(int id, const char* text, bool enabled, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::number(id));
    box->setEnabled(enabled);
    return box;
}

// The value is only a starting text. No validator limits the typing, so the edit may hold
// anything, even nothing, when OK reads it.
QLineEdit* NumberEdit(int id, int value, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

}  // namespace

CDistTestItem::CDistTestItem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QString::fromUtf8("干扰测试项"));
    FitToScreen(*this, kTemplateSize);

    auto* grid = new QGridLayout;
    grid->addWidget(Check(kCommLimitCheck, "通讯极限测试", true, this), 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("初始化次数："), this), 0, 1);
    grid->addWidget(NumberEdit(kCountEdit, 10, this), 0, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("初始化间隔："), this), 1, 1);
    grid->addWidget(NumberEdit(kIntervalEdit, 2000, this), 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("ms"), this), 1, 3);
    grid->addWidget(Check(kNetOnOffCheck, "网口通断测试", false, this), 2, 0);
    grid->addWidget(Check(kInTradeCheck, "交易过程中干扰测试", false, this), 3, 0);
    grid->addWidget(Check(kAirCheck, "空中干扰测试", false, this), 4, 0);

    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName("2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // OK goes through the handler and not straight to accept, so that a refused store can keep the
    // window open.
    connect(ok, &QPushButton::clicked, this, &CDistTestItem::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDistTestItem::OnBnClickedOk()
{
    // With the window untouched this yields false for both flags, "10" for the count and "2000"
    // for the interval. The in-trade and air boxes are not read.
    DistTestChoices choices;
    choices.commLimit = findChild<QCheckBox*>(QString::number(kCommLimitCheck))->isChecked();
    choices.netOnOff = findChild<QCheckBox*>(QString::number(kNetOnOffCheck))->isChecked();
    choices.count = findChild<QLineEdit*>(QString::number(kCountEdit))->text().toStdString();
    choices.interval = findChild<QLineEdit*>(QString::number(kIntervalEdit))->text().toStdString();
    // The texts are passed on unconverted. On false the entries stay in place and the user can
    // correct them or cancel.
    if (StoreDistTestChoices(choices))
        accept();
}

void RunDistTestItemDialog(QWidget* parent)
{
    CDistTestItem dialog(parent);
    dialog.exec();
}
