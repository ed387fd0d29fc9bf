// Reading the settings file: failure steps, value kinds; writing back; simulation mode;
// folder copies; data-basis list.
#include "config/testing/CfgTestFixture.h"
#include "support/DbSchema.h"
#include "support/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

using cfgtest::CfgFixture;

namespace {

// One way to make Init() fail: a seed file with a single disturbance, which is a bad value, a
// dropped key or a database that cannot be created, together with the messages expected from it.
struct StepCase {
    // Also becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits and underscores.
    const char* name;
    qint16 code;
    const char* extra;       // INI keys set over the seed
    const char* removeKey;   // "Section/Key" of the seed to drop, or ""
    const char* failSchema;  // schema whose creation fails, or ""
    const char* step;        // expected step label
    // Not 0 means that two messages are expected, the specific one first and the general failure
    // message after it.
    int shownText;           // text number of the message before the failure, or 0
    // A null pointer leaves the line unchecked, while an empty string demands that it is empty.
    // The case "Katalog" uses the latter: its unreadable word yields the step label but no detail.
    const char* detail = nullptr;   // the message's last line, when the case fixes it
};
using helmtest::PrintTo;   // the cases print as their names

// The values sit just outside what the setting can hold. Aktuell is a signed 16-bit number, so
// 40000 exceeds 32767; Zeitzone fails at 256 as well as at -1, the neighbours of 0 to 255. An
// overflow and a word that is no number give different details, as Aktuell = 40000 and Kurslinie =
// rot show.
const StepCase kSteps[] = {
    {"Sprache", 2, "[Allgemein]\r\nSprache=Deutsch\r\n", "", "", "-------", 0},
    {"KartenDB", 2, "", "Database/DB", "", "Karten-Datenbank", 0},
    {"KartenDBMissing", 2, "", "", "karten", "Karten-Datenbank", 1151},
    {"Katalog", 2, "[Katalog]\r\nAktuell=zwei\r\n", "", "", "Katalog-Nr.", 0, ""},
    {"KatalogOverflow", 2, "[Katalog]\r\nAktuell=40000\r\n", "", "", "Katalog-Nr.", 0,
     "Überlauf: [Katalog] Aktuell = 40000 liegt nicht zwischen -32768 und 32767."},
    // Numbers beyond every whole-number type are numbers all the same.
    {"KatalogFarOutOfRange", 2, "[Katalog]\r\nAktuell=1e308\r\n", "", "", "Katalog-Nr.", 0,
     "Überlauf: [Katalog] Aktuell = 1e308 liegt nicht zwischen -32768 und 32767."},
    {"KatalogBeyondDouble", 2, "[Katalog]\r\nAktuell=-1e400\r\n", "", "", "Katalog-Nr.", 0,
     "Überlauf: [Katalog] Aktuell = -1e400 liegt nicht zwischen -32768 und 32767."},
    {"Hafenhandbuch", 0, "", "", "hafenhandbuch", "Hafenhandbuch", 1152},
    {"Detailplaene", 0, "", "", "detailplaene", "Detailpläne", 1153},
    {"WegpunkteRouten", 2, "", "", "wpundrouten", "Wegpunkte & Routen", 1154},
    {"WegpunkteRoutenEdition1", 1, "", "", "wpundrouten", "Wegpunkte & Routen", 1154},
    {"Kurslinie", 2, "[Allgemein]\r\nKurslinie=rot\r\n", "", "", "Betriebsparameter 6", 0,
     "Typen unverträglich: [Allgemein] Kurslinie = \"rot\" ist keine Zahl."},
    {"Bezug", 2, "[Allgemein]\r\nBezug=40000\r\n", "", "", "Betriebsparameter 12", 0},
    {"Zeitzone", 2, "[Allgemein]\r\nZeitzone=256\r\n", "", "", "Betriebsparameter 15", 0},
    {"ZeitzoneNegativ", 2, "[Allgemein]\r\nZeitzone=-1\r\n", "", "", "Betriebsparameter 15", 0},
    {"WindSize", 2, "[Wind]\r\nSize=gross\r\n", "", "", "Betriebsparameter 27", 0},
    {"WindDigit", 0, "[Wind]\r\nDigit=1e6\r\n", "", "", "Betriebsparameter 31", 0},
};

// CfgFixture is already a test fixture, so only the parameter interface is added; deriving from
// TestWithParam as well would bring in the test base class twice.
class FailureStepTest : public CfgFixture, public ::testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(FailureStepTest, StepLabelInMessageAndInitFalse)
{
    const StepCase& c = GetParam();
    // The seed passes through an IniFile object because extra text can only add or override keys.
    // Dropping one, as for "Database/DB", needs removeKey() on the parsed file before it is saved.
    IniFile seed;
    seed.setText(QString::fromUtf8(seedText(c.extra)));
    if (*c.removeKey) {
        const QStringList sk = QString::fromLatin1(c.removeKey).split('/');
        seed.removeKey(sk[0], sk[1]);
    }
    ASSERT_TRUE(seed.saveAs(programDir() + baseName(c.code) + ".ini"));

    cfg = makeConfig();
    const QString failing = QString::fromLatin1(c.failSchema);
    // Replaces the creation of databases so that it fails for the one named schema and really
    // creates the others, which lets Init() get as far as the step under test. With an empty name
    // nothing is made to fail.
    cfg->setDatabaseCreator([failing](const QString& path, const QString& schema) {
        if (schema == failing)
            return false;
        return modHVX::CreateDatabaseFromSchema(path, schema);
    });
    EXPECT_FALSE(cfg->Init(c.code, programDir()));
    // Has to stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(messages.empty());
    const cfgtest::ShownMessage& last = messages.back();
    EXPECT_EQ(last.title, QStringLiteral("ZRM3Cfg"));
    EXPECT_EQ(last.icon, int(QMessageBox::Critical));
    const QStringList lines = last.text.split('\n');
    // The fixed layout is headline, step, file and detail. The assertion guards the accesses to
    // lines[0] to lines[3] below.
    ASSERT_GE(lines.size(), 4) << last.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Fehler beim Einlesen der Initialisierungsparameter!"));
    EXPECT_EQ(lines[1], QStringLiteral("Schritt: ") + QString::fromUtf8(c.step));
    EXPECT_EQ(lines[2], QStringLiteral("Datei: ") + cfg->strIniDatei);
    // A database that cannot be created is reported by its own message under the application's
    // title. The general message then follows with an empty detail line, so the cause is not told
    // twice.
    if (c.shownText) {
        ASSERT_EQ(messages.size(), 2u) << messageLog().toStdString();
        EXPECT_EQ(messages[0].title, cfg->ApplTitle());
        // The text is cut off before its first placeholder, because the shown message has a value
        // filled in there. If the number has no text, the question mark makes the comparison fail
        // instead of matching everything, as an empty string would.
        const QString wording = clsZRM3Cfg::TextByNumber(c.shownText).value_or("?")
                                    .section("%1", 0, 0);
        EXPECT_TRUE(messages[0].text.startsWith(wording)) << messages[0].text.toStdString();
        EXPECT_TRUE(lines[3].isEmpty());
    } else {
        EXPECT_EQ(messages.size(), 1u) << messageLog().toStdString();
    }
    // Tests the pointer and not the content, so that an expected empty line is compared too.
    if (c.detail)
        EXPECT_EQ(lines[3], QString::fromUtf8(c.detail));
}

INSTANTIATE_TEST_SUITE_P(Steps, FailureStepTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CfgFixture, ChartFolderThatCannotBeMadeFailsAtKartenpfad)
{
    writeSeed(2);
    // The parent folder has to exist first, or the blocking file could not be created. With a file
    // occupying the name, creating the chart folder fails without any change to access rights.
    QDir().mkpath(familyDir() + "/ZRMKanal");
    QFile blocker(familyDir() + "/ZRMKanal/DizaD");  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(initConfig(2));
    ASSERT_EQ(messages.size(), 2u) << messageLog().toStdString();
    EXPECT_TRUE(messages[0].text.startsWith("Das Kartenverzeichnis " + familyDir() + "/ZRMKanal/DizaD\nexistiert nicht!"));
    EXPECT_TRUE(messages[1].text.contains("\nSchritt: Kartenpfad\n"));
}

TEST_F(CfgFixture, BooleansAndDoublesNeverStopTheReading)
{
    // Unlike the whole numbers in the failure cases, unreadable switches and decimals fall back
    // quietly: "ja" gives false and "weit" gives 0. Decimals are accepted with a comma or a point,
    // so 1,5 reads as 1.5 and 3.25 as it stands. Visible=1 is stored as -1, the value for true.
    writeSeed(2, "[Allgemein]\r\nDistanzring=ja\r\nDistanzringgroesse=weit\r\nTT=0.5\r\n"
                 "VorausPeilung=2\r\nBezug=2.5\r\n[Routenoptimierer-Parameter]\r\nTauchtiefe=1,5\r\n"
                 "Breite=3.25\r\n[Wind]\r\nVisible=1\r\n");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_FALSE(cfg->blnDistanzring);
    EXPECT_DOUBLE_EQ(cfg->dblDistanzgroesse, 0.0);
    EXPECT_FALSE(cfg->blnToolTip);
    EXPECT_TRUE(cfg->blnVorausPeilung);
    EXPECT_DOUBLE_EQ(cfg->dblTauchtiefe, 1.5);
    EXPECT_DOUBLE_EQ(cfg->dblBreite, 3.25);
    EXPECT_EQ(cfg->intWindLupe, -1);
    EXPECT_EQ(cfg->intBezug, 2);  // whole numbers round halves to even
}

TEST_F(CfgFixture, ShipParametersAreReadOnlyInTheInlandEdition)
{
    // The same text is read in two editions, so the difference in the results can come only from
    // the edition. In edition 0 the values stay at 0 and false although the keys are there.
    const QByteArray ship = "[Routenoptimierer-Parameter]\r\nTauchtiefe=1.2\r\nGesetzt=-1\r\n";
    writeSeed(0, ship);
    ASSERT_TRUE(initConfig(0)) << messageLog().toStdString();
    EXPECT_DOUBLE_EQ(cfg->dblTauchtiefe, 0.0);
    EXPECT_FALSE(cfg->blnParamGesetzt);
    writeSeed(2, ship);
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_DOUBLE_EQ(cfg->dblTauchtiefe, 1.2);
    EXPECT_TRUE(cfg->blnParamGesetzt);
}

TEST_F(CfgFixture, WriteIniFileWritesOnlyItsKeysAndKeepsTheRest)
{
    // These keys are bystanders: they have to survive the writing, including those whose fields
    // are changed below but are not meant to be written.
    writeSeed(2, "[GPS]\r\nTyp=3\r\n[Allgemein]\r\nPort=4\r\nSprache=0\r\n"
                 "[Betriebsmittel]\r\nBreite=7\r\n[System]\r\nDebug=\r\n");
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    const QString file = cfg->strIniDatei;
    // another component writes its own key between reading and writing
    ASSERT_TRUE(IniFile::writeValue(file, "Logbuch", "Aktiv", "Log_Test.mdb"));

    cfg->blnDistanzring = false;
    cfg->dblDistanzgroesse = 2.5;
    cfg->dblTauchtiefe = 1.75;
    cfg->intWindLupe = -1;
    cfg->lngWindTop = 123;
    cfg->setZeitzone(2);
    cfg->setAktKatalog(7);
    // The field holds the full path, but only the file name goes into the settings. Reading puts
    // the folder in front again, as the second configuration shows further down.
    cfg->strDBKanal = cfg->strKanalMDBPfad + "15_Havel.mdb";
    cfg->dblBetrM_Breite = 99;  // not written
    cfg->intSprache = 3;        // not written
    EXPECT_TRUE(cfg->Write_INIFile(file));

    const IniFile ini(file);
    EXPECT_EQ(ini.readString("Allgemein", "Distanzring"), "0");
    // Read both as a number and, below, as text: the first shows that the decimal comma is
    // understood, the second that it is really what stands in the file.
    EXPECT_DOUBLE_EQ(ini.readDouble("Allgemein", "Distanzringgroesse", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.readDouble("Routenoptimierer-Parameter", "Tauchtiefe", 0), 1.75);
    // Decimal numbers are written as a German installation writes them.
    EXPECT_EQ(ini.readString("Allgemein", "Distanzringgroesse"), "2,5");
    EXPECT_EQ(ini.readString("Routenoptimierer-Parameter", "Tauchtiefe"), "1,75");
    EXPECT_EQ(ini.readString("Wind", "Visible"), "-1");
    EXPECT_EQ(ini.readString("Wind", "Top"), "123");
    EXPECT_EQ(ini.readString("Allgemein", "Zeitzone"), "2");
    EXPECT_EQ(ini.readString("Katalog", "Aktuell"), "7");
    EXPECT_EQ(ini.readString("Kanal", "KanalMDB"), "15_Havel.mdb");
    // foreign keys, comments and keys that are not written stay
    EXPECT_TRUE(ini.text().contains("; seed settings for the tests"));
    EXPECT_EQ(ini.readString("GPS", "Typ"), "3");
    EXPECT_EQ(ini.readString("Allgemein", "Port"), "4");
    EXPECT_EQ(ini.readString("Logbuch", "Aktiv"), "Log_Test.mdb");
    EXPECT_EQ(ini.readString("Allgemein", "Sprache"), "0");
    EXPECT_EQ(ini.readString("Betriebsmittel", "Breite"), "7");
    EXPECT_EQ(ini.readString("Database", "DB"), "zrm3.mdb");
    // Writing must not create this key, since its value is looked up in the file whenever the mode
    // is asked for.
    EXPECT_FALSE(ini.contains("Simulation", "Simulation"));

    // what was written reads back the same
    auto again = makeConfig();
    ASSERT_TRUE(again->Init(2, programDir())) << messageLog().toStdString();
    EXPECT_FALSE(again->blnDistanzring);
    EXPECT_DOUBLE_EQ(again->dblDistanzgroesse, 2.5);
    EXPECT_EQ(again->Zeitzone(), 2);
    EXPECT_EQ(again->AktKatalog(), 7);
    EXPECT_EQ(again->strDBKanal, again->strKanalMDBPfad + "15_Havel.mdb");

    // a file name without extension is written as it is (no trailing dot that names another file)
    again->strDBKanal = again->strKanalMDBPfad + "16_Spree";
    EXPECT_TRUE(again->Write_INIFile(file));
    EXPECT_EQ(IniFile(file).readString("Kanal", "KanalMDB"), "16_Spree");
}

TEST_F(CfgFixture, WriteIniFileOutsideTheInlandEditionLeavesInlandKeys)
{
    // Tauchtiefe from the same section is not read in edition 0 and stays 0 there. Writing the
    // inland keys all the same would replace the user's entries with values that were not taken
    // from the file.
    writeSeed(0, "[Kanal]\r\nKanalMDB=alt.mdb\r\n[Routenoptimierer-Parameter]\r\nBreite=4\r\n");
    ASSERT_TRUE(initConfig(0)) << messageLog().toStdString();
    EXPECT_TRUE(cfg->Write_INIFile(cfg->strIniDatei));
    const IniFile ini(cfg->strIniDatei);
    EXPECT_EQ(ini.readString("Kanal", "KanalMDB"), "alt.mdb");
    EXPECT_EQ(ini.readString("Routenoptimierer-Parameter", "Breite"), "4");
}

TEST_F(CfgFixture, SimulationModeIsReadAtEveryCall)
{
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    // The limit lies between 0.5, which is off, and 0.6, which is on. A leading number counts even
    // with blanks before it and words after it, so "  1.4 Minuten" is on; a comma works as a
    // decimal sign, and text, nothing and negative numbers mean off.
    struct Case { const char* value; bool on; } cases[] = {
        {"0.5", false}, {"", false}, {"0", false}, {"abc", false}, {"0.6", true}, {"1", true},
        {"2", true}, {"  1.4 Minuten", true}, {"1,7", true}, {"-3", false}, {"1.5", true}, {"2.5", true},
    };
    for (const Case& c : cases) {
        // The value is changed behind the back of an initialised configuration and Init() is not
        // repeated, so an answer kept from the first reading would fail at the first change from
        // off to on.
        ASSERT_TRUE(IniFile::writeValue(cfg->strIniDatei, "Simulation", "Simulation", c.value));
        EXPECT_EQ(cfg->Simulationsmodus(), c.on) << c.value;
    }
}

TEST_F(CfgFixture, DataBasisListHasOnlyItsEntries)
{
    // The list ends at the first empty Subdir. Entry 3 is empty, so entry 4 is not reached
    // although it is complete, and two entries remain.
    writeSeed(1, "[Datenbasis]\r\nSubdir_1=Nord\r\nBasis_1=Nordsee\r\nSubdir_2=Ost\r\nBasis_2=Ostsee\r\n"
                 "Subdir_3=\r\nSubdir_4=Weg\r\nBasis_4=nie\r\n");
    ASSERT_TRUE(initConfig(1)) << messageLog().toStdString();
    const auto& list = cfg->Datenbasisliste();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].strSubDir, "Nord");
    EXPECT_EQ(list[0].strBasis, "Nordsee");
    EXPECT_EQ(list[1].strSubDir, "Ost");
    EXPECT_EQ(list[1].strBasis, "Ostsee");

    // other editions, and edition 1 without Subdir_1, have no entry at all
    writeSeed(2, "[Datenbasis]\r\nSubdir_1=Nord\r\n");
    // The same section in edition 2 yields an empty list, although Subdir_1 has a value.
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_TRUE(cfg->Datenbasisliste().empty());
}

TEST(CopyFolderFiles, OverwriteFlagDecidesAboutExistingFiles)
{
    QTemporaryDir tmp;
    const QString src = tmp.filePath("src"), dst = tmp.filePath("dst");
    QDir().mkpath(src);
    // A subfolder in the source, to show that it is left out of the copy.
    QDir().mkpath(src + "/unterordner");
    QDir().mkpath(dst);
    // A failed assertion in here leaves only this lambda and not the test, so later checks still
    // run and may fail as a consequence.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // The marker text keeps a file that does not exist apart from one that exists but is empty.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    write(src + "/a.til", "neu a");
    write(src + "/b.til", "neu b");
    write(dst + "/a.til", "alt a");

    // Without overwriting, an existing target file is skipped and still counts as success: a.til
    // keeps its old text while b.til is added.
    EXPECT_TRUE(clsZRM3Cfg::CopyFolderFiles(src, dst, false));
    EXPECT_EQ(read(dst + "/a.til"), "alt a");
    EXPECT_EQ(read(dst + "/b.til"), "neu b");
    EXPECT_FALSE(QFileInfo::exists(dst + "/unterordner"));

    // Makes both target files differ from the source, so that the overwriting run has to replace
    // each of them. That run also passes both folders with a trailing slash.
    write(dst + "/b.til", "alt b");
    EXPECT_TRUE(clsZRM3Cfg::CopyFolderFiles(src + "/", dst + "/", true));
    EXPECT_EQ(read(dst + "/a.til"), "neu a");
    EXPECT_EQ(read(dst + "/b.til"), "neu b");

    // a missing source copies nothing and succeeds; a missing target fails
    EXPECT_TRUE(clsZRM3Cfg::CopyFolderFiles(tmp.filePath("fehlt"), dst, true));
    EXPECT_FALSE(clsZRM3Cfg::CopyFolderFiles(src, tmp.filePath("fehlt/auch"), false));
}

// Replacing files never loses one: each file is replaced only by a complete copy, so copying
// a folder over itself (reached through another spelling of its path) keeps every file.
TEST(CopyFolderFiles, ReplacingAFolderByItselfKeepsEveryFile)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("karten");
    QDir().mkpath(dir);
    QDir().mkpath(tmp.filePath("anders"));
    for (const char* name : {"a.til", "b.til"}) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file carries its own name in its content, so emptied, cut off or mixed-up files are
        // all noticed.
        f.write(QByteArray("Kachel ") + name);
    }
    // Names the same folder in different letters, so comparing the two path strings would not
    // reveal that source and target are one. The folder "anders" was created above so that the
    // detour through it can be resolved.
    const QString samePlace = tmp.filePath("anders/../karten");
    EXPECT_TRUE(clsZRM3Cfg::CopyFolderFiles(dir, samePlace, true));
    for (const char* name : {"a.til", "b.til"}) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(f.readAll(), QByteArray("Kachel ") + name);
    }
}

TEST_F(CfgFixture, ChartFilesOfTheProgramFolderAreCopiedOnce)
{
    writeSeed(2);
    // programDir() already ends with a slash, as the joined path shows; the same goes for
    // Kartenpfad() below.
    QDir().mkpath(programDir() + "DizaD");
    QFile f(programDir() + "DizaD/DIZAD.QGP");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("palette");
    // Closing writes out the buffered bytes. Init() copies the file afterwards and might otherwise
    // find it still empty.
    f.close();
    ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
    EXPECT_TRUE(QFileInfo::exists(cfg->Kartenpfad() + "DIZAD.QGP"));
}
