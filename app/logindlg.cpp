/*
 * Lays out a user choice, a masked password field and two buttons, keeping no pointers to them, so
 * code that wants the entries would have to store or look up the widgets.
 */
#include "logindlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/controlids.h"

CQUILLON_LOGINDLG::CQUILLON_LOGINDLG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kCtlLoginDialog));
    auto* user = new QComboBox(this);
    user->addItems({QString::fromUtf8("研发人员"), QString::fromUtf8("生产"), QString::fromUtf8("技服"),
                    QString::fromUtf8("对外")});
    auto* password = new QLineEdit(this);
    password->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    // OnBnClickedOk has an empty body, so OK leaves the dialog open; Cancel closes it through
    // reject.
    connect(ok, &QPushButton::clicked, this, &CQUILLON_LOGINDLG::OnBnClickedOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(QString::fromUtf8("用户名"), user);
    layout->addRow(QString::fromUtf8("密码"), password);
    layout->addRow(ok, cancel);
}
