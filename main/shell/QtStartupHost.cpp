/*
 * Gives the program's start its message boxes, waits and dialogs in Qt, and decides whether this
 * copy may go on. Auswertung and Archiv have two implementations: one writes a log line and opens
 * nothing, the other runs the window modally. InstanceCheck asks for the lock and, if another copy
 * is running, tries to activate that one.
 */
#include "main/shell/QtStartupHost.h"

#include "main/shell/frmArchiv.h"
#include "main/shell/frmAuswertung.h"
#include "support/AppTitle.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QMessageBox>

namespace helmshell {

void QtStartupUi::MessageBox(MsgIcon icon, const QString& title, const QString& text)
{
    QMessageBox::Icon qicon = QMessageBox::Information;
    switch (icon) {
    case MsgIcon::Information: qicon = QMessageBox::Information; break;
    case MsgIcon::Warning: qicon = QMessageBox::Warning; break;
    case MsgIcon::Critical: qicon = QMessageBox::Critical; break;
    case MsgIcon::Question: qicon = QMessageBox::Question; break;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty title falls back to the program's title. exec runs its own event loop, so events
    // are still handled while the box is open, and the call returns only once it is closed.
    QMessageBox box(qicon, title.isEmpty() ? modHVX::ApplTitle() : title, shown, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void QtStartupUi::WaitPumping(qint32 milliseconds, const QString& label)
{
    modHVX::WaitPumping(milliseconds, label);
}

void QtStartupUi::DoEvents()
{
    QApplication::processEvents();
}

void NoStartDialogs::Auswertung(const QString&)
{
    modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("Auswertung"), 0,
                              QStringLiteral("Die Auswertung gehört nicht zu dieser Ausgabe."));
}

void NoStartDialogs::Archiv(const QString&, const QString&, const QString&)
{
    modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("Archiv"), 0,
                              QStringLiteral("Die Datenarchivierung gehört nicht zu dieser Ausgabe."));
}

void WindowStartDialogs::Auswertung(const QString& strDatenbasis)
{
    // The configuration is fetched on each call and not kept; while there is none, the call
    // returns without opening anything. A missing automat is passed on as null.
    clsZRM3Cfg* c = cfg ? cfg() : nullptr;
    if (!c)
        return;
    frmAuswertung w(*c, automat ? automat() : nullptr);
    w.Init(strDatenbasis);
    w.exec();
}

void WindowStartDialogs::Archiv(const QString& strDatenbasis, const QString& strSubDir,
                                const QString& strModus)
{
    clsZRM3Cfg* c = cfg ? cfg() : nullptr;
    if (!c)
        return;
    frmArchiv w(*c, automat ? automat() : nullptr);
    w.Init(strDatenbasis, strSubDir, strModus);
    w.exec();
}

bool InstanceCheck::CheckPrevInstance()
{
    // Cleared first, so that an answer from an earlier call does not linger when this one ends at
    // First or Failed.
    answered_ = false;
    lastLock_ = instance_.takeLock();
    switch (lastLock_) {
    case SingleInstance::Lock::First:
        return false;
    case SingleInstance::Lock::Failed:
        // Nothing says that another copy runs: this one starts, without the lock.
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("CheckPrevInstance"), 0,
                                  QStringLiteral("Keine Sperre gegen einen zweiten Start: %1 Das "
                                                 "Programm startet trotzdem.")
                                      .arg(instance_.failureReason()));
        return false;
    case SingleInstance::Lock::Running:
        break;
    }
    // The result is true whether or not the running copy answers; answered_ keeps the difference,
    // and silence is logged.
    answered_ = instance_.activateRunning();
    if (!answered_)
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("CheckPrevInstance"), 0,
                                  QStringLiteral("Das laufende Programm antwortet nicht; dieser "
                                                 "zweite Start endet trotzdem."));
    return true;
}

}  // namespace helmshell
