// Calibration and tiling of one scanned Mercator chart: two reference points calibrate the
// whole chart through GeoPixel, the image is divided into tiles of 512 x 512 pixels, each tile
// is calibrated on its own, and the tiles are entered into the chart database ("Karten") with
// their neighbour relations ("Nachbarn"), optionally after moving the shared tile edges onto
// their common mean.
//
// Order of use: Quellbilddaten; the properties (Kartenname, Massstab, Kartensatz, Kartendatum,
// Projektion); SetRP for both points; BerechnungKachelparameter(-1); PruefenKacheldaten;
// EintragenKachel(db, -1); EintragenNachbarschaft(db, ...).
//
// GeoPixel holds one calibration for the whole process: one instance at a time.
#pragma once

#include "support/Database.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

class clsZRM3Cfg;

namespace ChartImport {

// Texts of ours.
constexpr qint32 kTextMassstabFehlt = 1831;  // the chart's scale is not set

struct Referenzpunkt {
    double dblLg = 0, dblBg = 0;
    qint32 lngX = 0, lngY = 0;
    bool blnFlag = false;
};

struct Kachel {
    QString Kachelname;
    qint32 ID = 0;
    qint16 Zeile = 0, Spalte = 0;
    qint32 GroesseXinPix = 0, GroesseYinPix = 0;
    qint16 Status = 0;
    double GeoBreiteOL = 0, GeoLaengeOL = 0, GeoBreiteUR = 0, GeoLaengeUR = 0;
    double KorrBreiteOL = 0, KorrLaengeOL = 0, KorrBreiteUR = 0, KorrLaengeUR = 0;
    double KonstKO = 0, GradproPixelWO = 0, Abweichung = 0;
    qint32 Massstab = 0, MassstabTausend = 0;
    double SuedrandBreiteinPix = 0;
};

struct Gesamtkartendaten {
    double GeoLaengeOL = 0, GeoLaengeUR = 0, GeoBreiteUR = 0, GeoBreiteOL = 0;
    double KonstKO = 0, GradproPixelWO = 0, Abweichung = 0;
    qint32 Massstab = 0, MassstabTausend = 0;
};

class clsKartenimport {
public:
    explicit clsKartenimport(clsZRM3Cfg& cfg);

    // Public fields for the user of the class (no operation reads them).
    QString sKartenpfad, sBildName, sBildNameOhnePfad;
    bool bButenkarte = false;
    QString sQuellkarte, sSatzname;

    void Quellbilddaten(const QString& strDateiname, double dblDpi, qint32 lngW, qint32 lngH,
                        bool blnButenkarte);

    QString Kartenname() const { return kartenname_; }
    void setKartenname(const QString& v) { kartenname_ = v; }
    // 0 while no scale was set.
    qint32 Massstab() const;
    void setMassstab(qint32 v) { massstab_ = QString::number(v); }
    QString Kartensatz() const { return kartensatz_; }
    void setKartensatz(const QString& v) { kartensatz_ = v; }
    QString Kartendatum() const { return kartendatum_; }
    void setKartendatum(const QString& v) { kartendatum_ = v; }
    QString Projektion() const { return projektion_; }
    void setProjektion(const QString& v) { projektion_ = v; }

    qint32 Kachelindex(qint32 lngX, qint32 lngY) const;
    // An index outside the tile list throws std::out_of_range.
    qint16 Kachelstatus(qint32 lngIndex) const { return kacheln_.at(size_t(lngIndex)).Status; }
    void setKachelstatus(qint32 lngIndex, qint16 v) { kacheln_.at(size_t(lngIndex)).Status = v; }
    QString Kachelname(qint32 lngIndex) const { return kacheln_.at(size_t(lngIndex)).Kachelname; }

    void ResetRP();
    bool IsRP(qint32 lngX, qint32 lngY, qint16& intIdx) const;
    bool SetRP(qint16 intIdx, qint32 lngX, qint32 lngY, double dblLg, double dblBg);
    bool DeleteRP(qint16 intIdx);
    bool GetRP(qint16 intIdx, bool& blnFlag, qint32& lngX, qint32& lngY, double& dblLg,
               double& dblBg) const;

    bool Berechnung_Gesamtkartenparameter();
    bool GetKoordinates(qint32 lngX, qint32 lngY, double& dblLg, double& dblBg) const;
    bool BerechnungKachelparameter(qint32 lngIndex);
    qint32 PruefenKacheldaten() const;

    bool EintragenKachel(const modHVX::ConnectionPtr& db, qint32 lngIndex);
    bool EintragenNachbarschaft(const modHVX::ConnectionPtr& db, bool blnRandkorrektur);

    // For the tests and a front end.
    qint16 intAnzahlRP() const { return anzahlRP_; }
    qint32 lngKachelnX() const { return kachelnX_; }
    qint32 lngKachelnY() const { return kachelnY_; }
    const std::vector<Kachel>& Kacheln() const { return kacheln_; }
    const Gesamtkartendaten& Gesamtkarte() const { return gesamt_; }
    // The largest edge shift of the last border correction, in percent of the tile's extent.
    double LetzteKorrektur() const { return letzteKorrektur_; }
    // Above this shift (percent) the border correction asks first.
    static constexpr double kKorrekturWarnschwelle = 5.0;

private:
    QString Text(qint32 id) const;
    Referenzpunkt& rp(qint16 idx);
    const Referenzpunkt& rp(qint16 idx) const;
    void zaehleRP();
    bool kachelEintragen(const modHVX::ConnectionPtr& db, Kachel& t);
    bool Randkorrektur(const modHVX::ConnectionPtr& db);
    void datenbankFehler(const modHVX::ConnectionPtr& db, qint32 textId);

    clsZRM3Cfg& cfg_;
    QStringList texte_;
    Referenzpunkt rp_[2];
    qint16 anzahlRP_ = 0;
    QString dateiname_ = QStringLiteral("0");
    qint32 w_ = 0, h_ = 0;
    double dpi_ = 0;
    bool butenkarte_ = false;
    qint32 kachelnX_ = 0, kachelnY_ = 0;
    Gesamtkartendaten gesamt_;
    bool parameterGueltig_ = false;
    std::vector<Kachel> kacheln_;
    QString kartenname_, kartensatz_, kartendatum_, projektion_, massstab_;
    double letzteKorrektur_ = 0;
};

// The chart name of a source file: its file name (after the last "\", "/" or ":") cut before
// its first point.
QString KartennameAusDatei(const QString& datei);

}  // namespace ChartImport
