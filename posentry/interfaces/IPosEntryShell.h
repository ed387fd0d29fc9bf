// What the main program uses of the position-entry component.
#pragma once

#include <QString>

class QObject;
class clsZRM3Cfg;

namespace helmshell {

class IPosEntry {
public:
    virtual ~IPosEntry() = default;
    // Keeps the configuration object for the windows; no result.
    virtual void Init(clsZRM3Cfg& objConfig) = 0;
    // "GRAD" or "GK" entry window, modal; true and new values only when confirmed.
    virtual bool Positionseingabe(bool blnInit, const QString& strKoordSysten, double& dblLg,
                                  double& dblBg) = 0;
    // The component's object, handed on to the GPS component's monitor window.
    virtual QObject* object() = 0;
};

}  // namespace helmshell
