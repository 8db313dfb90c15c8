/*
 * Sets the program up around its main window and ends it afterwards. InitInstance installs the
 * message boxes as the platform's message handler, wires the bench parts and blocks in the dialog
 * until it closes; ExitInstance then removes the handler.
 */
#include "quillonapp.h"

#include <QIcon>
#include <QMessageBox>

#include "app/benchwiring.h"
#include "app/logindlg.h"
#include "app/quillondlg.h"
#include "platform/message.h"

namespace {

platform::MessageResult ShowMessageBox(const std::string& text, platform::MessageButtons buttons)
{
    const QString message = QString::fromStdString(text);
    if (buttons == platform::MessageButtons::YesNo) {
        // Closing the box without an answer counts as No.
        return QMessageBox::question(nullptr, "QUILLON", message, QMessageBox::Yes | QMessageBox::No) ==
                       QMessageBox::Yes
                   ? platform::MessageResult::Yes
                   : platform::MessageResult::No;
    }
    QMessageBox::warning(nullptr, "QUILLON", message, QMessageBox::Ok);
    return platform::MessageResult::Ok;
}

}  // namespace

CQUILLONApp::CQUILLONApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QStringLiteral(":/quillon.png")));
    m_loginDlg = std::make_unique<CQUILLON_LOGINDLG>();
}

CQUILLONApp::~CQUILLONApp()
{
    // The pointer is null when the file could not be opened, and fclose must not be given null.
    if (m_tradeDetail)
        std::fclose(m_tradeDetail);
}

bool CQUILLONApp::InitInstance()
{
    platform::SetMessageHandler(ShowMessageBox);
    // The sockets need no start-up step here, so the bench never fails at
    // this point.
    m_tradeDetail = std::fopen("ZR_TradeDetail.txt", "a");
    WireBenchParts();

    // As a local object the window is destroyed before ExitInstance runs, so the handler outlasts
    // it.
    CQUILLONDlg dialog;
    dialog.exec();
    return false;
}

int CQUILLONApp::ExitInstance()
{
    platform::SetMessageHandler(nullptr);
    return 0;
}
