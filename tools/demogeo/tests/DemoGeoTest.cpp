// The demo geography and the demo trip: the measures on a line, the canal line as GSHHG and the
// charts have it, the locks and side waters joined to it, and the recorded canal trip held to
// its rules (on the line, slow near the locks, stopped in the small locks' chambers).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "gps/NmeaLogLauf.h"
#include "tools/demochart/lib/DemoRender.h"
#include "tools/demogeo/lib/DemoGeo.h"

using namespace demogeo;

namespace {

bool GmtDa() { return !QStandardPaths::findExecutable(QStringLiteral("gmt")).isEmpty(); }

// GSHHG's river lines and shorelines around the canal, as demochart loads them.
struct Gshhg {
    std::vector<std::vector<Punkt>> fluesse, kueste;
    std::vector<int> level;
};

bool LadeGshhg(Gshhg& g, std::string& fehler)
{
    demo::GeoLinien l;
    QString f;
    if (!demo::LadeGshhg(9.0, 10.3, 53.8, 54.5, l, &f)) {
        fehler = f.toStdString();
        return false;
    }
    auto wandle = [](const std::vector<std::vector<QPointF>>& von, std::vector<std::vector<Punkt>>& nach) {
        for (const auto& linie : von) {
            nach.emplace_back();
            for (const QPointF& p : linie)
                nach.back().push_back({p.x(), p.y()});
        }
    };
    wandle(l.fluesse, g.fluesse);
    wandle(l.kueste, g.kueste);
    g.level = l.flussLevel;
    return true;
}

// Which points lie in GSHHG's water (the sea and its lakes, as demochart tells land from water).
bool ImWasser(const std::vector<Punkt>& punkte, std::vector<bool>& nass, std::string& fehler)
{
    QByteArray eingabe;
    for (std::size_t i = 0; i < punkte.size(); ++i)
        eingabe += QByteArray::number(punkte[i].lg, 'f', 8) + ' ' + QByteArray::number(punkte[i].bg, 'f', 8) + ' '
                   + QByteArray::number(qulonglong(i)) + '\n';
    // GMT leaves its gmt.history in the folder it runs in: a folder of its own, not the build's.
    QTemporaryDir ort;
    QProcess gmt;
    gmt.setWorkingDirectory(ort.path());
    gmt.start(QStringLiteral("gmt"), {QStringLiteral("gmtselect"), QStringLiteral("-Df"), QStringLiteral("-Nk/s/k/s/k"),
                                      QStringLiteral("-R-180/180/-90/90")});
    gmt.write(eingabe);
    gmt.closeWriteChannel();
    if (!gmt.waitForFinished(120000) || gmt.exitCode() != 0) {
        fehler = "gmt gmtselect failed";
        return false;
    }
    nass.assign(punkte.size(), false);
    for (const QByteArray& z : gmt.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> teile = z.simplified().split(' ');
        bool ok = false;
        const qulonglong i = teile.size() >= 3 ? teile[2].toULongLong(&ok) : 0;
        if (ok && i < nass.size())
            nass[i] = true;
    }
    return true;
}

}  // namespace

// ---- measures on a line ----------------------------------------------------------------------

// Two legs near Rendsburg: 1 km to the east, then 1 km to the north (metres on a local plane).
class LinieMasse : public ::testing::Test {
protected:
    static constexpr double kBg = 54.3;
    static double GradOst(double m) { return m / (6371000 * std::cos(kBg * M_PI / 180) * M_PI / 180); }
    static double GradNord(double m) { return m / (6371000 * M_PI / 180); }
    Linie linie{{{9.6, kBg}, {9.6 + GradOst(1000), kBg}, {9.6 + GradOst(1000), kBg + GradNord(1000)}}};
};

TEST_F(LinieMasse, LaengeLageAbstandUndKurs)
{
    EXPECT_NEAR(linie.laenge(), 2000, 1);
    struct Fall {
        double ost, nord;            // a point, metres from the line's start
        double lage, abstand, kurs;  // its place along the line, its distance, the course there
    };
    const Fall faelle[] = {
        {500, 0, 500, 0, 90},        // on the first leg
        {500, -30, 500, 30, 90},     // beside it
        {1000, 400, 1400, 0, 0},     // on the second leg
        {1050, 400, 1400, 50, 0},    // beside that
        {-200, 0, 0, 200, 90},       // before the start
        {1000, 1300, 2000, 300, 0},  // beyond the end
    };
    for (const Fall& f : faelle) {
        const Punkt p{9.6 + GradOst(f.ost), kBg + GradNord(f.nord)};
        const double lage = linie.lageVon(p);
        EXPECT_NEAR(lage, f.lage, 1) << f.ost << "/" << f.nord;
        EXPECT_NEAR(linie.abstandVon(p), f.abstand, 1) << f.ost << "/" << f.nord;
        EXPECT_NEAR(linie.kursBei(lage), f.kurs, 0.5) << f.ost << "/" << f.nord;
        // The point at that place lies on the line, where p's nearest point is.
        EXPECT_NEAR(linie.abstandVon(linie.punktBei(lage)), 0, 0.5);
        EXPECT_NEAR(AbstandMeter(linie.punktBei(lage), p), f.abstand, 1);
    }
    EXPECT_NEAR(AbstandMeter(linie.punktBei(-5), linie.punkte().front()), 0, 1e-6);
    EXPECT_NEAR(AbstandMeter(linie.punktBei(5000), linie.punkte().back()), 0, 1e-6);
}

// GSHHG cuts its lines at its bins: pieces in any direction, with bin-edge leftovers between, and
// other canals beside. The longest chain is the canal.
TEST(KanalAusGshhg, KetteDieStueckeVonWestenUndTasteSieAb)
{
    const Punkt a{9.0, 54.0}, b{9.02, 54.0}, c{9.04, 54.01}, d{9.06, 54.01};
    // Another canal further west, shorter: not this one.
    const std::vector<std::vector<Punkt>> linien = {{d, c}, {b, b}, {{8.0, 53.0}, {8.01, 53.0}}, {a, b}, {c, b},
                                                    {{9.5, 54.5}, {9.6, 54.5}}};
    const std::vector<int> level = {8, 8, 9, 8, 9, 4};
    const std::vector<Punkt> k = KanalAusGshhg(linien, level, 250);
    ASSERT_GE(k.size(), 2u);
    EXPECT_NEAR(AbstandMeter(k.front(), a), 0, 0.01);
    EXPECT_NEAR(AbstandMeter(k.back(), d), 0, 0.01);
    const Linie roh({a, b, c, d});
    // Evenly along the pieces, every sample on them.
    for (std::size_t i = 0; i < k.size(); ++i) {
        EXPECT_NEAR(roh.lageVon(k[i]), roh.laenge() * double(i) / double(k.size() - 1), 0.5) << i;
        EXPECT_LT(roh.abstandVon(k[i]), 0.1) << i;
    }
    EXPECT_TRUE(KanalAusGshhg(linien, {4, 4, 4, 4, 4, 4}).empty());
}

// ---- the demo geography against GSHHG --------------------------------------------------------

class DemoGeoGshhg : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (GmtDa())
            geladen_ = LadeGshhg(g_, fehler_);
    }
    void SetUp() override
    {
        if (!GmtDa())
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("gmt is not installed");
        ASSERT_TRUE(geladen_) << fehler_;
    }
    static Gshhg g_;
    static bool geladen_;
    static std::string fehler_;
};
Gshhg DemoGeoGshhg::g_;
bool DemoGeoGshhg::geladen_ = false;
std::string DemoGeoGshhg::fehler_;

// The table of the canal line is what the charts' data give today, and lies on the drawn canal.
TEST_F(DemoGeoGshhg, KanalLinieIstDieGezeichnete)
{
    const std::vector<Punkt> frisch = KanalAusGshhg(g_.fluesse, g_.level);
    const std::vector<Punkt>& tabelle = Kanal().punkte();
    ASSERT_EQ(frisch.size(), tabelle.size()) << "run demogeo_linie to renew KanalLinie.cpp";
    for (std::size_t i = 0; i < tabelle.size(); ++i)
        ASSERT_LT(AbstandMeter(frisch[i], tabelle[i]), 0.5) << i;
    // Every point of GSHHG's Kiel Canal near the sampled line (the charts draw the canal 150 m
    // wide) and the samples a few hundred metres apart.
    int punkte = 0;
    for (std::size_t i = 0; i < g_.fluesse.size(); ++i) {
        if (g_.level[i] != 8 && g_.level[i] != 9)
            continue;
        for (const Punkt& p : g_.fluesse[i]) {
            if (p.lg < 9.1 || p.lg > 10.2 || p.bg < 53.85 || p.bg > 54.45)
                continue;  // other canals
            ++punkte;
            EXPECT_LT(Kanal().abstandVon(p), 40) << p.lg << " " << p.bg;
        }
    }
    EXPECT_GT(punkte, 300);
    for (std::size_t i = 0; i + 1 < tabelle.size(); ++i)
        EXPECT_LT(AbstandMeter(tabelle[i], tabelle[i + 1]), 300) << i;
    EXPECT_NEAR(Kanal().laenge(), 97400, 1500);
}

// The small locks lie on the canal line, the big ones beside them with an approach that leaves
// the line; every lock is near its place. The side waters are ones GSHHG lacks (no river line,
// no shoreline near them) and each touches the canal or another side water.
TEST_F(DemoGeoGshhg, SchleusenUndNebengewaesserHaengenAmKanal)
{
    int klein = 0, gross = 0;
    for (const Schleuse& s : Schleusen()) {
        const Ort* ort = OrtNamens(s.ort);
        ASSERT_NE(ort, nullptr) << s.name;
        EXPECT_LT(AbstandMeter(ort->lage, s.kammer), 2000) << s.name;
        if (s.art == SchleusenArt::Klein) {
            ++klein;
            EXPECT_LT(Kanal().abstandVon(s.kammer), 5) << s.name;
        } else {
            ++gross;
            ASSERT_GE(s.zufahrt.size(), 3u) << s.name;
            EXPECT_LT(Kanal().abstandVon(s.zufahrt.front()), 5) << s.name;
            EXPECT_LT(Linie(s.zufahrt).abstandVon(s.kammer), 5) << s.name;
            EXPECT_GT(Kanal().abstandVon(s.kammer), 75) << s.name;
        }
    }
    EXPECT_EQ(klein, 2);
    EXPECT_EQ(gross, 2);

    const auto& nw = Nebengewaesser();
    for (std::size_t i = 0; i < nw.size(); ++i) {
        const Gewaesser& w = nw[i];
        const Linie l(w.linie);
        for (std::size_t j = 0; j < g_.fluesse.size(); ++j) {
            if (g_.level[j] == 8 || g_.level[j] == 9)
                continue;
            for (const Punkt& p : g_.fluesse[j])
                ASSERT_GT(l.abstandVon(p), 300) << w.name << ": GSHHG has this river";
        }
        for (const auto& k : g_.kueste)
            for (const Punkt& p : k)
                ASSERT_GT(l.abstandVon(p), 300) << w.name << ": GSHHG has this shore";
        // Joined: its band meets the canal's (75 m to each side) or another side water's band.
        bool verbunden = false;
        for (const Punkt& p : w.linie) {
            verbunden = verbunden || Kanal().abstandVon(p) < w.breiteMeter / 2 + 75;
            for (std::size_t j = 0; j < nw.size(); ++j)
                if (j != i)
                    verbunden = verbunden || Linie(nw[j].linie).abstandVon(p) < (w.breiteMeter + nw[j].breiteMeter) / 2;
        }
        EXPECT_TRUE(verbunden) << w.name;
    }
    for (const char* name : {"Brunsbüttel", "Rendsburg", "Kiel-Holtenau", "Cuxhaven", "Laboe", "Eckernförde"})
        EXPECT_NE(OrtNamens(name), nullptr) << name;
}

// Every hand-set water either runs in GSHHG's open water (the charts draw it there) or over the
// charts' land where GSHHG has no river line and no shore near it (imLand: the charts draw it as
// a band), sampled every 50 m; a line half on land would be drawn by neither.
TEST_F(DemoGeoGshhg, HandgesetzteGewaesserImWasserOderImLand)
{
    std::vector<Punkt> proben;
    std::vector<const Gewaesser*> von;
    for (const auto* liste : {&Nebengewaesser(), &Netzergaenzungen()})
        for (const Gewaesser& w : *liste) {
            const Linie l(w.linie);
            const int n = std::max(1, int(l.laenge() / 50));
            for (int k = 0; k <= n; ++k) {
                proben.push_back(l.punktBei(l.laenge() * k / n));
                von.push_back(&w);
            }
            if (!w.imLand || liste == &Nebengewaesser())
                continue;  // the side waters' test holds them away from GSHHG's lines
            for (std::size_t j = 0; j < g_.fluesse.size(); ++j)
                if (g_.level[j] != 8 && g_.level[j] != 9) {
                    for (const Punkt& p : g_.fluesse[j])
                        ASSERT_GT(l.abstandVon(p), 300) << w.name << ": GSHHG has this river";
                }
            for (const auto& k : g_.kueste)
                for (const Punkt& p : k)
                    ASSERT_GT(l.abstandVon(p), 300) << w.name << ": GSHHG has this shore";
        }
    std::vector<bool> nass;
    std::string fehler;
    ASSERT_TRUE(ImWasser(proben, nass, fehler)) << fehler;
    for (std::size_t i = 0; i < proben.size(); ++i)
        EXPECT_EQ(nass[i], !von[i]->imLand) << von[i]->name << " at " << proben[i].lg << " " << proben[i].bg;
    for (const Gewaesser& w : Nebengewaesser())
        EXPECT_TRUE(w.imLand) << w.name;
}

// ---- the demo trip -----------------------------------------------------------------------------

namespace {

struct Fix {
    double t;  // seconds since the first fix
    Punkt p;
    double fahrt;  // knots, as sent
};

// The fixes of the demo log as the GPS engine reads them: one per RMC sentence.
std::vector<Fix> DemoFixe()
{
    const QByteArray roh =
        helmtest::readFileBytes(helmtest::dataDir() + QStringLiteral("/demo/nord-ostsee-kanal.nmea"));
    const std::string log = zrm3gps::LogOhneKommentare(std::string_view(roh.constData(), std::size_t(roh.size())));
    zrm3gps::NmeaEmpfang engine;
    std::vector<Fix> fixe;
    double anfang = 0;
    engine.rueckrufe().satz = [&](std::string_view satz, bool erkannt) {
        if (!erkannt || satz.substr(3, 3) != "RMC")
            return;
        const zrm3gps::typGPSDaten& d = engine.daten();
        const double t = double(d.datDatumZeit) / 1000.0;
        if (fixe.empty())
            anfang = t;
        fixe.push_back({t - anfang, {d.dblLaenge, d.dblBreite}, d.dblVueg});
    };
    zrm3gps::LogDurchlaufen(log, engine);
    return fixe;
}

}  // namespace

class DemoFahrt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixe_ = DemoFixe(); }
    static std::vector<Fix> fixe_;
};
std::vector<Fix> DemoFahrt::fixe_;

// The log is what the generator writes today.
TEST_F(DemoFahrt, LogIstAktuell)
{
    const QString werkzeug = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/bin/nmea_demo_kanal");
    if (!QFileInfo::exists(werkzeug))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("nmea_demo_kanal not built");
    QTemporaryDir tmp;
    const QString neu = tmp.filePath(QStringLiteral("neu.nmea"));
    ASSERT_EQ(QProcess::execute(werkzeug, {neu}), 0);
    EXPECT_TRUE(helmtest::readFileBytes(neu)
                == helmtest::readFileBytes(helmtest::dataDir() + QStringLiteral("/demo/nord-ostsee-kanal.nmea")))
        << "run nmea_demo_kanal data/demo/nord-ostsee-kanal.nmea";
}

// Within 50 m of the canal line at every fix, one fix a second, from the Elbe to the Förde.
TEST_F(DemoFahrt, FolgtDerKanalLinie)
{
    ASSERT_GT(fixe_.size(), 20000u);
    for (std::size_t i = 0; i < fixe_.size(); ++i) {
        ASSERT_LT(Kanal().abstandVon(fixe_[i].p), 50) << "fix " << i;
        if (i > 0) {
            ASSERT_EQ(fixe_[i].t - fixe_[i - 1].t, 1) << "fix " << i;
        }
    }
    EXPECT_LT(Kanal().lageVon(fixe_.front().p), 100);
    EXPECT_GT(Kanal().lageVon(fixe_.back().p), Kanal().laenge() - 100);
}

// At most 3 kn within 500 m of any lock (by the speed sent and by the way made good over 10 s),
// about 8 kn in the canal away from them.
TEST_F(DemoFahrt, LangsamBeiDenSchleusen)
{
    auto schleusenAbstand = [](Punkt p) {
        double d = 1e12;
        for (const Schleuse& s : Schleusen())
            d = std::min(d, AbstandMeter(p, s.kammer));
        return d;
    };
    constexpr double kMeterJeKnotenSekunde = 1852.0 / 3600.0;
    int nahe = 0, fern = 0;
    for (std::size_t i = 0; i < fixe_.size(); ++i) {
        const double d = schleusenAbstand(fixe_[i].p);
        if (d <= 500) {
            ++nahe;
            ASSERT_LE(fixe_[i].fahrt, 3.0) << "fix " << i << ", " << d << " m from a lock";
            if (i >= 10 && schleusenAbstand(fixe_[i - 10].p) <= 500) {
                ASSERT_LE(AbstandMeter(fixe_[i - 10].p, fixe_[i].p), 3.0 * kMeterJeKnotenSekunde * 10 + 1) << "fix " << i;
            }
        } else if (d > 1000 && i + 1 < fixe_.size()) {
            ++fern;
            ASSERT_NEAR(fixe_[i].fahrt, 8.0, 0.5) << "fix " << i;
        }
    }
    EXPECT_GT(nahe, 600);
    EXPECT_GT(fern, 20000);
}

// Through the small lock at each end: 20 minutes standing at one place inside its chambers
// (speed 0 sent until the boat casts off), and never through the big locks.
TEST_F(DemoFahrt, ZwanzigMinutenInJederKleinenSchleuse)
{
    for (const Schleuse& s : Schleusen()) {
        double laengsteRuhe = 0, naechster = 1e12;
        for (std::size_t i = 0; i < fixe_.size(); ++i) {
            naechster = std::min(naechster, AbstandMeter(fixe_[i].p, s.kammer));
            if (AbstandMeter(fixe_[i].p, s.kammer) > s.kammerLaenge / 2 || fixe_[i].fahrt != 0)
                continue;
            // A run of fixes at the place of fix i.
            std::size_t j = i;
            while (j + 1 < fixe_.size() && AbstandMeter(fixe_[j + 1].p, fixe_[i].p) < 0.5)
                ++j;
            for (std::size_t k = i; k < j; ++k)
                ASSERT_EQ(fixe_[k].fahrt, 0) << s.name << ", fix " << k;
            laengsteRuhe = std::max(laengsteRuhe, fixe_[j].t - fixe_[i].t);
            i = j;
        }
        if (s.art == SchleusenArt::Klein) {
            EXPECT_LT(naechster, 10) << s.name;
            EXPECT_GE(laengsteRuhe, 20 * 60) << s.name;
            EXPECT_LE(laengsteRuhe, 21 * 60) << s.name;
        } else {
            // The chambers are 42 m wide.
            EXPECT_GT(naechster, 100) << s.name;
        }
    }
}
