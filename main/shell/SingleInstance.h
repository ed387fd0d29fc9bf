// One running copy of the program per user: a lock file marks the running copy, and a local
// socket beside it lets a second start ask that copy to come to the front. The second copy
// ends in any case, also when the running copy does not answer, so that the serial port and
// the databases never have two users.
//
// Only a lock held by a copy that runs means "running". Any other failure to take it (the
// folder cannot be made or written, the disk is full, the folder belongs to another user) says
// nothing about a running copy: the program then starts without the lock and logs why. The
// lock folder is the user's own: made with mode 0700, and refused when another user owns it.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace helmshell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock file and the socket live; key: the program's name in them.
    SingleInstance(const QString& folder, const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The folder for the program's lock (the user's runtime folder, else the temporary one).
    static QString defaultFolder();

    enum class Lock {
        First,     // this copy holds the lock and listens for activation requests
        Running,   // a running copy holds it
        Failed,    // the lock could not be taken for another reason (failureReason())
    };
    // Takes the lock (a lock left by a copy that no longer runs is taken over) and starts
    // listening for activation requests.
    Lock takeLock();
    // takeLock() == First.
    bool tryBecomeFirst() { return takeLock() == Lock::First; }
    bool isFirst() const { return first_; }
    // Why the last takeLock() failed (German, for the log).
    QString failureReason() const { return reason_; }

    // Makes the lock folder or checks the one there: a folder (not a link) owned by `uid`,
    // with access for its owner only (a folder of ours with wider access is narrowed). false
    // with the reason otherwise.
    static bool PrepareLockFolder(const QString& folder, unsigned uid, QString* reason);

    // Whether the process that wrote a lock (its number and machine) still runs.
    static bool LockHolderLives(qint64 pid, const QString& host);

    // Asks the running copy to come to the front; true when it confirmed within the time.
    bool activateRunning(int timeoutMs = 3000);

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    void onNewConnection();

    QString folder_;
    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool first_ = false;
    QString reason_;
};

}  // namespace helmshell
