// The configuration object as the main program creates and starts it: Init with the
// client-application code and the program folder, the data-basis choice, and the object itself
// for everything else (its public fields and operations are read directly).
#pragma once

#include <QString>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3CfgObjekt {
public:
    virtual ~IZRM3CfgObjekt() = default;
    // true when the settings file was read and the user-data folders exist.
    virtual bool Init(qint16 intClientApp, const QString& strAppRootPath) = 0;
    // The data-basis choice: 1 go on, 2 evaluation, 3 archive, 4 load an archive, -1 end; the
    // editions without a choice return 1 at once.
    virtual qint16 AuswahlDatenbasis() = 0;
    // The configuration object that goes to every component's Init.
    virtual clsZRM3Cfg& cfg() = 0;
};

}  // namespace helmshell
