#pragma once

#include <QApplication>

namespace dialogtest {

// The one application object of the dialog tests, made on first use.
inline QApplication& Application()
{
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace dialogtest
