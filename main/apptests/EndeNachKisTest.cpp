// "Ende" after the inland information window acts at the first press, on a slow machine too
// (there the window is still refreshing when the skipper presses): the boat under way on the
// canal trip, the window opened from the menu, an object chosen, "ZUR KARTE" pressed (it takes no
// position over in navigation) and the window left by its door button, then "Ende" pressed as soon
// as the window is gone: the quit question comes, every time.
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "KisFenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include <QFile>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::Fenster;
using apptest::LaufendesProgramm;

TEST(EndeNachKis, FragtBeimErstenDruck)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    LaufendesProgramm programm;
    LaufendesProgramm::Optionen o;
    o.langsam = true;
    // The trip thirty times as fast: the boat is under way at once and the chart follows it.
    o.empfaengerOptionen = {QStringLiteral("--speed"), QStringLiteral("30")};
    ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
    const helmshell::MainLayout& layout = apptest::Hauptlayout();
    const QPoint mitte = layout.rect(QStringLiteral("pbKarte")).center();
    ASSERT_TRUE(apptest::WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), mitte); }, 180000, 500))
        << "no ship on the chart";
    const QPoint ende = apptest::ZellenMitte(layout, QStringLiteral("cmdEnde"), 0);

    for (int versuch = 1; versuch <= 8; ++versuch) {
        SCOPED_TRACE(versuch);
        const std::vector<Fenster> hauptfenster = programm.Fensterliste();
        ASSERT_TRUE(programm.Klick(apptest::ZellenMitte(layout, QStringLiteral("cmdMob"), 0)));
        const std::optional<Fenster> kis = apptest::NeuesFenster(programm, apptest::Ids(hauptfenster), 90000);
        ASSERT_TRUE(kis && kis->name == QStringLiteral("Kanal Info System")) << "no inland information window";
        ASSERT_TRUE(apptest::WarteBis([&] { return apptest::LetzteGelbeZeile(programm.Bild(), *kis).has_value(); },
                                      60000, 500));
        ASSERT_TRUE(programm.Klick(*apptest::LetzteGelbeZeile(programm.Bild(), *kis)));
        ASSERT_TRUE(programm.Klick(apptest::KisKnopf(*kis, "fpRefBack")));
        // The door button, and "Ende" as soon as the window has gone from the screen (while it
        // still stands there, a press at that place is a press on the window itself).
        ASSERT_TRUE(programm.Klick(apptest::KisKnopf(*kis, "fpBack")));
        ASSERT_TRUE(apptest::WarteBis([&] { return !apptest::Ids(programm.Fensterliste()).contains(kis->id); },
                                      60000, 20))
            << "the inland information window did not close";
        ASSERT_TRUE(programm.Klick(ende));
        const std::optional<Fenster> frage = apptest::NeuesFenster(programm, apptest::Ids(hauptfenster), 60000);
        ASSERT_TRUE(frage) << "the first press of \"Ende\" after the inland information window did nothing";
        EXPECT_EQ(frage->name, QStringLiteral("Programm beenden"));
        // Answered No: the program goes on.
        ASSERT_TRUE(apptest::EscSchliesstNur(programm, *frage));
    }
}

}  // namespace
