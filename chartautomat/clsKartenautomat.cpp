/*
 * Keeps a field of five by five chart tiles around a position, converts between WGS 84, the chart
 * set's system and field pixels, and passes field, overlays and camera to the 3D scene. Init()
 * opens the database; KachelfeldLaden() then picks a chart and sets feld_, on which the pixel
 * conversions, the scales and KarteAnzeigen() depend. Most overlay setters only store their values
 * for the next KarteAnzeigen(), while the route marking goes to the scene at once. Area marking
 * and catalogue are left to helper objects that get connection and settings with each call.
 */
#include "chartautomat/clsKartenautomat.h"
#include "chartautomat/KaWerte.h"

#include <QDate>
#include <QFile>
#include <QMessageBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "chartautomat/KaAnzeigefenster.h"
#include "chartautomat/KaQueries.h"
#include "chartautomat/frmDataEdit.h"
#include "config/clsZRM3Cfg.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"
#include "support/tiles/TileSettings.h"

using namespace ka;

namespace {

// Reference tile name while no chart covers the position. KachelfeldPositionsverschiebung() tests
// for it, so a move away from the placeholder goes through the database.
const QString kNotile = QStringLiteral("Notile.bmp");
const QString kKeineKarte = QStringLiteral("#NONE#");

// Row codes from north to south, column codes from west to east.
const char* const kZeilenCodes[5] = {"O2", "O1", "MM", "U1", "U2"};
// A row code and a column code together name a column of the neighbour view: O1 and R1 give O1R1,
// the tile one up and one to the right of the centre.
const char* const kSpaltenCodes[5] = {"L2", "L1", "MM", "R1", "R2"};

// "Is numeric" for the number part of a tile name.
bool IstNumerisch(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// A whole number of a chart row: false (out untouched) for Null, a text or a value outside
// the 32-bit range, whose conversion would be undefined.
bool GanzzahlLesen(const QVariant& v, int32_t& out)
{
    double d = 0;
    if (!ka::ZahlLesen(v, d) || d < double(std::numeric_limits<int32_t>::min())
        || d > double(std::numeric_limits<int32_t>::max()))
        return false;
    out = int32_t(d);
    return true;
}

}  // namespace

QString clsKartenautomat::LogKomponente() { return QStringLiteral("ZRM3Dll_KA"); }

// The scene passed in is taken over; without one, MakeSceneApiZRM3D() supplies it. The order in
// the body counts: the binding is filled before it is published and before the history track gets
// its address. Its callbacks hold this object's address, so they are valid only until the
// destructor withdraws the binding.
clsKartenautomat::clsKartenautomat(std::unique_ptr<ka::ISceneApi> scene, QObject* parent)
    : QObject(parent), scene_(scene ? std::move(scene) : ka::MakeSceneApiZRM3D())
{
    RegisterKartenQueries();
    // The track objects of the library reach this automat through its binding; the history
    // track holds it directly.
    trackAnbindung_.scene = scene_.get();
    trackAnbindung_.geoInMapPixel = [this](double lg, double bg, int32_t& x, int32_t& y) {
        return GeoInMapPixel(lg, bg, x, y);
    };
    trackAnbindung_.karteAnzeigen = [this] {
        int32_t m = -1;
        KarteAnzeigen(m);
    };
    ka::TrackAnbindungVeroeffentlichen(&trackAnbindung_);
    historie_ = std::make_unique<clsTrack>(&trackAnbindung_);
    historie_->Init(6, true);
    historie_->TrackLayout(1, 0);   // lines on, markers off
    geo_.Init();
    ansichtProtokoll_ = qEnvironmentVariable("HELM_KA_DEBUG") == QLatin1String("1");
}

clsKartenautomat::~clsKartenautomat()
{
    // Open tiles are written back first. The history track holds the address of the binding and so
    // has to go before the binding is withdrawn; the database is closed last.
    markierung_.Beenden();
    historie_.reset();
    ka::TrackAnbindungZuruecknehmen(&trackAnbindung_);
    CloseDatabase();
}

void clsKartenautomat::Log(const QString& operation, int32_t nr, const QString& text) const
{
    modHVX::LogZeileSchreiben(LogKomponente(), QStringLiteral("clsKartenautomat.") + operation, nr,
                              text);
}

void clsKartenautomat::DebugSchreiben(const QString& text) const
{
    QFile file(modHVX::LogFolder() + QStringLiteral("/KA_Debug.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write((text + QStringLiteral("\r\n")).toUtf8());
}

// Writes the view as one tab-separated line: the positions of the view centre and of points 256
// pixels to its east and north, from which a reader can work out scale and direction, then camera
// and ship. If one of the points cannot be converted, no line is written. A line equal to the last
// one is dropped, as every draw of a valid field comes here while the log is on.
void clsKartenautomat::AnsichtProtokollieren()
{
    int32_t x = 0, y = 0;
    if (!ka::RoundHalfUpL(feld_.viewX, x) || !ka::RoundHalfUpL(feld_.viewY, y))
        return;
    const auto zahl = [](double v) { return QString::number(v, 'g', 12); };
    QString zeile = QStringLiteral("Ansicht\tXPix=%1\tYPix=%2").arg(x).arg(y);
    const struct {
        const char* name;
        int32_t dx, dy;
    } punkte[] = {{"Mitte", 0, 0}, {"Ost", 256, 0}, {"Nord", 0, 256}};
    for (const auto& p : punkte) {
        double lg = 0, bg = 0;
        if (!MapPixelInGeo(x + p.dx, y + p.dy, lg, bg))
            return;
        zeile += QStringLiteral("\t%1Lg=%2\t%1Bg=%3").arg(QLatin1String(p.name), zahl(lg), zahl(bg));
    }
    zeile += QStringLiteral("\tAlpha=%1\tPhi=%2\tL=%3\tOeffnung=%4\tBreite=%5\tHoehe=%6")
                 .arg(zahl(kamera_.alpha), zahl(kamera_.phi), zahl(kamera_.distanz), zahl(kamera_.oeffnung))
                 .arg(kamera_.breite)
                 .arg(kamera_.hoehe);
    zeile += QStringLiteral("\tSchiff=%1\tSchiffMassstab=%2\tGPSReferenz=%3")
                 .arg(schiff_.typ)
                 .arg(zahl(schiff_.massstab))
                 .arg(gpsReferenz_ ? 1 : 0);
    if (zeile == letzteAnsicht_)
        return;
    letzteAnsicht_ = zeile;
    DebugSchreiben(zeile);
}

// ---- chart database ------------------------------------------------------------------------

bool clsKartenautomat::Init(const QString& strDatabasefile, const QString& strDatabaseworkgroupfile,
                            const QString& strDatabaseuser, const QString& strDatabasepassword,
                            bool blnDatabaseReadOnly, clsZRM3Cfg* objZRM3Cfg, int16_t intClientApp)
{
    clientApp_ = intClientApp;
    cfg_ = objZRM3Cfg;
    dbReadOnly_ = blnDatabaseReadOnly;
    dbDatei_ = strDatabasefile;
    dbArbeitsgruppe_ = strDatabaseworkgroupfile;
    dbUser_ = strDatabaseuser;
    dbPasswort_ = strDatabasepassword;

    // The connection values are stored before this because OpenDatabase() reads them from the
    // members, also later when ChangeDatabaseState() opens the database again.
    if (!OpenDatabase())
        return false;

    feldBreite_ = kFeldBreite;
    feldHoehe_ = kFeldHoehe;
    zellen_ = kZellen;
    // Forgetting the cell names makes SetzeKachelfeld() load every tile of the next field anew,
    // whatever was shown before.
    zellnamen_.fill(QString());

    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con_, rs, QStringLiteral("System"), QStringLiteral("*"),
                                    QStringLiteral("Gueltig <> 0"), QString(), true)
        || rs->RecordCount() == 0) {
        Log(QStringLiteral("IKartenautomat_Init"), 0, QString());
        return false;
    }
    rs->MoveFirst();
    bool ok = true;
    const QString system = modHVX::FieldText(*rs, QStringLiteral("Koordinatensystem")).trimmed().toUpper();
    // The unit numbers are those of the display unit: 0 sea miles, 1 kilometres, 2 metres. Grid
    // systems count in metres, and the geographic system is shown in sea miles. An unknown name
    // leaves the former numbers in place and makes Init() return false at the end.
    if (system == QLatin1String("GK_3GRAD")) {
        koordSystem_ = 2;
        systemEinheit_ = 2;
    } else if (system == QLatin1String("GK_6GRAD")) {
        koordSystem_ = 4;
        systemEinheit_ = 2;
    } else if (system == QLatin1String("UTM")) {
        koordSystem_ = 3;
        systemEinheit_ = 2;
    } else if (system == QLatin1String("GEODEZIMAL")) {
        koordSystem_ = 6;
        systemEinheit_ = 0;
    } else {
        ok = false;
    }
    const QString bezug = modHVX::FieldText(*rs, QStringLiteral("Bezugssystem")).trimmed().toUpper();
    bool datumOk = true;
    if (bezug == QLatin1String("WGS_84"))
        datum_ = 10;
    else if (bezug == QLatin1String("DHDN"))
        datum_ = 1;
    else if (bezug == QLatin1String("WGS_72"))
        datum_ = 11;
    else if (bezug == QLatin1String("ED50"))
        datum_ = 2;
    else if (bezug == QLatin1String("RD_NAP"))
        datum_ = 7;
    else
        datumOk = false;
    anzeigeEinheit_ = systemEinheit_;
    if (ok && datumOk)
        geo_.Zielsystem(int16_t(koordSystem_), int16_t(datum_));

    // This is the scale limit of the area marking, which paints only charts below it. With active
    // scales 10000 and 50000 the limit becomes 50000, and the 1:50000 charts are left out. With a
    // single scale the high starting value stays, since that scale's own number as limit would
    // shut out every chart.
    groessterMassstab_ = 100000000;
    modHVX::RecordsetPtr anzahl;
    if (modHVX::ADO_Open_RecordsetExt(
            con_, anzahl,
            QStringLiteral("SELECT COUNT(DISTINCT \"Maßstab\") AS Anzahl FROM Karten WHERE KarteAktiv <> 0"),
            true)
        && anzahl && anzahl->RecordCount() > 0) {
        anzahl->MoveFirst();
        if (anzahl->Value(0).toLongLong() > 1) {
            modHVX::RecordsetPtr groesster;
            if (modHVX::ADO_Open_RecordsetExt(
                    con_, groesster,
                    QStringLiteral("SELECT MAX(\"Maßstab\") AS Groesster FROM Karten WHERE KarteAktiv <> 0"),
                    true)
                && groesster && groesster->RecordCount() > 0) {
                groesster->MoveFirst();
                const QVariant v = groesster->Value(0);
                groessterMassstab_ = v.isNull() ? 0 : int32_t(v.toLongLong());
            }
        }
    }
    return ok && datumOk;
}

bool clsKartenautomat::OpenDatabase()
{
    modHVX::ConnectionPtr con;
    if (!modHVX::AdoOpenConnection(dbDatei_, con, dbArbeitsgruppe_, dbUser_, dbPasswort_,
                                   dbReadOnly_)) {
        con_.reset();
        const QString text = QStringLiteral("Die Kartendatenbank ") + dbDatei_
                             + QStringLiteral("\nkann nicht geöffnet werden!");
        Log(QStringLiteral("OpenDatabase"), 0, QStringLiteral("Die Kartendatenbank kann nicht geöffnet werden: ") + dbDatei_);
        if (messageHook_)
            messageHook_(text);
        else
            QMessageBox::critical(modHVX::MeldungsFenster(), QString(), text);
        return false;
    }
    con_ = con;
    // The indexes map lower-case tile names to row numbers of the two tables held in memory. They
    // are valid only for these very recordsets and have to be rebuilt with them.
    kartenIndex_.clear();
    umgebungIndex_.clear();
    // The whole neighbour view and chart table stay in memory while the database is open, so
    // that positioning on a tile needs no query.
    if (modHVX::ADO_Open_Recordset(con_, umgebung_, QStringLiteral("Umgebung"), QStringLiteral("*"),
                                   QString(), QString(), true)) {
        // Without a name column the field index is negative and the loop does not run, so searches
        // find nothing. Where a name occurs twice, the first row counts.
        const int f = umgebung_->FieldIndex(QStringLiteral("KartenName"));
        const auto& rows = umgebung_->Rows();
        for (int i = 0; f >= 0 && i < int(rows.size()); ++i) {
            const QString key = rows[i].at(f).toString().toLower();
            if (!umgebungIndex_.contains(key))
                umgebungIndex_.insert(key, i);
        }
    }
    if (modHVX::ADO_Open_Recordset(con_, karten_, QStringLiteral("Karten"), QStringLiteral("*"),
                                   QString(), QString(), true)) {
        const int f = karten_->FieldIndex(QStringLiteral("KartenName"));
        const auto& rows = karten_->Rows();
        for (int i = 0; f >= 0 && i < int(rows.size()); ++i) {
            const QString key = rows[i].at(f).toString().toLower();
            if (!kartenIndex_.contains(key))
                kartenIndex_.insert(key, i);
        }
    }
    befehleBereit_ = true;
    return true;
}

void clsKartenautomat::CloseDatabase()
{
    befehleBereit_ = false;
    // The recordsets are closed before the connection they came from. Each pointer is tested and
    // then reset, so a second call finds nothing left to close.
    if (umgebung_)
        umgebung_->Close();
    umgebung_.reset();
    if (karten_)
        karten_->Close();
    karten_.reset();
    kartenIndex_.clear();
    umgebungIndex_.clear();
    if (con_)
        con_->Close();
    con_.reset();
}

bool clsKartenautomat::ChangeDatabaseState(bool blnOpen)
{
    if (!blnOpen) {
        CloseDatabase();
        return true;
    }
    // An open database is not read again, so the tables in memory stay as they were loaded. To
    // pick up changed rows, close first and then open.
    if (con_ && con_->IsOpen())
        return true;
    return OpenDatabase();
}

int16_t clsKartenautomat::SystemGeoParam(int16_t& intKoordinatensystem, int16_t& intBezugssystem,
                                         int16_t& intLaengeneinheit)
{
    intKoordinatensystem = int16_t(koordSystem_);
    intBezugssystem = int16_t(datum_);
    intLaengeneinheit = int16_t(systemEinheit_);
    return 0;
}

bool clsKartenautomat::KartenVorhanden()
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(
            con_, rs, QStringLiteral("SELECT 1 AS Aktiv FROM Karten WHERE KarteAktiv <> 0 LIMIT 1"), true)
        || !rs)
        return false;
    return rs->RecordCount() > 0;
}

// Tells three cases apart for the display: dashes when the query fails, an empty text when there
// is no usable date, otherwise the newest date as day, month and year.
QString clsKartenautomat::AktStand()
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con_, rs,
                                       QStringLiteral("SELECT MAX(Datum) AS MaxDatum FROM Stand"), true)
        || !rs)
        return QStringLiteral("--.--.----");
    if (rs->RecordCount() == 0)
        return QString();
    rs->MoveFirst();
    const QVariant v = rs->Value(QStringLiteral("MaxDatum"));
    if (v.isNull())
        return QString();
    const QString text = v.toString().trimmed();
    // Only the first ten characters are read as an ISO date, which cuts off a time part; the
    // day-first form with dots is tried after that.
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// ---- chart geometry ------------------------------------------------------------------------

bool clsKartenautomat::KachelWerteLesen(int zeile, ka::KachelWerte& k, QString& fehler) const
{
    // The values come from the chart table in memory. Corner coordinates, pixel step, KonstKO and
    // a nonzero height in pixels are required; width, resolution and scale fall back to 0. On
    // false, k may be filled in part and must not be used.
    if (!karten_ || zeile < 0 || zeile >= karten_->RecordCount()) {
        fehler = QStringLiteral("Keine Zeile der Kartentabelle");
        return false;
    }
    const QVariantList& row = karten_->Rows()[size_t(zeile)];
    auto feld = [&](const char* name) -> QVariant {
        const int i = karten_->FieldIndex(QString::fromUtf8(name));
        return i >= 0 ? row.at(i) : QVariant();
    };
    struct Pflicht {
        const char* name;
        double* ziel;
    } pflicht[] = {
        {"GeoLaengeOL", &k.geoLaengeOL}, {"GeoBreiteOL", &k.geoBreiteOL},
        {"GeoLaengeUR", &k.geoLaengeUR}, {"GeoBreiteUR", &k.geoBreiteUR},
        {"GradproPixelWO", &k.gradProPixelWO}, {"KonstKO", &k.konstKO},
    };
    for (const Pflicht& p : pflicht) {
        if (!ka::ZahlLesen(feld(p.name), *p.ziel)) {
            fehler = QStringLiteral("Ungültiger Wert in ") + QString::fromUtf8(p.name);
            return false;
        }
    }
    int32_t groesseY = 0;
    if (!GanzzahlLesen(feld("GroesseYinPix"), groesseY) || groesseY == 0) {
        fehler = QStringLiteral("Ungültiger Wert in GroesseYinPix");
        return false;
    }
    k.groesseYinPix = groesseY;
    int32_t n = 0;
    k.groesseXinPix = GanzzahlLesen(feld("GroesseXinPix"), n) ? n : 0;
    k.aufloesung = GanzzahlLesen(feld("Aufloesung"), n) ? n : 0;
    k.massstab = GanzzahlLesen(feld("Maßstab"), n) ? n : 0;
    const QVariant bb = feld("Breitenberechnung");
    // A null value is kept apart from a mode number here; FlaecheCalc() of the area marking, which
    // reads the same column itself, takes null as Mercator.
    if (bb.isNull())
        k.breitenberechnung.reset();
    else
        k.breitenberechnung = bb.toInt();
    k.kartenName = feld("KartenName").toString();
    k.projektion = feld("Projektion").toString();
    k.kartendatum = feld("Kartendatum").toString();
    k.laengeneinheit = feld("Laengeneinheit").toString();
    return true;
}

// Converts a point in the chart set's own system, not WGS 84, into a pixel of a single tile. An
// unknown latitude mode and a failed calculation are logged apart, the second with number 6, and
// both give false.
bool clsKartenautomat::KachelGeoInPixel(int zeile, double x, double y, int32_t& tx, int32_t& ty)
{
    ka::KachelWerte k;
    QString fehler;
    if (!KachelWerteLesen(zeile, k, fehler)) {
        modHVX::LogZeileSchreiben(LogKomponente(), QStringLiteral("modPositionsrechnung.Kachel_GeoInPixel"), 0, fehler);
        return false;
    }
    switch (ka::KachelGeoInPixel(k, x, y, tx, ty)) {
    case KachelPixelStatus::Ok:
        return true;
    case KachelPixelStatus::UnbekannterModus:
        modHVX::LogZeileSchreiben(LogKomponente(), QStringLiteral("modPositionsrechnung.Kachel_GeoInPixel"), 0, QString());
        return false;
    case KachelPixelStatus::Rechenfehler:
        modHVX::LogZeileSchreiben(LogKomponente(), QStringLiteral("modPositionsrechnung.Kachel_GeoInPixel"), 6, QStringLiteral("Überlauf"));
        return false;
    }
    return false;
}

// Takes the scaling of the field from the named tile's row. The display unit may change with the
// tile, so the length and speed conversions go by the tile last set here.
bool clsKartenautomat::Kartenparameter(const QString& name)
{
    const int zeile = KarteSuchen(name);
    ka::KachelWerte k;
    QString fehler;
    if (zeile < 0) {
        Log(QStringLiteral("Kartenparameter"), 0, QStringLiteral("Keine Kachel ") + name);
        return false;
    }
    if (!KachelWerteLesen(zeile, k, fehler)) {
        Log(QStringLiteral("Kartenparameter"), 0, fehler);
        return false;
    }
    const bool ok = ka::KartenparameterSetzen(feld_, k);
    anzeigeEinheit_ = ka::AnzeigeEinheit(koordSystem_, systemEinheit_, feld_.einheitText);
    if (!ok)
        Log(QStringLiteral("Kartenparameter"), 6, QStringLiteral("Überlauf"));
    return ok;
}

// Goes from field pixels to the chart set's system and from there to WGS 84, so it needs a field
// set up before. An unknown latitude mode gives false without a log entry; only a failure in a
// known mode is logged as overflow.
bool clsKartenautomat::MapPixelInGeo(int32_t lngXPix, int32_t lngYPix, double& dblXGeo, double& dblYGeo)
{
    double x = 0, y = 0;
    if (!ka::MapPixelInGeo(feld_, lngXPix, lngYPix, x, y)) {
        if (feld_.breitenmodus == kMercator || feld_.breitenmodus == kLinear)
            Log(QStringLiteral("Map_PixelInGeo"), 6, QStringLiteral("Überlauf"));
        return false;
    }
    geo_.Zielsystem2WGS(x, y, dblXGeo, dblYGeo);
    return true;
}

bool clsKartenautomat::GeoInMapPixel(double dblXGeo, double dblYGeo, int32_t& lngXPix, int32_t& lngYPix)
{
    double x = 0, y = 0;
    geo_.WGS2Zielsystem(dblXGeo, dblYGeo, x, y);
    if (!ka::MapGeoInPixel(feld_, x, y, lngXPix, lngYPix)) {
        if (feld_.breitenmodus == kMercator || feld_.breitenmodus == kLinear)
            Log(QStringLiteral("Map_GeoInPixel"), 6, QStringLiteral("Überlauf"));
        return false;
    }
    return true;
}

int16_t clsKartenautomat::VecDeltaSM(double dblLg1WGS84, double dblBg1WGS84, double dblLg2WGS84,
                                     double dblBg2WGS84, double& dblDxSM, double& dblDySM)
{
    ka::VektorDifferenzSM(dblLg1WGS84, dblBg1WGS84, dblLg2WGS84, dblBg2WGS84, dblDxSM, dblDySM);
    return 0;
}

int16_t clsKartenautomat::PositionVerschieben(double dblLgWGS84, double dblBgWGS84, double dblDxSM,
                                              double dblDySM, double& dblLgWGS84New,
                                              double& dblBgWGS84New)
{
    return ka::PositionVerschieben(dblLgWGS84, dblBgWGS84, dblDxSM, dblDySM, dblLgWGS84New,
                                   dblBgWGS84New);
}

double clsKartenautomat::SmInLaengenwert(double dblSm, QString* strEinheit)
{
    if (strEinheit)
        *strEinheit = feld_.einheitText;
    return ka::SmInLaengenwert(anzeigeEinheit_, dblSm);
}

double clsKartenautomat::LaengenwertInSm(double dblL)
{
    return ka::LaengenwertInSm(anzeigeEinheit_, dblL);
}

double clsKartenautomat::KnInGeschwindigkeitswert(double dblKn, QString* strEinheit)
{
    return ka::KnInGeschwindigkeitswert(anzeigeEinheit_, dblKn, strEinheit);
}

double clsKartenautomat::FaktorGeschwindigkeit()
{
    return ka::FaktorGeschwindigkeit(anzeigeEinheit_);
}

// Shifts a WGS 84 position by field pixels, x to the east and y to the north. The shift is added
// in the chart set's system, since the pixel steps are given in its units: 100 pixels at a step of
// 2.5 metres move the position by 250 metres. The sum may pass the range of longitude or latitude,
// so the result is normalised.
void clsKartenautomat::PositionVerschiebenXY(double dblDeltaXPix, double dblDeltaYPix,
                                             double& dblWGS84Lg, double& dblWGS84Bg)
{
    double x = 0, y = 0;
    geo_.WGS2Zielsystem(dblWGS84Lg, dblWGS84Bg, x, y);
    x += dblDeltaXPix * feld_.xSchritt;
    y += dblDeltaYPix * feld_.ySchritt;
    geo_.Zielsystem2WGS(x, y, dblWGS84Lg, dblWGS84Bg);
    ka::GeoPositionNormieren(dblWGS84Lg, dblWGS84Bg);
}

void clsKartenautomat::PositionVerschiebenLBeta(double dblDeltaL, int32_t dblRichtung,
                                                double& dblWGS84Lg, double& dblWGS84Bg)
{
    // Degrees become radians; 0 points along x and 90 along y, so a length of 100 at 90 gives a
    // shift of about 0 and 100 pixels.
    const double a = dblRichtung / 180.0 * 3.14159265359;
    PositionVerschiebenXY(dblDeltaL * std::cos(a), dblDeltaL * std::sin(a), dblWGS84Lg, dblWGS84Bg);
}

// ---- chart choice ----------------------------------------------------------------------------

int clsKartenautomat::KarteSuchen(const QString& name) const
{
    // The result is a row number of karten_, or -1 for an unknown name or a closed database. The
    // name is put in lower case like the keys, so case does not matter.
    if (!karten_ || !karten_->IsOpen())
        return -1;
    return kartenIndex_.value(name.toLower(), -1);
}

int clsKartenautomat::UmgebungSuchen(const QString& name) const
{
    if (!umgebung_ || !umgebung_->IsOpen())
        return -1;
    return umgebungIndex_.value(name.toLower(), -1);
}

// Asks the database itself and not the table in memory, so a tile switched on or off since opening
// is noticed. KachelfeldErmitteln() calls this for its cells, up to 25 times per field.
bool clsKartenautomat::IstKarteAktiv(const QString& name)
{
    if (!con_)
        return false;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(
            con_, rs, QStringLiteral("SELECT KarteAktiv FROM Karten WHERE KartenName = ? ORDER BY ID LIMIT 1"),
            true, {name})
        || !rs || rs->RecordCount() == 0)
        return false;
    rs->MoveFirst();
    return rs->Value(0).toLongLong() != 0;
}

int32_t clsKartenautomat::AufloesungKarte(const QString& name)
{
    if (!con_)
        return -1;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(
            con_, rs, QStringLiteral("SELECT Aufloesung FROM Karten WHERE KartenName = ? ORDER BY ID LIMIT 1"),
            true, {name})
        || !rs || rs->RecordCount() == 0)
        return -1;
    rs->MoveFirst();
    const QVariant v = rs->Value(0);
    return v.isNull() ? -1 : int32_t(v.toLongLong());
}

// Splits at the first dot: A.12 gives A and 12, and A.1.2 gives A and 1.2. A name without a dot
// gets X as its number part, which IstNumerisch() rejects.
void clsKartenautomat::NameTeilen(const QString& name, QString& kartenteil, QString& nummernteil)
{
    const int p = name.indexOf(QLatin1Char('.'));
    if (p < 0) {
        kartenteil = name;
        nummernteil = QStringLiteral("X");
    } else {
        kartenteil = name.left(p);
        nummernteil = name.mid(p + 1);
    }
}

// Fills liste_ with the charts that cover a point in the chart set's system. listenAnzahl_ is -1
// when the query could not run and 0 when it gave nothing. Callers must test it before they use an
// index, because after a failure liste_ still holds one empty entry.
void clsKartenautomat::MassstaebeAnPosition(double x, double y)
{
    listenAnzahl_ = -1;
    liste_.assign(1, ListenEintrag{});
    if (!con_)
        return;
    modHVX::RecordsetPtr rs;
    qint64 affected = 0;
    if (!modHVX::ADO_GetFromCmd_Recordset(con_, kQueryKartenAnPosition, {x, y}, rs, affected) || !rs)
        return;
    liste_.clear();
    listenAnzahl_ = 0;
    QString letzterTeil = QStringLiteral("########");
    QString letzteKarte = QStringLiteral("########");
    const int fName = rs->FieldIndex(QStringLiteral("Kartenname"));
    const int fKarte = rs->FieldIndex(QStringLiteral("GesamtkartenName"));
    const int fMassstab = rs->FieldIndex(QStringLiteral("Massstab"));
    if (fName < 0 || fKarte < 0 || fMassstab < 0) {
        Log(QStringLiteral("MassstaebeAnPosition"), 0, QStringLiteral("Felder fehlen"));
        return;
    }
    for (const QVariantList& row : rs->Rows()) {
        const QString name = row.at(fName).toString();
        const QString karte = row.at(fKarte).toString();
        QString teil, nummer;
        NameTeilen(name, teil, nummer);
        // A row gives a new entry when the chart changes, or when the first name part changes and
        // the second is a number. Within one chart, A.1, A.2 and B.1 give entries for A.1 and B.1.
        // Only neighbouring entries are compared, so this relies on the query returning the tiles
        // of a chart together.
        if ((teil != letzterTeil && IstNumerisch(nummer)) || karte != letzteKarte) {
            liste_.push_back(ListenEintrag{int32_t(row.at(fMassstab).toLongLong()), name, karte});
            letzteKarte = karte;
            letzterTeil = teil;
            ++listenAnzahl_;
        }
    }
}

bool clsKartenautomat::SichererKachelname(const QString& name, const QString& operation) const
{
    // Tile names are joined to the chart folder and sent to the scene in one text with # as
    // separator. A path part in a name would lead out of the folder, and a # would split one name
    // into two entries. An empty name passes, so the callers test for that themselves.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")) || name.contains(QLatin1Char('#'))) {
        Log(operation, 0, QStringLiteral("Kachelname abgewiesen: ") + name);
        return false;
    }
    return true;
}

// Builds the field around the reference tile, which belongs in the centre cell 12: turns the point
// into field pixels, collects the active neighbours from the neighbour view and hands the 25 names
// to SetzeKachelfeld(). x and y are in the chart set's system. The result is the number of cells
// filled, and 0 when either table does not know the tile.
int32_t clsKartenautomat::KachelfeldErmitteln(double x, double y, const QString& referenz)
{
    std::array<QString, 25> neu;
    feld_.xSchritt = 1.0;
    feld_.ySchritt = 1.0;
    const int zeile = KarteSuchen(referenz);
    if (zeile < 0) {
        SetzeKachelfeld(neu);
        kachelanzahl_ = 0;
        return 0;
    }
    int32_t tx = 0, ty = 0;
    KachelGeoInPixel(zeile, x, y, tx, ty);
    // The centre tile begins two tiles of 512 pixels from the west edge, and its upper edge lies
    // three tiles above the south edge. Field pixels count northwards and tile rows downwards:
    // tile pixel 300, 100 becomes field pixel 1324, 1436.
    feld_.viewX = tx + 1024;
    feld_.viewY = 1536 - ty;

    const int u = UmgebungSuchen(referenz);
    if (u < 0)
        return 0;
    const QVariantList& row = umgebung_->Rows()[size_t(u)];
    int32_t anzahl = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const QString spalte = (r == 2 && c == 2)
                                       ? QStringLiteral("KartenName")
                                       : QString::fromLatin1(kZeilenCodes[r]) + QString::fromLatin1(kSpaltenCodes[c]);
            const int f = umgebung_->FieldIndex(spalte);
            if (f < 0)
                continue;
            const QVariant v = row.at(f);
            if (v.isNull())
                continue;
            const QString name = v.toString();
            if (name.isEmpty() || !SichererKachelname(name, QStringLiteral("Kachelfeld_Ermitteln")))
                continue;
            if (IstKarteAktiv(name)) {
                // Cells are numbered row by row from the north-west: row 1, column 3 is cell 8.
                // Cells of missing or inactive charts stay empty.
                neu[size_t(r * 5 + c)] = name;
                ++anzahl;
            }
        }
    }
    feld_.refX = x;
    feld_.refY = y;
    feld_.refPixX = tx + 1024;
    feld_.refPixY = 1536 - ty;
    Kartenparameter(neu[12]);
    SetzeKachelfeld(neu);
    kachelanzahl_ = anzahl;
    return anzahl;
}

// Compares the wanted tiles with those now in the cells and gives the scene a code per cell: -1
// unchanged, -2 to be loaded, -3 empty, 0 to 24 the old cell that already has the tile. When a
// full field moves one tile to the east, the new centre is the former cell 13, so codes[12] is 13
// and only the five cells of the eastern column need loading.
bool clsKartenautomat::SetzeKachelfeld(const std::array<QString, 25>& neuIn)
{
    std::array<QString, 25> neu = neuIn;
    for (QString& n : neu) {
        if (!n.isEmpty() && !SichererKachelname(n, QStringLiteral("Setze_Kachelfeld")))
            n.clear();
    }
    std::array<int16_t, 25> codes;
    codes.fill(-3);
    int loads = 0;
    for (int i = 0; i < 25; ++i) {
        const QString& n = neu[size_t(i)];
        // A tile listed in neuLaden_ is loaded again even if its cell already shows it or another
        // cell could supply it.
        const bool wartet = !n.isEmpty() && neuLaden_.contains(n);
        if (!n.isEmpty() && n == zellnamen_[size_t(i)]) {
            if (wartet) {
                codes[size_t(i)] = -2;
                ++loads;
            } else {
                codes[size_t(i)] = -1;
            }
        } else if (n.isEmpty()) {
            codes[size_t(i)] = -3;
        } else {
            int j = -1;
            for (int k = 0; k < 25; ++k) {
                if (zellnamen_[size_t(k)] == n) {
                    j = k;
                    break;
                }
            }
            if (j >= 0 && !wartet) {
                codes[size_t(i)] = int16_t(j);
            } else {
                codes[size_t(i)] = -2;
                ++loads;
            }
        }
    }
    // The waiting list is emptied and the new names are stored only after the comparison, which
    // needs the old state of both.
    neuLaden_.clear();
    zellnamen_ = neu;
    QString text;
    for (const QString& n : neu) {
        text += n.isEmpty() ? QStringLiteral("NOTILE") : kartenpfad_ + n;
        text += QLatin1Char('#');
    }
    // The hourglass appears from five loads on, which a full field already needs when it moves by
    // one row or column.
    if (loads > 4)
        modHVX::ShowHourglass();
    scene_->zrgSetMapTiles(codes, text);
    modHVX::HideHourglass();
    if (clientApp_ == 2)
        VektordatenSetzen();
    return true;
}

// Passes the field's frame and scaling to the scene, so these have to be set before.
// SetzeKachelfeld() calls it at its end for client code 2. With the channel data switched off, a
// zero frame goes along with the flag.
bool clsKartenautomat::VektordatenSetzen()
{
    scene_->SetGlobalParams(feld_.rahmenWest, feld_.rahmenNord, feld_.xSchritt, feld_.pixelProMinute);
    if (kanalAn_) {
        scene_->SetGeoPos(feld_.rahmenWest, feld_.rahmenNord, feld_.rahmenOst, feld_.rahmenSued,
                          feld_.massstab);
        scene_->zrgShowKanalData(1, kanalFarbe_);
        modHVX::HideHourglass();
    } else {
        scene_->SetGeoPos(0, 0, 0, 0, 1);
        scene_->zrgShowKanalData(0, kanalFarbe_);
    }
    return true;
}

// Moves the view to a new point while staying on the present chart. Inside the centre tile only
// the pixel position changes and no tiles are exchanged; elsewhere, or while tiles wait for
// reloading, a query finds the chart's tile at the point and the field is built anew. The scale
// list is read again either way, as KachelfeldLaden() works with its index. Result: the number of
// tiles, 0 when the query finds no tile, -1 on failure or when the tile is not in the list.
int32_t clsKartenautomat::KachelfeldPositionsverschiebung(double x, double y, int& listIndex)
{
    int32_t r = -1;
    listIndex = -1;
    QString name;
    int32_t massstab = 0;
    const bool innen = !referenzkachel_.isEmpty() && feldGueltig_ && referenzkachel_ != kNotile
                       && feld_.kachelOL_X < x && x < feld_.kachelUR_X && feld_.kachelUR_Y < y
                       && y < feld_.kachelOL_Y;
    bool erledigt = false;
    if (innen && neuLaden_.isEmpty()) {
        name = referenzkachel_;
        massstab = feldMassstab_;
        const int zeile = KarteSuchen(name);
        if (zeile >= 0) {
            int32_t tx = 0, ty = 0;
            KachelGeoInPixel(zeile, x, y, tx, ty);
            feld_.refPixX = 2 * 512 + tx;
            feld_.refPixY = (5 - 2) * 512 - ty;
            feld_.viewX = feld_.refPixX;
            feld_.viewY = feld_.refPixY;
            feld_.refX = x;
            feld_.refY = y;
            Kartenparameter(name);
            r = kachelanzahl_;
            erledigt = true;
        }
    }
    if (!erledigt) {
        if (!con_)
            return -1;
        modHVX::RecordsetPtr rs;
        qint64 affected = 0;
        if (!modHVX::ADO_GetFromCmd_Recordset(con_, kQueryFeldkachelAnPosition,
                                              {x, y, feldKartenname_}, rs, affected)
            || !rs)
            return -1;
        if (rs->RecordCount() == 0)
            return 0;
        rs->MoveFirst();
        name = rs->Value(QStringLiteral("KartenName")).toString();
        massstab = int32_t(rs->Value(QStringLiteral("Massstab")).toLongLong());
        r = KachelfeldErmitteln(x, y, name);
    }
    MassstaebeAnPosition(x, y);
    for (int i = 0; i < listenAnzahl_; ++i) {
        if (liste_[size_t(i)].kachel.compare(name, Qt::CaseInsensitive) == 0
            && liste_[size_t(i)].massstab == massstab) {
            listIndex = i;
            break;
        }
    }
    if (listIndex < 0)
        r = -1;
    return r;
}

int32_t clsKartenautomat::KachelfeldMassstabsuche(double x, double y, int32_t massstab,
                                                  int32_t& alternative, int& listIndex)
{
    listIndex = -1;
    MassstaebeAnPosition(x, y);
    if (listenAnzahl_ <= 0)
        return -1;
    int index = 0;
    int64_t beste = -1;
    for (int i = 0; i < listenAnzahl_; ++i) {
        // The nearest scale number wins, and on a tie the entry that comes first. With 10000,
        // 25000, 25000 and 50000 listed and 30000 wanted, the differences are 20000, 5000, 5000
        // and 20000, so entry 1 is taken.
        const int64_t d = std::llabs(int64_t(liste_[size_t(i)].massstab) - int64_t(massstab));
        if (beste < 0 || d < beste) {
            beste = d;
            index = i;
        }
    }
    // Steps on to another chart of the same scale. In a list of 10000, 25000, 25000 and 50000,
    // alternative 1 leads from entry 1 to entry 2; alternative 2 would reach the 1:50000 chart, so
    // it is set back to 0, which the caller sees through the reference.
    if (alternative >= 1) {
        bool genug = false;
        for (int k = 1; k <= alternative; ++k) {
            if (index + k >= listenAnzahl_
                || liste_[size_t(index + k)].massstab != liste_[size_t(index)].massstab)
                break;
            if (k == alternative)
                genug = true;
        }
        if (genug)
            index += alternative;
        else
            alternative = 0;
    }
    listIndex = index;
    const int zeile = KarteSuchen(liste_[size_t(index)].kachel);
    if (zeile < 0)
        return -1;
    const int f = karten_->FieldIndex(QStringLiteral("KartenName"));
    const QString name = karten_->Rows()[size_t(zeile)].at(f).toString();
    return KachelfeldErmitteln(x, y, name);
}

bool clsKartenautomat::ParameterPseudokachel(double x, double y, double breiteGrad, int32_t& massstab)
{
    std::array<QString, 25> neu;
    // The placeholder is laid out in the chart set's own units: degrees for a geographic chart
    // set, metres (a degree of latitude as 60 sea miles) for a grid chart set. Its pixels are
    // square in those units: the north-south step equals the east-west step.
    const bool geografisch = koordSystem_ == 6 || koordSystem_ == 0;
    const double breite = geografisch ? breiteGrad : breiteGrad * 60.0 * 1852.0;
    // The geometry is put together in a local variable, so a failed calculation leaves feld_ as it
    // was.
    ka::FeldGeometrie g;
    g.breitenmodus = kLinear;
    // For 10 degrees the step is 10 / 512, about 0.0195 degrees; on a grid chart set it is 1111200
    // / 512, about 2170 metres.
    g.xSchritt = breite / 512.0;
    g.konstKO = g.xSchritt;
    g.ySchritt = g.xSchritt;
    g.pixelProMinute = 1.0 / (g.xSchritt * 60.0);
    g.refMeridionalParts = 0;
    g.refX = x;
    g.refY = y;
    // The point sits in the middle of the centre tile, at field pixel 1280, 1280.
    g.refPixX = 512 / 2 + 1024;
    g.refPixY = (5 - 2) * 512 - 512 / 2;
    g.viewX = g.refPixX;
    g.viewY = g.refPixY;
    if (!ka::MapPixelInGeo(g, 0, 0, g.rahmenWest, g.rahmenSued)
        || !ka::MapPixelInGeo(g, kFeldBreite - 1, kFeldHoehe - 1, g.rahmenOst, g.rahmenNord)) {
        Log(QStringLiteral("ParameterPseudokachel"), 6, QStringLiteral("Überlauf"));
        return false;
    }
    // Scale: the frame's north-south extent on the ground against the field's height on the
    // screen (2559 pixels of 25.4 / 144 mm).
    const double hoeheMeter = (g.rahmenNord - g.rahmenSued) * (geografisch ? 111120.0 : 1.0);
    int32_t m = 0;
    // With a tile width of 10 degrees, one pixel covers about 2170 metres on the ground and 0.176
    // millimetres on the screen, which gives a scale of about 1:12300000 for both kinds of chart
    // set.
    if (!ka::RoundHalfUpL(hoeheMeter * 1000.0 / ((kFeldHoehe - 1) * 25.4 / 144.0), m)) {
        Log(QStringLiteral("ParameterPseudokachel"), 6, QStringLiteral("Überlauf"));
        return false;
    }
    g.massstab = m;
    g.aufloesung = 0;
    g.projektion = QStringLiteral("<LINEAR>");
    g.kartendatum = QStringLiteral("----");
    // The placeholder keeps the display unit of the chart set (its lengths are converted in
    // it), so its unit text names that unit.
    switch (anzeigeEinheit_) {
    case 0: g.einheitText = QStringLiteral("sm"); break;
    case 1: g.einheitText = QStringLiteral("km"); break;
    case 2: g.einheitText = QStringLiteral("m"); break;
    default: g.einheitText.clear(); break;
    }
    feld_ = g;
    massstab = m;
    neu[12] = kNotile;
    return SetzeKachelfeld(neu);
}

// Loads the field for a WGS 84 position. lngSollMassstab chooses the way: -1 stays on the present
// chart, -2 goes to the chart chosen in the catalogue, -3 steps to the next chart of the present
// scale, and a positive number asks for the chart nearest to that scale; other values are refused.
// Result: the number of tiles, 1 also for the placeholder, 0 when no field can be set up, -1 on
// failure or while another call is running.
int32_t clsKartenautomat::KachelfeldLaden(double dblWGS84Lg, double dblWGS84Bg, int32_t lngSollMassstab,
                                          int32_t& lngXPixPos, int32_t& lngYPixPos,
                                          QString& strReferenzkachel, int32_t& lngMassstab,
                                          int32_t& lngAnzahlKartenM, int32_t& lngMassstabVor,
                                          int32_t& lngMassstabNach, int32_t& lngAufloesung,
                                          int32_t& lngAufloesungVor, int32_t& lngAufloesungNach,
                                          int16_t& intLaengeneinheit)
{
    if (busy_)
        return -1;
    ka::BusyGuard guard(busy_);

    double x = 0, y = 0;
    geo_.WGS2Zielsystem(dblWGS84Lg, dblWGS84Bg, x, y);

    int listIndex = -1;
    int32_t r = -1;
    if (lngSollMassstab == -1) {
        r = KachelfeldPositionsverschiebung(x, y, listIndex);
    } else if (lngSollMassstab == -2) {
        const ka::KatalogDatensatz& k = katalog_.Datensatz();
        if (k.GesamtkartenName.isEmpty() || k.KatalogNr < 0)
            return -1;
        // Without a reference tile the short way inside the present tile is shut, so the
        // catalogue's chart name is used for the query.
        referenzkachel_.clear();
        feldKartenname_ = k.GesamtkartenName;
        r = KachelfeldPositionsverschiebung(x, y, listIndex);
    } else if (lngSollMassstab == -3) {
        // The counter runs round: with three charts of this scale it goes 0, 1, 2 and back to 0.
        // The number of charts comes from the last load that found a chart.
        ++alternative_;
        if (alternative_ >= kartenDiesesMassstabs_)
            alternative_ = 0;
        r = KachelfeldMassstabsuche(x, y, feldMassstab_, alternative_, listIndex);
    } else if (lngSollMassstab > 0) {
        int32_t alt = 0;
        r = KachelfeldMassstabsuche(x, y, lngSollMassstab, alt, listIndex);
        alternative_ = 0;
    } else {
        return -1;
    }
    kachelanzahl_ = r;

    if (r >= 1) {
        if (listIndex < 0 || listIndex >= listenAnzahl_ || listIndex >= int(liste_.size())) {
            feldGueltig_ = false;
            feldGeladen_ = false;
            Log(QStringLiteral("IKartenautomat_KachelfeldLaden"), 9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
            return -1;
        }
        const ListenEintrag e = liste_[size_t(listIndex)];
        referenzkachel_ = e.kachel;
        strReferenzkachel = e.kachel;
        feldKartenname_ = e.karte;
        feld_.refX = x;
        feld_.refY = y;
        // The reference position is kept in WGS 84 too, because the overlays measure the ring
        // radii and the size of the ship model from it.
        geo_.Zielsystem2WGS(x, y, refLgWgs_, refBgWgs_);
        feldMassstab_ = e.massstab;
        lngMassstab = e.massstab;
        lngAufloesung = AufloesungKarte(e.kachel);
        lngAnzahlKartenM = 1;
        lngMassstabVor = -1;
        lngAufloesungVor = -1;
        // The list must be ordered by scale number for this. Both loops start at the chosen entry,
        // count neighbours of equal scale and stop at the first other one: with 10000, 25000,
        // 25000, 50000 and entry 2 chosen, the count is 2, the scale before is 10000 and the scale
        // after 50000.
        for (int i = listIndex - 1; i >= 0; --i) {
            if (liste_[size_t(i)].massstab < feldMassstab_) {
                lngMassstabVor = liste_[size_t(i)].massstab;
                lngAufloesungVor = AufloesungKarte(liste_[size_t(i)].kachel);
                break;
            }
            ++lngAnzahlKartenM;
        }
        lngMassstabNach = -1;
        lngAufloesungNach = -1;
        for (int i = listIndex + 1; i < listenAnzahl_; ++i) {
            if (liste_[size_t(i)].massstab > feldMassstab_) {
                lngMassstabNach = liste_[size_t(i)].massstab;
                lngAufloesungNach = AufloesungKarte(liste_[size_t(i)].kachel);
                break;
            }
            ++lngAnzahlKartenM;
        }
        kartenDiesesMassstabs_ = lngAnzahlKartenM;
        lngXPixPos = feld_.refPixX;
        lngYPixPos = feld_.refPixY;
        feldGueltig_ = true;
        intLaengeneinheit = int16_t(anzeigeEinheit_);
        KameraAufFeld();
        return r;
    }
    // Only a request for a given scale falls back on the placeholder; the relative requests report
    // -1 instead.
    if (lngSollMassstab < 0)
        return -1;
    if (dblWGS84Bg >= -85.0 && dblWGS84Bg <= 85.0) {
        int32_t m = 0;
        if (ParameterPseudokachel(x, y, 10.0, m)) {
            referenzkachel_ = kNotile;
            strReferenzkachel = kNotile;
            feldKartenname_ = kKeineKarte;
            refLgWgs_ = dblWGS84Lg;
            refBgWgs_ = dblWGS84Bg;
            feldMassstab_ = m;
            lngMassstab = m;
            lngMassstabVor = -1;
            lngMassstabNach = -1;
            lngAufloesungVor = -1;
            lngAufloesungNach = -1;
            lngXPixPos = feld_.refPixX;
            lngYPixPos = feld_.refPixY;
            feldGueltig_ = true;
            KameraAufFeld();
            return 1;
        }
        feldGueltig_ = false;
        feldGeladen_ = false;
        return 0;
    }
    feldGueltig_ = false;
    feldGeladen_ = false;
    return 0;
}

// The answer lies in blnValid; the return value is false in either case. Projection and datum are
// cleared for an invalid field, while the chart name is passed on even then.
bool clsKartenautomat::KachelfeldInfo(bool& blnValid, QString& strKachelfeldname,
                                      QString& strProjektion, QString& strKartendatum)
{
    blnValid = feldGueltig_;
    strKachelfeldname = feldKartenname_;
    if (feldGueltig_) {
        strProjektion = feld_.projektion;
        strKartendatum = feld_.kartendatum;
    } else {
        strProjektion.clear();
        strKartendatum.clear();
    }
    return false;
}

int32_t clsKartenautomat::MinMassatabAnPosition(double dblWGS84Lg, double dblWGS84Bg)
{
    double x = 0, y = 0;
    geo_.WGS2Zielsystem(dblWGS84Lg, dblWGS84Bg, x, y);
    MassstaebeAnPosition(x, y);
    // The first entry stands for the smallest scale number, so this relies on the order of the
    // list; -1000 means that no chart was found.
    if (listenAnzahl_ >= 1)
        return liste_[0].massstab;
    return -1000;
}

// ---- display and camera ----------------------------------------------------------------------

void clsKartenautomat::SetzeScreenParameter(int32_t lngDCWidth, int32_t lngDCHeight)
{
    kamera_.breite = lngDCWidth;
    kamera_.hoehe = lngDCHeight;
    kamera_.oeffnung = ka::kKameraOeffnung;
}

// Notes that there is a field to draw. KeinGPSAnzeigen() restores feldGueltig_ from this flag when
// the blank display ends.
void clsKartenautomat::KameraAufFeld()
{
    feldGeladen_ = true;
}

double clsKartenautomat::LOriginalMassstab()
{
    double l = 0;
    if (!ka::LOriginalMassstab(kamera_, l)) {
        Log(QStringLiteral("IKartenautomat_LOriginalMassstab"), 11, QStringLiteral("Division durch Null"));
        return 0;
    }
    return l;
}

// The camera distance for a wanted scale depends on the scale of the loaded field as well as on
// the camera. A result of 0 means that the calculation failed, which is logged.
double clsKartenautomat::LMassstab(int32_t lngM)
{
    double l = 0;
    if (!ka::LMassstab(kamera_, lngM, feld_.massstab, l)) {
        Log(QStringLiteral("IKartenautomat_LMassstab"), 11, QStringLiteral("Division durch Null"));
        return 0;
    }
    return l;
}

int32_t clsKartenautomat::EffektiverMassstab()
{
    int32_t m = 0;
    if (!ka::EffektiverMassstab(kamera_, feld_.massstab, m)) {
        Log(QStringLiteral("IKartenautomat_EffektiverMassstab"), 11, QStringLiteral("Division durch Null"));
        return 0;
    }
    return m;
}

// Draws the present field. lngM_Anzeige sets the camera distance first: a negative value keeps it,
// 0 takes the one for the original scale, a positive number the one for that scale. Without a
// valid field nothing is drawn, yet the result is true. The overlays go to the scene before
// zrgRender(), so that they belong to the same picture.
bool clsKartenautomat::KarteAnzeigen(int32_t& lngM_Anzeige)
{
    const QString quelle = QStringLiteral("IKartenautomat_KarteAnzeigen");
    if (feldGueltig_) {
        if (lngM_Anzeige >= 0) {
            double l = 0;
            const bool ok = lngM_Anzeige == 0
                                ? ka::LOriginalMassstab(kamera_, l)
                                : ka::LMassstab(kamera_, lngM_Anzeige, feld_.massstab, l);
            if (!ok) {
                Log(quelle, 11, QStringLiteral("Division durch Null"));
                return false;
            }
            kamera_.distanz = l;
        }
        scene_->zrgRaster(0);
        ZeichneUeberlagerungen();
        // The original distance is the divisor of the crosshair size, so 0 has to be caught here.
        // The crosshair grows with the camera distance: 0.6 at the original distance and 1.2 at
        // twice that.
        double original = 0;
        if (!ka::LOriginalMassstab(kamera_, original) || original == 0.0) {
            Log(quelle, 11, QStringLiteral("Division durch Null"));
            return false;
        }
        // The own ship is always marked: by its symbol, or by the crosshair where the symbol
        // has no size (a symbol size of 0 draws nothing).
        if (schiff_.typ > 0 && schiff_.massstab > 0.0)
            scene_->zrgFadenkreuz(0, ka::kRot, 1.0);
        else
            scene_->zrgFadenkreuz(1, gpsReferenz_ ? 0 : ka::kRot, kamera_.distanz / original * 0.6);
        if (historie_) {
            if (historieAnzeige_ == 1 && schiff_.typ > 0) {
                if (cfg_) {
                    historieFarbe_ = cfg_->lngGeisselColor;
                    historieStaerke_ = cfg_->lngGeisselDicke;
                }
                historie_->TrackDataShow3D(historieFarbe_, historieStaerke_, -1, false, false);
            } else {
                historie_->TrackDataShow3D(historieFarbe_, historieStaerke_, -1, false, true);
            }
        }
        scene_->zrgRender(feld_.viewX, feld_.viewY, 0.0, 0.0, kamera_.alpha, kamera_.phi,
                          kamera_.distanz);
        if (ansichtProtokoll_)
            AnsichtProtokollieren();
    }
    // The time is noted even when there was no valid field to draw, so KarteRefresh() waits its
    // full interval in that case too.
    letzteZeichnung_ = uhr_ ? uhr_() : modHVX::TickCount();
    return true;
}

// Hands the state of the overlays to the scene before each draw. One that is switched off is sent
// as well, with its flag at 0, so that it disappears from the next picture. The bearing lines
// start at positions of their own, the other overlays at the view centre.
void clsKartenautomat::ZeichneUeberlagerungen()
{
    const double xc = feld_.viewX, yc = feld_.viewY;

    // Bearing lines 0, 1, 2.
    for (int i = 0; i < ka::kPeilungen; ++i) {
        ka::Peilung& p = peilungen_[size_t(i)];
        const int32_t c = ka::PeilungZeichenfarbe(i, p.farbe);
        if (p.aktiv && p.sichtbar) {
            // A position that cannot be converted keeps the origin of the last draw.
            int32_t x = int32_t(p.pixelX), y = int32_t(p.pixelY);
            GeoInMapPixel(p.lg, p.bg, x, y);
            p.pixelX = x;
            p.pixelY = y;
            scene_->zrgPeilung(i, 1, p.pixelX, p.pixelY, p.zeichenwinkel, c, c, 1);
        } else {
            scene_->zrgPeilung(i, 0, xc, yc, 0.0, c, c, 1);
        }
    }

    // Distance rings, measured on the chart at the view centre.
    if (ringe_.Gezeigt()) {
        // The callback turns a distance in sea miles into a field pixel by going that far north
        // from the reference position, through WGS 84 and the chart set's system. This way the
        // radii follow the chart's own scale at that latitude.
        ka::RingRadienMessen(ringe_, xc, yc, [this](double sm, double& x, double& y) {
            double lg = 0, bg = 0;
            if (ka::PositionVerschieben(refLgWgs_, refBgWgs_, 0.0, sm, lg, bg) != 1)
                return false;
            double gx = 0, gy = 0;
            if (geo_.WGS2Zielsystem(lg, bg, gx, gy) != 1)
                return false;
            int32_t X = 0, Y = 0;
            if (!ka::MapGeoInPixel(feld_, gx, gy, X, Y))
                return false;
            x = X;
            y = Y;
            return true;
        });
        scene_->zrgAbstandsringe(ringe_.an, xc, yc, ringe_.anzahl, ringe_.radien, ringe_.farbe,
                                 ringe_.staerke);
    } else {
        scene_->zrgAbstandsringe(0, xc, yc, 0, ringe_.radien, ringe_.farbe, ringe_.staerke);
    }

    // Advance bearing and tacking lines.
    if (voraus_.an)
        scene_->zrgVorauspeilung(1, xc, yc, voraus_.zeichenwinkel, ka::kQuerlinie,
                                 voraus_.laengenfaktor * ka::kKachelLaenge, voraus_.farbe,
                                 voraus_.staerke);
    else
        scene_->zrgVorauspeilung(0, xc, yc, 0.0, 10.0, 10.0, voraus_.farbe, voraus_.staerke);
    if (wende_.an)
        scene_->zrgWendewinkel(1, xc, yc, wende_.zeichenwinkel, wende_.halbwinkel,
                               wende_.laengenfaktor * ka::kKachelLaenge, wende_.farbe,
                               wende_.staerke);
    else
        scene_->zrgWendewinkel(0, xc, yc, 0.0, 0.0, 10.0, wende_.farbe, wende_.staerke);

    // Ship: the boat model for client code 1, the flat symbol for every other code.
    const int32_t ixc = int32_t(xc), iyc = int32_t(yc);
    if (clientApp_ == 1) {
        if (modell_.modell > 0) {
            double lg = 0, bg = 0;
            // The point one pixel step north of the reference point, measured in sea miles, gives
            // the ground length of a pixel, from which the size of the ship model is worked out.
            geo_.Zielsystem2WGS(feld_.refX, feld_.refY + feld_.ySchritt, lg, bg);
            double dx = 0, dy = 0;
            ka::VektorDifferenzSM(refLgWgs_, refBgWgs_, lg, bg, dx, dy);
            scene_->zrgSetModel(modell_.modell, ka::ModellMassstab(std::sqrt(dx * dx + dy * dy)),
                                modell_.zeichenwinkel, ixc, iyc);
        } else {
            scene_->zrgSetModel(0, 1.0, 0.0, ixc, iyc);
        }
    } else {
        scene_->SetShipParams(schiff_.typ, schiff_.kurs, schiff_.massstab);
    }
}

bool clsKartenautomat::KarteRefresh()
{
    const int32_t jetzt = uhr_ ? uhr_() : modHVX::TickCount();
    // The tick count wraps as a 32-bit number; the time since the last draw is their
    // difference taken the same way.
    const int32_t vergangen = int32_t(uint32_t(jetzt) - uint32_t(letzteZeichnung_));
    // A draw comes this way only when the last one is at least 500 milliseconds old; false at this
    // point means that none was due.
    if (vergangen < 500)
        return false;
    int32_t m = -1;
    return KarteAnzeigen(m);
}

bool clsKartenautomat::DisplayPixelInMapPixel(int32_t lngXDcPix, int32_t lngYDcPix,
                                              int32_t& lngXPix, int32_t& lngYPix, bool& blnInMap)
{
    int32_t xc = 0, yc = 0;
    if (!ka::RoundHalfUpL(feld_.viewX, xc) || !ka::RoundHalfUpL(feld_.viewY, yc)
        || !ka::DisplayPixelInMapPixel(kamera_, lngXDcPix, lngYDcPix, xc, yc, lngXPix, lngYPix,
                                    blnInMap)) {
        Log(QStringLiteral("IKartenautomat_DisplayPixelInMapPixel"), 11,
            QStringLiteral("Kein Punkt der Kartenebene an diesem Bildpunkt"));
        // Where no point of the chart plane lies behind the screen pixel, for instance above the
        // horizon, the middle of the field is given instead, and the result false tells the caller
        // so.
        lngXPix = ka::kFeldBreite / 2;
        lngYPix = ka::kFeldHoehe / 2;
        blnInMap = true;
        return false;
    }
    return true;
}

void clsKartenautomat::setPhi(double dblPhi) { kamera_.phi = ka::PhiBegrenzt(dblPhi); }

void clsKartenautomat::ChangePhi(double dblDelta) { setPhi(kamera_.phi + dblDelta); }

void clsKartenautomat::ChangeL(double dblDelta)
{
    kamera_.distanz = ka::LBegrenzt(kamera_.distanz + dblDelta);
}

void clsKartenautomat::setAlpha(double dblAlpha) { kamera_.alpha = ka::AlphaKorrigiert(dblAlpha); }

void clsKartenautomat::ChangeAlpha(double dblDelta) { setAlpha(kamera_.alpha + dblDelta); }

// Blanks the window or ends the blank display; the window is cleared in both cases. When there is
// something to clear but no window is given, the call ends without changing a flag. While the
// display is blank, feldGueltig_ is false and KarteAnzeigen() draws nothing.
void clsKartenautomat::KeinGPSAnzeigen(bool blnAnzeigen, QWidget* pb)
{
    if (blnAnzeigen || keinGps_) {
        if (!pb)
            return;
        if (fensterLoeschen_)
            fensterLoeschen_(pb);
        else
            ka::FensterLeeren(pb);
        keinGps_ = blnAnzeigen;
    }
    // Leaving the blank display makes the field drawable again only when there is one.
    feldGueltig_ = blnAnzeigen ? false : feldGeladen_;
}

// ---- overlays ----------------------------------------------------------------------------------

bool clsKartenautomat::PeilungIndex(int16_t intNum, const char* operation) const
{
    // Guards the access to peilungen_, which the callers index directly afterwards. An index
    // outside the range is logged under the name of the calling method, and that method then
    // changes nothing.
    if (intNum >= 0 && intNum < ka::kPeilungen)
        return true;
    Log(QString::fromLatin1(operation), 9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    return false;
}

// Stores one bearing line for the next draw. It appears only when both aktiv and sichtbar are
// true, so setPeilungVisible() can hide a line without losing its other values. The drawing angle
// is worked out here, and Peilungswinkel() has to do the same to keep it in step with the course.
void clsKartenautomat::Peilungslinie(int16_t intNum, bool blnAktiv, bool blnVisible, double dblRWK,
                                     double dblLgWGS84, double dblBgWGS84, int32_t lngFarbe)
{
    if (!PeilungIndex(intNum, "IKartenautomat_Peilungslinie"))
        return;
    ka::Peilung& p = peilungen_[size_t(intNum)];
    p.aktiv = blnAktiv;
    p.sichtbar = blnVisible;
    p.kurs = dblRWK;
    p.zeichenwinkel = modZRMConst::MathToCompass(dblRWK);
    p.lg = dblLgWGS84;
    p.bg = dblBgWGS84;
    p.farbe = lngFarbe;
}

void clsKartenautomat::Peilungswinkel(int16_t intNum, double dblRWK)
{
    if (!PeilungIndex(intNum, "IKartenautomat_Peilungswinkel"))
        return;
    peilungen_[size_t(intNum)].kurs = dblRWK;
    peilungen_[size_t(intNum)].zeichenwinkel = modZRMConst::MathToCompass(dblRWK);
}

void clsKartenautomat::Peilungsposition(int16_t intNum, double dblLgWGS84, double dblBgWGS84)
{
    if (!PeilungIndex(intNum, "IKartenautomat_Peilungsposition"))
        return;
    peilungen_[size_t(intNum)].lg = dblLgWGS84;
    peilungen_[size_t(intNum)].bg = dblBgWGS84;
}

void clsKartenautomat::setPeilungVisible(int16_t intNum, bool blnVisible)
{
    if (PeilungIndex(intNum, "IKartenautomat_PeilungVisible"))
        peilungen_[size_t(intNum)].sichtbar = blnVisible;
}

void clsKartenautomat::setPeilungFarbe(int16_t intNum, int32_t lngFarbe)
{
    if (PeilungIndex(intNum, "IKartenautomat_PeilungFarbe"))
        peilungen_[size_t(intNum)].farbe = lngFarbe;
}

int32_t clsKartenautomat::AbstandsRinge(int32_t lngAktiv, int32_t lngAnzahlRinge, double dblRadius,
                                        int32_t lngFarbe, int32_t lngLinienStaerke)
{
    // Only the request is stored, with the spacing in sea miles. The radii in pixels are measured
    // at each draw, since they depend on the field loaded then.
    ringe_.an = lngAktiv;
    ringe_.anzahl = lngAnzahlRinge;
    ringe_.abstandSm = dblRadius;
    ringe_.farbe = lngFarbe;
    ringe_.staerke = lngLinienStaerke;
    return 0;
}

void clsKartenautomat::Vorauspeilung(bool blnAnzeigen, double dblRWK, double dblVueG,
                                     double dblVBezug)
{
    voraus_ = ka::VorauspeilungSetzen(blnAnzeigen, dblRWK, dblVueG, dblVBezug);
}

void clsKartenautomat::Wendewinkel(bool blnAnzeigen, double dblRWK, double dblWinkelOptHoehe)
{
    wende_.an = blnAnzeigen;
    wende_.kurs = dblRWK;
    wende_.zeichenwinkel = modZRMConst::MathToCompass(dblRWK);
    wende_.halbwinkel = dblWinkelOptHoehe;
    // The draw multiplies this by the length of a tile, so the lines are 0.8 tile lengths long.
    wende_.laengenfaktor = 0.8;
    wende_.farbe = 0;
    wende_.staerke = 2;
}

// The draw uses this model for client code 1 only; other codes get the flat symbol set by
// SetSchiffsparam().
void clsKartenautomat::Schiffssymbol(int32_t lngModel, double dblRWK)
{
    modell_.modell = lngModel;
    modell_.kurs = dblRWK;
    modell_.zeichenwinkel = modZRMConst::MathToCompass(dblRWK);
}

bool clsKartenautomat::SetSchiffsparam(int32_t& lngShowModel, double& dblAngle,
                                       double& dblScaleFactor)
{
    schiff_.typ = lngShowModel;
    schiff_.winkel = dblAngle;
    schiff_.kurs = modZRMConst::MathToCompass(dblAngle);
    schiff_.massstab = dblScaleFactor;
    return false;
}

int32_t clsKartenautomat::RouteOptimiertAn(std::vector<int32_t>& alngPktVon,
                                           std::vector<int32_t>& alngPktBis, int32_t& lngAnzahl,
                                           int32_t lngFarbe, double dblLinienstaerke)
{
    route_.anzahl = lngAnzahl;
    route_.farbe = lngFarbe;
    route_.staerke = dblLinienstaerke;
    // The pairs are taken over before the scene hears of them; if that fails, nothing is sent to
    // it.
    if (!ka::RoutenpaareUebernehmen(route_, alngPktVon, alngPktBis, lngAnzahl)) {
        Log(QStringLiteral("IKartenautomat_RouteOptimiertAn"), 9,
            QStringLiteral("Index außerhalb des gültigen Bereichs"));
        return -1;
    }
    scene_->MarkierePfad(route_.von, route_.bis, route_.anzahl, route_.farbe, route_.staerke);
    return 0;
}

int32_t clsKartenautomat::RouteOptimiertAus()
{
    route_ = ka::RoutenMarkierung{};
    scene_->MarkierePfad(route_.von, route_.bis, 0, 0, 1.0);
    return 0;
}

void clsKartenautomat::setKanalVektordarstellung(bool blnAn)
{
    kanalAn_ = blnAn;
    // The setting is sent at once for client code 2; for other codes it is only stored.
    if (clientApp_ == 2)
        VektordatenSetzen();
}


// ---- members whose work is not there yet -----------------------------------------------------

// ---- catalogue and record editor -------------------------------------------------------------

bool clsKartenautomat::Kartenkatalog(int32_t& lngKatalogNr)
{
    // The catalogue object keeps the chosen record, and KachelfeldLaden() with -2 reads it from
    // there.
    return katalog_.Kartenkatalog(con_, cfg_, &lngKatalogNr, katalogZeigen_);
}

bool clsKartenautomat::SetzeKatalogNr(int32_t lngNr)
{
    return katalog_.SetzeKatalogNr(con_, lngNr);
}

bool clsKartenautomat::KatalogkartenParameter(int32_t& lngKatalogNr, QString& strKatalogBild,
                                              QString& strKatalogRef, double& dblWGS84Lg,
                                              double& dblWGS84Bg, int32_t& lngMassstab,
                                              QString* strKatalogName)
{
    return katalog_.KatalogkartenParameter(con_, geo_, lngKatalogNr, strKatalogBild,
                                           strKatalogRef, dblWGS84Lg, dblWGS84Bg, lngMassstab,
                                           strKatalogName);
}

QString clsKartenautomat::Katalogname() { return katalog_.Katalogname(); }

int32_t clsKartenautomat::Katalognummer() { return katalog_.Katalognummer(); }

bool clsKartenautomat::EditParameter()
{
    return ka::EditParameter(con_, referenzkachel_, cfg_, dataEditZeigen_);
}

// ---- position history ------------------------------------------------------------------------

void clsKartenautomat::HistoriePositionseintrag(double dblWGS84Lg, double dblWGS84Bg)
{
    double dx = 0, dy = 0;
    ka::VektorDifferenzSM(historieLg_, historieBg_, dblWGS84Lg, dblWGS84Bg, dx, dy);
    const double d = std::sqrt(dx * dx + dy * dy);
    // The least distance between two stored positions depends on the client: 0.3 sea miles for
    // code 0, 0.1 for code 2 and 0.2 for the rest.
    const double mindestens = clientApp_ == 0 ? 0.3 : clientApp_ == 2 ? 0.1 : 0.2;
    // The distance is measured from the last stored position and not from the last reported one,
    // so slow movement adds up: at a limit of 0.2, steps of 0.08 reach 0.08, 0.16 and 0.24, and
    // the third is stored.
    if (d >= mindestens) {
        historie_->TrackDataAddPoint(dblWGS84Lg, dblWGS84Bg, -1);
        // The track keeps at most 50 points; the 51st pushes out the oldest, which has index 0.
        if (historie_->NoPoint() > 50)
            historie_->TrackDataDelPoint(0);
        historieLg_ = dblWGS84Lg;
        historieBg_ = dblWGS84Bg;
    }
    historieAnzeige_ = 1;
}

void clsKartenautomat::HistorieReset()
{
    historie_->TrackDataClear();
    historieAnzeige_ = 0;
}

void clsKartenautomat::setHistorieAnzeige(int32_t lngWert)
{
    // Any value other than 0 becomes 1, the value KarteAnzeigen() tests for.
    historieAnzeige_ = lngWert != 0 ? 1 : 0;
}

// ---- covered area ----------------------------------------------------------------------------

clsFlaechenmarkierung::Umgebung clsKartenautomat::MarkierungsUmgebung()
{
    // The environment is built anew for every call, so connection, scale limit and ellipsoid are
    // the current ones. The functions in it hold this object's address and must not outlive it.
    clsFlaechenmarkierung::Umgebung u;
    u.con = con_;
    u.kartenpfad = kartenpfad_;
    u.groessterAktiverMassstab = groessterMassstab_;
    // A key setting that is no valid key means no key (as the scene reads the tiles).
    u.kachelSchluessel = cfg_ ? tiles::readTileKeySetting(cfg_->strIniDatei)
                              : std::optional<tiles::TileKey>(tiles::defaultTileKey());
    u.wgsInZielsystem = [this](double lg, double bg, double& x, double& y) {
        geo_.WGS2Zielsystem(lg, bg, x, y);
    };
    u.kachelGeoInPixel = [this](const QString& n, double x, double y, int32_t& tx, int32_t& ty) {
        // The tile's row is looked up by name in the table in memory; an unknown name gives false,
        // and the marking then leaves that tile unpainted.
        const int zeile = KarteSuchen(n);
        return zeile >= 0 && KachelGeoInPixel(zeile, x, y, tx, ty);
    };
    u.kachelGeaendert = [this](const QString& n) { KachelNeuLaden(n); };
    double a = 0, f = 0;
    // Only a chart set in degrees gets an ellipsoid; without one the marking multiplies the two
    // pixel steps, which gives square metres on a grid in metres.
    if (koordSystem_ == clsGeoTransform::kGeographic && clsGeoTransform::Ellipsoid(int16_t(datum_), a, f))
        u.ellipsoid = std::make_pair(a, f);
    return u;
}

int32_t clsKartenautomat::BitmapEdit(modHVX::Recordset& dyJobs, std::vector<int32_t>& alngFinishedId,
                                     bool blnTimeout)
{
    return markierung_.BitmapEdit(MarkierungsUmgebung(), dyJobs, alngFinishedId, blnTimeout);
}

void clsKartenautomat::InitBitmapEdit(double dblBreite, double dblDeltaX, double dblDeltaY,
                                      double dblAbstand)
{
    markierung_.InitBitmapEdit(dblBreite, dblDeltaX, dblDeltaY, dblAbstand);
}

bool clsKartenautomat::FlaecheCalc(std::vector<double>& adblFlaecheBef, double& dblScanFlaeche)
{
    return markierung_.FlaecheCalc(MarkierungsUmgebung(), adblFlaecheBef, dblScanFlaeche);
}
