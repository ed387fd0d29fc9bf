// The public records of the inland component: one row of the planning window and one record
// of the detailed optimised route.
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace zrm3kanal {

struct typRoute {
    qint32 lngPunkteID = 0;
    double dblLg = 0;
    double dblBg = 0;
};

struct typRouteOptimiert {
    qint32 lngNumGrob = 0;
    qint32 lngNumDetaills = 0;
    qint32 lngPunkteID = 0;
    QString strTypID;
    QString strTypBez;
    qint32 lngKanalID = 0;
    QString strKanal;
    QString strBezeichnung;
    QString strBgDez;
    QString strLgDez;
    double dblBgDez = 0;
    double dblLgDez = 0;
    qint32 lngDetailsRecordsetID = 0;
    double dblStrecke = 0;
    QDateTime datZeitAn;
    QDateTime datZeitAb;
    QString strNB;
    QString strSR;
    double dblDokuKM = 0;
    bool blnDokuKMOrig = false;
    qint32 lngKanalIDNach = 0;
    qint32 lngPunkteIDNach = 0;
    double dblWartezeit = 0;
    double dblDauer = 0;
    double dblDurchgangszeit = 0;
    bool blnPunktRouteGrob = false;
    qint32 lngAnzahlSchleusen = 0;
    qint32 lngAnzahlBruecken = 0;
};

}  // namespace zrm3kanal
