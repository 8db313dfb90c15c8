#pragma once

#include <QDialog>

#include <string>

#include "benchdialogs/location/locationrecv.h"

class QKeyEvent;
class QPushButton;

// Dialog 140 "定位稳定性测试": shows each location frame the receive thread
// takes, starts and stops the cyclic test and opens the angle plot. Every
// way of closing it ends the receive thread first.
class CLocationTest : public QDialog {
    Q_OBJECT
public:
    explicit CLocationTest(QWidget* parent = nullptr);

    void OnBnClickedStartCycle();
    void OnBnClickedViewStability();
    // "退出", Escape and the close box: leave test mode, then close.
    void OnBnClickedCancel();
    // The hidden default button (Enter): closes at once.
    void OnBnClickedOk();

    void reject() override;
    void done(int result) override;

    QString EditText(int id) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    void ShowFrameResult(const LocationFrameResult& result);
    void ShowFrameMessage(const std::string& text);
    void FinishLeaving();
    void SetEditText(int id, const QString& text);

    LocationReceiver m_receiver;
    QPushButton* m_btnCycle = nullptr;
    bool m_bLeaving = false;
    bool m_bShowingFrameMessage = false;
};

// Button 1096 of the performance-test dialog: puts the controller into
// location-test mode, stops the trade thread and runs dialog 140 modally.
void RunLocationTestDialog(QWidget* parent);
