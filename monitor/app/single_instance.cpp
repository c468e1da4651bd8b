#include "app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace monitor {
namespace {

constexpr int kFrameWaitMs = 2000;

// A folder is usable when it is a real directory of this user that nobody else can enter.
bool PrivateFolder(const QString &path, QString *error)
{
    struct stat st {};
    // lstat judges a symbolic link itself, so a link fails the directory test below even when it
    // points to a good folder.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) {
        *error = path + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Mask 077 covers the group and other bits: mode 0700 passes, 0750 does not.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
        *error = path + " is not a folder private to this user";
        return false;
    }
    return true;
}

bool PeerIsThisUser(qintptr descriptor)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return cred.uid == getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &programFileName, QObject *parent)
    : QObject(parent)
{
    // When no folder can be had, both paths stay empty and acquire() returns Failed with the
    // reason already in error_.
    const QString folder = RuntimeFolder(&error_);
    if (!folder.isEmpty()) {
        lockPath_ = folder + "/" + programFileName + ".lock";
        socketPath_ = folder + "/" + programFileName + ".sock";
    }
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance()
{
    // The server closes while the lock is still held, so the socket path cannot yet belong to a
    // successor.
    server_.close();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString SingleInstance::RuntimeFolder(QString *error)
{
    QString ignored;
    QString *why = error ? error : &ignored;
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) {
        // The mkdir result is not looked at, since the folder usually exists from an earlier run;
        // PrivateFolder decides in either case.
        folder = QDir::tempPath() + QString("/wlan-monitor-%1").arg(getuid());
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
    }
    return PrivateFolder(folder, why) ? folder : QString();
}

SingleInstance::AcquireResult SingleInstance::acquire()
{
    if (lockPath_.isEmpty())
        return Failed;
    // The lock counts, not the file's existence, so a lock file left on disk does no harm.
    // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs this process executes.
    lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
        error_ = lockPath_ + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return Failed;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        return HeldByAnother;
    }
    return Acquired;
}

bool SingleInstance::listen()
{
    if (lockFd_ < 0)
        return false;
    // The lock is ours, so a socket left behind belongs to a monitor that died.
    QLocalServer::removeServer(socketPath_);
    if (!server_.listen(socketPath_)) {
        error_ = server_.errorString();
        return false;
    }
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket *peer = server_.nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (!PeerIsThisUser(peer->socketDescriptor())) {
            peer->abort();
            continue;
        }
        // A peer that never completes its frame is dropped.
        QTimer::singleShot(kFrameWaitMs, peer, [peer] { peer->abort(); });
        connect(peer, &QLocalSocket::readyRead, this, [this, guard = QPointer<QLocalSocket>(peer)] {
            // A frame may arrive in pieces: with 10 bytes there, nothing is read and the next
            // readyRead looks again. The guard turns null if the socket is deleted, which can also
            // happen while messageReceived is being handled, hence the second test below.
            if (!guard || guard->bytesAvailable() < kMessageFrameSize)
                return;
            // One frame per connection; a longer write is not a frame.
            const QByteArray frame = guard->read(kMessageFrameSize + 1);
            // A read of 17 bytes fails the size test in DecodeMessage, so an overlong write emits
            // nothing.
            if (const auto message = DecodeMessage(frame))
                emit messageReceived(*message);
            // Hanging up tells the sender the message has been handled.
            if (guard)
                guard->disconnectFromServer();
        });
    }
}

bool SingleInstance::Send(const QString &programFileName, const PrivateMessage &message, int timeoutMs,
                          bool waitUntilHandled)
{
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(folder + "/" + programFileName + ".sock");
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(EncodeMessage(message));
    socket.waitForBytesWritten(timeoutMs);
    // The monitor hangs up once it has handled the message.
    if (waitUntilHandled && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

} // namespace monitor
