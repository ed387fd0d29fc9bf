// The covered-area marking: strips painted into plain-bitmap tiles against a reference
// rasteriser of the same quadrilaterals, the jobs' answers, and the area sums against a direct
// histogram of the counters.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <map>

#include "KaTestSupport.h"
#include "TestSupport.h"
#include "chartautomat/Abdeckung.h"
#include "chartautomat/KaGeometry.h"
#include "chartautomat/KaQueries.h"
#include "chartautomat/clsFlaechenmarkierung.h"
#include "support/Database.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/TileWriter.h"

namespace {

// ---- the geometry on its own -------------------------------------------------------------

TEST(AbdeckungTest, CounterRisesFrom200AndStopsAt207)
{
    struct Fall {
        int16_t vorher;
        int soll;  // -1: unchanged
    } faelle[] = {{17, 200},  {0, 200},   {99, 200},  {-1, 200},  {100, -1}, {150, -1},
                  {199, -1},  {200, 201}, {205, 206}, {206, 207}, {207, 207}, {208, 200},
                  {255, 200}};
    for (const Fall& f : faelle) {
        const std::optional<int16_t> neu = ka::NaechsteAbdeckung(f.vorher);
        if (f.soll < 0)
            EXPECT_FALSE(neu.has_value()) << f.vorher;
        else
            EXPECT_EQ(neu.value_or(-99), f.soll) << f.vorher;
    }
}

TEST(AbdeckungTest, LegFitsSpeedAndTime)
{
    struct Fall {
        double dx, dy, kn, s;
        bool plausibel;
    } faelle[] = {
        {0, 1.0, 10, 60, false},        // 1 sm in 60 s at 10 kn: five times 0.1667 is 0.833
        {0, 0.8, 10, 60, true},
        {3, 4, 0, 1000, true},          // no speed: the boat could not move a metre
        {0, 0.0005, 0.01, 0.1, true},   // expected distance below a metre
        {0, 0, 10, 60, true},
        {0.3, 0.4, 6, 60, true},        // 0.5 sm, five times 0.1 sm
        {0.3, 0.41, 6, 60, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ka::LegPlausibel(f.dx, f.dy, f.kn, f.s), f.plausibel)
            << f.dx << "," << f.dy << " " << f.kn << " kn " << f.s << " s";
}

void ErwarteEcken(const std::array<ka::Punkt2, 4>& e, const std::array<ka::Punkt2, 4>& soll)
{
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(e[i].x, soll[i].x, 1e-6) << "Ecke " << i;
        EXPECT_NEAR(e[i].y, soll[i].y, 1e-6) << "Ecke " << i;
    }
}

TEST(AbdeckungTest, StripCornersAroundTheLeg)
{
    // East, width 2: right of the track is south.
    ErwarteEcken(ka::StreifenEcken({0, 0}, {10, 0}, {2, 0, 0, 0}),
                 {ka::Punkt2{0, -1}, {10, -1}, {10, 1}, {0, 1}});
    // Lengthened backwards by 3, shifted 4 forward and 1 to the left (north).
    ErwarteEcken(ka::StreifenEcken({0, 0}, {10, 0}, {2, 4, 1, 3}),
                 {ka::Punkt2{1, 0}, {14, 0}, {14, 2}, {1, 2}});
    // North: right of the track is east; left shift goes west.
    ErwarteEcken(ka::StreifenEcken({5, 5}, {5, 15}, {4, 0, 1, 0}),
                 {ka::Punkt2{6, 5}, {6, 15}, {2, 15}, {2, 5}});
    EXPECT_EQ(ka::EckeVorgaenger(0, 3), 3);
    EXPECT_EQ(ka::EckeVorgaenger(2, 3), 1);
    EXPECT_EQ(ka::EckeNachfolger(3, 3), 0);
    EXPECT_EQ(ka::EckeNachfolger(1, 3), 2);
}

// ---- the reference: a pixel lies in the quadrilateral when it lies on the inner side of (or
// on) every edge and inside the corners' box ---------------------------------------------------

using Ecken = std::array<std::array<int32_t, 2>, 4>;

bool ImViereck(const Ecken& k, int64_t px, int64_t py)
{
    int positiv = 0, negativ = 0;
    int64_t minX = k[0][0], maxX = k[0][0], minY = k[0][1], maxY = k[0][1];
    for (size_t i = 0; i < 4; ++i) {
        const auto& a = k[i];
        const auto& b = k[(i + 1) % 4];
        const int64_t kreuz = (int64_t(b[0]) - a[0]) * (py - a[1]) - (int64_t(b[1]) - a[1]) * (px - a[0]);
        positiv += kreuz > 0;
        negativ += kreuz < 0;
        minX = std::min<int64_t>(minX, a[0]);
        maxX = std::max<int64_t>(maxX, a[0]);
        minY = std::min<int64_t>(minY, a[1]);
        maxY = std::max<int64_t>(maxY, a[1]);
    }
    return (positiv == 0 || negativ == 0) && minX <= px && px <= maxX && minY <= py && py <= maxY;
}

TEST(AbdeckungTest, FillMatchesTheReferenceOnManyQuadrilaterals)
{
    const ka::PixelBereich alles{-40, -40, 80, 80};
    int geprueft = 0;
    for (int winkel = 0; winkel < 360; winkel += 7) {
        for (double breite : {0.0, 1.0, 3.5, 12.0}) {
            const double a = winkel * ka::kPiStreifen / 180.0;
            const ka::Punkt2 p0{20.3, 17.8};
            const ka::Punkt2 p1{p0.x + 30 * std::cos(a), p0.y + 30 * std::sin(a)};
            const auto e = ka::StreifenEcken(p0, p1, {breite, 0, 0, 0});
            Ecken k;
            for (size_t i = 0; i < 4; ++i)
                k[i] = {int32_t(std::floor(e[i].x + 0.5)), int32_t(std::floor(e[i].y + 0.5))};
            std::vector<std::pair<int32_t, int32_t>> gemalt;
            ka::StreifenFuellen(k, alles, alles, [&](int32_t x, int32_t y) { gemalt.push_back({x, y}); });
            std::vector<std::pair<int32_t, int32_t>> soll;
            for (int32_t x = alles.x0; x <= alles.x1; ++x)
                for (int32_t y = alles.y0; y <= alles.y1; ++y)
                    if (ImViereck(k, x, y))
                        soll.push_back({x, y});
            ASSERT_EQ(gemalt, soll) << winkel << " Grad, Breite " << breite;
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 0);
}

TEST(AbdeckungTest, FillStaysInsideTheTileRange)
{
    const Ecken k{{{-5, -5}, {20, -5}, {20, 20}, {-5, 20}}};
    std::vector<std::pair<int32_t, int32_t>> gemalt;
    ka::StreifenFuellen(k, {-5, -5, 20, 20}, {0, 0, 3, 2},
                        [&](int32_t x, int32_t y) { gemalt.push_back({x, y}); });
    EXPECT_EQ(gemalt.size(), 12u);
    EXPECT_EQ(gemalt.front(), std::make_pair(0, 0));
    EXPECT_EQ(gemalt.back(), std::make_pair(3, 2));
}

// ---- the marking on tile files ------------------------------------------------------------

constexpr int kSeite = 64;
// Chart system of the fixture: one unit per 0.0001 degrees, a pixel of the detailed tiles per
// unit.
constexpr double kEinheitenProGrad = 10000.0;

struct KachelDef {
    const char* name;
    int massstab;
    double olX, olY, urX, urY;
    double schritt;
};

// Four detailed tiles in a square and one tile of the largest scale over them.
const KachelDef kKacheln[] = {
    {"A1.bmp", 10000, 0, 128, 64, 64, 1},   {"A2.bmp", 10000, 64, 128, 128, 64, 1},
    {"B1.bmp", 10000, 0, 64, 64, 0, 1},     {"B2.bmp", 10000, 64, 64, 128, 0, 1},
    {"U.bmp", 50000, 0, 128, 128, 0, 2},
};

// Starting index of a tile pixel: mostly not covered, a block of land (150) and a block that
// was covered five times already (204).
uint8_t Anfang(int x, int y)
{
    if (x >= 40 && x < 50 && y >= 10 && y < 20)
        return 150;
    if (x >= 20 && x < 36 && y >= 30 && y < 46)
        return 204;
    return uint8_t(17 + (x + y) % 3);
}

struct Job {
    int32_t id;
    double v0, v1, dt;
    double x0, y0, x1, y1;  // chart units
};

class CoveredAreaTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        ka::RegisterKartenQueries();
        QDir(path()).mkdir(QStringLiteral("kacheln"));
        con_ = NeueDatenbank(QStringLiteral("karten.mdb"));
        ASSERT_TRUE(con_);
        ASSERT_TRUE(con_->Execute(QStringLiteral(
            "CREATE TABLE Karten (ID INTEGER PRIMARY KEY, KartenName TEXT, \"Maßstab\" INTEGER, "
            "KarteAktiv INTEGER, GeoLaengeOL REAL, GeoBreiteOL REAL, GeoLaengeUR REAL, "
            "GeoBreiteUR REAL, GradproPixelWO REAL, KonstKO REAL, Breitenberechnung INTEGER, "
            "GroesseXinPix INTEGER, GroesseYinPix INTEGER)")));
        for (const KachelDef& d : kKacheln)
            NeueKachel(d, 1);
        umgebung_.con = con_;
        umgebung_.kartenpfad = path(QStringLiteral("kacheln"));
        umgebung_.groessterAktiverMassstab = 50000;
        umgebung_.wgsInZielsystem = [](double lg, double bg, double& x, double& y) {
            x = lg * kEinheitenProGrad;
            y = bg * kEinheitenProGrad;
        };
        umgebung_.kachelGeoInPixel = [this](const QString& n, double x, double y, int32_t& tx,
                                            int32_t& ty) {
            auto it = werte_.find(n);
            return it != werte_.end()
                   && ka::KachelGeoInPixel(it->second, x, y, tx, ty) == ka::KachelPixelStatus::Ok;
        };
        umgebung_.kachelGeaendert = [this](const QString& n) { neuLaden_ << n; };
    }

    modHVX::ConnectionPtr NeueDatenbank(const QString& name)
    {
        auto con = std::make_shared<modHVX::Connection>();
        if (!con->Open(path(name), modHVX::OpenMode::ReadWriteCreate))
            return {};
        return con;
    }

    void NeueKachel(const KachelDef& d, int aktiv, std::optional<int> modus = ka::kLinear,
                    double konstKO = -1)
    {
        const QString name = QString::fromLatin1(d.name);
        ka::KachelWerte k;
        k.kartenName = name;
        k.geoLaengeOL = d.olX;
        k.geoBreiteOL = d.olY;
        k.geoLaengeUR = d.urX;
        k.geoBreiteUR = d.urY;
        k.gradProPixelWO = d.schritt;
        k.konstKO = konstKO > 0 ? konstKO : d.schritt;
        k.breitenberechnung = modus;
        k.groesseXinPix = kSeite;
        k.groesseYinPix = kSeite;
        k.massstab = d.massstab;
        werte_[name] = k;
        ASSERT_TRUE(con_->Execute(
            QStringLiteral("INSERT INTO Karten (KartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, "
                           "GeoBreiteOL, GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, "
                           "Breitenberechnung, GroesseXinPix, GroesseYinPix) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {name, d.massstab, aktiv, d.olX, d.olY, d.urX, d.urY, d.schritt, k.konstKO,
             modus ? QVariant(*modus) : QVariant(), kSeite, kSeite}));
        ASSERT_TRUE(SchreibeBmKachel(path(QStringLiteral("kacheln/") + name), kSeite, Anfang));
    }

    modHVX::Recordset Auftraege(const std::vector<Job>& jobs)
    {
        std::vector<QVariantList> zeilen;
        for (const Job& j : jobs)
            zeilen.push_back({j.id, j.v0, j.v1, j.dt, j.x0 / kEinheitenProGrad,
                              j.y0 / kEinheitenProGrad, j.x1 / kEinheitenProGrad,
                              j.y1 / kEinheitenProGrad});
        modHVX::Recordset rs;
        rs.Fill({QStringLiteral("id"), QStringLiteral("V0"), QStringLiteral("v1"),
                 QStringLiteral("deltaT"), QStringLiteral("XPos0"), QStringLiteral("YPos0"),
                 QStringLiteral("XPos1"), QStringLiteral("YPos1")},
                zeilen, false);
        return rs;
    }

    // The tile's indices read straight from the file (x right, y down).
    std::vector<uint8_t> Datei(const QString& name)
    {
        const QByteArray b = helmtest::readFileBytes(path(QStringLiteral("kacheln/") + name));
        tiles::BmpFile bmp;
        EXPECT_TRUE(tiles::parseBmpFile({reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())}, bmp));
        std::vector<uint8_t> out(kSeite * kSeite);
        if (bmp.pixels.size() < out.size())
            return out;
        for (int r = 0; r < kSeite; ++r)
            for (int x = 0; x < kSeite; ++x)
                out[size_t((kSeite - 1 - r) * kSeite + x)] = bmp.pixels[size_t(r * kSeite + x)];
        return out;
    }

    // The reference: every painted job's strip rasterised into the tile by the edge test, the
    // counter raised once per strip.
    std::vector<uint8_t> Erwartet(const QString& name, const std::vector<Job>& gemalt,
                                  const ka::StreifenParameter& s)
    {
        std::vector<uint8_t> out(kSeite * kSeite);
        for (int y = 0; y < kSeite; ++y)
            for (int x = 0; x < kSeite; ++x)
                out[size_t(y * kSeite + x)] = Anfang(x, y);
        const ka::KachelWerte& k = werte_.at(name);
        for (const Job& j : gemalt) {
            const auto e = ka::StreifenEcken({j.x0, j.y0}, {j.x1, j.y1}, s);
            Ecken ecken;
            for (size_t i = 0; i < 4; ++i)
                ka::KachelGeoInPixel(k, e[i].x, e[i].y, ecken[i][0], ecken[i][1]);
            for (int y = 0; y < kSeite; ++y) {
                for (int x = 0; x < kSeite; ++x) {
                    if (!ImViereck(ecken, x, y))
                        continue;
                    uint8_t& v = out[size_t(y * kSeite + x)];
                    if (auto neu = ka::NaechsteAbdeckung(v))
                        v = uint8_t(*neu);
                }
            }
        }
        return out;
    }

    void ErwarteKacheln(const std::vector<Job>& gemalt, const ka::StreifenParameter& s)
    {
        for (const KachelDef& d : kKacheln) {
            const QString n = QString::fromLatin1(d.name);
            const std::vector<uint8_t> ist = Datei(n);
            const std::vector<uint8_t> soll =
                d.massstab < 50000 ? Erwartet(n, gemalt, s) : Erwartet(n, {}, s);
            int falsch = 0;
            for (size_t i = 0; i < ist.size(); ++i)
                falsch += ist[i] != soll[i];
            EXPECT_EQ(falsch, 0) << d.name;
        }
    }

    modHVX::ConnectionPtr con_;
    std::map<QString, ka::KachelWerte> werte_;
    clsFlaechenmarkierung::Umgebung umgebung_;
    QStringList neuLaden_;
};

// Legs at several angles across the tile borders, overlapping over the block covered five
// times; one leg too long for its speed and time.
const std::vector<Job> kJobs = {
    {11, 10, 8, 300, 10, 100, 110, 30},   // south-east across all four tiles
    {12, 6, 6, 300, 5, 38, 120, 38},      // east along y = 38
    {13, 6, 0, 300, 28, 5, 28, 120},      // north along x = 28
    {14, 0, 0, 10, 100, 10, 30, 110},     // no speed: always painted
    {15, 10, 10, 60, 0, 0, 0, kEinheitenProGrad / 60.0},  // 1 sm in 60 s at 10 kn: too far
    {16, 5, 5, 300, 26, 36, 30, 40},      // short diagonal over the five-times block
    {18, 5, 5, 300, 22, 40, 34, 28},      // and another one across it
    {17, 8, 8, 300, 70, 90, 70, 90},      // no length: a short piece behind the point
};

TEST_F(CoveredAreaTest, StripsMatchTheReferenceAndJobsAnswerTheirIds)
{
    clsFlaechenmarkierung m;
    m.InitBitmapEdit(12, 0, 0, 2);
    modHVX::Recordset rs = Auftraege(kJobs);
    std::vector<int32_t> ids{99};

    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 5);
    EXPECT_EQ(ids, (std::vector<int32_t>{11, 12, 13, 14, -15}));
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    EXPECT_TRUE(m.EditorOffen());
    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 3);
    EXPECT_EQ(ids.size(), 5u);   // the second call writes from index 0 again
    EXPECT_EQ(ids[0], 16);
    EXPECT_EQ(ids[1], 18);
    EXPECT_EQ(ids[2], 17);
    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 0);

    std::vector<Job> gemalt;
    for (const Job& j : kJobs)
        if (j.id != 15)
            gemalt.push_back(j);
    ErwarteKacheln(gemalt, m.Streifen());
    // The last job's strip lies in tile A2 only; every painted tile asked to be reloaded.
    EXPECT_EQ(m.GeaenderteKacheln(), QStringLiteral("A2.bmp"));
    EXPECT_TRUE(neuLaden_.contains(QStringLiteral("B1.bmp")));
    EXPECT_FALSE(neuLaden_.contains(QStringLiteral("U.bmp")));

    // Somewhere in the five-times block three strips met: 204 went to 207 and stopped there.
    const std::vector<uint8_t> b = Datei(QStringLiteral("B1.bmp"));
    int voll = 0;
    for (uint8_t v : b)
        voll += v == 207;
    EXPECT_GT(voll, 0);
}

}  // namespace
namespace ka {
void PrintTo(const StreifenParameter& p, std::ostream* os)
{
    *os << "width " << p.breite << ", shift " << p.deltaX << "/" << p.deltaY << ", back " << p.abstand;
}
}  // namespace ka
namespace {

class CoveredAreaStripTest : public CoveredAreaTest,
                             public ::testing::WithParamInterface<ka::StreifenParameter> {};

// Shifted, lengthened and zero-width strips (a strip without width paints only the pixels
// that lie exactly on the track line).
TEST_P(CoveredAreaStripTest, StripSettingsMatchTheReference)
{
    const ka::StreifenParameter& s = GetParam();
    clsFlaechenmarkierung m;
    m.InitBitmapEdit(s.breite, s.deltaX, s.deltaY, s.abstand);
    const std::vector<Job> jobs = {kJobs[0], kJobs[1], kJobs[2], kJobs[3]};
    modHVX::Recordset rs = Auftraege(jobs);
    std::vector<int32_t> ids;
    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 4);
    ErwarteKacheln(jobs, s);
}

INSTANTIATE_TEST_SUITE_P(Settings, CoveredAreaStripTest,
                         ::testing::Values(ka::StreifenParameter{6, 3, -4, 0},
                                           ka::StreifenParameter{0, 0, 0, 0},
                                           ka::StreifenParameter{3, 0, 0, 25}));

TEST_F(CoveredAreaTest, TimeLimitCutsAJobShortBetweenTiles)
{
    int32_t jetzt = 0;
    clsFlaechenmarkierung m;
    m.setUhr([&] { return jetzt += 3000; });   // start 3000, then 6000, 9000, ...
    m.InitBitmapEdit(12, 0, 0, 0);
    modHVX::Recordset rs = Auftraege({kJobs[0]});
    std::vector<int32_t> ids;
    ASSERT_EQ(m.BitmapEdit(umgebung_, rs, ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{-11});
    // Only the first tile of the area query (A1) was painted before the limit.
    EXPECT_EQ(m.GeaenderteKacheln(), QStringLiteral("A1.bmp"));

    // Without the limit the same job paints all its tiles.
    jetzt = 0;
    rs.MoveFirst();
    ASSERT_EQ(m.BitmapEdit(umgebung_, rs, ids, false), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{11});
    EXPECT_EQ(m.GeaenderteKacheln().split(QLatin1Char(';')).size(), 4);

    // The tick count wrapping over its largest value does not count as a long time.
    jetzt = std::numeric_limits<int32_t>::max() - 1500;
    m.setUhr([&] {
        const int32_t v = jetzt;
        jetzt = int32_t(uint32_t(jetzt) + 1000u);
        return v;
    });
    rs.MoveFirst();
    ASSERT_EQ(m.BitmapEdit(umgebung_, rs, ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{11});
}

TEST_F(CoveredAreaTest, SecondCallWhileOneRunsHandlesNothing)
{
    clsFlaechenmarkierung m;
    m.InitBitmapEdit(12, 0, 0, 0);
    modHVX::Recordset rs = Auftraege({kJobs[0], kJobs[1]});
    modHVX::Recordset innen = Auftraege({kJobs[2]});
    std::vector<int32_t> ids, innenIds{42};
    int32_t innenErgebnis = -99;
    m.setUhr([&] {
        innenErgebnis = m.BitmapEdit(umgebung_, innen, innenIds);
        return 0;
    });
    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 2);
    EXPECT_EQ(innenErgebnis, 0);
    EXPECT_EQ(innenIds, std::vector<int32_t>{42});
    EXPECT_EQ(innen.AbsolutePosition(), 0);
}

TEST_F(CoveredAreaTest, FailedAreaQueryReportsTheJobAsNotDone)
{
    clsFlaechenmarkierung m;
    m.InitBitmapEdit(12, 0, 0, 0);
    modHVX::Recordset rs = Auftraege({kJobs[0]});
    std::vector<int32_t> ids;
    // A chart database without the chart table: the area query fails.
    umgebung_.con = NeueDatenbank(QStringLiteral("leer.mdb"));
    ASSERT_TRUE(umgebung_.con);
    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 1);
    EXPECT_EQ(ids, std::vector<int32_t>{-11});
    EXPECT_TRUE(m.GeaenderteKacheln().isEmpty());
    ErwarteKacheln({}, m.Streifen());
}

TEST_F(CoveredAreaTest, BadJobRowsAreRefusedOrEndTheCall)
{
    clsFlaechenmarkierung m;
    m.InitBitmapEdit(12, 0, 0, 0);
    modHVX::Recordset rs;
    rs.Fill({QStringLiteral("ID"), QStringLiteral("v0"), QStringLiteral("v1"), QStringLiteral("deltaT"),
             QStringLiteral("XPos0"), QStringLiteral("YPos0"), QStringLiteral("XPos1"),
             QStringLiteral("YPos1")},
            {{21, 5, QVariant(), 60, 0.001, 0.001, 0.002, 0.002},
             {22, 5, 5, QStringLiteral("lang"), 0.001, 0.001, 0.002, 0.002}},
            false);
    std::vector<int32_t> ids;
    EXPECT_EQ(m.BitmapEdit(umgebung_, rs, ids), 2);
    EXPECT_EQ(ids, (std::vector<int32_t>{-21, -22}));
    ErwarteKacheln({}, m.Streifen());

    // A recordset without the job fields is no job list.
    modHVX::Recordset falsch;
    falsch.Fill({QStringLiteral("ID")}, {{1}}, false);
    EXPECT_EQ(m.BitmapEdit(umgebung_, falsch, ids), -1);
    // The busy mark was cleared: the next call works.
    modHVX::Recordset gut = Auftraege({kJobs[3]});
    EXPECT_EQ(m.BitmapEdit(umgebung_, gut, ids), 1);
}

// The sums of FlaecheCalc against a histogram of the counters read straight from the files.
TEST_F(CoveredAreaTest, AreaSumsMatchAHistogramOfTheCounters)
{
    clsFlaechenmarkierung m;
    m.InitBitmapEdit(12, 0, 0, 2);
    modHVX::Recordset rs = Auftraege(kJobs);
    std::vector<int32_t> ids;
    while (m.BitmapEdit(umgebung_, rs, ids) > 0) {
    }

    std::array<double, 9> histogramm{};
    for (const KachelDef& d : kKacheln) {
        if (d.massstab != 10000)
            continue;
        for (uint8_t v : Datei(QString::fromLatin1(d.name)))
            if (v >= 200 && v <= 207)
                histogramm[size_t(v - 200)] += 1.0;
    }
    std::vector<double> flaeche{-1};
    double scan = -1;
    ASSERT_TRUE(m.FlaecheCalc(umgebung_, flaeche, scan));
    ASSERT_EQ(flaeche.size(), 9u);
    EXPECT_DOUBLE_EQ(scan, 4.0 * kSeite * kSeite);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(flaeche[i], histogramm[i]) << i;
    EXPECT_GT(flaeche[0], 0.0);
    EXPECT_GT(flaeche[7], 0.0);
    EXPECT_EQ(flaeche[8], 0.0);
}

TEST_F(CoveredAreaTest, PixelAreaOfMercatorTilesUsesTheNorthSouthStep)
{
    // The most detailed chart is now a Mercator tile of 64 x 64 pixels, 0.5 units east-west and
    // 96 / 64 = 1.5 units north-south per pixel, with a chart constant that is no length.
    NeueKachel({"M.bmp", 5000, 0, 128, 32, 32, 0.5}, 1, ka::kMercator, 12345.0);
    NeueKachel({"N.bmp", 5000, 32, 128, 64, 32, 0.5}, 1, std::nullopt, 12345.0);
    NeueKachel({"Inaktiv.bmp", 2000, 0, 128, 32, 32, 0.5}, 0);
    clsFlaechenmarkierung m;
    std::vector<double> flaeche;
    double scan = 0;
    ASSERT_TRUE(m.FlaecheCalc(umgebung_, flaeche, scan));
    EXPECT_DOUBLE_EQ(scan, 2.0 * kSeite * kSeite * 0.5 * 1.5);
    // Pixels of value 204 add to element 4: the block of 16 x 16 in each tile.
    EXPECT_DOUBLE_EQ(flaeche[4], 2.0 * 16 * 16 * 0.75);
}

TEST_F(CoveredAreaTest, WithoutActiveTilesThereIsNoArea)
{
    ASSERT_TRUE(con_->Execute(QStringLiteral("UPDATE Karten SET KarteAktiv = 0")));
    clsFlaechenmarkierung m;
    std::vector<double> flaeche{1, 2};
    double scan = 7;
    EXPECT_FALSE(m.FlaecheCalc(umgebung_, flaeche, scan));
    EXPECT_EQ(scan, 0.0);
    EXPECT_EQ(flaeche, (std::vector<double>{1, 2}));
}

}  // namespace
