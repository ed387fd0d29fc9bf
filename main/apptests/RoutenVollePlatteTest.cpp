// The route list of the running program on a documents folder whose disk is full, and with a
// waypoint and route database that may not be written: overwriting, saving and deleting a stored
// route cannot be done, and each one says so in a box of its window, with the route's name and
// the reason; the window stays and the route list is as it was.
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

class RoutenFenster : public ::testing::Test {
protected:
    // Starts the program (the documents folder as given), once it shows the boat.
    void Starten(const QString& dokumente = {})
    {
        if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
            GTEST_SKIP() << "needs " << fehlt.toStdString();
        bericht_ = programm.Ordner() + QStringLiteral("/textraum.tsv");
        LaufendesProgramm::Optionen o;
        o.dokumente = dokumente;
        o.umgebung << QStringLiteral("HELM_TEXTRAUM=") + bericht_;
        ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
        BootAbwarten();
    }
    void BootAbwarten()
    {
        const QPoint boot = apptest::Hauptlayout().rect(QStringLiteral("pbKarte")).center();
        ASSERT_TRUE(WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500));
    }
    // The menu with the route cells.
    void Routenmenue()
    {
        ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanung"), 0));
        ASSERT_TRUE(apptest::MenueWechsel(programm, QStringLiteral("cmdPlanfkt"), 1));
    }
    // A stored route becomes the sea route, so that there is one to store.
    void RouteLaden()
    {
        const std::optional<Fenster> laden = Oeffne(6, "Route laden");
        ASSERT_TRUE(laden) << apptest::Liste(programm.Fensterliste());
        ASSERT_TRUE(Klick(*laden, kRoute));
        ASSERT_TRUE(Zeigt(*laden, QStringLiteral("Wegstrecke:")));
        ASSERT_TRUE(Klick(*laden, QStringLiteral("Laden")));
        ASSERT_TRUE(Klick(*laden, QStringLiteral("Zurück")));
        ASSERT_TRUE(WarteBis([&] { return !Offen(*laden); }, 30000));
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
            programm.Bild().copy(box->rect).save(ordner + QLatin1Char('/') + bildname_ + knopf + QStringLiteral(".png"));
        ASSERT_TRUE(programm.Taste(QStringLiteral("Return"), box->id));
        ASSERT_TRUE(WarteBis([&] { return !Offen(*box); }, 30000));
        EXPECT_TRUE(Offen(fenster)) << "the window closed";
        EXPECT_TRUE(Zeigt(fenster, kRoute)) << "the stored route is no longer listed";
    }

    LaufendesProgramm programm;
    QString bericht_;
    QString bildname_ = QStringLiteral("route-volle-platte-");   // of the boxes' pictures
};

class RoutenVollePlatte : public RoutenFenster {
protected:
    void SetUp() override
    {
        HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte);
        Starten(platte.Pfad() + QStringLiteral("/Dokumente"));
        if (IsSkipped() || HasFatalFailure())
            return;
        Routenmenue();
    }

    KleinesDateisystem platte{kGroesse};
};

TEST_F(RoutenVollePlatte, UeberschreibenSpeichernUndLoeschenSagenDassSieNichtGingen)
{
    RouteLaden();
    ASSERT_FALSE(HasFatalFailure());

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

    std::optional<Fenster> laden = Oeffne(6, "Route laden");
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

// The waypoint and route database write-protected (as it is for a user who may only read it):
// the program starts on it, and a route stored under a new name is said not to be stored, with
// the reason in German.
TEST_F(RoutenFenster, SpeichernInEineSchreibgeschuetzteDatenbankSagtDassEsNichtGing)
{
    bildname_ = QStringLiteral("route-schreibgeschuetzt-");
    Starten();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
    const QString datenbank = programm.Dokumente() + QStringLiteral("/DO_Vuraduvade/ZRMKanal/WPundRouten.mdb");
    ASSERT_TRUE(QFileInfo::exists(datenbank)) << datenbank.toStdString();
    const QByteArray vorher = helmtest::readFileBytes(datenbank);
    helmtest::NurLesbareDatei schutz(datenbank);
    if (!schutz.Eingehaengt()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << schutz.Grund().toStdString();
        GTEST_SKIP() << schutz.Grund().toStdString();
    }
    ASSERT_TRUE(programm.Neustart()) << programm.Fehler().toStdString();
    BootAbwarten();
    Routenmenue();
    RouteLaden();
    ASSERT_FALSE(HasFatalFailure());

    const std::optional<Fenster> speichern = Oeffne(7, "Route speichern");
    ASSERT_TRUE(speichern) << apptest::Liste(programm.Fensterliste());
    // A new name into the name field (it lies at the top of the window).
    ASSERT_TRUE(programm.Klick(speichern->rect.topLeft() + QPoint(120, 43)));
    for (const char* taste : {"N", "e", "u"})
        ASSERT_TRUE(programm.Taste(QString::fromLatin1(taste), speichern->id));
    Gescheitert(*speichern, QStringLiteral("Speichern"),
                QStringLiteral("Die Route „Neu“ konnte nicht gespeichert werden:\ndie Datenbank ist schreibgeschützt"));
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
    schutz.Aushaengen();
    EXPECT_EQ(helmtest::readFileBytes(datenbank), vorher);
}

}  // namespace
