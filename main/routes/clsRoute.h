// One route: an ordered list of points (position, number, name) kept in a track of the chart
// automat, so that the 3D chart shows the route whenever it changes. Besides editing, point and
// leg data and the total length, the route object carries route guidance: the active point
// (the one steered to), the start position, the finished flag and the passing test CheckPoint.
// It stores routes in the waypoint and route database and reads and writes route exchange files.
//
// Positions are WGS 84 degrees, longitude first. Editing never changes the active index.
// DataChanged is raised by AddPoint, DelPoint, EditPointPosition, PointName (existing point),
// RoutenName and Reset; LoadDB and ImportFromFile raise it once per point. Those two draw the
// route once at their end instead of once per point.
#pragma once

#include "main/routes/RouteExchangeFile.h"
#include "main/routes/RouteObjectEnv.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/Database.h"

#include <QObject>
#include <QString>

#include <memory>

class clsRoute : public QObject, public helmshell::IRoute {
    Q_OBJECT
public:
    explicit clsRoute(routes::RouteObjectEnv env, QObject* parent = nullptr);
    ~clsRoute() override;

    // ---- IRoute ------------------------------------------------------------------------------
    void setConDB(const modHVX::ConnectionPtr& con) override { conDB_ = con; }
    bool Create(qint32 lngNr, const QString& strRoutenTyp, bool blnShowIn3d) override;
    void Reset() override;
    bool AddPoint(double dblGeoX, double dblGeoY, qint32 lngIndexAfter,
                  const QString& strName) override;
    qint32 NoPoint() override;
    qint32 PointNext() override { return lngPointNext_ < 0 ? 0 : lngPointNext_; }
    void SetPointNext(qint32 lngIndex, double dblXAkt, double dblYAkt) override;
    QObject* eventSource() override { return this; }

    // ---- editing and data --------------------------------------------------------------------
    bool Delete();
    bool Active() { return NoPoint() > 0; }
    bool DelPoint(qint32 lngIndex);
    qint32 SearchPoint(double dblxPix, double dblyPix);
    bool PointOnRoute(double dblxPix, double dblyPix, qint32& lngPointIndexBefore);
    qint32 SelectedPoint() const { return lngSelectedPoint_; }
    void setSelectedPoint(qint32 v) { lngSelectedPoint_ = v; }
    void Distance(double& dblDistanz, qint32& lngAnzahl, qint32 lngStartPktRechnung);
    bool GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY, qint32& lngNummer,
                      QString& strName, double& dblRWK, double& dblDistanz);
    bool EditPointPosition(qint32 lngIndex, double dblGeoX, double dblGeoY);
    void setPointName(qint32 lngIndex, const QString& strNewName);
    QString PointName(qint32 lngIndex);
    bool Ende() const { return blnEnde_; }
    bool GetInitPos(double& dblGeoX, double& dblGeoY) const;
    bool SetInitPos(double dblGeoX, double dblGeoY);
    void setRoutenName(const QString& name);
    QString RoutenName() const { return strRoutenName_; }
    QString Stand() const { return strStand_; }
    QString RoutenTyp() const { return strRoutenTyp_; }
    bool CheckPoint(double dblGeoXAkt, double dblGeoYAkt, bool& blnInitSchiffsPos);
    void UpdatePixelPos3D();

    // ---- database (tables Routen and Routenpunkte) -------------------------------------------
    // All routes (lngID -1) or the one route, read-only.
    bool dyRouten(modHVX::RecordsetPtr& dy, qint32 lngID);
    bool dyRoutenpunkte(qint32 lngID, modHVX::RecordsetPtr& dy, bool blnInv);
    // Points and route row in one transaction.
    bool DeleteDB(qint32 lngID);
    // Reads the whole stored route first; the object changes only when that succeeded.
    bool LoadDB(qint32 lngID, bool blnInv);
    // Stores the route as a new route (after deleting lngID when lngID >= 0), all in one
    // transaction; lngID gets the new ID, or -1 on failure.
    bool SaveDB(const QString& strBezeichnung, qint32& lngID);

    // ---- route exchange file -----------------------------------------------------------------
    bool ExportToFile(const QString& sFilename, double dblFEinh, const QString& strLEinh);
    bool ImportFromFile(const QString& strFilename, bool blnInv);
    bool ImportFromFile2(const QString& sFilename);
    bool ImportFromFileAlt(const QString& sFilename, const QString& sfilenameNeu);

    ITrack& track() { return *oTrack_; }

signals:
    void DataChanged();

private:
    void AfterEdit();
    void Redraw(qint32 aktiv, bool updateView);
    // Appends the points as LoadDB and ImportFromFile do: one DataChanged per point, one
    // drawing at the end.
    void AppendAll(const std::vector<routes::RouteFilePoint>& points);
    void RefuseFile();

    routes::RouteObjectEnv env_;
    std::unique_ptr<ITrack> oTrack_;
    modHVX::ConnectionPtr conDB_;
    QString strRoutenTyp_;
    qint32 lngSelectedPoint_ = -1;
    qint32 lngPointNext_ = 0;
    bool blnEnde_ = false;
    QString strRoutenName_;
    QString strStand_;
    bool blnStartSeite_ = false;
    double dblInitX_ = 0.0, dblInitY_ = 0.0;
    bool blnInitPos_ = false;
    bool deferRedraw_ = false;
};
