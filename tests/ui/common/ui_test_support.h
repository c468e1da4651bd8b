// What every UI test binary needs: one application for the whole run.
#pragma once

#include <QApplication>

namespace ui_test {

// Never destroyed: Qt's input devices do not survive a destruction during exit.
inline QApplication &TestApplication()
{
    static int argc = 1;
    static char name[] = "qrx72db_ui_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

} // namespace ui_test
