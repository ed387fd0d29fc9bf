// What the main program and the inland windows use of the route optimiser. Its events are the
// signals of the KWSEvents object returned by eventSource(); they are raised synchronously,
// inside the calls that cause them.
#pragma once

#include "optimiser/interfaces/KWSEvents.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <vector>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3KWS {
public:
    virtual ~IZRM3KWS() = default;
    // Keeps the configuration object, opens the inland database when there is one.
    virtual bool Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) = 0;
    // Loads the waterway network once; the main program does not look at the result.
    virtual bool InitNetzwerk() = 0;
    // Shortest route through the given waterway points, on the calling thread; raises Optimiere
    // during the search and KWSOptimizerFinished at its end, both before it returns.
    virtual bool StartKWS(std::vector<qint32>& alngPunkteID, QDateTime& datStartZeitInit) = 0;
    // Sets the cancel flag that a running route or radius search reads at its next yield.
    virtual void BreakOptimierer(bool blnValue) = 0;
    // The last search's route: its legs as from and to point ids, and the start time.
    virtual bool GetOptimizerResult(std::vector<qint32>& alngPunkteID, std::vector<qint32>& alngVonPktID,
                                    std::vector<qint32>& alngNachPktID, QDateTime& datStart) = 0;
    // Radius search from point lngPunktStart for objects of type strTyp ("S", "H", "T") within
    // lngUmkreis km of waterway distance.
    virtual bool StartUmkreisSuche(qint32 lngPunktStart, const QString& strTyp, qint32 lngUmkreis) = 0;
    // The last radius search's point ids and distances in km, in the order found; the count.
    virtual qint32 GetUmkreisSucheResult(std::vector<qint32>& alngPunkteID, std::vector<double>& adblStrecke) = 0;
    virtual KWSEvents* eventSource() = 0;
};

}  // namespace helmshell
