// qrx72db: the wireless adapter monitor.
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>

#include <exception>
#include <optional>

#include "app/main_form.h"
#include "app/session_end.h"
#include "app/start_options.h"
#include "base/pump_delay.h"

int main(int argc, char *argv[])
{
    // On X11 every shared-memory flush waits for the server's completion event: three
    // wakeups per animation frame for a picture small enough to send in the request.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (const std::optional<int> answered = monitor::AnswerInformationRequest(argc, argv))
        return *answered;
    std::optional<monitor::DisplayGuard> displayGuard(std::in_place);
    QApplication app(argc, argv);
    displayGuard.reset();
    QApplication::setApplicationName("VURA_Vir");
    // Wayland compositors find the window's icon and name through its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(WLAN_APP_ID));
    // The monitor lives in the notification area; closing a dialog must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    const monitor::LibraryMessagePump pump;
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
        return app.exec();
    } catch (const std::exception &error) {
        QMessageBox::critical(nullptr, "qrx72db", error.what());
    }
    return 0;
}
