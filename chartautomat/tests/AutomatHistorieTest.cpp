// The automat's position history (track 6) and the binding through which the track objects of
// the library reach the automat.
#include <gtest/gtest.h>

#include <QFile>

#include "KaTestSupport.h"
#include "chartautomat/TrackAnbindung.h"
#include "chartautomat/clsTrack.h"

namespace {

class AutomatHistorieTest : public AutomatTest {
protected:
    helmshell::IKartenautomat& Ka() { return *automat_; }
    clsTrack& Historie() { return automat_->Historie(); }
    // The position dySm sea miles north of the given one.
    void Nord(double lg, double bg, double dySm, double& lgNeu, double& bgNeu)
    {
        ASSERT_EQ(automat_->PositionVerschieben(lg, bg, 0.0, dySm, lgNeu, bgNeu), 1);
    }
    double PunktBg(int32_t i)
    {
        double lg = 0, bg = 0;
        int32_t nr = 0;
        EXPECT_TRUE(Historie().TrackDataPosPoint(i, lg, bg, nr));
        return bg;
    }
};

TEST_F(AutomatHistorieTest, HistorienspurEntstehtMitDemAutomaten)
{
    Starte(demo::MercatorSet());
    EXPECT_EQ(Historie().TrackID(), 6);
    EXPECT_TRUE(Historie().ImSzeneGezeigt());
    EXPECT_EQ(Historie().intZeichnenLinien(), 1);
    EXPECT_EQ(Historie().intZeichnenPunkte(), 0);
    EXPECT_EQ(Historie().NoPoint(), 0);
    EXPECT_TRUE(scene_->trackCalls.contains(QStringLiteral("add(6)")));
    EXPECT_EQ(automat_->HistorieAnzeige(), 0);
}

// The minimum spacing by client application: an entry a little closer than it to the last one
// kept adds nothing but shows the history again; a little further adds the point.
TEST_F(AutomatHistorieTest, MindestabstandNachClientanwendung)
{
    const struct {
        int16_t client;
        double abstand;   // sea miles
    } faelle[] = {{0, 0.3}, {1, 0.2}, {2, 0.1}, {5, 0.2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.client);
        automat_.reset();
        QFile::remove(path(QStringLiteral("zrm3.mdb")));
        Starte(demo::MercatorSet(), f.client);
        const double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
        // The first entry is measured from (0, 0): always kept.
        Ka().HistoriePositionseintrag(lg, bg);
        ASSERT_EQ(Historie().NoPoint(), 1);
        EXPECT_EQ(automat_->HistorieAnzeige(), 1);

        Ka().setHistorieAnzeige(0);
        EXPECT_EQ(automat_->HistorieAnzeige(), 0);
        double lgNah = 0, bgNah = 0;
        Nord(lg, bg, f.abstand - 0.005, lgNah, bgNah);
        Ka().HistoriePositionseintrag(lgNah, bgNah);
        EXPECT_EQ(Historie().NoPoint(), 1) << "too close";
        EXPECT_EQ(automat_->HistorieAnzeige(), 1) << "shown again all the same";
        EXPECT_EQ(automat_->HistorieLetzteBg(), bg) << "the last position kept stays";

        double lgWeit = 0, bgWeit = 0;
        Nord(lg, bg, f.abstand + 0.005, lgWeit, bgWeit);
        Ka().HistoriePositionseintrag(lgWeit, bgWeit);
        ASSERT_EQ(Historie().NoPoint(), 2);
        EXPECT_EQ(PunktBg(1), bgWeit);
        EXPECT_EQ(automat_->HistorieLetzteBg(), bgWeit);
    }
}

TEST_F(AutomatHistorieTest, HoechstensFuenfzigPunkteDerAeltesteGehtZuerst)
{
    Starte(demo::MercatorSet());
    std::vector<double> breiten;
    double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
    for (int i = 0; i < 53; ++i) {
        Ka().HistoriePositionseintrag(lg, bg);
        breiten.push_back(bg);
        EXPECT_EQ(Historie().NoPoint(), std::min(i + 1, 50)) << i;
        double lgNeu = 0, bgNeu = 0;
        Nord(lg, bg, 0.5, lgNeu, bgNeu);
        lg = lgNeu;
        bg = bgNeu;
    }
    ASSERT_EQ(Historie().NoPoint(), 50);
    EXPECT_EQ(PunktBg(0), breiten[3]) << "the three oldest are gone";
    EXPECT_EQ(PunktBg(49), breiten[52]);
}

// A reset empties and hides the history; the last position kept stays, so an entry close to it
// adds nothing.
TEST_F(AutomatHistorieTest, ZuruecksetzenBehaeltDieLetztePosition)
{
    Starte(demo::MercatorSet());
    const double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
    double lg2 = 0, bg2 = 0;
    Nord(lg, bg, 1.0, lg2, bg2);
    Ka().HistoriePositionseintrag(lg, bg);
    Ka().HistoriePositionseintrag(lg2, bg2);
    ASSERT_EQ(Historie().NoPoint(), 2);

    Ka().HistorieReset();
    EXPECT_EQ(Historie().NoPoint(), 0);
    EXPECT_EQ(automat_->HistorieAnzeige(), 0);

    double lgNah = 0, bgNah = 0;
    Nord(lg2, bg2, 0.05, lgNah, bgNah);
    Ka().HistoriePositionseintrag(lgNah, bgNah);
    EXPECT_EQ(Historie().NoPoint(), 0) << "within 0.1 sm of the last position kept";
    EXPECT_EQ(automat_->HistorieAnzeige(), 1);

    Ka().HistoriePositionseintrag(lg, bg);
    ASSERT_EQ(Historie().NoPoint(), 1);
    EXPECT_EQ(PunktBg(0), bg);

    // Any value other than 0 shows it.
    Ka().setHistorieAnzeige(-7);
    EXPECT_EQ(automat_->HistorieAnzeige(), 1);
}

// Tracks made without a binding of their own reach the automat that exists, through its scene
// and its conversion; an older automat that ends leaves a newer one's binding in place.
TEST_F(AutomatHistorieTest, TracksErreichenDenAutomatenDerGeradeBesteht)
{
    Starte(demo::MercatorSet());
    const ka::TrackAnbindung* a = ka::VeroeffentlichteTrackAnbindung();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->scene, scene_);

    const Ladung l = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000);
    ASSERT_GT(l.ergebnis, 0);
    clsTrack t;
    t.Init(2, true);
    t.TrackDataAddPoint(demo::kRendsburg.lg, demo::kRendsburg.bg, -1);
    t.TrackDataShow3D(255, 2, -1);
    ASSERT_EQ(scene_->tracks[2].points.size(), 1u);
    EXPECT_EQ(scene_->tracks[2].points[0].x, l.x);
    EXPECT_EQ(scene_->tracks[2].points[0].y, l.y);
    t.Delete();

    auto neuer = std::make_unique<clsKartenautomat>(
        std::make_unique<RecordingScene>(std::make_shared<std::vector<SceneAufruf>>()));
    const ka::TrackAnbindung* b = ka::VeroeffentlichteTrackAnbindung();
    EXPECT_NE(b, a);
    automat_.reset();
    EXPECT_EQ(ka::VeroeffentlichteTrackAnbindung(), b);
    neuer.reset();
    EXPECT_EQ(ka::VeroeffentlichteTrackAnbindung(), nullptr);
}

}  // namespace
