/*
 * Keeps planned routes in the waypoint database (wp_) and matches their points against the inland
 * database (kanal_). Saving copies each point's external id, position and km, because the PunkteID
 * belongs to the inland data set; Punkte later uses these copies to find the point in whichever
 * inland database is open. The writing methods check wp_, open a transaction, and commit last, so
 * an early return leaves the stored data unchanged. Failures are reported by a false result with
 * SpeicherFehler filled in.
 */
#include "inland/planning/RouteGeplantSpeicher.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalQueries.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/modZRMConst.h"

#include <QLocale>

#include <cmath>

namespace zrm3kanal {

namespace {
// Fixed width with the largest unit first, so sorting the stored text also sorts by time; Routen
// relies on this for its order.
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

RouteGeplantSpeicher::RouteGeplantSpeicher(modHVX::ConnectionPtr conWPundRouten, modHVX::ConnectionPtr conKanal,
                                           qint32 katalogNr, const clsZRM3Cfg* cfg)
    : wp_(std::move(conWPundRouten)), kanal_(std::move(conKanal)), katalogNr_(katalogNr), cfg_(cfg)
{
}

// An invalid time becomes an empty text, which DatumAusText reads back as invalid.
QString RouteGeplantSpeicher::DatumText(const QDateTime& t)
{
    return t.isValid() ? t.toString(kFormat) : QString();
}

QDateTime RouteGeplantSpeicher::DatumAusText(const QVariant& v)
{
    if (v.isNull())
        return {};
    QDateTime t = QDateTime::fromString(v.toString(), kFormat);
    // Second try for values written in ISO form, such as with a "T" between date and time; text
    // that fits neither form stays invalid.
    if (!t.isValid())
        t = QDateTime::fromString(v.toString(), Qt::ISODate);
    return t;
}

// Call it right after the failing step, as it reads the connection's last error. A null connection
// gives number 0 and a fixed text.
void RouteGeplantSpeicher::fehlerAus(const modHVX::ConnectionPtr& con, SpeicherFehler& fehler) const
{
    fehler.nummer = con ? con->LastErrorCode() : 0;
    fehler.text = con ? con->LastErrorText() : QStringLiteral("Keine Datenbankverbindung");
}

bool RouteGeplantSpeicher::Routen(std::vector<GespeicherteRoute>& routen, SpeicherFehler& fehler) const
{
    routen.clear();
    modHVX::RecordsetPtr rs;
    // Uhrzeit has whole seconds only, so the ID decides between routes saved within the same
    // second.
    if (!wp_
        || !modHVX::ADO_Open_Recordset(wp_, rs, QStringLiteral("KanRouten"), QStringLiteral("*"),
                                       QStringLiteral("KatalogNr = ?"), QStringLiteral("Uhrzeit desc, ID desc"), true,
                                       {katalogNr_})) {
        fehlerAus(wp_, fehler);
        return false;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        GespeicherteRoute r;
        r.id = rs->Value(QStringLiteral("ID")).toInt();
        r.bezeichnung = modHVX::FieldText(*rs, QStringLiteral("Bezeichnung"));
        r.bemerkung = modHVX::FieldText(*rs, QStringLiteral("Bemerkung"));
        r.startzeit = DatumAusText(rs->Value(QStringLiteral("Startzeit")));
        const QVariant v = rs->Value(QStringLiteral("Marschgeschw"));
        bool ok = false;
        r.marschgeschw = v.isNull() ? 0.0 : v.toDouble(&ok);
        r.marschgeschwFehlt = !ok || !std::isfinite(r.marschgeschw);
        r.gespeichert = DatumAusText(rs->Value(QStringLiteral("Uhrzeit")));
        routen.push_back(r);
    }
    return true;
}

// Looks up each stored point in two stages: the named query by external id, km and close position,
// then the nearest point by coordinates. On a database error it returns false with the points
// handled so far still in a, so check the result before using them.
bool RouteGeplantSpeicher::Punkte(qint32 routenID, bool invers, PunkteAnzeige& a, SpeicherFehler& fehler) const
{
    a = PunkteAnzeige{};
    modHVX::RecordsetPtr rs;
    if (!wp_
        || !modHVX::ADO_Open_Recordset(wp_, rs, QStringLiteral("KanRoutenPunkte"), QStringLiteral("*"),
                                       QStringLiteral("RoutenID = ?"),
                                       invers ? QStringLiteral("Nr Desc") : QStringLiteral("Nr"), true, {routenID})) {
        fehlerAus(wp_, fehler);
        return false;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        GefundenerPunkt p;
        p.nr = rs->Value(QStringLiteral("Nr")).toInt();
        const QString externeID = modHVX::FieldText(*rs, QStringLiteral("KanalExterneID"));
        const double lg = rs->Value(QStringLiteral("LgDez")).toDouble();
        const double bg = rs->Value(QStringLiteral("BgDez")).toDouble();
        const double km = rs->Value(QStringLiteral("km")).toDouble();
        modHVX::RecordsetPtr such;
        qint64 n = 0;
        if (!kanal_ || !modHVX::ADO_GetFromCmd_Recordset(kanal_, kQuerySucheRoutenpunkt, {externeID, lg, bg, km}, such, n)) {
            fehlerAus(kanal_, fehler);
            return false;
        }
        // The query sorts the best match first, so only its first row is read. "OK" raises no
        // counter, which is why an exactly matched route gives an empty Zuordnungsliste.
        if (such && !such->Eof()) {
            p.lngPunkteID = such->Value(QStringLiteral("PunkteID")).toInt();
            p.status = modHVX::FieldText(*such, QStringLiteral("Erg"));
            if (p.status == QLatin1String("B"))
                ++a.lngAnzKanal;
            else if (p.status == QLatin1String("S"))
                ++a.lngAnzStrecke;
        } else {
            qint32 kanalID = 0, punkt = 0;
            QString kanalBez;
            double plg = 0, pbg = 0, entf = 0;
            if (SucheNaechstenPunkt(kanal_, lg, bg, 1.0, kanalID, kanalBez, punkt, plg, pbg, entf)) {
                p.lngPunkteID = punkt;
                // The distance is part of the status: 0.123 becomes "K 0.12", with the decimal
                // sign of the current locale.
                p.status = QStringLiteral("K ") + QLocale().toString(entf, 'f', 2);
                ++a.lngAnzKoordinaten;
            } else {
                p.lngPunkteID = -1;
                p.status = QStringLiteral("--<nicht gefunden!!!>--  ");
                ++a.lngAnzNichtGefunden;
            }
        }
        // A point found by neither search still gets a row, made from the stored values with the
        // external id in the waterway column. It is left out of ids, so ids can be shorter than
        // punkte and their indexes need not agree.
        if (p.lngPunkteID == -1) {
            p.zeileDa = true;
            p.zeile.lngPunkteID = -1;
            p.zeile.kmText = QLocale().toString(km, 'f', 3);
            p.zeile.breite = modZRMConst::LatToDegMin(bg);
            p.zeile.laenge = modZRMConst::LonToDegMin(lg);
            p.zeile.dblBg = bg;
            p.zeile.dblLg = lg;
            p.zeile.kanalBez = externeID;
            p.zeile.typenBez = p.zeile.bezeichnung = QStringLiteral("???");
        } else {
            // An identified point enters ids even if its row cannot be read; zeileDa then tells
            // that zeile holds no data.
            p.zeileDa = LiesRoutenpunkt(kanal_, p.lngPunkteID, p.zeile);
            a.ids.push_back(p.lngPunkteID);
        }
        a.punkte.push_back(p);
    }
    return true;
}

// Requires a non-null wp_ with the caller's transaction open. It neither commits nor rolls back:
// on false the caller must leave without committing, which drops the points already inserted.
bool RouteGeplantSpeicher::speichernPunkte(qint32 routenID, const std::vector<qint32>& punkte,
                                           SpeicherFehler& fehler) const
{
    for (std::size_t i = 0; i < punkte.size(); ++i) {
        modHVX::RecordsetPtr rs;
        if (!kanal_
            || !modHVX::ADO_Open_Recordset(kanal_, rs, QStringLiteral("V_ROUTENPUNKTE"), QStringLiteral("*"),
                                           QStringLiteral("PunkteID = ?"), {}, true, {punkte[i]})) {
            fehlerAus(kanal_, fehler);
            return false;
        }
        if (rs->Eof()) {
            // The query itself succeeded, so there is no database error number to report.
            fehler.nummer = 0;
            const QString t = QStringLiteral("Der Routenpunkt %1 ist in der Kanaldatenbank nicht vorhanden.");
            fehler.text = (cfg_ ? cfg_->ResourceString(kLogName, QStringLiteral("frmRouteGeplantLoadSave"), 1760, t) : t)
                              .arg(punkte[i]);
            return false;
        }
        const QVariant ext = rs->Value(QStringLiteral("ExterneID"));
        // Nr counts from 1 in list order: points {40, 17} get Nr 1 and 2, and Punkte sorts by it.
        // A point without an external id can later be found only by its position, because the
        // search skips empty ids.
        if (!wp_->Execute(QStringLiteral("INSERT INTO KanRoutenPunkte (RoutenID, Nr, KanalExterneID, LgDez, BgDez, km)"
                                         " VALUES (?, ?, ?, ?, ?, ?)"),
                          {routenID, qint32(i + 1), ext.isNull() ? QString() : ext.toString(),
                           rs->Value(QStringLiteral("LgDez")), rs->Value(QStringLiteral("BgDez")),
                           rs->Value(QStringLiteral("Strecke"))})) {
            fehlerAus(wp_, fehler);
            return false;
        }
    }
    return true;
}

bool RouteGeplantSpeicher::Speichern(const QString& bezeichnung, const QString& bemerkung, const QDateTime& start,
                                     double marschV, const std::vector<qint32>& punkte, qint32& neueID,
                                     SpeicherFehler& fehler, const QDateTime& gespeichertUm) const
{
    if (!wp_) {
        fehlerAus(wp_, fehler);
        return false;
    }
    modHVX::Transaction tr(wp_);
    if (!tr.Active()
        || !wp_->Execute(QStringLiteral("INSERT INTO KanRouten (KatalogNr, Bezeichnung, Bemerkung, Uhrzeit, Startzeit,"
                                        " Marschgeschw) VALUES (?, ?, ?, ?, ?, ?)"),
                         {katalogNr_, bezeichnung, bemerkung,
                          DatumText(gespeichertUm.isValid() ? gespeichertUm : QDateTime::currentDateTime()),
                          DatumText(start), marschV})) {
        fehlerAus(wp_, fehler);
        return false;
    }
    // Read before the points are inserted, as each further insert changes the connection's last
    // row id.
    const qint32 id = qint32(wp_->LastInsertRowId());
    if (!speichernPunkte(id, punkte, fehler))
        return false;
    if (!tr.Commit()) {
        fehlerAus(wp_, fehler);
        return false;
    }
    // Set only after the commit, so on failure the caller's variable keeps its value.
    neueID = id;
    return true;
}

bool RouteGeplantSpeicher::Ueberschreiben(qint32 routenID, const QString& bemerkung, const QDateTime& start,
                                          double marschV, const std::vector<qint32>& punkte,
                                          SpeicherFehler& fehler) const
{
    if (!wp_) {
        fehlerAus(wp_, fehler);
        return false;
    }
    modHVX::Transaction tr(wp_);
    qint64 geaendert = 0;
    // The old points go first, so the new list can be numbered from 1 again without leftovers from
    // a longer route.
    if (!tr.Active() || !wp_->Execute(QStringLiteral("DELETE FROM KanRoutenPunkte WHERE RoutenID = ?"), {routenID})
        || !wp_->Execute(QStringLiteral("UPDATE KanRouten SET Bemerkung = ?, Uhrzeit = ?, Startzeit = ?,"
                                        " Marschgeschw = ? WHERE ID = ?"),
                         {bemerkung, DatumText(QDateTime::currentDateTime()), DatumText(start), marschV, routenID},
                         &geaendert)) {
        fehlerAus(wp_, fehler);
        return false;
    }
    // The UPDATE matches no row when the route has been deleted meanwhile. Returning here, before
    // the commit, also keeps points from being inserted for a route that does not exist.
    if (geaendert != 1) {
        fehler.nummer = 0;
        const QString t = QStringLiteral("Die Route ist nicht mehr gespeichert.");
        fehler.text = cfg_ ? cfg_->ResourceString(kLogName, QStringLiteral("frmRouteGeplantLoadSave"), 1761, t) : t;
        return false;
    }
    if (!speichernPunkte(routenID, punkte, fehler))
        return false;
    if (!tr.Commit()) {
        fehlerAus(wp_, fehler);
        return false;
    }
    return true;
}

// Removes the points and then the route in one transaction. Row counts are not checked, so an ID
// without rows is no failure.
bool RouteGeplantSpeicher::Loeschen(qint32 routenID, SpeicherFehler& fehler) const
{
    if (!wp_) {
        fehlerAus(wp_, fehler);
        return false;
    }
    modHVX::Transaction tr(wp_);
    if (!tr.Active() || !wp_->Execute(QStringLiteral("DELETE FROM KanRoutenPunkte WHERE RoutenID = ?"), {routenID})
        || !wp_->Execute(QStringLiteral("DELETE FROM KanRouten WHERE ID = ?"), {routenID}) || !tr.Commit()) {
        fehlerAus(wp_, fehler);
        return false;
    }
    return true;
}

// Lists only the counters that are not 0, each on a new line. With lngAnzStrecke 2 and
// lngAnzNichtGefunden 1 the text is "\n2--wegen Strecke\n1--gar keine Übereinstimmung"; the
// leading line break lets it follow other text directly.
QString RouteGeplantSpeicher::Zuordnungsliste(const PunkteAnzeige& a)
{
    QString liste;
    const auto zeile = [&](qint32 n, const char* text) {
        if (n != 0)
            liste += QLatin1Char('\n') + QString::number(n) + QString::fromUtf8(text);
    };
    zeile(a.lngAnzStrecke, "--wegen Strecke");
    zeile(a.lngAnzKanal, "--wegen Kanal");
    zeile(a.lngAnzKoordinaten, "--wegen Koordinaten");
    zeile(a.lngAnzNichtGefunden, "--gar keine Übereinstimmung");
    return liste;
}

}  // namespace zrm3kanal
