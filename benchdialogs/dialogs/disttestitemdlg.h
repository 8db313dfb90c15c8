#pragma once

#include <QDialog>

// Dialog 142 "干扰测试项": the interference tests and the repetition of the
// initialisation that the communication-limit test asks of the init command.
class CDistTestItem : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDialogId = 142,
        kCommLimitCheck = 1178,
        kNetOnOffCheck = 1179,
        kInTradeCheck = 1176,
        kAirCheck = 1181,
        kCountEdit = 1180,
        kIntervalEdit = 1182,
    };

    explicit CDistTestItem(QWidget* parent = nullptr);

    void OnBnClickedOk();
};

// Button 1097 of the performance-test dialog: runs dialog 142 modally.
void RunDistTestItemDialog(QWidget* parent);
