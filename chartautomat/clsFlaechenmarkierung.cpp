/*
 * Turns queued legs into strips of raised coverage values in the tile files, and counts those
 * values to get areas. BitmapEdit() walks through the job rows and gives each to JobMalen(), which
 * checks the leg, forms the strip's corners, finds the charts under it in the database and loads,
 * fills, saves and frees one tile after the other. FlaecheCalc() reads tiles with the same editor
 * but does not save them. Both work in slot 0 and empty it after each tile; the editor is created
 * at first use and lives until Beenden().
 */
#include "chartautomat/clsFlaechenmarkierung.h"
#include "chartautomat/KaWerte.h"

#include <algorithm>
#include <cmath>

#include "chartautomat/KaGeometry.h"
#include "chartautomat/KaQueries.h"
#include "support/modHVX.h"

namespace {

// The automat's error log.
const QString kLogKomponente = QStringLiteral("ZRM3Dll_KA");
const QString kBitmapEditLabel = QStringLiteral("IKartenautomat_BitmapEdit");

// The order matters: JobMalen() reads the values by their position in this list, ID first and the
// end latitude last.
const char* const kJobFelder[] = {"ID", "v0", "v1", "deltaT", "XPos0", "YPos0", "XPos1", "YPos1"};

}  // namespace

clsFlaechenmarkierung::clsFlaechenmarkierung() : uhr_([] { return modHVX::TickCount(); }) {}

clsFlaechenmarkierung::~clsFlaechenmarkierung() { Beenden(); }

bool clsFlaechenmarkierung::Beenden()
{
    if (!editor_)
        return true;
    const bool ok = editor_->BmpEdit_CloseAll(true);
    // The editor goes even when a tile could not be saved; the next call then makes a new one with
    // the folder and key of that moment.
    editor_.reset();
    return ok;
}

void clsFlaechenmarkierung::Log(const QString& operation, int32_t nr, const QString& text) const
{
    modHVX::LogZeileSchreiben(kLogKomponente, QStringLiteral("clsKartenautomat.") + operation, nr,
                              text);
}

void clsFlaechenmarkierung::InitBitmapEdit(double dblBreite, double dblDeltaX, double dblDeltaY,
                                           double dblAbstand)
{
    streifen_ = {dblBreite, dblDeltaX, dblDeltaY, dblAbstand};
}

void clsFlaechenmarkierung::EditorSicherstellen(const Umgebung& u)
{
    if (editor_)
        return;
    editor_ = std::make_unique<clsBitmapEdit>(u.kachelSchluessel);
    editor_->setPath(u.kartenpfad);
}

int32_t clsFlaechenmarkierung::BitmapEdit(const Umgebung& u, modHVX::Recordset& dyJobs,
                                          std::vector<int32_t>& alngFinishedId, bool blnTimeout)
{
    // A call that comes in while another is running, for example from a callback, gets 0 and
    // touches nothing.
    if (beschaeftigt_)
        return 0;
    ka::BusyGuard guard(beschaeftigt_);
    EditorSicherstellen(u);
    // The clock starts once for the whole call, so up to five jobs share the limit: when the first
    // uses it up and blnTimeout is set, a later job with a tile to paint is refused at that tile.
    const int32_t start = uhr_();

    int32_t anzahl = 0;
    while (anzahl < kJobsProAufruf && !dyJobs.Eof()) {
        // The field test runs only when there is a row, so an exhausted list gives 0 and not -1.
        for (const char* feld : kJobFelder) {
            if (!dyJobs.HasField(QString::fromLatin1(feld))) {
                Log(kBitmapEditLabel, 3265,
                    QStringLiteral("Feld %1 fehlt in der Auftragsliste").arg(QLatin1String(feld)));
                return -1;
            }
        }
        int32_t id = 0;
        const Ausgang a = JobMalen(u, dyJobs, blnTimeout, start, id);
        dyJobs.MoveNext();
        // The list grows but is never cut, so the caller must go by the returned number. Job 17 is
        // entered as 17 when painted and as -17 when refused.
        if (alngFinishedId.size() < size_t(anzahl) + 1)
            alngFinishedId.resize(size_t(anzahl) + 1);
        alngFinishedId[size_t(anzahl)] = a == Ausgang::Gemalt ? id : -id;
        ++anzahl;
    }
    return anzahl;
}

clsFlaechenmarkierung::Ausgang clsFlaechenmarkierung::JobMalen(const Umgebung& u,
                                                               const modHVX::Recordset& job,
                                                               bool blnTimeout, int32_t start,
                                                               int32_t& id)
{
    double werte[8] = {};
    for (int i = 0; i < 8; ++i) {
        if (!ka::ZahlLesen(job.Value(QString::fromLatin1(kJobFelder[i])), werte[i])) {
            // An error in a later field keeps the ID already read, so the refused job is still
            // reported under its number.
            if (i == 0)
                id = 0;
            Log(kBitmapEditLabel, 13,
                QStringLiteral("Ungültiger Wert in %1").arg(QLatin1String(kJobFelder[i])));
            return Ausgang::Abgewiesen;
        }
        if (i == 0) {
            // The limits leave out -2147483648, because BitmapEdit() negates the ID and that one
            // value has no positive counterpart.
            if (werte[0] < -2147483647.0 || werte[0] > 2147483647.0) {
                Log(kBitmapEditLabel, 6, QStringLiteral("Überlauf in ID"));
                return Ausgang::Abgewiesen;
            }
            id = int32_t(werte[0]);
        }
    }
    // The faster of the two end speeds goes into the plausibility test of distance against time.
    const double v = modHVX::MaxOf(werte[1], werte[2]);
    const double t = werte[3];
    const double lg0 = werte[4], bg0 = werte[5], lg1 = werte[6], bg1 = werte[7];

    double dx = 0, dy = 0;
    ka::VektorDifferenzSM(lg0, bg0, lg1, bg1, dx, dy);
    if (!ka::LegPlausibel(dx, dy, v, t))
        return Ausgang::Abgewiesen;

    ka::Punkt2 p0, p1;
    if (u.wgsInZielsystem) {
        u.wgsInZielsystem(lg0, bg0, p0.x, p0.y);
        u.wgsInZielsystem(lg1, bg1, p1.x, p1.y);
    }
    const std::array<ka::Punkt2, 4> ecken = ka::StreifenEcken(p0, p1, streifen_);
    // The query wants an upright box while the strip may lie at any angle, so the box is spanned
    // by the extreme corners: corners at x 10, 14, 8 and 12 give 8 to 14.
    double minX = ecken[0].x, maxX = ecken[0].x, minY = ecken[0].y, maxY = ecken[0].y;
    for (const ka::Punkt2& e : ecken) {
        minX = std::min(minX, e.x);
        maxX = std::max(maxX, e.x);
        minY = std::min(minY, e.y);
        maxY = std::max(maxY, e.y);
    }

    // The list of painted tiles belongs to one job and starts empty even if the query then fails.
    geaendert_.clear();
    modHVX::RecordsetPtr bereich;
    qint64 betroffen = 0;
    if (!u.con
        || !modHVX::ADO_GetFromCmd_Recordset(u.con, ka::kQueryKartenImBereich,
                                             {minX, maxY, maxX, minY}, bereich, betroffen)
        || !bereich) {
        Log(QStringLiteral("KachelnImBereich"), u.con ? u.con->LastErrorCode() : 0,
            u.con ? u.con->LastErrorText() : QStringLiteral("Keine Verbindung"));
        return Ausgang::Abgewiesen;  // nothing was painted: the job is not done
    }

    Ausgang ausgang = Ausgang::Gemalt;
    for (bereich->MoveFirst(); !bereich->Eof(); bereich->MoveNext()) {
        // Charts at or above the limit are left out: with a limit of 50000, a 1:50000 tile is
        // skipped and a 1:25000 tile painted.
        double massstab = 0;
        if (!ka::ZahlLesen(bereich->Value(QStringLiteral("Maßstab")), massstab)
            || massstab >= u.groessterAktiverMassstab)
            continue;
        // The tick count wraps; the difference of the two readings does not.
        const uint32_t vergangen = uint32_t(uhr_()) - uint32_t(start);
        // The time is looked at before a tile is loaded and not while it is painted, so a tile is
        // not left half filled.
        if (blnTimeout && vergangen > uint32_t(kZeitgrenzeMs)) {
            ausgang = Ausgang::Abgewiesen;  // cut short; painted tiles stay painted
            break;
        }
        const QString name = bereich->Value(QStringLiteral("Kartenname")).toString();
        double olX = 0, olY = 0, urX = 0, urY = 0;
        if (!ka::ZahlLesen(bereich->Value(QStringLiteral("GeoLaengeOL")), olX)
            || !ka::ZahlLesen(bereich->Value(QStringLiteral("GeoBreiteOL")), olY)
            || !ka::ZahlLesen(bereich->Value(QStringLiteral("GeoLaengeUR")), urX)
            || !ka::ZahlLesen(bereich->Value(QStringLiteral("GeoBreiteUR")), urY))
            continue;
        if (!editor_->BmpEdit_Load(name, 0))
            continue;

        // The tile's own range, the scan range of the strip's box and the corner pixels; a
        // tile whose pixels cannot be computed is left as it was.
        ka::PixelBereich kachel, scan;
        std::array<std::array<int32_t, 2>, 4> k{};
        // Tile rows run downwards, so the upper left corner pairs the smallest x with the largest
        // y.
        bool ok = u.kachelGeoInPixel
                  && u.kachelGeoInPixel(name, olX, olY, kachel.x0, kachel.y0)
                  && u.kachelGeoInPixel(name, urX, urY, kachel.x1, kachel.y1)
                  && u.kachelGeoInPixel(name, minX, maxY, scan.x0, scan.y0)
                  && u.kachelGeoInPixel(name, maxX, minY, scan.x1, scan.y1);
        for (size_t i = 0; ok && i < 4; ++i)
            ok = u.kachelGeoInPixel(name, ecken[i].x, ecken[i].y, k[i][0], k[i][1]);
        if (!ok) {
            editor_->BmpEdit_Unload(0);
            continue;
        }

        // Each pixel is raised from its present value; where NaechsteAbdeckung() gives no value,
        // the pixel stays as it is.
        ka::StreifenFuellen(k, scan, kachel, [this](int32_t px, int32_t py) {
            const std::optional<int16_t> neu =
                ka::NaechsteAbdeckung(editor_->BmpEdit_GetPixel(0, px, py));
            if (neu)
                editor_->BmpEdit_SetPixel(0, px, py, *neu);
        });

        geaendert_ = geaendert_.isEmpty() ? name : geaendert_ + QLatin1Char(';') + name;
        // A tile that cannot be written back stays as it was on the disk; only the log says so.
        if (!editor_->BmpEdit_Save(0))
            Log(QStringLiteral("IKartenautomat_BitmapEdit"), 0,
                QStringLiteral("Die Kachel %1 konnte nicht gespeichert werden (%2).")
                    .arg(name, editor_->SpeicherFehler()));
        editor_->BmpEdit_Unload(0);
        if (u.kachelGeaendert)
            u.kachelGeaendert(name);
    }
    modHVX::AdoCloseRecordset(bereich, true);
    return ausgang;
}

bool clsFlaechenmarkierung::FlaecheCalc(const Umgebung& u, std::vector<double>& adblFlaecheBef,
                                        double& dblScanFlaeche)
{
    dblScanFlaeche = 0;
    EditorSicherstellen(u);
    if (!u.con)
        return false;

    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(u.con, rs, QStringLiteral("Karten"),
                                    QStringLiteral("DISTINCT \"Maßstab\" AS Massstab"),
                                    QStringLiteral("KarteAktiv <> 0"),
                                    QStringLiteral("\"Maßstab\""), true)
        || !rs || rs->Eof())
        return false;
    // The rows are sorted by scale number, so the first is the most detailed scale; its value is
    // kept as a variant and bound unchanged into the next query.
    const QVariant n = rs->Value(0);
    modHVX::AdoCloseRecordset(rs, true);
    double massstab = 0;
    if (!ka::ZahlLesen(n, massstab))
        return false;

    if (!modHVX::ADO_Open_Recordset(u.con, rs, QStringLiteral("Karten"), QStringLiteral("*"),
                                    QStringLiteral("KarteAktiv <> 0 AND \"Maßstab\" = ?"),
                                    QString(), true, {n})
        || !rs)
        return false;
    // The result array is reset only now, after both queries have succeeded, so the early returns
    // leave the caller's values alone.
    adblFlaecheBef.assign(ka::kAbdeckungStufen + 1, 0.0);

    bool ergebnis = false;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        double w = 0, h = 0, schrittWO = 0, konstKO = 0, ol = 0, ur = 0;
        if (!ka::ZahlLesen(rs->Value(QStringLiteral("GroesseXinPix")), w)
            || !ka::ZahlLesen(rs->Value(QStringLiteral("GroesseYinPix")), h)
            || !ka::ZahlLesen(rs->Value(QStringLiteral("GradproPixelWO")), schrittWO)
            || !ka::ZahlLesen(rs->Value(QStringLiteral("KonstKO")), konstKO)
            || !ka::ZahlLesen(rs->Value(QStringLiteral("GeoBreiteOL")), ol)
            || !ka::ZahlLesen(rs->Value(QStringLiteral("GeoBreiteUR")), ur) || w < 0 || h <= 0
            || w > tiles::kMaxPictureSide || h > tiles::kMaxPictureSide)
            continue;
        if (!editor_->BmpEdit_Load(rs->Value(QStringLiteral("Kartenname")).toString(), 0))
            continue;
        // The area of one pixel: the east-west step times the north-south step. In the linear
        // latitude mode KonstKO is that step; on Mercator tiles KonstKO is a chart constant,
        // and the step is the tile's height over its pixel rows. On a chart set in degrees a
        // pixel's area in square metres depends on its row: the row's parallels are worked out
        // as the tile places its pixels (Mercator rows evenly spaced in meridional parts).
        const QVariant modus = rs->Value(QStringLiteral("Breitenberechnung"));
        const bool mercator = modus.isNull() || modus.toInt() == ka::kMercator;
        // With a tile from 54.5 down to 54.0 degrees and 512 rows, the Mercator step is 0.5 / 512,
        // about 0.00098 degrees.
        const double schrittNS = mercator ? (ol - ur) / h : konstKO;
        const int32_t breite = int32_t(w), hoehe = int32_t(h);
        // Gives the latitude of the upper edge of row y. The lower edge of a row is the upper edge
        // of the next, so the row areas join without a gap.
        const auto zeilenBreite = [&](int32_t y) {
            if (!mercator)
                return ol - double(y) * konstKO;
            const double mOben = ka::MeridionalParts(ol), mUnten = ka::MeridionalParts(ur);
            return ka::BreiteAusMeridionalParts(mOben + (mUnten - mOben) * double(y) / h);
        };
        const auto pixelFlaeche = [&](int32_t y) {
            if (!u.ellipsoid)
                return schrittWO * schrittNS;
            return ka::ZonenFlaeche(u.ellipsoid->first, u.ellipsoid->second, zeilenBreite(y),
                                    zeilenBreite(y + 1), schrittWO);
        };

        ergebnis = true;
        for (int32_t y = 0; y < hoehe; ++y) {
            // All pixels of a row have the same area, so it is enough to count per coverage value
            // and multiply once: 30 pixels of 6.25 square metres add 187.5.
            std::array<int64_t, ka::kAbdeckungStufen> zaehler{};
            for (int32_t x = 0; x < breite; ++x) {
                const int16_t v = editor_->BmpEdit_GetPixel(0, x, y);
                if (v >= ka::kAbdeckungErste && v <= ka::kAbdeckungLetzte)
                    ++zaehler[size_t(v - ka::kAbdeckungErste)];
            }
            const double a = pixelFlaeche(y);
            dblScanFlaeche += a * double(breite);
            for (int i = 0; i < ka::kAbdeckungStufen; ++i)
                adblFlaecheBef[size_t(i)] += a * double(zaehler[size_t(i)]);
        }
        editor_->BmpEdit_Unload(0);
    }
    modHVX::AdoCloseRecordset(rs, true);
    return ergebnis;
}
