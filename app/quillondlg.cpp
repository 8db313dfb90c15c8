#include "quillondlg.h"

#include "platform/cryptodll.h"

CQUILLONDlg::CQUILLONDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("102");
    setWindowTitle("QUILLON");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    OnInitDialog();
}

void CQUILLONDlg::OnInitDialog()
{
    // Without the library the bench runs on; the TAC functions stay idle.
    LoadCryptoDll();
}
