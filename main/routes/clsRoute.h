// One route: an ordered list of points (position, number, name) kept in a track of the chart
// automat, so that the 3D chart shows the route whenever it changes. Besides editing, point and
// leg data and the total length, the route object carries route guidance: the active point
// (the one steered to), the start position, the finished flag and the passing test CheckPoint.
// It stores routes in the waypoint and route database and reads and writes route exchange files.
//
// Positions are WGS 84 degrees, longitude first. Editing never changes the active index.
// DataChanged is raised by AddPoint, DelPoint, EditPointPosition, PointName (existing point),
// RoutenName and Reset. Between BeginChange and EndChange these are one change: the route is
// drawn and DataChanged raised once, at the end. LoadDB and ImportFromFile are one change each.
#pragma once

#include "main/routes/RouteExchangeFile.h"
#include "main/routes/RouteObjectEnv.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/Database.h"

#include <QObject>
#include <QString>

#include <memory>

class clsRoute final : public QObject, public helmshell::IRoute {
    Q_OBJECT
public:
    explicit clsRoute(routes::RouteObjectEnv env, QObject* parent = nullptr);
    ~clsRoute() override;

    // ---- IRoute (see there) ------------------------------------------------------------------
    void setConDB(const modHVX::ConnectionPtr& con) override { conDB_ = con; }
    bool Create(qint32 lngNr, const QString& strRoutenTyp, bool blnShowIn3d) override;
    bool Delete() override;
    void Reset() override;
    void BeginChange() override;
    void EndChange() override;
    bool AddPoint(double dblGeoX, double dblGeoY, qint32 lngIndexAfter,
                  const QString& strName) override;
    bool DelPoint(qint32 lngIndex) override;
    bool EditPointPosition(qint32 lngIndex, double dblGeoX, double dblGeoY) override;
    qint32 NoPoint() override;
    bool Active() override { return NoPoint() > 0; }
    bool GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY, qint32& lngNummer,
                      QString& strName, double& dblRWK, double& dblDistanz) override;
    QString PointName(qint32 lngIndex) override;
    void setPointName(qint32 lngIndex, const QString& strNewName) override;
    QString RoutenName() const override { return strRoutenName_; }
    void setRoutenName(const QString& name) override;
    QString Stand() const override { return strStand_; }
    void Distance(double& dblDistanz, qint32& lngAnzahl, qint32 lngStartPktRechnung) override;

    qint32 SearchPoint(double dblxPix, double dblyPix) override;
    bool PointOnRoute(double dblxPix, double dblyPix, qint32& lngPointIndexBefore) override;
    qint32 SelectedPoint() const override { return lngSelectedPoint_; }
    void setSelectedPoint(qint32 v) override { lngSelectedPoint_ = v; }
    void UpdatePixelPos3D() override;

    qint32 PointNext() override { return lngPointNext_ < 0 ? 0 : lngPointNext_; }
    void SetPointNext(qint32 lngIndex, double dblXAkt, double dblYAkt) override;
    bool Ende() const override { return blnEnde_; }
    bool CheckPoint(double dblGeoXAkt, double dblGeoYAkt, bool& blnInitSchiffsPos) override;
    bool GetInitPos(double& dblGeoX, double& dblGeoY) const override;
    bool SetInitPos(double dblGeoX, double dblGeoY) override;

    // Tables Routen and Routenpunkte. DeleteDB and SaveDB run as one transaction each; LoadDB
    // reads the whole stored route first and changes the object only when that succeeded.
    bool dyRouten(modHVX::RecordsetPtr& dy, qint32 lngID) override;
    bool dyRoutenpunkte(qint32 lngID, modHVX::RecordsetPtr& dy, bool blnInv) override;
    bool DeleteDB(qint32 lngID) override;
    bool LoadDB(qint32 lngID, bool blnInv) override;
    bool SaveDB(const QString& strBezeichnung, qint32& lngID) override;
    QString DbFehler() const override { return dbFehler_; }

    // The route exchange file (written under a temporary name and renamed; a refused file shows
    // texts 1316 / 1317 and stores nothing).
    bool ExportToFile(const QString& sFilename, double dblFEinh, const QString& strLEinh) override;
    bool ImportFromFile(const QString& strFilename, bool blnInv) override;
    bool ImportFromFile2(const QString& sFilename) override;
    bool ImportFromFileAlt(const QString& sFilename, const QString& sfilenameNeu) override;

    // The route table on the printer (landscape, millimetres, Arial 12); a route without a name
    // is titled and named "nichtgespeicherte Route". Ends with text 540, or, when the printer
    // fails, aborts the whole job and shows text 1720 instead.
    bool Drucken() override;

    QObject* eventSource() override { return this; }
    QString RoutenTyp() const { return strRoutenTyp_; }

    ITrack& track() { return *oTrack_; }

signals:
    void DataChanged();

private:
    // Keeps why the database operation failed (dbFehler_); false.
    bool dbGescheitert();
    void AfterEdit();
    void Redraw(qint32 aktiv, bool updateView);
    // DataChanged now, or at the end of the change that is running.
    void Changed(bool redraw);
    // Appends the points as LoadDB and ImportFromFile do: one change.
    void AppendAll(const std::vector<routes::RouteFilePoint>& points);
    void RefuseFile();

    routes::RouteObjectEnv env_;
    std::unique_ptr<ITrack> oTrack_;
    modHVX::ConnectionPtr conDB_;
    QString dbFehler_;   // why the last DeleteDB or SaveDB failed
    QString strRoutenTyp_;
    qint32 lngSelectedPoint_ = -1;
    qint32 lngPointNext_ = 0;
    bool blnEnde_ = false;
    QString strRoutenName_;
    QString strStand_;
    bool blnStartSeite_ = false;
    double dblInitX_ = 0.0, dblInitY_ = 0.0;
    bool blnInitPos_ = false;
    int changeDepth_ = 0;        // open BeginChange calls
    bool changed_ = false;       // something changed within them
    bool redrawPending_ = false; // ... that asks for the drawing of the edits
};
