// Back in navigation the chart shows the boat, with a receiver that holds its position (as many
// do at rest, here in the Brunsbüttel lock): after planning moved the chart away (the inland
// information window's "ZUR KARTE" on an object far off, or a right click on the chart) and the quit
// button of planning leads back, and after the inland information window of navigation was
// closed by Esc on such an object. Each time the own ship's mark stands at the boat's fix.
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "KisFenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

using apptest::Fenster;
using apptest::LaufendesProgramm;

constexpr double kLg = 9.0 + 7.8664 / 60.0, kBg = 53.0 + 53.3330 / 60.0;

enum class Weg { KisZurKarte, Rechtsklick, KisEsc };

struct Fall {
    const char* name;
    Weg weg;
};

std::ostream& operator<<(std::ostream& o, const Fall& f) { return o << f.name; }

class KarteAmBoot : public ::testing::TestWithParam<Fall> {};

TEST_P(KarteAmBoot, NachDemWegVomBootZeigtDieNavigationDasBoot)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    const Fall fall = GetParam();
    LaufendesProgramm programm;
    ASSERT_TRUE(programm.StartenRuhend(kLg, kBg)) << programm.Fehler().toStdString();
    apptest::BootAufDemSchirm boot;
    ASSERT_TRUE(apptest::WarteAufBoot(programm, kLg, kBg, 120000, &boot)) << apptest::Beschreibung(boot);

    const helmshell::MainLayout& layout = apptest::Hauptlayout();
    if (fall.weg != Weg::KisEsc) {
        ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanung"), 0)) << "no planning menu";
    }
    if (fall.weg == Weg::Rechtsklick) {
        // A right click on the chart in planning puts the plan location there.
        const QPoint mitte = layout.rect(QStringLiteral("pbKarte")).center();
        ASSERT_TRUE(programm.RechtsKlick(mitte + QPoint(-300, -250)));
    } else {
        const QSet<qulonglong> vorher = apptest::Ids(programm.Fensterliste());
        ASSERT_TRUE(programm.Klick(apptest::ZellenMitte(layout, QStringLiteral("cmdMob"), 0)));
        const std::optional<Fenster> kis = apptest::NeuesFenster(programm, vorher, 90000);
        ASSERT_TRUE(kis) << "no inland information window";
        ASSERT_EQ(kis->name, QStringLiteral("Kanal Info System"));
        ASSERT_TRUE(programm.WarteAufRuhe(2000, 60000));
        const std::optional<QPoint> zeile = apptest::LetzteGelbeZeile(programm.Bild(), *kis);
        ASSERT_TRUE(zeile) << "no object row in the inland information window";
        ASSERT_TRUE(programm.Klick(*zeile));
        ASSERT_TRUE(programm.WarteAufRuhe(1000, 30000));
        if (fall.weg == Weg::KisZurKarte) {
            ASSERT_TRUE(programm.Klick(apptest::KisKnopf(*kis, "fpRefBack")));
        } else {
            ASSERT_TRUE(programm.Taste(QStringLiteral("Escape"), kis->id));
        }
        ASSERT_TRUE(apptest::WarteBis([&] { return !apptest::Ids(programm.Fensterliste()).contains(kis->id); }, 30000))
            << "the inland information window stayed";
    }
    if (fall.weg != Weg::KisEsc) {
        // Planning shows the chart away from the boat: the boat 100 pixels or more off the
        // chart's centre, or off the screen.
        const QPointF mitte = QRectF(layout.rect(QStringLiteral("pbKarte"))).center();
        ASSERT_TRUE(apptest::WarteBis(
            [&] {
                boot = apptest::BootBei(programm, kLg, kBg);
                return boot.ansicht && (!boot.punkt || std::hypot(boot.punkt->x() - mitte.x(), boot.punkt->y() - mitte.y()) >= 100);
            },
            30000))
            << "the chart did not move away from the boat: " << apptest::Beschreibung(boot);
        // The quit button of planning leads back to navigation.
        ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdEnde"), 0)) << "no way back to navigation";
    }
    const bool amBoot = apptest::WarteAufBoot(programm, kLg, kBg, 20000, &boot);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        boot.bild.save(QStringLiteral("%1/karte-am-boot-%2.png").arg(ordner, QLatin1String(fall.name)));
    }
    std::cout << fall.name << ": " << apptest::Beschreibung(boot) << std::endl;
    EXPECT_TRUE(amBoot) << "the chart does not show the boat at its fix: " << apptest::Beschreibung(boot);
}

INSTANTIATE_TEST_SUITE_P(Wege, KarteAmBoot,
                         ::testing::Values(Fall{"KisZurKarte", Weg::KisZurKarte}, Fall{"Rechtsklick", Weg::Rechtsklick},
                                           Fall{"KisEsc", Weg::KisEsc}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
