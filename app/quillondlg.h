#pragma once

#include <QDialog>

// The bench's main window, dialog 102.
class CQUILLONDlg : public QDialog {
    Q_OBJECT
public:
    explicit CQUILLONDlg(QWidget* parent = nullptr);

private:
    void OnInitDialog();
};
