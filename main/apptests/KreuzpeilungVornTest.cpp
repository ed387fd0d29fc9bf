// The cross bearing and the route information share their place beside the menu column. With
// an active route and the route information shown, the cross bearing opened after it stands in
// front and whole: its panel looks as it looks alone. Switched on after the cross bearing, the
// route information stands in front in its turn.
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include <QDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::LaufendesProgramm;

constexpr double kLg = 9.0 + 7.8664 / 60.0, kBg = 53.0 + 53.3330 / 60.0;

// The share of pixels in which two pictures of one size differ.
double Unterschied(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int anders = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            anders += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return double(anders) / (a.width() * a.height());
}

TEST(KreuzpeilungVorn, DasZuletztGeoeffneteFeldStehtVorn)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    LaufendesProgramm programm;
    ASSERT_TRUE(programm.StartenRuhend(kLg, kBg)) << programm.Fehler().toStdString();
    apptest::BootAufDemSchirm boot;
    ASSERT_TRUE(apptest::WarteAufBoot(programm, kLg, kBg, 120000, &boot)) << apptest::Beschreibung(boot);

    const helmshell::MainLayout& layout = apptest::Hauptlayout();
    const QRect kreuz = layout.rect(QStringLiteral("pbKreuzpeilung"));
    const QRect route = layout.rect(QStringLiteral("pbRouteEdit")).adjusted(0, 0, 0, -1);   // 80 high with a route
    ASSERT_TRUE(kreuz.intersects(route));
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    const auto bild = [&](const char* name) {
        const QImage b = programm.Bild();
        if (!ordner.isEmpty()) {
            QDir().mkpath(ordner);
            b.save(QStringLiteral("%1/%2.png").arg(ordner, QLatin1String(name)));
        }
        return b;
    };
    const auto klick = [&](const char* knopf, int zelle) {
        return programm.Klick(apptest::ZellenMitte(layout, QString::fromLatin1(knopf), zelle))
               && programm.WarteAufRuhe(2000, 60000);
    };

    // The cross bearing alone.
    ASSERT_TRUE(klick("cmdKreuzpeilung", 0));
    const QImage kreuzAllein = bild("kreuzpeilung-allein").copy(kreuz);
    ASSERT_TRUE(klick("cmdKreuzpeilung", 0));

    // A route of two points, appended by clicks on the chart in route editing.
    ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanung"), 0));
    ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanfkt"), 1));
    ASSERT_TRUE(klick("cmdRouten", 1));
    const QPoint mitte = layout.rect(QStringLiteral("pbKarte")).center();
    for (const QPoint p : {mitte + QPoint(150, -100), mitte + QPoint(350, -150)}) {
        ASSERT_TRUE(programm.Klick(p));
        ASSERT_TRUE(programm.WarteAufRuhe(2000, 60000));
    }
    ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdEnde"), 0));
    ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdEnde"), 0));

    // The route information alone, with the route's buttons.
    ASSERT_TRUE(klick("cmdRouteWPEdit", 0));
    const QImage routeAllein = bild("routeninfo-allein").copy(route);

    // The cross bearing opened over it.
    ASSERT_TRUE(klick("cmdKreuzpeilung", 0));
    const double k = Unterschied(bild("kreuzpeilung-vor-routeninfo").copy(kreuz), kreuzAllein);
    EXPECT_LT(k, 0.002) << "the cross bearing is not whole in front of the route information: " << k * 100
                        << " % of its pixels differ from the panel alone";

    // The route information switched off and on: now it stands in front.
    ASSERT_TRUE(klick("cmdRouteWPEdit", 0));
    ASSERT_TRUE(klick("cmdRouteWPEdit", 0));
    const double r = Unterschied(bild("routeninfo-vor-kreuzpeilung").copy(route), routeAllein);
    EXPECT_LT(r, 0.002) << "the route information is not whole in front of the cross bearing: " << r * 100
                        << " % of its pixels differ from the panel alone";
    std::cout << "cross bearing differs in " << k * 100 << " %, route information in " << r * 100 << " %\n";
}

}  // namespace
