/*
 * Builds two kinds of inland test database, each as a new file from the same schema, filled in one
 * transaction that is committed only when its inserts have succeeded. The network is first laid
 * out in memory as junctions, links and chain points, then written waterway by waterway, and a
 * last pass joins the junction points of different waterways to each other. The single long
 * waterway uses no random numbers and follows from its point count alone. Both return false with a
 * text when a step fails.
 */
#include "bench/synthkanal/SynthKanal.h"

#include "support/Database.h"
#include "support/DbSchema.h"

#include <QFile>
#include <QVariant>

#include <algorithm>
#include <map>
#include <tuple>
#include <random>
#include <vector>

namespace synthkanal {

namespace {

// One link, which becomes one waterway: its index in the list plus 1 is the KanalID. Node indexes
// here count from 0, while the stored KWSKnotenID is the index plus 1.
struct Kette {
    int a, b;                 // the two junctions (node indexes)
    std::vector<int> mitte;   // network points between them, in order
};

}  // namespace

bool ErzeugeNetz(const QString& path, const Groesse& g, QString* fehler)
{
    // Returns false so that a caller can set the text and leave in one statement; fehler may be
    // null.
    auto scheitern = [&](const QString& t) {
        if (fehler)
            *fehler = t;
        return false;
    };
    QFile::remove(path);
    if (!modHVX::CreateDatabaseFromSchema(path, QStringLiteral("kanal")))
        return scheitern(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(path));
    modHVX::ConnectionPtr con;
    if (!modHVX::AdoOpenConnection(path, con, {}, {}, {}, false))
        return scheitern(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.").arg(path));
    con->Execute(QStringLiteral("PRAGMA journal_mode = OFF"));
    con->Execute(QStringLiteral("PRAGMA synchronous = OFF"));

    // Everything random comes from this one generator, so adding, dropping or reordering a draw
    // changes all that follows for the same seed.
    std::mt19937 rng(g.saat);
    const int n = std::max(g.knoten, 8);
    // Indexes below j are junctions, the rest chain points; later tests rely on this split. 1000
    // nodes give 250 junctions and 750 chain points, the minimum of 8 gives 4 and 4.
    const int j = std::max(4, n / 4);   // junctions
    // Junctions: a random tree first, then extra links, no junction above degree 4.
    std::vector<int> grad(j, 0);
    std::vector<std::pair<int, int>> links;
    // Linking each junction to an earlier one keeps the network connected. The loop ends because
    // junction k - 1 has at most one link at this point and is accepted.
    for (int k = 1; k < j; ++k) {
        int a;
        do
            a = int(rng() % unsigned(k));
        while (grad[a] >= 4 && a != k - 1);
        links.push_back({a, k});
        ++grad[a];
        ++grad[k];
    }
    // These are attempts, not a number of links. A start junction with an even index is refused
    // from degree 3 on, one with an odd index from 4, but an even one can still reach 4 as the end
    // b. Two junctions may be linked more than once, giving parallel waterways.
    for (int versuch = 0; versuch < 8 * j; ++versuch) {
        const int a = int(rng() % unsigned(j)), b = int(rng() % unsigned(j));
        if (a == b || grad[a] >= 3 + int(a % 2) || grad[b] >= 4)
            continue;
        links.push_back({a, b});
        ++grad[a];
        ++grad[b];
    }
    // The other nodes are spread over the links as chain points.
    std::vector<Kette> ketten;
    for (auto [a, b] : links)
        ketten.push_back({a, b, {}});
    // A link may get no chain point at all; its waterway is then a single stretch between two
    // junctions.
    for (int k = j; k < n; ++k)
        ketten[rng() % ketten.size()].mitte.push_back(k);

    // The waterways of each junction: a junction point on each of them toward each other one.
    std::vector<std::vector<int>> kanaeleAn(j);
    for (std::size_t w = 0; w < ketten.size(); ++w) {
        kanaeleAn[ketten[w].a].push_back(int(w) + 1);
        kanaeleAn[ketten[w].b].push_back(int(w) + 1);
    }
    std::map<std::tuple<int, int, int>, qint64> abzweigPunkt;   // (node, waterway, other) -> point

    modHVX::Transaction t(con);
    auto exec = [&](const char* sql, const QVariantList& v) { return con->Execute(QString::fromLatin1(sql), v); };
    bool ok = true;
    for (int k = 0; k < n; ++k)
        ok &= exec("INSERT INTO KWSKnoten (KWSKnotenID, AnzahlZweige) VALUES (?, ?)", {k + 1, k < j ? grad[k] : 2});
    // Point and stretch numbers run on over all waterways, while nummer and strecke restart with
    // each one.
    qint64 punkt = 0, zweig = 0;
    std::uniform_int_distribution<int> laenge(1, 640), wahl(0, 99);
    for (std::size_t w = 0; w < ketten.size() && ok; ++w) {
        const Kette& kt = ketten[w];
        const int kanal = int(w) + 1;
        ok &= exec("INSERT INTO Kanal (KanalID, Bezeichnung) VALUES (?, ?)", {kanal, QStringLiteral("Kanal %1").arg(kanal)});
        std::vector<int> folge{kt.a};
        folge.insert(folge.end(), kt.mitte.begin(), kt.mitte.end());
        folge.push_back(kt.b);
        double strecke = 0;
        int nummer = 0;
        for (std::size_t i = 0; i < folge.size(); ++i) {
            const int knoten = folge[i] + 1;
            const bool abzweig = folge[i] < j;
            if (i > 0) {
                // A stretch from the previous node, with a plain point in its middle.
                const double l = laenge(rng) / 64.0;
                ++nummer;
                // strecke still holds the position of the previous node here. With strecke 3 and l
                // 2 the middle point lies at 4 and the node at 5.
                ok &= exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, Strecke, TypenID) VALUES (?, ?, ?, ?, '')",
                           {++punkt, kanal, nummer, strecke + l / 2});
                // Limits: mostly generous, now and then a low bridge, a shallow or narrow stretch or
                // a short lock.
                const int r = wahl(rng);
                const QVariant hoehe = r < 3 ? QVariant(4.0) : r < 30 ? QVariant(12.0) : QVariant();
                const QVariant tiefe = r >= 97 ? QVariant(2.0) : QVariant(4.5);
                const QVariant breite = r >= 30 && r < 33 ? QVariant(6.0) : r < 60 ? QVariant(20.0) : QVariant();
                const QVariant lang = r >= 60 && r < 63 ? QVariant(40.0) : r % 3 == 0 ? QVariant(110.0) : QVariant();
                ok &= exec("INSERT INTO KWSZweige (KWSZweigeID, KWSKnotenID_1, KWSKnotenID_2, KanalID, Strecke, Dauer,"
                           " Durchgangsdauer, Hoehe, Tauchtiefe, Breite, Laenge, Wehr) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
                           {++zweig, folge[i - 1] + 1, knoten, kanal, l, l / 12, hoehe, tiefe, breite, lang,
                            wahl(rng) < 1 ? 1 : 0});
                strecke += l;
            }
            ++nummer;
            std::vector<int> partner;
            if (abzweig)
                for (int k : kanaeleAn[folge[i]])
                    if (k != kanal)
                        partner.push_back(k);
            // Chain points, and junctions with a single waterway, get one point of type X without
            // a partner.
            if (partner.empty())
                partner.push_back(0);
            for (int p : partner) {
                // Braced lists are evaluated left to right, so the last value is the number just
                // raised by ++punkt and AbzweigeID equals PunkteID. The points of one junction on
                // a waterway share nummer and strecke.
                ok &= exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, Strecke, TypenID, AbzweigeID) VALUES (?, ?, ?, ?, ?, ?)",
                           {++punkt, kanal, nummer, strecke, p ? "A" : "X", punkt});
                ok &= exec("INSERT INTO Abzweige (AbzweigeID, KWSKnotenID) VALUES (?, ?)", {punkt, knoten});
                if (p)
                    abzweigPunkt[{knoten, kanal, p}] = punkt;
            }
        }
    }
    // Needs all points written, since the partner may lie on a later waterway. At node 5, the
    // point on waterway 2 toward 7 gets the one on 7 toward 2, and the reverse.
    for (const auto& [schluessel, pid] : abzweigPunkt) {
        const auto& [knoten, kanal, anderer] = schluessel;
        const auto gegen = abzweigPunkt.find({knoten, anderer, kanal});
        if (gegen != abzweigPunkt.end())
            ok &= exec("UPDATE Punkte SET PunkteID_Nach = ? WHERE PunkteID = ?", {gegen->second, pid});
    }
    if (!ok)
        return scheitern(con->LastErrorText());
    if (!t.Commit())
        return scheitern(con->LastErrorText());
    return true;
}

bool ErzeugeWasserstrasse(const QString& path, const Wasserstrasse& w, QString* fehler)
{
    auto scheitern = [&](const QString& t) {
        if (fehler)
            *fehler = t;
        return false;
    };
    QFile::remove(path);
    if (!modHVX::CreateDatabaseFromSchema(path, QStringLiteral("kanal")))
        return scheitern(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(path));
    modHVX::ConnectionPtr con;
    if (!modHVX::AdoOpenConnection(path, con, {}, {}, {}, false))
        return scheitern(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.").arg(path));
    con->Execute(QStringLiteral("PRAGMA journal_mode = OFF"));
    con->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    static const char* const typen[] = {"S", "B", "H", "T", "L", "W"};
    modHVX::Transaction t(con);
    auto exec = [&](const char* sql, const QVariantList& v) { return con->Execute(QString::fromUtf8(sql), v); };
    bool ok = exec("INSERT INTO Kanal (KanalID, Bezeichnung, Aktiv, Gesamtstrecke) VALUES (1, 'Langer Kanal', 1, ?)",
                   {w.punkte * 0.1});
    for (int i = 1; i <= w.punkte && ok; ++i) {
        const bool objekt = i % 10 == 0;
        // Point 10 gives index 1, a bridge; the lock comes first at point 60, where the index
        // wraps to 0.
        const QString typ = objekt ? QString::fromLatin1(typen[(i / 10) % 6]) : QString();
        // At latitude 52 a step of 0.0015 degrees is about 103 m, which fits the 0.1 km between
        // the points.
        ok &= exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, DokuKM, DokuKMOrig, TypenID,"
                   " Vmax, Tauchtiefe) VALUES (?, 1, ?, ?, 52.0, ?, ?, ?, ?, 12, 3)",
                   {i, i, 7.0 + i * 0.0015, i * 0.1, i * 0.1, objekt ? 1 : 0, typ});
        // The object rows share the PunkteID of their point; types T, L and W are marked by
        // TypenID alone.
        if (typ == QLatin1String("S"))
            ok &= exec("INSERT INTO Schleusen (PunkteID, Bezeichnung, InfoText) VALUES (?, ?, 'Info')",
                       {i, QStringLiteral("Schleuse %1").arg(i)});
        else if (typ == QLatin1String("B"))
            ok &= exec("INSERT INTO Bruecken (PunkteID, Bezeichnung) VALUES (?, ?)", {i, QStringLiteral("Brücke %1").arg(i)});
        else if (typ == QLatin1String("H"))
            ok &= exec("INSERT INTO Haefen (PunkteID, Bezeichnung) VALUES (?, ?)", {i, QStringLiteral("Hafen %1").arg(i)});
    }
    if (!ok)
        return scheitern(con->LastErrorText());
    if (!t.Commit())
        return scheitern(con->LastErrorText());
    return true;
}

}  // namespace synthkanal
