// The pictures of the README, taken from the running demo as a skipper sees it (only when
// HELM_SHOTS names a folder; tools/screenshots.sh runs it): the chart at the boat, the tilted
// view, the demo trip's day in the logbook and the timetable of the demo's inland route. The
// receiver lies still in the canal, so that every run shows the same.
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "LaufendesProgramm.h"
#include "Logbuchfenster.h"
#include "TextraumBericht.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

using apptest::Fenster;
using apptest::LaufendesProgramm;
using apptest::WarteBis;

// In the canal east of Brunsbüttel, on the demo trip's track.
constexpr double kLg = 9.0 + 11.3199 / 60.0, kBg = 53.0 + 55.1545 / 60.0;

class Bildschirmfotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner_ = qEnvironmentVariable("HELM_SHOTS");
        if (ordner_.isEmpty())
            GTEST_SKIP() << "HELM_SHOTS not set";
        if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
            GTEST_SKIP() << "needs " << fehlt.toStdString();
        QDir().mkpath(ordner_);
        bericht_ = programm_.Ordner() + QStringLiteral("/textraum.tsv");
    }
    // The share of the pixels in which two pictures of one size differ (1 for other sizes).
    static double Unterschied(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size() || a.isNull())
            return 1.0;
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        qint64 n = 0;
        for (int r = 0; r < x.height(); ++r) {
            const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
            const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
            for (int c = 0; c < x.width(); ++c)
                n += p[c] != q[c] ? 1 : 0;
        }
        return double(n) / (double(x.width()) * x.height());
    }
    // One look at the chart, for a wait that the chart has changed from `vorher` (a tenth of its
    // pixels or more) and then holds still (all but a thousandth) for three looks in a row.
    struct Beobachtung {
        QImage vorher, letztes;
        bool bewegt = false;
        int gleich = 0, blicke = 0;
        bool Blick(const QImage& jetzt)
        {
            ++blicke;
            bewegt = bewegt || Unterschied(jetzt, vorher) >= 0.1;
            gleich = bewegt && Unterschied(jetzt, letztes) < 0.001 ? gleich + 1 : 0;
            letztes = jetzt;
            return gleich >= 3;
        }
    };
    QImage Karte() const { return programm_.Bild().copy(apptest::Hauptlayout().rect(QStringLiteral("pbKarte"))); }
    // Holds a view button down until the chart stops changing (the view's limit); false when it
    // did not change within twenty looks (the view stands at that limit already).
    bool HalteBisAnschlag(int zelle)
    {
        Beobachtung b;
        b.vorher = Karte();
        const bool gehalten = programm_.Halte(
            apptest::ZellenMitte(apptest::Hauptlayout(), QStringLiteral("pb3d"), zelle),
            [&] { return b.Blick(Karte()) || (!b.bewegt && b.blicke >= 20); }, 120000);
        return gehalten && b.bewegt;
    }
    // Presses a menu cell that changes the chart and waits until the chart holds still again.
    bool KarteWechseln(const QString& knopf, int zelle)
    {
        Beobachtung b;
        b.vorher = Karte();
        return programm_.Klick(apptest::ZellenMitte(apptest::Hauptlayout(), knopf, zelle))
            && WarteBis([&] { return b.Blick(Karte()); }, 60000, 300);
    }
    void Foto(const char* name)
    {
        ASSERT_TRUE(programm_.WarteAufRuhe(2000, 60000)) << name << ": the program did not come to rest";
        ASSERT_TRUE(programm_.Bild().save(ordner_ + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
    }
    bool KlickAufText(qulonglong fenster, const QString& text)
    {
        return apptest::KlickAufText(programm_, bericht_, fenster, text);
    }
    std::optional<Fenster> Oeffne(const std::function<bool()>& tun, int ms = 90000)
    {
        const QSet<qulonglong> vorher = apptest::Ids(programm_.Fensterliste());
        if (!tun())
            return std::nullopt;
        return apptest::NeuesFenster(programm_, vorher, ms);
    }
    void Tasten(const QString& text)
    {
        for (const QChar c : text)
            programm_.Taste(c == QLatin1Char('.') ? QStringLiteral("period") : QString(c));
    }

    QString ordner_, bericht_;
    LaufendesProgramm programm_;
};

TEST_F(Bildschirmfotos, KarteNeigungLogbuchFahrplan)
{
    LaufendesProgramm::Optionen o;
    o.umgebung << QStringLiteral("HELM_TEXTRAUM=") + bericht_;
    ASSERT_TRUE(programm_.StartenRuhend(kLg, kBg, o)) << programm_.Fehler().toStdString();
    apptest::BootAufDemSchirm boot;
    ASSERT_TRUE(apptest::WarteAufBoot(programm_, kLg, kBg, 120000, &boot)) << apptest::Beschreibung(boot);
    // The detailed chart of the canal's mouth.
    ASSERT_TRUE(KarteWechseln(QStringLiteral("cmdMassstab"), 0)) << "no other scale";
    Foto("karte");

    // Tilted as far as the view goes, then back to the view from above.
    int kippen = 3, zurueck = 0;
    if (!HalteBisAnschlag(kippen))
        std::swap(kippen, zurueck);
    ASSERT_TRUE(HalteBisAnschlag(kippen)) << "the view did not tilt";
    Foto("geneigt");
    ASSERT_TRUE(HalteBisAnschlag(zurueck)) << "the view did not tilt back";

    // The logbook on the demo trip's day.
    const std::optional<Fenster> logbuch = apptest::OeffneLogbuch(programm_);
    ASSERT_TRUE(logbuch) << "no logbook window";
    ASSERT_TRUE(apptest::TexteWennRuhig(bericht_, logbuch->id, 60000));
    const zrm3logbuch::LogbuchLayoutErgebnis l = apptest::LogbuchLayoutVon(*logbuch);
    ASSERT_TRUE(programm_.Klick(logbuch->rect.topLeft() + l.menu.topLeft() + l.datum.center()));
    programm_.Taste(QStringLiteral("ctrl+a"));
    Tasten(QStringLiteral("20.06.2026"));
    programm_.Taste(QStringLiteral("Return"));
    ASSERT_TRUE(WarteBis(
        [&] {
            const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
            for (const apptest::BerichtText& t : b ? b->Von(logbuch->id) : std::vector<apptest::BerichtText>{})
                if (t.text.contains(QStringLiteral("20.06.2026")) || t.text.contains(QStringLiteral("Juni 2026")))
                    return true;
            return false;
        },
        30000))
        << "the logbook did not go to the demo trip's day";
    Foto("logbuch");
    ASSERT_TRUE(programm_.Taste(QStringLiteral("Escape"), logbuch->id));
    ASSERT_TRUE(WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(logbuch->id); }, 30000));

    // The demo's inland route, loaded and optimised: its timetable.
    ASSERT_TRUE(apptest::MenueWechsel(programm_, QStringLiteral("cmdPlanung"), 0)) << "no planning menu";
    const std::optional<Fenster> planung = Oeffne([&] {
        return programm_.Klick(apptest::ZellenMitte(apptest::Hauptlayout(), QStringLiteral("cmdPlanfkt"), 0));
    });
    ASSERT_TRUE(planung && planung->name == QLatin1String("Routen-Planung")) << "no inland route planning";
    const std::optional<Fenster> liste = Oeffne([&] { return KlickAufText(planung->id, QStringLiteral("LADEN")); });
    ASSERT_TRUE(liste) << "no route list";
    ASSERT_TRUE(KlickAufText(liste->id, QStringLiteral("Brunsbüttel \u2013 Rendsburg (Demo)"))) << "no demo route";
    ASSERT_TRUE(KlickAufText(liste->id, QStringLiteral("Laden")));
    ASSERT_TRUE(WarteBis([&] { return !apptest::Ids(programm_.Fensterliste()).contains(liste->id); }, 30000));
    const QSet<qulonglong> vorher = apptest::Ids(programm_.Fensterliste());
    ASSERT_TRUE(KlickAufText(planung->id, QStringLiteral("OPTIMIEREN")));
    ASSERT_TRUE(WarteBis(
        [&] {
            for (const Fenster& f : programm_.Fensterliste())
                if (!vorher.contains(f.id) && f.name == QLatin1String("Kanal Info System"))
                    return true;
            return false;
        },
        180000))
        << "no timetable";
    Foto("fahrplan");
}

}  // namespace
