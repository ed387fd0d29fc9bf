/*
 * Hands each message to the installed sink, or without one to a modal box; both functions share
 * the one static sink.
 */
#include "pictures/QGFMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace QGFLoader {

namespace {

MessageSink& sinkStore()
{
    static MessageSink sink;
    return sink;
}

}  // namespace

void ShowMessage(MessageIcon icon, const QString& title, const QString& text)
{
    if (sinkStore()) {
        sinkStore()(icon, title, text);
        return;
    }
    // Null without an application object and for a console one; QMessageBox needs a QApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;  // no windows in this process
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Warning,
                    title, text, QMessageBox::Ok);
    box.exec();
}

void SetMessageSink(MessageSink sink) { sinkStore() = std::move(sink); }

}  // namespace QGFLoader
