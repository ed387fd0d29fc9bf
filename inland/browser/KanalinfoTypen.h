// The records of the inland information window and the small rules over them that the lists
// share: a visited position of the objects view, a coarse point of the optimised route, the
// route mark of a row, membership in the list of route point ids.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace zrm3kanal {

// One position of the objects view: the waterway, its point and the route mark (the number of
// the route point last passed, -1 for none).
struct typVorheriger {
    qint32 lngKanalID = 0;
    QString strKanalBez;
    qint32 lngPunkteID = 0;
    qint32 lngRoutenMarke = -1;
    double dblLg = 0;
    double dblBg = 0;
};

// One coarse point (segment end) of the optimised route.
struct typRouteGrob {
    qint32 lngNumGrob = 0;
    qint32 lngPunkteID = 0;
    qint32 lngKanalID = 0;
    qint32 lngPunkteIDNach = 0;
    qint32 lngKanalIDNach = 0;
};

// The route mark that a junction row carries in its column-1 cell data: a number as it is, the
// largest of numbers joined by "|", -1 for an empty cell.
qint32 RoutenMarkeAusZelle(const QVariant& zelle);

// True when the id is one of the ids of the ", "-joined list (membership, not a part of a text).
bool IstRoutenPunkt(const QString& strRoutenPunkte, qint32 lngPunkteID);

// True when any element equals the value.
void InListe(const std::vector<qint32>& alngNummern, qint32 lngWert, bool& blnGefunden);

}  // namespace zrm3kanal
