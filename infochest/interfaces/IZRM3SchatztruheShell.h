// What the main program uses of the information chest.
#pragma once

#include <QString>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3QGF;

class IZRM3Schatztruhe {
public:
    virtual ~IZRM3Schatztruhe() = default;
    virtual bool Init(clsZRM3Cfg& oZRM3Cfg, IZRM3QGF* oZRM3QGF) = 0;
    // Reference page intTyp (1 to 8, 10, 11) as a modal picture window.
    virtual bool ShowHilfe(qint16& intTyp) = 0;
    virtual bool ShowHilfeWetterkarte(qint32 intAktKatalog, const QString& strKatalogname) = 0;
    virtual bool ShowAbout(const QString& strStandKarten, const QString& strStandProgramm) = 0;
};

}  // namespace helmshell
