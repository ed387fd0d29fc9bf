// The chart group around a start chart, and the catalogue lookups.
#include "chartimport/engine/Schritte.h"

#include "chartimport/engine/SqlAnweisung.h"
#include "chartimport/engine/tools.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace ChartImport {

namespace {

// One Nachbarn row, with slots 0 to 7 for the columns A to H. The name stays a QVariant so that
// NULL, meaning no neighbour, can be told from text; left and top are offsets from the row's own
// chart.
struct Nachbarzeile {
    QVariant name[8];
    qint32 left[8] = {};
    qint32 top[8] = {};
};

// Row and column steps for the letters A to H, going once around the chart: A is (-1, -1), B (-1,
// 0), C (-1, 1), D (0, 1), and so on to H at (0, -1).
constexpr int kZeile[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
constexpr int kSpalte[8] = {-1, 0, 1, 1, 1, 0, -1, -1};

}  // namespace

// Returns the number of charts found, at least 1 for the start chart itself, or -2 when a query
// fails or the start chart is not active. On -2 namen and positionen are left unchanged; otherwise
// they run parallel, index by index.
qint32 KartenverbundErmitteln(Kontext& k, const ConnectionPtr& karten, const QString& kartenPfad,
                              const QString& startKarte, QStringList& namen,
                              std::vector<Kartenposition>& positionen)
{
    // The active charts (first row per name) and the first Nachbarn row per chart, read once.
    SqlAnweisung aktiv(karten, QStringLiteral("SELECT KartenName, GroesseXinPix, GroesseYinPix FROM Karten "
                                              "WHERE KarteAktiv <> 0 ORDER BY ID"));
    std::vector<QVariantList> kz;
    if (!aktiv.Ausfuehren({}, &kz))
        return -2;
    // Keys are in lower case here and in zeilen, so names match in any letter case.
    QHash<QString, std::pair<qint32, qint32>> groesse;
    for (const QVariantList& r : kz) {
        const QString key = NullZuText(r.value(0)).toLower();
        if (!groesse.contains(key))
            groesse.insert(key, {qint32(r.value(1).toLongLong()), qint32(r.value(2).toLongLong())});
    }
    QString sql = QStringLiteral("SELECT Karte");
    for (const char c : QByteArrayLiteral("ABCDEFGH"))
        sql += QStringLiteral(", %1, %1Left, %1Top").arg(QLatin1Char(c));
    sql += QStringLiteral(" FROM Nachbarn ORDER BY rowid");
    SqlAnweisung nachbarn(karten, sql);
    std::vector<QVariantList> nz;
    if (!nachbarn.Ausfuehren({}, &nz)) {
        k.Laufzeitfehler(nachbarn.FehlerNummer(), nachbarn.FehlerText());
        return -2;
    }
    QHash<QString, Nachbarzeile> zeilen;
    for (const QVariantList& r : nz) {
        const QString key = NullZuText(r.value(0)).toLower();
        if (zeilen.contains(key))
            continue;
        Nachbarzeile z;
        for (int l = 0; l < 8; ++l) {
            // Column 0 is Karte, then each letter takes three columns: for C (l = 2) the name is
            // in column 7, left in 8 and top in 9.
            z.name[l] = r.value(1 + 3 * l);
            z.left[l] = qint32(r.value(2 + 3 * l).toLongLong());
            z.top[l] = qint32(r.value(3 + 3 * l).toLongLong());
        }
        zeilen.insert(key, z);
    }

    const auto start = groesse.constFind(startKarte.toLower());
    if (start == groesse.cend())
        return -2;
    namen = QStringList{startKarte};
    positionen.assign(1, Kartenposition{0, 0, start->first, start->second, 0, 0});
    QSet<QString> bekannt{startKarte.toLower()};
    const QString ordner = MitTrenner(kartenPfad);

    // Depth-first in letter order, as a recursion over the charts would walk, but on an explicit
    // stack: a large group needs no deep call chain.
    struct Rahmen {
        qint32 index;
        int buchstabe;
    };
    std::vector<Rahmen> stapel{{0, 0}};
    while (!stapel.empty()) {
        Rahmen& r = stapel.back();
        const QString c = namen[r.index].toLower();
        const auto zeile = zeilen.constFind(c);
        // A chart without a Nachbarn row stays in the group but leads no further.
        if (zeile == zeilen.cend() || r.buchstabe >= 8) {
            stapel.pop_back();
            continue;
        }
        // The letter advances before any of the skips below; otherwise a skipped neighbour would
        // be tried forever.
        const int l = r.buchstabe++;
        const QVariant v = zeile->name[l];
        const auto cGroesse = groesse.constFind(c);
        if (v.isNull() || cGroesse == groesse.cend())
            continue;
        const QString vName = v.toString();
        if (!IstEinfacherDateiname(vName) || !QFileInfo(ordner + vName).isFile())
            continue;
        // Neighbours usually name each other, so without this test the walk would go in circles.
        if (bekannt.contains(vName.toLower()))
            continue;
        // A reference into positionen, valid only until the push_back below; everything needed
        // from it has to be read before.
        const Kartenposition& p = positionen[size_t(r.index)];
        Kartenposition neu;
        neu.GroesseXinPix = cGroesse->first;
        neu.GroesseYinPix = cGroesse->second;
        // Offsets add up along the path from the start chart at (0, 0): if D lies at left 1000,
        // top 0 and D's own F at left 0, top 800, that F gets left 1000, top 800, row 1, column 1.
        neu.Left = zeile->left[l] + p.Left;
        neu.Top = zeile->top[l] + p.Top;
        neu.Zeile = p.Zeile + kZeile[l];
        neu.Spalte = p.Spalte + kSpalte[l];
        namen << vName;
        positionen.push_back(neu);
        bekannt.insert(vName.toLower());
        stapel.push_back({qint32(namen.size() - 1), 0});   // r is invalid from here
    }
    return qint32(namen.size());
}

qint32 KatalogSuchen(Kontext& k, const ConnectionPtr& karten, const QStringList& referenzen,
                     QString& katalogName)
{
    katalogName = QStringLiteral("????");
    SqlAnweisung suche(karten, QStringLiteral("SELECT KatalogNr, KatalogName FROM Katalog WHERE KatalogRef = ? "
                                              "ORDER BY rowid LIMIT 1"));
    for (const QString& ref : referenzen) {
        std::vector<QVariantList> z;
        if (!suche.Ausfuehren({ref}, &z)) {
            // A failed query is shown and the next reference is still tried.
            k.fenster.Meldung(Symbol::Information, QString(), suche.FehlerText());
            continue;
        }
        if (!z.empty()) {
            katalogName = NullZuText(z.front().value(1));
            return z.front().value(0).isNull() ? -1 : qint32(z.front().value(0).toLongLong());
        }
    }
    return -1;
}

// Replaces all rows of this number by a single new one. Deletion and insertion share a
// transaction, so a commit never leaves the number without its row. Returns 0 when committed,
// otherwise -1.
qint16 KatalogEintragen(const ConnectionPtr& karten, qint32 katalogNr, const QString& katalogName,
                        const QString& katalogRef)
{
    modHVX::Transaction tr(karten);
    if (!tr.Active())
        return -1;
    SqlAnweisung loeschen(karten, QStringLiteral("DELETE FROM Katalog WHERE KatalogNr = ?"));
    SqlAnweisung neu(karten, QStringLiteral("INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) "
                                            "VALUES (?, ?, ?, ?)"));
    // katalogRef is stored twice, as KatalogBild and as KatalogRef.
    if (!loeschen.Ausfuehren({katalogNr}) || !neu.Ausfuehren({katalogNr, katalogName, katalogRef, katalogRef}))
        return -1;
    return tr.Commit() ? 0 : -1;
}

}  // namespace ChartImport
