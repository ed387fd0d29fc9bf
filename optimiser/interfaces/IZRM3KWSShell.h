// What the main program uses of the route optimiser. Its events (KWSRuntimeError,
// KWSOptimizerFinished, Optimiere) are signals of the object returned by eventSource().
#pragma once

class QObject;
class clsZRM3Cfg;

#include <QtGlobal>

namespace helmshell {

class IZRM3KWS {
public:
    virtual ~IZRM3KWS() = default;
    // Keeps the configuration object, opens the inland database when there is one.
    virtual bool Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) = 0;
    // Loads the waterway network once; the main program does not look at the result.
    virtual bool InitNetzwerk() = 0;
    virtual QObject* eventSource() = 0;
};

}  // namespace helmshell
