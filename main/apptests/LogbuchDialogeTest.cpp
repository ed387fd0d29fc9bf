// The dialogs over the logbook window of the running demo: each one opened from the logbook's
// own buttons, closed by one Esc key stroke, leaves the logbook and the main window open; with
// the dialog open, a termination signal ends the program through its shut-down.
#include "FensterPruefung.h"
#include "Logbuchfenster.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "logbook/window/LogbuchLayout.h"
#include "main/shell/MainLayout.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

using apptest::Fenster;
using apptest::Ids;
using apptest::LaufendesProgramm;
using apptest::NeuesFenster;

struct Dialog {
    const char* name;
    int seite;   // the page button pressed first (1 nautical, 2 weather); 0: none
    int knopf;   // the menu button that opens the dialog; -1: the page's "Neu" button
};

std::ostream& operator<<(std::ostream& o, const Dialog& d) { return o << d.name; }

class LogbuchDialoge : public ::testing::TestWithParam<Dialog> {};

TEST_P(LogbuchDialoge, EscSchliesstNurDenDialog)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    const Dialog d = GetParam();
    const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
    LaufendesProgramm programm;
    ASSERT_TRUE(programm.Starten()) << programm.Fehler().toStdString();
    const QPoint boot = haupt.rect(QStringLiteral("pbKarte")).center();
    ASSERT_TRUE(apptest::WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500));

    // The logbook from the main menu.
    const std::optional<Fenster> logbuch = apptest::OeffneLogbuch(programm);
    ASSERT_TRUE(logbuch) << "no logbook window";

    // Its buttons, from the window's own layout.
    const zrm3logbuch::LogbuchLayoutErgebnis l = apptest::LogbuchLayoutVon(*logbuch);
    const QPoint ursprung = logbuch->rect.topLeft();
    const auto menueKnopf = [&](int i) { return ursprung + l.menu.topLeft() + l.knopf[static_cast<size_t>(i)].center(); };
    // The logbook's buttons are drawn (their picture holds still) before they are pressed. Only
    // the menu buttons and the row buttons count: the status box and the navigation label follow
    // the receiver's fixes all the time.
    std::vector<QRect> felder;
    for (const QRect& k : l.knopf)
        felder.push_back(k.translated(ursprung + l.menu.topLeft()));
    felder.push_back(l.knopfZeile.translated(ursprung));
    const auto knoepfe = [&] {
        const QImage bild = programm.Bild();
        int breite = 0, hoehe = 0;
        for (const QRect& f : felder) {
            breite = std::max(breite, f.width());
            hoehe += f.height();
        }
        QImage alle(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32);
        alle.fill(Qt::black);
        QPainter p(&alle);
        int y = 0;
        for (const QRect& f : felder) {
            p.drawImage(0, y, bild.copy(f));
            y += f.height();
        }
        return alle;
    };
    const auto ruhig = [&](const QImage& vorher) {
        QImage letztes;
        int gleich = 0;
        return apptest::WarteBis(
            [&] {
                const QImage jetzt = knoepfe();
                gleich = jetzt != vorher && jetzt == letztes ? gleich + 1 : 0;
                letztes = jetzt;
                return gleich >= 3;
            },
            60000, 300);
    };
    ASSERT_TRUE(ruhig(QImage()));
    if (d.seite > 0) {
        const QImage vorher = knoepfe();
        ASSERT_TRUE(programm.Klick(menueKnopf(d.seite)));
        // The page shows its row buttons once it is drawn.
        ruhig(vorher);
    }
    const QPoint oeffnen = d.knopf >= 0 ? menueKnopf(d.knopf)
                                        : ursprung + l.knopfZeile.topLeft() + l.zeilenknopfNeu.center();
    const std::vector<Fenster> vorher = programm.Fensterliste();
    ASSERT_TRUE(programm.Klick(oeffnen));
    const std::optional<Fenster> dialog = NeuesFenster(programm, Ids(vorher), 90000);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        programm.Bild().save(QStringLiteral("%1/logbuch-%2.png").arg(ordner, QLatin1String(d.name)));
    }
    ASSERT_TRUE(dialog) << "no dialog opened";
    std::cout << "logbook dialog " << d << ": " << dialog->Bezeichnung().toStdString() << std::endl;

    // A dialog that Esc did not close cannot be opened again: the case ends here.
    ASSERT_TRUE(apptest::EscSchliesstNur(programm, *dialog));
    ASSERT_TRUE(programm.Laeuft());
    // Opened again, and the program asked to end from outside.
    const QSet<qulonglong> wieder = Ids(programm.Fensterliste());
    ASSERT_TRUE(programm.Klick(oeffnen));
    ASSERT_TRUE(NeuesFenster(programm, wieder, 90000)) << "the dialog did not open again";
    EXPECT_TRUE(apptest::EndetRegulaer(programm));
}

INSTANTIATE_TEST_SUITE_P(Dialoge, LogbuchDialoge,
                         ::testing::Values(Dialog{"Nautik", 1, -1}, Dialog{"Wetter", 2, -1},
                                           Dialog{"Filmstart", 0, 5}, Dialog{"Statistik", 0, 6},
                                           Dialog{"Service", 0, 8}),
                         [](const ::testing::TestParamInfo<Dialog>& i) { return std::string(i.param.name); });

}  // namespace
