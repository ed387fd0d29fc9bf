/*
 * Holds the current catalogue's record and fills it in two stages. The choice window sets only
 * number and name; SetzeKatalogNr reads the full row for a number and stores the fields as it
 * goes. KatalogkartenParameter therefore reads the row again before it hands anything out, and
 * then checks the caller's position against the frame in the chart set's own coordinates. A failed
 * read can leave the record partly renewed, so the return value has to be checked before the
 * record is used.
 */
#include "chartautomat/KaKatalog.h"

#include "chartautomat/clsKartenautomat.h"
#include "chartautomat/frmKatalog.h"
#include "support/clsGeoTransform.h"
#include "support/modHVX.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace ka {

namespace {

void log(const QString& member, int32_t nr, const QString& text)
{
    modHVX::LogZeileSchreiben(clsKartenautomat::LogKomponente(),
                              QStringLiteral("clsKartenautomat.") + member, nr, text);
}

// A field that must hold a number; false for Null and for a text that is none.
bool zahl(const modHVX::Recordset& rs, const QString& feld, double& out, QString& fehler)
{
    const QVariant v = rs.Value(feld);
    bool ok = false;
    if (!v.isNull()) {
        if (v.typeId() == QMetaType::QString) {
            // A text is tried with a decimal point first and in the default locale only after
            // that: "1.234" is always 1.234, while "1,5" needs a locale with a decimal comma.
            const QString t = v.toString().trimmed();
            out = t.toDouble(&ok);
            if (!ok)
                out = QLocale().toDouble(t, &ok);
        } else {
            out = v.toDouble(&ok);
        }
    }
    // The finite test is needed as well because the text conversion accepts words such as "inf"
    // and "nan".
    if (!ok || !std::isfinite(out)) {
        fehler = QStringLiteral("Feld %1 ist leer oder keine Zahl").arg(feld);
        return false;
    }
    return true;
}

}  // namespace

bool KaKatalog::Kartenkatalog(const modHVX::ConnectionPtr& con, clsZRM3Cfg* cfg,
                              int32_t* lngKatalogNr, const Zeigen& zeigen)
{
    frmKatalog w(cfg);
    w.setKA(con);
    w.setNummer(d_.KatalogNr);
    // A given zeigen replaces exec(), so it must bring the window to its accepted or cancelled
    // state before it returns.
    if (zeigen)
        zeigen(w);
    else
        w.exec();
    if (!w.Akzeptiert())
        return false;
    if (lngKatalogNr)
        *lngKatalogNr = w.GewaehlteNummer();
    // A negative choice is still reported to the caller with true, but the current number and name
    // stay as they were.
    if (w.GewaehlteNummer() >= 0) {
        d_.KatalogNr = w.GewaehlteNummer();
        d_.KatalogName = w.GewaehlterName();
    }
    return true;
}

bool KaKatalog::SetzeKatalogNr(const modHVX::ConnectionPtr& con, int32_t lngNr)
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("V_Katalog"), QStringLiteral("*"),
                                    QStringLiteral("KatalogNr = ?"), QString(), false, {lngNr}))
        return false;
    if (rs->Eof()) {
        modHVX::AdoCloseRecordset(rs, true);
        return false;
    }
    rs->MoveFirst();
    const modHVX::Recordset& r = *rs;
    QString fehler;
    bool ok = true;
    // Read in the record's order; a field that fails ends the reading with the fields before it
    // already taken.
    d_.KatalogName = modHVX::FieldText(r, QStringLiteral("KatalogName"));
    d_.GesamtkartenName = modHVX::FieldText(r, QStringLiteral("GesamtkartenName"));
    // The chain stops at the first bad field, so fehler names that field. The number is taken over
    // only after all four corners were read.
    ok = zahl(r, QStringLiteral("LG_OL"), d_.LG_OL, fehler) &&
         zahl(r, QStringLiteral("BG_OL"), d_.BG_OL, fehler) &&
         zahl(r, QStringLiteral("LG_UR"), d_.LG_UR, fehler) &&
         zahl(r, QStringLiteral("BG_UR"), d_.BG_UR, fehler);
    if (ok) {
        d_.KatalogNr = lngNr;
        d_.KatalogBild = modHVX::FieldText(r, QStringLiteral("KatalogBild"));
        d_.KatalogRef = modHVX::FieldText(r, QStringLiteral("KatalogRef"));
        double m = 0;
        ok = zahl(r, QStringLiteral("Maßstab"), m, fehler);
        if (ok && (m < std::numeric_limits<int32_t>::min() - 0.5 ||
                   m > std::numeric_limits<int32_t>::max() + 0.5)) {
            ok = false;
            fehler = QStringLiteral("Maßstab außerhalb des Zahlenbereichs");
        }
        // nearbyint follows the current rounding mode, by default halves to the even number:
        // 12500.5 becomes 12500.
        if (ok)
            d_.Massstab = static_cast<int32_t>(std::nearbyint(m));
    }
    double olX = 0, olY = 0, urX = 0, urY = 0;
    if (ok) {
        // The corners go into locals first, so the centre changes as a pair or not at all. Corners
        // at x 10 and 12 give a centre x of 11.
        ok = zahl(r, QStringLiteral("GeoLaengeOL"), olX, fehler) &&
             zahl(r, QStringLiteral("GeoBreiteOL"), olY, fehler) &&
             zahl(r, QStringLiteral("GeoLaengeUR"), urX, fehler) &&
             zahl(r, QStringLiteral("GeoBreiteUR"), urY, fehler);
        if (ok) {
            d_.MitteX = (urX + olX) / 2;
            d_.MitteY = (olY + urY) / 2;
        }
    }
    // The recordset is closed on success and failure alike, before the failure is logged.
    modHVX::AdoCloseRecordset(rs, true);
    if (!ok)
        log(QStringLiteral("SetzeKatalogNr"), 0, fehler);
    return ok;
}

bool KaKatalog::KatalogkartenParameter(const modHVX::ConnectionPtr& con, clsGeoTransform& geo,
                                       int32_t& lngKatalogNr, QString& strKatalogBild,
                                       QString& strKatalogRef, double& dblWGS84Lg,
                                       double& dblWGS84Bg, int32_t& lngMassstab,
                                       QString* strKatalogName)
{
    if (!SetzeKatalogNr(con, d_.KatalogNr))
        return false;
    // A negative number gets this far only if V_Katalog has a row for it; otherwise the read above
    // has already returned false.
    if (d_.KatalogNr < 0) {
        lngKatalogNr = d_.KatalogNr;
        return false;
    }
    lngKatalogNr = d_.KatalogNr;
    strKatalogBild = d_.KatalogBild;
    strKatalogRef = d_.KatalogRef;
    if (strKatalogName)
        *strKatalogName = d_.KatalogName;
    lngMassstab = d_.Massstab;

    // The conversion works on copies, so a position inside the frame goes back without the
    // rounding of a conversion there and back.
    double x = dblWGS84Lg, y = dblWGS84Bg;
    geo.WGS2Zielsystem(x, y, x, y);
    // y grows northwards, so the lower-right corner supplies the lower limit of y and the
    // upper-left corner the upper one.
    const bool innen = d_.LG_OL <= x && x <= d_.LG_UR && d_.BG_UR <= y && y <= d_.BG_OL;
    if (!innen)
        geo.Zielsystem2WGS(d_.MitteX, d_.MitteY, dblWGS84Lg, dblWGS84Bg);
    return true;
}

}  // namespace ka
