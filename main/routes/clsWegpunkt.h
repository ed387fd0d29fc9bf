// The one active waypoint of the navigation view, a single point with a name kept in a
// one-point track of the chart automat (track 1). A waypoint named "Anker / MOB" (text 1) is the
// anchor / man-over-board point. The object stores the waypoint in table Wegpunkte of the
// waypoint and route database, loads waypoints from it, and writes and reads the waypoint
// exchange file "wp.txt".
//
// Numbers: the man-over-board row is the own row 0; every other own point gets
// max(9999, highest own number) + 1, so that own numbers never meet the catalogue numbers below
// 10000. Imported points are numbered on from max(9999, highest number left in the table) + 1.
//
// DataChanged is raised by SetPoint, DelPoint and Reset (and so by a successful Load or Save).
#pragma once

#include "main/routes/RouteObjectEnv.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/Database.h"

#include <QObject>
#include <QString>

#include <memory>

class clsWegpunkt final : public QObject, public helmshell::IWegpunkt {
    Q_OBJECT
public:
    explicit clsWegpunkt(routes::RouteObjectEnv env, QObject* parent = nullptr);
    ~clsWegpunkt() override;

    // ---- IWegpunkt (see there) ---------------------------------------------------------------
    void setConDB(const modHVX::ConnectionPtr& con) override { conDB_ = con; }
    bool Create(bool blnShowIn3d) override;
    void Delete() override;
    void Reset() override;
    bool SetPoint(double dblGeoX, double dblGeoY, const QString& strName) override;
    // Deletes point 0 whatever the index says.
    bool DelPoint(qint32 lngIndex) override;
    qint32 NoPoint() override;
    bool Active() override { return NoPoint() > 0; }
    // Point 0; dblRWK and dblDistanz stay untouched.
    bool GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY, qint32& lngNummer,
                      QString& strName, double& dblRWK, double& dblDistanz) override;
    qint32 SearchPoint(double dblxPix, double dblyPix) override;
    void UpdatePixelPos3D() override;
    bool IsMOB() const override { return blnIsMOB_; }
    bool WPChanged() const override { return blnWPChanged_; }
    void setWPChanged(bool v) override { blnWPChanged_ = v; }
    bool GetInitPos(double& dblGeoX, double& dblGeoY) const override;
    bool SetInitPos(double dblGeoX, double dblGeoY) override;
    // A number without a row, or a failure, changes nothing.
    void Load(qint32 lngID) override;
    // Asks text 1462 before it overwrites a self-made point at the same place; takes its
    // number and writes in one transaction.
    bool Save(const QString& strNameNew, qint32 lngKatalog, const QString& strKatalog,
              bool blnMOB) override;
    // The own waypoints into the exchange file (written under a temporary name, then renamed).
    bool ExportToFile(const QString& strFilename) override;
    // Replaces all own waypoints by the file's points: the whole file is read and checked
    // first, then deletion and inserts run in one transaction.
    bool ImportFromFile(const QString& strFilename) override;
    QObject* eventSource() override { return this; }

    ITrack& track() { return *oTrack_; }

signals:
    void DataChanged();

private:
    void AfterChange();

    routes::RouteObjectEnv env_;
    std::unique_ptr<ITrack> oTrack_;
    modHVX::ConnectionPtr conDB_;
    bool blnIsMOB_ = false;
    bool blnWPChanged_ = false;
    double dblInitX_ = 0.0, dblInitY_ = 0.0;
    bool blnInitPos_ = false;
};
