// Harbour chart pictures, detail plan pictures and the withdrawal lists of harbours and plans.
#include "chartimport/engine/Schritte.h"

#include "chartimport/engine/SqlAnweisung.h"
#include "chartimport/engine/tools.h"

#include <QDir>
#include <QFileInfo>

namespace ChartImport {

namespace {

struct Bild {
    QString name;     // the name as the set gives it (the target file's name)
    QString quelle;   // the source file, found without regard to letter case; empty when missing
};

// Reports nothing itself; each caller turns false into its own return code.
bool lesen(const ConnectionPtr& satz, const QString& sql, std::vector<QVariantList>& zeilen)
{
    SqlAnweisung a(satz, sql);
    return a.Ausfuehren({}, &zeilen);
}

// A name that fails the file name check is never looked up. Its source stays empty, so callers
// treat it like a missing file, and it is never joined to the target folder.
Bild bildVon(const QString& ordner, const QVariant& wert)
{
    Bild b;
    b.name = NullZuText(wert);
    if (IstEinfacherDateiname(b.name))
        b.quelle = DateiImOrdner(ordner, b.name);
    return b;
}

}  // namespace

// Works in two passes: the first adds up the sizes of the pictures found, the second copies them.
// Returns 0 when done, -1 when the space is too small and -2 when the table cannot be read. The
// target folder is created before these checks, so it can exist even after a failure.
qint16 HafenkartenInstallieren(Kontext& k, const ConnectionPtr& satz, const QString& quelle,
                               const QString& ziel, double freieBytes)
{
    const QString q = MitTrenner(quelle);
    QDir().mkpath(ziel);
    const QString z = MitTrenner(ziel);
    std::vector<QVariantList> zeilen;
    if (!lesen(satz, QStringLiteral("SELECT Hafenkarte FROM hafen1 ORDER BY rowid"), zeilen))
        return -2;
    double summe = 0.0;
    for (const QVariantList& r : zeilen) {
        const Bild b = bildVon(q, r.value(0));
        if (!b.quelle.isEmpty())
            summe += double(QFileInfo(b.quelle).size());
    }
    // Nothing has been copied yet at this point. Two pictures of 3,000,000 bytes with 5,000,000
    // free give -1; an exact fit passes. Files already installed are not credited, although they
    // will be replaced.
    if (summe > freieBytes)
        return -1;
    const qint32 n = qint32(zeilen.size());
    for (qint32 j = 0; j < n; ++j) {
        const Bild b = bildVon(q, zeilen[size_t(j)].value(0));
        k.fenster.Ereignisse();
        if (!b.quelle.isEmpty()) {
            k.fenster.Status(QStringLiteral("Installiere Hafenkarte: ") + b.name);
            // A picture that cannot be copied is skipped; the installed one stays as it was.
            DateiKopieren(b.quelle, z + b.name);
        }
        // Counts rows, including those without a picture, so the bar reaches its end even when
        // files are missing.
        k.fenster.StatusWert(n, j + 1);
        k.fenster.Ereignisse();
    }
    return 0;
}

// Same two passes as for the harbour charts, but each row names two pictures, and a failed copy
// ends the step. Pictures copied before that stay in the target folder.
qint16 DetailplaeneInstallieren(Kontext& k, const ConnectionPtr& satz, const QString& quelle,
                                const QString& ziel, double freieBytes)
{
    const QString q = MitTrenner(quelle);
    QDir().mkpath(ziel);
    const QString z = MitTrenner(ziel);
    std::vector<QVariantList> zeilen;
    if (!lesen(satz, QStringLiteral("SELECT DetailKarteName, DetailHintergrundBild FROM detail1 ORDER BY rowid"),
               zeilen))
        return -2;
    qint32 anzahl = 0;
    double summe = 0.0;
    for (int spalte = 0; spalte < 2; ++spalte) {
        for (const QVariantList& r : zeilen) {
            const Bild b = bildVon(q, r.value(spalte));
            if (!b.quelle.isEmpty()) {
                // Only pictures found are counted, as the copy loop skips the others: three rows
                // with four of six files present run up to 4/4.
                ++anzahl;
                summe += double(QFileInfo(b.quelle).size());
            }
        }
    }
    if (summe > freieBytes)
        return -1;
    qint32 j = 0;
    for (const QVariantList& r : zeilen) {
        for (int spalte = 0; spalte < 2; ++spalte) {
            const Bild b = bildVon(q, r.value(spalte));
            k.fenster.Ereignisse();
            if (b.quelle.isEmpty())
                continue;
            k.fenster.Status(QStringLiteral("Installiere Detailplan: ") + b.name);
            ++j;
            k.fenster.StatusWert(anzahl, j);
            // The same code as for an unreadable table, so the caller cannot tell the two apart.
            if (!DateiKopieren(b.quelle, z + b.name))
                return -2;
        }
    }
    return 0;
}

// Takes the names from the set's list and deletes the matching rows in the target. Returns -1 only
// when the list cannot be read; an empty list gives 0.
qint16 LoeschlisteAbarbeiten(Kontext& k, const ConnectionPtr& ziel, const ConnectionPtr& satz,
                             bool hafen)
{
    std::vector<QVariantList> zeilen;
    if (!lesen(satz, hafen ? QStringLiteral("SELECT HafenName FROM Hafenloeschen")
                           : QStringLiteral("SELECT DetailKarteName FROM Detailloeschen"),
               zeilen))
        return -1;
    modHVX::Transaction tr(ziel);
    QStringList anweisungen;
    // A harbour has rows in two tables, so its notes go together with it; a detail plan has only
    // one.
    if (hafen)
        anweisungen << QStringLiteral("DELETE FROM Hafen1 WHERE Hafenname = ?")
                    << QStringLiteral("DELETE FROM HafenNotiz WHERE Hafenname = ?");
    else
        anweisungen << QStringLiteral("DELETE FROM Detail1 WHERE DetailKarteName = ?");
    const qint32 n = qint32(zeilen.size());
    for (qint32 i = 0; i < n; ++i) {
        const QString name = NullZuText(zeilen[size_t(i)].value(0));
        for (const QString& sql : anweisungen) {
            SqlAnweisung a(ziel, sql);
            a.Ausfuehren({name});   // a failing deletion is skipped, as the list always was
        }
        k.fenster.StatusWert(n, i + 1);
        k.fenster.Ereignisse();
    }
    tr.Commit();
    return 0;
}

}  // namespace ChartImport
