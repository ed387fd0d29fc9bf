// The stretch information between two points of one waterway, as a named query
// (support/Database.h). The optimiser and the inland component run the same text.
//
// Parameters, in order: KanalID, from PunkteID, to PunkteID, cruising speed (km/h).
// One row:
//   Strecke     km, the difference of the two points' Punkte.Strecke (its absolute value);
//   MinTiefe    m, the least Punkte.Tauchtiefe (> 0) of the waterway's points between the two,
//               both included; NULL when none has a depth;
//   Dauer       h, Strecke / speed;
//   Fahrzeiten  h, the sum over the pieces between neighbouring points, each at the lower of the
//               speed and the speed limit: the piece's first point's Vmax when it is > 0, else the
//               waterway's Vmax when that is > 0, else no limit.
// With a speed of 0 or less both times are 0; the length is still given. A point that is not on
// the waterway leaves Strecke NULL.
#pragma once

#include "support/Database.h"

#include <QString>
#include <QStringList>

namespace optimiser {

inline const QString kQueryRoutenoptimiererInfo = QStringLiteral("V_ROUTENOPTIMIERER_INFO");

inline QString RoutenoptimiererInfoSql()
{
    return QStringLiteral(
        "WITH ends AS ("
        " SELECT (SELECT Strecke FROM Punkte WHERE PunkteID = ?2 AND KanalID = ?1) AS s1,"
        "        (SELECT Strecke FROM Punkte WHERE PunkteID = ?3 AND KanalID = ?1) AS s2),"
        " rng AS (SELECT MIN(s1, s2) AS lo, MAX(s1, s2) AS hi FROM ends),"
        " kv AS (SELECT COALESCE((SELECT Vmax FROM Kanal WHERE KanalID = ?1), 0) AS v),"
        " pts AS (SELECT p.Strecke AS s, p.Tauchtiefe AS t,"
        "   CASE WHEN p.Vmax > 0 THEN p.Vmax WHEN (SELECT v FROM kv) > 0 THEN (SELECT v FROM kv)"
        "        ELSE NULL END AS vmax,"
        "   LEAD(p.Strecke) OVER (ORDER BY p.Strecke, p.Nummer, p.PunkteID) AS s_next"
        "   FROM Punkte AS p, rng"
        "   WHERE p.KanalID = ?1 AND p.Strecke BETWEEN rng.lo AND rng.hi)"
        " SELECT"
        "  CASE WHEN ?4 > 0 THEN (rng.hi - rng.lo) / ?4 ELSE 0 END AS Dauer,"
        "  rng.hi - rng.lo AS Strecke,"
        "  (SELECT MIN(t) FROM pts WHERE t > 0) AS MinTiefe,"
        "  CASE WHEN ?4 > 0 THEN COALESCE((SELECT SUM((s_next - s) /"
        "      CASE WHEN vmax IS NOT NULL AND vmax < ?4 THEN vmax ELSE ?4 END)"
        "      FROM pts WHERE s_next IS NOT NULL), 0) ELSE 0 END AS Fahrzeiten"
        " FROM rng");
}

// Registers the query (again: harmless).
inline void RegisterRoutenoptimiererInfo()
{
    modHVX::RegisterNamedQuery(kQueryRoutenoptimiererInfo, RoutenoptimiererInfoSql(),
                               {QStringLiteral("KanalID"), QStringLiteral("von PunkteID"),
                                QStringLiteral("bis PunkteID"), QStringLiteral("Geschwindigkeit")});
}

}  // namespace optimiser
