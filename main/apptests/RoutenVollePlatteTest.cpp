// The route list of the running program on a documents folder whose disk is full: overwriting,
// saving and deleting a stored route cannot be done, and each one says so in a box of its window,
// with the route's name and the reason; the window stays and the route list is as it was.
#include "testing/KleinesDateisystem.h"
#include "FensterPruefung.h"
#include "Hauptmenue.h"
#include "LaufendesProgramm.h"
#include "TextraumBericht.h"

#include "testing/TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

using apptest::Fenster;
using apptest::LaufendesProgramm;
using apptest::WarteBis;
using helmtest::KleinesDateisystem;

constexpr qint64 kGroesse = 24 * 1024 * 1024;
const QString kRoute = QStringLiteral("Kieler Förde - Eckernförde");

class RoutenVollePlatte : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
            GTEST_SKIP() << "needs " << fehlt.toStdString();
        HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte);
        bericht_ = programm.Ordner() + QStringLiteral("/textraum.tsv");
        LaufendesProgramm::Optionen o;
        o.dokumente = platte.Pfad() + QStringLiteral("/Dokumente");
        o.umgebung << QStringLiteral("HELM_TEXTRAUM=") + bericht_;
        ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
        const QPoint boot = apptest::Hauptlayout().rect(QStringLiteral("pbKarte")).center();
        ASSERT_TRUE(WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500));
        ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanung"), 0));
        ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanfkt"), 1));
    }

    // The window that the route cell opens.
    std::optional<Fenster> Oeffne(int zelle, const char* titel)
    {
        const QSet<qulonglong> vorher = apptest::Ids(programm.Fensterliste());
        if (!programm.Klick(apptest::ZellenMitte(apptest::Hauptlayout(), QStringLiteral("cmdRouten"), zelle)))
            return std::nullopt;
        std::optional<Fenster> f = apptest::NeuesFenster(programm, vorher, 90000);
        if (!f || f->name != QLatin1String(titel))
            return std::nullopt;
        return f;
    }
    bool Klick(const Fenster& f, const QString& text) { return apptest::KlickAufText(programm, bericht_, f.id, text); }
    bool Zeigt(const Fenster& f, const QString& text) { return apptest::ZeigtText(bericht_, f.id, text); }
    bool Offen(const Fenster& f) const { return apptest::Ids(programm.Fensterliste()).contains(f.id); }

    // Presses the button and expects a box that says the text; answers it. The window stays.
    void Gescheitert(const Fenster& fenster, const QString& knopf, const QString& meldung)
    {
        SCOPED_TRACE(knopf.toStdString());
        const QSet<qulonglong> vorher = apptest::Ids(programm.Fensterliste());
        ASSERT_TRUE(Klick(fenster, knopf)) << "no button " << knopf.toStdString();
        const std::optional<Fenster> box = apptest::NeuesFenster(programm, vorher, 60000);
        ASSERT_TRUE(box) << "no message: " << apptest::Liste(programm.Fensterliste());
        EXPECT_TRUE(Zeigt(*box, meldung)) << "the box does not say: " << meldung.toStdString();
        if (const QString ordner = helmtest::shotsDir(); !ordner.isEmpty())
            programm.Bild().copy(box->rect).save(ordner + QStringLiteral("/route-volle-platte-") + knopf + QStringLiteral(".png"));
        ASSERT_TRUE(programm.Taste(QStringLiteral("Return"), box->id));
        ASSERT_TRUE(WarteBis([&] { return !Offen(*box); }, 30000));
        EXPECT_TRUE(Offen(fenster)) << "the window closed";
        EXPECT_TRUE(Zeigt(fenster, kRoute)) << "the stored route is no longer listed";
    }

    KleinesDateisystem platte{kGroesse};
    LaufendesProgramm programm;
    QString bericht_;
};

TEST_F(RoutenVollePlatte, UeberschreibenSpeichernUndLoeschenSagenDassSieNichtGingen)
{
    // A stored route becomes the sea route, so that there is one to store.
    std::optional<Fenster> laden = Oeffne(6, "Route laden");
    ASSERT_TRUE(laden) << apptest::Liste(programm.Fensterliste());
    ASSERT_TRUE(Klick(*laden, kRoute));
    ASSERT_TRUE(Zeigt(*laden, QStringLiteral("Wegstrecke:")));
    ASSERT_TRUE(Klick(*laden, QStringLiteral("Laden")));
    ASSERT_TRUE(Klick(*laden, QStringLiteral("Zurück")));
    ASSERT_TRUE(WarteBis([&] { return !Offen(*laden); }, 30000));

    ASSERT_TRUE(platte.Fuellen()) << platte.Frei() << " bytes free";
    const std::optional<Fenster> speichern = Oeffne(7, "Route speichern");
    ASSERT_TRUE(speichern) << apptest::Liste(programm.Fensterliste());
    ASSERT_TRUE(Klick(*speichern, kRoute));
    const QString nichtGespeichert = QStringLiteral("Die Route „%1“ konnte nicht gespeichert werden:\n").arg(kRoute);
    Gescheitert(*speichern, QStringLiteral("Überschreiben"), nichtGespeichert);
    // The overwrite put the route's name into the field: a save under that name.
    Gescheitert(*speichern, QStringLiteral("Speichern"), nichtGespeichert);
    ASSERT_TRUE(Klick(*speichern, QStringLiteral("Zurück")));
    ASSERT_TRUE(WarteBis([&] { return !Offen(*speichern); }, 30000));

    laden = Oeffne(6, "Route laden");
    ASSERT_TRUE(laden) << apptest::Liste(programm.Fensterliste());
    ASSERT_TRUE(Klick(*laden, kRoute));
    ASSERT_TRUE(Zeigt(*laden, QStringLiteral("Wegstrecke:")));
    Gescheitert(*laden, QStringLiteral("Löschen"), QStringLiteral("Die Route „%1“ konnte nicht gelöscht werden:\n").arg(kRoute));

    // With space again the delete goes through.
    ASSERT_TRUE(platte.Freigeben());
    ASSERT_TRUE(Klick(*laden, QStringLiteral("Löschen")));
    EXPECT_TRUE(WarteBis(
        [&] {
            const std::optional<apptest::Textbericht> b = apptest::LiesTextbericht(bericht_);
            if (!b || !b->Hat(laden->id))
                return false;
            for (const apptest::BerichtText& t : b->Von(laden->id))
                if (t.text == kRoute)
                    return false;
            return true;
        },
        30000, 250));
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
}

}  // namespace
