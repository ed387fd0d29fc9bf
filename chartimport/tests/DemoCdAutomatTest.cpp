// The chart automat answers alike on the demo chart set and on the same set installed from the
// demo CD "NOK-Binnen", over a grid of positions and scales, the cycle through the charts of one
// scale (-3) included.
#include "ChartImportFixture.h"

#include "chartautomat/tests/KaTestSupport.h"
#include "chartimport/engine/KartensatzInstallation.h"
#include "tools/demochart/lib/DemoRender.h"
#include "tools/democd/lib/DemoCd.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Puts the same series of requests to two chart automats and compares the answers as text. One
// automat reads the generated demo set, the other the set installed from a CD folder written from
// that demo set. Each Automat owns a clsKartenautomat whose scene records its calls, and Starten
// must succeed before Laden is used. Laden turns the outputs and the recorded tile names into one
// line, with the folder masked so that the two locations do not count as a difference.
struct Automat {
    // Shared with the scene, which is moved into the automat, so that Laden can still read the
    // calls recorded there.
    std::shared_ptr<std::vector<SceneAufruf>> aufrufe = std::make_shared<std::vector<SceneAufruf>>();
    std::unique_ptr<clsKartenautomat> ka;
    QString ordner;

    bool Starten(const QString& db, const QString& kachelOrdner)
    {
        ka = std::make_unique<clsKartenautomat>(std::make_unique<RecordingScene>(aufrufe));
        ka->setMessageHook([](const QString&) {});
        if (!ka->Init(db, QString(), QString(), QString(), true, nullptr, 2))
            return false;
        ka->setKartenpfad(kachelOrdner);
        ordner = kachelOrdner;
        return true;
    }
    // One load as a line: every output and the tile names handed to the scene.
    QString Laden(double lg, double bg, int32_t soll)
    {
        // Drops the calls of the previous load, or their tile names would appear in this line as
        // well.
        aufrufe->clear();
        int32_t x = 0, y = 0, m = 0, n = 0, vor = 0, nach = 0, a = 0, av = 0, an = 0;
        int16_t e = 0;
        QString ref;
        const int32_t r = ka->KachelfeldLaden(lg, bg, soll, x, y, ref, m, n, vor, nach, a, av, an, e);
        QStringList kacheln;
        for (const SceneAufruf& c : *aufrufe)
            if (c.art == SceneAufruf::MapTiles)
                kacheln << QString(c.namen).replace(ordner, QStringLiteral("<Kacheln>/"));
        // The return value comes first, and the test relies on that when it counts lines beginning
        // with "25 ".
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9").arg(r).arg(x).arg(y).arg(ref).arg(m).arg(n).arg(vor).arg(nach).arg(e)
               + QLatin1Char(' ') + ka->FeldKartenname() + QLatin1Char(' ') + kacheln.join(QLatin1Char(';'));
    }
};

class DemoCdAutomatTest : public InstallFixture {};

TEST_F(DemoCdAutomatTest, KachelfeldLadenGleichAufBeidenSaetzen)
{
    QTemporaryDir demoDir;
    demo::GenerateOptions o;
    o.outputFolder = demoDir.filePath("demo");
    QString fehler;
    ASSERT_TRUE(demo::GenerateDemoData(o, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(democd::SchreibeNokBinnen(o.outputFolder, demoDir.filePath("NOK-Binnen"), &fehler)) << fehler.toStdString();
    Vorbereiten(2, kSatzBinnen);
    // Set after Vorbereiten, which points strQuelle at its own empty set folder.
    state.strQuelle = demoDir.filePath("NOK-Binnen");
    fenster.fortschrittAufzeichnen = false;
    KartensatzInstallieren(*k);
    ASSERT_FALSE(state.blnFehler);

    Automat demoKa, installiert;
    ASSERT_TRUE(demoKa.Starten(o.outputFolder + "/zrm3.mdb", o.outputFolder + "/DizaD/"));
    ASSERT_TRUE(installiert.Starten(cfg->strDBKarten, state.strKartenPfad));
    int geladen = 0;
    for (double lg = 8.35; lg < 10.6; lg += 0.15) {
        for (double bg = 53.85; bg < 54.7; bg += 0.07) {
            // The answer to -3 depends on the loads before it, so both automats must receive every
            // request in the same order. Three in a row follow the cycle over several steps.
            for (int32_t soll : {50000, 250000, 1, 150000, -3, -3, -3}) {
                const QString a = demoKa.Laden(lg, bg, soll);
                const QString b = installiert.Laden(lg, bg, soll);
                EXPECT_EQ(b.toStdString(), a.toStdString()) << lg << " " << bg << " " << soll;
                geladen += a.startsWith("25 ");
            }
        }
    }
    // Two automats that both found nothing would also agree, so a minimum number of loads
    // returning 25 is required.
    EXPECT_GT(geladen, 100);
}

}  // namespace
