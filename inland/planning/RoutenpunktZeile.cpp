/*
 * Reads one point of the inland database by its id and turns it into the texts and coordinates of
 * a display row.
 */
#include "inland/planning/RoutenpunktZeile.h"

#include "support/modZRMConst.h"

#include <QLocale>

namespace zrm3kanal {

// Returns false for a missing connection, a failed query or an unknown id, and z then keeps its
// old content.
bool LiesRoutenpunkt(const modHVX::ConnectionPtr& conKanal, qint32 lngPunkteID, RoutenpunktZeile& z)
{
    modHVX::RecordsetPtr rs;
    if (!conKanal
        || !modHVX::ADO_Open_Recordset(conKanal, rs, QStringLiteral("V_ROUTE_DETAILLIERT"), QStringLiteral("*"),
                                       QStringLiteral("PunkteID = ?"), {}, true, {lngPunkteID})
        || !rs || rs->Eof())
        return false;
    z = RoutenpunktZeile{};
    z.lngPunkteID = lngPunkteID;
    const QVariant km = rs->Value(QStringLiteral("DokuKM"));
    // Stays false for NULL or non-numeric km, leaving the text empty, while 12.34 gives "12.3" in
    // the locale's form. The dashes replace an empty text only when kmFett is false; with kmFett
    // set it stays empty.
    bool zahl = false;
    const double kmWert = km.isNull() ? 0.0 : km.toDouble(&zahl);
    z.kmText = zahl ? QLocale().toString(kmWert, 'f', 1) : QString();
    z.kmFett = rs->Value(QStringLiteral("DokuKMOrig")).toInt() != 0;
    if (!z.kmFett && z.kmText.isEmpty())
        z.kmText = QStringLiteral("-----");
    z.dblBg = rs->Value(QStringLiteral("BgDez")).toDouble();
    z.dblLg = rs->Value(QStringLiteral("LgDez")).toDouble();
    z.breite = modZRMConst::LatToDegMin(z.dblBg);
    z.laenge = modZRMConst::LonToDegMin(z.dblLg);
    z.kanalBez = modHVX::FieldText(*rs, QStringLiteral("KanalBez"));
    z.typenBez = modHVX::FieldText(*rs, QStringLiteral("TypenBez"));
    // Type "A" takes its name from KanalBez_Nach, the other types from their own details.
    z.bezeichnung = modHVX::FieldText(*rs, QStringLiteral("TypenID")) == QLatin1String("A")
                        ? modHVX::FieldText(*rs, QStringLiteral("KanalBez_Nach"))
                        : modHVX::FieldText(*rs, QStringLiteral("DetailsBezeichnung"));
    z.kanalID = modHVX::FieldText(*rs, QStringLiteral("KanalID"));
    return true;
}

}  // namespace zrm3kanal
