/*
 * Turns a computed chart layout into a finished SQLite chart database. The file is first created
 * from the schema, then one transaction fills in the coordinate system, the tiles with their
 * calibration, the neighbour links, the edition and the catalogue row. TileIndex supplies the
 * links from the layout, so nothing is read back from the database. A failure after the schema
 * step deletes the file again.
 */
#include "tools/demochart/lib/DemoDatabase.h"

#include "support/Database.h"
#include "support/DbSchema.h"

#include <QFile>
#include <QFileInfo>

namespace demo {

namespace {

// A field beyond the chart's edge gives an empty QVariant, not a name. Neighbours are looked up
// within one chart only, so tiles of adjoining charts are not linked here.
QVariant NameOrNull(const ChartSet& set, int chart, int row, int col)
{
    const int i = TileIndex(set, chart, row, col);
    return i < 0 ? QVariant() : QVariant(set.tiles[size_t(i)].kartenName);
}

// The database file and what SQLite may have left beside it.
void RemoveDatabase(const QString& path)
{
    // SQLite puts its rollback journal, write-ahead log and shared-memory index beside the
    // database under these suffixes. A journal left behind could be taken for that of a later
    // database of the same name.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString f = path + QLatin1String(suffix);
        if (QFileInfo(f).isFile())
            QFile::remove(f);
    }
}

}  // namespace

bool WriteChartDatabase(const ChartSet& set, const QString& path, QString* error)
{
    QString fehler;
    if (!modHVX::CreateDatabaseFromSchema(path, QStringLiteral("karten"), &fehler)) {
        if (error)
            *error = fehler;
        return false;
    }
    auto con = std::make_shared<modHVX::Connection>();
    if (!con->Open(path, modHVX::OpenMode::ReadWrite)) {
        if (error)
            *error = con->LastErrorText();
        RemoveDatabase(path);
        return false;
    }
    modHVX::Transaction tr(con);
    // From here on `ok` gates each statement: after the first failure no other statement runs, so
    // LastErrorText further down still describes that failure.
    bool ok = tr.Active();
    ok = ok && con->Execute(QStringLiteral("UPDATE System SET Koordinatensystem = ?, Bezugssystem = ? WHERE Gueltig <> 0"),
                            {set.koordinatensystem, set.bezugssystem});
    const QString insertKarte = QStringLiteral(
        "INSERT INTO Karten (KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, "
        "GeoBreiteOL, GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, Breitenberechnung, "
        "GroesseXinPix, GroesseYinPix, Aufloesung, Projektion, Kartendatum, Laengeneinheit, "
        "GeoBreiteMM, GeoLaengeMM, DatumKarte, DatumEintrag, Kartensatz, Quellkarte) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TileDef& t : set.tiles) {
        if (!ok)
            break;
        const ChartDef& c = set.charts[size_t(t.chart)];
        // Edge length of a tile on paper at 144 dots per inch: 512 * 25.4 / 144 = 90.3 mm.
        const double mm = kTile * 25.4 / 144.0;
        // The values must keep the order of the column list above. Corners come from the tile,
        // while units per pixel and KonstKO come from its chart and are the same for its tiles.
        ok = con->Execute(insertKarte,
                          {t.kartenName, c.datei, c.massstab, t.aktiv ? 1 : 0, t.olX, t.olY, t.urX,
                           t.urY, c.gradProPixelWO, c.konstKO, c.linear ? 1 : 0, kTile, kTile, 144,
                           c.linear ? QStringLiteral("GAUSS-KRUEGER") : QStringLiteral("MERCATOR"),
                           set.bezugssystem, c.linear ? QStringLiteral("M") : QStringLiteral("SM"),
                           mm, mm, set.stand, set.stand, set.kennung, c.datei + QStringLiteral(".bmp")});
    }
    // A to H run clockwise from the north-west neighbour. The fixed pairs are their pixel offsets
    // from the tile's own top left corner, so D, the eastern one, lies at 512, 0. The name order
    // in the loop below must match.
    const QString insertNachbar = QStringLiteral(
        "INSERT INTO Nachbarn (Karte, A, B, C, D, E, F, G, H, ALeft, ATop, BLeft, BTop, CLeft, "
        "CTop, DLeft, DTop, ELeft, ETop, FLeft, FTop, GLeft, GTop, HLeft, HTop) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, -512, -512, 0, -512, 512, -512, 512, 0, 512, 512, "
        "0, 512, -512, 512, -512, 0)");
    for (const TileDef& t : set.tiles) {
        if (!ok)
            break;
        const int c = t.chart, r = t.row, s = t.col;
        // For RDS050.0101, in the north-west corner, A, B, C, G and H stay empty, while D is
        // RDS050.0102, E is RDS050.0202 and F is RDS050.0201.
        ok = con->Execute(insertNachbar,
                          {t.kartenName, NameOrNull(set, c, r - 1, s - 1), NameOrNull(set, c, r - 1, s),
                           NameOrNull(set, c, r - 1, s + 1), NameOrNull(set, c, r, s + 1),
                           NameOrNull(set, c, r + 1, s + 1), NameOrNull(set, c, r + 1, s),
                           NameOrNull(set, c, r + 1, s - 1), NameOrNull(set, c, r, s - 1)});
    }
    ok = ok && con->Execute(QStringLiteral("INSERT INTO Stand (Datum) VALUES (?)"), {set.stand});
    ok = ok && con->Execute(QStringLiteral("INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) VALUES (?, ?, ?, ?)"),
                            {set.katalogNr, set.katalogName, QStringLiteral("Katalog%1.bmp").arg(set.katalogNr),
                             set.katalogRef});
    if (ok)
        ok = tr.Commit();
    if (!ok && error)
        *error = con->LastErrorText();
    // The error text is fetched before the connection closes, and the file is deleted only after
    // that.
    con->Close();
    // The file's presence means a complete chart set: a failed write leaves none behind.
    if (!ok)
        RemoveDatabase(path);
    return ok;
}

}  // namespace demo
