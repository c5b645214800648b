#include "platform/qt_app.h"

#include <QApplication>

QApplication& EnsureQtApplication(int* argc, char** argv) {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int defaultArgc = 1;
    static char programName[] = "tolvar";
    static char* defaultArgv[] = {programName, nullptr};
    // Lives until the process ends: windows and tests come and go, Qt's state must not.
    auto* app = argc ? new QApplication(*argc, argv) : new QApplication(defaultArgc, defaultArgv);
    // The main window's own close path ends the loop (TApplication), not Qt's.
    app->setQuitOnLastWindowClosed(false);
    return *app;
}
