// The neighbour table: the set's rows replace the rows of its charts; every identifier column
// is then resolved by name in the chart database's own Karten, for all rows, so that rows of
// other charts never keep identifiers of renumbered chart rows.
#include "chartimport/engine/Schritte.h"

#include "chartimport/engine/SqlAnweisung.h"
#include "chartimport/engine/tools.h"

namespace ChartImport {

namespace {
// Builds an SQL expression that gives the ID for the name in the column, or -1 when the name is
// NULL, empty or unknown. For a name that occurs twice the lowest ID wins. It names Nachbarn as
// the outer table, so it works only inside a statement on that table, and the column name goes
// into the SQL text unquoted.
QString idVon(const QString& spalte)
{
    return QStringLiteral("CASE WHEN %1 IS NULL OR %1 = '' THEN -1 ELSE COALESCE((SELECT k.ID FROM "
                          "Karten AS k WHERE k.KartenName = Nachbarn.%1 ORDER BY k.ID LIMIT 1), -1) END")
        .arg(spalte);
}
}  // namespace

qint16 NachbarnAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz)
{
    modHVX::Transaction tr(karten);
    if (!tr.Active()) {
        k.Laufzeitfehler(karten ? karten->LastErrorCode() : 0,
                         karten ? karten->LastErrorText() : QString());
        return -1;
    }
    SqlAnweisung liste(satz, QStringLiteral("SELECT Karte FROM Nachbarn"));
    std::vector<QVariantList> namen;
    if (!liste.Ausfuehren({}, &namen)) {
        k.Laufzeitfehler(liste.FehlerNummer(), liste.FehlerText());
        return -1;
    }
    // An empty set skips the deletion only; the identifiers below are still resolved anew.
    if (!namen.empty()) {
        k.fenster.Status(k.Text(1050));
        // A NULL name arrives as empty text, and the second half of the condition lets it match
        // NULL rows.
        SqlAnweisung loeschen(karten, QStringLiteral("DELETE FROM Nachbarn WHERE Karte = ?1 OR "
                                                     "(?1 = '' AND Karte IS NULL)"));
        const qint32 n = qint32(namen.size());
        for (qint32 i = 0; i < n; ++i) {
            if (!loeschen.Ausfuehren({NullZuText(namen[size_t(i)].value(0))})) {
                k.Laufzeitfehler(loeschen.FehlerNummer(), loeschen.FehlerText());
                return -1;
            }
            k.fenster.StatusWert(n, i + 1);
            k.fenster.Ereignisse();
        }
    }
    k.fenster.Status(k.Text(1051));
    // Copied only after the whole deletion loop, because a name repeated in the set would
    // otherwise delete rows just copied.
    if (DatensaetzeKopieren(k, karten, satz, QStringLiteral("Nachbarn")) != 0)
        return -1;
    // One statement sets ID from Karte and A_ID to H_ID from A to H. It runs after the copy, so
    // identifiers brought along by the set are overwritten too.
    QString update = QStringLiteral("UPDATE Nachbarn SET ID = ") + idVon(QStringLiteral("Karte"));
    for (const char c : QByteArrayLiteral("ABCDEFGH")) {
        const QString l = QString(QLatin1Char(c));
        update += QStringLiteral(", %1_ID = ").arg(l) + idVon(l);
    }
    SqlAnweisung ids(karten, update);
    if (!ids.Ausfuehren()) {
        k.Laufzeitfehler(ids.FehlerNummer(), ids.FehlerText());
        return -1;
    }
    if (!tr.Commit()) {
        k.Laufzeitfehler(karten->LastErrorCode(), karten->LastErrorText());
        return -1;
    }
    k.fenster.Status(QString());
    return 0;
}

}  // namespace ChartImport
