// The real program on a disk that fills up, a small file system of the test's own: the settings
// that cannot be saved at a termination signal stay whole (and the end says it failed), and a
// first start on a full disk says why it cannot start, leaves no settings file behind, and the
// start after it works once there is space again.
#include "testing/KleinesDateisystem.h"
#include "FensterPruefung.h"
#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"
#include "TextraumBericht.h"

#include "main/shell/MainLayout.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>

namespace {

using helmtest::KleinesDateisystem;
using apptest::LaufendesProgramm;

// Room for the demo documents (about 9 MB) and a little more.
constexpr qint64 kGroesse = 24 * 1024 * 1024;

QString Lies(const QString& datei) { return QString::fromUtf8(helmtest::readFileBytes(datei)); }

QString Bildname(const char* name)
{
    const QString ordner = helmtest::shotsDir();
    return ordner.isEmpty() ? QString() : ordner + QLatin1Char('/') + QLatin1String(name);
}

class VollePlatte : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
            GTEST_SKIP() << "needs " << fehlt.toStdString();
        HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte);
        LaufendesProgramm::Optionen o;
        o.dokumente = platte.Pfad() + QStringLiteral("/Dokumente");
        ASSERT_TRUE(programm.Starten(o)) << programm.Fehler().toStdString();
    }
    QString CfgLog() const { return QFileInfo(programm.Logdatei()).absolutePath() + QStringLiteral("/ZRM3Cfg.log"); }

    // Declared first: unmounted after the program has ended.
    KleinesDateisystem platte{kGroesse};
    LaufendesProgramm programm;
};

TEST_F(VollePlatte, EinstellungenBleibenBeimEndeDurchSignalGanz)
{
    ASSERT_TRUE(platte.Fuellen()) << platte.Frei() << " bytes free";
    const QByteArray vorher = helmtest::readFileBytes(programm.Benutzerini());
    ASSERT_FALSE(vorher.isEmpty());

    ASSERT_TRUE(programm.Signal(SIGTERM, 120000)) << "the program did not end";
    EXPECT_EQ(programm.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.ExitCode(), 1) << programm.Ausgabe().toStdString();
    EXPECT_EQ(helmtest::readFileBytes(programm.Benutzerini()), vorher);
    const QString log = Lies(programm.Logdatei());
    EXPECT_TRUE(log.contains(QStringLiteral("Die Einstellungen konnten nicht in ") + programm.Benutzerini()
                             + QStringLiteral(" gespeichert werden (der Datenträger ist voll).")))
        << log.right(2000).toStdString();
    // Nothing beside it either.
    EXPECT_EQ(QDir(QFileInfo(programm.Benutzerini()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ZRMKanal.Ini")});

    // With space again the next start has its settings, and its end saves them.
    ASSERT_TRUE(platte.Freigeben());
    ASSERT_TRUE(programm.Neustart()) << programm.Fehler().toStdString();
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
    EXPECT_EQ(programm.ExitCode(), 0) << programm.Ausgabe().toStdString();
}

// "Ende" by the user on a full disk: after the question, a box says that the settings could not
// be saved; the file stays, the program ends with a failure. The box ends the program when it is
// answered, and just as well when a termination signal comes while it stands: the signal does
// not wait for the user, it closes the box and the program ends at once.
struct EndeWeg {
    const char* name;
    int signal;   // 0: the user answers the box
};

void PrintTo(const EndeWeg& w, std::ostream* os) { *os << w.name; }

class VollePlatteEnde : public VollePlatte, public ::testing::WithParamInterface<EndeWeg> {};

TEST_P(VollePlatteEnde, EndeDurchDenBenutzerSagtDassDieEinstellungenNichtGespeichertSind)
{
    const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
    const helmshell::LayoutPlace* menue = haupt.find(QStringLiteral("pbMenu"));
    const helmshell::LayoutPlace* ende = haupt.find(QStringLiteral("cmdEnde"));
    ASSERT_TRUE(menue && ende);
    // The menu takes clicks once the chart shows the boat.
    const QPoint boot = haupt.rect(QStringLiteral("pbKarte")).center();
    ASSERT_TRUE(apptest::WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500));
    ASSERT_TRUE(platte.Fuellen()) << platte.Frei() << " bytes free";
    const QByteArray vorher = helmtest::readFileBytes(programm.Benutzerini());

    const int rand = helmshell::MainLayoutBorders{}.menuColumn;
    QSet<qulonglong> ohne = apptest::Ids(programm.Fensterliste());
    ASSERT_TRUE(programm.Klick(ende->rect.translated(menue->rect.topLeft() + QPoint(rand, rand)).center()));
    const std::optional<apptest::Fenster> frage = apptest::NeuesFenster(programm, ohne, 60000);
    ASSERT_TRUE(frage) << apptest::Liste(programm.Fensterliste());
    ASSERT_EQ(frage->name, QStringLiteral("Programm beenden"));
    ohne = apptest::Ids(programm.Fensterliste());
    ASSERT_TRUE(programm.Taste(QStringLiteral("alt+j"), frage->id));

    std::optional<apptest::Fenster> box;
    ASSERT_TRUE(apptest::WarteBis(
        [&] {
            for (const apptest::Fenster& f : programm.Fensterliste())
                if (f.name == QLatin1String("Kanal Wavelore") && !ohne.contains(f.id))
                    box = f;
            return box.has_value();
        },
        60000, 250))
        << apptest::Liste(programm.Fensterliste());
    const EndeWeg& weg = GetParam();
    if (weg.signal == 0) {
        if (const QString bild = Bildname("volle-platte-ende.png"); !bild.isEmpty())
            programm.Bild().copy(box->rect).save(bild);
        ASSERT_TRUE(programm.Taste(QStringLiteral("Return"), box->id));
        ASSERT_TRUE(programm.WarteAufEnde(60000)) << apptest::Liste(programm.Fensterliste());
    } else {
        ASSERT_TRUE(programm.Signal(weg.signal, 5000))
            << "still running with the box: " << apptest::Liste(programm.Fensterliste());
        EXPECT_EQ(programm.ExitStatus(), QProcess::NormalExit);
    }
    EXPECT_EQ(programm.ExitCode(), 1);
    EXPECT_EQ(helmtest::readFileBytes(programm.Benutzerini()), vorher);
    EXPECT_TRUE(Lies(programm.Logdatei()).contains(QStringLiteral("Die Einstellungen konnten nicht in ")))
        << Lies(programm.Logdatei()).right(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Wege, VollePlatteEnde,
                         ::testing::Values(EndeWeg{"BoxBeantwortet", 0}, EndeWeg{"SIGTERM", SIGTERM},
                                           EndeWeg{"SIGINT", SIGINT}, EndeWeg{"SIGHUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<EndeWeg>& i) { return std::string(i.param.name); });

// Man overboard (key M) on a full disk: the point cannot be stored, which a box says once (with
// the reason and what to do); the mark stands and the course pilot guides back to it all the
// same, from memory.
TEST(VollePlatteMob, MannUeberBordWirdGesagtUndBleibtGefuehrt)
{
    if (const QString fehlt = LaufendesProgramm::Fehlt(); !fehlt.isEmpty())
        GTEST_SKIP() << "needs " << fehlt.toStdString();
    KleinesDateisystem platte{kGroesse};
    HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte);
    LaufendesProgramm programm;
    LaufendesProgramm::Optionen o;
    o.dokumente = platte.Pfad() + QStringLiteral("/Dokumente");
    QTemporaryDir berichtOrdner;
    ASSERT_TRUE(berichtOrdner.isValid());
    const QString berichtDatei = berichtOrdner.filePath(QStringLiteral("textraum.tsv"));
    o.umgebung = {QStringLiteral("HELM_TEXTRAUM=") + berichtDatei};
    ASSERT_TRUE(programm.StartenRuhend(9.3, 54.3, o)) << programm.Fehler().toStdString();
    const helmshell::MainLayout haupt = helmshell::ComputeMainLayout(QSize(1920, 1200));
    const QPoint boot = haupt.rect(QStringLiteral("pbKarte")).center();
    ASSERT_TRUE(apptest::WarteBis([&] { return apptest::MarkiertBei(programm.Bild(), boot); }, 120000, 500));
    std::optional<apptest::Fenster> hauptfenster;
    for (const apptest::Fenster& f : programm.Fensterliste())
        if (f.name == QLatin1String(LaufendesProgramm::kHauptfenster))
            hauptfenster = f;
    ASSERT_TRUE(hauptfenster) << apptest::Liste(programm.Fensterliste());
    ASSERT_TRUE(platte.Fuellen()) << platte.Frei() << " bytes free";

    QSet<qulonglong> ohne = apptest::Ids(programm.Fensterliste());
    ASSERT_TRUE(programm.Taste(QStringLiteral("m"), hauptfenster->id));
    const std::optional<apptest::Fenster> box = apptest::NeuesFenster(programm, ohne, 60000);
    ASSERT_TRUE(box) << "no message: " << apptest::Liste(programm.Fensterliste());
    EXPECT_EQ(box->name, QStringLiteral("Kanal Wavelore"));
    const auto texte = apptest::TexteWennRuhig(berichtDatei, box->id, 30000);
    ASSERT_TRUE(texte);
    QString alles;
    for (const apptest::BerichtText& t : *texte)
        alles += t.text + QLatin1Char('\n');
    EXPECT_TRUE(alles.contains(QStringLiteral("Der Mann-über-Bord-Punkt konnte nicht gespeichert werden: der "
                                              "Datenträger ist voll. Bitte schaffen Sie Platz auf dem Datenträger.")))
        << alles.toStdString();
    if (const QString bild = Bildname("volle-platte-mob.png"); !bild.isEmpty())
        programm.Bild().copy(box->rect).save(bild);
    ASSERT_TRUE(programm.Taste(QStringLiteral("Return"), box->id));
    ASSERT_TRUE(apptest::WarteBis([&] { return !apptest::Ids(programm.Fensterliste()).contains(box->id); }, 30000));

    // The course pilot guides to the point, which it names.
    const auto hauptTexte = apptest::TexteWennRuhig(berichtDatei, hauptfenster->id, 30000);
    ASSERT_TRUE(hauptTexte);
    QString imHauptfenster;
    for (const apptest::BerichtText& t : *hauptTexte)
        imHauptfenster += t.text + QLatin1Char('\n');
    EXPECT_TRUE(imHauptfenster.contains(QStringLiteral("Anker / MOB"))) << imHauptfenster.toStdString();
    if (const QString bild = Bildname("volle-platte-mob-kurspilot.png"); !bild.isEmpty())
        programm.Bild().save(bild);

    // Pressed again: guided again, not said again.
    ohne = apptest::Ids(programm.Fensterliste());
    ASSERT_TRUE(programm.Taste(QStringLiteral("m"), hauptfenster->id));
    ASSERT_TRUE(programm.WarteAufRuhe());
    EXPECT_EQ(apptest::Ids(programm.Fensterliste()), ohne) << apptest::Liste(programm.Fensterliste());
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
}

TEST_F(VollePlatte, ErsterStartSagtWarumUndDerNaechsteGehtSobaldPlatzIst)
{
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
    ASSERT_EQ(programm.ExitCode(), 0) << programm.Ausgabe().toStdString();
    // A first start: the settings come from the program folder's seed (this run's own), the user
    // has none yet, and the disk is full.
    const QString ini = programm.Benutzerini();
    const QString vorlage = programm.Ordner() + QStringLiteral("/Programm/ZRMKanal.ini");
    QFile::remove(vorlage);
    ASSERT_TRUE(QFile::copy(ini, vorlage));
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(platte.Fuellen()) << platte.Frei() << " bytes free";

    ASSERT_TRUE(programm.NeustartOhneHauptfenster()) << programm.Fehler().toStdString();
    // The reason, in a box of the program's title and in the log; every box answered, the
    // program ends with a failure.
    std::optional<apptest::Fenster> box;
    ASSERT_TRUE(apptest::WarteBis(
        [&] {
            for (const apptest::Fenster& f : programm.Fensterliste())
                if (f.name == QLatin1String("Kanal Wavelore"))
                    box = f;
            return box.has_value() || !programm.Laeuft();
        },
        120000, 250));
    ASSERT_TRUE(box) << programm.Ausgabe().toStdString();
    if (const QString bild = Bildname("volle-platte-erster-start.png"); !bild.isEmpty())
        programm.Bild().copy(box->rect).save(bild);
    EXPECT_TRUE(Lies(CfgLog()).contains(QStringLiteral("Die Einstellungsdatei ") + ini
                                        + QStringLiteral(" kann nicht angelegt werden: der Datenträger ist voll.")))
        << Lies(CfgLog()).right(2000).toStdString();
    for (int i = 0; i < 10 && !programm.WarteAufEnde(2000); ++i) {
        for (const apptest::Fenster& f : programm.Fensterliste())
            if (!f.name.isEmpty() && !f.name.startsWith(QLatin1String("VH Brightware")))
                programm.Taste(QStringLiteral("Return"), f.id);
    }
    ASSERT_TRUE(programm.WarteAufEnde(10000)) << apptest::Liste(programm.Fensterliste())
                                              << programm.Ausgabe().toStdString();
    EXPECT_EQ(programm.ExitCode(), 1);
    // No settings file, nor a part of one: the next start seeds it.
    EXPECT_EQ(QDir(QFileInfo(ini).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    ASSERT_TRUE(platte.Freigeben());
    ASSERT_TRUE(programm.Neustart()) << programm.Fehler().toStdString();
    EXPECT_EQ(helmtest::readFileBytes(ini).isEmpty(), false);
    ASSERT_TRUE(programm.Signal(SIGTERM, 120000));
    EXPECT_EQ(programm.ExitCode(), 0) << programm.Ausgabe().toStdString();
}

}  // namespace
