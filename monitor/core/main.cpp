// qrx72db: the wireless adapter monitor.
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>

#include <exception>

#include "core/main_form.h"
#include "core/pump_delay.h"
#include "core/session_end.h"
#include "emulated_windows.h"

int main(int argc, char *argv[])
{
    // On X11 every shared-memory flush waits for the server's completion event: three
    // wakeups per animation frame for a picture small enough to send in the request.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName("VURA_Vir");
    // The monitor lives in the notification area; closing a dialog must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    win32::SetMessagePump(monitor::ProcessPendingMessages);
    win32::SetMessageWait(monitor::PumpDelay); // the survey's wait sleeps until events or its end
    try {
        monitor::TMainFrm form({QApplication::arguments(), QApplication::applicationFilePath(), true, nullptr});
        if (form.terminating())
            return 0;
        QObject::connect(&form, &monitor::TMainFrm::terminateRequested, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        form.FormCreate();
        if (form.terminating())
            return 0;
        monitor::SessionEnd sessionEnd;
        const auto endSession = [&form] {
            if (!form.terminating())
                form.MainClose();
        };
        QObject::connect(&sessionEnd, &monitor::SessionEnd::ending, &form, endSession);
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, endSession);
        const int code = app.exec();
        win32::SetMessageWait(nullptr);
        win32::SetMessagePump(nullptr);
        return code;
    } catch (const std::exception &error) {
        QMessageBox::critical(nullptr, "qrx72db", error.what());
    }
    win32::SetMessageWait(nullptr);
    win32::SetMessagePump(nullptr);
    return 0;
}
