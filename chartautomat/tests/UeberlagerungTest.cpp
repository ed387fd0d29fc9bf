// The overlays over the chart as KarteAnzeigen hands them to the scene: bearing lines, distance
// rings, advance bearing, tacking lines, ship model and symbol, the position history's display
// and the marked inland route.
#include <gtest/gtest.h>

#include <cmath>

#include "KaTestSupport.h"
#include "chartautomat/KaOverlays.h"
#include "support/modHVX.h"

#include <QFile>
#include <QHash>

namespace {

class UeberlagerungTest : public AutomatTest {
protected:
    void Bereit(int16_t clientApp = 2)
    {
        Starte(demo::MercatorSet(), clientApp);
        automat_->SetzeScreenParameter(800, 600);
        ladung_ = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000);
        ASSERT_GT(ladung_.ergebnis, 0);
        aufrufe_->clear();
        scene_->trackCalls.clear();
    }
    void Zeichne()
    {
        aufrufe_->clear();
        scene_->trackCalls.clear();
        int32_t m = -1;
        ASSERT_TRUE(automat_->KarteAnzeigen(m));
    }
    std::vector<SceneAufruf> Aufrufe(SceneAufruf::Art art) const
    {
        std::vector<SceneAufruf> out;
        for (const SceneAufruf& a : *aufrufe_)
            if (a.art == art)
                out.push_back(a);
        return out;
    }
    Ladung ladung_;
};

}  // namespace

TEST_F(UeberlagerungTest, PeilungslinienFarbenUndWinkel)
{
    Bereit();
    const double lg = demo::kRendsburg.lg + 0.01, bg = demo::kRendsburg.bg - 0.005;
    int32_t px = 0, py = 0;
    ASSERT_TRUE(automat_->GeoInMapPixel(lg, bg, px, py));
    const struct {
        double kurs, winkel;
    } winkel[] = {{0, 90}, {100, 350}, {450, 0}};
    for (const auto& w : winkel) {
        SCOPED_TRACE(w.kurs);
        automat_->Peilungslinie(0, true, true, w.kurs, lg, bg, 4242);
        automat_->Peilungslinie(1, true, true, w.kurs, lg, bg, 255);
        automat_->Peilungslinie(2, true, true, w.kurs, lg, bg, 4242);
        Zeichne();
        const auto p = Aufrufe(SceneAufruf::Peilung);
        ASSERT_EQ(p.size(), 3u);
        const int32_t farben[] = {4242, ka::kBlau, ka::kRot};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[size_t(i)].n, i);
            EXPECT_EQ(p[size_t(i)].m, 1);
            EXPECT_DOUBLE_EQ(p[size_t(i)].a, px);
            EXPECT_DOUBLE_EQ(p[size_t(i)].b, py);
            EXPECT_DOUBLE_EQ(p[size_t(i)].c, w.winkel);
            EXPECT_EQ(p[size_t(i)].o, farben[i]);
            EXPECT_EQ(p[size_t(i)].p, farben[i]);
            EXPECT_DOUBLE_EQ(p[size_t(i)].d, 1);
        }
    }
    // Course and origin change alone; the colour stays. A line without its default colour
    // is black.
    automat_->Peilungswinkel(0, 30);
    automat_->Peilungsposition(0, demo::kRendsburg.lg, demo::kRendsburg.bg);
    automat_->Peilungslinie(2, true, true, 0, lg, bg, 0);
    // Active but not visible, and visible but not active: passed off at the view centre.
    automat_->setPeilungVisible(1, false);
    automat_->Peilungslinie(2, false, true, 10, lg, bg, 0);
    Zeichne();
    auto p = Aufrufe(SceneAufruf::Peilung);
    EXPECT_EQ(p[0].o, 4242);
    EXPECT_DOUBLE_EQ(p[0].c, 60);
    EXPECT_DOUBLE_EQ(p[0].a, ladung_.x);
    EXPECT_DOUBLE_EQ(p[0].b, ladung_.y);
    for (int i : {1, 2}) {
        EXPECT_EQ(p[size_t(i)].m, 0);
        EXPECT_DOUBLE_EQ(p[size_t(i)].a, ladung_.x);
        EXPECT_DOUBLE_EQ(p[size_t(i)].c, 0.0);
    }
    automat_->setPeilungFarbe(0, 77);
    EXPECT_EQ(automat_->PeilungZustand(0).farbe, 77);
    // Only the lines 0 to 2 exist.
    automat_->Peilungslinie(3, true, true, 0, lg, bg, 1);
    automat_->Peilungswinkel(-1, 5);
    automat_->setPeilungVisible(3, true);
    Zeichne();
    EXPECT_EQ(Aufrufe(SceneAufruf::Peilung).size(), 3u);
}

TEST_F(UeberlagerungTest, AbstandsringeAufDerKarteGemessen)
{
    Bereit();
    EXPECT_EQ(automat_->AbstandsRinge(1, 3, 0.5, 255, 2), 0);
    Zeichne();
    auto r = Aufrufe(SceneAufruf::Abstandsringe);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].n, 1);
    EXPECT_EQ(r[0].m, 3);
    EXPECT_EQ(r[0].o, 255);
    EXPECT_EQ(r[0].p, 2);
    EXPECT_DOUBLE_EQ(r[0].a, ladung_.x);
    ASSERT_EQ(r[0].werte.size(), 3u);
    // Each radius is the field-pixel distance to the point that many sea miles north.
    for (int i = 0; i < 3; ++i) {
        double lg = 0, bg = 0;
        ASSERT_EQ(automat_->PositionVerschieben(automat_->ReferenzLgWGS84(),
                                                automat_->ReferenzBgWGS84(), 0, 0.5 * (i + 1), lg,
                                                bg),
                  1);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(automat_->GeoInMapPixel(lg, bg, x, y));
        EXPECT_NEAR(r[0].werte[size_t(i)], std::hypot(x - ladung_.x, y - ladung_.y), 1e-9);
    }
    EXPECT_NEAR(r[0].werte[1], 2 * r[0].werte[0], 2.0);
    // Off: no spacing, no ring or the switch off; the radii stay as they were.
    const struct {
        int32_t an, anzahl;
        double abstand;
    } aus[] = {{1, 3, 0.0}, {1, 0, 0.5}, {0, 3, 0.5}};
    for (const auto& a : aus) {
        automat_->AbstandsRinge(a.an, a.anzahl, a.abstand, 255, 2);
        Zeichne();
        r = Aufrufe(SceneAufruf::Abstandsringe);
        EXPECT_EQ(r[0].n, 0);
        EXPECT_EQ(r[0].m, 0);
        EXPECT_EQ(r[0].werte.size(), 3u);
    }
    // Rings that would reach 5000 field pixels or more are passed with radius 0.
    automat_->AbstandsRinge(1, 2, 100.0, 255, 2);
    Zeichne();
    r = Aufrufe(SceneAufruf::Abstandsringe);
    ASSERT_EQ(r[0].werte.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].werte[0], 0.0);
    EXPECT_DOUBLE_EQ(r[0].werte[1], 0.0);
}

TEST(RingRadien, GrenzeUndUnbekanntePunkte)
{
    ka::Abstandsringe r;
    r.an = 1;
    r.anzahl = 4;
    r.abstandSm = 1.0;
    ka::RingRadienMessen(r, 100, 100, [](double sm, double& x, double& y) {
        if (sm == 3.0)
            return false;   // not in the chart system
        x = 100;
        y = 100 + sm * 1666.67;
        return true;
    });
    ASSERT_EQ(r.radien.size(), 4u);
    EXPECT_NEAR(r.radien[0], 1666.67, 1e-6);
    EXPECT_NEAR(r.radien[1], 3333.34, 1e-6);
    EXPECT_DOUBLE_EQ(r.radien[2], 0.0);
    EXPECT_DOUBLE_EQ(r.radien[3], 0.0);   // 6666.68 >= 5000
}

TEST_F(UeberlagerungTest, VorauspeilungUndWendewinkel)
{
    Bereit();
    const struct {
        double vueG, vBezug, laenge;
    } faelle[] = {{5, 0, 0}, {10, 5, 1024}, {5, 5, 512}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.laenge);
        automat_->Vorauspeilung(true, 100, f.vueG, f.vBezug);
        Zeichne();
        const auto v = Aufrufe(SceneAufruf::Vorauspeilung);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].n, 1);
        EXPECT_DOUBLE_EQ(v[0].a, ladung_.x);
        EXPECT_DOUBLE_EQ(v[0].c, 350);
        EXPECT_DOUBLE_EQ(v[0].d, 1024.0 / 3.0);
        EXPECT_DOUBLE_EQ(v[0].e, f.laenge);
        EXPECT_EQ(v[0].o, 0);
        EXPECT_EQ(v[0].p, 1);
    }
    automat_->Wendewinkel(true, 0, 42);
    Zeichne();
    auto w = Aufrufe(SceneAufruf::Wendewinkel);
    EXPECT_EQ(w[0].n, 1);
    EXPECT_DOUBLE_EQ(w[0].c, 90);
    EXPECT_DOUBLE_EQ(w[0].d, 42);
    EXPECT_DOUBLE_EQ(w[0].e, 409.6);
    EXPECT_EQ(w[0].o, 0);
    EXPECT_EQ(w[0].p, 2);
    automat_->Wendewinkel(false, 0, 42);
    automat_->Vorauspeilung(false, 100, 5, 5);
    Zeichne();
    w = Aufrufe(SceneAufruf::Wendewinkel);
    EXPECT_EQ(w[0].n, 0);
    EXPECT_DOUBLE_EQ(w[0].c, 0.0);
    EXPECT_DOUBLE_EQ(w[0].d, 0.0);
    EXPECT_DOUBLE_EQ(w[0].e, 10.0);
    const auto v = Aufrufe(SceneAufruf::Vorauspeilung);
    EXPECT_EQ(v[0].n, 0);
    EXPECT_DOUBLE_EQ(v[0].d, 10.0);
    EXPECT_DOUBLE_EQ(v[0].e, 10.0);
}

TEST_F(UeberlagerungTest, SchiffsmodellNurFuerKundencodeEins)
{
    Bereit(1);
    Zeichne();
    auto m = Aufrufe(SceneAufruf::SetModel);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].n, 0);
    EXPECT_DOUBLE_EQ(m[0].a, 1.0);
    EXPECT_EQ(m[0].o, ladung_.x);
    EXPECT_EQ(m[0].p, ladung_.y);
    automat_->Schiffssymbol(3, 100);
    Zeichne();
    m = Aufrufe(SceneAufruf::SetModel);
    EXPECT_EQ(m[0].n, 3);
    EXPECT_DOUBLE_EQ(m[0].c, 350);
    // Field pixels per metre: one y step of the field on the ground.
    const double yStep = automat_->Feldgeometrie().ySchritt;
    double lg = 0, bg = 0;
    automat_->GeoTransform().Zielsystem2WGS(automat_->Feldgeometrie().refX,
                                            automat_->Feldgeometrie().refY + yStep, lg, bg);
    double dx = 0, dy = 0;
    automat_->VecDeltaSM(automat_->ReferenzLgWGS84(), automat_->ReferenzBgWGS84(), lg, bg, dx, dy);
    EXPECT_NEAR(m[0].a, ka::kSmProMeter / std::hypot(dx, dy), 1e-12);
    EXPECT_GT(m[0].a, 0.0);
    EXPECT_TRUE(Aufrufe(SceneAufruf::ShipParams).empty());
}

TEST_F(UeberlagerungTest, SchiffssymbolUndHistorie)
{
    Bereit(2);
    int32_t typ = 2;
    double winkel = 100, faktor = 1.5;
    EXPECT_FALSE(automat_->SetSchiffsparam(typ, winkel, faktor));
    EXPECT_EQ(typ, 2);
    EXPECT_DOUBLE_EQ(winkel, 100);
    clsTrack* h = automat_->HistorienTrack();
    ASSERT_NE(h, nullptr);
    h->TrackDataAddPoint(demo::kRendsburg.lg, demo::kRendsburg.bg, -1);
    h->TrackDataAddPoint(demo::kRendsburg.lg + 0.01, demo::kRendsburg.bg, -1);
    // Display flag off: hidden.
    Zeichne();
    auto s = Aufrufe(SceneAufruf::ShipParams);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].n, 2);
    EXPECT_DOUBLE_EQ(s[0].c, 350);
    EXPECT_DOUBLE_EQ(s[0].a, 1.5);
    EXPECT_EQ(scene_->trackCalls.back(), QStringLiteral("data(6,0)"));
    // Shown with the ship symbol: two points.
    automat_->setHistorieAnzeige(5);
    Zeichne();
    EXPECT_EQ(scene_->trackCalls.back(), QStringLiteral("data(6,2)"));
    EXPECT_EQ(scene_->tracks[6].points.size(), 2u);
    // Without a ship symbol the history stays hidden whatever the flag.
    typ = 0;
    automat_->SetSchiffsparam(typ, winkel, faktor);
    Zeichne();
    EXPECT_EQ(scene_->trackCalls.back(), QStringLiteral("data(6,0)"));
    EXPECT_EQ(Aufrufe(SceneAufruf::Fadenkreuz)[0].n, 1);
}

TEST_F(UeberlagerungTest, MarkierteBinnenroute)
{
    Bereit();
    std::vector<int32_t> von{7, 2}, bis{3, 9};
    int32_t n = 2;
    EXPECT_EQ(automat_->RouteOptimiertAn(von, bis, n, ka::kGruen, 6.0), 0);
    auto p = Aufrufe(SceneAufruf::Pfad);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].von, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(p[0].bis, (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(p[0].n, 2);
    EXPECT_EQ(p[0].m, ka::kGruen);
    EXPECT_DOUBLE_EQ(p[0].a, 6.0);
    // The caller's lists stay as they were; the draw does not pass the marking again.
    EXPECT_EQ(von, (std::vector<int32_t>{7, 2}));
    Zeichne();
    EXPECT_TRUE(Aufrufe(SceneAufruf::Pfad).empty());
    // No pairs: the marking is cleared, colour and width are kept.
    n = 0;
    aufrufe_->clear();
    automat_->RouteOptimiertAn(von, bis, n, 123, 4.0);
    p = Aufrufe(SceneAufruf::Pfad);
    EXPECT_EQ(p[0].von, std::vector<int32_t>{0});
    EXPECT_EQ(p[0].n, 0);
    EXPECT_EQ(p[0].m, 123);
    EXPECT_DOUBLE_EQ(p[0].a, 4.0);
    // A negative count or lists too short: refused, the scene is not called.
    aufrufe_->clear();
    for (int32_t falsch : {-1, 3}) {
        n = falsch;
        EXPECT_NE(automat_->RouteOptimiertAn(von, bis, n, 1, 1.0), 0);
    }
    EXPECT_TRUE(Aufrufe(SceneAufruf::Pfad).empty());
    EXPECT_EQ(automat_->RouteOptimiertAus(), 0);
    p = Aufrufe(SceneAufruf::Pfad);
    EXPECT_EQ(p[0].n, 0);
    EXPECT_EQ(p[0].m, 0);
    EXPECT_DOUBLE_EQ(p[0].a, 1.0);
}

TEST_F(UeberlagerungTest, KanalVektordarstellungNurImBinnenprogramm)
{
    Bereit(2);
    automat_->setKanalVektordarstellung(true);
    EXPECT_TRUE(automat_->KanalVektorAn());
    const auto k = Aufrufe(SceneAufruf::KanalData);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].n, 1);
    EXPECT_EQ(Aufrufe(SceneAufruf::Render).size(), 0u);   // it does not draw
}

// The diagnostic switch: each drawing of another view leaves one line in the debug file, with
// the centre where the field was loaded, its neighbours east and north, the camera and the mark.
TEST_F(UeberlagerungTest, AnsichtImDebugprotokollNurMitSchalterUndNurWennSieWechselt)
{
    const QString datei = modHVX::LogFolder() + QStringLiteral("/KA_Debug.txt");
    QFile::remove(datei);
    const auto zeilen = [&] {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    const auto felder = [](const QString& zeile) {
        QHash<QString, QString> h;
        for (const QString& f : zeile.split(QLatin1Char('\t')))
            h.insert(f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1));
        return h;
    };

    qputenv("HELM_KA_DEBUG", "1");
    Bereit();
    qunsetenv("HELM_KA_DEBUG");
    int32_t modell = 2;
    double kurs = 37.5, massstab = 0.5;
    automat_->SetSchiffsparam(modell, kurs, massstab);
    Zeichne();
    Zeichne();   // the same view: no second line
    QStringList z = zeilen();
    ASSERT_EQ(z.size(), 1) << z.join(QLatin1Char('|')).toStdString();
    QHash<QString, QString> a = felder(z[0]);
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("Ansicht\t")));
    // The centre is the loaded position (within a field pixel), east and north lie that way.
    EXPECT_NEAR(a.value("MitteLg").toDouble(), demo::kRendsburg.lg, 1e-4);
    EXPECT_NEAR(a.value("MitteBg").toDouble(), demo::kRendsburg.bg, 1e-4);
    EXPECT_GT(a.value("OstLg").toDouble(), a.value("MitteLg").toDouble());
    EXPECT_NEAR(a.value("OstBg").toDouble(), a.value("MitteBg").toDouble(), 1e-6);
    EXPECT_GT(a.value("NordBg").toDouble(), a.value("MitteBg").toDouble());
    EXPECT_NEAR(a.value("NordLg").toDouble(), a.value("MitteLg").toDouble(), 1e-6);
    int32_t px = 0, py = 0;
    ASSERT_TRUE(automat_->GeoInMapPixel(demo::kRendsburg.lg, demo::kRendsburg.bg, px, py));
    EXPECT_NEAR(a.value("XPix").toInt(), px, 1);
    EXPECT_NEAR(a.value("YPix").toInt(), py, 1);
    EXPECT_EQ(a.value("Alpha"), "90");
    EXPECT_EQ(a.value("Phi"), "90");
    EXPECT_EQ(a.value("Oeffnung"), "45");
    EXPECT_EQ(a.value("Breite"), "800");
    EXPECT_EQ(a.value("Hoehe"), "600");
    EXPECT_GT(a.value("L").toDouble(), 0.0);
    EXPECT_EQ(a.value("Schiff"), "2");
    EXPECT_EQ(a.value("SchiffMassstab"), "0.5");
    EXPECT_EQ(a.value("GPSReferenz"), "0");

    // Another view (turned, the crosshair as the mark): a new line.
    automat_->setAlpha(45);
    automat_->setIsGPSReferenz(true);
    Zeichne();
    z = zeilen();
    ASSERT_EQ(z.size(), 2);
    a = felder(z[1]);
    EXPECT_EQ(a.value("Alpha"), "45");
    EXPECT_EQ(a.value("GPSReferenz"), "1");

    // An automat made without the switch writes nothing.
    QFile::remove(datei);
    NeuerAutomat();
    ASSERT_TRUE(automat_->Init(dbPfad_, QString(), QStringLiteral("nutzer"), QStringLiteral("geheim"), true,
                               nullptr, 2));
    automat_->SetzeScreenParameter(800, 600);
    ASSERT_GT(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000).ergebnis, 0);
    Zeichne();
    EXPECT_FALSE(QFile::exists(datei));
}
