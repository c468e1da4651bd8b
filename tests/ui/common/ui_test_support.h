// What every UI test binary needs: one application for the whole run and a wait that
// keeps the event loop turning.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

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

// Processes events until done() holds; false when timeoutMs passes first.
inline bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace ui_test
