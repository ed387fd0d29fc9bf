// Every title, label and button text of every window of the running demo can be read whole, on
// a screen of 1024 x 768 and of 1920 x 1200: the program reports, for each shown window, where
// the letters of each text stand and what room they have (measured the way each control draws
// them); the walk opens every window that the menu column reaches, in every mode, and the
// windows and states behind them that hold the longest texts, and fails on a text that does not
// fit its room, is covered by another part of the window, runs into the field beside it or was
// cut short with an ellipsis.
#include "FensterPruefung.h"
#include "LaufendesProgramm.h"
#include "Hauptmenue.h"
#include "MenuFensterTabelle.h"
#include "SchiffsMarke.h"
#include "TextraumBericht.h"

#include "logbook/window/LogbuchLayout.h"
#include "main/shell/MainLayout.h"

#include <QDir>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <algorithm>
#include <optional>
#include <string>

namespace {

using apptest::BerichtText;
using apptest::Fenster;
using apptest::LaufendesProgramm;
using apptest::WarteBis;

using apptest::Modus;
using apptest::Name;
using apptest::Oeffnet;

// The walk opens "Route laden" before the cell that stores the route: by then a route is loaded.
const std::vector<Oeffnet> kMenuFenster = apptest::FensterDerZellen(true);

class FensterTexte : public ::testing::TestWithParam<QSize> {
protected:
    QSize groesse() const { return GetParam(); }
    QString groessenName() const { return QStringLiteral("%1x%2").arg(groesse().width()).arg(groesse().height()); }

    bool Starten()
    {
        layout_ = helmshell::ComputeMainLayout(groesse());
        bericht_ = programm_.Ordner() + QStringLiteral("/textraum.tsv");
        LaufendesProgramm::Optionen o;
        o.bildschirm = groesse();
        o.umgebung << QStringLiteral("HELM_TEXTRAUM=") + bericht_;
        if (!programm_.Starten(o))
            return false;
        // Ready once the receiver's fixes are in: the ship is drawn on the chart.
        const QPoint boot = layout_.rect(QStringLiteral("pbKarte")).center();
        return WarteBis([&] { return apptest::MarkiertBei(programm_.Bild(), boot); }, 120000, 500);
    }

    qulonglong Hauptfenster() const
    {
        for (const Fenster& f : programm_.Fensterliste())
            if (f.name == QLatin1String(LaufendesProgramm::kHauptfenster))
                return f.id;
        return 0;
    }

    // Every text of the window fits its room; the picture of the screen goes into HELM_SHOTS.
    void Pruefe(qulonglong fenster, const QString& wo)
    {
        SCOPED_TRACE(wo.toStdString());
        const std::optional<std::vector<BerichtText>> texte = apptest::TexteWennRuhig(bericht_, fenster, 60000);
        ASSERT_TRUE(texte) << "the window is not in the program's report";
        ++gepruefte_;
        const QString ordner = qEnvironmentVariable("HELM_SHOTS");
        if (!ordner.isEmpty()) {
            QDir().mkpath(ordner);
            QString datei = QStringLiteral("texte-%1-%2").arg(groessenName(), wo);
            for (QChar& c : datei)
                if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
                    c = QLatin1Char('_');
            programm_.Bild().save(ordner + QLatin1Char('/') + datei + QStringLiteral(".png"));
        }
        for (const BerichtText& t : *texte) {
            const bool gekuerzt = t.text.contains(QChar(0x2026));
            if (!t.passt || gekuerzt)
                ADD_FAILURE() << (gekuerzt ? "cut short: " : "no room: ") << t.zeile.toStdString();
        }
        std::cout << groessenName().toStdString() << " " << wo.toStdString() << ": " << texte->size() << " texts"
                  << std::endl;
    }

    // Waits for a window that was not there before the action, and checks its caption.
    std::optional<Fenster> Oeffne(const std::function<bool()>& tun, const char* titel)
    {
        const QSet<qulonglong> vorher = apptest::Ids(programm_.Fensterliste());
        if (!tun()) {
            ADD_FAILURE() << "no press for \"" << titel << "\"";
            return std::nullopt;
        }
        const std::optional<Fenster> f = apptest::NeuesFenster(programm_, vorher, 90000);
        if (f)
            EXPECT_EQ(f->Bezeichnung().toStdString(), titel);
        else
            ADD_FAILURE() << "no window \"" << titel << "\" opened";
        return f;
    }
    // A point of the chart, from its middle (where the boat is).
    QPoint Karte(int dx, int dy) const { return layout_.rect(QStringLiteral("pbKarte")).center() + QPoint(dx, dy); }
    // Presses a cell of the menu column.
    bool Menu(const char* knopf, int zelle)
    {
        return programm_.Klick(apptest::ZellenMitte(layout_, QString::fromLatin1(knopf), zelle));
    }
    void Tasten(const QString& text)
    {
        for (const QChar c : text)
            programm_.Taste(c == QLatin1Char('.') ? QStringLiteral("period") : QString(c));
    }
    // The window closes by one Esc stroke, or by the text of its button.
    void Zu(const Fenster& f, const char* knopf = nullptr)
    {
        if (knopf)
            ASSERT_TRUE(KlickAufText(f.id, QString::fromUtf8(knopf))) << "no button " << knopf;
        else
            ASSERT_TRUE(programm_.Taste(QStringLiteral("Escape"), f.id));
        ASSERT_TRUE(WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(f.id); }, 30000))
            << f.Bezeichnung().toStdString() << " did not close";
    }

    // The logbook on the demo trip's day: its four pages with their grids, and the dialogs of
    // its buttons.
    void Logbuch()
    {
        SCOPED_TRACE("Logbuch");
        const std::optional<Fenster> log = Oeffne([&] { return Menu("cmdLogbuch", 0); }, "Logbuch");
        ASSERT_TRUE(log);
        zrm3logbuch::LogbuchLayoutEingabe e;
        e.breite = log->rect.width();
        e.hoehe = log->rect.height();
        e.bildschirmBreite = groesse().width();
        const zrm3logbuch::LogbuchLayoutErgebnis l = zrm3logbuch::LayoutLogbuch(e);
        const auto knopf = [&](int i) {
            return log->rect.topLeft() + l.menu.topLeft() + l.knopf[static_cast<size_t>(i)].center();
        };
        const QPoint neu = log->rect.topLeft() + l.knopfZeile.topLeft() + l.zeilenknopfNeu.center();
        ASSERT_TRUE(apptest::TexteWennRuhig(bericht_, log->id, 60000));
        // The day of the demo trip, typed into the date field.
        ASSERT_TRUE(programm_.Klick(log->rect.topLeft() + l.menu.topLeft() + l.datum.center()));
        programm_.Taste(QStringLiteral("ctrl+a"));
        Tasten(QStringLiteral("20.06.2026"));
        programm_.Taste(QStringLiteral("Return"));
        const char* seiten[] = {"Nautik", "Wetter", "Technik", "Ereignisse"};
        for (int s = 0; s < 4; ++s) {
            ASSERT_TRUE(programm_.Klick(knopf(s + 1)));
            QThread::msleep(1500);
            Pruefe(log->id, QStringLiteral("Logbuch %1").arg(QLatin1String(seiten[s])));
            if (s < 2) {
                const std::optional<Fenster> d = Oeffne([&] { return programm_.Klick(neu); }, s == 0 ? "Nautischer Logbucheintrag" : "Logbuch Wettereintrag");
                if (d) {
                    Pruefe(d->id, QStringLiteral("Logbuch %1 neuer Eintrag").arg(QLatin1String(seiten[s])));
                    Zu(*d);
                }
            }
        }
        for (const std::pair<int, const char*> b : {std::pair{5, "Filmstart"}, std::pair{6, "Törnstatistik"},
                                                    std::pair{8, "Logbuch: Auswahl und Yachtdaten"}}) {
            const char* titel = b.second;
            const std::optional<Fenster> d = Oeffne([&] { return programm_.Klick(knopf(b.first)); }, titel);
            if (d) {
                Pruefe(d->id, QStringLiteral("Logbuch %1").arg(QString::fromUtf8(titel)));
                Zu(*d);
            }
        }
        Zu(*log);
    }

    // The cross bearing with two bearing points at an acute angle: the warning shows.
    void Kreuzpeilung()
    {
        SCOPED_TRACE("Kreuzpeilung");
        ASSERT_TRUE(Menu("cmdKreuzpeilung", 0));
        QThread::msleep(1500);
        const qulonglong haupt = Hauptfenster();
        const auto option = [&](int i) {
            const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
            for (const BerichtText& t : b ? b->Von(haupt) : std::vector<BerichtText>{})
                if (t.ort.endsWith(QStringLiteral("optPeilPkt(%1)").arg(i)))
                    return QPoint(t.flaeche.left() - 10, t.flaeche.center().y());
            return QPoint();
        };
        QPoint zwei;
        ASSERT_TRUE(WarteBis([&] { return !(zwei = option(1)).isNull(); }, 30000))
            << "no cross-bearing panel; windows " << apptest::Liste(programm_.Fensterliste());
        ASSERT_TRUE(programm_.Klick(Karte(-160, -90)));
        QThread::msleep(1000);
        ASSERT_TRUE(programm_.Klick(zwei));
        ASSERT_TRUE(programm_.Klick(Karte(160, -90)));
        QThread::msleep(1500);
        Pruefe(haupt, QStringLiteral("Navigation Kreuzpeilung"));
        const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
        const std::vector<BerichtText> texte = b ? b->Von(haupt) : std::vector<BerichtText>{};
        EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [](const BerichtText& t) {
            return t.text.startsWith(QStringLiteral("Sie peilen in einem spitzen Winkel"));
        })) << "no acute-angle warning";
        ASSERT_TRUE(Menu("cmdKreuzpeilung", 0));
        QThread::msleep(1000);
    }

    // The inland planning window with two points taken from the chart, and the window that
    // stores the planned route.
    void Routenplanung(const Fenster& planung)
    {
        SCOPED_TRACE("Routen-Planung");
        Fenster jetzt = planung;
        for (const int dx : {0, 120}) {
            ASSERT_TRUE(KlickAufText(jetzt.id, QStringLiteral("KARTE")));
            ASSERT_TRUE(WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(jetzt.id); }, 30000));
            const std::optional<Fenster> wieder =
                Oeffne([&] { return programm_.Klick(Karte(dx, -dx)); }, "Routen-Planung");
            ASSERT_TRUE(wieder);
            jetzt = *wieder;
        }
        Pruefe(jetzt.id, QStringLiteral("Planung Routen-Planung zwei Punkte"));
        const std::optional<Fenster> speichern =
            Oeffne([&] { return KlickAufText(jetzt.id, QStringLiteral("SPEICHERN")); }, "geplante Route speichern");
        ASSERT_TRUE(speichern);
        Pruefe(speichern->id, QStringLiteral("Planung geplante Route speichern"));
        Zu(*speichern, "Zurück");
        Zu(jetzt);
    }

    // The route list with a stored route chosen, loaded as the sea route.
    void RouteLaden(const Fenster& liste)
    {
        SCOPED_TRACE("Route laden");
        ASSERT_TRUE(KlickAufText(liste.id, QStringLiteral("Kieler Förde - Eckernförde")));
        QThread::msleep(1500);
        Pruefe(liste.id, QStringLiteral("Routenplanung Route laden gewählt"));
        ASSERT_TRUE(KlickAufText(liste.id, QStringLiteral("Laden")));
        QThread::msleep(1500);
        Zu(liste);
    }

    // The inland information system with its locks shown, a lock's details and its times.
    void Schleuse(const Fenster& kis)
    {
        SCOPED_TRACE("Schleuse");
        ASSERT_TRUE(KlickAufText(kis.id, QStringLiteral("Schleusen"), true));
        QThread::msleep(1000);
        ASSERT_TRUE(KlickAufText(kis.id, QStringLiteral("Große Schleuse Brunsbüttel")));
        QThread::msleep(1500);
        Pruefe(kis.id, QStringLiteral("Navigation Kanal Info System Schleusen"));
        const std::optional<Fenster> details =
            Oeffne([&] { return KlickAufText(kis.id, QStringLiteral("DETAILS")); }, "Schleusen");
        ASSERT_TRUE(details);
        Pruefe(details->id, QStringLiteral("Navigation Kanal Info System Schleuse"));
        const std::optional<Fenster> zeiten =
            Oeffne([&] { return KlickAufText(details->id, QStringLiteral("Betriebszeiten")); }, "Betriebszeiten");
        if (zeiten) {
            Pruefe(zeiten->id, QStringLiteral("Navigation Kanal Info System Betriebszeiten"));
            Zu(*zeiten);
        }
        Zu(*details);
        // The search page and its radius search.
        ASSERT_TRUE(KlickAufText(kis.id, QStringLiteral("SUCHE")));
        QThread::msleep(1500);
        Pruefe(kis.id, QStringLiteral("Navigation Kanal Info System Suche"));
        const std::optional<Fenster> umkreis =
            Oeffne([&] { return KlickAufText(kis.id, QStringLiteral("Umkreis-Suche")); }, "Umkreis-Suche");
        if (umkreis) {
            Pruefe(umkreis->id, QStringLiteral("Navigation Kanal Info System Umkreis-Suche"));
            Zu(*umkreis, "Abbrechen");
        }
    }

    // Dead reckoning from the satellite window: its start dialog and its panel on the chart.
    void Koppelnavigation(const Fenster& satelliten)
    {
        SCOPED_TRACE("Koppelnavigation");
        const std::optional<Fenster> start = Oeffne(
            [&] { return KlickAufText(satelliten.id, QStringLiteral("Koppelnavigation")); }, "Positionseingabe");
        ASSERT_TRUE(start);
        Pruefe(start->id, QStringLiteral("Navigation Koppelnavigation Start"));
        ASSERT_TRUE(KlickAufText(start->id, QStringLiteral("OK")));
        ASSERT_TRUE(WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(satelliten.id); }, 30000));
        QThread::msleep(1500);
        const qulonglong haupt = Hauptfenster();
        Pruefe(haupt, QStringLiteral("Navigation Koppelnavigation"));
        ASSERT_TRUE(KlickAufText(haupt, QStringLiteral("Ende"), false, QStringLiteral("cmdKoppelNav_Ende")));
        QThread::msleep(2000);
    }

    // The open port list of the GPS settings: each entry whole.
    void Portliste(const Fenster& nmea)
    {
        SCOPED_TRACE("Schnittstelle");
        const std::optional<apptest::Textbericht> vorher = apptest::LiesTextbericht(bericht_);
        ASSERT_TRUE(vorher);
        QString port;
        for (const BerichtText& t : vorher->Von(nmea.id))
            if (t.art == QLatin1String("Liste") && t.text.startsWith(QLatin1String("COM ")))
                port = t.text;
        ASSERT_FALSE(port.isEmpty());
        ASSERT_TRUE(KlickAufText(nmea.id, port));
        // The list opens as a window of its own.
        qulonglong liste = 0;
        WarteBis(
            [&] {
                const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
                for (const Fenster& f : b ? b->fenster : std::vector<Fenster>{})
                    if (!vorher->Hat(f.id))
                        liste = f.id;
                return liste != 0;
            },
            30000);
        ASSERT_NE(liste, 0u) << "the list did not open";
        Pruefe(liste, QStringLiteral("Schatztruhe NMEA-Einstellungen Schnittstelle"));
        // Closed by a click on the entry it shows.
        const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
        for (const Fenster& f : b ? b->fenster : std::vector<Fenster>{})
            if (f.id == liste)
                for (const BerichtText& t : b->Von(liste))
                    if (t.text == port)
                        programm_.Klick(f.rect.topLeft() + t.raum.center());
        ASSERT_TRUE(WarteBis(
            [&] {
                const std::optional<apptest::Textbericht> n = apptest::LiesTextbericht(bericht_);
                return n && !n->Hat(liste);
            },
            30000));
    }

    // Opens the window of a cell, checks it and closes it again as that window closes.
    void Zelle(const Oeffnet& o)
    {
        const QString wo = QStringLiteral("%1 %2[%3] %4")
                               .arg(QLatin1String(Name(o.modus)), QLatin1String(o.knopf))
                               .arg(o.zelle)
                               .arg(QString::fromUtf8(o.fenster));
        SCOPED_TRACE(wo.toStdString());
        const std::vector<Fenster> anfang = programm_.Fensterliste();
        ASSERT_TRUE(programm_.Klick(apptest::ZellenMitte(layout_, QString::fromLatin1(o.knopf), o.zelle)));
        const std::optional<Fenster> f = apptest::NeuesFenster(programm_, apptest::Ids(anfang), 90000);
        ASSERT_TRUE(f) << "no window opened";
        EXPECT_EQ(f->Bezeichnung().toStdString(), o.fenster);
        Pruefe(f->id, wo);
        // The windows that hold the longest texts once they are used.
        const QString titel = QString::fromUtf8(o.fenster);
        if (titel == QLatin1String("NMEA-Einstellungen"))
            Portliste(*f);
        if (titel == QLatin1String("Kanal Info System") && o.modus == Modus::Navigation)
            Schleuse(*f);
        if (titel == QLatin1String("Satelliteninformation")) {
            Koppelnavigation(*f);
            return;
        }
        if (titel == QLatin1String("Routen-Planung")) {
            Routenplanung(*f);
            return;
        }
        if (titel == QLatin1String("Route laden")) {
            RouteLaden(*f);
            return;
        }
        if (o.esc == apptest::Esc::Bleibt) {
            // Ended by its own buttons only: the cancel button.
            ASSERT_TRUE(KlickAufText(f->id, QStringLiteral("Abbrechen"))) << "no cancel button";
            ASSERT_TRUE(WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(f->id); }, 30000));
        } else {
            ASSERT_TRUE(apptest::EscSchliesstNur(programm_, *f, o.esc, anfang));
        }
    }

    // A click on the middle of a text that the window shows (a button's caption, an entry),
    // found by its text (without access-key marks; with `anfang` by its beginning) and, when
    // given, by a part of its place's name. The report may need a moment to show a new text.
    bool KlickAufText(qulonglong fenster, const QString& text, bool anfang = false, const QString& ort = {})
    {
        return apptest::KlickAufBerichtText(programm_, bericht_, fenster, text, anfang, ort);
    }
    std::optional<Fenster> FensterMitId(qulonglong id) const
    {
        for (const Fenster& f : programm_.Fensterliste())
            if (f.id == id)
                return f;
        return std::nullopt;
    }

    bool InModus(Modus von, Modus nach)
    {
        const auto wechsel = [&](const char* knopf, int zelle) {
            return apptest::MenueWechsel(programm_, layout_, QString::fromLatin1(knopf), zelle);
        };
        // Back to navigation first, then on to the mode.
        switch (von) {
        case Modus::Navigation: break;
        case Modus::Schatztruhe:
        case Modus::Planung:
            if (!wechsel("cmdEnde", 0)) return false;
            break;
        case Modus::Routenplanung:
            if (!wechsel("cmdEnde", 0) || !wechsel("cmdEnde", 0)) return false;
            break;
        }
        switch (nach) {
        case Modus::Navigation: return true;
        case Modus::Schatztruhe: return wechsel("cmdSchatztruhe", 0);
        case Modus::Planung: return wechsel("cmdPlanung", 0);
        case Modus::Routenplanung: return wechsel("cmdPlanung", 0) && wechsel("cmdPlanfkt", 1);
        }
        return false;
    }

    LaufendesProgramm programm_;
    helmshell::MainLayout layout_;
    QString bericht_;
    int gepruefte_ = 0;
};

TEST_P(FensterTexte, JederTextJedesFenstersHatSeinenRaum)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    ASSERT_TRUE(Starten()) << programm_.Fehler().toStdString();
    const qulonglong haupt = Hauptfenster();
    ASSERT_NE(haupt, 0u);

    Modus jetzt = Modus::Navigation;
    for (Modus m : {Modus::Navigation, Modus::Schatztruhe, Modus::Planung, Modus::Routenplanung}) {
        ASSERT_TRUE(InModus(jetzt, m)) << Name(m) << " did not come up";
        jetzt = m;
        Pruefe(haupt, QString::fromLatin1(Name(m)));
        for (const Oeffnet& o : kMenuFenster)
            if (o.modus == m)
                Zelle(o);
        if (m == Modus::Navigation) {
            Logbuch();
            Kreuzpeilung();
        }
    }
    // Back in navigation with the loaded route: the course pilot shows its name.
    ASSERT_TRUE(InModus(jetzt, Modus::Navigation));
    ASSERT_TRUE(Menu("cmdKurspilot", 0));
    QThread::msleep(3000);
    Pruefe(haupt, QStringLiteral("Navigation Kurspilot mit Route"));
    ASSERT_TRUE(Menu("cmdRouteWPEdit", 0));
    QThread::msleep(2000);
    Pruefe(haupt, QStringLiteral("Navigation Routeninformation"));
    std::cout << groessenName().toStdString() << ": " << gepruefte_ << " windows and states" << std::endl;
    EXPECT_TRUE(apptest::EndetRegulaer(programm_));
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, FensterTexte, ::testing::Values(QSize(1024, 768), QSize(1920, 1200)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
