// The own ship is marked at its fix in the running demo: the picture of the program's display
// around the boat's place on the chart (the chart window's centre, where the view follows the
// fix) holds the mark, the ship symbol at the seed's size 100 and the crosshair at size 0.
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "main/shell/MainLayout.h"

#include <QDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::LaufendesProgramm;
using apptest::KarteUm;
using apptest::Marke;
using apptest::MarkeBei;

class EigenesSchiff : public ::testing::TestWithParam<int> {};

TEST_P(EigenesSchiff, IstAnSeinemOrtMarkiert)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    const int groesse = GetParam();
    LaufendesProgramm programm;
    ASSERT_TRUE(programm.Starten({{QStringLiteral("Allgemein"), QStringLiteral("SchiffScale"),
                                   QString::number(groesse)}}))
        << programm.Fehler().toStdString();

    const helmshell::MainLayout layout = helmshell::ComputeMainLayout(QSize(1920, 1200));
    const QPoint boot = layout.rect(QStringLiteral("pbKarte")).center();
    // The mark shows once the receiver's first fixes have come in and the chart is drawn.
    QImage bild;
    Marke marke;
    bool karte = false;
    const bool markiert = apptest::WarteBis(
        [&] {
            bild = programm.Bild();
            marke = MarkeBei(bild, boot, 16);
            karte = KarteUm(bild, boot, 40, 70);
            const int punkte = marke.schwarz + marke.rot;
            return karte && punkte >= 20 && punkte * 2 <= marke.flaeche;
        },
        120000, 500);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty() && !bild.isNull()) {
        QDir().mkpath(ordner);
        bild.save(ordner + QStringLiteral("/eigenes-schiff-%1.png").arg(groesse));
    }
    EXPECT_TRUE(karte) << "no chart drawn around " << boot.x() << "," << boot.y();
    EXPECT_TRUE(markiert) << "no mark at " << boot.x() << "," << boot.y() << ": " << marke.schwarz
                          << " black, " << marke.rot << " red of " << marke.flaeche << " pixels";
    std::cout << "mark at " << boot.x() << "," << boot.y() << ": " << marke.schwarz << " black, "
              << marke.rot << " red of " << marke.flaeche << " pixels\n";
}

INSTANTIATE_TEST_SUITE_P(Symbolgroessen, EigenesSchiff, ::testing::Values(100, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return "Groesse" + std::to_string(i.param); });

}  // namespace
