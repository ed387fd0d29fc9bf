/*
 * Carries termination signals from the handler through a pipe to endRequested, and lets a start
 * that is under way run on without user answers. The handler and ShutdownSignals share g_pipe;
 * EndDuringStart works apart from it, closing the modal windows that are open at request() and
 * filtering application events for later ones.
 */
#include "main/shell/ShutdownSignals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace helmshell {

namespace {

int g_pipe[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int number)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe means an end is reported already; the byte may be lost then.
    (void)!::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent)
{
    // Non-blocking ends keep the handler from hanging on a full pipe and let readPipe stop once
    // the pipe is empty.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::readPipe);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &sa, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    if (!notifier_)
        return;
    // The handlers go first: a signal arriving after the close would write to a dead descriptor.
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void ShutdownSignals::readPipe()
{
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
        emit endRequested(byte);
}

namespace {

void closeUnanswered(QWidget* w)
{
    // A dialog is rejected (a message box without an escape button ignores a close).
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}

}  // namespace

EndDuringStart::EndDuringStart(QObject* parent) : QObject(parent) {}

EndDuringStart::~EndDuringStart()
{
    if (requested_ && qApp)
        qApp->removeEventFilter(this);
}

void EndDuringStart::request()
{
    if (!requested_) {
        requested_ = true;
        qApp->installEventFilter(this);
    }
    CloseModalWindows();
}

void EndDuringStart::CloseModalWindows()
{
    // Closing one window can uncover another beneath it; ten rounds bound the loop.
    for (int i = 0; i < 10; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            break;
        closeUnanswered(modal);
        if (QApplication::activeModalWidget() == modal)
            break;   // it would not close
    }
}

bool EndDuringStart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // At the Show event exec() has not entered its loop yet, so a reject here would have no
        // loop to end.
        if (w->isWindow() && w->isModal()) {
            // Closed once its own event loop runs.
            QTimer::singleShot(0, w, [box = QPointer<QWidget>(w)] {
                // The box may have been answered or deleted before the timer fires.
                if (box && box->isVisible())
                    closeUnanswered(box);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace helmshell
