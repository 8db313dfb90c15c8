#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airmon/airframelist.h"
#include "airmon/listenframecutter.h"
#include "app/mainlayout.h"
#include "engine/session/benchsession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CMulitLineListBox;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QGroupBox;

// The bench's main window, dialog 102: the control panel, the commands that
// drive the link and the trade engine, the frame list and the decode pane.
// It shows and forwards; the link, the log and the trade engine do the work.
class CQUILLONDlg : public QDialog {
    Q_OBJECT
public:
    explicit CQUILLONDlg(QWidget* parent = nullptr);
    ~CQUILLONDlg() override;

    // The widget with this control number (its objectName).
    QWidget* Control(int id) const;

    // Moves the anchored controls (record false) or measures their distances
    // from where they stand (record true).
    void LayoutControls(bool record);

    // Takes the waiting frame-log lines into list 2000.
    void DrainFrameLog();
    // Shows the trade thread's BB and BC results in edits 1071 to 1075.
    void ShowTradeResults();

    // Command handlers, public so that the window's own tests drive them
    // exactly as the buttons do.
    void OnCbnSelchangeInterface();
    void OnBnClickedTradePort();
    void OnBnClickedListenPort();
    void OnBnClickedConnect();
    void OnBnClickedDisconnect();
    void OnBnClickedInit();
    void OnBnClickedCyclicTrade();
    void OnBnClickedSingleTrade();
    void OnBnClickedTradeParams();
    void OnBnClickedCalcTac();
    void OnBnClickedPerfTest();
    void OnBnClickedMakeTestLog();
    void OnBnClickedSaveAllLog();
    void OnBnClickedExceptionFrame(int button);
    void OnBnClickedRecordReadFrame(int button);
    void OnAbout();

    // Frame list 2000: the operator's selection decoded into pane 1001, a
    // file of saved frames opened into the list, both lists emptied, and the
    // list's context menu at a point of its viewport.
    void OnLbnSelchangeFrameList();
    void OnBnClickedOpenFile();
    void OnBnClickedClear();
    void OnNMRClickFrameList(const QPoint& pos);
    void ShowDecodeText(const std::string& text);

    // Air list 2001: the operator's selection decoded into pane 1080, which
    // then shows exactly that text.
    void OnLbnSelchangeAirFrameList();
    void ShowAirDecodeText(const std::string& text);

    // The window's two timers: 1 paces cyclic trading, 2 scans the listen
    // ring.
    bool IsCyclicTimerActive() const { return m_cyclicTimer.isActive(); }
    bool IsListenTimerActive() const { return m_listenTimer.isActive(); }
    int CyclicTimerInterval() const { return m_cyclicTimer.interval(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The close box and Escape: the pending log text is written, every
    // thread stopped and joined, the links closed.
    void reject() override;

private:
    void OnInitDialog();
    void BuildControls();
    void BuildPanel();
    void BuildCommandButtons();
    void BuildHiddenControls();
    void CreateFrameList();
    void CreateAirFrameList();
    void ConnectHandlers();
    void SetPanelDefaults();
    void OnTimerCyclic();
    void OnTimerListen();
    void HandAirFrame(const unsigned char* frame, int length);
    QColor AirLineColourOf(airmon::AirLineColour colour) const;
    void OnClose();

    // The option controls mirror the engine's options model.
    void ShowOptionsModel();
    void TakeToggleIntoModel(int id);
    void TakeRegionIntoModel();
    // The panel controls the C0 parameters are built from.
    void TakePanelIntoInitParams();

    // The panel's link choice for a connect.
    engine::session::LinkChoice ReadLinkChoice() const;
    // Runs the next initialisation of the interference test after its pause.
    void ScheduleInit(std::optional<int> pauseMs);
    void ShowCyclicTrading(bool on);

    QFont m_editFont;               // 15-point Arial of edits 1071 to 1074
    mainlayout::Record m_layoutRecord;
    bool m_bLayoutRecorded = false;

    QComboBox* m_cmbInterface = nullptr;     // 1003
    QComboBox* m_cmbTradePort = nullptr;     // 1007
    QLineEdit* m_edtAddress = nullptr;       // 1006
    QComboBox* m_cmbLaneMode = nullptr;      // 1008
    QLineEdit* m_edtMinReread = nullptr;     // 1027
    QComboBox* m_cmbPowerLevel = nullptr;    // 1010
    QComboBox* m_cmbChannel = nullptr;       // 1011
    QComboBox* m_cmbTradeMode = nullptr;     // 1012
    QComboBox* m_cmbRegion = nullptr;        // 1025
    CMulitLineListBox* m_lstFrames = nullptr;    // 2000
    CMulitLineListBox* m_lstAirFrames = nullptr; // 2001
    QTextEdit* m_richDecode = nullptr;       // 1001
    QComboBox* m_cmbListenPort = nullptr;    // 1009
    QTextEdit* m_richAirDecode = nullptr;    // 1080
    QPushButton* m_btnCyclicTrade = nullptr; // 1015
    QRadioButton* m_rdoTradePort = nullptr;  // 1186

    // Line colours of the frame list and the air list.
    QColor m_clrAirOther{0, 128, 0};           // also received frames
    QColor m_clrAirBstVst{163, 21, 21};        // also message lines
    QColor m_clrAirBack{255, 255, 255};        // every line's background
    QColor m_clrAirSetMmi{255, 0, 255};
    QColor m_clrAirTransferChannel{0, 0, 255};
    QColor m_clrAirSpare{205, 0, 205};
    QColor m_clrAirGetSecure{0, 100, 0};
    QColor m_clrAirEventReport{0, 0, 0};       // also sent frames

    engine::session::BenchSession m_session;
    QTimer m_cyclicTimer;  // timer 1
    QTimer m_listenTimer;  // timer 2
    airmon::ListenFrameCutter m_listenFrame;
    bool m_bClosed = false;
};
