// The floor of a tray program of the monitor's toolkit: an icon in the notification area,
// a one-second timer that does nothing, nothing else. bench/idle.sh and bench/startup.sh
// build it and measure it beside the monitor.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPixmap picture(22, 22);
    picture.fill(Qt::darkBlue);
    QSystemTrayIcon icon{QIcon(picture)};
    QWidget window;
    window.setWindowTitle("Tray floor");
    window.resize(580, 435);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        icon.show();
    else
        window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(1000);
    return app.exec();
}
