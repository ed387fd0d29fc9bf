// The two large fills of the inland information window against the bare query of their rows, in
// the same run: the objects of one waterway (FillGridPunkte) and the timetable of a route of 200
// coarse points (FillGridRouteOpt). The waterway (the long waterway of bench/synthkanal) is
// 1,000 km long with a point every 100 m and an object every kilometre. Prints the median of five
// runs of each and their ratio. Runs on Qt's offscreen platform.
#include "bench/synthkanal/SynthKanal.h"
#include "config/clsZRM3Cfg.h"
#include "inland/browser/frmKanalinfo.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "support/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double ms(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

constexpr int kPunkte = 10000;   // 1,000 km, one point every 100 m

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kanal.mdb"));
    QString fehler;
    if (!synthkanal::ErzeugeWasserstrasse(file, synthkanal::Wasserstrasse{kPunkte}, &fehler)) {
        std::fprintf(stderr, "the inland database could not be written: %s\n", fehler.toLocal8Bit().constData());
        return 1;
    }
    clsZRM3Cfg cfg;
    cfg.strKanalMDBPfad = dir.path() + QLatin1Char('/');
    cfg.strDBKanal = file;
    cfg.blnKanalMDB = true;
    zrm3kanal::clsZRM3Kanal kanal;
    if (!kanal.Init(cfg, nullptr, nullptr))
        return 1;

    // The route: 200 coarse points every 5 km, five objects between two of them.
    std::vector<zrm3kanal::typRouteOptimiert> route;
    for (int k = 0; k < 200; ++k) {
        for (int d = 0; d < (k == 0 ? 0 : 5); ++d) {
            zrm3kanal::typRouteOptimiert r;
            r.lngPunkteID = (k - 1) * 50 + 10 * (d + 1) - 5;
            r.lngKanalID = 1;
            r.strTypID = QStringLiteral("B");
            r.dblDurchgangszeit = 0.05;
            route.push_back(r);
        }
        zrm3kanal::typRouteOptimiert g;
        g.lngNumGrob = k + 1;
        g.lngPunkteID = k * 50 + 1;
        g.lngKanalID = 1;
        g.strKanal = QStringLiteral("Langer Kanal");
        g.blnPunktRouteGrob = true;
        g.dblStrecke = k * 5.0;
        g.dblDauer = k * 0.4;
        g.dblDokuKM = k * 5.0;
        g.lngPunkteIDNach = -1;
        g.lngAnzahlBruecken = 5;
        g.strBgDez = QStringLiteral("N 52° 00,0000' ");
        g.strLgDez = QStringLiteral("E 007° 00,0000' ");
        g.datZeitAb = QDateTime(QDate(2026, 6, 3), QTime(6, 0)).addSecs(k * 1440);
        route.push_back(g);
    }

    zrm3kanal::frmKanalinfo f;
    f.Init(kanal);
    bool mitRoute = false, planung = false, grob = false;
    QString auswahl = QStringLiteral("'A', 'T', 'H', 'S', 'L', 'B'");
    QDateTime zeit;
    std::vector<zrm3kanal::typRouteOptimiert> keine{zrm3kanal::typRouteOptimiert{}};
    f.Init_Position(false, 0, 0, true, mitRoute, auswahl, planung, keine, false, zeit, grob);
    f.udtAktuell.lngKanalID = 1;
    f.udtAktuell.lngPunkteID = kPunkte / 2;
    const QString sel = f.BuildSelection();

    std::vector<double> fuellen, roh, routeFuellen, routeRoh;
    int zeilen = 0, routeZeilen = 0;
    for (int lauf = 0; lauf < 5; ++lauf) {
        fuellen.push_back(ms([&] { f.FillGridPunkte(sel); }));
        zeilen = f.grdPunkte->Rows() - 1;
        roh.push_back(ms([&] {
            modHVX::RecordsetPtr rs;
            modHVX::ADO_Open_Recordset(kanal.conKanalDatabase(), rs, QStringLiteral("V_ROUTE_DETAILLIERT"),
                                       QStringLiteral("*"),
                                       QStringLiteral("KanalID = ? AND (TypenID <> '' OR (PunkteID = ?))"),
                                       QStringLiteral("Nummer"), true, {1, kPunkte / 2});
            int n = 0;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                n += modHVX::FieldText(*rs, QStringLiteral("DetailsBezeichnung")).size() > 0 ? 1 : 0;
            (void)n;
        }));
        f.audtRouteOpt = route;
        routeFuellen.push_back(ms([&] { f.FillGridRouteOpt(); }));
        routeZeilen = f.grdRoute->Rows() - 1;
        routeRoh.push_back(ms([&] {
            // The same records read from the database: every point of the route's stretch.
            modHVX::RecordsetPtr rs;
            modHVX::ADO_Open_Recordset(kanal.conKanalDatabase(), rs, QStringLiteral("V_ROUTE_DETAILLIERT"),
                                       QStringLiteral("*"), QStringLiteral("KanalID = ? AND (TypenID <> '' OR PunkteID % 50 = 1) AND Nummer <= ?"),
                                       QStringLiteral("Nummer"), true, {1, 199 * 50 + 1});
            int n = 0;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                ++n;
            (void)n;
        }));
    }
    std::printf("FillGridPunkte   %5d rows   %8.2f ms   bare query %8.2f ms   ratio %.2f\n", zeilen, median(fuellen),
                median(roh), median(fuellen) / median(roh));
    std::printf("FillGridRouteOpt %5d rows   %8.2f ms   bare query %8.2f ms   ratio %.2f   (%zu records)\n",
                routeZeilen, median(routeFuellen), median(routeRoh), median(routeFuellen) / median(routeRoh),
                route.size());
    return 0;
}
