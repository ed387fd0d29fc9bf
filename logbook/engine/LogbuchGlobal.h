// What the whole logbook library shares: the configuration object and the client-application
// code that the component's Init hands over, the texts, the message boxes and the error log.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class clsZRM3Cfg;

namespace zrm3logbuch {

inline const QString kKomponente = QStringLiteral("ZRM3LogBuch");

// Shows a message (icon, text, title). `blockierend` false: the box must not hold up the caller
// (the fix path); the default then opens it without waiting for it.
using MeldungsHook =
    std::function<void(QMessageBox::Icon icon, const QString& text, const QString& titel, bool blockierend)>;

// Asks a Yes/No question (question icon); true for Yes.
using FrageHook = std::function<bool(const QString& text, const QString& titel)>;

struct LogbuchGlobal {
    clsZRM3Cfg* cfg = nullptr;
    qint16 clientApp = 0;
    MeldungsHook meldung;  // empty: message boxes
    FrageHook frage;       // empty: a message box with Yes and No
};
LogbuchGlobal& Global();

// Text `nummer` of the text table through the configuration object ("?? ID=n ??" without one).
QString Text(qint32 nummer, const QString& modul);
// The same with the text to show when the table lacks the number.
QString Text(qint32 nummer, const QString& modul, const QString& standard);
QString ApplTitle();
// "<Text>\n" + text 529 "Fehler" + ": " + number + " " + description.
QString FehlerText(qint32 textNummer, const QString& modul, qint32 fehlerNr, const QString& beschreibung);
void Meldung(QMessageBox::Icon icon, const QString& text, const QString& titel, bool blockierend = true);
// A Yes/No question; true when answered Yes.
bool Frage(const QString& text, const QString& titel);
// One line of the library's error log ("ZRM3LogBuch.log" in the user's log folder).
void LogError(const QString& quelle, qint32 nummer, const QString& beschreibung);

}  // namespace zrm3logbuch
