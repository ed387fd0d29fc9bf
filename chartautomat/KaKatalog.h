// The current catalogue of the chart automat: a chart set is divided into numbered catalogues,
// each with an overview chart (reference tile, scale, frame). The automat keeps one of them as
// the current one; this class holds its record and answers the automat's catalogue members.
//
// Everything is read through the automat's chart-database connection, which the caller passes
// in: the list of catalogues from `Katalog`, the record of one catalogue from `V_Katalog`.
// Failures go as one line into the automat's log ("clsKartenautomat.<member>"); nothing is shown
// to the user except the failure messages of the shared recordset routine.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "support/Database.h"

class clsGeoTransform;
class clsZRM3Cfg;
class frmKatalog;

namespace ka {

// The record of the current catalogue, in the order of its fields.
struct KatalogDatensatz {
    int32_t KatalogNr = 0;
    QString KatalogName;
    QString KatalogBild;        // picture name, passed through unchanged
    QString KatalogRef;         // reference tile of the overview chart
    QString GesamtkartenName;   // the overview chart
    int32_t Massstab = 0;       // its scale
    double LG_OL = 0, BG_OL = 0;  // upper-left corner of the frame (x, y), chart set's system
    double LG_UR = 0, BG_UR = 0;  // lower-right corner
    double MitteX = 0, MitteY = 0;  // centre of the overview chart, chart set's system
};

class KaKatalog {
public:
    // Shows the choice window modally; by default its exec().
    using Zeigen = std::function<void(frmKatalog&)>;

    const KatalogDatensatz& Datensatz() const { return d_; }

    // Lets the user choose a catalogue in the choice window (listing `Katalog`, the current one
    // preselected). True when a row was confirmed; lngKatalogNr then gets its number. A chosen
    // number of 0 or more becomes the current number and name; nothing else of the record
    // changes (KatalogkartenParameter reads the rest).
    bool Kartenkatalog(const modHVX::ConnectionPtr& con, clsZRM3Cfg* cfg,
                       int32_t* lngKatalogNr = nullptr, const Zeigen& zeigen = {});
    // Reads the whole record of catalogue lngNr from `V_Katalog`. False when there is no such
    // row (record unchanged) or a field cannot be read (the fields read before it are changed).
    bool SetzeKatalogNr(const modHVX::ConnectionPtr& con, int32_t lngNr);
    // Re-reads the current catalogue and returns what showing its overview chart needs. The
    // position (WGS 84, longitude first) comes back unchanged when it lies in the catalogue's
    // frame (edges included), otherwise as the centre of the overview chart. False, with every
    // argument as it was, when the re-reading fails; False with only lngKatalogNr set when the
    // current number is negative.
    bool KatalogkartenParameter(const modHVX::ConnectionPtr& con, clsGeoTransform& geo,
                                int32_t& lngKatalogNr, QString& strKatalogBild,
                                QString& strKatalogRef, double& dblWGS84Lg, double& dblWGS84Bg,
                                int32_t& lngMassstab, QString* strKatalogName = nullptr);
    QString Katalogname() const { return d_.KatalogName; }
    int32_t Katalognummer() const { return d_.KatalogNr; }

private:
    KatalogDatensatz d_;
};

}  // namespace ka
