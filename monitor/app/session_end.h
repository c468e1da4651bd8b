// The end of the desktop session (or a plain termination request) reaches the monitor
// as a signal; it is turned into an orderly shutdown on the user-interface thread.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace monitor {

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM, SIGHUP and SIGINT for the life of the object.
    SessionEnd();
    ~SessionEnd() override;

signals:
    void ending();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace monitor
