// Record copy, replace-by-key and the chart table.
#include "chartimport/engine/Schritte.h"

#include "chartimport/engine/SqlAnweisung.h"
#include "chartimport/engine/tools.h"

#include <functional>

namespace ChartImport {

namespace {

using Anpassen = std::function<void(const QStringList& spalten, QVariantList& zeile)>;

// Appends the rows of a source table to the table of the same name in the target. It opens no
// transaction itself: the callers do, and commit only when it returns 0. On -1 the error has
// already been reported through k, so callers just pass the failure on. `filter` is SQL text
// placed after WHERE, and `werte` are the values for its placeholders.
qint16 zeilenKopieren(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& quelle,
                      const QString& tabelle, const QString& filter, const QVariantList& werte,
                      const Anpassen& anpassen)
{
    const QStringList spalten = TabellenSpalten(quelle, tabelle, true);
    if (spalten.isEmpty()) {
        k.Laufzeitfehler(1, QStringLiteral("Die Tabelle %1 fehlt in der Quelle.").arg(tabelle));
        return -1;
    }
    QStringList zielSpalten = TabellenSpalten(ziel, tabelle, false);
    for (QString& s : zielSpalten)
        s = s.toLower();
    QStringList quoted;
    for (const QString& s : spalten) {
        // Every source column must exist in the target, compared without regard to letter case.
        // Extra target columns are allowed; the INSERT does not name them, so they get their
        // default.
        if (!zielSpalten.contains(s.toLower())) {
            k.Laufzeitfehler(3265, QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 des Ziels.")
                                       .arg(s, tabelle));
            return -1;
        }
        quoted << Quote(s);
    }
    QString select = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", "))
                     + QStringLiteral(" FROM ") + Quote(tabelle);
    if (!filter.trimmed().isEmpty())
        select += QStringLiteral(" WHERE ") + filter;
    SqlAnweisung lesen(quelle, select);
    std::vector<QVariantList> zeilen;
    // All rows are read into memory before the first insert, so a failed read has written nothing.
    if (!lesen.Ausfuehren(werte, &zeilen)) {
        k.Laufzeitfehler(lesen.FehlerNummer(), lesen.FehlerText());
        return -1;
    }
    // An empty source table is a success, not an error.
    if (zeilen.empty())
        return 0;
    QStringList platz;
    // One placeholder per column, in the order of the SELECT, so a row read can be bound as it is:
    // columns ID and Name give VALUES (?, ?).
    for (int i = 0; i < spalten.size(); ++i)
        platz << QStringLiteral("?");
    SqlAnweisung schreiben(ziel, QStringLiteral("INSERT INTO ") + Quote(tabelle) + QStringLiteral(" (")
                                     + quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                     + platz.join(QStringLiteral(", ")) + QLatin1Char(')'));
    if (!schreiben.Bereit()) {
        k.Laufzeitfehler(schreiben.FehlerNummer(), schreiben.FehlerText());
        return -1;
    }
    for (QVariantList& z : zeilen) {
        // Changes the row in place before it is bound; an empty function leaves the row as read.
        if (anpassen)
            anpassen(spalten, z);
        if (!schreiben.Ausfuehren(z)) {
            k.Laufzeitfehler(schreiben.FehlerNummer(), schreiben.FehlerText());
            return -1;
        }
        // Events run here while the caller's transaction on the target is still open.
        k.fenster.Ereignisse();
    }
    return 0;
}

// Replace-by-key in one savepoint of the target: delete the rows of the set's keys, append the
// set's rows. A failing deletion fails the step.
qint16 ersetzenNachSchluessel(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& quelle,
                              const QString& tabelle, const QString& schluessel,
                              const Anpassen& anpassen)
{
    modHVX::Transaction tr(ziel);
    if (!tr.Active()) {
        // The target itself may be null here, hence the check before asking it for its error.
        k.Laufzeitfehler(ziel ? ziel->LastErrorCode() : 0, ziel ? ziel->LastErrorText() : QString());
        return -1;
    }
    SqlAnweisung keys(quelle, QStringLiteral("SELECT ") + Quote(schluessel) + QStringLiteral(" FROM ")
                                  + Quote(tabelle));
    std::vector<QVariantList> zeilen;
    if (!keys.Ausfuehren({}, &zeilen)) {
        k.Laufzeitfehler(keys.FehlerNummer(), keys.FehlerText());
        return -1;
    }
    if (!zeilen.empty()) {
        k.fenster.Status(k.Text(1050));
        // A NULL key and the empty text are one key: both rows go.
        SqlAnweisung loeschen(ziel, QStringLiteral("DELETE FROM ") + Quote(tabelle) + QStringLiteral(" WHERE ")
                                        + Quote(schluessel) + QStringLiteral(" = ?1 OR (?1 = '' AND ")
                                        + Quote(schluessel) + QStringLiteral(" IS NULL)"));
        const qint32 n = qint32(zeilen.size());
        // All deletions come before the first insert. If the set holds key "A" twice, the second
        // deletion finds nothing more and both rows are then appended; deleting and inserting row
        // by row would remove the first one again.
        for (qint32 i = 0; i < n; ++i) {
            if (!loeschen.Ausfuehren({NullZuText(zeilen[size_t(i)].value(0))})) {
                k.Laufzeitfehler(loeschen.FehlerNummer(), loeschen.FehlerText());
                return -1;
            }
            k.fenster.StatusWert(n, i + 1);
            k.fenster.Ereignisse();
        }
    }
    k.fenster.Status(k.Text(1051));
    if (zeilenKopieren(k, ziel, quelle, tabelle, QString(), {}, anpassen) != 0)
        return -1;
    if (!tr.Commit()) {
        k.Laufzeitfehler(ziel->LastErrorCode(), ziel->LastErrorText());
        return -1;
    }
    // Clears the status line only after the commit; after a failure the last text stays.
    k.fenster.Status(QString());
    return 0;
}

}  // namespace

// Only appends: rows already in the target are not removed, so a row with a key that must be
// unique there makes the step fail. The commit comes after the last row went in.
qint16 DatensaetzeKopieren(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& quelle,
                           const QString& tabelle, const QString& filter, const QVariantList& werte)
{
    modHVX::Transaction tr(ziel);
    if (!tr.Active()) {
        k.Laufzeitfehler(ziel ? ziel->LastErrorCode() : 0, ziel ? ziel->LastErrorText() : QString());
        return -1;
    }
    if (zeilenKopieren(k, ziel, quelle, tabelle, filter, werte, {}) != 0)
        return -1;
    if (!tr.Commit()) {
        k.Laufzeitfehler(ziel->LastErrorCode(), ziel->LastErrorText());
        return -1;
    }
    return 0;
}

qint16 TabelleAbgleichen(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& quelle,
                         const QString& tabelle, const QString& schluessel)
{
    return ersetzenNachSchluessel(k, ziel, quelle, tabelle, schluessel, {});
}

// Cuts at the first dot: "1500.A.2" gives "1500", a name without a dot is returned whole, and ".A"
// gives an empty text.
QString GesamtkartenNameVon(const QString& kartenName)
{
    const qsizetype punkt = kartenName.indexOf(QLatin1Char('.'));
    return punkt < 0 ? kartenName : kartenName.left(punkt);
}

qint16 KartenAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz)
{
    // Derives GesamtkartenName from the row's KartenName and overwrites what the set holds there.
    // The columns are found by name, since their order comes from the source table; a set without
    // GesamtkartenName keeps its rows unchanged.
    const Anpassen gesamtname = [](const QStringList& spalten, QVariantList& zeile) {
        qsizetype name = -1;
        qsizetype gesamt = -1;
        for (qsizetype i = 0; i < spalten.size(); ++i) {
            if (spalten[i].compare(QStringLiteral("KartenName"), Qt::CaseInsensitive) == 0)
                name = i;
            else if (spalten[i].compare(QStringLiteral("GesamtkartenName"), Qt::CaseInsensitive) == 0)
                gesamt = i;
        }
        if (gesamt >= 0)
            zeile[gesamt] = GesamtkartenNameVon(name >= 0 ? NullZuText(zeile[name]) : QString());
    };
    return ersetzenNachSchluessel(k, karten, satz, QStringLiteral("Karten"),
                                  QStringLiteral("KartenName"), gesamtname);
}

// Gives -1 for an empty name, a failed query or a null result, without reporting an error. If
// several rows carry the name, the lowest ID wins.
qint32 KartenID(const ConnectionPtr& conn, const QString& kartenName)
{
    if (kartenName.isEmpty())
        return -1;
    SqlAnweisung a(conn, QStringLiteral("SELECT ID FROM Karten WHERE KartenName = ? ORDER BY ID LIMIT 1"));
    bool ok = false;
    const QVariant v = a.Wert({kartenName}, &ok);
    if (!ok || v.isNull())
        return -1;
    return qint32(v.toLongLong());
}

}  // namespace ChartImport
