/*
 * Builds a demonstration waterway database: it creates the file from a schema, opens it and writes
 * a small network of waterways, points, nodes, stretches, objects and lock hours.
 * ErzeugeDemoKanal() hands the open connection to an Erzeuger, whose lauf() first lays out the
 * network in memory, waterways before nodes and objects because those are measured along them, and
 * then writes it in one transaction. Positions travel as metres along a waterway's line and become
 * kilometres and coordinates when the points are written. Rows refer to each other by ids counted
 * in the code, so the order of the vectors fixes the ids. After the first failed statement nothing
 * more is executed, and its text goes back to the caller.
 */
#include "tools/demokanal/lib/DemoKanal.h"

#include "support/Database.h"
#include "support/DbSchema.h"
#include "tools/demogeo/lib/DemoGeo.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace demokanal {

namespace {

using demogeo::Linie;
using demogeo::Punkt;

// Closes the info texts and special rules, and stands alone as the text of several second or
// inactive records.
const QString kDemo = QStringLiteral("Demodaten, nicht zur Navigation.");
// How far before its waterway's end node an object at the end lies (metres).
constexpr double kVorDemEnde = 25.0;

// Starts at 1 because the number is both the KanalID in the database and, less one, the index into
// wege_. A new waterway needs its entry here and its push_back in wege() at the same place in the
// order.
enum WegNr { NOK = 1, SBB, SBK, ELBE, FOERDE, GK, EIDER, OE };

// A waterway's line with its limits. A breite of 0 means that no width is given: Kanal then stores
// NULL, and a stretch takes its width from its objects alone. The km fields allow a drawn line to
// be longer or shorter than the official distance it stands for.
struct Weg {
    int id;
    QString name, code;
    Linie linie;
    double vmax, tiefe, breite;
    double kmFaktor = 1;   // Strecke km per km of the line
    double kmNull = 0;     // Strecke of the official km 0 (the canal)
    bool amtlich = false;  // official km only on the canal
    // Counts from the start of the line, not from km 0. With a kmFaktor of 0.98, 2500 m along the
    // line give 2.45; the official km is this value less kmNull.
    double strecke(double s) const { return s / 1000.0 * kmFaktor; }
};

// Picks the set of hours a lock gets in zeiten(). It also decides in schreiben() whether the lock
// has a radio channel (Rund) and refers to special rule 1 (Gieselau).
enum class Zeiten { Rund, Klein, Gieselau, Winterpause };

// Anything that stands at a point of a waterway. Its index in objekte_ plus one becomes its id in
// the table of its type, so entries must not be reordered between the writing of the objects and
// that of the lock hours.
struct Objekt {
    char typ;            // S, B, W, H, T, L
    QString name;
    int weg;
    double s;            // metres along the waterway's line
    // Zero stands for "not given", not for a real limit. Locks use breite, laenge and zeit,
    // bridges hoehe and breite; the other types leave them at zero.
    double breite = 0, laenge = 0, hoehe = 0, zeit = 0;
    int kammern = 0;
    Zeiten zeiten = Zeiten::Rund;
    QString ort{};
};

// A point still to be written, before it has an id or a number. The indexes are zero-based, and -1
// means that the entry has no node, other waterway or object.
struct Eintrag {
    double s;
    char typ;            // ' ' plain point, A, X, or an object's letter
    int knoten = -1;
    int nach = -1;       // junction: the other waterway
    int objekt = -1;
    // Set for plain points at a full kilometre; it reaches the database only on the canal, as
    // DokuKMOrig.
    bool ganzKm = false;
};

// The order of the pairs matters: the first waterway gives the coordinates for the junction points
// of the whole node. One pair makes an end point, two or more make a junction.
struct Knoten {
    std::vector<std::pair<int, double>> wege;  // waterway, s along it
};

// The points of the line up to a distance along it.
Linie gekuerzt(const Linie& l, double bis)
{
    std::vector<Punkt> p;
    double s = 0;
    for (std::size_t i = 0; i < l.punkte().size(); ++i) {
        if (i > 0)
            s += demogeo::AbstandMeter(l.punkte()[i - 1], l.punkte()[i]);
        // A vertex exactly at bis is left out too, since the point computed below stands there and
        // would double it. With vertices at 0, 300, 700 and 1000 m and bis 700, the first two are
        // copied and punktBei(700) closes the line. A bis of 0 or less leaves just the closing
        // point.
        if (s >= bis)
            break;
        p.push_back(l.punkte()[i]);
    }
    p.push_back(l.punktBei(bis));
    return Linie(p);
}

// Returns a pointer into the vector passed in, so that vector has to outlive it. Of several equal
// names the first wins. wege() uses the result at once, so the names there must match the tables
// byte for byte, umlauts and brackets included.
const demogeo::Gewaesser* gewaesser(const std::vector<demogeo::Gewaesser>& alle, const char* name)
{
    for (const auto& g : alle)
        if (std::strcmp(g.name, name) == 0)
            return &g;
    return nullptr;
}

// The same exact match for locks. The Gieselau and Nordfeld locks do not come through here;
// objekte() places those two itself.
const demogeo::Schleuse* schleuse(const char* name)
{
    for (const auto& s : demogeo::Schleusen())
        if (std::strcmp(s.name, name) == 0)
            return &s;
    return nullptr;
}

// Holds the whole plan of the network while it is being written. wege_, knoten_ and objekte_ are
// filled once and then only read by the writing methods, which use positions in these vectors as
// ids. One object serves one run, because lauf() appends to the vectors without clearing them.
class Erzeuger {
public:
    Erzeuger(int version, modHVX::ConnectionPtr con) : version_(version), con_(std::move(con)) {}
    bool lauf(QString* fehler);

private:
    void wege();
    void knoten();
    void objekte();
    bool schreiben();
    bool zeiten();
    bool details();
    // Reads a single value. Finding no row counts as a failure of the run, so looking something up
    // by name also checks that the name exists.
    QVariant wert(const QString& sql, const QVariantList& v = {});
    // Does nothing once a statement has failed. That lets the callers run long sequences without
    // testing each result, and keeps fehler_ at the first error instead of one that merely follows
    // from it.
    bool exec(const QString& sql, const QVariantList& v = {})
    {
        if (!ok_)
            return false;
        if (!con_->Execute(sql, v)) {
            ok_ = false;
            fehler_ = sql + QStringLiteral(": ") + con_->LastErrorText();
        }
        return ok_;
    }
    // Valid for ids from 1 to the number of waterways pushed so far, and only while wege_ is in
    // the order of WegNr.
    Weg& weg(int id) { return wege_[std::size_t(id - 1)]; }
    // Returns the node's number counted from 1, the same as its later KWSKnotenID; inside the
    // plan, nodes go by the index one lower.
    int neuerKnoten(std::vector<std::pair<int, double>> w)
    {
        knoten_.push_back({std::move(w)});
        return int(knoten_.size());
    }

    // The value 2 makes the newer data set: point ids shifted by kVersion2IdVersatz, the code
    // "GKN" for the Gieselaukanal, an Eider 2000 m shorter and Obereider points moved along. Other
    // values give the first data set.
    int version_;
    modHVX::ConnectionPtr con_;
    // Goes from true to false once and is not set back. While it is false, exec() and wert() leave
    // the database alone.
    bool ok_ = true;
    QString fehler_;
    std::vector<Weg> wege_;
    std::vector<Knoten> knoten_;
    std::vector<Objekt> objekte_;
    // Metres along the Eider where the Gieselaukanal meets it. Both the junction there and the
    // places of the weir and the low bridge are taken from this one value.
    double eiderLex_ = 0;
};

// Fills wege_ in the order of WegNr, which weg() relies on. It also fits the canal's line to the
// official kilometres, so everything measured along the canal later depends on this step.
void Erzeuger::wege()
{
    const Linie& kanal = demogeo::Kanal();
    const auto& neben = demogeo::Nebengewaesser();
    const auto& ergaenzt = demogeo::Netzergaenzungen();
    // sB and sK are the places on the canal line next to the small locks' chambers. They serve as
    // the two ends of the official kilometres.
    const double sB = kanal.lageVon(schleuse("Kleine Schleuse Brunsbüttel")->kammer);
    const double sK = kanal.lageVon(schleuse("Kleine Schleuse Kiel-Holtenau")->kammer);
    Weg nok{NOK, QStringLiteral("Nord-Ostsee-Kanal"), QStringLiteral("NOK"), kanal, 15, 11, 40};
    // Stretches or shrinks the drawn line so that the part between the two locks measures exactly
    // kKanalKm. If 100 km were drawn for 98 official ones, the factor would be 0.98. It has to be
    // set before kmNull, because strecke() already uses it.
    nok.kmFaktor = kKanalKm / ((sK - sB) / 1000.0);
    nok.kmNull = nok.strecke(sB);
    nok.amtlich = true;
    wege_.push_back(nok);
    // The small locks' waterways run beside the big locks, from the canal inside to the outer
    // harbour, straight through the chambers: a little shorter than the canal's way.
    wege_.push_back({SBB, QStringLiteral("Sportbootschleuse Brunsbüttel"), QStringLiteral("SBB"),
                     Linie({kanal.punktBei(0), schleuse("Kleine Schleuse Brunsbüttel")->kammer,
                            kanal.punktBei(sB + 400)}),
                     6, 4.5, 20});
    wege_.push_back({SBK, QStringLiteral("Sportbootschleuse Kiel-Holtenau"), QStringLiteral("SBK"),
                     Linie({kanal.punktBei(sK - 400), schleuse("Kleine Schleuse Kiel-Holtenau")->kammer,
                            kanal.punktBei(kanal.laenge())}),
                     6, 4.5, 20});
    // Elbe and Kieler Förde have width 0, since they are open water without a width limit in this
    // data.
    wege_.push_back({ELBE, QStringLiteral("Elbe (Zufahrt Brunsbüttel)"), QStringLiteral("ELB"),
                     Linie(gewaesser(ergaenzt, "Elbe (Zufahrt Brunsbüttel)")->linie), 20, 14, 0});
    wege_.push_back({FOERDE, QStringLiteral("Kieler Förde"), QStringLiteral("KF"),
                     Linie(gewaesser(ergaenzt, "Kieler Förde")->linie), 15, 12, 0});
    // Version 2 gives the Gieselaukanal's points new external ids (code "GKN").
    wege_.push_back({GK, QStringLiteral("Gieselaukanal"), version_ == 2 ? QStringLiteral("GKN") : QStringLiteral("GK"),
                     Linie(gewaesser(neben, "Gieselaukanal")->linie), 8, 3.0, 12});
    // The newer data set cuts 2000 m off the far end. Distances from the Rendsburg end stay as
    // they were, so places further up the Eider keep their kilometres in both versions.
    Linie eider(gewaesser(ergaenzt, "Eider")->linie);
    if (version_ == 2)
        eider = gekuerzt(eider, eider.laenge() - 2000);
    wege_.push_back({EIDER, QStringLiteral("Eider"), QStringLiteral("EID"), eider, 10, 2.5, 12});
    wege_.push_back({OE, QStringLiteral("Obereider"), QStringLiteral("OE"),
                     Linie(gewaesser(neben, "Obereider")->linie), 8, 4.0, 15});
    // Measured on the line as it is after any shortening, so it fits the waterway that is really
    // written.
    eiderLex_ = weg(EIDER).linie.lageVon(gewaesser(neben, "Gieselaukanal")->linie.back());
}

// Joins the waterways at shared places. Where a side water leaves the canal, NOK comes first in
// the list, because the first waterway supplies the coordinates of the junction. A node named with
// one waterway becomes an end point of type X.
void Erzeuger::knoten()
{
    const Linie& kanal = weg(NOK).linie;
    auto ende = [&](int w) { return weg(w).linie.laenge(); };
    neuerKnoten({{NOK, 0}, {SBB, 0}, {ELBE, 0}});                          // Brunsbüttel, Elbe
    // The small lock's line ends on the canal 400 m inside the chamber. lageVon() finds that place
    // again as a distance along the canal, so both waterways meet at the same spot.
    neuerKnoten({{NOK, kanal.lageVon(weg(SBB).linie.punkte().back())}, {SBB, ende(SBB)}});
    neuerKnoten({{NOK, kanal.lageVon(weg(SBK).linie.punkte().front())}, {SBK, 0}});
    neuerKnoten({{NOK, ende(NOK)}, {SBK, ende(SBK)}, {FOERDE, 0}});        // Kiel-Holtenau, Förde
    neuerKnoten({{FOERDE, ende(FOERDE)}});                                  // Kiel city harbour
    neuerKnoten({{ELBE, ende(ELBE)}});                                      // the Elbe off Brunsbüttel
    neuerKnoten({{NOK, kanal.lageVon(weg(GK).linie.punkte().front())}, {GK, 0}});  // Oldenbüttel
    neuerKnoten({{GK, ende(GK)}, {EIDER, eiderLex_}});                      // Lexfähre
    neuerKnoten({{EIDER, ende(EIDER)}});                                    // Friedrichstadt
    // Closes a second way round: from the canal through the Obereider to the Eider, and back over
    // the Gieselaukanal.
    neuerKnoten({{EIDER, 0}, {OE, ende(OE)}});                              // Rendsburg
    neuerKnoten({{NOK, kanal.lageVon(weg(OE).linie.punkte().front())}, {OE, 0}});  // Obereider mouth
}

// Collects locks, bridges, the weir and the facilities with their places along a waterway. The
// order in which they are added here gives them their ids.
void Erzeuger::objekte()
{
    const Weg& nok = weg(NOK);
    // The reverse of strecke() less kmNull: from an official km to metres along the line. With a
    // factor of 0.98 and kmNull 2, km 20.3 gives 22.3 / 0.98 * 1000, about 22755 m, and strecke()
    // turns that back into 22.3.
    auto amtlichS = [&](double km) { return (km + nok.kmNull) / nok.kmFaktor * 1000.0; };
    auto lock = [&](const char* name, int w, Zeiten z, double breite, double laenge, double zeit, int kammern) {
        const demogeo::Schleuse* s = schleuse(name);
        // The chamber is projected onto the waterway named by the caller, not onto the nearest
        // one. A large and a small lock lie side by side, so choosing by distance could put a lock
        // on the wrong line.
        Objekt o{'S', QString::fromUtf8(name), w, weg(w).linie.lageVon(s->kammer)};
        o.breite = breite;
        o.laenge = laenge;
        o.zeit = zeit;
        o.kammern = kammern;
        o.zeiten = z;
        o.ort = QString::fromUtf8(s->ort);
        objekte_.push_back(o);
    };
    lock("Große Schleuse Brunsbüttel", NOK, Zeiten::Rund, 42, 310, 1.5, 2);
    lock("Kleine Schleuse Brunsbüttel", SBB, Zeiten::Klein, 22, 125, 0.5, 2);
    lock("Große Schleuse Kiel-Holtenau", NOK, Zeiten::Rund, 42, 310, 1.5, 2);
    lock("Kleine Schleuse Kiel-Holtenau", SBK, Zeiten::Klein, 22, 125, 0.5, 2);
    {
        Objekt o{'S', QStringLiteral("Gieselauschleuse"), GK, weg(GK).linie.laenge() / 2};
        o.breite = 9.6, o.laenge = 85, o.zeit = 0.5, o.kammern = 1, o.zeiten = Zeiten::Gieselau;
        o.ort = QStringLiteral("Oldenbüttel");
        objekte_.push_back(o);
    }
    {
        Objekt o{'S', QStringLiteral("Schleuse Nordfeld"), EIDER, weg(EIDER).linie.lageVon({9.1300, 54.3400})};
        o.breite = 10, o.laenge = 60, o.zeit = 0.5, o.kammern = 1, o.zeiten = Zeiten::Winterpause;
        o.ort = QStringLiteral("Nordfeld");
        objekte_.push_back(o);
    }
    // The high bridges of the canal at approximate kilometres, 42 m clearance.
    const std::pair<const char*, double> bruecken[] = {
        {"Hochbrücke Brunsbüttel", 1.8},      {"Eisenbahnhochbrücke Hochdonn", 20.3},
        {"Hochbrücke Grünental", 31.2},       {"Eisenbahnhochbrücke Rendsburg", 62.9},
        {"Rader Hochbrücke", 66.4},           {"Levensauer Hochbrücke", 94.0},
        {"Prinz-Heinrich-Brücke Holtenau", 95.8}, {"Olympiabrücke Holtenau", 96.0},
    };
    for (const auto& [name, km] : bruecken) {
        Objekt o{'B', QString::fromUtf8(name), NOK, amtlichS(km)};
        o.hoehe = 42, o.breite = 150;
        objekte_.push_back(o);
    }
    // On the Eider between Rendsburg and the Gieselaukanal, the direct way: a weir and a low
    // bridge.
    objekte_.push_back({'W', QStringLiteral("Wehr Eider bei Rendsburg"), EIDER, eiderLex_ * 0.3});
    {
        Objekt o{'B', QStringLiteral("Eiderbrücke"), EIDER, eiderLex_ * 0.5};
        o.hoehe = 3.0, o.breite = 20;
        objekte_.push_back(o);
    }
    for (const demogeo::Einrichtung& e : demogeo::Einrichtungen()) {
        // Each facility goes to the waterway whose line is nearest. The comparison is strict, so
        // with equal distances the waterway with the lower number keeps it.
        int best = NOK;
        double abstand = std::numeric_limits<double>::max();
        for (const Weg& w : wege_) {
            const double a = w.linie.abstandVon(e.lage);
            if (a < abstand)
                abstand = a, best = w.id;
        }
        const char typ = e.art == demogeo::EinrichtungsArt::Hafen ? 'H'
                         : e.art == demogeo::EinrichtungsArt::Tankstelle ? 'T' : 'L';
        Objekt o{typ, QString::fromUtf8(e.name), best, weg(best).linie.lageVon(e.lage)};
        o.ort = QString::fromUtf8(e.ort);
        objekte_.push_back(o);
    }
    // A waterway ends at a node, and the routes run between nodes: an object at the end (or
    // beyond it, as the newer data set's shortened Eider leaves Friedrichstadt's harbour) lies
    // just before the end node, where routes reach it.
    for (Objekt& o : objekte_)
        o.s = std::min(o.s, weg(o.weg).linie.laenge() - kVorDemEnde);
}

// Writes the network in the order the data needs: points first, because nodes, junctions and
// objects refer to their ids, and the waterways' totals last, because they are computed from the
// stored points and bridges. Ids are counted in memory rather than read back, so the maps below
// fill up even when a statement has failed.
bool Erzeuger::schreiben()
{
    // Shifts the point ids alone; waterways, nodes, stretches and objects keep the same ids in
    // both versions.
    const int versatz = version_ == 2 ? kVersion2IdVersatz : 0;
    // The points of each waterway: plain points every 0.5 km (on the canal at every half
    // official km), the junction and end points of the nodes, the objects' points.
    std::map<int, std::vector<Eintrag>> plan;
    for (const Weg& w : wege_) {
        auto& p = plan[w.id];
        const double bis = w.strecke(w.linie.laenge());
        for (int k = 0;; ++k) {
            // Multiplied anew for each k instead of added up, so rounding errors do not grow along
            // the canal.
            const double km = k * kPunktAbstandKm;
            // On the canal km counts from the lock at Brunsbüttel, and kmNull moves it to the
            // start of the line. The outer harbours beyond the official kilometres therefore get
            // no plain points.
            const double strecke = w.amtlich ? km + w.kmNull : km;
            if (w.amtlich && km > kKanalKm + 1e-9)
                break;
            // The end of the line belongs to a node, which adds its own point there. The small
            // margin keeps a plain point from landing on the same place through rounding.
            if (strecke >= bis - 1e-9)
                break;
            if (strecke <= 1e-9)
                continue;   // a node stands at the start
            // Back from kilometres to metres along the line, the unit of the plan. A km of 3.0 is
            // marked as full, one of 3.5 is not.
            p.push_back({strecke / w.kmFaktor * 1000.0, ' ', -1, -1, -1, std::fabs(km - std::round(km)) < 1e-9});
        }
    }
    for (std::size_t k = 0; k < knoten_.size(); ++k) {
        const Knoten& kn = knoten_[k];
        // Nothing to branch to at the end of a waterway, so a single X entry is enough.
        if (kn.wege.size() == 1) {
            plan[kn.wege[0].first].push_back({kn.wege[0].second, 'X', int(k)});
            continue;
        }
        // One entry per ordered pair of waterways, so each can point to its counterpart on the
        // other one. The three waterways at Brunsbüttel make 3 * 2 = 6 junction points, two
        // waterways make 2.
        for (const auto& [w, s] : kn.wege)
            for (const auto& [o, so] : kn.wege)
                if (o != w)
                    plan[w].push_back({s, 'A', int(k), o});
    }
    for (std::size_t i = 0; i < objekte_.size(); ++i)
        plan[objekte_[i].weg].push_back({objekte_[i].s, objekte_[i].typ, -1, -1, int(i)});

    // Version 2 moves the Obereider's plain and object points 150 m along.
    if (version_ == 2)
        for (Eintrag& e : plan[OE])
            if ((e.typ != 'A' && e.typ != 'X') && e.s + 150 < weg(OE).linie.laenge() - 10)
                e.s += 150;

    struct Gespeichert {
        qint64 id;
        int weg;
        double s;
    };
    // Filled while the points are written and used afterwards: a junction's counterpart may lie on
    // a waterway with a higher number, which has no ids yet at that moment.
    std::map<std::tuple<int, int, int>, qint64> abzweigPunkt;  // (node, waterway, other) -> point
    std::map<int, qint64> objektPunkt;
    std::vector<std::pair<qint64, int>> knotenPunkte;           // junction/end point, node
    // Runs on across the waterways, which the map yields by ascending number. The first point of
    // all gets versatz + 1.
    qint64 id = versatz;
    std::map<int, std::vector<Gespeichert>> punkte;
    for (auto& [w, eintraege] : plan) {
        Weg& wg = weg(w);
        // Must come after the version 2 shift above, since a moved point can pass one that stayed
        // near the end. Stability matters as well: for equal s the order of insertion remains, so
        // the junction points of one node stay next to each other and share one number.
        std::stable_sort(eintraege.begin(), eintraege.end(),
                         [](const Eintrag& a, const Eintrag& b) { return a.s < b.s; });
        // -2 is no node's index and differs from the -1 of entries without a node, so the first
        // junction on a waterway opens a new number.
        int nummer = 0, letzterKnoten = -2;
        for (const Eintrag& e : eintraege) {
            // The junction points of one node share their position and number.
            if (!(e.typ == 'A' && e.knoten == letzterKnoten))
                ++nummer;
            letzterKnoten = e.typ == 'A' ? e.knoten : -2;
            ++id;
            // The junction points of one node stand at one place, that of the node's first
            // waterway: a boat there is equally near to each, and the first waterway (the
            // canal at its side waters) comes first.
            const auto& [knotenWeg, knotenS] = e.typ == 'A' ? knoten_[std::size_t(e.knoten)].wege.front()
                                                            : std::pair<int, double>{w, e.s};
            const Punkt p = weg(knotenWeg).linie.punktBei(knotenS);
            // Six decimals of a kilometre, that is whole millimetres. The distance comes from the
            // point's own waterway even where its coordinates come from the node's first one.
            const double strecke = std::round(wg.strecke(e.s) * 1e6) / 1e6;
            // Official km on the canal; on the other waterways kmNull is 0 and the value equals
            // strecke.
            QVariant doku = std::round((strecke - wg.kmNull) * 1e6) / 1e6;
            if (wg.amtlich && (strecke - wg.kmNull < -1e-9 || strecke - wg.kmNull > kKanalKm + 1e-9))
                doku = QVariant();  // the outer harbours before the locks have no canal km
            // Code and number with four digits, and for a junction the code of the other waterway.
            // The canal's start thus gives NOK-0001-SBB and NOK-0001-ELB: one number, yet two
            // different external ids.
            QString ext = QStringLiteral("%1-%2").arg(wg.code).arg(nummer, 4, 10, QLatin1Char('0'));
            if (e.typ == 'A')
                ext += QLatin1Char('-') + weg(e.nach).code;
            // Every point carries its waterway's speed limit and depth.
            const double tiefe = wg.tiefe;
            const QVariant vmax = wg.vmax;
            // Plain points get an empty type, by which details() finds free canal points later.
            const QString typ = e.typ == ' ' ? QString() : QString(QLatin1Char(e.typ));
            exec(QStringLiteral("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, PrioAufloesung,"
                                " Strecke, DokuKM, DokuKMOrig, TypenID, ExterneID, Vmax, Tauchtiefe)"
                                " VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, w, nummer, std::round(p.lg * 1e7) / 1e7, std::round(p.bg * 1e7) / 1e7, strecke, doku,
                  (wg.amtlich && e.ganzKm) ? 1 : 0, typ, ext, vmax, tiefe});
            punkte[w].push_back({id, w, e.s});
            if (e.typ == 'A')
                abzweigPunkt[{e.knoten, w, e.nach}] = id;
            if (e.typ == 'A' || e.typ == 'X')
                knotenPunkte.push_back({id, e.knoten});
            if (e.objekt >= 0)
                objektPunkt[e.objekt] = id;
        }
    }
    // Nodes and junctions.
    for (std::size_t k = 0; k < knoten_.size(); ++k)
        exec(QStringLiteral("INSERT INTO KWSKnoten (KWSKnotenID, AnzahlZweige) VALUES (?, ?)"),
             {qint64(k + 1), qint64(knoten_[k].wege.size())});
    // One row for each junction or end point, numbered from 1 whatever the offset of the point
    // ids. The point then refers back to its row, so both sides have to be written together.
    qint64 abzweig = 0;
    for (const auto& [pid, k] : knotenPunkte) {
        ++abzweig;
        exec(QStringLiteral("INSERT INTO Abzweige (AbzweigeID, KWSKnotenID) VALUES (?, ?)"), {abzweig, k + 1});
        exec(QStringLiteral("UPDATE Punkte SET AbzweigeID = ? WHERE PunkteID = ?"), {abzweig, pid});
    }
    for (const auto& [key, pid] : abzweigPunkt) {
        // Swapping the two waterways in the key gives the opposite point: the one on NOK towards
        // SBB gets the one on SBB towards NOK. at() relies on the plan having created both
        // directions.
        const auto& [k, w, o] = key;
        exec(QStringLiteral("UPDATE Punkte SET PunkteID_Nach = ? WHERE PunkteID = ?"),
             {abzweigPunkt.at({k, o, w}), pid});
    }
    // Stretches between the nodes along each waterway, with the least limits of their points
    // and objects.
    qint64 zweig = 0;
    // Remembers the stretch of each object for its own row, and keeps an object from being counted
    // in two stretches.
    std::map<int, qint64> objektZweig;
    for (const Weg& w : wege_) {
        std::vector<std::pair<double, int>> kn;
        for (std::size_t k = 0; k < knoten_.size(); ++k)
            for (const auto& [ww, s] : knoten_[k].wege)
                if (ww == w.id)
                    kn.push_back({s, int(k)});
        // Nodes were created by place name, not by distance. Sorted by s, neighbours in the list
        // are neighbours on the water, and n nodes give n - 1 stretches; the Eider with three
        // nodes gives two.
        std::sort(kn.begin(), kn.end());
        for (std::size_t i = 0; i + 1 < kn.size(); ++i) {
            const double a = kn[i].first, b = kn[i + 1].first;
            const double tiefe = w.tiefe;   // every point of a waterway has its depth
            // Height and length start as "no limit" and the width at that of the waterway; the
            // objects on the stretch can only tighten them.
            double hoehe = 0, breite = w.breite, laenge = 0, durchgang = 0;
            int wehr = 0;
            ++zweig;
            for (std::size_t o = 0; o < objekte_.size(); ++o) {
                const Objekt& ob = objekte_[o];
                // The margin takes in an object that stands on a node. Such an object would fit
                // both stretches there, and the check in objektZweig leaves it to the one nearer
                // the start.
                if (ob.weg != w.id || ob.s < a - 1e-6 || ob.s > b + 1e-6 || objektZweig.count(int(o)))
                    continue;
                objektZweig[int(o)] = zweig;
                // The lesser of two limits, with 0 or less counting as "none". (40, 42) gives 40,
                // (0, 85) gives 85 and (42, 0) gives 42. A plain minimum would turn a missing
                // value into a limit of 0.
                auto kleiner = [](double cur, double v) { return v <= 0 ? cur : cur <= 0 ? v : std::min(cur, v); };
                if (ob.typ == 'S') {
                    // On the Gieselaukanal the waterway's 12 and the lock's 9.6 leave a width of
                    // 9.6; the length goes from 0 to 85 and the passage time is 0.5.
                    breite = kleiner(breite, ob.breite);
                    laenge = kleiner(laenge, ob.laenge);
                    durchgang += ob.zeit;
                } else if (ob.typ == 'B') {
                    hoehe = kleiner(hoehe, ob.hoehe);
                    breite = kleiner(breite, ob.breite);
                } else if (ob.typ == 'W') {
                    wehr = 1;
                }
            }
            // Taken from the difference of the unrounded values, and rounded once.
            const double strecke = std::round((w.strecke(b) - w.strecke(a)) * 1e6) / 1e6;
            // Dauer is the bare travelling time at the speed limit, 4 km at 8 giving 0.5. Time
            // spent at locks stands apart in Durchgangsdauer, which lauf() computes again at the
            // end.
            exec(QStringLiteral("INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID,"
                                " Strecke, Dauer, Durchgangsdauer, Hoehe, Tauchtiefe, Breite, Laenge, Wehr)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {zweig, kn[i].second + 1, kn[i + 1].second + 1, w.id, strecke,
                  std::round(strecke / w.vmax * 1e6) / 1e6, durchgang, hoehe, tiefe, breite, laenge, wehr});
        }
    }
    // Objects.
    for (std::size_t o = 0; o < objekte_.size(); ++o) {
        const Objekt& ob = objekte_[o];
        // Every object has put an entry into the plan, so at() finds its point.
        const qint64 pid = objektPunkt.at(int(o));
        // NULL when no stretch took the object in.
        const QVariant z = objektZweig.count(int(o)) ? QVariant(objektZweig.at(int(o))) : QVariant();
        const QString info = ob.name + QStringLiteral(": ") + kDemo;
        switch (ob.typ) {
        case 'S':
            // The id counts over objects of all types, so the numbers within one table have gaps.
            // zeiten() uses the same o + 1 to attach the hours. Special rule 1, named for the
            // Gieselau lock, is inserted by zeiten() afterwards.
            exec(QStringLiteral("INSERT INTO Schleusen (SchleusenID, PunkteID, KWSZweigeID, Aktiv, Bezeichnung, InfoText,"
                                " Telefon1, UKWKanal, STypenID, AnzahlKammern, HubHoeheMax, Breite, Laenge, Durchgangszeit, SRID)"
                                " VALUES (?, ?, ?, 1, ?, ?, '', ?, 'K', ?, 1.5, ?, ?, ?, ?)"),
                 {qint64(o + 1), pid, z, ob.name, info, ob.zeiten == Zeiten::Rund ? QStringLiteral("13") : QStringLiteral("—"),
                  ob.kammern, ob.breite, ob.laenge, ob.zeit,
                  ob.zeiten == Zeiten::Gieselau ? QVariant(1) : QVariant()});
            break;
        case 'B':
            exec(QStringLiteral("INSERT INTO Bruecken (BrueckenID, PunkteID, KWSZweigeID, Aktiv, Bezeichnung, InfoText,"
                                " Kategorie, DurchfHoehe, DurchBreite, Durchgangszeit) VALUES (?, ?, ?, 1, ?, ?, 'fest', ?, ?, 0)"),
                 {qint64(o + 1), pid, z, ob.name, info, ob.hoehe, ob.breite});
            break;
        case 'W':
            exec(QStringLiteral("INSERT INTO Wehre (WehreID, PunkteID, KWSZweigeID, Aktiv, Bezeichnung, InfoText)"
                                " VALUES (?, ?, ?, 1, ?, ?)"),
                 {qint64(o + 1), pid, z, ob.name, info});
            break;
        case 'H':
            exec(QStringLiteral("INSERT INTO Haefen (HaefenID, PunkteID, KWSZweigeID, Aktiv, Bezeichnung, InfoText,"
                                " AS_wasser, AS_strom, IH_WC, IH_Dusche, IH_Gastliegeplaetze)"
                                " VALUES (?, ?, ?, 1, ?, ?, 1, 1, 1, 1, 1)"),
                 {qint64(o + 1), pid, z, ob.name, info});
            break;
        case 'T':
            exec(QStringLiteral("INSERT INTO Tankstellen (TankstellenID, PunkteID, KWSZweigeID, Aktiv, Bezeichnung, InfoText,"
                                " Benzin, Diesel) VALUES (?, ?, ?, 1, ?, ?, 1, 1)"),
                 {qint64(o + 1), pid, z, ob.name, info});
            break;
        case 'L':
            exec(QStringLiteral("INSERT INTO Liegestellen (LiegestellenID, PunkteID, KWSZweigeID, Aktiv, Bezeichnung, InfoText,"
                                " Sportboote) VALUES (?, ?, ?, 1, ?, ?, 1)"),
                 {qint64(o + 1), pid, z, ob.name, info});
            break;
        }
    }
    // Waterways with their totals and limits.
    for (const Weg& w : wege_) {
        // Counts from the list in memory. The second and inactive records that details() adds
        // later are not part of these totals.
        auto anzahl = [&](char t) {
            return qint64(std::count_if(objekte_.begin(), objekte_.end(),
                                        [&](const Objekt& o) { return o.weg == w.id && o.typ == t; }));
        };
        // Length, depth and bounding box come from the points already stored, and the least height
        // from the bridges, NULL where there is none. The corner OL takes the smallest LGDez and
        // largest BGDez, UR the opposite. Values are bound by position, so the waterway's id
        // appears three times: for the new row, for the bridges and for the points.
        exec(QStringLiteral("INSERT INTO Kanal (KanalID, Bezeichnung, Aktiv, Gesamtstrecke, Vmax, MinTiefe, MinBreite, MinHoehe,"
                            " LG_OL, BG_OL, LG_UR, BG_UR, AnzahlTankstellen, AnzahlHaefen, AnzahlSchleusen,"
                            " AnzahlLiegestellen, AnzahlBruecken, AnzahlWehre)"
                            " SELECT ?, ?, 1, MAX(Strecke) - MIN(Strecke), ?, MIN(Tauchtiefe), ?,"
                            " (SELECT MIN(DurchfHoehe) FROM Bruecken b JOIN Punkte q ON q.PunkteID = b.PunkteID WHERE q.KanalID = ?),"
                            " MIN(LGDez), MAX(BGDez), MAX(LGDez), MIN(BGDez), ?, ?, ?, ?, ?, ?"
                            " FROM Punkte WHERE KanalID = ?"),
             {w.id, w.name, w.vmax, w.breite > 0 ? QVariant(w.breite) : QVariant(), w.id, anzahl('T'), anzahl('H'),
              anzahl('S'), anzahl('L'), anzahl('B'), anzahl('W'), w.id});
    }
    return ok_;
}

// Writes the holidays and the hours of each lock according to its Zeiten value. It has to run
// after schreiben(), whose lock ids it repeats, and before details(), which replaces or deletes
// some of these rows.
bool Erzeuger::zeiten()
{
    exec(QStringLiteral("INSERT INTO SBZ_Sonderregelung (SRID, SRText) VALUES (1, ?)"),
         {QStringLiteral("Im Winter Bedienung nach Anmeldung. ") + kDemo});
    struct Ft {
        const char* id;
        const char* text;
        const char* code;
        int nr;
        // Kept at the demo's locks: Schleswig-Holstein's holidays (24 and 31 December: short
        // hours), with Easter and Whit Sunday, since the lock times know the days of Easter and
        // of Whitsun each under one code ("O", "Pf") and give them one rule.
        bool sh;
    };
    const Ft ft[] = {
        {"NJ", "Neujahr", "NJ", 1, true},
        {"DK", "Heilige Drei Könige", "DK", 2, false},
        {"OFR", "Karfreitag", "O", 3, true},
        {"OSAM", "Ostersamstag", "OSam", 4, false},
        {"OSO", "Ostersonntag", "O", 5, true},
        {"OMO", "Ostermontag", "O", 6, true},
        {"MF", "Maifeiertag", "MF", 7, true},
        {"HF", "Christi Himmelfahrt", "HF", 8, true},
        {"PFSAM", "Pfingstsamstag", "PfSam", 9, false},
        {"PFSO", "Pfingstsonntag", "Pf", 10, true},
        {"PFMO", "Pfingstmontag", "Pf", 11, true},
        {"FL", "Fronleichnam", "Fl", 12, false},
        {"MHF", "Mariä Himmelfahrt", "MHF", 13, false},
        {"TDE", "Tag der Deutschen Einheit", "TDE", 14, true},
        {"RT", "Reformationstag", "RT", 15, true},
        {"ALLH", "Allerheiligen", "AllH", 16, false},
        {"BBT", "Buß- und Bettag", "BBT", 17, false},
        {"HLLA", "Heiligabend", "HllA", 18, true},
        {"W1", "1. Weihnachtstag", "W", 19, true},
        {"W2", "2. Weihnachtstag", "W", 20, true},
        {"SILV", "Silvester", "Silv", 21, true},
        {"REST", "Übrige Feiertage", "REST", 99, false},
    };
    for (const Ft& f : ft)
        exec(QStringLiteral("INSERT INTO Feiertage (FTID, FTText, FTCode, FeiertageNr) VALUES (?, ?, ?, ?)"),
             {QString::fromLatin1(f.id), QString::fromUtf8(f.text), QString::fromLatin1(f.code), f.nr});
    const char* const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // Writes the same window for all seven weekdays. Empty strings become NULL, so a closed season
    // has no times at all. The season's dates bear the year 2000 throughout; a winter from 1
    // November to 31 March therefore has a start later than its end.
    auto fenster = [&](qint64 lock, const char* von, const char* bis, const char* sVon, const char* sBis,
                       int betrieb, const char* nb, QVariant sr) {
        auto opt = [](const char* s) { return *s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
        for (const char* wd : tage)
            exec(QStringLiteral("INSERT INTO SBZ_Wochentage (SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon,"
                                " UhrzeitBis, Betrieb, SonderRegelungID, NB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {lock, QString::fromLatin1(wd), opt(sVon), opt(sBis), opt(von), opt(bis), betrieb, sr, opt(nb)});
    };
    for (std::size_t o = 0; o < objekte_.size(); ++o) {
        const Objekt& ob = objekte_[o];
        if (ob.typ != 'S')
            continue;
        // Must be the numbering used for SchleusenID in schreiben(), counted over all objects and
        // not over the locks alone.
        const qint64 lock = qint64(o + 1);
        switch (ob.zeiten) {
        case Zeiten::Rund:
            // Start and end both at midnight stand for a lock worked round the clock, the whole
            // year through.
            fenster(lock, "00:00:00", "00:00:00", "2000-01-01", "2000-12-31", 1, "", {});
            break;
        case Zeiten::Klein:
            fenster(lock, "06:00:00", "22:00:00", "2000-04-01", "2000-10-31", 1, "", {});
            fenster(lock, "07:00:00", "18:00:00", "2000-11-01", "2000-03-31", 1, "", {});
            break;
        case Zeiten::Gieselau:
            fenster(lock, "08:00:00", "18:00:00", "2000-04-01", "2000-10-31", 1, "", {});
            // Betrieb 0 without times closes the lock for the winter, while "NB" and special rule
            // 1 say that it is worked on request.
            fenster(lock, "", "", "2000-11-01", "2000-03-31", 0, "NB", 1);
            break;
        case Zeiten::Winterpause:
            fenster(lock, "07:00:00", "20:00:00", "2000-04-01", "2000-10-31", 1, "", {});
            // Closed in winter as well, but with neither the mark nor a rule.
            fenster(lock, "", "", "2000-11-01", "2000-03-31", 0, "", {});
            break;
        }
        for (const Ft& f : ft)
            if (f.sh)
                exec(QStringLiteral("INSERT INTO SBZ_SchleusenFeiertage (SchleusenID, FTID, BL) VALUES (?, ?, 'SH')"),
                     {lock, QString::fromLatin1(f.id)});
        // Holidays keep the Sunday hours; 24 and 31 December end early at the locks that are
        // not worked round the clock and not closed for the winter.
        exec(QStringLiteral("INSERT INTO SBZ_Feiertage (SchleusenID, FeiertageID, RefWT, Betrieb) VALUES (?, 'REST', 'So', 1)"),
             {lock});
        // Winterpause is left out because its winter season has no service, and Rund because it
        // has no hours to shorten.
        if (ob.zeiten == Zeiten::Klein || ob.zeiten == Zeiten::Gieselau)
            for (const char* f : {"HLLA", "SILV"})
                exec(QStringLiteral("INSERT INTO SBZ_Feiertage (SchleusenID, FeiertageID, RefWT, UhrzeitVon, UhrzeitBis, Betrieb)"
                                    " VALUES (?, ?, NULL, '08:00:00', '14:00:00', 1)"),
                     {lock, QString::fromLatin1(f)});
    }
    return ok_;
}

// Gives the first column of the first row. A failed query and an empty result are treated alike:
// ok_ turns false and the caller gets an invalid QVariant. The statement it was meant for is then
// skipped by exec().
QVariant Erzeuger::wert(const QString& sql, const QVariantList& v)
{
    modHVX::RecordsetPtr rs;
    if (!ok_ || !modHVX::ADO_Open_RecordsetExt(con_, rs, sql, true, v) || !rs || rs->Eof()) {
        // An earlier error is kept; the text is set only if this lookup is the first thing to go
        // wrong.
        if (ok_) {
            ok_ = false;
            fehler_ = sql + QStringLiteral(": kein Ergebnis");
        }
        return {};
    }
    return rs->Value(0);
}

// What the object detail windows show: per object type one object with every panel field, one
// with blanks only, an inactive one and a point with two active records; pictures; harbour flags
// and fuel stations; a lock whose operating times hold every case of the operating-times window
// (Kleine Schleuse Brunsbüttel) and one without holiday rules (Schleuse Nordfeld).
bool Erzeuger::details()
{
    // The id column is the table's name with "ID" behind it, "Schleusen" giving SchleusenID. A
    // table name cannot be bound as a value, so it is put into the text, while the object's name
    // is bound.
    const auto id = [this](const char* tabelle, const char* name) {
        return wert(QStringLiteral("SELECT %1ID FROM %1 WHERE Bezeichnung = ?").arg(QString::fromLatin1(tabelle)),
                    {QString::fromUtf8(name)});
    };
    // Gives the point of an existing object, so that a second record can be placed on it.
    const auto punkt = [this](const char* tabelle, const char* name) {
        return wert(QStringLiteral("SELECT PunkteID FROM %1 WHERE Bezeichnung = ?").arg(QString::fromLatin1(tabelle)),
                    {QString::fromUtf8(name)});
    };
    // Plain canal points for the objects that are out of service.
    const auto freierPunkt = [this](int n) {
        return wert(QStringLiteral("SELECT PunkteID FROM Punkte WHERE KanalID = ? AND COALESCE(TypenID, '') = ''"
                                   " ORDER BY PunkteID LIMIT 1 OFFSET ?"),
                    {int(NOK), n});
    };
    const QString lang = QStringLiteral(
        "Zufahrt über den Binnenhafen, Wartestelle an der Nordseite. Sportboote melden sich über UKW an und "
        "schleusen mit der Berufsschifffahrt. ") + kDemo;
    const QString kurz = kDemo;
    // About 80 characters; the fuel station's with the quick info's marks (%1 a line break, %2 a gap).
    const QString mittelSchleuse = QStringLiteral("Sportbootschleuse, Wartestelle im Vorhafen. ") + kDemo;
    const QString mittelWehr = QStringLiteral("Wehr mit Fischtreppe, keine Durchfahrt. ") + kDemo;
    // The marks %1 and %2 have to reach the database as they stand. They do because this text is
    // bound as a value and no arg() is applied to it.
    const QString mittelTank = QStringLiteral("Anleger mit gelber Zapfsäule.%1Diesel und Benzin.%2") + kDemo;
    // About 150 characters.
    const QString langBruecke = QStringLiteral("Hohe Eisenbahnbrücke über den Kanal, Durchfahrt in ganzer Breite. "
                                               "Bei Arbeiten an der Brücke die Hinweise über UKW beachten. ") + kDemo;
    const QString langHafen = QStringLiteral("Stadthafen mit Gastliegeplätzen an den Stegen A und B, Hafenmeister im "
                                             "Hafenhaus, Anmeldung über UKW oder Telefon. ") + kDemo;
    const QString langLiege = QStringLiteral("Wartestelle vor der Schleuse für Sportboote, festmachen nur an den "
                                             "gekennzeichneten Dalben, kein Landgang. ") + kDemo;
    // Changes an object by its name. setzen holds the assignments, and v must have one value for
    // each of its question marks. An UPDATE that matches no row is no error in SQL, so the names
    // have to be exactly those written by schreiben().
    const auto upd = [this](const char* tabelle, const char* name, const QString& setzen, QVariantList v) {
        // Appended last because the WHERE comes last; v is a copy, so the caller's list stays as
        // it was.
        v << QString::fromUtf8(name);
        exec(QStringLiteral("UPDATE %1 SET %2 WHERE Bezeichnung = ?").arg(QString::fromLatin1(tabelle), setzen), v);
    };
    // Six values in this order; further assignments, and their values, go behind them.
    const QString voll = QStringLiteral("Telefon1 = ?, Telefon2 = ?, UKWKanal = ?, InfoText = ?, Bild1 = ?, Bild2 = ?");
    // Covers the different ways of being blank: spaces, NULL and an empty string. It has no
    // question marks, so the value list stays empty.
    const QString leer = QStringLiteral("Telefon1 = '  ', Telefon2 = NULL, UKWKanal = '', InfoText = '   ', Bild1 = NULL, Bild2 = ' '");

    // Locks.
    upd("Schleusen", "Große Schleuse Kiel-Holtenau", voll + QStringLiteral(", HubHoeheMax = 2.5"),
        {QStringLiteral("0431 3603-0"), QStringLiteral("0431 3603-555"), QStringLiteral("12"), lang,
         QStringLiteral("schleuse_holtenau.bmp"), QStringLiteral("SCHLEUSE_KAMMER.BMP")});
    // Takes away the lock's 0.5 passage time after its stretch has been written, which is one
    // reason why lauf() adds up the passage times again.
    upd("Schleusen", "Schleuse Nordfeld", leer + QStringLiteral(", HubHoeheMax = NULL, Durchgangszeit = 0"), {});
    // Special rule 2 follows further down, together with this lock's hours.
    upd("Schleusen", "Kleine Schleuse Brunsbüttel", QStringLiteral("Telefon1 = ?, InfoText = ?, SRID = 2"),
        {QStringLiteral("04852 885-0"), mittelSchleuse});
    // The second record shares the point of the first, so that point has two active locks; the
    // inactive one stands on a plain canal point. Neither names a stretch or gets hours, since
    // zeiten() goes by objekte_. Ids from 1001 stay clear of the o + 1 numbering while objekte_
    // has at most 1000 entries.
    exec(QStringLiteral("INSERT INTO Schleusen (SchleusenID, PunkteID, Aktiv, Bezeichnung, InfoText, STypenID, AnzahlKammern)"
                        " VALUES (1001, ?, 1, 'Gieselauschleuse (zweiter Datensatz)', ?, 'K', 1),"
                        " (1002, ?, 0, 'Alte Schleuse (außer Betrieb)', ?, 'K', 1)"),
         {punkt("Schleusen", "Gieselauschleuse"), kurz, freierPunkt(20), kurz});
    // Bridges.
    upd("Bruecken", "Eisenbahnhochbrücke Hochdonn", voll + QStringLiteral(", DurchBreite = 140.5"),
        {QStringLiteral("04825 2201"), QStringLiteral("04825 2202"), QStringLiteral("2"), langBruecke,
         QStringLiteral("bruecke_hochdonn.bmp"), QStringLiteral("bruecke_hochdonn_ufer.bmp")});
    upd("Bruecken", "Olympiabrücke Holtenau", leer + QStringLiteral(", DurchBreite = NULL"), {});
    // The second record has a lower clearance, 40 against 42, so the two can be told apart by
    // their values too.
    exec(QStringLiteral("INSERT INTO Bruecken (BrueckenID, PunkteID, Aktiv, Bezeichnung, InfoText, Kategorie, DurchfHoehe)"
                        " VALUES (1001, ?, 1, 'Levensauer Hochbrücke (zweiter Datensatz)', ?, 'fest', 40),"
                        " (1002, ?, 0, 'Alte Drehbrücke (abgebaut)', ?, 'Drehbrücke', 0)"),
         {punkt("Bruecken", "Levensauer Hochbrücke"), kurz, freierPunkt(30), kurz});
    // The weir: full; the second record of its point has blanks only.
    upd("Wehre", "Wehr Eider bei Rendsburg", QStringLiteral("InfoText = ?, Bild1 = ?, Bild2 = ?"),
        {mittelWehr, QStringLiteral("wehr_eider.bmp"), QStringLiteral("wehr_eider_oben.bmp")});
    exec(QStringLiteral("INSERT INTO Wehre (WehreID, PunkteID, Aktiv, Bezeichnung, InfoText)"
                        " VALUES (1001, ?, 1, 'Wehr Eider (zweiter Datensatz)', '  '), (1002, ?, 0, 'Altes Wehr (außer Betrieb)', ?)"),
         {punkt("Wehre", "Wehr Eider bei Rendsburg"), freierPunkt(40), kurz});
    // Fuel stations: all four fuel combinations, a route description, an inactive one.
    upd("Tankstellen", "Bootstankstelle Rendsburg", voll + QStringLiteral(", Wegbeschreibung = ?, Benzin = 1, Diesel = 1, AnLand = 1"),
        {QStringLiteral("04331 2345"), QStringLiteral("0171 2345678"), QStringLiteral("69"), mittelTank,
         QStringLiteral("hafen_rendsburg.bmp"), {},
         QStringLiteral("Vom Stadthafen Rendsburg 300 m kanalaufwärts am Nordufer, Anleger mit gelber Zapfsäule.")});
    upd("Tankstellen", "Tankstelle Kiel-Holtenau", QStringLiteral("Aktiv = 0, Benzin = 0, Diesel = 1"), {});
    exec(QStringLiteral("INSERT INTO Tankstellen (TankstellenID, PunkteID, Aktiv, Bezeichnung, InfoText, Benzin, Diesel)"
                        " VALUES (1001, ?, 1, 'Bootstankstelle Rendsburg (zweiter Datensatz)', ?, 1, 0),"
                        " (1002, ?, 1, 'Tankstelle ohne Angaben', '  ', NULL, NULL)"),
         {punkt("Tankstellen", "Bootstankstelle Rendsburg"), kurz, freierPunkt(50)});
    // Harbours: flags varied; a fuel station named, an inactive one, none.
    upd("Haefen", "Stadthafen Rendsburg",
        voll + QStringLiteral(", Plan = ?, TankstellenID = ?, AS_wasser = 1, AS_strom = 0, IH_WC = 1, IH_Dusche = 1,"
                              " IH_Gastliegeplaetze = 1, IH_Waschmaschine = 0, IH_Kran = 1, IH_Werft = 0,"
                              " IH_Restaurant = 1, IH_Trockner = NULL, IH_Skipanlage = 1, IN_Restaurant = 1,"
                              " IN_Apotheke = 1, IN_Post = 0"),
        {QStringLiteral("04331 1234"), QStringLiteral("04331 1235"), QStringLiteral("69"), langHafen,
         QStringLiteral("hafen_rendsburg.bmp"), QStringLiteral("schleuse_kammer.bmp"), QStringLiteral("steg_rendsburg.bmp"),
         id("Tankstellen", "Bootstankstelle Rendsburg")});
    upd("Haefen", "Hafen Friedrichstadt",
        leer + QStringLiteral(", TankstellenID = NULL, AS_wasser = 0, AS_strom = 0, IH_WC = 0, IH_Dusche = 0,"
                              " IH_Gastliegeplaetze = 0"),
        {});
    // This harbour refers to the station that was set inactive above, while Rendsburg's refers to
    // an active one and Friedrichstadt's to none.
    upd("Haefen", "Sportboothafen Kiel", QStringLiteral("InfoText = ?, TankstellenID = ?, IN_Post = 1"),
        {kurz, id("Tankstellen", "Tankstelle Kiel-Holtenau")});
    exec(QStringLiteral("INSERT INTO Haefen (HaefenID, PunkteID, Aktiv, Bezeichnung, InfoText)"
                        " VALUES (1001, ?, 1, 'Sportboothafen Brunsbüttel (zweiter Datensatz)', ?),"
                        " (1002, ?, 0, 'Alter Hafen (aufgegeben)', ?)"),
         {punkt("Haefen", "Sportboothafen Brunsbüttel"), kurz, freierPunkt(60), kurz});
    // Berths.
    upd("Liegestellen", "Wartestelle Brunsbüttel", QStringLiteral("InfoText = ?, Bild1 = ?"),
        {langLiege, QStringLiteral("schleuse_kammer.bmp")});
    upd("Liegestellen", "Liegestelle Oldenbüttel", QStringLiteral("InfoText = '  ', Sportboote = NULL"), {});
    upd("Liegestellen", "Wartestelle Kiel-Holtenau", QStringLiteral("Aktiv = 0"), {});
    exec(QStringLiteral("INSERT INTO Liegestellen (LiegestellenID, PunkteID, Aktiv, Bezeichnung, InfoText, Sportboote)"
                        " VALUES (1001, ?, 1, 'Wartestelle Brunsbüttel (zweiter Datensatz)', ?, 0)"),
         {punkt("Liegestellen", "Wartestelle Brunsbüttel"), kurz});

    // Operating times of the small Brunsbüttel lock: two seasons (the winter one over the
    // year's end), a day with two windows, an end at midnight, a day closed under a special
    // rule, service on demand, holidays closed, "wie So", own hours, working day and Saturday
    // alike, and "REST" for the others.
    const QVariant ksb = id("Schleusen", "Kleine Schleuse Brunsbüttel");
    exec(QStringLiteral("INSERT INTO SBZ_Sonderregelung (SRID, SRText) VALUES (2, ?)"),
         {QStringLiteral("Sonntags im Winter nur nach Voranmeldung über UKW-Kanal 13. ") + kDemo});
    // Clears what zeiten() wrote for this lock, or the general windows would stand beside the new
    // ones. The rows in SBZ_SchleusenFeiertage remain: the lock keeps the same holidays, only
    // their hours change.
    exec(QStringLiteral("DELETE FROM SBZ_Wochentage WHERE SchleusenID = ?"), {ksb});
    exec(QStringLiteral("DELETE FROM SBZ_Feiertage WHERE SchleusenID = ?"), {ksb});
    // One line per window with the weekdays it applies to. An sr of 0 means no special rule, and
    // empty strings mean no value.
    struct Fenster {
        const char* tage;
        const char* von;
        const char* bis;
        bool sommer;
        int betrieb;
        const char* nb;
        int sr;
    } const fenster[] = {
        {"Mo Di Mi Do", "06:00:00", "22:00:00", true, 1, "", 0}, {"Fr", "06:00:00", "00:00:00", true, 1, "", 0},
        {"Sa", "06:00:00", "12:00:00", true, 1, "", 0},         {"Sa", "13:00:00", "22:00:00", true, 1, "", 0},
        {"So", "08:00:00", "20:00:00", true, 1, "", 0},         {"Mo Di Mi Do Fr", "07:00:00", "18:00:00", false, 1, "", 0},
        {"Sa", "09:00:00", "16:00:00", false, 1, "NB", 0},      {"So", "", "", false, 0, "", 2},
    };
    for (const Fenster& f : fenster)
        for (const QString& tag : QString::fromLatin1(f.tage).split(QLatin1Char(' '))) {
            const auto opt = [](const char* t) { return *t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
            exec(QStringLiteral("INSERT INTO SBZ_Wochentage (SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon,"
                                " UhrzeitBis, Betrieb, SonderRegelungID, NB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {ksb, tag, f.sommer ? QStringLiteral("2000-04-01") : QStringLiteral("2000-11-01"),
                  f.sommer ? QStringLiteral("2000-10-31") : QStringLiteral("2000-03-31"), opt(f.von), opt(f.bis),
                  f.betrieb, f.sr ? QVariant(f.sr) : QVariant(), opt(f.nb)});
        }
    // ref names the weekday whose hours apply, here "So", "Sa" or "WT". Own times can stand with
    // or without it, and betrieb 0 without either closes the lock for the day.
    struct Regel {
        const char* feiertag;
        const char* ref;
        const char* von;
        const char* bis;
        int betrieb;
    } const regeln[] = {
        {"NJ", "", "", "", 0},
        // The three days of Easter share one code, so they share one rule: the Sunday hours.
        {"OFR", "So", "", "", 1},
        {"OSO", "So", "", "", 1},
        {"OMO", "So", "", "", 1},
        // Whit Sunday and Monday likewise share theirs.
        {"PFSO", "WT", "08:00:00", "20:00:00", 1},
        {"PFSO", "Sa", "08:00:00", "20:00:00", 1},
        {"PFMO", "WT", "08:00:00", "20:00:00", 1},
        {"PFMO", "Sa", "08:00:00", "20:00:00", 1},
        {"HLLA", "", "08:00:00", "14:00:00", 1},
        {"SILV", "", "08:00:00", "14:00:00", 1},
        {"REST", "So", "09:00:00", "17:00:00", 1},
    };
    // Empty fields become NULL, so an Easter rule carries just the reference to Sunday and no
    // times of its own.
    for (const Regel& r : regeln) {
        const auto opt = [](const char* t) { return *t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        exec(QStringLiteral("INSERT INTO SBZ_Feiertage (SchleusenID, FeiertageID, RefWT, UhrzeitVon, UhrzeitBis, Betrieb)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {ksb, QString::fromLatin1(r.feiertag), opt(r.ref), opt(r.von), opt(r.bis), r.betrieb});
    }
    // A lock without holiday rules.
    exec(QStringLiteral("DELETE FROM SBZ_Feiertage WHERE SchleusenID = ?"), {id("Schleusen", "Schleuse Nordfeld")});
    return ok_;
}

// Runs the whole job. The three planning steps work in memory and cannot be swapped freely: nodes
// and objects both need the finished waterways. All writing happens inside the transaction.
bool Erzeuger::lauf(QString* fehler)
{
    wege();
    knoten();
    objekte();
    {
        modHVX::Transaction t(con_);
        // The results are not tested here, because after an error the following calls send nothing
        // more to the database. The order counts: details() changes rows that the first two have
        // written.
        schreiben();
        zeiten();
        details();
        // The stretches' passage times follow their objects as the details left them.
        exec(QStringLiteral("UPDATE KWSZweige SET Durchgangsdauer ="
                            " COALESCE((SELECT SUM(s.Durchgangszeit) FROM Schleusen s"
                            "           WHERE s.KWSZweigeID = KWSZweige.KWSZweigeID), 0)"
                            " + COALESCE((SELECT SUM(b.Durchgangszeit) FROM Bruecken b"
                            "             WHERE b.KWSZweigeID = KWSZweige.KWSZweigeID), 0)"),
             {});
        // Commit is reached only if every statement has succeeded. Its own failure is recorded in
        // the same way, and its text is read while the transaction object still exists.
        if (ok_ && !t.Commit()) {
            ok_ = false;
            fehler_ = con_->LastErrorText();
        }
    }
    // fehler may be null; on success it is left untouched.
    if (!ok_ && fehler)
        *fehler = fehler_;
    return ok_;
}

}  // namespace

// Creates the database at path and fills it. Returns false when creating, opening or filling
// fails, with the reason in *fehler if a pointer was given. A file already begun is not removed
// here.
bool ErzeugeDemoKanal(const QString& path, int version, QString* fehler)
{
    QString text;
    if (!modHVX::CreateDatabaseFromSchema(path, QStringLiteral("kanal"), &text)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbank %1 kann nicht angelegt werden: %2").arg(path, text);
        return false;
    }
    modHVX::ConnectionPtr con;
    if (!modHVX::AdoOpenConnection(path, con, {}, {}, {}, false)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.").arg(path);
        return false;
    }
    Erzeuger e(version, con);
    const bool ok = e.lauf(fehler);
    // Closed after a failed run as well; the result was saved first, and lauf() has already copied
    // the error text.
    con->Close();
    return ok;
}

}  // namespace demokanal
