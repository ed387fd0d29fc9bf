/*
 * Turns the result of a radius search into a filter and reads the matching harbours, locks or
 * filling stations from the database. ausErgebnis builds a SuchFilter holding ids and distances in
 * parallel lists, and LeseSuchListe uses the ids to restrict its query and the distances to fill
 * and order the rows. The query sorts by name, and a filtered list is then sorted again by
 * distance.
 */
#include "inland/browser/SucheListe.h"

#include <QStringList>

#include <algorithm>

namespace zrm3kanal {

SuchFilter SuchFilter::ausErgebnis(qint32 anzahl, const std::vector<qint32>& ids, const std::vector<double>& km)
{
    SuchFilter f;
    // A count below 1 is caught before the cast, which would turn a negative number into a huge
    // one. The shortest of the three wins: a count of 5 with 3 ids and 4 distances keeps 3 pairs,
    // so both lists stay equally long.
    const std::size_t n = anzahl < 1 ? 0 : std::min<std::size_t>({std::size_t(anzahl), ids.size(), km.size()});
    if (n == 0) {
        f.art = Art::Keine;
        return f;
    }
    f.art = Art::Gefunden;
    f.punkte.assign(ids.begin(), ids.begin() + qsizetype(n));
    f.strecke.assign(km.begin(), km.begin() + qsizetype(n));
    return f;
}

QString SuchFilter::text() const
{
    switch (art) {
    case Art::Alle: return QString();
    // A condition that is never true, so a search without hits gives an empty list and not the
    // full one that an empty text stands for.
    case Art::Keine: return QStringLiteral("1=2");
    case Art::Gefunden: break;
    }
    QStringList t;
    for (qint32 id : punkte)
        t << QString::number(id);
    return QStringLiteral("PunkteID IN (") + t.join(QStringLiteral(", ")) + QLatin1Char(')');
}

std::optional<double> SuchFilter::streckeVon(qint32 punkteID) const
{
    // The first match wins if an id occurs twice.
    for (std::size_t i = 0; i < punkte.size() && i < strecke.size(); ++i)
        if (punkte[i] == punkteID)
            return strecke[i];
    return std::nullopt;
}

QString SuchTabelle(const QString& letter)
{
    if (letter == QLatin1String("S"))
        return QStringLiteral("Schleusen");
    if (letter == QLatin1String("H"))
        return QStringLiteral("Haefen");
    if (letter == QLatin1String("T"))
        return QStringLiteral("Tankstellen");
    return QString();
}

bool LeseSuchListe(const modHVX::ConnectionPtr& con, const QString& letter, const SuchFilter& filter,
                   std::vector<SuchZeile>& zeilen)
{
    // Cleared before the checks, so a caller that gets false from an unknown letter or a query
    // that fails to open finds no rows of an earlier search.
    zeilen.clear();
    const QString tabelle = SuchTabelle(letter);
    if (tabelle.isEmpty() || !con)
        return false;
    // The table name is put into the text directly, which works because SuchTabelle returns only
    // its three fixed names. The inner join drops objects that have no row in V_KanalInfo.
    QString sql = QStringLiteral("SELECT o.Bezeichnung AS Bezeichnung, v.PunkteID AS PunkteID, v.KanalBez AS KanalBez,"
                                 " v.DokuKM AS DokuKM, v.DokuKMOrig AS DokuKMOrig, v.BgDez AS BgDez,"
                                 " v.LgDez AS LgDez, v.TypenID AS TypenID FROM %1 AS o"
                                 " INNER JOIN V_KanalInfo AS v ON v.PunkteID = o.PunkteID")
                      .arg(tabelle);
    QVariantList werte;
    if (filter.art == SuchFilter::Art::Keine) {
        sql += QStringLiteral(" WHERE 1=2");
    } else if (filter.art == SuchFilter::Art::Gefunden) {
        QStringList fragen;
        // One placeholder per id, with the values in the same order: two ids give "IN (?, ?)". A
        // filter built by ausErgebnis has at least one id here, so the brackets are not empty.
        for (qint32 id : filter.punkte) {
            fragen << QStringLiteral("?");
            werte << id;
        }
        sql += QStringLiteral(" WHERE o.PunkteID IN (") + fragen.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY o.Bezeichnung");
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con, rs, sql, true, werte))
        return false;
    // Column positions are looked up once, ahead of the loop over the rows.
    const int fBez = rs->FieldIndex(QStringLiteral("Bezeichnung")), fId = rs->FieldIndex(QStringLiteral("PunkteID")),
              fKanal = rs->FieldIndex(QStringLiteral("KanalBez")), fKm = rs->FieldIndex(QStringLiteral("DokuKM")),
              fOrig = rs->FieldIndex(QStringLiteral("DokuKMOrig")), fBg = rs->FieldIndex(QStringLiteral("BgDez")),
              fLg = rs->FieldIndex(QStringLiteral("LgDez")), fTyp = rs->FieldIndex(QStringLiteral("TypenID"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        SuchZeile z;
        z.punkteID = rs->Value(fId).toInt();
        z.bezeichnung = modHVX::FieldText(rs->Value(fBez));
        z.kanalBez = modHVX::FieldText(rs->Value(fKanal));
        z.dokuKM = rs->Value(fKm);
        z.dokuKMOrig = rs->Value(fOrig).toInt() != 0;
        z.bgDez = rs->Value(fBg).toDouble();
        z.lgDez = rs->Value(fLg).toDouble();
        z.typenID = modHVX::FieldText(rs->Value(fTyp));
        if (!filter.leer())
            z.strecke = filter.streckeVon(z.punkteID);
        zeilen.push_back(std::move(z));
    }
    modHVX::AdoCloseRecordset(rs, true);
    // The stable sort keeps the name order among equal distances: A 4.5, B 4.5, C 2.0 becomes C,
    // A, B. A row without a distance counts as 0 and comes first.
    if (!filter.leer())
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const SuchZeile& a, const SuchZeile& b) {
            return a.strecke.value_or(0) < b.strecke.value_or(0);
        });
    return true;
}

}  // namespace zrm3kanal
