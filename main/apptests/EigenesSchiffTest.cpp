// The own ship is marked at its fix in the running demo: with a receiver at rest in the
// Brunsbüttel lock, the boat's place on the screen (from its fix and the view the chart drew)
// holds the ship symbol at the seed's size 100 and the crosshair at size 0. A boat 40 pixels
// away from where the mark is drawn is not taken as marked, in any direction, distance rings
// and chart lines around it notwithstanding.
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "main/shell/MainLayout.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

using apptest::Ansicht;
using apptest::LaufendesProgramm;
using apptest::Marke;

// The boat in the Brunsbüttel lock, 3 knots on 37.5 degrees (so that the distance rings, which
// follow the speed, are drawn).
constexpr double kLg = 9.0 + 7.8664 / 60.0, kBg = 53.0 + 53.3330 / 60.0;

std::string Bericht(const Marke& m)
{
    return "ship " + std::to_string(m.schiff) + ", crosshair " + std::to_string(m.kreuz) + ", "
           + std::to_string(m.schwarz) + " black and " + std::to_string(m.rot) + " red of "
           + std::to_string(m.flaeche) + " pixels";
}

class EigenesSchiff : public ::testing::TestWithParam<int> {};

TEST_P(EigenesSchiff, IstAnSeinemFixMarkiertUndNichtDaneben)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    const int groesse = GetParam();
    LaufendesProgramm programm;
    LaufendesProgramm::Optionen o;
    o.einstellungen = {{QStringLiteral("Allgemein"), QStringLiteral("SchiffScale"), QString::number(groesse)}};
    ASSERT_TRUE(programm.StartenRuhend(kLg, kBg, o)) << programm.Fehler().toStdString();

    const helmshell::MainLayout layout = helmshell::ComputeMainLayout(QSize(1920, 1200));
    const QPointF karte = layout.rect(QStringLiteral("pbKarte")).topLeft();
    // The mark shows once the receiver's first fixes have come in and the chart is drawn.
    QImage bild;
    std::optional<Ansicht> ansicht;
    QPointF boot;
    Marke marke;
    const bool markiert = apptest::WarteBis(
        [&] {
            bild = programm.Bild();
            ansicht = apptest::LetzteAnsicht(programm.Ansichtsdatei());
            const std::optional<QPointF> p = ansicht ? apptest::Fensterpunkt(*ansicht, kLg, kBg) : std::nullopt;
            if (!p)
                return false;
            boot = karte + *p;
            return apptest::MarkiertBei(bild, boot, *ansicht, &marke);
        },
        120000, 500);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty() && !bild.isNull()) {
        QDir().mkpath(ordner);
        bild.save(ordner + QStringLiteral("/eigenes-schiff-%1.png").arg(groesse));
    }
    ASSERT_TRUE(ansicht) << "no view in " << programm.Ansichtsdatei().toStdString();
    ASSERT_TRUE(markiert) << "no mark at the boat's place " << boot.x() << "," << boot.y() << ": " << Bericht(marke);
    EXPECT_EQ(ansicht->Symbol(), groesse > 0) << "the view's mark is not the one of size " << groesse;
    std::cout << "mark at " << boot.x() << "," << boot.y() << ": " << Bericht(marke) << "\n";

    // A boat 40 pixels from the mark: its place holds no mark.
    for (int grad = 0; grad < 360; grad += 45) {
        const double w = grad * M_PI / 180.0;
        const QPointF daneben = boot + QPointF(std::cos(w), std::sin(w)) * 40.0;
        Marke m;
        EXPECT_FALSE(apptest::MarkiertBei(bild, daneben, *ansicht, &m))
            << "a boat 40 pixels off the mark (towards " << grad << " degrees on the screen) is taken as marked: "
            << Bericht(m);
    }
}

INSTANTIATE_TEST_SUITE_P(Symbolgroessen, EigenesSchiff, ::testing::Values(100, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return "Groesse" + std::to_string(i.param); });

}  // namespace
