#include "logbook/engine/LogbuchGlobal.h"

#include "config/clsZRM3Cfg.h"
#include "support/FehlerGrund.h"
#include "support/modHVX.h"

namespace zrm3logbuch {

LogbuchGlobal& Global()
{
    static LogbuchGlobal g;
    return g;
}

QString Text(qint32 nummer, const QString& modul)
{
    if (Global().cfg)
        return Global().cfg->ResourceString(kKomponente, modul, nummer, QStringLiteral("x?x"));
    return QStringLiteral("?? ID=%1 ??").arg(nummer);
}

QString Text(qint32 nummer, const QString& modul, const QString& standard)
{
    return Global().cfg ? Global().cfg->ResourceString(kKomponente, modul, nummer, standard) : standard;
}

QString ApplTitle() { return Global().cfg ? Global().cfg->ApplTitle() : kKomponente; }

QString FehlerText(qint32 textNummer, const QString& modul, qint32 fehlerNr, const QString& beschreibung)
{
    // Never "Fehler:" with nothing after it: without a description the number's reason stands
    // there; a reason of the program's own gets its advice.
    const QString grund = !beschreibung.isEmpty() ? beschreibung
                          : fehlerNr != 0         ? fehlergrund::Datenbank(fehlerNr).text
                                                  : fehlergrund::Unbekannt().text;
    return Text(textNummer, modul) + QLatin1Char('\n') + Text(529, modul) + QStringLiteral(": ")
           + QString::number(fehlerNr) + QLatin1Char(' ') + fehlergrund::MitRat(grund);
}

void Meldung(QMessageBox::Icon icon, const QString& text, const QString& titel, bool blockierend)
{
    if (Global().meldung) {
        Global().meldung(icon, text, titel, blockierend);
        return;
    }
    // The box belongs to the window in front: a modal window that runs meanwhile (the logbook
    // window) would otherwise block a box of its own, which then took neither keys nor clicks.
    if (blockierend) {
        QMessageBox box(icon, titel, text, QMessageBox::Ok, modHVX::MeldungsFenster());
        box.exec();
        return;
    }
    auto* box = new QMessageBox(icon, titel, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    modHVX::ZeigeNebenher(box);
}

bool Frage(const QString& text, const QString& titel)
{
    if (Global().frage)
        return Global().frage(text, titel);
    return QMessageBox::question(modHVX::MeldungsFenster(), titel, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void LogError(const QString& quelle, qint32 nummer, const QString& beschreibung)
{
    modHVX::LogZeileSchreiben(kKomponente, quelle, nummer, beschreibung);
}

}  // namespace zrm3logbuch
