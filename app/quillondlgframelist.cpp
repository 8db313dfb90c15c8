// The main window's frame list 2000: decoding the operator's selection,
// files of saved frames, emptying the lists and the list's context menu.

#include "quillondlg.h"

#include <QComboBox>
#include <QMenu>
#include <QTextEdit>

#include "app/framelist.h"
#include "app/mulitlinelistbox.h"
#include "engine/session/framedecode.h"
#include "engine/session/savedframes.h"
#include "link/linkfacade.h"
#include "platform/message.h"

using namespace engine::session;

void CQUILLONDlg::OnLbnSelchangeFrameList()
{
    const int row = m_lstFrames->GetCurSel();
    if (row < 0) {
        ShowDecodeText({});
        return;
    }
    // The region list as it stands now decides, not the installed variant.
    ShowDecodeText(DecodeFrameLine(m_lstFrames->GetText(row), m_cmbRegion->currentIndex(), g_bSingleByteStx.load()));
}

void CQUILLONDlg::ShowDecodeText(const std::string& text)
{
    m_richDecode->setPlainText(QString::fromStdString(text));
}

void CQUILLONDlg::OnBnClickedOpenFile()
{
    const std::string path = AskSavedFramesPath(this);
    if (path.empty())
        return;
    // The bench goes on with the list as it was.
    if (!LoadSavedFrames(*m_lstFrames, path))
        platform::ShowMessage(kCannotOpenSavedFrames);
}

void CQUILLONDlg::OnBnClickedClear()
{
    m_lstFrames->ResetContent();
    m_lstAirFrames->ResetContent();
}

void CQUILLONDlg::OnNMRClickFrameList(const QPoint& pos)
{
    if (const auto menu = FrameListMenu(*m_lstFrames, pos))
        menu->exec(m_lstFrames->viewport()->mapToGlobal(pos));
}
