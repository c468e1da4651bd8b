// One monitor per user: a lock file and a local socket named after the program file,
// in a folder only the user can reach ($XDG_RUNTIME_DIR).
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "app/private_messages.h"

namespace monitor {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &programFileName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The user-only folder of the lock and the socket; empty when none can be had
    // (error() says why).
    static QString RuntimeFolder(QString *error = nullptr);

    enum AcquireResult { Acquired, HeldByAnother, Failed };
    // Takes the instance lock. Failed (with error()) when the folder or lock file is unusable.
    AcquireResult acquire();
    // Starts receiving private messages; needs the lock.
    bool listen();
    const QString &error() const { return error_; }

    // Delivers a message to the running monitor and waits until it has handled it
    // (or `timeoutMs` passed); with `waitUntilHandled` false, only until it is sent.
    // False when no monitor answers.
    static bool Send(const QString &programFileName, const PrivateMessage &message, int timeoutMs,
                     bool waitUntilHandled = true);

signals:
    void messageReceived(const monitor::PrivateMessage &message);

private:
    void accept();

    QString lockPath_;
    QString socketPath_;
    QString error_;
    int lockFd_ = -1;
    QLocalServer server_;
};

} // namespace monitor
