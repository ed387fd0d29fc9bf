// The detailed optimised route: one segment of the optimiser's result at a time, walked over
// the special points of its waterway, with arrival and departure times, lock waiting times and
// passage times.
#include "config/clsZRM3Cfg.h"
#include "inland/planning/SchleusenZeiten.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/modZRM3Kanal.h"
#include "optimiser/queries/RoutenoptimiererInfo.h"
#include "support/modZRMConst.h"

#include <QCoreApplication>

#include <cmath>

namespace zrm3kanal {

namespace {

// Lets Qt handle waiting events, so that the status display can repaint during the walk. Without
// an application object there is no event loop to serve and the call does nothing. Event handlers
// run inside this call, between two rows.
void pumpen()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

}  // namespace

// Reads one leg of the route, from von to nach on waterway kanalId, for the configured cruising
// speed. strecke, fahrzeit and durchgang are zeroed at once, while dauer is written only when the
// query has delivered a row. Times are in hours, as the caller multiplies them by 3600 to get
// seconds.
bool clsZRM3Kanal::GetZweigParam(qint32 von, qint32 nach, qint32 kanalId, const QString& typ, double& strecke,
                                 double& dauer, double& fahrzeit, double& durchgang)
{
    strecke = fahrzeit = durchgang = 0;
    if (!conKanal_ || !cfg_)
        return false;
    // The query is run by its name further down, so it has to be registered before that; a later
    // call finds it there already.
    if (!modHVX::HasNamedQuery(optimiser::kQueryRoutenoptimiererInfo))
        optimiser::RegisterRoutenoptimiererInfo();
    modHVX::RecordsetPtr rs;
    qint64 n = 0;
    // The waterway comes first in the parameters, ahead of the two points, unlike the order of
    // this method's own arguments.
    if (!modHVX::ADO_GetFromCmd_Recordset(conKanal_, optimiser::kQueryRoutenoptimiererInfo,
                                          {kanalId, von, nach, cfg_->dblMarschV}, rs, n)
        || !rs)
        return false;
    if (rs->Eof()) {
        // No stretch between the two points: the segment cannot be timed, so it fails.
        const QString t = text(1745, QStringLiteral("Die Strecke zwischen den Punkten %1 und %2 an der Wasserstraße %3 "
                                                    "konnte nicht gelesen werden."))
                              .arg(von).arg(nach).arg(kanalId);
        LogZeile(QStringLiteral("clsZRM3Kanal.GetZweigParam"), 0, t);
        meldung(QStringLiteral("[clsZRM3Kanal.GetZweigParam]"), t);
        return false;
    }
    dauer = rs->Value(QStringLiteral("Dauer")).toDouble();
    strecke = rs->Value(QStringLiteral("Strecke")).toDouble();
    // A null driving time keeps the 0 set at the start, so the leg then adds distance but no time.
    if (!rs->Value(QStringLiteral("Fahrzeiten")).isNull())
        fahrzeit = rs->Value(QStringLiteral("Fahrzeiten")).toDouble();
    // The passage time is looked up for nach, the point being reached. A lock or bridge at von was
    // therefore already counted with the leg that led to it. Points of other types have no passage
    // time.
    if (typ == QLatin1String("S") || typ == QLatin1String("B")) {
        const QString tabelle = typ == QLatin1String("S") ? QStringLiteral("Schleusen") : QStringLiteral("Bruecken");
        modHVX::RecordsetPtr o;
        if (!modHVX::ADO_Open_Recordset(conKanal_, o, tabelle, QStringLiteral("Durchgangszeit"),
                                        QStringLiteral("PunkteID = ?"), {}, true, {nach}))
            return false;
        if (o->Eof()) {
            // A lock or bridge point without its object: no passage time.
            LogZeile(QStringLiteral("clsZRM3Kanal.GetZweigParam"), 0,
                     QStringLiteral("Punkt %1: kein Eintrag in %2, Durchgangszeit 0").arg(nach).arg(tabelle));
        } else if (!o->Value(QStringLiteral("Durchgangszeit")).isNull()) {
            durchgang = o->Value(QStringLiteral("Durchgangszeit")).toDouble();
        }
    }
    return true;
}

// Appends the points of one segment to route_ and continues the times and distances of its last
// entry, so segments have to be passed in travel order. With blnErstes set, von gets a row of its
// own; it is cleared once a row has been kept. With blnAbbruch set, the walk returns true at the
// first row it would store. False means that a query or a leg failed; rows stored before that stay
// in route_.
bool clsZRM3Kanal::GetDetailsRouteOptimiert(qint32 von, qint32 nach, bool& blnErstes, bool& blnAbbruch)
{
    if (!conKanal_)
        return false;
    // The filter lets in the typed points between the ends; the ends themselves come in by ID,
    // whatever their type. With von at 10 and nach at 14 the query gives the points with 10 <
    // Strecke <= 14 on von's waterway, plus both ends.
    const QString filter = blnAbbruch ? QString()
                                      : QStringLiteral("(TypenID <> '' AND TypenID <> 'A' AND TypenID <> 'W') OR ");
    // The von point comes first among rows of equal Strecke, so that the walk's direction is
    // fixed.
    const QString sql = QStringLiteral(
        "SELECT * FROM V_ROUTE_DETAILLIERT WHERE "
        "((%1PunkteID = ?1 OR PunkteID = ?2) AND ((Strecke <= (SELECT MAX(Strecke) FROM Punkte"
        " WHERE (PunkteID = ?1 OR PunkteID = ?2) AND KanalID = (SELECT KanalID FROM Punkte WHERE PunkteID = ?1))"
        " AND Strecke > (SELECT MIN(Strecke) FROM Punkte WHERE (PunkteID = ?1 OR PunkteID = ?2)"
        " AND KanalID = (SELECT KanalID FROM Punkte WHERE PunkteID = ?1))"
        " AND KanalID = (SELECT KanalID FROM Punkte WHERE PunkteID = ?1)) OR PunkteID = ?1))"
        " OR PunkteID = ?2"
        " ORDER BY Strecke, CASE WHEN PunkteID = ?1 THEN 0 WHEN PunkteID = ?2 THEN 2 ELSE 1 END, PunkteID")
                            .arg(filter);
    pumpen();
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(conKanal_, rs, sql, true, {von, nach}) || !rs)
        return false;
    const int anzahl = rs->RecordCount();
    const QString t908 = text(908, QStringLiteral("Routen-Information wird ermittelt.."));
    int zeile = 0;
    // lauf is the distance since the last end point. The leg values start at 0 and stay so for the
    // first point of the whole route, which has no leg leading to it.
    double lauf = 0, L = 0, D = 0, T = 0, P = 0;
    int schleusen = 0, bruecken = 0;
    qint32 vorher = von;
    bool rueckwaerts = false;
    int idx = 0;
    auto feld = [&](const char* n) { return rs->Value(QString::fromLatin1(n)); };
    while (true) {
        if (idx < 0 || idx >= anzahl)
            return true;
        rs->SetAbsolutePosition(idx);
        const qint32 pid = feld("PunkteID").toInt();
        // Rows come in rising Strecke, so nach in front means travel towards lower values. With
        // von at 14 and nach at 10 the walk restarts at the last row and goes 14, 12, 10. zeile
        // stays 0, so that row still counts as the first, and rueckwaerts keeps the jump from
        // repeating.
        if (zeile == 0 && pid == nach && !rueckwaerts) {
            rueckwaerts = true;
            idx = anzahl - 1;
            continue;
        }
        if (!blnAbbruch) {
            if (route_.empty())
                ShowStatus(true, t908, 1, 0, zeile, anzahl, {});
            else
                ShowStatus(true, t908, route_.back().lngNumGrob, 0, zeile + 1, anzahl,
                           DauerText(route_.back().dblDauer, true, cfg_) + QStringLiteral("    ")
                               + QString::number(route_.back().dblStrecke, 'f', 3) + QStringLiteral(" km"));
        }
        // In a later segment von is the nach of the segment before and already has its entry.
        const bool ueberspringen = pid == von && !blnErstes;
        if (!ueberspringen) {
            if (blnAbbruch)
                return true;
            const QString typ = modHVX::FieldText(*rs, QStringLiteral("TypenID"));
            const qint32 kanal = feld("KanalID").toInt();
            if (!blnErstes && !GetZweigParam(vorher, pid, kanal, typ, L, D, T, P))
                return false;
            vorher = pid;
            const qint32 details = feld("DetailsID").isNull() ? -1 : feld("DetailsID").toInt();
            const bool ende = pid == von || pid == nach;
            bool ersetzen = false;
            // The end point lies at the same place as the last entry. Any type but "A" adds
            // nothing, as the last entry stands for it; an "A" point takes that entry's place and
            // is computed from the one before it.
            if (ende && lauf + L == 0 && !route_.empty()) {
                if (typ != QLatin1String("A"))
                    return true;
                ersetzen = true;
            }
            const typRouteOptimiert* p = nullptr;
            if (ersetzen ? route_.size() >= 2 : !route_.empty())
                p = &route_[route_.size() - (ersetzen ? 2 : 1)];
            // p points into route_, and push_back may move the entries. What is needed of the
            // predecessor after that is copied here.
            const bool hatP = p != nullptr;
            const qint32 pGrob = p ? p->lngNumGrob : 0;
            // Arrival is the start time plus the predecessor's total and the driving time. With
            // 2.5 h so far and T = 0.5 that is start + 3 h; W = 0.25 and P = 0.25 then give a
            // total of 3.5 h and a departure 1800 s after arrival.
            const QDateTime an = ZeitNachStunden(startZeit_, (p ? p->dblDauer : 0.0) + T);
            double W = 0;
            QString nb, sr;
            if (typ == QLatin1String("S")) {
                ++schleusen;
                // The waiting time depends on when the lock is reached, so the arrival has to be
                // known first.
                GetSchleusenBZ(conKanal_, details, an, W, nb, sr);
            }
            typRouteOptimiert r;
            r.dblDurchgangszeit = P;
            r.dblWartezeit = W;
            r.strTypID = typ;
            r.strTypBez = typ.isEmpty() ? QStringLiteral("-Punkt gesetzt-") : modHVX::FieldText(*rs, QStringLiteral("TypenBez"));
            r.lngPunkteID = pid;
            r.lngKanalID = kanal;
            r.strKanal = modHVX::FieldText(*rs, QStringLiteral("KanalBez"));
            r.lngDetailsRecordsetID = details;
            r.strNB = nb;
            r.strSR = sr;
            if (p) {
                r.datZeitAn = an;
                r.dblDauer = p->dblDauer + T + W + P;
                r.dblStrecke = p->dblStrecke + L;
                r.lngNumGrob = p->lngNumGrob;
                // A leg without length keeps the detail number of its predecessor.
                r.lngNumDetaills = L != 0 ? p->lngNumDetaills + 1 : p->lngNumDetaills;
            } else {
                r.datZeitAn = ZeitNachStunden(startZeit_, T);
                r.dblDauer = T + W + P;
                r.dblStrecke = L;
                r.lngNumDetaills = 1;
                r.lngNumGrob = 1;
            }
            r.datZeitAb = r.datZeitAn.addSecs(qint64(std::llround((W + P) * 3600.0)));
            if (typ == QLatin1String("A"))
                r.strBezeichnung = modHVX::FieldText(*rs, QStringLiteral("KanalBez_Nach"));
            if (typ == QLatin1String("B"))
                ++bruecken;
            r.dblDokuKM = FeldWertOderVorgabe(feld("DokuKM"), -1);
            r.blnDokuKMOrig = feld("DokuKMOrig").toInt() != 0;
            r.dblBgDez = feld("BgDez").toDouble();
            r.dblLgDez = feld("LgDez").toDouble();
            r.strBgDez = modZRMConst::LatToDegMin(r.dblBgDez);
            r.strLgDez = modZRMConst::LonToDegMin(r.dblLgDez);
            r.lngKanalIDNach = qint32(FeldWertOderVorgabe(feld("KanalID_Nach"), -1));
            r.lngPunkteIDNach = qint32(FeldWertOderVorgabe(feld("PunkteID_Nach"), -1));
            if (ersetzen)
                route_.back() = r;
            else
                route_.push_back(r);
            // The predecessor keeps its turn-off only where the waterway changes. Both entries are
            // compared by waterway name, not by ID.
            if (route_.size() >= 2) {
                typRouteOptimiert& q = route_[route_.size() - 2];
                if (q.strKanal == route_.back().strKanal) {
                    q.lngPunkteIDNach = -1;
                    q.lngKanalIDNach = -1;
                    q.strBezeichnung = QStringLiteral(" ");
                }
            }
            lauf += L;
            summeDurchgang_ += P;
            summeWarten_ += W;
            summeFahrt_ += T;
            // An end point closes the segment. A lock or bridge at the end itself is left out of
            // the counts: three locks with the last one at nach give 2. The coarse number rises
            // only if distance was covered, so 4 becomes 5 after 12.3 km and stays 4 after none.
            // Detail number 0 makes the next segment start at 1.
            if (ende) {
                typRouteOptimiert& c = route_.back();
                c.blnPunktRouteGrob = true;
                c.lngAnzahlSchleusen = typ == QLatin1String("S") ? schleusen - 1 : schleusen;
                c.lngAnzahlBruecken = typ == QLatin1String("B") ? bruecken - 1 : bruecken;
                c.datZeitAb = ZeitNachStunden(startZeit_, c.dblDauer);
                c.lngNumDetaills = 0;
                c.lngNumGrob = hatP ? (lauf != 0 ? pGrob + 1 : pGrob) : 1;
                lauf = 0;
                schleusen = bruecken = 0;
            } else if (zeile == 0) {
                // Not an end and the first row: dropped again, with its times out of the totals.
                route_.pop_back();
                lauf -= L;
                summeDurchgang_ -= P;
                summeWarten_ -= W;
                summeFahrt_ -= T;
                // Going backwards, points with the same Strecke as von come before it. The -1
                // becomes 0 below, so the next row is again treated as the first, and blnErstes
                // keeps its value.
                zeile = -1;
            }
            anzahlDetails_ = qint32(route_.size());
        }
        if (zeile != -1)
            blnErstes = false;
        ++zeile;
        pumpen();
        idx += rueckwaerts ? -1 : 1;
    }
}

}  // namespace zrm3kanal
