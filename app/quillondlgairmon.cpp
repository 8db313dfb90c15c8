// The main window's side of the air monitor: the listen frames timer 2 cuts
// out go to the line builders, which write into list 2001 through this
// window; a selected line's decode goes into pane 1080.

#include "quillondlg.h"

#include <QTextCursor>
#include <QTextEdit>

#include "airmon/airselect.h"
#include "airmon/listenlines.h"
#include "app/mulitlinelistbox.h"

using namespace airmon;

namespace {

// List 2001 as the line builders see it, in the window's colours.
class WindowAirFrameList : public AirFrameList {
public:
    // The list is held by reference, so this adapter must not outlive it; HandAirFrame makes a
    // fresh one on the stack for each frame.
    WindowAirFrameList(CMulitLineListBox& list, std::function<QColor(AirLineColour)> colour, QColor back)
        : list_(list), colour_(std::move(colour)), back_(back)
    {
    }
    int GetCount() const override { return list_.GetCount(); }
    std::string GetText(int row) const override { return list_.GetText(row); }
    void ResetContent() override { list_.ResetContent(); }
    void AddItem(const std::string& text, AirLineColour colour) override { list_.AddItem(text, colour_(colour), back_); }

private:
    CMulitLineListBox& list_;
    std::function<QColor(AirLineColour)> colour_;
    QColor back_;
};

}  // namespace

void CQUILLONDlg::OnTimerListen()
{
    ScanListenRing(m_listenFrame);
}

void CQUILLONDlg::HandAirFrame(const unsigned char* frame, int length)
{
    // The colour lookup goes back through this window, so a line takes the colours as they stand
    // when it is added, not as they stood earlier.
    WindowAirFrameList list(*m_lstAirFrames, [this](AirLineColour colour) { return AirLineColourOf(colour); },
                            m_clrAirBack);
    // Byte 1 picks the builder: 1 is downlink, 2 is uplink, and anything else is shown as unknown.
    // A frame shorter than two bytes has no byte 1; it counts as 0 and so also goes to the unknown
    // builder, without a read past its end.
    const unsigned char direction = length > 1 ? frame[1] : 0;
    if (direction == 1)
        ShowDownlinkAirFrame(frame, length, list);
    else if (direction == 2)
        ShowUplinkAirFrame(frame, length, list);
    else
        ShowUnknownAirFrame(frame, length, list);
}

QColor CQUILLONDlg::AirLineColourOf(AirLineColour colour) const
{
    // There is no default label; Header breaks out on purpose and gets the black below.
    switch (colour) {
    case AirLineColour::BstVst: return m_clrAirBstVst;
    case AirLineColour::GetSecure: return m_clrAirGetSecure;
    case AirLineColour::TransferChannel: return m_clrAirTransferChannel;
    case AirLineColour::SetMmi: return m_clrAirSetMmi;
    case AirLineColour::EventReport: return m_clrAirEventReport;
    case AirLineColour::Other: return m_clrAirOther;
    case AirLineColour::Header: break;
    }
    return QColor(0, 0, 0);
}

void CQUILLONDlg::OnLbnSelchangeAirFrameList()
{
    // The pane is emptied before the row is checked, so losing the selection (a negative row)
    // leaves it blank instead of showing the decode of the former line.
    ShowAirDecodeText({});
    const int row = m_lstAirFrames->GetCurSel();
    if (row < 0)
        return;
    ShowAirDecodeText(DecodeAirFrameLine(m_lstAirFrames->GetText(row)));
}

void CQUILLONDlg::ShowAirDecodeText(const std::string& text)
{
    m_richAirDecode->moveCursor(QTextCursor::End);
    m_richAirDecode->setPlainText(QString::fromStdString(text));
}
