// The termination signals (SIGTERM, SIGINT, SIGHUP) as a Qt signal: the handler only writes the
// signal's number into a pipe, and a socket notifier on the pipe's other end hands it to the
// event loop, where the program takes its regular end (settings written, trip ended, every
// component released) instead of dying on the spot.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace helmshell {

class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one object per process. The destructor puts the default
    // handlers back.
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

    // Whether the handlers are in place (false when the pipe could not be made).
    bool active() const { return notifier_ != nullptr; }

signals:
    // A termination signal arrived (its number); raised in the event loop.
    void endRequested(int signalNumber);

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace helmshell
