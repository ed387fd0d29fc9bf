// The own ship is marked at its fix in the running demo: the picture of the program's display
// around the boat's place on the chart (the chart window's centre, where the view follows the
// fix) holds the mark, the ship symbol at the seed's size 100 and the crosshair at size 0.
#include "LaufendesProgramm.h"

#include "main/shell/MainLayout.h"

#include <QDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::LaufendesProgramm;

struct Marke {
    int schwarz = 0;   // pixels of the symbol's and the crosshair's black
    int rot = 0;       // the crosshair's red (a position that is not the fix)
    int flaeche = 0;   // pixels looked at
};

// The mark's pixels within a small radius of the point: inside the innermost distance ring.
Marke MarkeBei(const QImage& bild, QPoint mitte, int radius)
{
    Marke m;
    for (int y = mitte.y() - radius; y <= mitte.y() + radius; ++y) {
        for (int x = mitte.x() - radius; x <= mitte.x() + radius; ++x) {
            if ((x - mitte.x()) * (x - mitte.x()) + (y - mitte.y()) * (y - mitte.y()) > radius * radius
                || !bild.valid(x, y))
                continue;
            const QColor c = bild.pixelColor(x, y);
            ++m.flaeche;
            if (c.red() < 50 && c.green() < 50 && c.blue() < 50)
                ++m.schwarz;
            else if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++m.rot;
        }
    }
    return m;
}

// Whether the chart is drawn around the point: the ring between the two radii shows chart
// colours (land, water, lines), not the black of a window not yet drawn nor a white area.
bool KarteUm(const QImage& bild, QPoint mitte, int innen, int aussen)
{
    int karte = 0, alle = 0;
    for (int y = mitte.y() - aussen; y <= mitte.y() + aussen; ++y) {
        for (int x = mitte.x() - aussen; x <= mitte.x() + aussen; ++x) {
            const int d = (x - mitte.x()) * (x - mitte.x()) + (y - mitte.y()) * (y - mitte.y());
            if (d < innen * innen || d > aussen * aussen || !bild.valid(x, y))
                continue;
            ++alle;
            const QColor c = bild.pixelColor(x, y);
            const bool dunkel = c.red() < 80 && c.green() < 80 && c.blue() < 80;
            const bool weiss = c.red() > 250 && c.green() > 250 && c.blue() > 250;
            karte += !dunkel && !weiss ? 1 : 0;
        }
    }
    return alle > 0 && karte * 10 >= alle * 7;
}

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
    const QString ordner = qEnvironmentVariable("HELM_SCREENSHOT_DIR");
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
