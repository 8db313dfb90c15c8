/*
 * Builds a small fixed dialog with an icon, a version line and one button, all owned by the dialog
 * through Qt's parent links.
 */
#include "aboutdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/controlids.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kCtlAboutDialog));
    setWindowTitle(QString::fromUtf8("关于 QUILLON"));

    auto* icon = new QLabel(this);
    // The dialog sets no icon itself, so Qt falls back to the one inherited from its parent window
    // or the application.
    icon->setPixmap(windowIcon().pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8("QUILLON，1.0 版"), this);
    text->setObjectName("version");
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName(QString::number(kCtlOk));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    row->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
}
