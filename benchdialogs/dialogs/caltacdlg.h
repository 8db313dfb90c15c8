#pragma once

#include <QDialog>

class QLineEdit;

// Dialog 134, the TAC calculator: the five TAC inputs as hex text, filled
// from the last transaction, and the 4-byte TAC they give.
class CCalTACDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDialogId = 134,
        kCalcButton = 1060,
        kTacEdit = 1028,
    };

    explicit CCalTACDlg(QWidget* parent = nullptr);

    void OnBnClickedCalcTac();

private:
    void FillFromLastTrade();
    QLineEdit* Edit(int id) const;
};
