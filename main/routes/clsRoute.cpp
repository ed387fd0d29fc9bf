/*
 * Keeps a route's points in a chart track and builds editing, guidance and storage on it. Point
 * edits go to the track and then through Changed, which redraws and emits DataChanged at once or,
 * inside BeginChange, leaves both to the outermost EndChange. SetPointNext and CheckPoint share
 * the active index, start position, start side and finished flag and call each other, so the order
 * of their assignments matters. Loading fills the track through AppendAll, saving reads it back
 * through GetPointData. Database calls fail until setConDB has supplied a connection.
 */
#include "main/routes/clsRoute.h"

#include "config/clsZRM3Cfg.h"
#include "chartautomat/interfaces/IKartenautomatShell.h"
#ifdef HELM_HAVE_ZRM3DLL_KA
#include "chartautomat/KaGeometry.h"
#endif
#include "support/DateiErsatz.h"
#include "support/modZRMConst.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

const QString kRouteNachId = QStringLiteral("RouteNachID");
const QString kRoutenAlle = QStringLiteral("RoutenAlle");
const QString kPunkteAuf = QStringLiteral("RoutenpunkteAufsteigend");
const QString kPunkteAb = QStringLiteral("RoutenpunkteAbsteigend");

// The static local runs the registration once per process, with the first route constructed. It
// has to precede dyRouten and dyRoutenpunkte, which ask for the queries by these names.
void RegisterRouteQueries()
{
    static const bool done = [] {
        modHVX::RegisterNamedQuery(kRouteNachId, QStringLiteral("SELECT * FROM Routen WHERE ID = ?"),
                                   {QStringLiteral("ID")});
        modHVX::RegisterNamedQuery(kRoutenAlle, QStringLiteral("SELECT * FROM Routen"), {});
        modHVX::RegisterNamedQuery(
            kPunkteAuf, QStringLiteral("SELECT * FROM Routenpunkte WHERE RouteID = ? ORDER BY WP_Nr ASC"),
            {QStringLiteral("RouteID")});
        modHVX::RegisterNamedQuery(
            kPunkteAb, QStringLiteral("SELECT * FROM Routenpunkte WHERE RouteID = ? ORDER BY WP_Nr DESC"),
            {QStringLiteral("RouteID")});
        return true;
    }();
    (void)done;
}

// The stamp as the route's texts carry it: "dd.mm.yyyy hh:nn:ss". The table keeps ISO text, so
// that ordering by it stays chronological; a text in another form is handed on as it is.
QString StandAlsText(const QString& iso)
{
    const QDateTime t = QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : iso;
}

// Reads a route file; of a file longer than the format allows only one byte more than that is
// read, enough for the decoder to refuse it.
bool ReadBytes(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.read(routes::kMaxRouteFileBytes + 1);
    // A failed read also returns an array, possibly an empty one, so the error state is what tells
    // it from a short file.
    return f.error() == QFileDevice::NoError;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    return DateiErsatz::Ersetzen(path, bytes);
}

}  // namespace

// env_ is declared before oTrack_ and is therefore initialised first. MakeTrack must get the
// member, since the parameter has already been moved from.
clsRoute::clsRoute(routes::RouteObjectEnv env, QObject* parent)
    : QObject(parent), env_(std::move(env)), oTrack_(routes::MakeTrack(env_))
{
    RegisterRouteQueries();
}

clsRoute::~clsRoute()
{
    Delete();
}

// Stores the type and clears both indexes even when Init fails; the result is that of Init. An
// active index of -1 means none yet, which PointNext reports as 0.
bool clsRoute::Create(qint32 lngNr, const QString& strRoutenTyp, bool blnShowIn3d)
{
    const bool r = oTrack_->Init(lngNr + 2, blnShowIn3d);
    strRoutenTyp_ = strRoutenTyp;
    lngSelectedPoint_ = -1;
    lngPointNext_ = -1;
    return r;
}

// Unlike Reset, this raises no DataChanged and leaves the route's name and the finished flag as
// they are.
bool clsRoute::Delete()
{
    const bool r = oTrack_->Delete();
    lngSelectedPoint_ = -1;
    lngPointNext_ = -1;
    oTrack_->TrackDataInitialPoint(false, 0.0, 0.0);
    return r;
}

qint32 clsRoute::NoPoint()
{
    return oTrack_->NoPoint();
}

// Edits pass -1 for aktiv, UpdatePixelPos3D passes the active index. Without a configuration,
// colour and width are both 0.
void clsRoute::Redraw(qint32 aktiv, bool updateView)
{
    const qint32 farbe = env_.cfg ? env_.cfg->lngKursColor : 0;
    const qint32 dicke = env_.cfg ? env_.cfg->lngKursDicke : 0;
    oTrack_->TrackDataShow3D(farbe, dicke, aktiv, updateView, false);
}

// Inside an open change the call is only noted. One edit that wants a redraw is enough: AddPoint
// followed by setPointName ends in one drawing and one signal.
void clsRoute::Changed(bool redraw)
{
    if (changeDepth_ > 0) {
        changed_ = true;
        redrawPending_ = redrawPending_ || redraw;
        return;
    }
    if (redraw)
        Redraw(-1, true);
    emit DataChanged();
}

void clsRoute::BeginChange()
{
    ++changeDepth_;
}

// With two open changes the first call goes from 2 to 1 and returns, the second reaches 0 and
// reports. A call without a matching BeginChange is ignored.
void clsRoute::EndChange()
{
    if (changeDepth_ == 0 || --changeDepth_ > 0)
        return;
    // The flags are copied and cleared before Changed emits, because a listener may open and close
    // a change of its own; its EndChange would otherwise find the old flags and report again.
    const bool changed = changed_;
    const bool redraw = redrawPending_;
    changed_ = redrawPending_ = false;
    if (changed)
        Changed(redraw);
}

// Runs whatever the track answered, so DataChanged follows a refused edit too. The start position
// held in dblInitX_ and dblInitY_ is not touched.
void clsRoute::AfterEdit()
{
    oTrack_->TrackDataInitialPoint(false, 0.0, 0.0);
    Changed(true);
}

bool clsRoute::AddPoint(double dblGeoX, double dblGeoY, qint32 lngIndexAfter, const QString& strName)
{
    const bool r = oTrack_->TrackDataAddPoint(dblGeoX, dblGeoY, lngIndexAfter, strName);
    AfterEdit();
    return r;
}

bool clsRoute::DelPoint(qint32 lngIndex)
{
    const bool r = oTrack_->TrackDataDelPoint(lngIndex);
    AfterEdit();
    return r;
}

bool clsRoute::EditPointPosition(qint32 lngIndex, double dblGeoX, double dblGeoY)
{
    const bool r = oTrack_->TrackDataEditPoint(dblGeoX, dblGeoY, lngIndex, QStringLiteral("#x"));
    AfterEdit();
    return r;
}

qint32 clsRoute::SearchPoint(double dblxPix, double dblyPix)
{
    return oTrack_->SearchPoint(dblxPix, dblyPix);
}

bool clsRoute::PointOnRoute(double dblxPix, double dblyPix, qint32& lngPointIndexBefore)
{
    return oTrack_->PointOnRoute(dblxPix, dblyPix, lngPointIndexBefore);
}

void clsRoute::Distance(double& dblDistanz, qint32& lngAnzahl, qint32 lngStartPktRechnung)
{
    oTrack_->Distance(dblDistanz, lngAnzahl, lngStartPktRechnung);
}

bool clsRoute::GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY, qint32& lngNummer,
                            QString& strName, double& dblRWK, double& dblDistanz)
{
    return oTrack_->TrackDataPosPoint(lngIndex, dblGeoX, dblGeoY, lngNummer, &strName, &dblRWK,
                                      &dblDistanz);
}

// The track takes position and name together, so the present position is read and handed back
// unchanged. An index without a point returns without a signal, and a new name asks for no redraw.
void clsRoute::setPointName(qint32 lngIndex, const QString& strNewName)
{
    double lg = 0, bg = 0;
    qint32 nr = 0;
    if (!oTrack_->TrackDataPosPoint(lngIndex, lg, bg, nr))
        return;
    oTrack_->TrackDataEditPoint(lg, bg, lngIndex, strNewName);
    Changed(false);
}

// An empty result stands for a missing point as well as for one without a name; the result of
// GetPointData tells them apart.
QString clsRoute::PointName(qint32 lngIndex)
{
    double lg = 0, bg = 0;
    qint32 nr = 0;
    QString name;
    if (!oTrack_->TrackDataPosPoint(lngIndex, lg, bg, nr, &name))
        return QString();
    return name;
}

// Both coordinates are written in either case; they count as a start position only when the result
// is true.
bool clsRoute::GetInitPos(double& dblGeoX, double& dblGeoY) const
{
    dblGeoX = dblInitX_;
    dblGeoY = dblInitY_;
    return blnInitPos_;
}

// The first position wins and later calls return false. SetPointNext is not bound by this and
// writes a new position at each activation.
bool clsRoute::SetInitPos(double dblGeoX, double dblGeoY)
{
    if (blnInitPos_)
        return false;
    dblInitX_ = dblGeoX;
    dblInitY_ = dblGeoY;
    blnInitPos_ = true;
    return true;
}

void clsRoute::setRoutenName(const QString& name)
{
    strRoutenName_ = name;
    Changed(false);
}

void clsRoute::Reset()
{
    lngPointNext_ = -1;
    // A finished route must not stay finished: a new or reloaded route is guided from its
    // first point, and the side is taken afresh at the next activation.
    blnEnde_ = false;
    blnStartSeite_ = false;
    oTrack_->TrackDataClear();
    oTrack_->TrackDataInitialPoint(false, 0.0, 0.0);
    strRoutenName_.clear();
    Changed(true);
}

void clsRoute::UpdatePixelPos3D()
{
    Redraw(lngPointNext_, false);
}

// An index from 0 to n - 1 activates that point, n or more finishes the route, and a negative one
// keeps the active point and only takes the start position and side afresh. With three points, 2
// activates the last and 3 finishes, leaving the start position alone.
void clsRoute::SetPointNext(qint32 lngIndex, double dblXAkt, double dblYAkt)
{
    const qint32 n = NoPoint();
    if (lngIndex >= 0 && lngIndex < n) {
        lngPointNext_ = lngIndex;
        blnEnde_ = false;
    } else if (lngIndex >= n) {
        blnEnde_ = true;
        lngPointNext_ = lngIndex;
        return;
    }
    // Has to happen before CheckPoint is called below, which for a route of one point draws the
    // passing line from this position.
    dblInitX_ = dblXAkt;
    dblInitY_ = dblYAkt;
    oTrack_->TrackDataInitialPoint(false, dblXAkt, dblYAkt);
    // With no active point, the test below activates point 0 itself and takes its side then;
    // that side is kept (overwriting it would let a ship already beyond the line pass at once).
    const bool aktiviertImTest = lngPointNext_ < 0 && !blnEnde_ && n > 0;
    // CheckPoint returns the side compared with blnStartSeite_, so clearing it first makes the
    // call return the bare side. Once that is stored, say true, later calls give false until the
    // ship's side becomes false.
    blnStartSeite_ = false;
    bool init = true;
    const bool s = CheckPoint(dblInitX_, dblInitY_, init);
    blnInitPos_ = true;
    if (!aktiviertImTest)
        blnStartSeite_ = s;
}

// Tells whether the ship has changed sides of the passing line at the active point since
// activation. The line stands at right angles to a course c and has no ends, so passing counts at
// any distance abeam. The method does not move on to the next point; that takes a call of
// SetPointNext. A finished route answers true.
bool clsRoute::CheckPoint(double dblGeoXAkt, double dblGeoYAkt, bool& blnInitSchiffsPos)
{
    (void)blnInitSchiffsPos;
    if (blnEnde_)
        return true;
    const qint32 n = NoPoint();
    // The index can lie past the end after points were deleted, since edits leave it alone. This
    // call finishes the route and returns false; the following ones return true.
    if (n == 0 || lngPointNext_ >= n) {
        blnEnde_ = true;
        return false;
    }
    blnEnde_ = false;
    // SetPointNext calls back into this method, but with index 0 set, so the nesting ends there.
    // The present position has just defined the start side and cannot have passed yet.
    if (lngPointNext_ < 0) {
        SetPointNext(0, dblGeoXAkt, dblGeoYAkt);
        return false;
    }
    const qint32 k = lngPointNext_;
    double pLg = 0, pBg = 0, rwk = 0, dist = 0;
    qint32 nr = 0;
    QString name;
    GetPointData(k, pLg, pBg, nr, name, rwk, dist);

    auto delta = [this](double lg1, double bg1, double lg2, double bg2, double& dx, double& dy) {
        // Without a chart automat (a route of a tool), the chart automat's routine itself.
        if (env_.ka)
            env_.ka->VecDeltaSM(lg1, bg1, lg2, bg2, dx, dy);
#ifdef HELM_HAVE_ZRM3DLL_KA
        else
            ka::VektorDifferenzSM(lg1, bg1, lg2, bg2, dx, dy);
#endif
    };

    double c = 0.0;
    if (n == 1) {
        // A single point has no leg: its passing line runs through the point at right angles
        // to the course from the start position (taken at activation) to the point, computed
        // as the track computes a leg.
        double dx = 0, dy = 0, r = 0, winkel = 0;
        delta(dblInitX_, dblInitY_, pLg, pBg, dx, dy);
        modZRMConst::CartesianToPolar(dx, dy, r, winkel);
        // When the start position equals the point there is no direction to take, and course 0
        // stands in.
        c = r > 0.0 ? modZRMConst::MathToCompass(modZRMConst::RadToDeg(winkel)) : 0.0;
    } else if (k == 0) {
        c = rwk;
    } else {
        double lg = 0, bg = 0, cin = 0, d = 0;
        QString nm;
        GetPointData(k - 1, lg, bg, nr, nm, cin, d);
        // A point's data carry the course of the leg that leaves it, so the arriving course is
        // read from point k - 1. The last point has no leaving leg and uses the arriving course
        // alone.
        if (k == n - 1) {
            c = cin;
        } else {
            const double cout = rwk;
            // The line halves the turn: courses 80 and 100 give 90. Across north the plain mean
            // points backwards: 350 and 20 give 185, and as they differ by 330, taking off 180
            // gives 5. The result may be negative; 200 and 10 give -75, the same direction as 285.
            c = (cin + cout) / 2.0;
            if (std::fabs(cout - cin) > 180.0)
                c -= 180.0;
        }
    }

    // a is the mathematical angle of the passing line, a quarter turn from the course. For a = 180
    // the test below reduces to dy > 0, for a = 135 to dy > -dx. At 90 and 270 the line is
    // vertical and its tangent unusable, so the sign of dx decides.
    const double a = modZRMConst::MathToCompass(c) + 90.0;
    double dx = 0, dy = 0;
    delta(pLg, pBg, dblGeoXAkt, dblGeoYAkt, dx, dy);
    bool s = false;
    if (a > 90.0 && a < 270.0)
        s = dy > std::tan(modZRMConst::DegToRad(a)) * dx;
    else if (a > 270.0 && a < 450.0)
        s = dy < std::tan(modZRMConst::DegToRad(a)) * dx;
    else
        s = dx > 0.0;
    // Only a difference from the start side counts, so it does not matter which side the branches
    // above call true.
    return s != blnStartSeite_;
}

// ---- database ----------------------------------------------------------------------------

bool clsRoute::dyRouten(modHVX::RecordsetPtr& dy, qint32 lngID)
{
    dy.reset();
    if (!conDB_)
        return false;
    qint64 affected = 0;
    const bool ok = lngID == -1
                        ? modHVX::ADO_GetFromCmd_Recordset(conDB_, kRoutenAlle, {}, dy, affected)
                        : modHVX::ADO_GetFromCmd_Recordset(conDB_, kRouteNachId, {lngID}, dy, affected);
    if (!ok || !dy || !dy->IsOpen()) {
        dy.reset();
        return false;
    }
    return true;
}

bool clsRoute::dyRoutenpunkte(qint32 lngID, modHVX::RecordsetPtr& dy, bool blnInv)
{
    dy.reset();
    if (!conDB_)
        return false;
    qint64 affected = 0;
    const bool ok = modHVX::ADO_GetFromCmd_Recordset(conDB_, blnInv ? kPunkteAb : kPunkteAuf, {lngID},
                                                     dy, affected);
    if (!ok || !dy || !dy->IsOpen()) {
        dy.reset();
        return false;
    }
    return true;
}

// Points and route go in one transaction, so a failure at the second statement does not leave a
// route without its points. Returning before Commit rolls back.
bool clsRoute::DeleteDB(qint32 lngID)
{
    dbFehler_.clear();
    if (!conDB_)
        return dbGescheitert();
    modHVX::Transaction t(conDB_);
    if (!t.Active())
        return dbGescheitert();
    if (!conDB_->Execute(QStringLiteral("DELETE FROM Routenpunkte WHERE RouteID = ?"), {lngID})
        || !conDB_->Execute(QStringLiteral("DELETE FROM Routen WHERE ID = ?"), {lngID}))
        return dbGescheitert();
    // dbGescheitert returns false, so a failed Commit both records its reason and makes the whole
    // expression false.
    return t.Commit() || dbGescheitert();
}

// Reads the connection's last error, so it has to be called before another statement runs. In a
// return expression it is evaluated before the local Transaction is destroyed.
bool clsRoute::dbGescheitert()
{
    if (!conDB_)
        dbFehler_ = routes::RouteText(env_, 1861, QStringLiteral("Die Datenbank der Wegpunkte und Routen ist nicht geöffnet."));
    else
        dbFehler_ = modHVX::DbFehlerText(conDB_->Path(), conDB_->LastErrorCode(), conDB_->LastErrorText());
    return false;
}

// Leaves the active index and the finished flag alone; Reset is what clears them. An exception
// while reading counts as a failed load.
bool clsRoute::LoadDB(qint32 lngID, bool blnInv)
{
    try {
        modHVX::RecordsetPtr rs;
        if (!dyRouten(rs, lngID) || rs->Eof())
            return false;
        const QString name = modHVX::FieldText(*rs, QStringLiteral("bezeichnung"));
        const QString stand = StandAlsText(modHVX::FieldText(*rs, QStringLiteral("stand")));
        rs.reset();
        if (!dyRoutenpunkte(lngID, rs, blnInv))
            return false;
        std::vector<routes::RouteFilePoint> points;
        points.reserve(size_t(rs->RecordCount()));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            routes::RouteFilePoint p;
            p.lg = rs->Value(QStringLiteral("Lg")).toDouble();
            p.bg = rs->Value(QStringLiteral("Bg")).toDouble();
            p.name = modHVX::FieldText(*rs, QStringLiteral("bezeichnung"));
            points.push_back(std::move(p));
        }
        // Name and stamp come first because AppendAll may raise DataChanged before it returns, and
        // a listener can then read both. The track is cleared because AppendAll adds to what it
        // holds.
        strRoutenName_ = name;
        strStand_ = stand;
        oTrack_->TrackDataClear();
        lngSelectedPoint_ = -1;
        AppendAll(points);
        return true;
    } catch (...) {
        return false;
    }
}

// An lngID of 0 or more replaces that stored route, a negative one stores a new route. Name and
// stamp of the object change even when saving fails, and without DataChanged.
bool clsRoute::SaveDB(const QString& strBezeichnung, qint32& lngID)
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    strRoutenName_ = strBezeichnung;
    strStand_ = jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    dbFehler_.clear();
    auto fail = [&] {
        lngID = -1;
        return dbGescheitert();
    };
    if (!conDB_)
        return fail();
    modHVX::Transaction t(conDB_);
    if (!t.Active())
        return fail();
    // The new row is inserted before the old one goes, so that an overwritten route always
    // gets a new ID (SQLite would hand out the number of a deleted last row again).
    if (!conDB_->Execute(QStringLiteral("INSERT INTO Routen (bezeichnung, stand) VALUES (?, ?)"),
                         {strBezeichnung.left(50), jetzt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}))
        return fail();
    // Must be read before the points are inserted, as each of those inserts changes the last row
    // number.
    const qint64 neu = conDB_->LastInsertRowId();
    if (lngID >= 0) {
        if (!conDB_->Execute(QStringLiteral("DELETE FROM Routenpunkte WHERE RouteID = ?"), {lngID})
            || !conDB_->Execute(QStringLiteral("DELETE FROM Routen WHERE ID = ?"), {lngID}))
            return dbGescheitert();   // rolled back; lngID keeps its value
    }
    for (qint32 i = 0; i < NoPoint(); ++i) {
        double lg = 0, bg = 0, rwk = 0, dist = 0;
        qint32 nr = 0;
        QString name;
        if (!GetPointData(i, lg, bg, nr, name, rwk, dist))
            continue;
        // WP_Nr holds the track's number of the point and is what a later load sorts by. Names are
        // cut to 100 characters in the table only; the track keeps them whole.
        if (!conDB_->Execute(QStringLiteral("INSERT INTO Routenpunkte (RouteID, WP_Nr, Bg, Lg, bezeichnung) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {neu, nr, bg, lg, name.left(100)}))
            return fail();
    }
    if (!t.Commit())
        return fail();
    // Set after the commit, so the caller does not receive the number of a row that was rolled
    // back.
    lngID = qint32(neu);
    return true;
}

// ---- route exchange file -----------------------------------------------------------------

void clsRoute::AppendAll(const std::vector<routes::RouteFilePoint>& points)
{
    // Holds one change open until the function returns, which merges the signals and drawings of
    // the AddPoint calls below.
    const helmshell::RouteChange change(*this);
    // A load is a change even without points (LoadDB cleared the track before).
    Changed(true);
    for (const routes::RouteFilePoint& p : points)
        AddPoint(p.lg, p.bg, -1, p.name);
}

void clsRoute::RefuseFile()
{
    if (env_.warn)
        env_.warn(routes::RouteText(env_, 1317, QStringLiteral("Dateifehler")),
                  routes::RouteText(env_, 1316,
                                    QStringLiteral("Die Datei hat ein ungültiges Format oder ist "
                                                   "beschädigt.\nDer Vorgang wird abgebrochen.")));
}

// All points are collected and encoded before anything is written, so a point that cannot be read
// or an empty encoding leaves an existing file untouched.
bool clsRoute::ExportToFile(const QString& sFilename, double dblFEinh, const QString& strLEinh)
{
    const qint32 n = NoPoint();
    if (n < 1 || n > routes::kMaxRoutePoints)
        return false;
    routes::RouteFileRecord rec;
    rec.name = strRoutenName_;
    rec.unit = strLEinh;
    rec.factor = dblFEinh;
    rec.stand = strStand_;
    for (qint32 i = 0; i < n; ++i) {
        routes::RouteFilePoint p;
        double rwk = 0, dist = 0;
        qint32 nr = 0;
        if (!GetPointData(i, p.lg, p.bg, nr, p.name, rwk, dist))
            return false;
        rec.points.push_back(std::move(p));
    }
    const QByteArray bytes = routes::EncodeRouteFile(rec);
    return !bytes.isEmpty() && WriteBytes(sFilename, bytes);
}

// An unreadable file returns false silently, a malformed one shows the message first. The points
// are added to those already in the track, so a caller who wants the file's route alone calls
// Reset before. False can also come from SaveDB, when the route is already in the object; DbFehler
// then holds the reason.
bool clsRoute::ImportFromFile(const QString& strFilename, bool blnInv)
{
    QByteArray bytes;
    if (!ReadBytes(strFilename, bytes))
        return false;
    std::optional<routes::RouteFileRecord> rec = routes::DecodeRouteFile(bytes);
    if (!rec) {
        RefuseFile();
        return false;
    }
    std::vector<routes::RouteFilePoint> points = std::move(rec->points);
    if (blnInv)
        std::reverse(points.begin(), points.end());
    for (routes::RouteFilePoint& p : points)
        p.name = p.name.trimmed();
    strRoutenName_ = rec->name;
    AppendAll(points);
    qint32 id = -1;
    return SaveDB(strRoutenName_, id);
}

// Imports nothing: it only tests whether the file can be read and its head decoded.
bool clsRoute::ImportFromFile2(const QString& sFilename)
{
    QByteArray bytes;
    return ReadBytes(sFilename, bytes) && routes::DecodeRouteFileHead(bytes).has_value();
}

// Converts a file of the old format into a new file, without touching this route or showing a
// message.
bool clsRoute::ImportFromFileAlt(const QString& sFilename, const QString& sfilenameNeu)
{
    QByteArray bytes;
    if (!ReadBytes(sFilename, bytes))
        return false;
    const std::optional<routes::RouteFileRecord> rec = routes::DecodeOldRouteFile(bytes);
    if (!rec)
        return false;
    const QByteArray out = routes::EncodeConvertedRouteFile(*rec);
    return !out.isEmpty() && WriteBytes(sfilenameNeu, out);
}
