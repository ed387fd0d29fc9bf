// The start-up on the components of this build (real configuration object, picture loader,
// position entry, chart automat, ...) with fake windows, on a fresh program folder seeded from
// data/ and an empty documents folder.
#include "main/shell/tests/ShellFakes.h"
#include "testing/TestSupport.h"

#ifdef HELM_HAVE_ZRM3QGF
#include "pictures/QGFMessages.h"
#endif
#ifdef HELM_HAVE_CHART_IMPORT
#include "chartimport/component/clsChartImport.h"
#include "chartimport/component/frmCDSelect.h"
#include "chartimport/engine/Meldungen.h"
#include "chartimport/engine/tools.h"
#include "support/DbSchema.h"
#include "support/modHVX.h"
#include "tools/democd/lib/DemoCd.h"
#include "tools/demochart/lib/DemoRender.h"
#endif

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

// Each test gets its own folders, registry and fakes. The modZRM3 objects live inside the test
// bodies, so they are gone before the fakes that host points to.
class BuiltComponentsTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        program = path(QStringLiteral("Programm"));
        documents = path(QStringLiteral("Dokumente"));
        // mkpath creates Programm and Bilder in one call. It has to come before the copies below,
        // because QFile::copy does not create folders.
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/Bilder")));
        ASSERT_TRUE(QDir().mkpath(documents));
        ASSERT_TRUE(QFile::copy(helmtest::dataDir() + QStringLiteral("/settings/ZRMKanal.ini"),
                                program + QStringLiteral("/ZRMKanal.ini")));
        ASSERT_TRUE(QFile::copy(helmtest::dataDir() + QStringLiteral("/pictures/Bilder/TITEL.BMP"),
                                program + QStringLiteral("/Bilder/TITEL.BMP")));
#ifdef HELM_HAVE_ZRM3QGF
        // The sink captures this fixture, so TearDown has to take it out again; a message arriving
        // after the test would otherwise write into a destroyed object.
        QGFLoader::SetMessageSink([this](QGFLoader::MessageIcon, const QString& title,
                                         const QString& text) {
            shown << title + QStringLiteral(": ") + text;
        });
#endif
        ComponentOptions options;
        options.documentsFolder = documents;
        options.configMessages = [this](int, const QString& title, const QString& text) {
            shown << title + QStringLiteral(": ") + text;
        };
        // Comes before the chart import entry below: that one uses the same class name, and the
        // tests count on the later factory being used.
        registerBuiltComponents(registry, options);
#ifdef HELM_HAVE_CHART_IMPORT
        // The installation's sources are the test's; its boxes are recorded and answered Yes.
        registry.add<IChartImport>(klasse::ChartImport, [this]() -> std::unique_ptr<IChartImport> {
            auto ci = std::make_unique<clsChartImport>();
            ChartImport::CDSelectLogik::Hooks h;
            // Reads the member when the component asks, not now, so a test can fill quellen after
            // SetUp and change it between two starts.
            h.quellen = [this] { return quellen; };
            // The optional holds a value even while datei is empty, so the component sees a chosen
            // path and not a cancelled selection.
            h.dateiWaehlen = [this]() -> std::optional<QString> { return datei; };
            ci->setQuellenHooks(h);
            // The user takes the first source ("Weiter"); the installation window runs as it is.
            ci->setModalShow([](QDialog& d) {
                // The hook receives whichever dialog the component wants to show. The source
                // selection is driven through its logic without appearing; any other dialog falls
                // through to exec.
                if (auto* cd = qobject_cast<ChartImport::frmCDSelect*>(&d)) {
                    cd->Logik().Aktivieren();
                    // Aktivieren may already have hidden the selection; Ok is then left out, so
                    // that the choice is not confirmed on a hidden window.
                    if (!cd->Logik().Verborgen())
                        cd->Logik().Ok();
                    return;
                }
                d.exec();
            });
            return ci;
        });
        // The setter hands back the hook that was in place, which TearDown reinstates. The new one
        // notes each text and returns true, so no box waits for a user.
        altMeldung = ChartImport::SetMeldungsHook(
            [this](ChartImport::Symbol, const QString&, const QString& text, ChartImport::Knoepfe) {
                installation << text;
                return true;
            });
        // The installation's waits return at once, which keeps the test from spending real time on
        // them.
        altWarten = ChartImport::SetWartenHook([](int) {});
#endif
        host.ui = &ui;
        host.startScreen = &start;
        host.mainWindow = &mainWindow;
        host.dialogs = &dialogs;
        host.instance = &instance;
        // Stands in for the module's own ShutdownProgram: it notes the call and releases the
        // components. A test that calls ReleaseComponents after such an end therefore releases a
        // second time, which has to be harmless.
        host.shutdownProgram = [this](modZRM3& m) {
            rec.add(QStringLiteral("ShutdownProgram"));
            m.ReleaseComponents();
        };
    }
    void TearDown() override
    {
#ifdef HELM_HAVE_ZRM3QGF
        QGFLoader::SetMessageSink({});
#endif
#ifdef HELM_HAVE_CHART_IMPORT
        ChartImport::SetMeldungsHook(altMeldung);
        ChartImport::SetWartenHook(altWarten);
#endif
    }

    QString program, documents;
    // Messages of the picture loader and the configuration object, as "title: text". A start
    // without trouble leaves the list empty.
    QStringList shown;
#ifdef HELM_HAVE_CHART_IMPORT
    std::vector<ChartImport::Quelle> quellen;
    QString datei;
    // Texts of the installation's message boxes, kept apart from ui.messages, which holds what the
    // start-up itself shows.
    QStringList installation;
    ChartImport::MeldungsHook altMeldung;
    ChartImport::WartenHook altWarten;
#endif
    ComponentRegistry registry;
    // Must be declared before the fakes: members are initialised in declaration order, and each
    // fake is constructed with rec.
    Recorder rec;
    FakeUi ui{rec};
    FakeStartScreen start{rec};
    FakeMainWindow mainWindow{rec};
    FakeDialogs dialogs{rec};
    FakeInstance instance{rec};
    StartupHost host;
};

TEST_F(BuiltComponentsTest, RegistryHoldsTheComponentsOfThisBuild)
{
    QStringList expected = {klasse::ZRM3Cfg};
#ifdef HELM_HAVE_ZRM3DLL_KA
    expected << klasse::Kartenautomat;
#endif
#ifdef HELM_HAVE_ZRM3QGF
    expected << klasse::ZRM3QGF;
#endif
#ifdef HELM_HAVE_POSENTRY
    expected << klasse::PosEntry;
#endif
#ifdef HELM_HAVE_ZRM3GPS
    expected << klasse::Gps;
#endif
#ifdef HELM_HAVE_ZRM3SCHATZTRUHE
    expected << klasse::Schatztruhe;
#endif
#ifdef HELM_HAVE_ZRM3KANAL
    expected << klasse::Kanal;
#endif
#ifdef HELM_HAVE_ZRM3KWS
    expected << klasse::KWS;
#endif
#ifdef HELM_HAVE_ZRM3LOGBUCH
    expected << klasse::Logbuch;
#endif
#ifdef HELM_HAVE_CHART_IMPORT
    expected << klasse::ChartImport;
#endif
    // Both lists are sorted, so the order of registration does not matter, while a missing, extra
    // or doubled name still fails the comparison.
    expected.sort();
    QStringList have = registry.classNames();
    have.sort();
    EXPECT_EQ(have, expected);
}

TEST_F(BuiltComponentsTest, StartUpRunsOnTheRealComponents)
{
    modZRM3 modul(registry, host, program);
    const StartErgebnis result = modul.Main();
    QStringList texts;
    for (const ShownMessage& m : ui.messages)
        texts << m.text;
#ifdef HELM_HAVE_ZRM3DLL_KA
    // A new installation has no charts: the user is told and the program ends cleanly.
    EXPECT_EQ(result, StartErgebnis::BeendetNachShutdown) << texts.join('\n').toStdString();
    // quellen is empty in this test, so nothing can be installed and the restart text that follows
    // an installation must not appear. The assertion also guards the index access below.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Es sind noch keine Karten installiert.")));
#else
    EXPECT_EQ(result, StartErgebnis::Laeuft) << texts.join('\n').toStdString();
    EXPECT_TRUE(ui.messages.empty());
#endif
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
    // The user's data went into the given documents folder.
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/DO_Vuraduvade/ZRMKanal.Ini")));
    // Expected in both builds, so the user's files have to be in place even when the start ends
    // because charts are missing.
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/DO_Vuraduvade/ZRMKanal/WPundRouten.mdb")));
    modul.ReleaseComponents();
}

#if defined(HELM_HAVE_CHART_IMPORT) && defined(HELM_HAVE_ZRM3DLL_KA)
// The first start of a new user: no charts, text 115, the demo CD NOK-Binnen as the source,
// the installation, text 116; the next start runs with the chart. Then the demo inland data set
// is staged and the start after it takes the update over.
TEST_F(BuiltComponentsTest, ErsterStartInstalliertDenKartensatz)
{
    QTemporaryDir demo;
    demo::GenerateOptions o;
    o.outputFolder = demo.filePath("demo");
    QString fehler;
    ASSERT_TRUE(demo::GenerateDemoData(o, &fehler)) << fehler.toStdString();
    // Builds the CD from the demo data generated in the step before, so the two calls cannot be
    // swapped.
    ASSERT_TRUE(democd::SchreibeNokBinnen(o.outputFolder, demo.filePath("cd/NOK-Binnen"), &fehler));
    ASSERT_TRUE(democd::SchreibeNokKis(demo.filePath("cd/NOK-KIS"), &fehler));
    quellen = {{demo.filePath("cd/NOK-Binnen"), "NOK-Binnen"}};
    {
        // Each block is one run of the program: a new module on the same registry, host and
        // folders. What the first run installed reaches the second through the disk.
        modZRM3 modul(registry, host, program);
        EXPECT_EQ(modul.Main(), StartErgebnis::BeendetNachShutdown);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Es sind noch keine Karten installiert.")));
        EXPECT_TRUE(ui.messages[1].text.endsWith(QStringLiteral("wird jetzt beendet. Bitte Starten Sie das Programm neu!")));
        EXPECT_TRUE(installation.contains(QStringLiteral("Der Kartensatz wurde erfolgreich installiert!")))
            << installation.join('\n').toStdString();
        modul.ReleaseComponents();
    }
    // ui belongs to the fixture and still holds the two messages of the first run; without this
    // the check for a silent second start would fail.
    ui.messages.clear();
    {
        modZRM3 modul(registry, host, program);
        EXPECT_EQ(modul.Main(), StartErgebnis::Laeuft);
        EXPECT_TRUE(ui.messages.empty());
        // The inland data set from the menu, over an inland database the user has: staged, the
        // program ends for the restart.
        const QString alt = documents + QStringLiteral("/DO_Vuraduvade/ZRMKanal/KanalMDB/Kanal.mdb");
        QDir().mkpath(QFileInfo(alt).absolutePath());
        // Makes sure there is a database to be replaced: an existing Kanal.mdb is kept, otherwise
        // an empty one is created from the schema. The folder has to exist first.
        ASSERT_TRUE(QFile::exists(alt) || modHVX::CreateDatabaseFromSchema(alt, QStringLiteral("kanal")));
        installation.clear();
        // The file that the dateiWaehlen hook hands out when CDImportKIS asks for one.
        datei = demo.filePath("cd/NOK-KIS/Kanal.mdb");
        ASSERT_TRUE(modul.objChartImport);
        EXPECT_TRUE(modul.objChartImport->CDImportKIS());
        modul.ReleaseComponents();
    }
    const QString kanal = documents + QStringLiteral("/DO_Vuraduvade/ZRMKanal/KanalMDB/");
    ASSERT_TRUE(QFile::exists(kanal + QStringLiteral("Update_Kanal.mdb"))) << installation.join(QLatin1Char('\n')).toStdString();
    // The source's bytes, kept for the comparison after the next start, which shows that the data
    // set arrived unchanged.
    const QByteArray neu = [&] {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        modZRM3 modul(registry, host, program);
        EXPECT_EQ(modul.Main(), StartErgebnis::Laeuft);
        modul.ReleaseComponents();
    }
    // The start has used up the staged file; left in place, it would be there to be taken over
    // again at the next start.
    EXPECT_FALSE(QFile::exists(kanal + QStringLiteral("Update_Kanal.mdb")));
    QFile f(kanal + QStringLiteral("Kanal.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), neu);
    // The replaced database is not lost: the take-over is expected to leave exactly one file in
    // VektordatenAlt.
    EXPECT_EQ(QDir(kanal + QStringLiteral("VektordatenAlt")).entryList(QDir::Files).size(), 1);
}
#endif

}  // namespace
