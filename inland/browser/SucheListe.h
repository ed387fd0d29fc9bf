// The objects of one type for the search view: all of them, those a radius search found, or
// none. The filter is a value, so no text of a caller goes into the query; the found point ids
// are bound one "?" each.
#pragma once

#include "support/Database.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace zrm3kanal {

struct SuchFilter {
    enum class Art { Alle, Gefunden, Keine };
    Art art = Art::Alle;
    // The radius result, index for index: point ids and waterway distances in km.
    std::vector<qint32> punkte;
    std::vector<double> strecke;

    static SuchFilter alle() { return {}; }
    // The result of a radius search; no hit gives the filter that lists nothing.
    static SuchFilter ausErgebnis(qint32 anzahl, const std::vector<qint32>& ids, const std::vector<double>& km);
    bool leer() const { return art == Art::Alle; }
    // The condition as the query reads it: empty, "PunkteID IN (12, 7)" or "1=2".
    QString text() const;
    // The distance of the first equal entry of the result; nothing when the point is not in it.
    std::optional<double> streckeVon(qint32 punkteID) const;
};

struct SuchZeile {
    qint32 punkteID = 0;
    QString bezeichnung;
    QString kanalBez;
    QVariant dokuKM;
    bool dokuKMOrig = false;
    double bgDez = 0, lgDez = 0;
    QString typenID;
    std::optional<double> strecke;   // the radius list only
};

// The table of a search type letter ("S", "H", "T"); empty for any other letter.
QString SuchTabelle(const QString& letter);

// One query over the object table joined with the special points: every object whose point the
// view holds (an object without one is left out), by name; the radius list then nearest first,
// equal distances in name order. False when the query cannot be opened.
bool LeseSuchListe(const modHVX::ConnectionPtr& con, const QString& letter, const SuchFilter& filter,
                   std::vector<SuchZeile>& zeilen);

}  // namespace zrm3kanal
