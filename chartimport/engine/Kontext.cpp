/*
 * Fetches the window's texts by number and turns errors and warnings into message boxes of the
 * installation window. All the reports go through fenster.Meldung, but only FehlerMelden also
 * records the failure in the shared state, so after a warning or a run-time error box the caller
 * must signal failure itself.
 */
#include "chartimport/engine/Kontext.h"

#include "config/clsZRM3Cfg.h"
#include "support/FehlerGrund.h"

namespace ChartImport {

QString Kontext::Text(qint32 id) const
{
    return cfg.ResourceString(QStringLiteral("ChartImport"), QStringLiteral("frmCopy"), id);
}

void Kontext::FehlerMelden(const QString& text, const QString& grund)
{
    fenster.Sanduhr(false);
    // "Kritischer Fehler:" and the rest of text 1002 after its first line.
    const QString ende = Text(1002);
    // The rest keeps its leading line break, so it can be appended directly; a text of one line
    // leaves it empty.
    const qsizetype zeile = ende.indexOf(QLatin1Char('\n'));
    const QString kopf = zeile < 0 ? ende : ende.left(zeile);
    const QString rest = zeile < 0 ? QString() : ende.mid(zeile);
    QString meldung;
    if (grund.isEmpty()) {
        meldung = kopf + QLatin1Char(' ') + text + rest;
    } else {
        const QString rat = fehlergrund::RatZu(grund);
        meldung = text + QLatin1Char('\n') + kopf + QLatin1Char(' ') + grund + QLatin1Char('.')
                  + (rat.isEmpty() ? QString() : QLatin1Char('\n') + rat) + rest;
    }
    fenster.Meldung(Symbol::Fehler, Text(1028), meldung);
    state.blnFehler = true;
}

void Kontext::Warnung(qint32 id)
{
    fenster.Meldung(Symbol::Ausrufezeichen, Text(1028), Text(id));
}

void Kontext::WarnungAppl(const QString& text)
{
    fenster.Meldung(Symbol::Ausrufezeichen, cfg.ApplTitle(), text);
}

void Kontext::Laufzeitfehler(qint32 nummer, const QString& beschreibung)
{
    // Without a description the text is looked up by the number.
    fenster.Meldung(Symbol::Fehler, Text(1028),
                    Text(1029) + QLatin1Char(' ') + QString::number(nummer) + QLatin1Char('\n')
                        + (beschreibung.isEmpty() ? fehlergrund::Datenbank(nummer).text
                                                  : fehlergrund::MitRat(beschreibung)));
}

}  // namespace ChartImport
