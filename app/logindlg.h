#pragma once

#include <QDialog>

// Dialog 130: user and password. The bench asks for no login: one object
// of this class exists for the program's life, its window is never shown
// and its OK button checks nothing.
class CQUILLON_LOGINDLG : public QDialog {
    Q_OBJECT
public:
    explicit CQUILLON_LOGINDLG(QWidget* parent = nullptr);

    void OnBnClickedOk() {}
};
