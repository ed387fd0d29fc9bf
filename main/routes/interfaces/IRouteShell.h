// The route and waypoint objects of the main program: the sea route, the displayed inland route
// and the routes of the dialogs (IRoute), and the single active waypoint, which is also the
// man-over-board point (IWegpunkt). Their points are drawn as tracks of the chart automat; each
// raises DataChanged (a signal of eventSource()) after every change. A route's edits between
// BeginChange and EndChange (a load, an import) are one change: drawn and raised once.
//
// Positions are WGS 84 degrees, longitude first. Indices count from 0, point numbers from 1.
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
    // Creates the route's track with number lngNr + 2; strRoutenTyp "SEE", "KANAL" or "TEMP".
    virtual bool Create(qint32 lngNr, const QString& strRoutenTyp, bool blnShowIn3d) = 0;
    // Removes the track from the scene; no selected and no active point.
    virtual bool Delete() = 0;
    // Removes all points and the active point, empties the name, redraws, DataChanged.
    virtual void Reset() = 0;
    // The edits from BeginChange to the matching EndChange (the pairs nest) are one change: the
    // route is drawn once and DataChanged raised once, at the outermost EndChange, and only when
    // something changed in between. RouteChange below keeps the pair.
    virtual void BeginChange() = 0;
    virtual void EndChange() = 0;

    // ---- points --------------------------------------------------------------------------------
    // Inserts a point after lngIndexAfter (a negative index or one from NoPoint on appends).
    virtual bool AddPoint(double dblGeoX, double dblGeoY, qint32 lngIndexAfter,
                          const QString& strName) = 0;
    virtual bool DelPoint(qint32 lngIndex) = 0;
    // Moves a point and keeps its name.
    virtual bool EditPointPosition(qint32 lngIndex, double dblGeoX, double dblGeoY) = 0;
    virtual qint32 NoPoint() = 0;
    virtual bool Active() = 0;
    // Position, number and name of the point, course and length of the leg to the next one
    // (0 and 0 for the last point); false with the outs untouched outside the route.
    virtual bool GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY, qint32& lngNummer,
                              QString& strName, double& dblRWK, double& dblDistanz) = 0;
    virtual QString PointName(qint32 lngIndex) = 0;
    virtual void setPointName(qint32 lngIndex, const QString& strNewName) = 0;
    virtual QString RoutenName() const = 0;
    virtual void setRoutenName(const QString& strRoutenNameNew) = 0;
    // The date stamp text "dd.mm.yyyy hh:nn:ss" of a saved or loaded route.
    virtual QString Stand() const = 0;
    // Sea miles from point lngStartPktRechnung to the last point; lngAnzahl the point count.
    virtual void Distance(double& dblDistanz, qint32& lngAnzahl, qint32 lngStartPktRechnung) = 0;

    // ---- chart ---------------------------------------------------------------------------------
    virtual qint32 SearchPoint(double dblxPix, double dblyPix) = 0;
    virtual bool PointOnRoute(double dblxPix, double dblyPix, qint32& lngPointIndexBefore) = 0;
    virtual qint32 SelectedPoint() const = 0;
    virtual void setSelectedPoint(qint32 lngIndex) = 0;
    // Sends the track to the scene again after the chart moved (active point highlighted).
    virtual void UpdatePixelPos3D() = 0;

    // ---- guidance ------------------------------------------------------------------------------
    // The active index; 0 while none is active.
    virtual qint32 PointNext() = 0;
    virtual void SetPointNext(qint32 lngIndex, double dblXAkt, double dblYAkt) = 0;
    virtual bool Ende() const = 0;
    // True when the ship at the position has passed the active point.
    virtual bool CheckPoint(double dblGeoXAkt, double dblGeoYAkt, bool& blnInitSchiffsPos) = 0;
    virtual bool GetInitPos(double& dblGeoX, double& dblGeoY) const = 0;
    virtual bool SetInitPos(double dblGeoX, double dblGeoY) = 0;

    // ---- database ------------------------------------------------------------------------------
    virtual bool dyRouten(modHVX::RecordsetPtr& dy, qint32 lngID) = 0;
    virtual bool dyRoutenpunkte(qint32 lngID, modHVX::RecordsetPtr& dy, bool blnInv) = 0;
    virtual bool DeleteDB(qint32 lngID) = 0;
    virtual bool LoadDB(qint32 lngID, bool blnInv) = 0;
    virtual bool SaveDB(const QString& strBezeichnung, qint32& lngID) = 0;
    // Why the last DeleteDB or SaveDB failed, as the database layer words it ("" after one
    // that succeeded).
    virtual QString DbFehler() const = 0;

    // ---- route exchange file -------------------------------------------------------------------
    virtual bool ExportToFile(const QString& sFilename, double dblFEinh, const QString& strLEinh) = 0;
    virtual bool ImportFromFile(const QString& strFilename, bool blnInv) = 0;
    virtual bool ImportFromFile2(const QString& sFilename) = 0;
    virtual bool ImportFromFileAlt(const QString& sFilename, const QString& sfilenameNeu) = 0;

    // ---- print ---------------------------------------------------------------------------------
    // Prints the route table on the printer; false when no printer is installed or the printout
    // failed (then nothing is left printed and a message says so).
    virtual bool Drucken() = 0;

    virtual QObject* eventSource() = 0;
};

// One change of a route for the lifetime of the object (BeginChange ... EndChange).
class RouteChange {
public:
    explicit RouteChange(IRoute& route) : route_(route) { route_.BeginChange(); }
    ~RouteChange() { route_.EndChange(); }
    RouteChange(const RouteChange&) = delete;
    RouteChange& operator=(const RouteChange&) = delete;

private:
    IRoute& route_;
};

class IWegpunkt {
public:
    virtual ~IWegpunkt() = default;
    virtual void setConDB(const modHVX::ConnectionPtr& con) = 0;
    // Creates the waypoint's track (number 1): no point, man-over-board flag false.
    virtual bool Create(bool blnShowIn3d) = 0;
    // Deletes the track from the scene and resets the object; stored rows stay.
    virtual void Delete() = 0;
    // Removes the waypoint, redraws and raises DataChanged.
    virtual void Reset() = 0;
    // Sets or replaces the single point; the name "Anker / MOB" makes it the MOB point.
    virtual bool SetPoint(double dblGeoX, double dblGeoY, const QString& strName) = 0;
    virtual bool DelPoint(qint32 lngIndex) = 0;
    virtual qint32 NoPoint() = 0;
    virtual bool Active() = 0;
    // Position, number and name of the waypoint; false (outs untouched) without one.
    virtual bool GetPointData(qint32 lngIndex, double& dblGeoX, double& dblGeoY, qint32& lngNummer,
                              QString& strName, double& dblRWK, double& dblDistanz) = 0;
    virtual qint32 SearchPoint(double dblxPix, double dblyPix) = 0;
    virtual void UpdatePixelPos3D() = 0;
    virtual bool IsMOB() const = 0;
    virtual bool WPChanged() const = 0;
    virtual void setWPChanged(bool blnNewValue) = 0;
    virtual bool GetInitPos(double& dblGeoX, double& dblGeoY) const = 0;
    virtual bool SetInitPos(double dblGeoX, double dblGeoY) = 0;
    // Table Wegpunkte: loads the point of that number; stores the current point.
    virtual void Load(qint32 lngID) = 0;
    virtual bool Save(const QString& strNameNew, qint32 lngKatalog, const QString& strKatalog,
                      bool blnMOB) = 0;
    // The waypoint exchange file of the own waypoints.
    virtual bool ExportToFile(const QString& strFilename) = 0;
    virtual bool ImportFromFile(const QString& strFilename) = 0;
    virtual QObject* eventSource() = 0;
};

}  // namespace helmshell
