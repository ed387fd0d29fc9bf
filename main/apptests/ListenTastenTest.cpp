// The drop-down lists of the running demo's windows, opened from the keyboard as a skipper opens
// them (F4 on the list that has the focus, Tab to the next control): on an open list Esc closes
// only the list, and Return picks its entry and closes only the list. Neither closes the window
// nor runs its OK button (no message, the settings file as it was); a whole Esc key stroke then
// closes the window and nothing else.
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "main/shell/MainLayout.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace {

using apptest::Fenster;
using apptest::Ids;
using apptest::LaufendesProgramm;
using apptest::NeuesFenster;
using apptest::WarteBis;

// The windows once their list has held for a while (a key's release comes after its press, and
// a window that a key opens or closes takes a moment).
std::vector<Fenster> RuhigeListe(const LaufendesProgramm& p)
{
    std::vector<Fenster> liste;
    QSet<qulonglong> letzte;
    int gleich = 0;
    WarteBis(
        [&] {
            liste = p.Fensterliste();
            const QSet<qulonglong> jetzt = Ids(liste);
            gleich = jetzt == letzte ? gleich + 1 : 0;
            letzte = jetzt;
            return gleich >= 6;
        },
        20000, 250);
    return liste;
}

// What the lists of one window did.
struct Ergebnis {
    int listen = 0;                 // lists found and checked
    std::vector<std::string> fehler;
};

// Walks the window's controls with Tab, from the one that has the focus, until `erwartet` lists
// are found (at most `schritte` controls); where F4 opens a list, checks Esc and Return on it.
// `unveraendert` tells whether nothing was stored; `mussWaehlen`: the lists hold more than one
// entry, so Return has to show another one.
Ergebnis ListenPruefen(const LaufendesProgramm& p, const Fenster& fenster, const std::function<bool()>& unveraendert,
                       int erwartet, int schritte, bool mussWaehlen = true)
{
    Ergebnis e;
    const QSet<qulonglong> ohne = Ids(RuhigeListe(p));
    const auto bild = [&] { return p.Bild().copy(fenster.rect); };
    const auto fehler = [&](int nr, const std::string& was) {
        e.fehler.push_back("list " + std::to_string(nr) + ": " + was);
    };
    // The popup of a list opened by F4 (a window that was not there before), if any.
    const auto oeffne = [&]() -> std::optional<Fenster> {
        if (!p.Taste(QStringLiteral("F4")))
            return std::nullopt;
        std::optional<Fenster> neu;
        WarteBis(
            [&] {
                for (const Fenster& f : p.Fensterliste())
                    if (!ohne.contains(f.id))
                        neu = f;
                return neu.has_value();
            },
            1500, 150);
        return neu;
    };
    // After a key on the open list: the list is gone, the window is there, nothing else came.
    const auto nurDieListeZu = [&](int nr, const char* taste) {
        const std::vector<Fenster> danach = RuhigeListe(p);
        if (Ids(danach) == ohne)
            return true;
        if (!Ids(danach).contains(fenster.id))
            fehler(nr, std::string(taste) + " on the open list closed the window");
        else
            fehler(nr, std::string(taste) + " on the open list left: " + apptest::Liste(danach));
        return false;
    };
    for (int schritt = 0; schritt < schritte && e.fehler.empty() && e.listen < erwartet; ++schritt) {
        if (schritt > 0 && !p.Taste(QStringLiteral("Tab")))
            break;
        const QImage vorher = bild();
        std::optional<Fenster> popup = oeffne();
        if (!popup)
            continue;
        const int nr = ++e.listen;
        std::cout << "list " << nr << " at " << popup->rect.x() << "," << popup->rect.y() << " "
                  << popup->rect.width() << "x" << popup->rect.height() << std::endl;
        p.Taste(QStringLiteral("Escape"));
        if (!nurDieListeZu(nr, "Esc"))
            break;
        // Return picks the entry below the current one (or, at the end of the list, above it).
        bool gewaehlt = false;
        for (const char* richtung : {"Down", "Up"}) {
            if (!oeffne()) {
                fehler(nr, "the list did not open again");
                break;
            }
            p.Taste(QString::fromLatin1(richtung));
            p.Taste(QStringLiteral("Return"));
            if (!nurDieListeZu(nr, "Return"))
                break;
            if (!unveraendert()) {
                fehler(nr, "Return on the open list stored the settings");
                break;
            }
            if (bild() != vorher) {
                gewaehlt = true;
                break;
            }
        }
        if (e.fehler.empty() && !gewaehlt && mussWaehlen)
            fehler(nr, "Return on the open list picked no other entry");
    }
    return e;
}

class ListenTasten : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
            GTEST_SKIP() << "needs " << fehlt.toStdString();
        ASSERT_TRUE(programm.Starten()) << programm.Fehler().toStdString();
        const QPoint boot = apptest::Hauptlayout().rect(QStringLiteral("pbKarte")).center();
        ASSERT_TRUE(WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500))
            << "no ship on the chart";
    }
    // Presses a menu cell and waits for the window it opens.
    std::optional<Fenster> Oeffne(const char* knopf, int zelle)
    {
        const QSet<qulonglong> vorher = Ids(programm.Fensterliste());
        if (!programm.Klick(apptest::ZellenMitte(apptest::Hauptlayout(), QString::fromLatin1(knopf), zelle)))
            return std::nullopt;
        return NeuesFenster(programm, vorher, 90000);
    }
    bool Wechsel(const char* knopf, int zelle)
    {
        return apptest::MenueWechsel(programm, QString::fromLatin1(knopf), zelle);
    }
    void Bild(const QString& name)
    {
        const QString ordner = qEnvironmentVariable("HELM_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        programm.Bild().save(QStringLiteral("%1/listen-%2.png").arg(ordner, name));
    }

    LaufendesProgramm programm;
};

// The GPS settings of the information chest: the receiver list, "Schnittstelle" and the baud
// rate.
TEST_F(ListenTasten, GpsEinstellungen)
{
    ASSERT_TRUE(Wechsel("cmdSchatztruhe", 0)) << "the information chest's menu did not come up";
    const std::optional<Fenster> fenster = Oeffne("cmdSchatztruheFkt(1)", 2);
    ASSERT_TRUE(fenster) << "the GPS settings did not open";
    ASSERT_EQ(fenster->name, QStringLiteral("NMEA-Einstellungen"));
    const QByteArray ini = helmtest::readFileBytes(programm.Benutzerini());
    Bild(QStringLiteral("gps"));
    const Ergebnis e = ListenPruefen(
        programm, *fenster, [&] { return helmtest::readFileBytes(programm.Benutzerini()) == ini; }, 3, 30);
    for (const std::string& f : e.fehler)
        ADD_FAILURE() << f;
    EXPECT_EQ(e.listen, 3) << "the receiver, port and baud lists";
    ASSERT_TRUE(programm.Laeuft()) << programm.Ausgabe().toStdString();
    if (Ids(programm.Fensterliste()).contains(fenster->id)) {
        EXPECT_TRUE(apptest::EscSchliesstNur(programm, *fenster));
    }
    EXPECT_EQ(helmtest::readFileBytes(programm.Benutzerini()), ini) << "the settings were written";
    EXPECT_TRUE(programm.Laeuft());
}

// The source choice of the chart-set installation: its drive list. The window ends by its two
// buttons only; the keys on its open list leave it as it is.
TEST_F(ListenTasten, QuelleDerInstallation)
{
    ASSERT_TRUE(Wechsel("cmdSchatztruhe", 0)) << "the information chest's menu did not come up";
    const std::optional<Fenster> fenster = Oeffne("cmdSchatztruheFkt(1)", 0);
    ASSERT_TRUE(fenster) << "the source choice did not open";
    ASSERT_EQ(fenster->name, QStringLiteral("Einbindung von Verdant Haske - Kartensätzen"));
    Bild(QStringLiteral("quelle"));
    const Ergebnis e = ListenPruefen(programm, *fenster, [] { return true; }, 1, 12, false);
    for (const std::string& f : e.fehler)
        ADD_FAILURE() << f;
    EXPECT_EQ(e.listen, 1) << "the drive list";
    EXPECT_TRUE(Ids(programm.Fensterliste()).contains(fenster->id));
    EXPECT_TRUE(programm.Laeuft()) << programm.Ausgabe().toStdString();
}

}  // namespace
