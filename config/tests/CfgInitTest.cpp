// Init of the configuration object: settings file per edition, seeding, folders, titles.
#include "config/testing/CfgTestFixture.h"
#include "support/AppTitle.h"
#include "support/DateiErsatz.h"
#include "support/Database.h"
#include "support/IniFile.h"
#include "support/modHVX.h"
#include "TestSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSignalSpy>

#include <cctype>
#include <cerrno>
#include <ostream>

using cfgtest::CfgFixture;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

struct EditionCase {
    qint16 code;
    const char* iniName;   // settings file in the family folder
    const char* title;
    const char* dataDir;   // user-data folder below the family folder
    bool seaDatabases;     // harbour handbook and detail plans made and required
    bool chartsTested;     // chart database and chart folder made and required
    bool inland;           // inland paths set
};

const EditionCase kEditions[] = {
    {0, "ZRM3.Ini", "Yacht Wavelore 3D", "ZRM3", true, true, false},
    {1, "ZRM3.Ini", "Pelorix Route", "ZRM3", false, false, false},
    {2, "ZRMKanal.Ini", "Kanal Wavelore", "ZRMKanal", false, true, true},
};

class CfgEditionTest : public CfgFixture, public ::testing::WithParamInterface<EditionCase> {};

}  // namespace

TEST_P(CfgEditionTest, InitBuildsFilesFoldersAndTitles)
{
    const EditionCase& c = GetParam();
    ASSERT_TRUE(initConfig(c.code)) << messageLog().toStdString();
    EXPECT_TRUE(messages.empty()) << messageLog().toStdString();

    const QString family = familyDir();
    const QString data = family + QLatin1Char('/') + QLatin1String(c.dataDir) + QLatin1Char('/');
    EXPECT_EQ(cfg->strIniDatei, family + QLatin1Char('/') + QLatin1String(c.iniName));
    EXPECT_TRUE(QFileInfo::exists(cfg->strIniDatei));
    EXPECT_EQ(cfg->ApplTitle(), QLatin1String(c.title));
    EXPECT_EQ(cfg->AppTyp(), c.code);
    EXPECT_EQ(cfg->Programm_Pfad(), programDir());
    EXPECT_EQ(cfg->ApplDaten_Pfad(), data);
    EXPECT_EQ(cfg->FamilienPfad(), family);

    // derived folders and databases
    EXPECT_EQ(cfg->strDBKarten, data + QStringLiteral("zrm3.mdb"));
    EXPECT_EQ(QFileInfo::exists(cfg->strDBKarten), c.chartsTested);
    EXPECT_EQ(cfg->strDBHafenHabu, data + QStringLiteral("HafHabu.mdb"));
    EXPECT_EQ(QFileInfo::exists(cfg->strDBHafenHabu), c.seaDatabases);
    EXPECT_EQ(QFileInfo::exists(cfg->strDBDetailPlan), c.seaDatabases);
    EXPECT_EQ(cfg->strDBWPRouten, data + QStringLiteral("WPundRouten.mdb"));
    EXPECT_TRUE(QFileInfo::exists(cfg->strDBWPRouten));
    EXPECT_EQ(cfg->Kartenpfad(), data + QStringLiteral("DizaD/"));
    EXPECT_EQ(QFileInfo(cfg->Kartenpfad()).isDir(), c.chartsTested);
    for (const QString& f : {cfg->strLogbuchpfad, cfg->strFotopfad, cfg->strDetailplanpfad, cfg->strProtopfad})
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
    EXPECT_EQ(cfg->strLogbuchpfad, data + QStringLiteral("Logbuch/"));
    EXPECT_TRUE(QFileInfo::exists(cfg->strLogbuchpfad + QStringLiteral("Log_Standard.mdb")));
    EXPECT_TRUE(QFileInfo::exists(cfg->strLogbuchpfad + QStringLiteral("LogVorlage.mdb")));
    EXPECT_EQ(cfg->strBilderpfad, programDir() + QStringLiteral("Bilder/"));
    EXPECT_TRUE(QFileInfo(cfg->strBilderpfad).isDir());
    if (c.inland) {
        EXPECT_EQ(cfg->strKanalMDBPfad, data + QStringLiteral("KanalMDB/"));
        EXPECT_EQ(cfg->strDBKanal, data + QStringLiteral("KanalMDB/Kanal.mdb"));
        EXPECT_FALSE(cfg->blnKanalMDB);  // missing inland database: no failure, functions off
    } else {
        EXPECT_TRUE(cfg->strDBKanal.isEmpty());
    }

    // units and defaults
    EXPECT_EQ(cfg->GetLaengenEinheit(), QStringLiteral("sm"));
    EXPECT_DOUBLE_EQ(cfg->FaktorEinheit(), 1.0);
    EXPECT_EQ(cfg->AktKatalog(), 1);
    EXPECT_TRUE(cfg->blnDistanzring);
    EXPECT_TRUE(cfg->blnToolTip);
    EXPECT_EQ(cfg->lngWindTop, 500);
    EXPECT_EQ(cfg->intWindZeiger, 2);

    // the user-data folder default is written back, the install path written at every start
    const IniFile ini(cfg->strIniDatei);
    EXPECT_EQ(ini.readString("Allgemein", "VistaPfad"), family + QLatin1Char('/') + QLatin1String(c.dataDir));
    EXPECT_EQ(ini.readString("Allgemein", "Installpfad"), programDir().chopped(1));
}

INSTANTIATE_TEST_SUITE_P(Editions, CfgEditionTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(CfgFixture, UnknownCodeFailsAfterMakingTheFamilyFolder)
{
    cfg = makeConfig();
    EXPECT_FALSE(cfg->Init(3, programDir()));
    EXPECT_TRUE(cfg->strIniDatei.isEmpty());
    EXPECT_EQ(cfg->AppTyp(), 3);
    EXPECT_EQ(cfg->ApplTitle(), QStringLiteral("?-?-?-?"));
    EXPECT_TRUE(QFileInfo(familyDir()).isDir());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CfgFixture, BeforeInit)
{
    clsZRM3Cfg c;
    EXPECT_EQ(c.AppTyp(), 0);
    EXPECT_EQ(c.ApplTitle(), QStringLiteral("Yacht Wavelore 3D"));
    EXPECT_TRUE(c.Programm_Pfad().isEmpty());
    EXPECT_TRUE(c.ApplDaten_Pfad().isEmpty());
    EXPECT_FALSE(c.blnKanalMDB);
    EXPECT_FALSE(c.blnDebugModus);
    EXPECT_EQ(c.SystemEinheit(), 0);
}

TEST_F(CfgFixture, SeedIsCopiedOnceAndInstallPathRewrittenEachTime)
{
    writeSeed(2, "[Allgemein]\r\nScroll=3\r\n");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    const QString ini = cfg->strIniDatei;
    EXPECT_EQ(cfg->intScroll, 3);

    // the user's own change survives the next start, whatever the seed says
    ASSERT_TRUE(IniFile::writeValue(ini, "Allgemein", "Scroll", "7"));
    ASSERT_TRUE(IniFile::writeValue(ini, "Allgemein", "Installpfad", "/anderswo"));
    writeSeed(2, "[Allgemein]\r\nScroll=5\r\n");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(cfg->intScroll, 7);
    EXPECT_EQ(IniFile(ini).readString("Allgemein", "Installpfad"), programDir().chopped(1));
    // one settings file per edition: no second file that differs only in case
    const QStringList inis = QDir(familyDir()).entryList({"ZRMKanal.*"}, QDir::Files);
    EXPECT_EQ(inis, QStringList{"ZRMKanal.Ini"});
}

TEST_F(CfgFixture, MissingSeedIsNoError)
{
    // without any seed the chart database name is missing: the reading fails at its step,
    // but the settings file has been created with the install path
    cfg = makeConfig();
    EXPECT_FALSE(cfg->Init(2, programDir()));
    EXPECT_TRUE(QFileInfo::exists(familyDir() + "/ZRMKanal.Ini"));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains("Schritt: Karten-Datenbank"));
}

TEST_F(CfgFixture, LightEditionsUseTheirOwnFiles)
{
    writeSeed(0, {}, true);
    cfg = makeConfig();
    ASSERT_TRUE(cfg->InitLight(0, programDir())) << messageLog().toStdString();
    EXPECT_EQ(QFileInfo(cfg->strIniDatei).fileName(), QStringLiteral("ZRM3_Light.Ini"));

    writeSeed(1);
    cfg = makeConfig();
    ASSERT_TRUE(cfg->InitLight(1, programDir())) << messageLog().toStdString();
    EXPECT_EQ(QFileInfo(cfg->strIniDatei).fileName(), QStringLiteral("ZRM3.Ini"));
}

TEST_F(CfgFixture, RootPathIsTrimmedAndGetsOneSlash)
{
    writeSeed(2);
    const QString bare = programDir().chopped(1);
    for (const QString& given : {QStringLiteral("  ") + bare + QStringLiteral("  "), programDir()}) {
        cfg = makeConfig();
        ASSERT_TRUE(cfg->Init(2, given)) << messageLog().toStdString();
        EXPECT_EQ(cfg->Programm_Pfad(), programDir());
    }
    cfg = makeConfig();
    EXPECT_FALSE(cfg->Init(2, QStringLiteral("   ")));
    EXPECT_FALSE(cfg->InitFehlerText().isEmpty());
}

TEST_F(CfgFixture, DocumentsFolderWithSlashAndEmptyOneFallsBackToHome)
{
    writeSeed(2);
    cfg = makeConfig();
    cfg->setDokumenteOrdner(documentsDir() + "/");
    ASSERT_TRUE(cfg->Init(2, programDir())) << messageLog().toStdString();
    EXPECT_EQ(cfg->FamilienPfad(), familyDir());

    // a documents folder at the file-system root is never used: the home folder takes its place
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", tempPath("home").toLocal8Bit());
    QDir().mkpath(tempPath("home"));
    cfg = makeConfig();
    cfg->setDokumenteOrdner("/");
    const bool ok = cfg->Init(2, programDir());
    qputenv("HOME", oldHome);
    ASSERT_TRUE(ok) << messageLog().toStdString();
    EXPECT_EQ(cfg->FamilienPfad(), tempPath("home") + "/DO_Vuraduvade");
}

TEST_F(CfgFixture, FamilyFolderThatCannotBeMadeFailsWithReason)
{
    writeSeed(2);
    // a plain file where the documents folder should be
    QFile blocker(tempPath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    cfg = makeConfig();
    cfg->setDokumenteOrdner(tempPath("blocked"));
    EXPECT_FALSE(cfg->Init(2, programDir()));
    EXPECT_TRUE(cfg->InitFehlerText().contains("DO_Vuraduvade"));
}

TEST_F(CfgFixture, VistaPfadUserMeansDefault)
{
    writeSeed(2, "[Allgemein]\r\nVistaPfad=  user \r\n");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(cfg->ApplDaten_Pfad(), familyDir() + "/ZRMKanal/");
    EXPECT_EQ(IniFile(cfg->strIniDatei).readString("Allgemein", "VistaPfad"), familyDir() + "/ZRMKanal");

    const QString own = tempPath("Eigene Daten");
    writeSeed(2, "[Allgemein]\r\nVistaPfad=" + own.toUtf8() + "\r\n");
    QFile::remove(familyDir() + "/ZRMKanal.Ini");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(cfg->ApplDaten_Pfad(), own + "/");
    EXPECT_TRUE(QFileInfo::exists(own + "/WPundRouten.mdb"));
}

TEST_F(CfgFixture, SeedDatabasesFromTheProgramFolderComeFirst)
{
    writeSeed(2);
    const QByteArray marker = "not a schema copy";
    QFile f(programDir() + "WPundRouten.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(marker);
    f.close();
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(readAll(cfg->strDBWPRouten).toUtf8(), marker);
}

// A first start killed while it made the logbook left the hidden temporary file with its
// journal; the next start (with or without the logbook made meanwhile) removes them.
TEST_F(CfgFixture, LeftoversOfAKilledDatabaseCreationAreRemovedAtStart)
{
    writeSeed(2);
    const QString logbuch = familyDir() + "/ZRMKanal/Logbuch/";
    const QStringList leftovers = {".Log_Standard.mdb.Zk3q9P.neu", ".Log_Standard.mdb.Zk3q9P.neu-journal"};
    for (bool logbookThere : {false, true}) {
        SCOPED_TRACE(logbookThere ? "logbook made meanwhile" : "no logbook yet");
        ASSERT_TRUE(QDir().mkpath(logbuch));
        for (const QString& name : leftovers) {
            QFile f(logbuch + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("halb");
        }
        QByteArray before;
        if (logbookThere)
            before = readAll(logbuch + "Log_Standard.mdb").toUtf8();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        for (const QString& name : leftovers)
            EXPECT_FALSE(QFileInfo::exists(logbuch + name)) << name.toStdString();
        ASSERT_TRUE(QFileInfo::exists(logbuch + "Log_Standard.mdb"));
        if (logbookThere)
            EXPECT_EQ(readAll(logbuch + "Log_Standard.mdb").toUtf8(), before);
        EXPECT_EQ(QDir(logbuch).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(CfgFixture, InlandDatabasePresentSwitchesItOn)
{
    writeSeed(2, "[Kanal]\r\nKanalMDB=12_Berlin.mdb\r\n");
    QDir().mkpath(familyDir() + "/ZRMKanal/KanalMDB");
    QFile f(familyDir() + "/ZRMKanal/KanalMDB/12_Berlin.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_TRUE(cfg->blnKanalMDB);
    EXPECT_EQ(cfg->strDBKanal, familyDir() + "/ZRMKanal/KanalMDB/12_Berlin.mdb");
}

TEST_F(CfgFixture, LoginComesFromTheSettings)
{
    writeSeed(2, "[Database]\r\nWorkGroup=System.mdw\r\nUser=Skippr\r\nPassword=Anker123\r\n");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(cfg->DatenbankUser(), QStringLiteral("Skippr"));
    EXPECT_EQ(cfg->DatenbankPwd(), QStringLiteral("Anker123"));
    // the workgroup file is kept as a setting although it does not exist
    EXPECT_EQ(cfg->strArbeitsgruppendatei, programDir() + "System.mdw");
}

TEST_F(CfgFixture, DebugModeNeedsTheInstallationsCode)
{
    struct Case { const char* lines; bool debug; } cases[] = {
        {"[System]\r\nDebug= abcd \r\nDebugCode=ABCD\r\n", true},
        {"[System]\r\nDebug=ABCE\r\nDebugCode=ABCD\r\n", false},
        {"[System]\r\nDebug=\r\n", false},
    };
    for (const Case& c : cases) {
        writeSeed(2, c.lines);
        QFile::remove(familyDir() + "/ZRMKanal.Ini");
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        EXPECT_EQ(cfg->blnDebugModus, c.debug) << c.lines;
    }
}

TEST_F(CfgFixture, ChangeEventsAreRaisedByTheirRaisers)
{
    clsZRM3Cfg c;
    QSignalSpy distanz(&c, &clsZRM3Cfg::ChangeDistanz);
    QSignalSpy peilung(&c, &clsZRM3Cfg::ChangeVPeilung);
    QSignalSpy schiff(&c, &clsZRM3Cfg::ChangeSchiffsparam);
    c.ChangeDistanz_Event();
    c.ChangeVPeilung_Event();
    c.ChangeVPeilung_Event();
    c.ChangeSchiffsparam_Event();
    EXPECT_EQ(distanz.count(), 1);
    EXPECT_EQ(peilung.count(), 2);
    EXPECT_EQ(schiff.count(), 1);
}

TEST_F(CfgFixture, KartenpfadWarnsWhenTheFolderIsMissing)
{
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    const QString folder = cfg->Kartenpfad();
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(cfg->Kartenpfad(), folder);
    EXPECT_EQ(cfg->Kartenpfad(), folder);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Kanal Wavelore"));
    EXPECT_TRUE(messages[0].text.startsWith("Das Kartenverzeichnis " + folder + "\nexistiert nicht!"))
        << messages[0].text.toStdString();
}

QStringList& qtMessagesSeen()
{
    static QStringList seen;
    return seen;
}

void seeQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) { qtMessagesSeen() << text; }

// Without a window system nobody could close a message box: the message becomes one line of
// the configuration's log file in the user's log folder, and nothing goes to the error output.
TEST_F(CfgFixture, WithoutAWindowSystemMessagesGoToTheLogFile)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a window system would show the message in a box";
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    const QString folder = cfg->Kartenpfad();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    cfg->setMessageHandler(nullptr);
    const QString logFile = modHVX::LogFolder() + QStringLiteral("/ZRM3Cfg.log");
    const qint64 before = QFileInfo(logFile).size();   // 0 when missing

    qtMessagesSeen().clear();
    const QtMessageHandler previous = qInstallMessageHandler(seeQtMessage);
    EXPECT_EQ(cfg->Kartenpfad(), folder);
    qInstallMessageHandler(previous);

    EXPECT_TRUE(qtMessagesSeen().isEmpty()) << qtMessagesSeen().join('\n').toStdString();
    EXPECT_TRUE(messages.empty());
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(log.seek(before));
    const QString text = QString::fromUtf8(log.readAll());   // what this test appended
    const QRegularExpression line(QStringLiteral(
        "^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\tclsZRM3Cfg\\t0\\tKanal Wavelore: "
        "Das Kartenverzeichnis [^\\r\\n]+\\r\\n$"));
    EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Das Kartenverzeichnis ") + folder + QStringLiteral(" existiert nicht!")))
        << text.toStdString();
}

TEST_F(CfgFixture, ShippedSeedFilesAreAccepted)
{
    const struct { qint16 code; const char* seed; } cases[] = {{2, "ZRMKanal.ini"}, {0, "ZRM3.ini"}, {1, "ZRM3.ini"}};
    for (const auto& c : cases) {
        QFile::remove(programDir() + c.seed);
        ASSERT_TRUE(QFile::copy(helmtest::dataDir() + "/settings/" + c.seed, programDir() + c.seed));
        QFile::remove(familyDir() + "/" + QString::fromLatin1(c.seed).replace(".ini", ".Ini"));
        cfg = makeConfig();
        ASSERT_TRUE(cfg->Init(c.code, programDir())) << c.seed << "\n" << messageLog().toStdString();
        EXPECT_TRUE(messages.empty()) << messageLog().toStdString();
        EXPECT_EQ(cfg->strDBKarten, cfg->ApplDaten_Pfad() + "zrm3.mdb");
        EXPECT_FALSE(cfg->Simulationsmodus());
        EXPECT_FALSE(cfg->blnDebugModus);
    }
}

namespace {

// What the test appended to the configuration's log file since `before` bytes.
QString logSince(qint64 before)
{
    QFile log(modHVX::LogFolder() + QStringLiteral("/ZRM3Cfg.log"));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(before))
        return {};
    return QString::fromUtf8(log.readAll());
}

qint64 logSize() { return QFileInfo(modHVX::LogFolder() + QStringLiteral("/ZRM3Cfg.log")).size(); }

}  // namespace

// A settings file of 0 bytes (what a write that could not finish left behind) is taken as
// missing and seeded again; a seed copy that cannot finish leaves no file, says why (in a box
// and in the log) and the start fails; once it can finish, the next start works.
TEST_F(CfgFixture, SeedCopyThatCannotFinishLeavesNoFileAndTheNextStartSeedsAgain)
{
    writeSeed(2, "[Allgemein]\r\nScroll=3\r\n");
    const QString ini = familyDir() + QStringLiteral("/ZRMKanal.Ini");
    ASSERT_TRUE(QDir().mkpath(familyDir()));
    ASSERT_TRUE(helmtest::writeTextFile(ini, QByteArray()));

    const qint64 before = logSize();
    DateiErsatz::SetFehlerEinspeisung([](DateiErsatz::Schritt s, const QString& ziel) {
        return s == DateiErsatz::Schritt::Schreiben && ziel.endsWith(QLatin1String("ZRMKanal.Ini")) ? ENOSPC : 0;
    });
    cfg = makeConfig();
    const bool ersterStart = cfg->Init(2, programDir());
    DateiErsatz::SetFehlerEinspeisung({});
    EXPECT_FALSE(ersterStart);
    ASSERT_EQ(messages.size(), 1u) << messageLog().toStdString();
    EXPECT_EQ(messages[0].title, QStringLiteral("Kanal Wavelore"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Die Einstellungsdatei ") + ini
                                            + QStringLiteral(" kann nicht angelegt werden: der Datenträger ist voll.")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(logSince(before).contains(QStringLiteral("kann nicht angelegt werden: der Datenträger ist voll")))
        << logSince(before).toStdString();
    // The empty file stays empty (no part of a copy), so the next start seeds it.
    EXPECT_EQ(QFileInfo(ini).size(), 0);
    EXPECT_EQ(QDir(familyDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZRMKanal.Ini")});

    messages.clear();
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(cfg->intScroll, 3);
    EXPECT_EQ(IniFile(ini).readString(QStringLiteral("Allgemein"), QStringLiteral("Scroll")), QStringLiteral("3"));
}

// A settings file the program cannot read is said once (box and log) and written over by
// nothing: not by the start's own writes, not by the settings at the end.
TEST_F(CfgFixture, UnreadableSettingsFileIsSaidOnceAndNeverWrittenOver)
{
    writeSeed(2);
    QByteArray garbage(3000, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) % 256);
    const QString ini = familyDir() + QStringLiteral("/ZRMKanal.Ini");
    ASSERT_TRUE(QDir().mkpath(familyDir()));
    ASSERT_TRUE(helmtest::writeTextFile(ini, garbage));

    const qint64 before = logSize();
    cfg = makeConfig();
    EXPECT_FALSE(cfg->Init(2, programDir()));
    ASSERT_EQ(messages.size(), 1u) << messageLog().toStdString();
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Fehler beim Einlesen der Initialisierungsparameter!")));
    EXPECT_TRUE(messages[0].text.endsWith(
        QStringLiteral("Die Datei kann nicht gelesen werden: die Datei ist keine Textdatei in einer bekannten "
                       "Zeichenkodierung. Sie wird nicht überschrieben; bitte prüfen oder ersetzen Sie sie.")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(logSince(before).contains(QStringLiteral("Die Datei kann nicht gelesen werden")));
    EXPECT_FALSE(cfg->Write_INIFile(cfg->strIniDatei));
    EXPECT_TRUE(cfg->SchreibFehler().contains(QStringLiteral("keine Textdatei")));
    EXPECT_EQ(helmtest::readFileBytes(ini), garbage);
}

// A settings file saved "in Unicode" by a Windows editor is read, and stays in its encoding.
TEST_F(CfgFixture, Utf16SettingsFileIsReadAndKeptInItsEncoding)
{
    QByteArray utf16("\xff\xfe");
    for (const QChar c : QString::fromUtf8(seedText("[Allgemein]\r\nScroll=4\r\nVistaPfad=\r\n")))
        utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    ASSERT_TRUE(helmtest::writeTextFile(programDir() + QStringLiteral("ZRMKanal.ini"), utf16));
    cfg = makeConfig();
    ASSERT_TRUE(cfg->Init(2, programDir())) << messageLog().toStdString();
    EXPECT_EQ(cfg->intScroll, 4);
    cfg->intScroll = 6;
    ASSERT_TRUE(cfg->Write_INIFile(cfg->strIniDatei));
    IniFile back(cfg->strIniDatei);
    EXPECT_EQ(back.encoding(), IniFile::Encoding::Utf16LE);
    EXPECT_EQ(back.readString(QStringLiteral("Allgemein"), QStringLiteral("Scroll")), QStringLiteral("6"));
    EXPECT_EQ(back.readString(QStringLiteral("Allgemein"), QStringLiteral("Installpfad")), programDir().chopped(1));
}

namespace {

// A database of 0 bytes (only a write that could not finish leaves one) is taken as missing:
// seeded again from the program folder, like a missing one, instead of being opened as an
// empty database without tables.
struct LeereDatenbank {
    const char* name;   // below the user-data folder, and its seed below the program folder
};

void PrintTo(const LeereDatenbank& f, std::ostream* os) { *os << f.name; }

class LeereDatenbankTest : public CfgFixture, public ::testing::WithParamInterface<LeereDatenbank> {};

TEST_P(LeereDatenbankTest, WirdAusDemProgrammordnerNeuAngelegt)
{
    const QString name = QString::fromUtf8(GetParam().name);
    const QString saat = programDir() + name;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(saat).absolutePath()));
    {
        modHVX::Connection c;
        ASSERT_TRUE(c.Open(saat, modHVX::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(c.Execute(QStringLiteral("CREATE TABLE Saat (n INTEGER)")));
    }
    const QString ziel = familyDir() + QStringLiteral("/ZRMKanal/") + name;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ziel).absolutePath()));
    ASSERT_TRUE(helmtest::writeTextFile(ziel, QByteArray()));
    const qint64 vorher = logSize();

    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_GT(QFileInfo(ziel).size(), 0);
    modHVX::Connection c;
    ASSERT_TRUE(c.Open(ziel, modHVX::OpenMode::ReadOnly)) << c.LastErrorText().toStdString();
    EXPECT_TRUE(c.TableExists(QStringLiteral("Saat")));
    EXPECT_TRUE(logSince(vorher).contains(QStringLiteral("ist leer (0 Bytes) und wird neu angelegt")))
        << logSince(vorher).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Datenbanken, LeereDatenbankTest,
                         ::testing::Values(LeereDatenbank{"WPundRouten.mdb"}, LeereDatenbank{"zrm3.mdb"},
                                           LeereDatenbank{"Logbuch/Log_Standard.mdb"}),
                         [](const ::testing::TestParamInfo<LeereDatenbank>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

}  // namespace

// A language that the text table does not hold: the texts are German, and the log says so once.
TEST_F(CfgFixture, UnbekannteSpracheZeigtDeutscheTexte)
{
    writeSeed(2, "[Allgemein]\r\nSprache=7\r\n");
    const qint64 vorher = logSize();
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"), 522).toStdString(),
              clsZRM3Cfg::TextByNumber(522).value_or(QString()).replace(QLatin1String("#p"), QLatin1String("\n")).toStdString());
    EXPECT_FALSE(cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("frmMain"), 591).startsWith(QLatin1String("??")));
    // Read again in the same run: not said a second time.
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_EQ(logSince(vorher).count(QStringLiteral("Die Sprache 7 (Einstellung Sprache) ist nicht vorhanden")), 1)
        << logSince(vorher).toStdString();
    // The setting itself stays as the user wrote it.
    EXPECT_EQ(IniFile(cfg->strIniDatei).readString(QStringLiteral("Allgemein"), QStringLiteral("Sprache")), QStringLiteral("7"));
}

// A link loop in place of the settings file at the first start: the reason and the advice fit
// it (no advice to free space on the disk).
TEST_F(CfgFixture, VerknuepfungsschleifeStattEinstellungsdateiSagtPassendenRat)
{
    writeSeed(2);
    ASSERT_TRUE(QDir().mkpath(familyDir()));
    const QString ini = familyDir() + QStringLiteral("/ZRMKanal.Ini");
    const QString zweite = familyDir() + QStringLiteral("/zweite.Ini");
    ASSERT_TRUE(QFile::link(zweite, ini));
    ASSERT_TRUE(QFile::link(ini, zweite));
    cfg = makeConfig();
    EXPECT_FALSE(cfg->Init(2, programDir()));
    ASSERT_EQ(messages.size(), 1u) << messageLog().toStdString();
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral(
        "kann nicht angelegt werden: die symbolischen Verknüpfungen des Pfades bilden einen Kreis.")))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Bitte prüfen Sie den Pfad und die Verknüpfungen darin.")))
        << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("Platz"))) << messages[0].text.toStdString();
}
