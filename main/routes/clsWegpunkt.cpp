/*
 * Keeps one named waypoint as point 0 of a track and moves it between that track, the table
 * Wegpunkte and the exchange file. SetPoint, DelPoint and Reset change the track and then run
 * AfterChange, which redraws it, emits DataChanged and sets the changed flag; Load and a
 * successful Save end in SetPoint and so take the same path. ExportToFile and ImportFromFile work
 * on the table rows alone and leave the active waypoint as it is. The database calls need setConDB
 * first: without a connection Load does nothing, and Save, export and import return false.
 */
#include "main/routes/clsWegpunkt.h"

#include "config/clsZRM3Cfg.h"
#include "main/routes/WaypointExchangeFile.h"
#include "support/DateiErsatz.h"
#include "support/modHVX.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace {

// Own numbers start above the catalogue numbers.
constexpr qint64 kErsteEigeneNummer = 10000;

// Whole degrees with the sign kept: -5.5 gives -5.
double Ganzzahl(double v)
{
    return std::trunc(v) + 0.0;   // -0.5 gives 0, not -0
}

// Minutes are taken from the absolute value, so they are never negative: 7.25 and -7.25 both give
// 15.
double Minuten(double v)
{
    const double a = std::fabs(v);
    return (a - std::trunc(a)) * 60.0;
}

// The columns of a waypoint row that follow from its position.
QVariantList PositionsSpalten(double lg, double bg)
{
    // Eight values in the column order both statements in Save use: latitude first, then
    // longitude, each as whole degrees, minutes, direction and decimal degrees. A latitude of -0.5
    // gives 0, 30, "S", -0.5; there the direction is the only one of the first three that still
    // tells south from north.
    return {Ganzzahl(bg), Minuten(bg), bg < 0.0 ? QStringLiteral("S") : QStringLiteral("N"), bg,
            Ganzzahl(lg), Minuten(lg), lg < 0.0 ? QStringLiteral("W") : QStringLiteral("E"), lg};
}

// Takes the hourglass back on every way out of the scope, early returns included.
struct MauszeigerZurueck {
    ~MauszeigerZurueck() { modHVX::HideHourglass(); }
};

// The highest wp_nummer of the rows of the condition; nullopt on a database failure.
std::optional<qint64> HoechsteNummer(const modHVX::ConnectionPtr& con, const QString& where)
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("Wegpunkte"),
                                    QStringLiteral("MAX(wp_nummer) AS hoechste"), where, QString(), true))
        return std::nullopt;
    // MAX over no rows still yields one row, holding NULL. That counts as 0, so that an empty
    // table differs from a failed query.
    const QVariant v = rs->Value(0);
    return v.isNull() ? qint64(0) : v.toLongLong();
}

}  // namespace

// The track is made from the member env_, since env has already been moved from; env_ must
// therefore stay declared before oTrack_.
clsWegpunkt::clsWegpunkt(routes::RouteObjectEnv env, QObject* parent)
    : QObject(parent), env_(std::move(env)), oTrack_(routes::MakeTrack(env_))
{
}

clsWegpunkt::~clsWegpunkt()
{
    Delete();
}

// Starts without a point and without an initial position; neither this nor Delete emits
// DataChanged.
bool clsWegpunkt::Create(bool blnShowIn3d)
{
    oTrack_->Init(1, blnShowIn3d);
    oTrack_->TrackDataInitialPoint(false, 0.0, 0.0);
    blnIsMOB_ = false;
    blnInitPos_ = false;
    return true;
}

void clsWegpunkt::Delete()
{
    oTrack_->Delete();
    oTrack_->TrackDataInitialPoint(false, 0.0, 0.0);
    blnIsMOB_ = false;
    blnInitPos_ = false;
}

qint32 clsWegpunkt::NoPoint()
{
    return oTrack_->NoPoint();
}

void clsWegpunkt::AfterChange()
{
    // Each change of the waypoint drops an initial position set through SetInitPos, here in the
    // track and below in blnInitPos_.
    oTrack_->TrackDataInitialPoint(false, 0.0, 0.0);
    const qint32 farbe = env_.cfg ? env_.cfg->lngKursColor : 0;
    const qint32 dicke = env_.cfg ? env_.cfg->lngKursDicke : 0;
    oTrack_->TrackDataShow3D(farbe, dicke, -1, true, false);
    // Slots called directly run before the next line, so they still see the previous value of
    // WPChanged, and a reset of the flag made in them is overwritten.
    emit DataChanged();
    blnWPChanged_ = true;
    blnInitPos_ = false;
}

bool clsWegpunkt::SetPoint(double dblGeoX, double dblGeoY, const QString& strName)
{
    // Adds the point to an empty track and otherwise edits point 0, so repeated calls don't pile
    // up points.
    const bool r = oTrack_->NoPoint() == 0
                       ? oTrack_->TrackDataAddPoint(dblGeoX, dblGeoY, -1, strName)
                       : oTrack_->TrackDataEditPoint(dblGeoX, dblGeoY, 0, strName);
    // The name alone decides this, in the language of the text table. It is set before AfterChange
    // so that slots of DataChanged find IsMOB up to date.
    blnIsMOB_ = strName == routes::RouteText(env_, 1, QStringLiteral("Anker / MOB"));
    AfterChange();
    return r;
}

bool clsWegpunkt::DelPoint(qint32 lngIndex)
{
    (void)lngIndex;   // the waypoint is always point 0
    const bool r = oTrack_->TrackDataDelPoint(0);
    blnIsMOB_ = false;
    AfterChange();
    return r;
}

qint32 clsWegpunkt::SearchPoint(double dblxPix, double dblyPix)
{
    return oTrack_->SearchPoint(dblxPix, dblyPix);
}

void clsWegpunkt::Reset()
{
    // Unlike Delete, this keeps the track and empties it, then reports the change.
    oTrack_->TrackDataClear();
    blnIsMOB_ = false;
    AfterChange();
}

bool clsWegpunkt::GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY,
                               qint32& lngNummer, QString& strName, double& dblRWK,
                               double& dblDistanz)
{
    (void)dblRWK;
    (void)dblDistanz;
    return oTrack_->TrackDataPosPoint(lngIndex, dblGeoX, dblGeoY, lngNummer, &strName);
}

void clsWegpunkt::UpdatePixelPos3D()
{
    const qint32 farbe = env_.cfg ? env_.cfg->lngKursColor : 0;
    const qint32 dicke = env_.cfg ? env_.cfg->lngKursDicke : 0;
    oTrack_->TrackDataShow3D(farbe, dicke, -1, false, false);
}

// The coordinates are handed out even when the result is false; they are then old or zero, so
// callers must look at the result first.
bool clsWegpunkt::GetInitPos(double& dblGeoX, double& dblGeoY) const
{
    dblGeoX = dblInitX_;
    dblGeoY = dblInitY_;
    return blnInitPos_;
}

// Sets a provisional position without touching point 0: no DataChanged, and the changed flag
// stays. It holds until the next AfterChange, Create or Delete.
bool clsWegpunkt::SetInitPos(double dblGeoX, double dblGeoY)
{
    dblInitX_ = dblGeoX;
    dblInitY_ = dblGeoY;
    blnInitPos_ = true;
    oTrack_->TrackDataInitialPoint(true, dblGeoX, dblGeoY);
    return true;
}

void clsWegpunkt::Load(qint32 lngID)
{
    if (!conDB_)
        return;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(conDB_, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"),
                                    QStringLiteral("wp_nummer = ?"), QString(), true, {lngID})
        || rs->Eof())
        return;
    // Longitude is the x value and latitude the y value throughout this class, hence this order in
    // SetPoint.
    const double lg = rs->Value(QStringLiteral("wp_laenge_grad")).toDouble();
    const double bg = rs->Value(QStringLiteral("wp_breite_grad")).toDouble();
    SetPoint(lg, bg, modHVX::FieldText(*rs, QStringLiteral("wp_name")));
}

// Looks for a row to overwrite, asks if needed, then updates or inserts within a transaction. The
// track gets the new name only after the commit, so a refusal or a database failure leaves the
// active waypoint unchanged.
bool clsWegpunkt::Save(const QString& strNameNew, qint32 lngKatalog, const QString& strKatalog,
                       bool blnMOB)
{
    MauszeigerZurueck zeiger;
    double lg = 0, bg = 0, rwk = 0, dist = 0;
    qint32 nr = 0;
    QString name;
    if (!GetPointData(0, lg, bg, nr, name, rwk, dist) || !conDB_)
        return false;

    // The row to overwrite: the own man-over-board row, or a self-made point at this place
    // (bounds excluded).
    modHVX::RecordsetPtr rs;
    // The place is matched within a millionth of a degree, about 0.11 m of latitude, since decimal
    // degrees are poor candidates for an exact comparison. The man-over-board row is found by its
    // number instead, wherever it lies.
    const bool offen =
        blnMOB ? modHVX::ADO_Open_Recordset(conDB_, rs, QStringLiteral("Wegpunkte"),
                                            QStringLiteral("rowid AS zeile"),
                                            QStringLiteral("wp_nummer = 0 AND wp_eigene <> 0"),
                                            QString(), true)
               : modHVX::ADO_Open_Recordset(
                     conDB_, rs, QStringLiteral("Wegpunkte"), QStringLiteral("rowid AS zeile"),
                     QStringLiteral("wp_selbst <> 0 AND wp_breite_grad > ? AND wp_breite_grad < ? "
                                    "AND wp_laenge_grad > ? AND wp_laenge_grad < ?"),
                     QString(), true, {bg - 0.000001, bg + 0.000001, lg - 0.000001, lg + 0.000001});
    if (!offen)
        return false;
    // Only the row id is kept; the recordset is released before the question is asked and the
    // table written. If several rows match, the first one is used.
    const bool gefunden = !rs->Eof();
    const qint64 zeile = gefunden ? rs->Value(0).toLongLong() : -1;
    rs.reset();
    if (gefunden && !blnMOB) {
        // Without a callback for the question the answer counts as no, and nothing is overwritten.
        // The man-over-board row is replaced without asking.
        const bool ja = env_.askYesNo
                        && env_.askYesNo(QStringLiteral("Frage"),
                                         routes::RouteText(env_, 1462,
                                                           QStringLiteral("Wollen Sie den bereist existierenden "
                                                                          "Wegpunkt überschreiben?")));
        if (!ja)
            return false;
    }

    // Eleven values in the order of the columns wp_karte to Katalog. The UPDATE appends the row id
    // for its WHERE, the INSERT puts the number in front; a change to the columns must be made in
    // both statements and here.
    QVariantList werte = {strKatalog, strNameNew};
    werte << PositionsSpalten(lg, bg);
    // Catalogue 3 is stored as "3/", a man-over-board point as "0".
    werte << (blnMOB ? QStringLiteral("0") : QString::number(lngKatalog) + QLatin1Char('/'));

    modHVX::Transaction t(conDB_);
    if (!t.Active())
        return false;
    if (gefunden) {
        werte << zeile;
        // The row keeps its wp_nummer, so a later Load by that number still finds it.
        if (!conDB_->Execute(QStringLiteral("UPDATE Wegpunkte SET wp_karte = ?, wp_name = ?, "
                                            "wp_breite_g = ?, wp_breite_m = ?, wp_breite_dir = ?, "
                                            "wp_breite_grad = ?, wp_laenge_g = ?, wp_laenge_m = ?, "
                                            "wp_laenge_dir = ?, wp_laenge_grad = ?, Katalog = ?, "
                                            "wp_eigene = 1, wp_selbst = 1 WHERE rowid = ?"),
                             werte))
            return false;
    } else {
        // Stays 0 for the man-over-board point, the number the search above looks for.
        qint64 nummer = 0;
        if (!blnMOB) {
            const std::optional<qint64> hoechste = HoechsteNummer(conDB_, QStringLiteral("wp_eigene <> 0"));
            if (!hoechste)
                return false;
            // With the man-over-board row as the only own row this is max(9999, 0) + 1 = 10000;
            // with 10004 as the highest it is 10005.
            nummer = std::max(kErsteEigeneNummer - 1, *hoechste) + 1;
            // Load takes the number as a qint32, so a larger one could not be loaded again.
            if (nummer > std::numeric_limits<qint32>::max())
                return false;
        }
        werte.prepend(nummer);
        if (!conDB_->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, "
                                            "wp_breite_g, wp_breite_m, wp_breite_dir, wp_breite_grad, "
                                            "wp_laenge_g, wp_laenge_m, wp_laenge_dir, wp_laenge_grad, "
                                            "Katalog, wp_eigene, wp_selbst) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
                             werte))
            return false;
    }
    if (!t.Commit())
        return false;
    SetPoint(lg, bg, strNameNew);
    return true;
}

bool clsWegpunkt::ExportToFile(const QString& strFilename)
{
    if (!conDB_)
        return false;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(conDB_, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"),
                                    QStringLiteral("wp_eigene <> 0"), QStringLiteral("wp_nummer"), true))
        return false;
    std::vector<routes::WaypointFields> zeilen;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        routes::WaypointFields f;
        for (size_t i = 0; i < f.size(); ++i) {
            // Read by column name, so the field order of the file doesn't depend on the column
            // order of the table. NULL stays an invalid QVariant rather than becoming 0 or an
            // empty text.
            const QVariant v = rs->Value(QLatin1String(routes::kWaypointFileColumns[i]));
            if (v.isNull())
                f[i] = QVariant();
            else if (routes::IsWaypointTextField(int(i)))
                f[i] = v.toString();
            else
                f[i] = v.toDouble();
        }
        zeilen.push_back(f);
    }
    return DateiErsatz::Ersetzen(strFilename, routes::EncodeWaypointFile(zeilen));
}

bool clsWegpunkt::ImportFromFile(const QString& strFilename)
{
    if (!conDB_)
        return false;
    QFile datei(strFilename);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = datei.readAll();
    // readAll does not report a failure itself; without this check a partly read file could pass
    // for a complete one.
    if (datei.error() != QFileDevice::NoError)
        return false;
    const std::optional<std::vector<routes::WaypointFields>> zeilen = routes::DecodeWaypointFile(bytes);
    // A file without a single waypoint replaces nothing: the own waypoints stay as they are.
    if (!zeilen || zeilen->empty())
        return false;

    modHVX::Transaction t(conDB_);
    if (!t.Active())
        return false;
    // This takes the man-over-board row too, as it is an own row. Each return before the commit
    // below leaves the deletion uncommitted.
    if (!conDB_->Execute(QStringLiteral("DELETE FROM Wegpunkte WHERE wp_eigene <> 0")))
        return false;
    // Asked after the deletion and without a condition, so the removed own numbers are free again
    // while every row left is respected. With 8000 as the highest number left, the first import
    // gets 10000.
    const std::optional<qint64> hoechste = HoechsteNummer(conDB_, QString());
    if (!hoechste)
        return false;
    qint64 nummer = std::max(kErsteEigeneNummer - 1, *hoechste);
    for (const routes::WaypointFields& f : *zeilen) {
        if (++nummer > std::numeric_limits<qint32>::max())
            return false;
        // Field 5 is wp_laenge_g, the degrees of longitude. 8 or more gives "1/"; 7, any western
        // value or a missing one gives "2/".
        const QVariant laengeG = f[5];
        const QString katalog = !laengeG.isNull() && laengeG.toDouble() >= 8.0 ? QStringLiteral("1/")
                                                                               : QStringLiteral("2/");
        QVariantList werte = {nummer};
        for (const QVariant& v : f)
            werte << v;
        werte << katalog;
        // The fields are bound in file order, where both decimal degrees follow the two
        // directions. That differs from the INSERT in Save, so the column lists can't be swapped.
        if (!conDB_->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, "
                                            "wp_breite_g, wp_breite_m, wp_breite_dir, wp_laenge_g, "
                                            "wp_laenge_m, wp_laenge_dir, wp_breite_grad, wp_laenge_grad, "
                                            "Katalog, wp_eigene, wp_selbst) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
                             werte))
            return false;
    }
    return t.Commit();
}
