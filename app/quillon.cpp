#include <QApplication>
#include <QMessageBox>

#include "platform/message.h"
#include "quillondlg.h"

namespace {

platform::MessageResult ShowMessageBox(const std::string& text, platform::MessageButtons buttons)
{
    const QString message = QString::fromStdString(text);
    if (buttons == platform::MessageButtons::YesNo) {
        return QMessageBox::question(nullptr, "QUILLON", message, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                   ? platform::MessageResult::Yes
                   : platform::MessageResult::No;
    }
    QMessageBox::warning(nullptr, "QUILLON", message, QMessageBox::Ok);
    return platform::MessageResult::Ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::SetMessageHandler(ShowMessageBox);

    CQUILLONDlg dialog;
    dialog.showMaximized();
    return app.exec();
}
