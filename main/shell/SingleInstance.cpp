#include "main/shell/SingleInstance.h"

#include "support/FehlerGrund.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <QFile>
#include <QFileInfo>

#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace helmshell {

namespace {
const QByteArray kRequest = QByteArrayLiteral("AKTIVIEREN\n");
const QByteArray kAnswer = QByteArrayLiteral("OK\n");
}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key, QObject* parent)
    : QObject(parent), folder_(folder), key_(key)
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

QString SingleInstance::defaultFolder()
{
    QString folder;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/helmstation-%1").arg(::getuid());
    return folder;
}

QString SingleInstance::lockPath() const
{
    return folder_ + QLatin1Char('/') + key_ + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return folder_ + QLatin1Char('/') + key_ + QStringLiteral(".sock");
}

bool SingleInstance::PrepareLockFolder(const QString& folder, unsigned uid, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray path = QFile::encodeName(folder);
    // The parents are made as usual; the lock folder itself only for its owner.
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return fail(QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(parent));
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QStringLiteral("Der Sperrordner %1 lässt sich nicht anlegen (%2).")
                        .arg(folder, fehlergrund::System(errno).text));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return fail(QStringLiteral("Der Sperrordner %1 ist nicht lesbar (%2).")
                        .arg(folder, fehlergrund::System(errno).text));
    if (!S_ISDIR(st.st_mode))
        return fail(QStringLiteral("%1 ist kein Ordner.").arg(folder));
    if (st.st_uid != uid)
        return fail(QStringLiteral("Der Sperrordner %1 gehört einem anderen Benutzer (%2).")
                        .arg(folder)
                        .arg(st.st_uid));
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return fail(QStringLiteral("Der Sperrordner %1 lässt sich nicht auf den Besitzer "
                                   "beschränken (%2).")
                        .arg(folder, fehlergrund::System(errno).text));
    return true;
}

bool SingleInstance::LockHolderLives(qint64 pid, const QString& host)
{
    if (pid <= 0)
        return false;
    // A lock of another machine (a shared folder) cannot be asked: it counts as running.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    if (pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 only asks whether the process exists; EPERM: it exists, of another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

SingleInstance::Lock SingleInstance::takeLock()
{
    if (first_)
        return Lock::First;
    reason_.clear();
    if (!PrepareLockFolder(folder_, ::getuid(), &reason_))
        return Lock::Failed;
    lock_ = std::make_unique<QLockFile>(lockPath());
    // The lock stays valid however long the program runs; only a lock whose process is gone
    // counts as left over.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const QLockFile::LockError error = lock_->error();
        lock_.reset();
        switch (error) {
        case QLockFile::LockFailedError: {
            // Only a readable lock of a live process is a running copy; anything else in the
            // lock file's place is not.
            QLockFile probe(lockPath());
            qint64 pid = 0;
            QString host, app;
            if (!QFileInfo(lockPath()).isFile() || !probe.getLockInfo(&pid, &host, &app) || pid <= 0) {
                reason_ = QStringLiteral("Die Sperrdatei %1 ist unlesbar oder keine Datei.").arg(lockPath());
                break;
            }
            if (!LockHolderLives(pid, host))
                // Left by a copy that ended, and it could not be taken over: the folder does
                // not let this user replace it.
                reason_ = QStringLiteral("Die Sperrdatei %1 stammt von einem beendeten Programm "
                                         "(Prozess %2) und lässt sich nicht ersetzen (keine "
                                         "Schreibrechte im Ordner).")
                              .arg(lockPath())
                              .arg(pid);
            else
                return Lock::Running;
            break;
        }
        case QLockFile::PermissionError:
            reason_ = QStringLiteral("Die Sperrdatei %1 lässt sich nicht anlegen (keine "
                                     "Schreibrechte im Ordner).").arg(lockPath());
            break;
        case QLockFile::NoError:
        case QLockFile::UnknownError:
            reason_ = QStringLiteral("Die Sperrdatei %1 lässt sich nicht anlegen oder "
                                     "schreiben (Datenträger voll?).").arg(lockPath());
            break;
        }
        return Lock::Failed;
    }
    first_ = true;
    // A socket file left by a copy that ended without cleaning up is replaced.
    QLocalServer::removeServer(socketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    server_->listen(socketPath());
    return Lock::First;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            if (line == kRequest) {
                emit activationRequested();
                socket->write(kAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::activateRunning(int timeoutMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    bool answered = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::connected, &loop, [&] { socket.write(kRequest); });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine() && socket.readLine() == kAnswer) {
            answered = true;
            loop.quit();
        }
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    // The waiting loop keeps this thread's events going, so a server in the same process (the
    // tests) answers as well.
    timer.start(timeoutMs);
    socket.connectToServer(socketPath());
    if (!answered && socket.state() != QLocalSocket::UnconnectedState)
        loop.exec();
    // Data that came with the disconnect.
    if (!answered && socket.canReadLine() && socket.readLine() == kAnswer)
        answered = true;
    socket.abort();
    return answered;
}

}  // namespace helmshell
