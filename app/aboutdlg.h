#pragma once

#include <QDialog>

// Dialog 100, "关于 QUILLON": the program's name and version; it only closes.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
