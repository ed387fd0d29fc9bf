// The parameterised queries of the inland database that the inland component runs, kept as
// named queries in code (support/Database.h). Every value is bound; none becomes SQL text.
// The stretch information (V_ROUTENOPTIMIERER_INFO) is the optimiser's, in
// optimiser/queries/RoutenoptimiererInfo.h, and registered here as well.
#pragma once

#include <QString>

namespace zrm3kanal {

// Parameters: longitude, latitude, capture range (sea miles). The points within the range,
// nearest first (equal distances by PunkteID): KanalID, KanalBez, PunkteID, LGDez, BGDez,
// DL2_sm (squared distance in sea miles), DokuKm, Vmax, Tauchtiefe.
inline const QString kQueryPunkteEntfernung = QStringLiteral("V_PunkteEntfernung");
// Parameters: lock id, date 'YYYY-MM-DD', weekday code. The lock's windows of that weekday
// whose season holds the date, ordered by start time.
inline const QString kQueryBzWt = QStringLiteral("V_GET_BZ_WT");
// Parameters: lock id, holiday code, 1/0 (the lock keeps the holiday), weekday code.
inline const QString kQueryBzFt = QStringLiteral("V_GET_BZ_FT");
// Parameters: lock id, holiday code or NULL.
inline const QString kQueryIstFeiertag = QStringLiteral("V_IST_FEIERTAG");
// Parameters: external id (text), longitude, latitude, km.
inline const QString kQuerySucheRoutenpunkt = QStringLiteral("V_SUCHE_ROUTENPUNKT");

// How close a stored point's km must be to count as the same point (km), and the range in
// which a point is looked up by its position when its external id is gone (sea miles).
constexpr double kSucheKmToleranz = 0.01;
constexpr double kSucheFangbereichSm = 0.1;

// Registers the queries of this file and V_ROUTENOPTIMIERER_INFO (again: harmless).
void RegisterKanalQueries();

}  // namespace zrm3kanal
