// The optimiser's leg search against the Boost Graph Library's dijkstra_shortest_paths, in one
// run, on synthetic waterway networks of 1k, 5k, 20k and 100k nodes and on the demo network:
// 50 fixed pairs per network on the same admitted connections; the costs must be identical.
// Prints the median time per search of each and their ratio, and for the largest network the
// load of the network beside the bare query of its rows.
//
//   kws_route_bench [FOLDER]    (the synthetic databases are written there; default: a temp folder)
#include "bench/synthkanal/SynthKanal.h"
#include "config/clsZRM3Cfg.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "optimiser/engine/WegSuche.h"
#include "support/Database.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;
using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, double>>;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Netz {
    QString name;
    QString datei;
};

// The network loaded through the optimiser; the load time in ms.
bool Lade(const QString& datei, kws::KWSGraph& g, double& ms)
{
    clsZRM3Cfg cfg;
    cfg.strDBKanal = datei;
    cfg.blnKanalMDB = true;
    zrm3kws::clsZRM3KWS kws;
    kws.Init(cfg, 2);
    const auto a = Uhr::now();
    kws.InitNetzwerk();
    ms = Ms(a, Uhr::now());
    if (!kws.NetzGeladen())
        return false;
    g = kws.Graph();
    return true;
}

// The two recordsets the load reads, without building anything.
double BlosseAbfrage(const QString& datei)
{
    modHVX::ConnectionPtr con;
    modHVX::AdoOpenConnection(datei, con, {}, {}, {}, true);
    const auto a = Uhr::now();
    modHVX::RecordsetPtr k, z;
    modHVX::ADO_Open_Recordset(con, k, QStringLiteral("KWSKnoten"), QStringLiteral("*"), QString(),
                               QStringLiteral("KWSKnotenID asc"), true);
    modHVX::ADO_Open_Recordset(con, z, QStringLiteral("V_KWSZweige"), QStringLiteral("*"), QString(),
                               QStringLiteral("KWSZweigeID"), true);
    return Ms(a, Uhr::now());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(ordner);

    std::vector<Netz> netze;
    for (int n : {1000, 5000, 20000, 100000}) {
        const QString datei = ordner + QStringLiteral("/synth_%1.mdb").arg(n);
        if (!QFile::exists(datei)) {
            QString fehler;
            if (!synthkanal::ErzeugeNetz(datei, {n, unsigned(n)}, &fehler)) {
                std::fprintf(stderr, "%s\n", fehler.toLocal8Bit().constData());
                return 1;
            }
        }
        netze.push_back({QStringLiteral("%1k nodes").arg(n / 1000), datei});
    }
    const QString demo = ordner + QStringLiteral("/demo_Kanal.mdb");
    if (!QFile::exists(demo))
        demokanal::ErzeugeDemoKanal(demo, 1);
    netze.push_back({QStringLiteral("demo"), demo});

    const kws::Schiffsmasse schiff{5.0, 2.5, 8.0, 50.0};
    std::printf("%-10s %8s %8s %12s %12s %7s\n", "network", "nodes", "pairs", "ours ms", "boost ms", "ratio");
    bool alleGleich = true;
    for (const Netz& netz : netze) {
        kws::KWSGraph g;
        double ladeMs = 0;
        if (!Lade(netz.datei, g, ladeMs)) {
            std::fprintf(stderr, "%s: network not loaded\n", netz.datei.toLocal8Bit().constData());
            return 1;
        }
        g.PruefeVerbindungen(schiff);
        const int n = g.AnzahlKnoten();
        BoostGraph bg(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            for (const kws::typVerbindung& v : g.Knoten(i).Verbindungen())
                if (kws::Befahrbar(v))
                    boost::add_edge(i, v.Nummer_Nach, v.Strecke, bg);
        std::mt19937 rng(42);
        std::vector<std::pair<int, int>> paare;
        for (int p = 0; p < 50; ++p)
            paare.push_back({int(rng() % unsigned(n)), int(rng() % unsigned(n))});
        std::vector<double> unsere, boosts;
        std::vector<double> dist(static_cast<std::size_t>(n));
        std::vector<BoostGraph::vertex_descriptor> pred(static_cast<std::size_t>(n));
        int gleich = 0;
        for (auto [start, ziel] : paare) {
            auto a = Uhr::now();
            kws::SucheWeg(g, ziel);
            const auto weg = kws::ErmittleWeg(g, start, ziel);
            auto b = Uhr::now();
            unsere.push_back(Ms(a, b));
            const double unser = g.Knoten(start).Status() ? g.Knoten(start).MinKosten()
                                                           : std::numeric_limits<double>::infinity();
            a = Uhr::now();
            boost::dijkstra_shortest_paths(
                bg, static_cast<BoostGraph::vertex_descriptor>(ziel),
                boost::predecessor_map(pred.data()).distance_map(dist.data()));
            b = Uhr::now();
            boosts.push_back(Ms(a, b));
            // Boost marks a node it did not reach with the largest double.
            const double ihres = dist[start] == std::numeric_limits<double>::max() ? std::numeric_limits<double>::infinity()
                                                                                   : dist[start];
            // The way's length summed from the target, as the labels were.
            double wegSumme = 0;
            for (std::size_t k = weg.size(); k-- > 1;)
                wegSumme += g.Knoten(weg[k - 1].first).Verbindung(weg[k - 1].second).Strecke;
            if (unser == ihres && (weg.empty() ? unser == std::numeric_limits<double>::infinity() : wegSumme == unser))
                ++gleich;
        }
        alleGleich &= gleich == int(paare.size());
        const double u = Median(unsere), o = Median(boosts);
        std::printf("%-10s %8d %5d/%-2zu %12.3f %12.3f %7.2f\n", netz.name.toLocal8Bit().constData(), n, gleich,
                    paare.size(), u, o, o > 0 ? u / o : 0.0);
        if (netz.name.startsWith(QLatin1String("100k"))) {
            const double abfrage = BlosseAbfrage(netz.datei);
            std::printf("  load of the 100k network: %.1f ms, bare query of its rows: %.1f ms, ratio %.2f\n", ladeMs,
                        abfrage, abfrage > 0 ? ladeMs / abfrage : 0.0);
        }
    }
    std::printf(alleGleich ? "costs identical on every pair\n" : "COSTS DIFFER\n");
    return alleGleich ? 0 : 1;
}
