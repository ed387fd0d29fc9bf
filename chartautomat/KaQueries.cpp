#include "chartautomat/KaQueries.h"

#include "support/Database.h"

namespace ka {

void RegisterKartenQueries()
{
    // Points on tile edges: a tile covers the points with
    //     GeoLaengeOL <= x < GeoLaengeUR   and   GeoBreiteUR < y <= GeoBreiteOL,
    // so its west and north edges belong to it and its east and south edges to the neighbour.
    // This matches the tile pixels (pixel 0 lies on the west and on the north edge), and a point
    // on the edge between two tiles of one chart lies in exactly one of them. Only active
    // (installed) tiles are answered. Equal scales come in the order of their chart names, so
    // that "the next chart of the same scale" always walks the same way.
    modHVX::RegisterNamedQuery(
        kQueryKartenAnPosition,
        QStringLiteral(
            "SELECT KartenName AS Kartenname, GesamtkartenName, \"Maßstab\" AS Massstab "
            "FROM Karten "
            "WHERE KarteAktiv <> 0 AND GeoLaengeOL <= ?1 AND ?1 < GeoLaengeUR "
            "AND GeoBreiteUR < ?2 AND ?2 <= GeoBreiteOL "
            "ORDER BY \"Maßstab\", GesamtkartenName, ID"),
        {QStringLiteral("x"), QStringLiteral("y")});

    // The active tile of one chart that covers the point; the same edge rule as above.
    modHVX::RegisterNamedQuery(
        kQueryFeldkachelAnPosition,
        QStringLiteral(
            "SELECT KartenName, \"Maßstab\" AS Massstab FROM Karten "
            "WHERE KarteAktiv <> 0 AND GesamtkartenName = ?3 "
            "AND GeoLaengeOL <= ?1 AND ?1 < GeoLaengeUR "
            "AND GeoBreiteUR < ?2 AND ?2 <= GeoBreiteOL "
            "ORDER BY ID"),
        {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("GesamtkartenName")});

    // The active tiles that share area with the rectangle (left x, upper y, right x, lower y).
    // A tile that only touches the rectangle along an edge or at a corner is not answered.
    modHVX::RegisterNamedQuery(
        kQueryKartenImBereich,
        QStringLiteral(
            "SELECT KartenName AS Kartenname, \"Maßstab\", GeoLaengeOL, GeoBreiteOL, "
            "GeoLaengeUR, GeoBreiteUR FROM Karten "
            "WHERE KarteAktiv <> 0 AND GeoLaengeOL < ?3 AND GeoLaengeUR > ?1 "
            "AND GeoBreiteUR < ?2 AND GeoBreiteOL > ?4 "
            "ORDER BY \"Maßstab\", ID"),
        {QStringLiteral("linkes x"), QStringLiteral("oberes y"), QStringLiteral("rechtes x"),
         QStringLiteral("unteres y")});
}

}  // namespace ka
