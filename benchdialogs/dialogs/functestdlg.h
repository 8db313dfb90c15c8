#pragma once

#include <QDialog>

#include <mutex>
#include <optional>
#include <thread>

#include "benchdialogs/functest/mac2mode.h"
#include "framelog/programend.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// Dialog 136 "RSU性能测试": the performance tests and their counts, the
// controller's MAC2 mode, and the way to the stability and interference
// tests. Opening it stops every test; its OK starts the chosen ones.
class CFuncTest : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDialogId = 136,
        kOk = 1,
        kCancel = 2,
        kTradeStabBox = 1082,
        kCpuSerialBox = 1083,
        kPsamSerialBox = 1084,
        kMacRandomBox = 1085,
        kIssueInfoBox = 1086,
        kBalanceBox = 1087,
        kLastStationBox = 1088,
        kTacBox = 1089,
        kFailureCodeBox = 1090,
        kCommDataBox = 1091,
        kAirFrameBox = 1092,
        kTradeTimeBox = 1093,
        kBootReportBox = 1094,
        kCommStabBox = 1095,
        kLocationStabBox = 1096,
        kInterferenceBox = 1097,
        kTradeStabEdit = 1098,
        kTradeTimeEdit = 1099,
        kBootEdit = 1100,
        kStartButton = 1101,
        kPlateBindingBox = 1102,
        kSetMac2Button = 1103,
        kMac2Combo = 1104,
        kTestCountEdit = 1105,
        kTacCountEdit = 1106,
        kStartButton2 = 1015,
        kStartButton3 = 1016,
        kTestItemsButton = 1175,
    };

    explicit CFuncTest(QWidget* parent = nullptr);
    ~CFuncTest() override;

    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedSetMac2();
    void OnBnClickedCommStab();
    void OnBnClickedLocationStab();
    void OnBnClickedInterference();
    void OnBnClickedCommData();
    void OnBnClickedAirFrame();

    // Closing waits for the controller commands under way, which end within
    // their time-outs: the dialog closes when they report back.
    void done(int result) override;

private:
    void OnInitDialog();
    bool ReadTestCounts();
    void OnMac2Finished(Mac2Outcome outcome);

    QCheckBox* Box(int id) const;
    QLineEdit* Edit(int id) const;

    void JoinMac2Thread();

    QWidget* content_ = nullptr;
    QComboBox* mac2Combo_ = nullptr;
    // Sends the MAC2 commands and waits for their answers off the window
    // thread; joined when it reports back, when the dialog goes and when the
    // program ends.
    std::mutex mac2Mutex_;  // guards joining mac2Thread_
    std::thread mac2Thread_;
    std::optional<int> pendingResult_;
    // Last, so that it goes first.
    framelog::EndStop stopAtEnd_{framelog::EndStage::Threads, [this] { JoinMac2Thread(); }};
};
