// What the main program uses of the chart automat: the chart database (open, close, charts
// present), the chart set's parameters and catalogue, the display of the tile field with its
// overlays, the camera, and the length and speed units of the chart set.
//
// Positions are WGS 84 degrees with the longitude first. The main program holds one instance
// for the whole run (created again only by the data-basis loop of the start-up).
#pragma once

#include <QString>

#include <vector>

class QObject;
class QWidget;
class clsZRM3Cfg;

namespace helmshell {

class IKartenautomat {
public:
    virtual ~IKartenautomat() = default;

    // Opens the chart database (read-only when asked) and reads the chart set's system and the
    // active scales. The workgroup file and login are passed on, never shown or logged.
    virtual bool Init(const QString& strDatabasefile, const QString& strDatabaseworkgroupfile,
                      const QString& strDatabaseuser, const QString& strDatabasepassword,
                      bool blnDatabaseReadOnly, clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) = 0;
    // false closes the chart database (true); true reopens it and says whether that worked.
    virtual bool ChangeDatabaseState(bool blnOpen) = 0;
    // At least one active chart is installed.
    virtual bool KartenVorhanden() = 0;
    virtual void setKartenpfad(const QString& strPfad) = 0;
    virtual qint32 SystemGeoParam(qint16& intKoordinatensystem, qint16& intBezugssystem,
                                  qint16& intLaengeneinheit) = 0;
    virtual void SetzeScreenParameter(qint32 lngDCWidth, qint32 lngDCHeight) = 0;
    virtual bool SetzeKatalogNr(qint32 lngNr) = 0;
    virtual bool KatalogkartenParameter(qint32& lngKatalogNr, QString& strKatalogBild,
                                        QString& strKatalogRef, double& dblWGS84Lg,
                                        double& dblWGS84Bg, qint32& lngMassstab,
                                        QString* strKatalogName = nullptr) = 0;
    virtual bool Kartenkatalog(qint32& lngKatalogNr) = 0;
    virtual QString Katalogname() = 0;
    virtual qint32 Katalognummer() = 0;
    virtual QString AktStand() = 0;
    virtual qint32 MinMassatabAnPosition(double dblWGS84Lg, double dblWGS84Bg) = 0;
    // Loads the tile field at the position: lngSollMassstab -1 the automat's own choice of
    // chart, -2 the catalogue's overview chart, -3 the next chart of the current scale, > 0 a
    // chart of about that scale. Result: the tiles of the new field, 0 or -1 when none was
    // loaded; the outs are written only when a field was loaded.
    virtual qint32 KachelfeldLaden(double dblWGS84Lg, double dblWGS84Bg, qint32 lngSollMassstab,
                                   qint32& lngXPixPos, qint32& lngYPixPos,
                                   QString& strReferenzkachel, qint32& lngMassstab,
                                   qint32& lngAnzahlKartenM, qint32& lngMassstabVor,
                                   qint32& lngMassstabNach, qint32& lngAufloesung,
                                   qint32& lngAufloesungVor, qint32& lngAufloesungNach,
                                   qint16& intLaengeneinheit)
    {
        (void)dblWGS84Lg, (void)dblWGS84Bg, (void)lngSollMassstab, (void)lngXPixPos,
            (void)lngYPixPos, (void)strReferenzkachel, (void)lngMassstab, (void)lngAnzahlKartenM,
            (void)lngMassstabVor, (void)lngMassstabNach, (void)lngAufloesung,
            (void)lngAufloesungVor, (void)lngAufloesungNach, (void)intLaengeneinheit;
        return -1;
    }
    virtual bool KarteAnzeigen(qint32& lngM_Anzeige) = 0;
    virtual void KeinGPSAnzeigen(bool blnAnzeigen, QWidget* pb) = 0;
    virtual void Peilungslinie(qint16 intNum, bool blnAktiv, bool blnVisible, double dblRWK,
                               double dblLgWGS84, double dblBgWGS84, qint32 lngFarbe) = 0;
    virtual void HistorieReset() = 0;
    virtual void setHistorieAnzeige(qint32 lngWert) = 0;
    virtual void setKanalVektordarstellung(bool blnAn) = 0;
    virtual void setPhi(double dblPhi) = 0;
    virtual double Alpha() = 0;
    virtual void setAlpha(double dblAlpha) = 0;
    virtual void PositionVerschiebenLBeta(double dblDeltaL, double dblRichtung,
                                          double& dblWGS84Lg, double& dblWGS84Bg) = 0;
    virtual double SmInLaengenwert(double dblSm, QString& strEinheit) = 0;
    virtual double LaengenwertInSm(double dblL) = 0;
    virtual double KnInGeschwindigkeitswert(double dblKn, QString& strEinheit) = 0;
    // Areas in square metres: index n covered n + 1 times (9 entries, the last stays 0).
    virtual bool FlaecheCalc(std::vector<double>& adblFlaecheBef, double& dblScanFlaeche) = 0;
};

}  // namespace helmshell
