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

// An end from outside that comes while the program still starts: the box that the start shows
// now (a failure, a question) is closed unanswered, and so is every box shown after it, so the
// start never waits for an answer: it either comes up and takes the regular end at once, or it
// ends and the shut-down routine releases what it made.
class EndDuringStart : public QObject {
    Q_OBJECT
public:
    explicit EndDuringStart(QObject* parent = nullptr);
    ~EndDuringStart() override;

    void request();
    bool requested() const { return requested_; }

    // Closes every modal window that is open, unanswered.
    static void CloseModalWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool requested_ = false;
};

}  // namespace helmshell
