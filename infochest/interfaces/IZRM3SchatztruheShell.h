// The information chest as the main program holds it: reference pages, the weather and radio
// pages of a chart catalogue and the about box, each in a modal window. The component's class
// clsZRM3Schatztruhe implements it.
#pragma once

#include <QString>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3QGF;

class IZRM3Schatztruhe {
public:
    virtual ~IZRM3Schatztruhe() = default;
    // Keeps the configuration, the picture loader and the configuration's picture folder;
    // true when set up.
    virtual bool Init(clsZRM3Cfg& oZRM3Cfg, IZRM3QGF* oZRM3QGF) = 0;
    // Reference page intTyp (1 to 8, 10, 11) in the modal help window; always false.
    virtual bool ShowHilfe(qint16& intTyp) = 0;
    // The radio-station page of a chart catalogue (1 and 2 have one); always false.
    virtual bool ShowHilfeSender(qint16 intAktKatalog, const QString& strKatalogname) = 0;
    // The weather page of a chart catalogue (1 and 2 have one); always false.
    virtual bool ShowHilfeWetterkarte(qint16 intAktKatalog, const QString& strKatalogname) = 0;
    // The about box with the program version and the chart status; always false.
    virtual bool ShowAbout(const QString& strStandKarten, const QString& strStandProgramm) = 0;
};

}  // namespace helmshell
