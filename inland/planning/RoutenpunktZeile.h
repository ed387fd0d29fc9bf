// One waterway point as the planning and storage lists show it: read from V_ROUTE_DETAILLIERT.
#pragma once

#include "support/Database.h"

#include <QString>

namespace zrm3kanal {

struct RoutenpunktZeile {
    qint32 lngPunkteID = 0;
    QString kmText;          // official km "0.0", "-----" without one
    bool kmFett = false;     // DokuKMOrig
    double dblBg = 0, dblLg = 0;
    QString breite, laenge;  // degrees and minutes
    QString kanalBez, typenBez;
    QString bezeichnung;     // the waterway branched to at a junction ("A"), else the object's name
    QString kanalID;
};

// False when the view cannot be opened or does not hold the point.
bool LiesRoutenpunkt(const modHVX::ConnectionPtr& conKanal, qint32 lngPunkteID, RoutenpunktZeile& zeile);

}  // namespace zrm3kanal
