// The start-up sequence on recording fakes: step labels, progress, creation order and
// arguments, failures and the data-basis and charts-missing paths.
#include "main/shell/tests/StartupFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

const QStringList kAllLabels = {
    "1",  "2.1", "2.2", "3",  "4",  "5",  "6",  "7.1", "7.2", "7.5", "7.6", "7.7", "7.8", "7.9",
    "8",  "9",   "10",  "11", "12", "13", "14", "15", "16",  "17",  "18",  "19",  "20",  "21"};

class StartupSequenceTest : public StartupFixture {};

// The reference run without any set failure. The other tests change one condition and compare with
// the labels and the progress expected here.
TEST_F(StartupSequenceTest, FullStartRunsEveryStepInOrderWithItsProgress)
{
    ASSERT_EQ(run(), StartErgebnis::Laeuft) << callLog().toStdString();
    EXPECT_EQ(labels, kAllLabels);
    // Whole numbers of this size are exact in a float, so comparing the vectors for equality is
    // sound. The 40 is reported twice in a row, and both reports count.
    const std::vector<float> expected = {5, 10, 15, 20, 25, 30, 35, 40, 40, 45, 60, 75, 100};
    EXPECT_EQ(start.progress, expected);
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text.toStdString();

    // The start screen is loaded hidden and disabled before the configuration object exists,
    // shown after it, and unloaded before the main window appears.
    const auto at = [this](const char* call) { return rec.indexOf(QString::fromLatin1(call)); };
    EXPECT_LT(at("CheckPrevInstance"), at("frmStart.Load"));
    EXPECT_LT(at("frmStart.Load"), at("frmStart.Disable"));
    // The Init entry carries its arguments, among them a temporary folder, so it is found by
    // pattern. The list's indexOf accepts only a match of the whole entry, which is why the
    // pattern ends in .* and not after the name.
    EXPECT_LT(at("frmStart.Load"), rec.calls.indexOf(QRegularExpression("clsZRM3Cfg\\.Init.*")));
    EXPECT_LT(rec.calls.indexOf(QRegularExpression("clsZRM3Cfg\\.Init.*")), at("frmStart.Init"));
    EXPECT_LT(at("frmStart.Init"), at("frmStart.Show"));
    EXPECT_LT(at("frmStart.Unload"), at("frmMain.Show"));
    EXPECT_EQ(rec.count(QStringLiteral("WaitPumping(100,Startup)")), 2);

    // Creation order: configuration, chart automat, loader, position entry, installation,
    // information chest, main window, logbook, optimiser (with its network), inland component.
    QStringList order;
    // Picks the creation calls out of the full log and cuts each at its bracket, so
    // "clsZRM3KWS.Init(2)" becomes "clsZRM3KWS.Init". InitNetzwerk and the two main window calls
    // have no ".Init" in them and must be named one by one.
    for (const QString& c : rec.calls)
        if (c.contains(QLatin1String(".Init")) || c == QLatin1String("frmMain.Load")
            || c == QLatin1String("InitNetzwerk") || c == QLatin1String("frmMain.Load_Init"))
            order << c.section(QLatin1Char('('), 0, 0);
    EXPECT_EQ(order, QStringList({"clsZRM3Cfg.Init", "frmStart.Init", "clsKartenautomat.Init",
                                  "clsZRM3QGF.Init", "clsPosEntry.Init", "clsChartImport.Init",
                                  "clsZRM3Schatztruhe.Init", "frmMain.Load",
                                  "clsZRM3Logbuch.Init", "clsZRM3KWS.Init", "InitNetzwerk",
                                  "clsZRM3Kanal.Init", "frmMain.Load_Init"}));

    // Init arguments.
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3Cfg.Init(2,%1)").arg(programFolder())), 1);
    // The three empty places between the commas are empty arguments; they are part of the expected
    // text.
    EXPECT_EQ(rec.count(QStringLiteral("clsKartenautomat.Init(%1,,,,true,2)").arg(cfg->strDBKarten)), 1)
        << callLog().toStdString();
    EXPECT_EQ(rec.count(QStringLiteral("Kartenpfad=%1").arg(cfg->Kartenpfad())), 1);
    // The three values go into one arg call, so a percent sign followed by a digit inside a path
    // is not taken for another place to fill.
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3QGF.Init(%1,%2,%3)")
                            .arg(cfg->strIniDatei, cfg->Kartenpfad(), programFolder())),
              1);
    EXPECT_EQ(rec.count(QStringLiteral("clsChartImport.Init(obj)")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3Schatztruhe.Init(obj)")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3Logbuch.Init(2)")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3KWS.Init(2)")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3Kanal.Init(obj,obj)")), 1);

    // The module's state after the start.
    ASSERT_TRUE(modul->conWPundRoutenDB);
    EXPECT_TRUE(modul->conWPundRoutenDB->IsOpen());
    EXPECT_FALSE(modul->conWPundRoutenDB->ReadOnly());
    EXPECT_EQ(modul->conWPundRoutenDB->Path(), cfg->strDBWPRouten);
    EXPECT_EQ(modul->strDBKanal, cfg->strDBKanal);
    EXPECT_EQ(modul->intClientApp, 2);
    EXPECT_TRUE(modul->fehlendeKomponenten().isEmpty());
    EXPECT_TRUE(mainWindow.komponenten.objLog && mainWindow.komponenten.objKWS);
    // A start that leaves the program running must not pass through the shut-down routine.
    EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), 0);
}

TEST_F(StartupSequenceTest, RegistrationNamesEveryLibraryInOrderOnlyInABuiltProgram)
{
    ASSERT_EQ(run(), StartErgebnis::Laeuft);
    QStringList registered;
    // The prefix "register " has nine characters, hence mid(9). ZRM3Gps.dll is not in the expected
    // list: Main does not register it, only the separate creation of the GPS object does.
    for (const QString& c : rec.calls)
        if (c.startsWith(QLatin1String("register ")))
            registered << c.mid(9);
    EXPECT_EQ(registered,
              QStringList({"PulseClock.dll", "ZRM3Cfg.dll", "ZRM3Dll_KA.dll", "ZRM3QGF.dll",
                           "PosEntry.dll", "Chart_Import.dll", "ZRM3Schatztruhe.dll",
                           "ZRM3LogBuch.dll", "ZRM3KWS.dll", "ZRM3Kanal.dll"}));

    // A development run registers nothing and returns true.
    TearDown();
    rec.calls.clear();
    compiled = false;
    ASSERT_EQ(run(), StartErgebnis::Laeuft);
    EXPECT_FALSE(rec.calls.join(QLatin1Char('\n')).contains(QLatin1String("register ")));
    EXPECT_FALSE(modul->blnCompiled);
    EXPECT_TRUE(modul->RegisterComponent(QStringLiteral("ZRM3Gps.dll")));
}

// One creation procedure that fails, by a false Init or by an error inside it.
struct CreationFailure {
    // The registry name of the class. It is also the key into beh and the last part of the test's
    // name.
    const char* klasse;
    // UTF-8 text of the message without any error number; the tests append what they expect after
    // it.
    const char* text;
    // The label reported last before the start stops. It is the label of the failing step itself,
    // since a step is reported before its work begins.
    const char* lastLabel;
};

// Found by the test library through the type's namespace. Without it the struct would be printed
// as raw bytes, that is as pointer values that change from run to run.
void PrintTo(const CreationFailure& c, std::ostream* os) { *os << c.klasse; }

// StartupFixture already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class CreationFailureTest : public StartupFixture,
                            public ::testing::WithParamInterface<CreationFailure> {};

TEST_P(CreationFailureTest, FalseInitShowsItsTextAndEndsTheStart)
{
    const CreationFailure& c = GetParam();
    // Must be set before run(), since the fake gets its behaviour when the factory makes it.
    beh[QString::fromLatin1(c.klasse)].initResult = false;
    if (QString::fromLatin1(c.klasse) == klasse::PosEntry) {
        // The position entry's Init has no result: nothing can fail there but an error.
        EXPECT_EQ(run(), StartErgebnis::Laeuft);
        EXPECT_TRUE(ui.messages.empty());
        return;
    }
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u) << callLog().toStdString();
    EXPECT_EQ(ui.messages[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Krititischer Fehler"));
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
    // No later label may follow, which shows that the sequence stopped at the failing class
    // instead of going on without it.
    EXPECT_EQ(labels.last(), QString::fromLatin1(c.lastLabel));
    EXPECT_EQ(rec.count(QStringLiteral("frmMain.Show")), 0);
    // A failed creation ends the start directly. Beendet stands for this ending,
    // BeendetNachShutdown for the one through the shut-down routine.
    EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), 0);
}

// Here the position entry is no exception: its Init gives no result, but an error thrown inside it
// ends the start like that of the other classes.
TEST_P(CreationFailureTest, ErrorInsideInitAppendsNumberAndDescription)
{
    const CreationFailure& c = GetParam();
    beh[QString::fromLatin1(c.klasse)].atInit =
        throwsAtInit(ShellError(91, QStringLiteral("Objektvariable nicht festgelegt")));
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Number and description follow the text without a separator, so the optimiser's message ends
    // in "[Objekt KWS]!91 Objektvariable nicht festgelegt".
    EXPECT_EQ(ui.messages[0].text,
              QString::fromUtf8(c.text) + QStringLiteral("91 Objektvariable nicht festgelegt"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Krititischer Fehler"));
    EXPECT_EQ(labels.last(), QString::fromLatin1(c.lastLabel));
}

TEST_P(CreationFailureTest, ClassThatCannotBeCreatedNamesTheError)
{
    const CreationFailure& c = GetParam();
    // A second add under the same name takes the place of the fixture's factory. The interface
    // type has to fit the class, so each name needs its own branch, and a new row in the parameter
    // list needs one here too.
    const QString k = QString::fromLatin1(c.klasse);
    // An entry whose factory gives no object.
    if (k == klasse::ZRM3Cfg)
        registry.add<IZRM3CfgObjekt>(k, [] { return std::unique_ptr<IZRM3CfgObjekt>(); });
    else if (k == klasse::Kartenautomat)
        registry.add<IKartenautomat>(k, [] { return std::unique_ptr<IKartenautomat>(); });
    else if (k == klasse::ZRM3QGF)
        registry.add<IZRM3QGF>(k, [] { return std::unique_ptr<IZRM3QGF>(); });
    else if (k == klasse::PosEntry)
        registry.add<IPosEntry>(k, [] { return std::unique_ptr<IPosEntry>(); });
    else if (k == klasse::ChartImport)
        registry.add<IChartImport>(k, [] { return std::unique_ptr<IChartImport>(); });
    else if (k == klasse::Schatztruhe)
        registry.add<IZRM3Schatztruhe>(k, [] { return std::unique_ptr<IZRM3Schatztruhe>(); });
    else if (k == klasse::Logbuch)
        registry.add<IZRM3Logbuch>(k, [] { return std::unique_ptr<IZRM3Logbuch>(); });
    else if (k == klasse::KWS)
        registry.add<IZRM3KWS>(k, [] { return std::unique_ptr<IZRM3KWS>(); });
    else if (k == klasse::Kanal)
        registry.add<IZRM3Kanal>(k, [] { return std::unique_ptr<IZRM3Kanal>(); });
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Only the beginning is compared, up to the number 429 and the blank after it; the description
    // that follows is left open.
    EXPECT_TRUE(ui.messages[0].text.startsWith(QString::fromUtf8(c.text) + QStringLiteral("429 ")))
        << ui.messages[0].text.toStdString();
}

// Nine classes, each run through the three tests above. The labels are not consecutive, because
// other steps lie between some of the creations: the position entry stops at 9 and the chart
// import at 12. The class name serves as test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryComponent, CreationFailureTest,
    ::testing::Values(
        CreationFailure{"clsZRM3Cfg", "Fehler bei der Initialisierung [Config-Objekt]!", "2.2"},
        CreationFailure{"clsKartenautomat",
                        "Fehler bei der Initialisierung [Objekt Kartenautomat]!", "6"},
        CreationFailure{"clsZRM3QGF", "Fehler bei der Initialisierung [Objekt QGFLoader]!", "8"},
        CreationFailure{"clsPosEntry", "Fehler bei der Initialisierung [Objekt PosEntry]!", "9"},
        CreationFailure{"clsChartImport", "Fehler bei der Initialisierung [Objekt ChartImport]!",
                        "12"},
        CreationFailure{"clsZRM3Schatztruhe",
                        "Fehler bei der Initialisierung [Objekt Schatztruhe]!", "13"},
        CreationFailure{"clsZRM3Logbuch", "Fehler bei der Initialisierung [Objekt Logbuch]!",
                        "15"},
        CreationFailure{"clsZRM3KWS", "Fehler bei der Initialisierung [Objekt KWS]!", "16"},
        CreationFailure{"clsZRM3Kanal", "Fehler bei der Initialisierung [Objekt Kanal]!", "17"}),
    [](const auto& info) { return std::string(info.param.klasse); });

TEST_F(StartupSequenceTest, PositionEntryHasNoResultAndOptimiserNetworkResultIsIgnored)
{
    // The network of the optimiser reports a failure, yet the start runs through. The count shows
    // that it was really asked and not skipped.
    netzwerk = false;
    ASSERT_EQ(run(), StartErgebnis::Laeuft);
    EXPECT_EQ(rec.count(QStringLiteral("InitNetzwerk")), 1);
}

TEST_F(StartupSequenceTest, GpsCreationRegistersItsLibraryAndReportsItsFailure)
{
    // The GPS object is not created by Main, so the test drives the module itself and creates the
    // configuration object first.
    modZRM3& m = makeModul();
    ASSERT_TRUE(m.InitConfigObject());
    EXPECT_TRUE(m.InitGpsObject());
    EXPECT_EQ(rec.count(QStringLiteral("register ZRM3Gps.dll")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("clsZRM3Gps.Init(2)")), 1);
    EXPECT_TRUE(mainWindow.komponenten.objGPS);

    // The second call makes a new fake, which picks up the changed behaviour. The failure is
    // returned and shown, but it does not end anything by itself.
    beh[klasse::Gps].initResult = false;
    EXPECT_FALSE(m.InitGpsObject());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Fehler bei der Initialisierung [Objekt GPS]!"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Krititischer Fehler"));
    // The object that was created stays in its field.
    EXPECT_TRUE(mainWindow.komponenten.objGPS);
}

TEST_F(StartupSequenceTest, MissingRouteDatabaseNamesItsPathAndEnds)
{
    // The result is asserted so that the test cannot run with a wrong path and leave the database
    // in place.
    ASSERT_TRUE(QFile::remove(cfg->strDBWPRouten));
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Die Wegpunkt- und Routendatenbank ")
                                       + cfg->strDBWPRouten
                                       + QStringLiteral("\r\nkann nicht geöffnet werden!"));
    EXPECT_EQ(ui.messages[0].title, QString());
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
    // Opening the database is step 18. Load_Init belongs to step 19, so the main window must not
    // have been initialised.
    EXPECT_EQ(labels.last(), QStringLiteral("18"));
    EXPECT_EQ(rec.count(QStringLiteral("frmMain.Load_Init")), 0);
}

// Run-time errors outside the creation procedures name the step label.
TEST_F(StartupSequenceTest, ErrorInMainWindowInitialisationNamesStep19)
{
    // The error is thrown outside the creation procedures, so the message is built from the
    // number, the current label and the description: 13, 19 and the text. It has another title
    // than the creation failures.
    mainWindow.loadInitThrows = ShellError(13, QStringLiteral("Typen unverträglich"));
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Fehler 13 beim Programmstart, Schritt 19\r\n"
                                                  "Typen unverträglich\r\n"));
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("ZRM-Navigation"));
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), 0);
}

TEST_F(StartupSequenceTest, ErrorWhileRegisteringTheOptimiserNamesStep78)
{
    // The log would show the library even so, but the message names only the step, 7.8, and not
    // the file.
    registerThrows = ShellError(53, QStringLiteral("Datei nicht gefunden"));
    registerThrowsFor = QStringLiteral("ZRM3KWS.dll");
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Fehler 53 beim Programmstart, Schritt 7.8\r\nDatei nicht gefunden\r\n"));
}

TEST_F(StartupSequenceTest, FailedMainWindowLoadIsIgnored)
{
    // Unlike an error in Load_Init, one in Load neither shows a message nor leaves out a step: the
    // labels equal those of a full start.
    mainWindow.loadThrows = ShellError(7, QStringLiteral("Nicht genügend Speicher"));
    EXPECT_EQ(run(), StartErgebnis::Laeuft);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(labels, kAllLabels);
}

TEST_F(StartupSequenceTest, SecondCopyEndsBeforeTheStartScreenIsLoaded)
{
    instance.otherCopyRuns = true;
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    // The whole log is compared, so this also proves that no step label was reported and no
    // library registered before the check.
    EXPECT_EQ(rec.calls, QStringList({"CheckPrevInstance"}));
    EXPECT_TRUE(ui.messages.empty());
}

// The data-basis chooser, reached through the fake configuration object.
TEST_F(StartupSequenceTest, ChooserResultsOpenTheirWindowAndAskAgainWithANewChartAutomat)
{
    cfg->strDatenbasis = QStringLiteral("Nordsee");
    cfg->strSubDir = QStringLiteral("Nord");
    // Each answer is used once. 2 opens frmAuswertung, 3 opens frmArchiv with A, 4 opens it with
    // L, 0 opens no window and leads to the next question, and 1 lets the start go on.
    choices = {2, 3, 4, 0, 1};
    ASSERT_EQ(run(), StartErgebnis::Laeuft) << callLog().toStdString();

    QStringList seen;
    // The entries of the two windows begin with frmA and keep their arguments, since these tell
    // the archive calls apart; the others are cut at the bracket. From the second question on, the
    // database state is changed and the old chart automat destroyed before the next one is
    // initialised.
    for (const QString& c : rec.calls)
        if (c.startsWith(QLatin1String("frmA")) || c == QLatin1String("AuswahlDatenbasis")
            || c.startsWith(QLatin1String("ChangeDatabaseState"))
            || c == QLatin1String("~clsKartenautomat")
            || c.startsWith(QLatin1String("clsKartenautomat.Init")))
            seen << (c.startsWith(QLatin1String("frmA")) ? c : c.section(QLatin1Char('('), 0, 0));
    EXPECT_EQ(seen, QStringList({
                        "AuswahlDatenbasis", "clsKartenautomat.Init", "frmAuswertung(Nordsee)",
                        "AuswahlDatenbasis", "ChangeDatabaseState", "~clsKartenautomat",
                        "clsKartenautomat.Init", "frmArchiv(Nordsee,Nord,A)",
                        "AuswahlDatenbasis", "ChangeDatabaseState", "~clsKartenautomat",
                        "clsKartenautomat.Init", "frmArchiv(Nordsee,Nord,L)",
                        "AuswahlDatenbasis", "ChangeDatabaseState", "~clsKartenautomat",
                        "clsKartenautomat.Init",
                        "AuswahlDatenbasis", "ChangeDatabaseState", "~clsKartenautomat",
                        "clsKartenautomat.Init"}))
        << seen.join(QLatin1Char('\n')).toStdString();
    // Progress 10 comes once for each of the five questions; before and after that the values are
    // those of a full start.
    const std::vector<float> expected = {5,  10, 10, 10, 10, 10, 15, 20, 25,
                                         30, 35, 40, 40, 45, 60, 75, 100};
    EXPECT_EQ(start.progress, expected);
}

TEST_F(StartupSequenceTest, ChooserEndReleasesAndEndsWithoutMainWindow)
{
    // The answer -1 ends the program from the chooser. The objects are gone when run() returns,
    // before TearDown, as the destructor entries and the empty fields show.
    choices = {-1};
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    EXPECT_EQ(rec.count(QStringLiteral("~clsKartenautomat")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("~clsZRM3Cfg")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("frmStart.Unload")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("frmMain.Load")), 0);
    EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), 0);
    EXPECT_FALSE(modul->objZRM3Cfg);
    EXPECT_FALSE(modul->objKartenautomat);
}

// No active chart: the user is told, the installation runs between closing and reopening the
// chart database, and the program ends through the shut-down routine in every case.
struct ChartsMissingCase {
    const char* name;
    std::vector<bool> karten;   // KartenVorhanden before and after the installation
    // False takes the chart import out of the registry before the start.
    bool withChartImport;
    // True where charts are present after the installation; a second message then asks for a new
    // start.
    bool restartMessage;
};
using helmtest::PrintTo;   // the cases print as their names

class ChartsMissingTest : public StartupFixture,
                          public ::testing::WithParamInterface<ChartsMissingCase> {};

TEST_P(ChartsMissingTest, InstallsReopensAndEnds)
{
    const ChartsMissingCase& c = GetParam();
    karten.assign(c.karten.begin(), c.karten.end());
    if (!c.withChartImport)
        registry.remove(klasse::ChartImport);
    // All cases end this way, even when charts were installed: the start does not go on with the
    // new charts.
    EXPECT_EQ(run(), StartErgebnis::BeendetNachShutdown);

    ASSERT_EQ(ui.messages.size(), c.restartMessage ? 2u : 1u);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Es sind noch keine Karten installiert.\r\nInstallieren Sie zunächst "
                             "einen Verdant Haske Kartensatz!"));
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui.messages[0].title, cfg->ApplTitle());
    if (c.restartMessage) {
        EXPECT_EQ(ui.messages[1].text,
                  QStringLiteral("Kanal Wavelore wird jetzt beendet. Bitte Starten Sie das Programm neu!"));
        EXPECT_EQ(ui.messages[1].title, cfg->ApplTitle());
    }

    const int close = rec.indexOf(QStringLiteral("ChangeDatabaseState(false)"));
    const int reopen = rec.indexOf(QStringLiteral("ChangeDatabaseState(true)"));
    const int install = rec.indexOf(QStringLiteral("CDImport"));
    // An entry that is not in the log has the index -1. Without this check a missing close would
    // let the comparison with the reopening pass.
    ASSERT_GE(close, 0);
    EXPECT_GT(reopen, close);
    if (c.withChartImport) {
        EXPECT_GT(install, close);
        EXPECT_LT(install, reopen);
    } else {
        EXPECT_EQ(install, -1);
    }
    // The routine must run exactly once. In the fixture it releases the components, which is why
    // the configuration object is empty below.
    EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("frmMain.Show")), 0);
    EXPECT_EQ(labels.last(), QStringLiteral("20"));
    // The shut-down released every component.
    EXPECT_FALSE(modul->objZRM3Cfg);
}

// The two values answer the question for charts before and after the installation. Only {false,
// true} leads to the second message; without the import the database is still closed and reopened,
// but CDImport is not called.
INSTANTIATE_TEST_SUITE_P(
    Paths, ChartsMissingTest,
    ::testing::Values(ChartsMissingCase{"ChartsInstalled", {false, true}, true, true},
                      ChartsMissingCase{"NothingInstalled", {false, false}, true, false},
                      ChartsMissingCase{"NoInstallationInThisBuild", {false, false}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Components that this build does not contain are left out and never called.
TEST_F(StartupSequenceTest, ComponentsNotInTheBuildAreSkipped)
{
    // The removal order is arbitrary. The missing names are expected in the order of creation, so
    // clsZRM3QGF, removed last, comes second in the list.
    for (const QString& k : {klasse::Kartenautomat, klasse::ChartImport, klasse::Schatztruhe,
                             klasse::Logbuch, klasse::KWS, klasse::Kanal, klasse::ZRM3QGF})
        registry.remove(k);
    ASSERT_EQ(run(), StartErgebnis::Laeuft) << callLog().toStdString();
    EXPECT_EQ(labels, kAllLabels);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(modul->fehlendeKomponenten(),
              QStringList({"clsKartenautomat", "clsZRM3QGF", "clsChartImport",
                           "clsZRM3Schatztruhe", "clsZRM3Logbuch", "clsZRM3KWS", "clsZRM3Kanal"}));
    // Without a chart automat the question for charts is not put, so the start does not turn into
    // the charts-missing path.
    EXPECT_EQ(rec.count(QStringLiteral("KartenVorhanden")), 0);
    EXPECT_EQ(rec.count(QStringLiteral("InitNetzwerk")), 0);
    EXPECT_EQ(rec.count(QStringLiteral("clsPosEntry.Init")), 1);
    EXPECT_EQ(rec.count(QStringLiteral("frmMain.Show")), 1);
}

TEST_F(StartupSequenceTest, BuildWithoutConfigurationObjectCannotStart)
{
    registry.remove(klasse::ZRM3Cfg);
    EXPECT_EQ(run(), StartErgebnis::Beendet);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The text stands alone, without a number: a class missing from the registry is no error 429,
    // which comes from a factory that gives no object. For the other classes a missing entry is
    // passed over, for this one it ends the start.
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Fehler bei der Initialisierung [Config-Objekt]!"));
}

}  // namespace
