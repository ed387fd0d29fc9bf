/*
 * Turns each call on the window interface, except the event pump, into one line of text. The lines
 * pass through the virtual zeile(), which stores them and then runs the optional callback; the
 * console window overrides it to print them as well. Questions take their answers from a prepared
 * list, and Ereignisse() only runs its own callback.
 */
#include "chartimport/engine/Aufzeichnungsfenster.h"

#include "chartimport/engine/tools.h"

#include <cstdio>

namespace ChartImport {

namespace {
QString flach(QString t)
{
    // The pair goes first; replacing the line feed alone would leave the carriage return in
    // "a\r\nb" instead of giving "a|b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    t.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return t;
}
}  // namespace

QString Aufzeichnungsfenster::SymbolName(Symbol s)
{
    switch (s) {
    case Symbol::Information: return QStringLiteral("Information");
    case Symbol::Frage: return QStringLiteral("Frage");
    case Symbol::Ausrufezeichen: return QStringLiteral("Ausrufezeichen");
    case Symbol::Fehler: return QStringLiteral("Fehler");
    }
    // Reached only by a value outside the four enumerators.
    return QString();
}

void Aufzeichnungsfenster::zeile(const QString& text)
{
    // Stored before the callback runs, so the callback already finds the line in the list.
    ereignisse << text;
    if (beiEreignis)
        beiEreignis(text);
}

void Aufzeichnungsfenster::Status(const QString& text) { zeile(QStringLiteral("Status: ") + flach(text)); }

void Aufzeichnungsfenster::StatusWert(qint32 lMax, qint32 lWert)
{
    // The printed order is the reverse of the parameters: StatusWert(10, 3) gives "StatusWert
    // 3/10".
    if (fortschrittAufzeichnen)
        zeile(QStringLiteral("StatusWert %1/%2").arg(lWert).arg(lMax));
}

void Aufzeichnungsfenster::Meldung(Symbol symbol, const QString& titel, const QString& text)
{
    zeile(QStringLiteral("Meldung %1 [%2] %3").arg(SymbolName(symbol), titel, flach(text)));
}

bool Aufzeichnungsfenster::Frage(Symbol symbol, const QString& titel, const QString& text)
{
    // Each question uses up one answer: with a list of one false, the first question gets No and
    // the second gets standardAntwort.
    const bool a = antworten.isEmpty() ? standardAntwort : antworten.takeFirst();
    zeile(QStringLiteral("Frage %1 [%2] %3 -> %4")
              .arg(SymbolName(symbol), titel, flach(text), a ? QStringLiteral("Ja") : QStringLiteral("Nein")));
    return a;
}

void Aufzeichnungsfenster::Warten(int sekunden) { zeile(QStringLiteral("Warten %1").arg(sekunden)); }

void Aufzeichnungsfenster::Ereignisse()
{
    if (beiPumpen)
        beiPumpen();
}

void Aufzeichnungsfenster::Sanduhr(bool an)
{
    zeile(an ? QStringLiteral("Sanduhr an") : QStringLiteral("Sanduhr aus"));
}

void Aufzeichnungsfenster::HintergrundSperren() { zeile(QStringLiteral("Hintergrund gesperrt")); }

void Aufzeichnungsfenster::AnzeigeProdukt(const QString& bilddatei)
{
    zeile(QStringLiteral("AnzeigeProdukt ") + bilddatei);
}

QStringList Aufzeichnungsfenster::Mit(const QString& praefix) const
{
    QStringList r;
    for (const QString& e : ereignisse)
        if (e.startsWith(praefix))
            r << e;
    return r;
}

void Konsolenfenster::Warten(int sekunden)
{
    Aufzeichnungsfenster::Warten(sekunden);
    // The qualified name reaches the free function of the namespace; a plain Warten would call
    // this method again.
    if (!wartenUeberspringen)
        ChartImport::Warten(sekunden);
}

void Konsolenfenster::zeile(const QString& text)
{
    // The base class runs first, so lines caused by the callback are printed before this one.
    Aufzeichnungsfenster::zeile(text);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so a program reading the output through a pipe sees each line as it comes.
    std::fflush(stdout);
}

}  // namespace ChartImport
