// One running copy of the program per user: a lock file marks the running copy, and a local
// socket beside it lets a second start ask that copy to come to the front. The second copy
// ends in any case, also when the running copy does not answer, so that the serial port and
// the databases never have two users.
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

    // Takes the lock (a lock left by a copy that no longer runs is taken over) and starts
    // listening for activation requests. false when another copy holds it.
    bool tryBecomeFirst();
    bool isFirst() const { return first_; }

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
};

}  // namespace helmshell
