// What the shell uses of the route and waypoint objects of the main window: the sea route and
// the displayed inland route (IRoute) and the single active waypoint, which is also the
// man-over-board point (IWegpunkt). Their points are drawn as tracks of the chart automat; each
// raises DataChanged (a signal of eventSource()) after every change.
#pragma once

#include "support/Database.h"

#include <QString>

class QObject;

namespace helmshell {

class IRoute {
public:
    virtual ~IRoute() = default;
    // The waypoint and route database connection of the route's database operations.
    virtual void setConDB(const modHVX::ConnectionPtr& con) = 0;
    // Creates the route's track with number lngNr + 2; strRoutenTyp "SEE" or "KANAL".
    virtual bool Create(qint32 lngNr, const QString& strRoutenTyp, bool blnShowIn3d) = 0;
    virtual void Reset() = 0;
    // Inserts a point (WGS 84 longitude, latitude) after lngIndexAfter (-1 appends).
    virtual bool AddPoint(double dblGeoX, double dblGeoY, qint32 lngIndexAfter,
                          const QString& strName) = 0;
    virtual qint32 NoPoint() = 0;
    virtual qint32 PointNext() = 0;
    virtual void SetPointNext(qint32 lngIndex, double dblXAkt, double dblYAkt) = 0;
    virtual QObject* eventSource() = 0;
};

class IWegpunkt {
public:
    virtual ~IWegpunkt() = default;
    virtual void setConDB(const modHVX::ConnectionPtr& con) = 0;
    // Creates the waypoint's track (number 1): no point, man-over-board flag false.
    virtual bool Create(bool blnShowIn3d) = 0;
    // Sets or replaces the single point; the name "Anker / MOB" makes it the MOB point.
    virtual bool SetPoint(double dblGeoX, double dblGeoY, const QString& strName) = 0;
    virtual bool Save(const QString& strNameNew, qint32 lngKatalog, const QString& strKatalog,
                      bool blnMOB) = 0;
    virtual qint32 NoPoint() = 0;
    virtual void Reset() = 0;
    // Deletes the track from the scene and resets the object; stored rows stay.
    virtual void Delete() = 0;
    virtual QObject* eventSource() = 0;
};

}  // namespace helmshell
