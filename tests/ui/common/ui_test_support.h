// What every UI test binary needs: one application for the whole run and a wait that
// keeps the event loop turning.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include "core/time_scale.h"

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

// Processes events until done() holds; false when timeoutMs passes first. The thread
// sleeps until an event comes; a slow tick looks again at conditions that change
// without one (another process, a worker thread).
inline bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer recheck;
    recheck.start(25);
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace ui_test
