// The start-up on the components of this build (real configuration object, picture loader,
// position entry, chart automat, ...) with fake windows, on a fresh program folder seeded from
// data/ and an empty documents folder.
#include "main/shell/tests/ShellFakes.h"
#include "testing/TestSupport.h"

#ifdef HELM_HAVE_ZRM3QGF
#include "pictures/QGFMessages.h"
#endif

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace shelltest;

class BuiltComponentsTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        program = path(QStringLiteral("Programm"));
        documents = path(QStringLiteral("Dokumente"));
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/Bilder")));
        ASSERT_TRUE(QDir().mkpath(documents));
        ASSERT_TRUE(QFile::copy(helmtest::dataDir() + QStringLiteral("/settings/ZRMKanal.ini"),
                                program + QStringLiteral("/ZRMKanal.ini")));
        ASSERT_TRUE(QFile::copy(helmtest::dataDir() + QStringLiteral("/pictures/Bilder/TITEL.BMP"),
                                program + QStringLiteral("/Bilder/TITEL.BMP")));
#ifdef HELM_HAVE_ZRM3QGF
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
        registerBuiltComponents(registry, options);
        host.ui = &ui;
        host.startScreen = &start;
        host.mainWindow = &mainWindow;
        host.dialogs = &dialogs;
        host.instance = &instance;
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
    }

    QString program, documents;
    QStringList shown;
    ComponentRegistry registry;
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
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Es sind noch keine Karten installiert.")));
#else
    EXPECT_EQ(result, StartErgebnis::Laeuft) << texts.join('\n').toStdString();
    EXPECT_TRUE(ui.messages.empty());
#endif
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
    // The user's data went into the given documents folder.
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/DO_Vuraduvade/ZRMKanal.Ini")));
    EXPECT_TRUE(QFile::exists(documents + QStringLiteral("/DO_Vuraduvade/ZRMKanal/WPundRouten.mdb")));
    modul.ReleaseComponents();
}

}  // namespace
