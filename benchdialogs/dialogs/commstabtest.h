#pragma once

#include <QDialog>

#include "benchdialogs/stability/commstabsession.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Dialog 138 "接口稳定性测试": sends the 38 03 test frames by hand or by the
// automatic test and shows, per device, the frames sent, the answers and
// their 01 and 02 result codes. Its threads end before it goes away,
// however it is closed.
class CCommStabTest : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDialogId = 138,
        kOkButton = 1,
        kExitButton = 2,
        kAuto00Box = 1108,
        kAutoFFBox = 1109,
        kAutoRandomBox = 1107,
        kSend00Button = 1131,
        kSendFFButton = 1132,
        kSendRandomButton = 1015,
        kTotal00Edit = 1133,
        kTotalFFEdit = 1134,
        kTotalRandomEdit = 1135,
        kSetDevicesButton = 1016,
        kAutoTestButton = 1136,
        kClearButton = 1044,
        kIntervalEdit = 1137,
    };
    // The count table's edits by device row and column.
    static const int kCellIds[kCommStabDeviceCount][kCommStabColumnCount];

    explicit CCommStabTest(QWidget* parent = nullptr);
    ~CCommStabTest() override;

    void OnBnClickedSendAll00();
    void OnBnClickedSendAllFF();
    void OnBnClickedSendRandom();
    void OnBnClickedSetTestDevice();
    void OnBnClickedAutoTest();
    void OnBnClickedClearCounts();
    void OnBnClickedExit();

    // Enter (the hidden default button): the threads end, nothing is sent.
    void accept() override;
    // Escape and the close box leave the test as "退出" does.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    void Send(CommStabFiller filler);
    void ShowCount(CommStabColumn column, CommStabDevice device, uint32_t value);
    void ShowTotal(CommStabFiller filler, uint32_t total);
    QLineEdit* Edit(int id) const;
    QPushButton* Button(int id) const;
    QCheckBox* Box(int id) const;

    bool closing_ = false;
    CommStabSession session_;
};

// Button 1095 of the performance-test dialog: puts the RSU's controller into
// test mode, takes the link from the trade thread and runs dialog 138
// modally. Nothing opens when the command cannot be sent.
void RunCommStabTestDialog(QWidget* parent);
