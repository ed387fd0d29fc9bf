// The camera of the chart display: setters' limits, scale and distance, screen pixel to field
// pixel; and KarteAnzeigen's frame as the scene receives it, the redraw throttle and the blank
// display while no GPS position is shown.
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include <cmath>

#include "KaTestSupport.h"
#include "chartautomat/KaKamera.h"
#include "support/modHVX.h"

namespace {

QString LogText()
{
    QFile f(modHVX::LogFolder() + QStringLiteral("/ZRM3Dll_KA.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const double kT = std::tan(22.5 * 0.017453292519944444);

ka::Kamera Fenster(int32_t w, int32_t h, double l = 5000, double phi = 90, double alpha = 90)
{
    ka::Kamera k;
    k.breite = w;
    k.hoehe = h;
    k.oeffnung = 45.0;
    k.distanz = l;
    k.phi = phi;
    k.alpha = alpha;
    return k;
}

}  // namespace

TEST(KameraRegeln, GrenzenDerSetter)
{
    const struct {
        double wert, phi, alpha;
    } faelle[] = {
        {10, 20, 10}, {95, 90, 95}, {370, 90, 10}, {360, 90, 360}, {-10, 20, 350},
        {725, 90, 365}, {-400, 20, -40}, {45, 45, 45},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        EXPECT_DOUBLE_EQ(ka::PhiBegrenzt(f.wert), f.phi);
        EXPECT_DOUBLE_EQ(ka::AlphaKorrigiert(f.wert), f.alpha);
    }
    EXPECT_DOUBLE_EQ(ka::LBegrenzt(5000 + 10000), 5000);
    EXPECT_DOUBLE_EQ(ka::LBegrenzt(5000 - 6000), 100);
}

TEST(KameraRegeln, MassstabUndDistanz)
{
    // A window 600 pixels high on a field of 1 : 25000.
    const ka::Kamera k = Fenster(600, 600);
    double l = 0;
    ASSERT_TRUE(ka::LOriginalMassstab(k, l));
    EXPECT_NEAR(l, 724.26, 0.005);
    ASSERT_TRUE(ka::LMassstab(k, 50000, 25000, l));
    EXPECT_NEAR(l, 1448.53, 0.005);
    // Back from the distance: the scale asked for, in a square window and in a wide one (the
    // scale is measured over the height in both directions).
    for (int32_t breite : {600, 800, 1280}) {
        SCOPED_TRACE(breite);
        for (int32_t m : {25000, 50000, 12345, 1000000}) {
            ka::Kamera w = Fenster(breite, 600);
            ASSERT_TRUE(ka::LMassstab(w, m, 25000, w.distanz));
            int32_t eff = 0;
            ASSERT_TRUE(ka::EffektiverMassstab(w, 25000, eff));
            EXPECT_EQ(eff, m);
        }
    }
    // Without a window or a field scale there is no answer.
    int32_t eff = 0;
    EXPECT_FALSE(ka::LOriginalMassstab(ka::Kamera{}, l));
    EXPECT_FALSE(ka::LMassstab(k, 50000, 0, l));
    EXPECT_FALSE(ka::EffektiverMassstab(ka::Kamera{}, 25000, eff));
}

TEST(KameraRegeln, BildpunktInFeldpunkt)
{
    int32_t x = -1, y = -1;
    bool in = false;
    // The window centre is the view centre, whatever the camera.
    for (double phi : {20.0, 45.0, 90.0})
        for (double alpha : {0.0, 90.0, 217.0}) {
            SCOPED_TRACE(phi * 1000 + alpha);
            ASSERT_TRUE(ka::DisplayPixelInMapPixel(Fenster(800, 600, 724, phi, alpha), 400, 300,
                                                   1000, 1500, x, y, in));
            EXPECT_EQ(x, 1000);
            EXPECT_EQ(y, 1500);
        }
    // Straight down, north up: right is east; at azimuth 180 right is north.
    const ka::Kamera k = Fenster(800, 600, 1448.53);
    const double kk = 2 * 1448.53 * kT / 600;
    ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, 400 + 100, 300, 1000, 1500, x, y, in));
    EXPECT_EQ(x, int32_t(std::floor(1000 + 100 * kk + 0.5)));
    EXPECT_EQ(y, 1500);
    ASSERT_TRUE(ka::DisplayPixelInMapPixel(Fenster(800, 600, 1448.53, 90, 180), 500, 300, 1000,
                                           1500, x, y, in));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, int32_t(std::floor(1500 + 100 * kk + 0.5)));
    // The field's limits count as inside.
    const struct {
        int32_t xc, erwartetX;
        bool in;
    } rand[] = {{2560, 2560, true}, {0, 0, true}, {-1, -1, false}, {2561, 2561, false}};
    for (const auto& r : rand) {
        ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, 400, 300, r.xc, 100, x, y, in));
        EXPECT_EQ(x, r.erwartetX);
        EXPECT_EQ(in, r.in) << r.xc;
    }
}

TEST(KameraRegeln, HorizontUndDahinterIstKeinFeldpunkt)
{
    // Elevation 20: a 45 degree opening sees above the horizon in the upper rows.
    const ka::Kamera k = Fenster(800, 600, 1000, 20);
    const double kk = 2 * 1000 * kT / 600;
    const double phi = 20 / 180.0 * 3.141592654;
    // Row where the ray runs parallel to the plane (q = L tan phi), and rows above it.
    const double vHorizont = 1000 * std::tan(phi) / kk;
    int32_t x = 7, y = 7;
    bool in = false;
    for (int32_t zeile : {int32_t(std::floor(300 - vHorizont)) - 1, 0}) {
        SCOPED_TRACE(zeile);
        EXPECT_FALSE(ka::DisplayPixelInMapPixel(k, 400, zeile, 1280, 1280, x, y, in));
        EXPECT_EQ(x, 7);
    }
    // Just below the horizon the point lies far ahead (north at azimuth 90).
    ASSERT_TRUE(ka::DisplayPixelInMapPixel(k, 400, int32_t(std::ceil(300 - vHorizont)) + 2, 1280,
                                           1280, x, y, in));
    EXPECT_GT(y, 1280 + 5000);
    EXPECT_FALSE(in);
}

// ---- KarteAnzeigen and its neighbours ---------------------------------------------------------

class AnzeigeTest : public AutomatTest {
protected:
    void Bereit(int16_t clientApp = 2, int32_t w = 800, int32_t h = 600)
    {
        Starte(demo::MercatorSet(), clientApp);
        automat_->setUhr([this] { return uhr_; });
        automat_->SetzeScreenParameter(w, h);
        ladung_ = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000);
        ASSERT_GT(ladung_.ergebnis, 0);
        aufrufe_->clear();
        scene_->trackCalls.clear();
    }
    bool Zeichne(int32_t m = -1) { return automat_->KarteAnzeigen(m); }
    std::vector<SceneAufruf::Art> Arten() const
    {
        std::vector<SceneAufruf::Art> a;
        for (const SceneAufruf& c : *aufrufe_)
            a.push_back(c.art);
        return a;
    }
    const SceneAufruf& Letzter(SceneAufruf::Art art) const
    {
        for (auto it = aufrufe_->rbegin(); it != aufrufe_->rend(); ++it)
            if (it->art == art)
                return *it;
        static SceneAufruf keiner;
        ADD_FAILURE() << "no call of kind " << art;
        return keiner;
    }
    int32_t uhr_ = 1000;
    Ladung ladung_;
};

class AnzeigeReihenfolge : public AnzeigeTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(AnzeigeReihenfolge, JederZeichenvorgangRuftDieSzeneInFesterReihenfolge)
{
    using A = SceneAufruf;
    {
        const int16_t code = GetParam();
        Bereit(code);
        ASSERT_TRUE(Zeichne());
        const A::Art schiff = code == 1 ? A::SetModel : A::ShipParams;
        EXPECT_EQ(Arten(), (std::vector<A::Art>{A::Raster, A::Peilung, A::Peilung, A::Peilung,
                                                A::Abstandsringe, A::Vorauspeilung,
                                                A::Wendewinkel, schiff, A::Fadenkreuz, A::Render}));
        // Overlays off at creation: each is passed switched off at the view centre.
        for (int i = 0; i < 3; ++i) {
            const A& p = (*aufrufe_)[size_t(1 + i)];
            EXPECT_EQ(p.n, i);
            EXPECT_EQ(p.m, 0);
            EXPECT_DOUBLE_EQ(p.a, ladung_.x);
            EXPECT_DOUBLE_EQ(p.b, ladung_.y);
        }
        EXPECT_EQ(Letzter(A::Abstandsringe).n, 0);
        EXPECT_EQ(Letzter(A::Abstandsringe).m, 0);
        EXPECT_EQ(Letzter(A::Vorauspeilung).n, 0);
        EXPECT_DOUBLE_EQ(Letzter(A::Vorauspeilung).e, 10.0);
        EXPECT_EQ(Letzter(A::Wendewinkel).n, 0);
        // The history track is hidden (lines only) before the frame is drawn.
        EXPECT_EQ(scene_->trackCalls,
                  QStringList({"config(6,0,1,0,16711680,2,-1,-1,0,0,0)", "data(6,0)"}));
        const A& r = Letzter(A::Render);
        EXPECT_DOUBLE_EQ(r.a, ladung_.x);
        EXPECT_DOUBLE_EQ(r.b, ladung_.y);
        EXPECT_DOUBLE_EQ(r.c, 0.0);
        EXPECT_DOUBLE_EQ(r.d, 0.0);
        EXPECT_DOUBLE_EQ(r.e, 90.0);
        EXPECT_DOUBLE_EQ(r.f, 90.0);
        EXPECT_DOUBLE_EQ(r.g, 5000.0);
    }
}
INSTANTIATE_TEST_SUITE_P(Kundencodes, AnzeigeReihenfolge, ::testing::Values(0, 1, 2));

TEST_F(AnzeigeTest, DistanzAusDemAnzeigemassstabUndFadenkreuz)
{
    Bereit(2, 800, 600);
    const double original = 300 / kT;
    const int32_t s = automat_->Feldgeometrie().massstab;
    ASSERT_GT(s, 0);
    EXPECT_NEAR(automat_->LOriginalMassstab(), original, 1e-9);
    EXPECT_NEAR(automat_->LMassstab(2 * s), 2 * original, 1e-9);
    const struct {
        int32_t anzeige;
        double distanz;
    } faelle[] = {{0, original}, {2 * s, 2 * original}, {-1, 2 * original}, {s / 2, original / 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.anzeige);
        aufrufe_->clear();
        ASSERT_TRUE(Zeichne(f.anzeige));
        EXPECT_NEAR(Letzter(SceneAufruf::Render).g, f.distanz, 1e-6);
        const SceneAufruf& fk = Letzter(SceneAufruf::Fadenkreuz);
        EXPECT_EQ(fk.n, 1);
        EXPECT_EQ(fk.m, 255);   // red: the position is not the GPS fix
        EXPECT_NEAR(fk.a, f.distanz / original * 0.6, 1e-9);
    }
    // The display scale of the current distance, over the window's height.
    ASSERT_TRUE(Zeichne(50000));
    EXPECT_EQ(automat_->EffektiverMassstab(), 50000);
    // The GPS fix gives a black crosshair; a ship symbol hides it.
    automat_->setIsGPSReferenz(true);
    ASSERT_TRUE(Zeichne());
    EXPECT_EQ(Letzter(SceneAufruf::Fadenkreuz).m, 0);
    int32_t typ = 1;
    double winkel = 0, faktor = 1;
    automat_->SetSchiffsparam(typ, winkel, faktor);
    ASSERT_TRUE(Zeichne());
    EXPECT_EQ(Letzter(SceneAufruf::Fadenkreuz).n, 0);
    EXPECT_EQ(Letzter(SceneAufruf::Fadenkreuz).m, 255);
    EXPECT_DOUBLE_EQ(Letzter(SceneAufruf::Fadenkreuz).a, 1.0);
    // A symbol of size 0 draws nothing: the crosshair stays as the ship's mark.
    faktor = 0;
    automat_->SetSchiffsparam(typ, winkel, faktor);
    ASSERT_TRUE(Zeichne());
    EXPECT_EQ(Letzter(SceneAufruf::Fadenkreuz).n, 1);
    EXPECT_EQ(Letzter(SceneAufruf::Fadenkreuz).m, 0);
    // KarteAnzeigen(0) sets the field's own distance even outside the limits of ChangeL.
    automat_->SetzeScreenParameter(8000, 8000);
    automat_->ChangeL(-100000);
    EXPECT_DOUBLE_EQ(automat_->KameraZustand().distanz, 100.0);
    ASSERT_TRUE(Zeichne(0));
    EXPECT_NEAR(Letzter(SceneAufruf::Render).g, 4000 / kT, 1e-6);
    // Camera controls go into the next frame.
    automat_->ChangePhi(-100);
    automat_->ChangeAlpha(300);
    automat_->ChangeL(-500000);
    ASSERT_TRUE(Zeichne());
    EXPECT_DOUBLE_EQ(Letzter(SceneAufruf::Render).f, 20.0);
    EXPECT_DOUBLE_EQ(Letzter(SceneAufruf::Render).e, 30.0);
    EXPECT_DOUBLE_EQ(Letzter(SceneAufruf::Render).g, 100.0);
    EXPECT_DOUBLE_EQ(automat_->Phi(), 20.0);
}

TEST_F(AnzeigeTest, DrosselungUmFuenfhundertMillisekunden)
{
    Starte(demo::MercatorSet());
    automat_->setUhr([this] { return uhr_; });
    // No field: true without a scene call, and the tick is renewed.
    EXPECT_TRUE(Zeichne());
    EXPECT_TRUE(aufrufe_->empty());
    uhr_ = 1499;
    EXPECT_FALSE(automat_->KarteRefresh());
    uhr_ = 1500;
    EXPECT_TRUE(automat_->KarteRefresh());
    // A field but no window yet: the draw fails, is logged and does not renew the tick.
    ASSERT_GT(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000).ergebnis, 0);
    uhr_ = 1700;
    EXPECT_FALSE(Zeichne(0));
    EXPECT_TRUE(LogText().contains(QStringLiteral("\tclsKartenautomat.IKartenautomat_KarteAnzeigen\t11\t")))
        << LogText().toStdString();
    EXPECT_TRUE(aufrufe_->empty() || aufrufe_->back().art != SceneAufruf::Render);
    uhr_ = 2000;
    automat_->SetzeScreenParameter(800, 600);
    aufrufe_->clear();
    EXPECT_TRUE(automat_->KarteRefresh());   // 500 ms after the last successful draw
    EXPECT_EQ(aufrufe_->back().art, SceneAufruf::Render);
    uhr_ = 2499;
    EXPECT_FALSE(automat_->KarteRefresh());
    // The tick count wraps: the time is their difference.
    uhr_ = 2147483000;
    EXPECT_TRUE(automat_->KarteRefresh());
    uhr_ = int32_t(-2147483000);
    EXPECT_TRUE(automat_->KarteRefresh());
}

TEST_F(AnzeigeTest, KeinGpsLeertDasFensterUndSperrtDasZeichnen)
{
    int geleert = 0;
    QWidget fenster;
    // Without a field: leaving the blank display leaves nothing to draw.
    NeuerAutomat();
    automat_->setFensterLoeschen([&](QWidget* w) {
        EXPECT_EQ(w, &fenster);
        ++geleert;
    });
    automat_->KeinGPSAnzeigen(false, &fenster);
    EXPECT_EQ(geleert, 0);
    EXPECT_FALSE(automat_->FeldGueltig());

    Bereit();
    automat_->setFensterLoeschen([&](QWidget*) { ++geleert; });
    automat_->KeinGPSAnzeigen(false, &fenster);
    EXPECT_EQ(geleert, 0);
    EXPECT_TRUE(automat_->FeldGueltig());
    automat_->KeinGPSAnzeigen(true, &fenster);
    automat_->KeinGPSAnzeigen(true, &fenster);
    EXPECT_EQ(geleert, 2);
    EXPECT_TRUE(Zeichne());
    EXPECT_TRUE(aufrufe_->empty());
    automat_->KeinGPSAnzeigen(false, &fenster);
    EXPECT_EQ(geleert, 3);
    automat_->KeinGPSAnzeigen(false, &fenster);
    EXPECT_EQ(geleert, 3);
    EXPECT_TRUE(Zeichne());
    EXPECT_EQ(aufrufe_->back().art, SceneAufruf::Render);
    // Without a window nothing changes.
    automat_->KeinGPSAnzeigen(true, nullptr);
    EXPECT_TRUE(automat_->FeldGueltig());
    automat_->setPositionsstatus(false);
    EXPECT_FALSE(automat_->FeldGueltig());
}

TEST_F(AnzeigeTest, BildpunktOhneFeldpunktMeldetDieFeldmitte)
{
    Bereit(2, 800, 600);
    automat_->setPhi(20);
    int32_t x = 0, y = 0;
    bool in = false;
    EXPECT_FALSE(automat_->DisplayPixelInMapPixel(400, 0, x, y, in));
    EXPECT_EQ(x, 1280);
    EXPECT_EQ(y, 1280);
    EXPECT_TRUE(in);
    EXPECT_TRUE(LogText().contains(
        QStringLiteral("\tclsKartenautomat.IKartenautomat_DisplayPixelInMapPixel\t11\t")));
    ASSERT_TRUE(automat_->DisplayPixelInMapPixel(400, 300, x, y, in));
    EXPECT_EQ(x, ladung_.x);
    EXPECT_EQ(y, ladung_.y);
}
