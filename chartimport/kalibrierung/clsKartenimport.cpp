/*
 * Calibrates a scanned chart from two reference points, cuts it into square tiles and writes the
 * tiles and their neighbour relations to the database. The calls build on each other:
 * Quellbilddaten sets up the tile grid, SetRP supplies the points and calibrates the whole chart,
 * BerechnungKachelparameter derives each tile's calibration, EintragenKachel stores the tiles and
 * gives them their IDs, and EintragenNachbarschaft links them and can align their edges. A tile
 * with Status -1 is calculated; the writing steps over all tiles pass over the others. Where a
 * database step over several tiles fails, the tiles in memory are put back together with the
 * rolled-back rows.
 */
#include "chartimport/kalibrierung/clsKartenimport.h"

#include "chartimport/engine/Meldungen.h"
#include "chartprep/geopixel/GeoPixel.h"
#include "config/clsZRM3Cfg.h"
#include "support/DbSchema.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <map>

namespace ChartImport {

namespace {
// Edge length of a tile in pixels. The 511 in Quellbilddaten is this value less one and has to
// change with it.
constexpr qint32 kKachel = 512;
}

QString KartennameAusDatei(const QString& datei)
{
    const qsizetype trenner = std::max({datei.lastIndexOf(QLatin1Char('\\')),
                                        datei.lastIndexOf(QLatin1Char('/')),
                                        datei.lastIndexOf(QLatin1Char(':'))});
    QString name = datei.mid(trenner + 1);
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    return punkt >= 0 ? name.left(punkt) : name;
}

clsKartenimport::clsKartenimport(clsZRM3Cfg& cfg) : cfg_(cfg)
{
    // Loads the texts in order, so texte_[i] is text 1070 + i; the messages below rely on that
    // index.
    for (qint32 id = 1070; id <= 1075; ++id)
        texte_ << Text(id);
}

QString clsKartenimport::Text(qint32 id) const
{
    return cfg_.ResourceString(QStringLiteral("ChartImport"), QStringLiteral("clsKartenimport"), id);
}

// Starts a new source picture: the old tiles are dropped and the calibration becomes invalid, so
// no tile can be calculated until the whole chart has been calibrated again.
void clsKartenimport::Quellbilddaten(const QString& strDateiname, double dblDpi, qint32 lngW,
                                     qint32 lngH, bool blnButenkarte)
{
    dateiname_ = strDateiname;
    dpi_ = dblDpi;
    w_ = lngW;
    h_ = lngH;
    butenkarte_ = blnButenkarte;
    parameterGueltig_ = false;
    kartensatz_ = kartendatum_ = projektion_ = QStringLiteral("UNKNOWN");
    // Rounds up, so a partly filled last column or row gets its tiles: a width of 1024 gives 2
    // columns, 1025 gives 3. Without any width or height the grid is empty.
    kachelnX_ = (lngW + 511) / kKachel;
    kachelnY_ = (lngH + 511) / kKachel;
    kartenname_ = KartennameAusDatei(strDateiname);
    kacheln_.assign(size_t(std::max(0, kachelnX_ * kachelnY_)), Kachel{});
}

// Text that is not a whole number gives 0, which kachelEintragen treats as a missing scale.
qint32 clsKartenimport::Massstab() const
{
    bool ok = false;
    const qint32 v = massstab_.toInt(&ok);
    return ok ? v : 0;
}

// Tiles are numbered row by row from the top left. With 3 columns the pixel 1100, 600 lies in
// column 2 and row 1, which gives index 5. The pixel must lie inside the grid, as no range is
// checked.
qint32 clsKartenimport::Kachelindex(qint32 lngX, qint32 lngY) const
{
    return (lngY / kKachel) * kachelnX_ + lngX / kKachel;
}

// Guards the array of two points: any other index throws, including the -1 that IsRP reports when
// no place is free.
Referenzpunkt& clsKartenimport::rp(qint16 idx)
{
    if (idx != 0 && idx != 1)
        throw std::out_of_range("Referenzpunkt");
    return rp_[idx];
}

const Referenzpunkt& clsKartenimport::rp(qint16 idx) const
{
    if (idx != 0 && idx != 1)
        throw std::out_of_range("Referenzpunkt");
    return rp_[idx];
}

// Derives the count from the flags after each change, so setting the same point twice does not
// count it twice.
void clsKartenimport::zaehleRP()
{
    anzahlRP_ = qint16(int(rp_[0].blnFlag) + int(rp_[1].blnFlag));
}

// Clears the flags only. The old coordinates stay in the points, so a caller of GetRP has to look
// at blnFlag first.
void clsKartenimport::ResetRP()
{
    rp_[0].blnFlag = rp_[1].blnFlag = false;
    anzahlRP_ = 0;
}

// Looks for a set point at exactly this pixel. When there is none, intIdx becomes the first free
// place, so the caller can pass it on to SetRP: 0 with no point set, 1 with only the first set, -1
// with both in use.
bool clsKartenimport::IsRP(qint32 lngX, qint32 lngY, qint16& intIdx) const
{
    for (qint16 i = 0; i < 2; ++i)
        if (rp_[i].blnFlag && rp_[i].lngX == lngX && rp_[i].lngY == lngY) {
            intIdx = i;
            return true;
        }
    intIdx = !rp_[0].blnFlag ? 0 : (!rp_[1].blnFlag ? 1 : -1);
    return false;
}

// The second point starts the calibration at once, and moving a point while both are set repeats
// it. The return value does not tell whether that calibration succeeded; the user sees a message
// if it failed.
bool clsKartenimport::SetRP(qint16 intIdx, qint32 lngX, qint32 lngY, double dblLg, double dblBg)
{
    rp(intIdx) = {dblLg, dblBg, lngX, lngY, true};
    zaehleRP();
    if (anzahlRP_ == 2)
        Berechnung_Gesamtkartenparameter();
    return true;
}

// Empties the place and lowers the count. With fewer than two points the calibration asks for the
// missing ones and GetKoordinates returns false.
bool clsKartenimport::DeleteRP(qint16 intIdx)
{
    rp(intIdx) = Referenzpunkt{};
    zaehleRP();
    return true;
}

bool clsKartenimport::GetRP(qint16 intIdx, bool& blnFlag, qint32& lngX, qint32& lngY,
                            double& dblLg, double& dblBg) const
{
    const Referenzpunkt& p = rp(intIdx);
    blnFlag = p.blnFlag;
    lngX = p.lngX;
    lngY = p.lngY;
    dblLg = p.dblLg;
    dblBg = p.dblBg;
    return true;
}

// Computes the whole chart's scale, corner coordinates and projection values from the two points.
// The results go into a local record first, so a failed calculation leaves the previous values in
// gesamt_ untouched.
bool clsKartenimport::Berechnung_Gesamtkartenparameter()
{
    if (anzahlRP_ < 2) {
        // Text 0 is for no point and text 1 for a single one; text 2 follows in both cases.
        Melden(Symbol::Information, cfg_.ApplTitle(),
               texte_[anzahlRP_ == 0 ? 0 : 1] + QLatin1Char('\n') + texte_[2] + QLatin1Char('\n'));
        return false;
    }
    const Referenzpunkte p{rp_[0].lngX, rp_[0].lngY, rp_[0].dblLg, rp_[0].dblBg,
                           rp_[1].lngX, rp_[1].lngY, rp_[1].dblLg, rp_[1].dblBg};
    Gesamtkartendaten g;
    if (PixelToChartData(&p, w_, h_, dpi_, &g.Abweichung, &g.Massstab, &g.MassstabTausend,
                         &g.GeoLaengeOL, &g.GeoLaengeUR, &g.GeoBreiteUR, &g.GeoBreiteOL,
                         &g.KonstKO, &g.GradproPixelWO)
        != 1) {
        Melden(Symbol::Ausrufezeichen, cfg_.ApplTitle(), texte_[3]);
        return false;
    }
    gesamt_ = g;
    parameterGueltig_ = true;
    return true;
}

// Needs both points. Without them the output values are left as they were; if the conversion
// itself fails, both are set to 0.
bool clsKartenimport::GetKoordinates(qint32 lngX, qint32 lngY, double& dblLg, double& dblBg) const
{
    if (anzahlRP_ < 2)
        return false;
    if (PixelToKoord(lngX, lngY, &dblLg, &dblBg) == 1)
        return true;
    dblLg = dblBg = 0;
    return false;
}

// A negative index calculates all tiles. Status is set to -1 only at the very end, so a tile whose
// first calculation fails halfway is not taken for a finished one.
bool clsKartenimport::BerechnungKachelparameter(qint32 lngIndex)
{
    if (!parameterGueltig_ || lngIndex >= qint32(kacheln_.size()))
        return false;
    if (lngIndex < 0) {
        bool alle = true;
        // The call stands before the && on purpose: the other way round, the first failure would
        // keep all later tiles from being calculated.
        for (qint32 i = 0; i < qint32(kacheln_.size()); ++i)
            alle = BerechnungKachelparameter(i) && alle;
        return alle;
    }
    // PixelToKoord is given no calibration, and the PixelToChartData call further down runs with
    // the points of a single tile. The whole chart is therefore calibrated anew before each tile;
    // otherwise the corners could be read with the values of the tile before.
    if (!Berechnung_Gesamtkartenparameter())
        return false;
    Kachel& t = kacheln_[size_t(lngIndex)];
    // Tiles at the right and lower edge have the full size too: for a picture 1100 pixels wide the
    // third column covers pixels 1024 to 1535, with coordinates calculated beyond the picture's
    // edge.
    t.GroesseXinPix = t.GroesseYinPix = kKachel;
    t.Spalte = qint16(lngIndex % kachelnX_);
    t.Zeile = qint16(lngIndex / kachelnX_);
    // Row and column are counted from 1 and padded to two digits, row first: index 7 in a grid of
    // 3 columns is row 2, column 1, and the name ends in .0302.
    t.Kachelname = QStringLiteral("%1.%2%3")
                       .arg(kartenname_)
                       .arg(t.Zeile + 1, 2, 10, QLatin1Char('0'))
                       .arg(t.Spalte + 1, 2, 10, QLatin1Char('0'));
    // The tile's top left and bottom right pixel become its own two reference points. Their
    // positions count from the tile's corner, while their coordinates are read at the same pixels
    // of the whole chart.
    Referenzpunkte p{};
    p.x1 = 0;
    p.y1 = 0;
    if (PixelToKoord(t.Spalte * kKachel, t.Zeile * kKachel, &p.lon1, &p.lat1) != 1)
        return false;
    // The last pixel inside the tile is 511; pixel 512 already belongs to the next one.
    p.x2 = t.GroesseXinPix - 1;
    p.y2 = t.GroesseYinPix - 1;
    if (PixelToKoord(t.Spalte * kKachel + p.x2, t.Zeile * kKachel + p.y2, &p.lon2, &p.lat2) != 1)
        return false;
    if (PixelToChartData(&p, t.GroesseXinPix, t.GroesseYinPix, dpi_, &t.Abweichung, &t.Massstab,
                         &t.MassstabTausend, &t.GeoLaengeOL, &t.GeoLaengeUR, &t.GeoBreiteUR,
                         &t.GeoBreiteOL, &t.KonstKO, &t.GradproPixelWO)
        != 1)
        return false;
    // Takes no arguments, so it has to follow the PixelToChartData call for this tile directly.
    t.SuedrandBreiteinPix = PseudoPixelOfSuedrand();
    t.Status = -1;
    return true;
}

// Counts the tiles that are not calculated yet; 0 means that all are ready to be stored, or that
// there are none.
qint32 clsKartenimport::PruefenKacheldaten() const
{
    qint32 n = 0;
    for (const Kachel& t : kacheln_)
        n += t.Status != -1;
    return n;
}

// With text 0 the bare database error appears as information, otherwise it follows the given text
// as an error. It must be called before another statement replaces the connection's last error.
void clsKartenimport::datenbankFehler(const modHVX::ConnectionPtr& db, qint32 textId)
{
    const QString fehler = db ? QStringLiteral("%1 %2").arg(db->LastErrorCode()).arg(db->LastErrorText())
                              : QString();
    if (textId == 0)
        Melden(Symbol::Information, cfg_.ApplTitle(), fehler);
    else
        Melden(Symbol::Fehler, cfg_.ApplTitle(), Text(textId) + QLatin1Char('\n') + fehler);
}

// Writes one tile to Karten: a row with the same KartenName is updated and keeps its ID, otherwise
// a new one is added. Either way t.ID then holds the row's ID, which the neighbour rows need.
bool clsKartenimport::kachelEintragen(const modHVX::ConnectionPtr& db, Kachel& t)
{
    const qint32 massstab = Massstab();
    if (massstab <= 0) {
        Melden(Symbol::Information, cfg_.ApplTitle(), Text(kTextMassstabFehlt));
        return false;
    }
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(db, rs, QStringLiteral("Karten"), QStringLiteral("ID"),
                                    QStringLiteral("KartenName = ?"), QString(), true, {t.Kachelname}))
        return false;
    const QString jetzt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool see = butenkarte_;
    // The values stand in the same order as the names in felder below, 25 each; a new field has to
    // be added at the same place in both. The whole-number division cuts off the rest, so a scale
    // of 12500 gives 12. The final empty value writes NULL to Quellkarte, on an update as well.
    const QVariantList werte{t.Kachelname,
                             kartenname_,
                             t.GeoLaengeOL,
                             t.GeoBreiteOL,
                             t.GeoLaengeUR,
                             t.GeoBreiteUR,
                             t.GroesseXinPix,
                             t.GroesseYinPix,
                             massstab,
                             massstab / 1000,
                             jetzt,
                             jetzt,
                             t.GradproPixelWO,
                             t.KonstKO,
                             t.SuedrandBreiteinPix,
                             t.GroesseYinPix * 25.4 / 144.0,
                             t.GroesseXinPix * 25.4 / 144.0,
                             1,
                             0,
                             see ? QStringLiteral("sm") : QStringLiteral("km"),
                             see ? 1852.0 : 1000.0,
                             projektion_,
                             kartendatum_,
                             kartensatz_,
                             QVariant()};
    static const QStringList felder{
        "KartenName", "GesamtkartenName", "GeoLaengeOL", "GeoBreiteOL", "GeoLaengeUR",
        "GeoBreiteUR", "GroesseXinPix", "GroesseYinPix", "\"Maßstab\"", "Aufloesung",
        "DatumKarte", "DatumEintrag", "GradproPixelWO", "KonstKO", "SuedrandBreiteinPix",
        "GeoBreiteMM", "GeoLaengeMM", "KarteAktiv", "Breitenberechnung", "Laengeneinheit",
        "Laengenfaktor", "Projektion", "Kartendatum", "Kartensatz", "Quellkarte"};
    bool ok;
    if (!rs->Eof()) {
        const qint64 id = rs->Value(0).toLongLong();
        QVariantList v = werte;
        // The ID comes last because it fills the placeholder of the WHERE clause after those of
        // the fields.
        v << id;
        ok = db->Execute(QStringLiteral("UPDATE Karten SET %1 = ? WHERE ID = ?")
                             .arg(felder.join(QStringLiteral(" = ?, "))),
                         v);
        if (ok)
            t.ID = qint32(id);
    } else {
        QStringList platz;
        for (qsizetype i = 0; i < felder.size(); ++i)
            platz << QStringLiteral("?");
        ok = db->Execute(QStringLiteral("INSERT INTO Karten (%1) VALUES (%2)")
                             .arg(felder.join(QStringLiteral(", ")), platz.join(QStringLiteral(", "))),
                         werte);
        if (ok)
            t.ID = qint32(db->LastInsertRowId());
    }
    if (!ok)
        datenbankFehler(db, 0);
    return ok;
}

// A negative index stores all calculated tiles in one transaction, so either all of them are in
// the table or none. A single tile is written without a transaction of its own; an index past the
// end throws, and a tile with Status 0 is refused.
bool clsKartenimport::EintragenKachel(const modHVX::ConnectionPtr& db, qint32 lngIndex)
{
    if (lngIndex < 0) {
        modHVX::Transaction tx(db);
        if (!tx.Active()) {
            datenbankFehler(db, 0);
            return false;
        }
        // kachelEintragen changes the ID of each tile it stores. After a rollback those IDs could
        // name rows that no longer exist, so the earlier tiles are put back.
        const std::vector<Kachel> vorher = kacheln_;
        for (Kachel& t : kacheln_)
            if (t.Status == -1 && !kachelEintragen(db, t)) {
                tx.Rollback();
                kacheln_ = vorher;
                return false;
            }
        if (!tx.Commit()) {
            datenbankFehler(db, 0);
            kacheln_ = vorher;
            return false;
        }
        return true;
    }
    Kachel& t = kacheln_.at(size_t(lngIndex));
    if (t.Status == 0)
        return false;
    return kachelEintragen(db, t);
}

// Replaces the neighbour rows of all tiles in one transaction. EintragenKachel has to run first:
// the rows carry the tiles' IDs, and the edge correction fails when a tile has no row in Karten.
bool clsKartenimport::EintragenNachbarschaft(const modHVX::ConnectionPtr& db, bool blnRandkorrektur)
{
    const std::vector<Kachel> vorher = kacheln_;
    modHVX::Transaction tx(db);
    // The columns are read from the table itself and filled by name further down. Only the first
    // two are fixed by position, the tile's name and its ID, so fewer than two cannot work.
    const QStringList spalten = db ? modHVX::DatabaseTableColumns(db->Handle(), QStringLiteral("Nachbarn"))
                                   : QStringList();
    if (!tx.Active() || spalten.size() < 2) {
        datenbankFehler(db, 1074);
        return false;
    }
    // The old rows go in the same transaction as the new ones: a failure keeps them.
    for (const Kachel& t : kacheln_)
        if (!db->Execute(QStringLiteral("DELETE FROM Nachbarn WHERE Karte = ?"), {t.Kachelname})) {
            datenbankFehler(db, 1074);
            return false;
        }
    // The correction may have changed some tiles before it failed or the user declined. The
    // rollback brings back the deleted neighbour rows and the old edges in Karten, and the copy
    // does the same for the tiles in memory.
    if (blnRandkorrektur && !Randkorrektur(db)) {
        tx.Rollback();
        kacheln_ = vorher;
        return false;
    }
    // Gives null outside the grid and for tiles that are not calculated. The column check matters:
    // with 3 columns, row 1 and column -1 would give index 2, the last tile of the row above.
    auto kachel = [&](qint32 r, qint32 c) -> const Kachel* {
        if (r < 0 || c < 0 || r >= kachelnY_ || c >= kachelnX_)
            return nullptr;
        const Kachel& n = kacheln_[size_t(r * kachelnX_ + c)];
        return n.Status == -1 ? &n : nullptr;
    };
    QStringList platz;
    QStringList namen;
    for (const QString& s : spalten) {
        namen << QLatin1Char('"') + s + QLatin1Char('"');
        platz << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO Nachbarn (%1) VALUES (%2)")
                            .arg(namen.join(QStringLiteral(", ")), platz.join(QStringLiteral(", ")));
    for (const Kachel& t : kacheln_) {
        if (t.Status != -1)
            continue;
        std::map<QString, QVariant> wert;
        const qint32 r = t.Zeile, c = t.Spalte;
        // Collects name, ID and offset of one neighbour under upper-case keys, so the letter case
        // of the table's columns does not matter. A missing neighbour adds nothing and gets the
        // defaults below.
        auto setze = [&](const char* buchstabe, const Kachel* n, const char* top, QVariant topWert,
                         const char* left, QVariant leftWert) {
            if (!n)
                return;
            const QString b = QString::fromLatin1(buchstabe);
            wert[b.toUpper()] = n->Kachelname;
            wert[(b + QStringLiteral("_ID")).toUpper()] = n->ID;
            if (top)
                wert[QString::fromLatin1(top).toUpper()] = topWert;
            if (left)
                wert[QString::fromLatin1(left).toUpper()] = leftWert;
        };
        // The letters run clockwise from the top left: A, B and C above, D to the right, E, F and
        // G below, H to the left.
        const Kachel* a = kachel(r - 1, c - 1);
        const Kachel* b = kachel(r - 1, c);
        const Kachel* cc = kachel(r - 1, c + 1);
        const Kachel* d = kachel(r, c + 1);
        const Kachel* e = kachel(r + 1, c + 1);
        const Kachel* f = kachel(r + 1, c);
        const Kachel* g = kachel(r + 1, c - 1);
        const Kachel* h = kachel(r, c - 1);
        // Top and Left are the neighbour's position in pixels relative to this tile. To the left
        // and above, the neighbour's own size counts, as with -512 for A; to the right and below
        // it is this tile's size, as with 512 for D. A direction without offset passes a null name
        // and keeps 0.
        setze("A", a, "ATop", a ? -a->GroesseYinPix : 0, "ALeft", a ? -a->GroesseXinPix : 0);
        setze("B", b, "BTop", b ? -b->GroesseYinPix : 0, nullptr, {});
        setze("C", cc, "CTop", cc ? -cc->GroesseYinPix : 0, "CLeft", t.GroesseXinPix);
        setze("D", d, nullptr, {}, "DLeft", t.GroesseXinPix);
        setze("E", e, "ETop", t.GroesseYinPix, "ELeft", t.GroesseXinPix);
        setze("F", f, "FTop", t.GroesseYinPix, nullptr, {});
        setze("G", g, "GTop", t.GroesseYinPix, "GLeft", g ? -g->GroesseXinPix : 0);
        setze("H", h, nullptr, {}, "HLeft", h ? -h->GroesseXinPix : 0);
        QVariantList werte{t.Kachelname, t.ID};
        // Columns without a value get a default by their ending: 0 for an offset, -1 for an ID,
        // which stands for no neighbour, and NULL for the rest, such as a missing neighbour's
        // name.
        for (qsizetype i = 2; i < spalten.size(); ++i) {
            const QString s = spalten[i].toUpper();
            const auto it = wert.find(s);
            if (it != wert.end())
                werte << it->second;
            else if (s.endsWith(QStringLiteral("TOP")) || s.endsWith(QStringLiteral("LEFT")))
                werte << 0;
            else if (s.endsWith(QStringLiteral("_ID")))
                werte << -1;
            else
                werte << QVariant();
        }
        if (!db->Execute(sql, werte)) {
            datenbankFehler(db, 1074);
            tx.Rollback();
            kacheln_ = vorher;
            return false;
        }
    }
    if (!tx.Commit()) {
        datenbankFehler(db, 1074);
        kacheln_ = vorher;
        return false;
    }
    return true;
}

// Makes adjoining tiles meet at a common edge: each shared edge moves to the middle between the
// two tiles' values, then every calculated tile is calibrated again and its row in Karten updated.
// Runs inside the caller's transaction and leaves it to the caller to undo partial changes when it
// returns false.
bool clsKartenimport::Randkorrektur(const modHVX::ConnectionPtr& db)
{
    // Starting from the tile's own edges keeps those without a calculated neighbour, such as the
    // outer border of the chart, where they are.
    for (Kachel& t : kacheln_) {
        t.KorrBreiteOL = t.GeoBreiteOL;
        t.KorrLaengeOL = t.GeoLaengeOL;
        t.KorrBreiteUR = t.GeoBreiteUR;
        t.KorrLaengeUR = t.GeoLaengeUR;
    }
    // The measure: the shift of an edge in percent of the tile's extent.
    double groesste = 0;
    auto at = [&](qint32 r, qint32 c) -> Kachel& { return kacheln_[size_t(r * kachelnX_ + c)]; };
    for (qint32 r = 0; r < kachelnY_; ++r)
        for (qint32 c = 0; c + 1 < kachelnX_; ++c) {
            Kachel& t = at(r, c);
            Kachel& n = at(r, c + 1);
            if (t.Status != -1 || n.Status != -1)
                continue;
            // Example: the left tile runs from 8.00 to 8.10 and its right neighbour starts at
            // 8.12. Both edges move to 8.11, a shift of 0.01 on an extent of 0.10, so the measure
            // is 10 percent.
            const double mitte = (t.GeoLaengeUR + n.GeoLaengeOL) / 2;
            const double ausdehnung = t.GeoLaengeUR - t.GeoLaengeOL;
            if (ausdehnung != 0)
                groesste = std::max(groesste, std::fabs(t.GeoLaengeUR - mitte) / std::fabs(ausdehnung) * 100);
            t.KorrLaengeUR = mitte;
            n.KorrLaengeOL = mitte;
        }
    for (qint32 c = 0; c < kachelnX_; ++c)
        for (qint32 r = 0; r + 1 < kachelnY_; ++r) {
            Kachel& t = at(r, c);
            Kachel& n = at(r + 1, c);
            if (t.Status != -1 || n.Status != -1)
                continue;
            const double mitte = (t.GeoBreiteUR + n.GeoBreiteOL) / 2;
            // The upper edge has the greater latitude, so the extent is upper less lower here. An
            // extent of 0 is left out of the measure to avoid dividing by it.
            const double ausdehnung = t.GeoBreiteOL - t.GeoBreiteUR;
            if (ausdehnung != 0)
                groesste = std::max(groesste, std::fabs(t.GeoBreiteUR - mitte) / std::fabs(ausdehnung) * 100);
            t.KorrBreiteUR = mitte;
            n.KorrBreiteOL = mitte;
        }
    letzteKorrektur_ = groesste;
    // A large shift points to tiles that fit together badly, so the user decides before anything
    // is written to Karten.
    if (groesste > kKorrekturWarnschwelle) {
        const QString text = QStringLiteral("The maximum correction of the chart-borders is greater then 5%!\n"
                                            "Maximum Correction = %1\n"
                                            "Do you want to proceed with the correction?")
                                 .arg(QLocale(QLocale::German).toString(groesste, 'f', 2));
        if (!Fragen(Symbol::Frage, QStringLiteral("Warning"), text))
            return false;
    }
    // The edges already agree, so no tile needs a new calibration or an update.
    if (groesste == 0)
        return true;
    // Each tile gets the calibration of its corrected edges, so that its pixels 0 and 512 lie on
    // them again.
    for (Kachel& t : kacheln_) {
        if (t.Status != -1)
            continue;
        const Referenzpunkte p{0, 0, t.KorrLaengeOL, t.KorrBreiteOL,
                               t.GroesseXinPix, t.GroesseYinPix, t.KorrLaengeUR, t.KorrBreiteUR};
        // Works on a copy, so the tile changes only after its row in Karten has been updated.
        Kachel neu = t;
        if (PixelToChartData(&p, t.GroesseXinPix, t.GroesseYinPix, dpi_, &neu.Abweichung,
                             &neu.Massstab, &neu.MassstabTausend, &neu.GeoLaengeOL, &neu.GeoLaengeUR,
                             &neu.GeoBreiteUR, &neu.GeoBreiteOL, &neu.KonstKO, &neu.GradproPixelWO)
            != 1) {
            Melden(Symbol::Fehler, cfg_.ApplTitle(), texte_[5]);
            return false;
        }
        // The corrected edges replace those from the new calculation, so two adjoining tiles store
        // exactly the same number for their common edge, free of rounding differences.
        neu.GeoLaengeOL = t.KorrLaengeOL;
        neu.GeoBreiteOL = t.KorrBreiteOL;
        neu.GeoLaengeUR = t.KorrLaengeUR;
        neu.GeoBreiteUR = t.KorrBreiteUR;
        neu.SuedrandBreiteinPix = PseudoPixelOfSuedrand();
        qint64 geaendert = 0;
        if (!db->Execute(QStringLiteral("UPDATE Karten SET GeoLaengeOL = ?, GeoBreiteOL = ?, GeoLaengeUR = ?, "
                                        "GeoBreiteUR = ?, KonstKO = ?, GradproPixelWO = ?, "
                                        "SuedrandBreiteinPix = ? WHERE KartenName = ?"),
                         {neu.GeoLaengeOL, neu.GeoBreiteOL, neu.GeoLaengeUR, neu.GeoBreiteUR,
                          neu.KonstKO, neu.GradproPixelWO, neu.SuedrandBreiteinPix, t.Kachelname},
                         &geaendert)
            || geaendert == 0) {
            // An UPDATE that finds no row is not an error for the database. An error of our own
            // with the tile's name is set, so that the message says which tile is missing from
            // Karten.
            if (geaendert == 0 && db->LastErrorCode() == 0)
                db->SetError(-1, QStringLiteral("Karten: %1").arg(t.Kachelname));
            datenbankFehler(db, 1075);
            return false;
        }
        t = neu;
    }
    return true;
}

}  // namespace ChartImport
