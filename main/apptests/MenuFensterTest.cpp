// Every cell of the menu column in every mode, pressed on the real window of the running demo
// (its receiver at rest in the Brunsbüttel lock, so that the program comes to rest when nothing
// more happens). A cell that opens a window: the window shows, a whole Esc key stroke (press and
// release) closes it and nothing else (the main window and every other window stay); opened
// again, a termination signal ends the program through its shut-down (the settings are written,
// the exit code is 0). A cell that opens no window has opened none once the program is at rest.
#include "LaufendesProgramm.h"
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "MenuFensterTabelle.h"
#include "SchiffsMarke.h"

#include "main/shell/MainLayout.h"
#include "main/shell/MenuState.h"
#include "support/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>

namespace {

using apptest::Fenster;
using apptest::Ids;
using apptest::NeuesFenster;
using apptest::LaufendesProgramm;
using apptest::WarteBis;

using apptest::Modus;
using apptest::Name;

struct Zelle {
    Modus modus;
    std::string knopf;
    int zelle;
    std::string fenster;   // the caption of the window the cell opens; empty: none
    apptest::Esc esc = apptest::Esc::Schliesst;   // what Esc does to that window
};

std::ostream& operator<<(std::ostream& o, const Zelle& z)
{
    return o << Name(z.modus) << " " << z.knopf << "[" << z.zelle << "]";
}

using apptest::ZellenMitte;

constexpr double kLg = 9.0 + 7.8664 / 60.0, kBg = 53.0 + 53.3330 / 60.0;

// The cells of every mode, as the menu state shows them, with the window each one opens.
std::vector<Zelle> Zellen();

class MenuFenster : public ::testing::TestWithParam<Zelle> {
protected:
    const helmshell::MainLayout layout_ = helmshell::ComputeMainLayout(QSize(1920, 1200));

    bool Wechsel(LaufendesProgramm& p, const char* knopf, int zelle)
    {
        return apptest::MenueWechsel(p, QString::fromLatin1(knopf), zelle);
    }
    // The program is ready for the menu once the receiver's fixes are in: the ship is drawn at
    // its fix on the chart.
    bool Bereit(LaufendesProgramm& p) { return apptest::WarteAufBoot(p, kLg, kBg, 120000); }
    bool InModus(LaufendesProgramm& p, Modus m)
    {
        switch (m) {
        case Modus::Navigation: return true;
        case Modus::Schatztruhe: return Wechsel(p, "cmdSchatztruhe", 0);
        case Modus::Planung: return Wechsel(p, "cmdPlanung", 0);
        case Modus::Routenplanung: return Wechsel(p, "cmdPlanung", 0) && Wechsel(p, "cmdPlanfkt", 1);
        }
        return false;
    }
};

TEST_P(MenuFenster, EscSchliesstNurDiesesFensterUndDasEndeVonAussenGelingt)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    const Zelle z = GetParam();
    LaufendesProgramm programm;
    ASSERT_TRUE(programm.StartenRuhend(kLg, kBg)) << programm.Fehler().toStdString();
    ASSERT_TRUE(Bereit(programm)) << "no ship on the chart";
    ASSERT_TRUE(InModus(programm, z.modus)) << "the mode did not come up";
    const std::vector<Fenster> anfang = programm.Fensterliste();
    const QSet<qulonglong> vorher = Ids(anfang);
    ASSERT_TRUE(programm.HauptfensterDa());

    const QPoint punkt = ZellenMitte(layout_, QString::fromStdString(z.knopf), z.zelle);
    ASSERT_TRUE(programm.Klick(punkt));
    // A window may take its time on a loaded machine; a cell without one is judged once the
    // program is at rest, whatever it was doing meanwhile.
    if (z.fenster.empty()) {
        EXPECT_TRUE(programm.WarteAufRuhe()) << "the program did not come to rest";
    }
    const std::optional<Fenster> fenster = NeuesFenster(programm, vorher, z.fenster.empty() ? 0 : 90000);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        programm.Bild().save(QStringLiteral("%1/menu-%2-%3-%4.png")
                                 .arg(ordner, QLatin1String(Name(z.modus)), QString::fromStdString(z.knopf))
                                 .arg(z.zelle));
    }
    std::cout << "cell " << z << ": " << (fenster ? fenster->Bezeichnung().toStdString() : std::string("-"))
              << std::endl;
    if (z.fenster.empty()) {
        EXPECT_FALSE(fenster) << "opened \"" << fenster->Bezeichnung().toStdString() << "\"";
    } else {
        ASSERT_TRUE(fenster) << "no window \"" << z.fenster << "\" opened";
        EXPECT_EQ(fenster->Bezeichnung().toStdString(), z.fenster);

        // Esc, a whole key stroke, closes that window and nothing else.
        const ::testing::AssertionResult zu = apptest::EscSchliesstNur(programm, *fenster, z.esc, anfang);
        EXPECT_TRUE(zu);
        ASSERT_TRUE(programm.Laeuft()) << programm.Ausgabe().toStdString();

        // Opened again, the window is there when the program is asked to end from outside.
        if (zu && z.esc != apptest::Esc::Bleibt) {
            const QSet<qulonglong> wieder = Ids(programm.Fensterliste());
            ASSERT_TRUE(programm.Klick(punkt));
            const std::optional<Fenster> nochmal = NeuesFenster(programm, wieder, 90000);
            ASSERT_TRUE(nochmal) << "\"" << z.fenster << "\" did not open again";
        }
    }
    EXPECT_TRUE(apptest::EndetRegulaer(programm));
}

std::vector<Zelle> Zellen()
{
    // The window each cell opens (by its caption); cells left out of the table open none. Each
    // cell is tried on a fresh start, where no route is loaded.
    const std::vector<apptest::Oeffnet> fenster = apptest::FensterDerZellen(false);
    std::vector<Zelle> zellen;
    const helmshell::MainLayout layout = helmshell::ComputeMainLayout(QSize(1920, 1200));
    for (Modus m : {Modus::Navigation, Modus::Schatztruhe, Modus::Planung, Modus::Routenplanung}) {
        helmshell::MenuStateInputs in;
        in.fixValid = in.blnGPSFix = true;
        in.blnSchatztruheMenue = m == Modus::Schatztruhe;
        in.intBetriebsart = m == Modus::Planung || m == Modus::Routenplanung ? 1 : 0;
        in.intPlanModus = m == Modus::Routenplanung ? 3 : 0;
        for (const auto& [name, sichtbar] : helmshell::ComputeMenuState(in).visible) {
            const helmshell::LayoutPlace* p = layout.find(name);
            if (!sichtbar || !p || p->columns == 0)
                continue;
            for (int c = 0; c < p->columns * p->rows; ++c) {
                Zelle zelle{m, name.toStdString(), c, {}};
                for (const apptest::Oeffnet& o : fenster)
                    if (o.modus == m && name == QLatin1String(o.knopf) && o.zelle == c)
                        zelle.fenster = o.fenster, zelle.esc = o.esc;
                zellen.push_back(zelle);
            }
        }
    }
    return zellen;
}

INSTANTIATE_TEST_SUITE_P(AlleZellen, MenuFenster, ::testing::ValuesIn(Zellen()),
                         [](const ::testing::TestParamInfo<Zelle>& i) {
                             std::string n = std::string(Name(i.param.modus)) + "_" + i.param.knopf + "_"
                                             + std::to_string(i.param.zelle);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

}  // namespace
