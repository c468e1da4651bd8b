// What every UI test binary needs: one application for the whole run.
#pragma once

#include <QApplication>

#include "base/time_scale.h"

namespace ui_test {

// The monitor's clock runs this much faster in the UI tests: its waits are most of their
// time. The simulated card keeps real time, so a much faster monitor would meet it in
// orders a real card never shows.
inline constexpr int kTimeDivisor = 4;

// Never destroyed: Qt's input devices do not survive a destruction during exit.
inline QApplication &TestApplication()
{
    static int argc = 1;
    static char name[] = "qrx72db_ui_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        monitor::SetTimeDivisor(kTimeDivisor);
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace ui_test
