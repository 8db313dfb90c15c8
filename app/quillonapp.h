#pragma once

#include <QApplication>

#include <cstdio>
#include <memory>

class CQUILLON_LOGINDLG;

// The application object: starts what the bench needs, runs the main window
// modally, and ends the program when it closes.
class CQUILLONApp : public QApplication {
    Q_OBJECT
public:
    CQUILLONApp(int& argc, char** argv);
    ~CQUILLONApp() override;

    // Runs the main window; false, so that the program ends afterwards.
    bool InitInstance();
    int ExitInstance();

private:
    // The login dialog's one object: made, never shown.
    std::unique_ptr<CQUILLON_LOGINDLG> m_loginDlg;
    // "ZR_TradeDetail.txt", held open for appending for the whole run and
    // never written.
    std::FILE* m_tradeDetail = nullptr;
};
