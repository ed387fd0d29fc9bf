// What the main program uses of the inland component. Its events are the signals of the
// KanalEvents object returned by eventSource(), raised synchronously.
#pragma once

#include "inland/interfaces/KanalEvents.h"

#include "support/Database.h"

#include <QDateTime>
#include <QString>

#include <vector>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3KWS;
class IZRM3QGF;

class IZRM3Kanal {
public:
    virtual ~IZRM3Kanal() = default;
    virtual bool Init(clsZRM3Cfg& objZRM3Cfg, IZRM3KWS* objZRM3KWS, IZRM3QGF* objZRM3QGF) = 0;
    // The waypoint and route database connection that keeps the planned inland routes.
    virtual void setConWPundRoutenDB(const modHVX::ConnectionPtr& con) = 0;
    virtual bool Kanalinfo(bool& blnPos, double& dblInitLg, double& dblInitBg,
                           bool blnAllowRefBack, bool blnStartWithRoute) = 0;
    virtual bool KanalkatalogWahl(bool& blnChange) = 0;
    virtual bool RoutenPlanung(double& dblLgInit, double& dblBgInit, bool& blnValidInit,
                               bool* blnNeuZeichnen = nullptr, bool* blnPrintOnly = nullptr) = 0;
    virtual bool RoutenPlanungAus() = 0;
    virtual bool SetRouteGeplant(std::vector<qint32>& alngPunkteID) = 0;
    // What the main window's handlers call (chart pick, optimiser result, progress).
    // The nearest waterway point within the capture range (0 means 200); the optional values
    // keep the caller's where the database holds none.
    virtual bool NaechsterPunkt(double dblInitLg, double dblInitBg, double dblInitFangbereich,
                                qint32& lngKanalID, QString& strKanalBez, qint32& lngPunkteID, double& dblLg,
                                double& dblBg, double& dblEntfernung, double* dblAmtlKM = nullptr,
                                double* dblVMax = nullptr, double* dblTiefe = nullptr) = 0;
    virtual bool PositionNaechsterPunkt(double dblInitLg, double dblInitBg, double dblInitFangbereich,
                                        double& dblLg, double& dblBg, qint32* lngPunkteID = nullptr) = 0;
    virtual bool SetPktNeuRouteGeplant(qint32 lngId) = 0;
    virtual bool SetRouteOptimiert(const std::vector<qint32>& alngPktIDVon,
                                   const std::vector<qint32>& alngPktIDNach, const QDateTime& datStart) = 0;
    virtual bool DeleteRouteOptimiert() = 0;
    virtual void ShowStatus(bool blnShow, const QString& strText = {}, qint32 lngValue = 0,
                            qint32 lngMaxValue = 0, qint32 lngValue2 = 0, qint32 lngMaxValue2 = 0,
                            const QString& strText2 = {}) = 0;
    virtual KanalEvents* eventSource() = 0;
};

}  // namespace helmshell
