/*
 * Finds routes for a ship through a waterway network and searches for objects within a radius.
 * Init opens the database, InitNetzwerk loads nodes and stretches into graph_, and StartKWS or
 * StartUmkreisSuche then runs on that graph. Points that are not nodes are tied in through
 * temporary nodes, which are removed again when the run ends. Events are processed during a run,
 * so a cancel can arrive in the middle, and laeuft_ turns away a second run that would disturb the
 * shared graph. Outcomes are announced by signals and fetched with GetOptimizerResult or
 * GetUmkreisSucheResult.
 */
#include "optimiser/component/clsZRM3KWS.h"

#include "config/clsZRM3Cfg.h"
#include "optimiser/engine/WegSuche.h"
#include "optimiser/queries/RoutenoptimiererInfo.h"
#include "support/modHVX.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace zrm3kws {

namespace {

// Texts of the optimiser's own messages.
enum : qint32 {
    // Each number selects a text in Text(), and several also serve as the error number in
    // KWSRuntimeError. The callers fill the placeholders by position, so a changed text must keep
    // their number and order.
    kTxtNichtGeladen = 1740,
    kTxtKnotenFehlt = 1741,
    kTxtZweigFeld = 1742,
    kTxtKnotenFeld = 1743,
    kTxtKeinAbzweigpunkt = 1744,
    kTxtStreckeNichtLesbar = 1745,
    kTxtStartNichtAmNetz = 1746,
    kTxtTypUnbekannt = 1747,
    kTxtObjekteNichtLesbar = 1748,
    kTxtUmkreisAbgebrochen = 1749,
};

const QString kMeldung = QStringLiteral("MELDUNG");

// A table cell for the graph builder: NULL, a number, or NaN for a text that is none.
kws::Zelle Zelle(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : std::nan("");
}

// The table of objects of a radius search's type letter; empty for any other letter.
QString Objekttabelle(const QString& typ)
{
    // A table name cannot be bound as a query parameter, so UmkreisSucheLauf puts this result into
    // the SQL itself. StartUmkreisSuche tests for the empty result beforehand and ends the search
    // there.
    if (typ == QLatin1String("T"))
        return QStringLiteral("Tankstellen");
    if (typ == QLatin1String("H"))
        return QStringLiteral("Haefen");
    if (typ == QLatin1String("S"))
        return QStringLiteral("Schleusen");
    return {};
}

// Leads from a waterway point through its junction to the network node. The left joins keep points
// without a junction or node; the condition below drops them again and also limits the point type.
const QString kKnotenTabelle = QStringLiteral(
    "(Punkte LEFT JOIN Abzweige ON Punkte.AbzweigeID = Abzweige.AbzweigeID)"
    " LEFT JOIN KWSKnoten ON Abzweige.KWSKnotenID = KWSKnoten.KWSKnotenID");
const QString kNetzpunkt = QStringLiteral(
    "KWSKnoten.KWSKnotenID IS NOT NULL AND (Punkte.TypenID = 'A' OR Punkte.TypenID = 'X')");

}  // namespace

clsZRM3KWS::clsZRM3KWS(QObject* parent) : KWSEvents(parent) {}

clsZRM3KWS::~clsZRM3KWS()
{
    if (con_)
        con_->Close();
    con_.reset();
    graph_.Leeren();
}

// ---- texts, errors, event passes ------------------------------------------------------------

QString clsZRM3KWS::Text(qint32 nr) const
{
    if (cfg_)
        return cfg_->ResourceString(kKomponente, QStringLiteral("clsZRM3KWS"), nr);
    return clsZRM3Cfg::TextByNumber(nr).value_or(QStringLiteral("?? ID=%1 ??").arg(nr));
}

void clsZRM3KWS::Laufzeitfehler(qint32 nr, const QString& text, const QString& quelle)
{
    // Logs and signals, but does not stop the caller, which has to return its own failure
    // afterwards.
    modHVX::LogZeileSchreiben(kKomponente, QStringLiteral("clsZRM3KWS.") + quelle, nr, text);
    emit KWSRuntimeError(nr, text);
}

void clsZRM3KWS::Meldung(const QString& title, const QString& text)
{
    // An installed handler replaces the modal box, so nothing blocks while it is set.
    if (message_)
        message_(title, text);
    else
        QMessageBox::critical(modHVX::MeldungsFenster(), title, text);
}

bool clsZRM3KWS::Pumpen()
{
    // Handling events here lets a cancel request reach cancel_, but it also lets other slots call
    // into this object in the middle of a run. The timer restarts last, so the interval is counted
    // from the end of the pass, including the time spent in the hook.
    QCoreApplication::processEvents();
    ++pumpDurchgaenge_;
    if (pumpHook_)
        pumpHook_();
    seitPumpe_.restart();
    return cancel_;
}

bool clsZRM3KWS::PumpenWennFaellig()
{
    // Called from tight loops, so a pass happens just when pumpMs_ milliseconds have gone by or
    // the timer was never started. Otherwise it costs a clock check and still reports a cancel
    // noted earlier.
    if (!seitPumpe_.isValid() || seitPumpe_.elapsed() >= pumpMs_)
        return Pumpen();
    return cancel_;
}

// ---- set-up and the network ----------------------------------------------------------------

bool clsZRM3KWS::Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp)
{
    // The address is kept, so the configuration has to outlive its use here. It is set before the
    // connection is opened, which lets later code take an open con_ as a sign that cfg_ is there.
    cfg_ = &objZRM3Cfg;
    clientApp_ = intClientApp;
    optimiser::RegisterRoutenoptimiererInfo();
    if (con_)
        con_->Close();
    con_.reset();
    // Without blnKanalMDB no connection is opened; con_ then stays null and the start and query
    // methods give up early. The result is true in either case, so it says nothing about the
    // connection.
    if (objZRM3Cfg.blnKanalMDB)
        modHVX::AdoOpenConnection(objZRM3Cfg.strDBKanal, con_, objZRM3Cfg.strArbeitsgruppendatei,
                                  objZRM3Cfg.DatenbankUser(), objZRM3Cfg.DatenbankPwd(), true);
    return true;
}

bool clsZRM3KWS::InitNetzwerk()
{
    // Loads once. After a failed load geladen_ is still false, so the next call tries again. The
    // result is true even then; StartKWS is where a network that is not loaded gets reported.
    if (!geladen_ && con_)
        LadeNetzwerk();
    return true;
}

void clsZRM3KWS::LadeNetzwerk()
{
    // Cleared before anything can fail, so that each early return below leaves the network marked
    // as not loaded. Only the last line sets it again.
    geladen_ = false;
    graph_.Leeren();
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con_, rs, QStringLiteral("KWSKnoten"), QStringLiteral("*"), QString(),
                                    QStringLiteral("KWSKnotenID asc"), true))
        return;
    std::vector<kws::KnotenZeile> knoten;
    knoten.reserve(static_cast<std::size_t>(rs->RecordCount()));
    // A column the table lacks has a negative index and is passed on as an empty cell, the same as
    // NULL, so that the graph builder judges both alike.
    const int iId = rs->FieldIndex(QStringLiteral("KWSKnotenID"));
    const int iAnz = rs->FieldIndex(QStringLiteral("AnzahlZweige"));
    for (const QVariantList& row : rs->Rows())
        knoten.push_back({iId < 0 ? kws::Zelle() : Zelle(row[iId]), iAnz < 0 ? kws::Zelle() : Zelle(row[iAnz])});
    modHVX::AdoCloseRecordset(rs, true);
    if (!modHVX::ADO_Open_Recordset(con_, rs, QStringLiteral("V_KWSZweige"), QStringLiteral("*"), QString(),
                                    QStringLiteral("KWSZweigeID"), true))
        return;
    // The order of these names has to match the fields of ZweigZeile, because the cells z[0] to
    // z[11] are handed over by position. A new column means changing the names, both array sizes,
    // the loop limits and the initializer together.
    const char* namen[] = {"KWSZweigeID", "KWSKnotenID_1", "KWSKnotenID_2", "KanalID", "Strecke", "Dauer",
                           "Durchgangsdauer", "Hoehe", "Tauchtiefe", "Breite", "Laenge", "Wehr"};
    int idx[12];
    for (int i = 0; i < 12; ++i)
        idx[i] = rs->FieldIndex(QLatin1String(namen[i]));
    std::vector<kws::ZweigZeile> zweige;
    zweige.reserve(static_cast<std::size_t>(rs->RecordCount()));
    for (const QVariantList& row : rs->Rows()) {
        kws::Zelle z[12];
        for (int i = 0; i < 12; ++i)
            z[i] = idx[i] < 0 ? kws::Zelle() : Zelle(row[idx[i]]);
        zweige.push_back({z[0], z[1], z[2], z[3], z[4], z[5], z[6], z[7], z[8], z[9], z[10], z[11]});
    }
    modHVX::AdoCloseRecordset(rs, true);
    // The builder hands back a single fault, or nothing when the network is complete. Each kind
    // fills its text differently: stretch and node for a missing node, stretch, row and field for
    // a bad stretch value, row and field for a bad node value.
    if (const auto f = kws::BaueNetz(graph_, knoten, zweige)) {
        const QString feld = QString::fromStdString(f->feld);
        switch (f->art) {
        case kws::LadeFehler::Art::KnotenFehlt:
            Laufzeitfehler(kTxtKnotenFehlt,
                           Text(kTxtKnotenFehlt).arg(QString::fromStdString(f->zweig), QString::fromStdString(f->knoten)),
                           QStringLiteral("LadeNetzwerk"));
            break;
        case kws::LadeFehler::Art::ZweigFeld:
            Laufzeitfehler(kTxtZweigFeld,
                           Text(kTxtZweigFeld).arg(QString::fromStdString(f->zweig)).arg(f->zeile).arg(feld),
                           QStringLiteral("LadeNetzwerk"));
            break;
        case kws::LadeFehler::Art::KnotenFeld:
            Laufzeitfehler(kTxtKnotenFeld, Text(kTxtKnotenFeld).arg(f->zeile).arg(feld), QStringLiteral("LadeNetzwerk"));
            break;
        }
        // Leaves with geladen_ still false, so whatever part of the graph was built is not
        // searched; the next load empties it first.
        return;
    }
    geladen_ = true;
}

kws::Schiffsmasse clsZRM3KWS::Masse() const
{
    // Only the four measures that decide whether the ship fits go to the graph; speed and
    // consumption are left out.
    return {schiff_.dblDurchfHoehe, schiff_.dblTauchtiefe, schiff_.dblBreite, schiff_.dblLaenge};
}

void clsZRM3KWS::LeseSchiffswerte()
{
    // Reads through cfg_ without a check. StartKWS and StartUmkreisSuche test con_ before calling
    // this, and Init sets cfg_ ahead of con_.
    schiff_ = {cfg_->dblDurchfHoehe, cfg_->dblTauchtiefe, cfg_->dblBreite,
               cfg_->dblLaenge,      cfg_->dblMarschV,    cfg_->dblVerbrauch};
}

void clsZRM3KWS::SetzeParameter(const Schiffswerte& werte, const QDateTime& start)
{
    // These values last until the next start: StartKWS overwrites both from the configuration and
    // its own argument, StartUmkreisSuche overwrites the ship's values.
    schiff_ = werte;
    startzeit_ = start;
}

// ---- the optimisation -------------------------------------------------------------------------

bool clsZRM3KWS::StartKWS(std::vector<qint32>& alngPunkteID, QDateTime& datStartZeitInit)
{
    // A second start can arrive through the events handled during a run. It is refused, because it
    // would replace route_ and change the graph under the running search.
    if (!con_ || laeuft_)
        return false;
    modHVX::ShowHourglass();
    startzeit_ = datStartZeitInit;
    LeseSchiffswerte();
    // Works on a copy, so the caller may change its list while events are being handled.
    route_ = alngPunkteID;
    if (!geladen_) {
        modHVX::HideHourglass();
        Laufzeitfehler(kTxtNichtGeladen, Text(kTxtNichtGeladen), QStringLiteral("StartKWS"));
        return false;
    }
    laeuft_ = true;
    // The connections are checked against this ship before the search, and AlleAktiv resets them
    // afterwards, so the next run, perhaps with a larger or smaller ship, starts from the whole
    // network. The result of Optimierung is not passed on: true means that the run took place, and
    // the signals tell how it ended.
    graph_.PruefeVerbindungen(Masse());
    Optimierung();
    graph_.AlleAktiv();
    laeuft_ = false;
    modHVX::HideHourglass();
    return true;
}

clsZRM3KWS::Anbindung clsZRM3KWS::Anbinden(qint32 punkt)
{
    // Ends in one of three ways: the node that lies at the point, a new temporary node, or -1. A
    // temporary node is tried only if the point's number and waterway could be read, since its
    // neighbours are looked up by these two.
    Anbindung a;
    a.knoten = FindeKWSKnoten(punkt, a.nummer, a.kanal, &a.bekannt);
    if (a.knoten < 0 && a.bekannt)
        a.knoten = FuegeHilfsknotenEin(punkt, a.nummer, a.kanal, a.zweig);
    return a;
}

bool clsZRM3KWS::Optimierung()
{
    cancel_ = false;
    seitPumpe_.restart();
    // Permanent nodes have indexes below this count. Whatever is added during the run lies at or
    // above it, which is how temporary nodes are recognised and removed.
    const qint32 behalten = graph_.AnzahlKnoten();
    const qint32 n = static_cast<qint32>(route_.size());
    std::vector<qint32> knotenIds, kanaele, punkte, von, nach;
    std::vector<kws::typVerbindung> verbindungen;
    std::vector<qint32> enden;   // per segment: its junction point when it runs to or from a temporary node
    // Index of the last route node so far, which the next segment shares as its first. With
    // segments of 4 and 3 nodes, the first fills indexes 0 to 3 and sets offset to 3; the second
    // fills 3 to 5, giving 6 nodes and 5 connections.
    std::size_t offset = 0;
    // The code sent at the end: 1 route found, 2 start and target share a node throughout, 3 no
    // way, -5 cancelled, -100 a point could not be tied in. It stays 0 when the route has fewer
    // than two points.
    qint16 code = 0;
    bool fehler = false;
    emit Optimiere(0, n);
    const kws::Abbruch abbruch = [this] { return PumpenWennFaellig(); };

    auto finish = [&] {
        // Runs on every way out, before the signal, so that a slot finds the graph without
        // temporary nodes. After a run-time error no finish signal follows, as KWSRuntimeError was
        // already sent. Results are replaced only for code 1; after any other code an earlier
        // route stays available.
        EntferneHilfsknoten(behalten);
        if (fehler)
            return false;
        if (code == 1) {
            resPunkte_ = punkte;
            resVon_ = von;
            resNach_ = nach;
            resKnoten_ = knotenIds;
            resVerbindungen_ = verbindungen;
            resVorhanden_ = true;
        }
        emit KWSOptimizerFinished(code, kMeldung);
        return true;
    };
    // The junction point, or a run-time error naming node and waterway.
    auto punktAm = [&](qint32 knotenId, qint32 kanal, qint32 weiter) -> qint32 {
        const qint32 p = FindePunkt(knotenId, kanal, weiter);
        // Reports the first missing point and stays quiet about later ones. The caller goes on
        // with 0 until it tests fehler.
        if (p == 0 && !fehler) {
            fehler = true;
            Laufzeitfehler(kTxtKeinAbzweigpunkt, Text(kTxtKeinAbzweigpunkt).arg(knotenId).arg(kanal),
                           QStringLiteral("Optimierung"));
        }
        return p;
    };

    // Every segment ties in both of its ends anew, so a point in the middle of the route that is
    // no node gets one temporary node as a target and another as a start.
    for (qint32 i = 0; i + 1 < n; ++i) {
        const Anbindung s = Anbinden(route_[i]);
        Anbindung z;
        z.knoten = FindeKWSKnoten(route_[i + 1], z.nummer, z.kanal, &z.bekannt);
        if (z.knoten < 0 && z.bekannt) {
            // A point at the start's waterway position is the start's own node.
            if (s.knoten >= behalten && z.kanal == s.kanal && z.nummer == s.nummer)
                z = s;
            else
                z.knoten = FuegeHilfsknotenEin(route_[i + 1], z.nummer, z.kanal, z.zweig);
        }
        // Two temporary nodes on one stretch know only its bounding nodes. With bounds at 5 and 20
        // and points at 10 and 14, the way would lead out to a bound and back, so the two are
        // joined directly.
        if (s.knoten >= 0 && z.knoten >= 0 && s.knoten != z.knoten && s.zweig == z.zweig && s.zweig != -1 &&
            !VerbindeHilfsknoten(s.knoten, z.knoten, s.nummer, z.nummer, s.kanal, s.zweig)) {
            code = -100;
            return finish();
        }
        if (s.knoten < 0 || z.knoten < 0) {
            code = -100;
            return finish();
        }
        if (Pumpen()) {
            code = -5;
            return finish();
        }
        // Stays 2 when both ends are the same node; such a segment adds nothing to the arrays.
        qint16 bein = 2;
        if (s.knoten != z.knoten) {
            // The search spreads from the target, so the start's status tells whether it was
            // reached, and the way is then read off from start to target. cancel_ is tested as
            // well, for a cancel that came in as the search was finishing.
            if (kws::SucheWeg(graph_, z.knoten, abbruch, schritte_) == kws::SuchEnde::Abgebrochen || cancel_) {
                code = -5;
                return finish();
            }
            if (graph_.Knoten(s.knoten).Status() == 0) {
                code = 3;
                break;
            }
            const auto weg = kws::ErmittleWeg(graph_, s.knoten, z.knoten);
            if (weg.empty()) {
                code = 3;
                break;
            }
            if (PumpenWennFaellig()) {
                code = -5;
                return finish();
            }
            const std::size_t groesse = offset + weg.size();
            knotenIds.resize(groesse);
            kanaele.resize(groesse);
            punkte.resize(groesse);
            von.resize(groesse - 1);
            nach.resize(groesse - 1);
            verbindungen.resize(groesse - 1);
            enden.resize(groesse - 1);
            for (std::size_t k = 0; k < weg.size(); ++k) {
                const std::size_t j = offset + k;
                const kws::clsKnoten& kn = graph_.Knoten(weg[k].first);
                knotenIds[j] = kn.KWSKnotenID();
                // The last node has no onward connection and takes over the waterway on which it
                // was reached.
                kanaele[j] = k + 1 < weg.size() ? kn.ZweigKanalID(weg[k].second) : kanaele[j - 1];
                if (k + 1 < weg.size()) {
                    verbindungen[j] = kn.Verbindung(weg[k].second);
                    enden[j] = Grenzpunkt(weg[k].first, weg[k].second);
                }
                // A junction end of a connection to a temporary node is the junction point that
                // connection was measured from; other junctions are looked up on the waterway.
                if (knotenIds[j] == -1)
                    punkte[j] = kn.PunkteID();
                else if (j == 0)
                    punkte[j] = enden[0] ? enden[0] : punktAm(knotenIds[0], kanaele[0], -1);
                else
                    punkte[j] = enden[j - 1] ? enden[j - 1] : punktAm(knotenIds[j], kanaele[j - 1], kanaele[j]);
                // Each connection gets its two end points on its own waterway. Where the route
                // changes from waterway 3 to 7, nach holds the node's point on 3 that leads over
                // to 7, and the next von holds its point on 7. For the first node of a later
                // segment this repeats the entry before it, now that the onward waterway is known.
                if (j > 0) {
                    von[j - 1] = knotenIds[j - 1] == -1 ? punkte[j - 1]
                                 : enden[j - 1]      ? enden[j - 1]
                                                     : punktAm(knotenIds[j - 1], kanaele[j - 1], -1);
                    const qint32 w = kanaele[j] != kanaele[j - 1] ? kanaele[j] : -1;
                    nach[j - 1] = knotenIds[j] == -1 ? punkte[j]
                                  : enden[j - 1]    ? enden[j - 1]
                                                    : punktAm(knotenIds[j], kanaele[j - 1], w);
                }
                // punktAm can only set the flag from inside the expressions above, so it is tested
                // once per node.
                if (fehler)
                    return finish();
                if (PumpenWennFaellig()) {
                    code = -5;
                    return finish();
                }
            }
            offset = groesse - 1;
            bein = 1;
        }
        emit Optimiere(i + 1, n);
        code = bein;
    }
    // The last segment sets the code, so a route A, B, B would end with 2 although A to B was
    // found. A nonzero offset shows that there is a way.
    if (code == 2 && offset != 0)
        code = 1;
    emit Optimiere(n, n);
    return finish();
}

qint32 clsZRM3KWS::Grenzpunkt(qint32 a, qint32 pos) const
{
    // Finds the temporary end of a connection. If node a is permanent, the other end and the
    // connection's position there are taken instead. Positions 0 and 1 are the links that
    // FuegeHilfsknotenEin made; a later one joins two temporary nodes and has no junction point,
    // which gives 0, as does a connection between permanent nodes.
    qint32 h = a, p = pos;
    const kws::clsKnoten& k = graph_.Knoten(a);
    if (k.KWSKnotenID() != -1) {
        h = k.Verbindung(pos).Nummer_Nach;
        p = graph_.Gegenstueck(a, pos);
    }
    const auto e = hilfsEnde_.find(h);
    if (e == hilfsEnde_.end() || p < 0 || p > 1)
        return 0;
    return e->second[static_cast<std::size_t>(p)];
}

bool clsZRM3KWS::GetOptimizerResult(std::vector<qint32>& alngPunkteID, std::vector<qint32>& alngVonPktID,
                                    std::vector<qint32>& alngNachPktID, QDateTime& datStart)
{
    // Keeps handing out the last route found until another run succeeds, but the start time is the
    // current one, not one stored with that route.
    if (!con_ || !resVorhanden_)
        return false;
    alngPunkteID = resPunkte_;
    alngVonPktID = resVon_;
    alngNachPktID = resNach_;
    datStart = startzeit_;
    return true;
}

// ---- attaching points -------------------------------------------------------------------------

qint32 clsZRM3KWS::FindeKWSKnoten(qint32 lngPunkteID, qint32& lngNummer, qint32& lngKanalID, bool* bekannt)
{
    // The flag separates two meanings of -1: with it set, the point's number and waterway are
    // known and a temporary node can be tried; without it, the point is unusable.
    if (bekannt)
        *bekannt = false;
    if (!con_)
        return -1;
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con_, rs, QStringLiteral("SELECT Nummer, KanalID FROM Punkte WHERE PunkteID = ?"),
                                       true, {lngPunkteID}) ||
        rs->Eof())
        return -1;
    const QVariant nummer = rs->Value(0), kanal = rs->Value(1);
    if (nummer.isNull() || kanal.isNull())
        return -1;
    lngNummer = nummer.toInt();
    lngKanalID = kanal.toInt();
    if (bekannt)
        *bekannt = true;
    modHVX::AdoCloseRecordset(rs, true);
    // Looks for a node by place, not by point, so another point with the same number on the same
    // waterway can supply it.
    if (!modHVX::ADO_Open_RecordsetExt(con_, rs,
                                       QStringLiteral("SELECT KWSKnoten.KWSKnotenID FROM %1 WHERE %2"
                                                      " AND Punkte.Nummer = ? AND Punkte.KanalID = ?"
                                                      " ORDER BY Punkte.Nummer LIMIT 1")
                                           .arg(kKnotenTabelle, kNetzpunkt),
                                       true, {lngNummer, lngKanalID}))
        return -1;
    const qint32 ergebnis = rs->Eof() ? -1 : graph_.KnotenIndex(rs->Value(0).toInt());
    // The result can be ignored, since a cancel stays in cancel_ and the next check sees it.
    Pumpen();
    return ergebnis;
}

bool clsZRM3KWS::HilfsVerbindung(qint32 vonPunkt, qint32 punkt, qint32 kanal, qint32 zweig, qint32 lo, qint32 hi,
                                 kws::typVerbindung& v)
{
    // Distance and depth come from the stretch query, passing time, clearance, widths, lengths and
    // weirs from the objects between lo and hi, where -1 leaves that side open.
    double dauer = 0, tiefe = -1;
    bool gemeldet = false;
    if (!StreckenInfo(vonPunkt, punkt, kanal, v.Strecke, dauer, tiefe, gemeldet)) {
        // StreckenInfo has already reported a NULL value itself, so only its other failures are
        // reported here.
        if (!gemeldet)
            Laufzeitfehler(kTxtStreckeNichtLesbar, Text(kTxtStreckeNichtLesbar).arg(vonPunkt).arg(punkt).arg(kanal),
                           QStringLiteral("FuegeHilfsknotenEin"));
        return false;
    }
    v.Tiefe = tiefe;
    v.Wehr = false;
    if (!GetZweigParam(zweig, v.Durchgangszeiten, v.Hoehe, v.Breite, v.Laenge, v.Wehr, lo, hi)) {
        Laufzeitfehler(kTxtObjekteNichtLesbar, Text(kTxtObjekteNichtLesbar).arg(zweig),
                       QStringLiteral("FuegeHilfsknotenEin"));
        return false;
    }
    v.KWSZweigeID = zweig;
    v.KanalID = kanal;
    return true;
}

qint32 clsZRM3KWS::FuegeHilfsknotenEin(qint32 lngPunkteID, qint32 lngNummer, qint32 lngKanalID, qint32& lngZweigeID)
{
    if (!con_)
        return -1;
    struct Nachbar {
        qint32 index = -1;
        qint32 punkt = 0;
    };
    // Finds the nearest node on one side. For a point numbered 12 and nodes at 5, 9 and 20, the
    // ascending order gives 20 ahead and the descending order gives 9 behind. A point beyond the
    // last node of its waterway has no neighbour on one side and cannot be tied in.
    auto nachbar = [&](bool voraus, Nachbar& n) {
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(con_, rs,
                                           QStringLiteral("SELECT KWSKnoten.KWSKnotenID, Punkte.PunkteID FROM %1"
                                                          " WHERE %2 AND Punkte.Nummer %3 ? AND Punkte.KanalID = ?"
                                                          " ORDER BY Punkte.Nummer%4 LIMIT 1")
                                               .arg(kKnotenTabelle, kNetzpunkt, voraus ? QStringLiteral(">") : QStringLiteral("<"),
                                                    voraus ? QString() : QStringLiteral(" DESC")),
                                           true, {lngNummer, lngKanalID}) ||
            rs->Eof())
            return false;
        n.index = graph_.KnotenIndex(rs->Value(0).toInt());
        n.punkt = rs->Value(1).toInt();
        return n.index >= 0;
    };
    Nachbar voraus, zurueck;
    if (!nachbar(true, voraus) || !nachbar(false, zurueck))
        return -1;
    // The stretch that joins the two bounding nodes on the point's waterway; without one the
    // point cannot be tied in with the stretch's limits.
    const qint32 zweig = graph_.Knoten(voraus.index).GetVerbindungZweigeID(zurueck.index, lngKanalID);
    if (zweig == 0)
        return -1;
    // Both connections are worked out before the node is created, so a failure leaves the graph as
    // it was. The limits split the stretch at the point: numbers from 12 up belong to the way
    // ahead, numbers up to 12 to the way back.
    kws::typVerbindung vv, vz;
    if (!HilfsVerbindung(voraus.punkt, lngPunkteID, lngKanalID, zweig, lngNummer, -1, vv) ||
        !HilfsVerbindung(zurueck.punkt, lngPunkteID, lngKanalID, zweig, -1, lngNummer, vz))
        return -1;
    lngZweigeID = zweig;
    const qint32 neu = graph_.NeuerHilfsknoten(lngPunkteID);
    // These connections come after PruefeVerbindungen has run, so the ship's measures go along to
    // have them checked now.
    const kws::Schiffsmasse masse = Masse();
    // Each side keeps the junction point it ends at: on a waterway whose two ends are one node
    // both sides lead to that node, each to another of its points.
    graph_.Verbinde(neu, voraus.index, vv, &masse);
    graph_.Verbinde(neu, zurueck.index, vz, &masse);
    // Ahead first, then behind, in the same order as the two connections above: Grenzpunkt uses a
    // connection's position as the index into this pair.
    hilfsEnde_[neu] = {voraus.punkt, zurueck.punkt};
    return neu;
}

bool clsZRM3KWS::VerbindeHilfsknoten(qint32 lngKnoten1, qint32 lngKnoten2, qint32 lngNummer1, qint32 lngNummer2,
                                     qint32 lngKanalID, qint32 lngZweigeID)
{
    const qint32 p1 = graph_.Knoten(lngKnoten1).PunkteID();
    const qint32 p2 = graph_.Knoten(lngKnoten2).PunkteID();
    kws::typVerbindung v;
    // The two points may come in either order along the waterway, so the numbers are sorted first:
    // 14 and 10 give the range 10 to 14.
    if (!HilfsVerbindung(p1, p2, lngKanalID, lngZweigeID, modHVX::KleinererWert(lngNummer1, lngNummer2),
                         modHVX::MaxOf(lngNummer1, lngNummer2), v))
        return false;
    const kws::Schiffsmasse masse = Masse();
    v.KWSZweigeID = lngZweigeID;
    v.KanalID = lngKanalID;
    graph_.Verbinde(lngKnoten1, lngKnoten2, v, &masse);
    return true;
}

qint32 clsZRM3KWS::FindePunkt(qint32 lngKWSKnotenID, qint32 lngKanalID, qint32 lngKanalIDNach)
{
    if (!con_)
        return 0;
    QString sql = QStringLiteral("SELECT PunkteID FROM Punkte WHERE AbzweigeID IN"
                                 " (SELECT AbzweigeID FROM Abzweige WHERE KWSKnotenID = ?) AND KanalID = ?");
    QVariantList werte{lngKWSKnotenID, lngKanalID};
    // A node can have several points on one waterway. When the route changes to another, only a
    // point that leads over to that waterway will do; -1 or the same waterway leaves the choice
    // open, and the first row is taken. 0 means none was found.
    if (lngKanalIDNach != lngKanalID && lngKanalIDNach != -1) {
        sql += QStringLiteral(" AND PunkteID_Nach IN (SELECT PunkteID FROM Punkte WHERE KanalID = ?)");
        werte << lngKanalIDNach;
    }
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con_, rs, sql, true, werte) || rs->Eof())
        return 0;
    return rs->Value(0).toInt();
}

// ---- stretch information ------------------------------------------------------------------------

bool clsZRM3KWS::StreckenInfo(qint32 von, qint32 nach, qint32 kanal, double& strecke, double& dauer, double& tiefe,
                              bool& gemeldet)
{
    // The outputs are preset, so a failure leaves defined values. A depth of -1 stands for a
    // stretch without a recorded depth.
    strecke = 0;
    dauer = 0;
    tiefe = -1;
    gemeldet = false;
    if (!con_)
        return false;
    modHVX::RecordsetPtr rs;
    qint64 betroffen = 0;
    if (!modHVX::ADO_GetFromCmd_Recordset(con_, optimiser::kQueryRoutenoptimiererInfo,
                                          {kanal, von, nach, cfg_ ? cfg_->dblMarschV : 0.0}, rs, betroffen) ||
        !rs || rs->Eof())
        return false;
    const QVariant d = rs->Value(QStringLiteral("Dauer")), s = rs->Value(QStringLiteral("Strecke")),
                   t = rs->Value(QStringLiteral("MinTiefe"));
    if (!d.isNull())
        dauer = d.toDouble();
    // Duration and distance must both be there, while a missing depth is accepted. gemeldet tells
    // the caller that the error has been reported, so it does not appear twice.
    if (d.isNull() || s.isNull()) {
        gemeldet = true;
        Laufzeitfehler(kTxtStreckeNichtLesbar, Text(kTxtStreckeNichtLesbar).arg(von).arg(nach).arg(kanal),
                       QStringLiteral("GetStreckenInfo"));
        return false;
    }
    strecke = s.toDouble();
    if (!t.isNull())
        tiefe = t.toDouble();
    return true;
}

bool clsZRM3KWS::GetStreckenInfo(qint32 lngVonPunkt, qint32 lngNachPunkt, qint32 lngKanalID, double& dblStrecke,
                                 double& dblDauer, double& dblMinTiefe)
{
    bool gemeldet = false;
    return StreckenInfo(lngVonPunkt, lngNachPunkt, lngKanalID, dblStrecke, dblDauer, dblMinTiefe, gemeldet);
}

bool clsZRM3KWS::GetZweigParam(qint32 lngZweigeID, double& dblDurchgangszeit, double& dblMinHoehe,
                               double& dblMinBreite, double& dblMinLaenge, bool& blnWehr, qint32 lngNummerVon,
                               qint32 lngNummerBis)
{
    // Here -1 means that no object sets a limit, which differs from a limit of 0. The passing time
    // of a stretch without objects is 0.
    dblDurchgangszeit = 0;
    dblMinHoehe = -1;
    dblMinBreite = -1;
    dblMinLaenge = -1;
    if (!con_)
        return false;
    QString filter = QStringLiteral("KWSZweigeID = ?");
    QVariantList werte{lngZweigeID};
    // Either limit may be left open: from 12 with no upper limit adds just "Nummer >= ?". Values
    // are appended in the order of their placeholders, as they are bound by position.
    if (lngNummerVon != -1 || lngNummerBis != -1) {
        QStringList teile;
        if (lngNummerVon != -1) {
            teile << QStringLiteral("Nummer >= ?");
            werte << lngNummerVon;
        }
        if (lngNummerBis != -1) {
            teile << QStringLiteral("Nummer <= ?");
            werte << lngNummerBis;
        }
        filter += QStringLiteral(" AND PunkteID IN (SELECT PunkteID FROM Punkte WHERE %1)")
                      .arg(teile.join(QStringLiteral(" AND ")));
    }
    modHVX::RecordsetPtr br, sl, we;
    if (!modHVX::ADO_Open_Recordset(con_, br, QStringLiteral("Bruecken"),
                                    QStringLiteral("SUM(Durchgangszeit) AS Durchgangszeit, MIN(DurchfHoehe) AS MinHoehe,"
                                                   " MIN(DurchBreite) AS MinBreite"),
                                    filter, QString(), true, werte) ||
        !modHVX::ADO_Open_Recordset(con_, sl, QStringLiteral("Schleusen"),
                                    QStringLiteral("SUM(Durchgangszeit) AS Durchgangszeit, MIN(Breite) AS MinBreite,"
                                                   " MIN(Laenge) AS MinLaenge"),
                                    filter, QString(), true, werte))
        return false;
    // SUM and MIN without grouping return one row even when nothing matches, with NULL in it, so
    // the values are read without an Eof test.
    const QVariant bz = br->Value(0), bh = br->Value(1), bb = br->Value(2);
    const QVariant sz = sl->Value(0), sb = sl->Value(1), sLa = sl->Value(2);
    dblDurchgangszeit = (bz.isNull() ? 0.0 : bz.toDouble()) + (sz.isNull() ? 0.0 : sz.toDouble());
    if (!bh.isNull())
        dblMinHoehe = bh.toDouble();
    // The narrowest passage counts, whether bridge or lock: 12 and 9.5 give 9.5. If just one kind
    // has a width, that one is taken.
    if (!bb.isNull() && !sb.isNull())
        dblMinBreite = std::min(bb.toDouble(), sb.toDouble());
    else if (!bb.isNull())
        dblMinBreite = bb.toDouble();
    else if (!sb.isNull())
        dblMinBreite = sb.toDouble();
    if (!sLa.isNull())
        dblMinLaenge = sLa.toDouble();
    if (!modHVX::ADO_Open_Recordset(con_, we, QStringLiteral("Wehre"), QStringLiteral("1 AS exist"), filter, QString(),
                                    true, werte))
        return false;
    blnWehr = !we->Eof();
    return true;
}

qint32 clsZRM3KWS::GetKanalID(qint32 lngKnoten1, qint32 lngKnoten2)
{
    modHVX::RecordsetPtr rs;
    // A stretch is stored with its nodes in one order, so both orders are asked for. 0 means that
    // no stretch joins them.
    if (!con_ ||
        !modHVX::ADO_Open_Recordset(con_, rs, QStringLiteral("KWSZweige"), QStringLiteral("KanalID"),
                                    QStringLiteral("(KWSKnotenID_1 = ? AND KWSKnotenID_2 = ?)"
                                                   " OR (KWSKnotenID_1 = ? AND KWSKnotenID_2 = ?)"),
                                    QString(), true, {lngKnoten1, lngKnoten2, lngKnoten2, lngKnoten1}) ||
        rs->Eof())
        return 0;
    return rs->Value(0).toInt();
}

bool clsZRM3KWS::GetFahrzeiten(qint32 lngVonPunkt, qint32 lngNachPunkt, qint32 lngKanalID, double& dblFahrzeiten)
{
    modHVX::RecordsetPtr rs;
    qint64 betroffen = 0;
    if (!con_ || !modHVX::ADO_GetFromCmd_Recordset(con_, optimiser::kQueryRoutenoptimiererInfo,
                                                   {lngKanalID, lngVonPunkt, lngNachPunkt, cfg_ ? cfg_->dblMarschV : 0.0},
                                                   rs, betroffen))
        return false;
    const QString titel = QStringLiteral("[clsZRM3KWS.GetFahrzeiten]");
    if (!rs || rs->Eof()) {
        Meldung(titel, QStringLiteral("  ---- GetFahrzeiten fehlgeschlagen !!!!"));
        return false;
    }
    const QVariant f = rs->Value(QStringLiteral("Fahrzeiten"));
    bool ok = false;
    const double wert = f.toDouble(&ok);
    // NULL is tested first so that it gets its own message. In both message cases dblFahrzeiten
    // keeps the caller's value and the result is still true, so the caller should preset it.
    if (f.isNull())
        Meldung(titel, QStringLiteral("  ---- GetFahrzeiten NULL !!!!"));
    else if (!ok)
        Meldung(titel, QStringLiteral("  ---- GetFahrzeiten fehlgeschlagen !!!!"));
    else
        dblFahrzeiten = wert;
    return true;
}

// ---- radius search ----------------------------------------------------------------------------

bool clsZRM3KWS::StartUmkreisSuche(qint32 lngPunktStart, const QString& strTyp, qint32 lngUmkreis)
{
    if (!con_ || laeuft_)
        return false;
    modHVX::ShowHourglass();
    LeseSchiffswerte();
    umkreisAnzahl_ = 0;
    // One zero entry is the form of an empty result, the same as GetUmkreisSucheResult hands out
    // when nothing was found.
    umkreisPunkte_.assign(1, 0);
    umkreisStrecke_.assign(1, 0.0);
    if (!geladen_) {
        modHVX::HideHourglass();
        return true;
    }
    // Tested before the run so that an empty table name does not reach the query. The refusal
    // arrives as a finish signal with -1, while the return value stays true.
    if (Objekttabelle(strTyp).isEmpty()) {
        modHVX::HideHourglass();
        emit KWSUmkreisSucheFinished(-1, Text(kTxtTypUnbekannt).arg(strTyp));
        return true;
    }
    laeuft_ = true;
    graph_.PruefeVerbindungen(Masse());
    UmkreisSucheLauf(lngPunktStart, strTyp, static_cast<double>(lngUmkreis));
    graph_.AlleAktiv();
    laeuft_ = false;
    modHVX::HideHourglass();
    return true;
}

std::optional<double> clsZRM3KWS::PunktStrecke(qint32 punkt)
{
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con_, rs, QStringLiteral("SELECT Strecke FROM Punkte WHERE PunkteID = ?"), true,
                                       {punkt}) ||
        rs->Eof() || rs->Value(0).isNull())
        return std::nullopt;
    // The position along the waterway; no value if the point is missing, its position is NULL or
    // the query fails.
    return rs->Value(0).toDouble();
}

bool clsZRM3KWS::UmkreisSucheLauf(qint32 start, const QString& typ, double radius)
{
    cancel_ = false;
    seitPumpe_.restart();
    const qint32 behalten = graph_.AnzahlKnoten();
    // Removes the temporary node before signalling, so every way out leaves the graph with its
    // permanent nodes only.
    auto fertig = [&](qint16 code, const QString& text) {
        EntferneHilfsknoten(behalten);
        emit KWSUmkreisSucheFinished(code, text);
        return code >= 0;
    };
    const Anbindung a = Anbinden(start);
    if (a.knoten < 0)
        return fertig(-1, Text(kTxtStartNichtAmNetz).arg(start));

    // The type's objects, once, with their stretch and their place along the waterway.
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_RecordsetExt(con_, rs,
                                       QStringLiteral("SELECT o.PunkteID, o.KWSZweigeID, p.KanalID, p.Strecke FROM %1 AS o"
                                                      " JOIN Punkte AS p ON p.PunkteID = o.PunkteID"
                                                      " WHERE o.KWSZweigeID IS NOT NULL AND p.Strecke IS NOT NULL")
                                           .arg(Objekttabelle(typ)),
                                       true))
        return fertig(-1, Text(kTxtObjekteNichtLesbar).arg(QString()));
    // Keyed by stretch, since one stretch can hold many objects and the loop below asks for them
    // stretch by stretch.
    std::multimap<qint32, Objekt> objekte;
    for (const QVariantList& row : rs->Rows())
        objekte.emplace(row[1].toInt(), Objekt{row[0].toInt(), row[2].toInt(), row[3].toDouble()});
    modHVX::AdoCloseRecordset(rs, true);

    std::vector<qint32> erreicht;
    bool abgebrochen = kws::UmkreisLauf(graph_, a.knoten, radius, erreicht,
                                        [this] { return PumpenWennFaellig(); }, schritte_) ==
                       kws::SuchEnde::Abgebrochen;
    // Each object of a usable stretch of a reached node: the node's distance and the way along
    // the waterway from the node's point; the least over both ends.
    std::map<qint32, std::pair<double, std::size_t>> gefunden;   // point -> distance, first found
    // Remembers each node's position per waterway, so the database is asked once for it. A missing
    // position is remembered too, and such a pair is skipped.
    std::map<std::pair<qint32, qint32>, std::optional<double>> knotenStrecke;
    for (qint32 n : erreicht) {
        if (abgebrochen)
            break;
        const kws::clsKnoten& k = graph_.Knoten(n);
        for (const kws::typVerbindung& v : k.Verbindungen()) {
            if (!kws::Befahrbar(v))
                continue;
            const auto bereich = objekte.equal_range(v.KWSZweigeID);
            if (bereich.first == bereich.second)
                continue;
            auto [it, neu] = knotenStrecke.try_emplace({n, v.KanalID});
            if (neu) {
                // A temporary node carries its own point; for a permanent node, -1 here, the point
                // on this waterway has to be looked up.
                qint32 p = k.PunkteID();
                if (p == -1) {
                    p = FindePunkt(k.KWSKnotenID(), v.KanalID, -1);
                    if (p == 0)
                        return fertig(-1, Text(kTxtKeinAbzweigpunkt).arg(k.KWSKnotenID()).arg(v.KanalID));
                }
                it->second = PunktStrecke(p);
            }
            if (!it->second)
                continue;
            for (auto o = bereich.first; o != bereich.second; ++o) {
                if (o->second.kanal != v.KanalID)
                    continue;
                // Example: a node reached at 12 with position 30 puts an object at position 34.5
                // at 12 + 4.5 = 16.5. If the stretch's other node gives 21.5, the 16.5 stays. An
                // object exactly at the radius is left out.
                const double x = k.MinKosten() + std::fabs(o->second.strecke - *it->second);
                if (!(x < radius))
                    continue;
                // The second value numbers the objects in the order found. A shorter distance
                // found later replaces the first one but keeps that number, which makes the sort
                // below repeatable for equal distances.
                auto [g, erstmals] = gefunden.try_emplace(o->second.punkt, x, gefunden.size());
                if (!erstmals && x < g->second.first)
                    g->second.first = x;
            }
        }
        if (PumpenWennFaellig())
            abgebrochen = true;
    }
    // Nearest first; among equal distances in the order first found.
    std::vector<std::pair<qint32, std::pair<double, std::size_t>>> liste(gefunden.begin(), gefunden.end());
    std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) {
        return a.second.first != b.second.first ? a.second.first < b.second.first : a.second.second < b.second.second;
    });
    if (!liste.empty()) {
        umkreisPunkte_.clear();
        umkreisStrecke_.clear();
    }
    for (const auto& [punkt, wert] : liste) {
        umkreisPunkte_.push_back(punkt);
        umkreisStrecke_.push_back(wert.first);
        // Entry and count are updated before the signal, so a slot that fetches the result gets
        // the objects up to this one.
        ++umkreisAnzahl_;
        qint32 anzahl = umkreisAnzahl_;
        emit KWSUmkreisSucheObjGefunden(anzahl);
    }
    // A cancelled search has still delivered what it had found by then, nearest first; only code
    // and text tell that the list may be incomplete.
    if (abgebrochen)
        return fertig(-5, Text(kTxtUmkreisAbgebrochen));
    return fertig(static_cast<qint16>(umkreisAnzahl_), QStringLiteral("OK"));
}

qint32 clsZRM3KWS::GetUmkreisSucheResult(std::vector<qint32>& alngPunkteID, std::vector<double>& adblStrecke)
{
    // Fills both lists with a single zero, so a caller has to go by the returned count and not by
    // the size of the lists.
    if (!con_ || umkreisAnzahl_ == 0) {
        alngPunkteID.assign(1, 0);
        adblStrecke.assign(1, 0.0);
        return 0;
    }
    alngPunkteID = umkreisPunkte_;
    adblStrecke = umkreisStrecke_;
    return umkreisAnzahl_;
}

}  // namespace zrm3kws
