#include "inland/planning/KanalQueries.h"

#include "optimiser/queries/RoutenoptimiererInfo.h"
#include "support/Database.h"
#include "support/modZRMConst.h"

namespace zrm3kanal {

namespace {

// Squared distance in sea miles between a point's LGDez/BGDez and (?lg, ?bg): one minute of
// latitude is a sea mile, a minute of longitude (taken the short way round, also across the
// 180th meridian) cos(latitude) of one.
QString dl2Sql(const QString& lg, const QString& bg)
{
    const QString dlg = modZRMConst::LaengenDifferenzSql(lg, QStringLiteral("LGDez"));
    return QStringLiteral("(((BGDez - %2) * 60.0) * ((BGDez - %2) * 60.0) + "
                          "(%1 * 60.0 * cos(radians(%2))) * "
                          "(%1 * 60.0 * cos(radians(%2))))")
        .arg(dlg, bg);
}

// The box around (?lg, ?bg) of `range` sea miles, so that the position index
// (Punkte_Position) narrows the search before the distance is computed. A box over the 180th
// meridian goes on a whole turn away on the other side.
QString boxSql(const QString& lg, const QString& bg, const QString& range)
{
    const QString breite = QStringLiteral("%1 / (60.0 * MAX(cos(radians(%2)), 0.01))").arg(range, bg);
    return QStringLiteral("(LGDez BETWEEN %1 - %3 AND %1 + %3 "
                          "OR LGDez BETWEEN %1 - %3 - 360.0 AND %1 + %3 - 360.0 "
                          "OR LGDez BETWEEN %1 - %3 + 360.0 AND %1 + %3 + 360.0) "
                          "AND BGDez BETWEEN %2 - %4 / 60.0 AND %2 + %4 / 60.0")
        .arg(lg, bg, breite, range);
}

}  // namespace

void RegisterKanalQueries()
{
    const QString dl2 = dl2Sql(QStringLiteral("?1"), QStringLiteral("?2"));
    modHVX::RegisterNamedQuery(
        kQueryPunkteEntfernung,
        QStringLiteral("SELECT * FROM ("
                       " SELECT p.KanalID AS KanalID, k.Bezeichnung AS KanalBez, p.PunkteID AS PunkteID,"
                       " p.LGDez AS LGDez, p.BGDez AS BGDez, %1 AS DL2_sm, p.DokuKM AS DokuKm,"
                       " p.Vmax AS Vmax, p.Tauchtiefe AS Tauchtiefe"
                       " FROM Punkte AS p LEFT JOIN Kanal AS k ON k.KanalID = p.KanalID"
                       " WHERE %2)"
                       " WHERE DL2_sm <= ?3 * ?3 ORDER BY DL2_sm, PunkteID")
            .arg(dl2, boxSql(QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3"))),
        {QStringLiteral("Länge"), QStringLiteral("Breite"), QStringLiteral("Fangbereich")});

    // A season is its day and month from SaisonVon to SaisonBis; one that runs over the year's
    // end (von after bis) holds from von to the year's end and from the year's start to bis.
    // A row without season dates holds all year. Windows come by start time, so the walk tries
    // the earlier window first whatever order the rows were entered in.
    modHVX::RegisterNamedQuery(
        kQueryBzWt,
        QStringLiteral(
            "SELECT UhrzeitVon AS UhrzeitVON, UhrzeitBis AS UhrzeitBIS, Betrieb, NB,"
            " SonderRegelungID AS SRID, SaisonBis AS saisonbis"
            " FROM SBZ_Wochentage"
            " WHERE SchleusenID = ?1 AND WTID = ?3 COLLATE NOCASE AND ("
            "  SaisonVon IS NULL OR SaisonBis IS NULL OR SaisonVon = '' OR SaisonBis = ''"
            "  OR (substr(SaisonVon, 6, 5) <= substr(SaisonBis, 6, 5)"
            "      AND substr(?2, 6, 5) BETWEEN substr(SaisonVon, 6, 5) AND substr(SaisonBis, 6, 5))"
            "  OR (substr(SaisonVon, 6, 5) > substr(SaisonBis, 6, 5)"
            "      AND (substr(?2, 6, 5) >= substr(SaisonVon, 6, 5)"
            "           OR substr(?2, 6, 5) <= substr(SaisonBis, 6, 5))))"
            " ORDER BY COALESCE(UhrzeitVon, ''), ID"),
        {QStringLiteral("SchleusenID"), QStringLiteral("Datum"), QStringLiteral("Wochentag")});

    // The lock's rules for the holidays of that code, or its "REST" rules when it has none
    // for them; nothing when the lock does not keep the holiday. The weekday is left to the
    // caller's scan of the rows (reference rows change it). Rows by start time, reference
    // rows (without times) first.
    modHVX::RegisterNamedQuery(
        kQueryBzFt,
        QStringLiteral(
            "WITH eigene AS ("
            " SELECT r.* FROM SBZ_Feiertage AS r JOIN Feiertage AS f ON f.FTID = r.FeiertageID"
            " WHERE r.SchleusenID = ?1 AND f.FTCode = ?2)"
            " SELECT RefWT, UhrzeitVon, UhrzeitBis, Betrieb, SRID, SaisonBis AS saisonbis FROM ("
            "  SELECT * FROM eigene"
            "  UNION ALL"
            "  SELECT r.* FROM SBZ_Feiertage AS r WHERE r.SchleusenID = ?1"
            "   AND r.FeiertageID = 'REST' AND NOT EXISTS (SELECT 1 FROM eigene))"
            " WHERE ?3 <> 0 AND (?4 IS NULL OR ?4 IS NOT NULL)"
            " ORDER BY COALESCE(UhrzeitVon, ''), ID"),
        {QStringLiteral("SchleusenID"), QStringLiteral("FTCode"), QStringLiteral("Feiertag"),
         QStringLiteral("Wochentag")});

    modHVX::RegisterNamedQuery(
        kQueryIstFeiertag,
        QStringLiteral(
            "SELECT f.FTID AS FTID, f.FTText AS FTText, s.BL AS BL"
            " FROM SBZ_SchleusenFeiertage AS s JOIN Feiertage AS f ON f.FTID = s.FTID"
            " WHERE s.SchleusenID = ?1 AND (?2 IS NULL OR f.FTCode = ?2 OR f.FTID = ?2)"
            " ORDER BY f.FeiertageNr, f.FTID"),
        {QStringLiteral("SchleusenID"), QStringLiteral("FTCode")});

    // Which point a stored route point stands for in this data set, best first:
    //   "OK"  a point keeps the external id and its km (within kSucheKmToleranz);
    //   "S"   a point keeps the external id, but its km changed (assigned because of the
    //         stretch, not uniquely): the one nearest in km;
    //   "B"   no point keeps the external id, but one lies at the stored position (within
    //         kSucheFangbereichSm), maybe on another waterway (assigned because of the
    //         waterway): the nearest;
    //   no row: none of these.
    const QString dl2Suche = dl2Sql(QStringLiteral("?2"), QStringLiteral("?3"));
    modHVX::RegisterNamedQuery(
        kQuerySucheRoutenpunkt,
        QStringLiteral(
            "SELECT PunkteID, Erg FROM ("
            " SELECT PunkteID, CASE WHEN abs(Strecke - ?4) <= %1 THEN 'OK' ELSE 'S' END AS Erg,"
            "  CASE WHEN abs(Strecke - ?4) <= %1 THEN 0 ELSE 1 END AS Rang, abs(Strecke - ?4) AS Abstand"
            "  FROM Punkte WHERE ?1 <> '' AND ExterneID = ?1"
            " UNION ALL"
            " SELECT PunkteID, 'B', 2, %2 FROM Punkte"
            "  WHERE NOT EXISTS (SELECT 1 FROM Punkte WHERE ?1 <> '' AND ExterneID = ?1)"
            "  AND %3 AND %2 <= %4 * %4)"
            " ORDER BY Rang, Abstand, PunkteID")
            .arg(QString::number(kSucheKmToleranz), dl2Suche,
                 boxSql(QStringLiteral("?2"), QStringLiteral("?3"), QString::number(kSucheFangbereichSm)),
                 QString::number(kSucheFangbereichSm)),
        {QStringLiteral("ExterneID"), QStringLiteral("Länge"), QStringLiteral("Breite"),
         QStringLiteral("km")});

    optimiser::RegisterRoutenoptimiererInfo();
}

}  // namespace zrm3kanal
