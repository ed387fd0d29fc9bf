#include "chartimport/engine/Kontext.h"

#include "config/clsZRM3Cfg.h"

namespace ChartImport {

QString Kontext::Text(qint32 id) const
{
    return cfg.ResourceString(QStringLiteral("ChartImport"), QStringLiteral("frmCopy"), id);
}

void Kontext::FehlerMelden(const QString& text)
{
    fenster.Sanduhr(false);
    fenster.Meldung(Symbol::Fehler, Text(1028), text + QLatin1Char('\n') + Text(1002));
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
    fenster.Meldung(Symbol::Fehler, Text(1028),
                    Text(1029) + QLatin1Char(' ') + QString::number(nummer) + QLatin1Char('\n')
                        + beschreibung);
}

}  // namespace ChartImport
