// Withdrawn tiles, activation of the present tiles, catalogue waypoints, catalogues and the
// data version.
#include "chartimport/engine/Schritte.h"

#include "chartimport/engine/SqlAnweisung.h"
#include "chartimport/engine/tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ChartImport {

// Names come from the set's Kartenloeschen table and are resolved by DateiImOrdner inside the tile
// folder; an empty result means there is nothing to remove. Only an unreadable list gives -1; a
// file that cannot be removed does not stop the run.
qint16 KartenLoeschen(Kontext& k, const ConnectionPtr& satz)
{
    SqlAnweisung liste(satz, QStringLiteral("SELECT Kartenname FROM Kartenloeschen"));
    std::vector<QVariantList> zeilen;
    if (!liste.Ausfuehren({}, &zeilen))
        return -1;
    const qint32 n = qint32(zeilen.size());
    for (qint32 i = 0; i < n; ++i) {
        const QString datei = DateiImOrdner(k.state.strKartenPfad, NullZuText(zeilen[size_t(i)].value(0)));
        if (!datei.isEmpty()) {
            // On Windows a read-only file cannot be deleted, so the owner's write permission is
            // added first.
            QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
            QFile::remove(datei);
        }
        k.fenster.StatusWert(n, i + 1);
        k.fenster.Ereignisse();
    }
    return 0;
}

// Sets KarteAktiv to 1 for rows whose file lies in the tile folder and never sets it back to 0. A
// file without a row updates nothing and is no error. No transaction is opened here, so a failure
// midway returns after earlier updates have already run.
qint16 KartenAktivieren(Kontext& k, const ConnectionPtr& karten)
{
    const QFileInfo ordner(k.state.strKartenPfad);
    // entryList gives an empty list for a folder it cannot read, which would pass for a folder
    // without tiles and return 0. For a folder, isExecutable is the right to enter it.
    if (!ordner.isDir() || !ordner.isReadable() || !ordner.isExecutable())
        return -1;
    const QStringList dateien = QDir(k.state.strKartenPfad).entryList(QDir::Files, QDir::Name);
    // Exactly the file's name: on a case-sensitive file system "kmi050.0406" is another file.
    SqlAnweisung setzen(karten, QStringLiteral("UPDATE Karten SET KarteAktiv = 1 WHERE KartenName = ? "
                                               "COLLATE BINARY"));
    const qint32 n = qint32(dateien.size());
    for (qint32 i = 0; i < n; ++i) {
        k.fenster.Ereignisse();
        if (!setzen.Ausfuehren({dateien[i]}))
            return -1;
        k.fenster.StatusWert(n, i + 1);
        k.fenster.Ereignisse();
    }
    return 0;
}

qint16 WegpunkteAbgleichen(Kontext& k, const ConnectionPtr& wegpunkte, const ConnectionPtr& satz)
{
    modHVX::Transaction tr(wegpunkte);
    if (!tr.Active())
        return -1;
    // NULL counts as 0. The same condition picks the rows to list, to delete and to copy, so rows
    // with another wp_selbst are neither deleted nor brought in.
    const QString katalogpunkt = QStringLiteral("COALESCE(wp_selbst, 0) = 0");
    SqlAnweisung kataloge(satz, QStringLiteral("SELECT DISTINCT Katalog FROM Wegpunkte WHERE ") + katalogpunkt);
    std::vector<QVariantList> zeilen;
    if (!kataloge.Ausfuehren({}, &zeilen))
        return -1;
    // One bound value fills both places of ?1. Katalog = '' is not true for NULL, so the second
    // half lets an empty name reach rows without a catalogue too.
    SqlAnweisung loeschen(wegpunkte, QStringLiteral("DELETE FROM Wegpunkte WHERE ") + katalogpunkt
                                         + QStringLiteral(" AND (Katalog = ?1 OR (?1 = '' AND Katalog IS NULL))"));
    for (const QVariantList& z : zeilen) {
        if (!loeschen.Ausfuehren({NullZuText(z.value(0))}))
            return -1;
        k.fenster.Ereignisse();
    }
    // Copying waits until the deletions are done; a later deletion would otherwise take freshly
    // copied rows with it.
    if (DatensaetzeKopieren(k, wegpunkte, satz, QStringLiteral("Wegpunkte"), katalogpunkt) != 0)
        return -1;
    return tr.Commit() ? 0 : -1;
}

qint16 KatalogAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz)
{
    modHVX::Transaction tr(karten);
    if (!tr.Active()) {
        // karten may be null here; number 0 and an empty text are passed on then.
        k.Laufzeitfehler(karten ? karten->LastErrorCode() : 0, karten ? karten->LastErrorText() : QString());
        return -1;
    }
    const QStringList spalten = TabellenSpalten(satz, QStringLiteral("Katalog"), true);
    const qsizetype nrSpalte = [&] {
        for (qsizetype i = 0; i < spalten.size(); ++i)
            if (spalten[i].compare(QStringLiteral("KatalogNr"), Qt::CaseInsensitive) == 0)
                return i;
        return qsizetype(-1);
    }();
    // Checked before the select below, so that a missing column is reported with this text and not
    // as an SQL error.
    if (nrSpalte < 0) {
        k.Laufzeitfehler(3265, QStringLiteral("Das Feld KatalogNr fehlt in der Tabelle Katalog."));
        return -1;
    }
    // KatalogNr may repeat, so the rowid is fetched with it to copy exactly the one set row of
    // each pass.
    SqlAnweisung nummern(satz, QStringLiteral("SELECT KatalogNr, rowid FROM Katalog ORDER BY rowid"));
    std::vector<QVariantList> zeilen;
    if (!nummern.Ausfuehren({}, &zeilen)) {
        k.Laufzeitfehler(nummern.FehlerNummer(), nummern.FehlerText());
        return -1;
    }
    // One old row per set row: the first one of its number.
    SqlAnweisung loeschen(karten, QStringLiteral("DELETE FROM Katalog WHERE rowid = (SELECT rowid FROM "
                                                 "Katalog WHERE KatalogNr = ? ORDER BY rowid LIMIT 1)"));
    // With number 7 at rowids 3 and 9 in the chart database and once in the set, row 3 is deleted
    // and row 9 stays.
    for (const QVariantList& z : zeilen) {
        // toLongLong would turn NULL into 0, and the deletion would then hit a catalogue numbered
        // 0.
        if (z.value(0).isNull()) {
            k.Laufzeitfehler(94, QStringLiteral("Unzulässige Verwendung von Null (KatalogNr)."));
            return -1;
        }
        if (!loeschen.Ausfuehren({z.value(0).toLongLong()})) {
            k.Laufzeitfehler(loeschen.FehlerNummer(), loeschen.FehlerText());
            return -1;
        }
        if (DatensaetzeKopieren(k, karten, satz, QStringLiteral("Katalog"), QStringLiteral("rowid = ?"),
                                {z.value(1)}) != 0)
            return -1;
        k.fenster.Ereignisse();
    }
    if (!tr.Commit()) {
        k.Laufzeitfehler(karten->LastErrorCode(), karten->LastErrorText());
        return -1;
    }
    return 0;
}

// Replaces the rows of the set's newest date, so installing the same set twice does not double
// them. Rows of other dates stay, and older dates in the set are not copied.
qint16 StandAbgleichen(Kontext& k, const ConnectionPtr& karten, const ConnectionPtr& satz)
{
    modHVX::Transaction tr(karten);
    if (!tr.Active())
        return -1;
    SqlAnweisung neueste(satz, QStringLiteral("SELECT MAX(Datum) FROM Stand"));
    // ok tells a failed query from a NULL answer: MAX over an empty table gives NULL, which ends
    // below as success without a change.
    bool ok = false;
    const QVariant datum = neueste.Wert({}, &ok);
    if (!ok) {
        k.WarnungAppl(neueste.FehlerText());
        return -1;
    }
    if (datum.isNull())
        return tr.Commit() ? 0 : -1;
    SqlAnweisung loeschen(karten, QStringLiteral("DELETE FROM Stand WHERE Datum = ?"));
    if (!loeschen.Ausfuehren({datum})) {
        k.WarnungAppl(loeschen.FehlerText());
        return -1;
    }
    if (DatensaetzeKopieren(k, karten, satz, QStringLiteral("Stand"), QStringLiteral("Datum = ?"), {datum}) != 0)
        return -1;
    return tr.Commit() ? 0 : -1;
}

}  // namespace ChartImport
