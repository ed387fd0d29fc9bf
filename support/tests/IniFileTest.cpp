#include "support/IniFile.h"
#include "support/modHVX.h"

#include "TestSupport.h"

#include <QFile>
#include <QLocale>

#include <unistd.h>

#include <cmath>
#include <optional>

namespace {

struct ReadCase {
    const char* what;
    QByteArray fileBytes;
    const char* section;
    const char* key;
    const char* defaultValue;
    QString expected;
};

class IniReadTest : public helmtest::TempDirTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadTest, ReadsValueOrDefault)
{
    const ReadCase& c = GetParam();
    const QString file = path(QStringLiteral("ZRMKanal.Ini"));
    ASSERT_TRUE(helmtest::writeTextFile(file, c.fileBytes));
    EXPECT_EQ(modHVX::ReadIniString(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                    QString::fromUtf8(c.defaultValue)),
              c.expected)
        << c.what;
}

const QByteArray kLong300 = QByteArray("[A]\r\nk=") + QByteArray(300, 'x') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, IniReadTest,
    ::testing::Values(
        ReadCase{"plain value", "[Allgemein]\r\nSprache=1\r\n", "Allgemein", "Sprache", "0", "1"},
        ReadCase{"section and key in other case, blanks around", "[ ALLGEMEIN ]\nsprache =  2 \n",
                 "allgemein", "SPRACHE", "0", "2"},
        ReadCase{"empty value gives the default", "[A]\nk=\n", "A", "k", "d", "d"},
        ReadCase{"blank value gives the default", "[A]\nk=   \n", "A", "k", "d", "d"},
        ReadCase{"missing key", "[A]\nx=1\n", "A", "k", "d", "d"},
        ReadCase{"missing section", "[B]\nk=1\n", "A", "k", "d", "d"},
        ReadCase{"key of the next section does not count", "[A]\nx=1\n[B]\nk=2\n", "A", "k",
                 "d", "d"},
        ReadCase{"first section of a name wins", "[A]\nk=1\n[a]\nk=2\n", "a", "K", "d", "1"},
        ReadCase{"first key of a name wins", "[A]\nk=1\nK=2\n", "A", "k", "d", "1"},
        ReadCase{"key before any section is not in a section", "k=1\n[A]\n", "A", "k", "d", "d"},
        ReadCase{"comment line is no key", "[A]\n;k=5\n", "A", ";k", "d", "d"},
        ReadCase{"equals sign inside the value", "[A]\nk=a=b\n", "A", "k", "d", "a=b"},
        ReadCase{"quotes around the value are dropped", "[A]\nk=\"  x \"\n", "A", "k", "d",
                 "  x "},
        ReadCase{"single quotes as well", "[A]\nk='x'\n", "A", "k", "d", "x"},
        ReadCase{"a lone quote stays", "[A]\nk=\"x\n", "A", "k", "d", "\"x"},
        ReadCase{"value cut at 254 characters", kLong300, "A", "k", "d", QString(254, 'x')},
        ReadCase{"254 characters stay whole",
                 QByteArray("[A]\nk=") + QByteArray(254, 'y') + "\n", "A", "k", "d",
                 QString(254, 'y')},
        ReadCase{"no line end at the end of the file", "[A]\nk=last", "A", "k", "d", "last"},
        ReadCase{"UTF-8 file", "[A]\nk=Stra\xc3\x9f" "e\n", "A", "k", "d",
                 QStringLiteral("Straße")},
        ReadCase{"UTF-8 with byte-order mark", "\xef\xbb\xbf[A]\nk=1\n", "A", "k", "d", "1"},
        ReadCase{"Windows-1252 file", "[A]\nk=Stra\xdf" "e \x80\n", "A", "k", "d",
                 QStringLiteral("Straße €")},
        ReadCase{"empty file", "", "A", "k", "d", "d"}));

class IniMissingTest : public helmtest::TempDirTest {};

TEST_F(IniMissingTest, MissingFileReadsDefaultAndIsNotCreated)
{
    const QString file = path(QStringLiteral("fehlt.ini"));
    EXPECT_EQ(modHVX::ReadIniString(file, QStringLiteral("A"), QStringLiteral("k"),
                                    QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(file));
}

// --- value forms -------------------------------------------------------------------------

struct FormCase {
    const char* raw;  // nullptr: the key is missing
    bool asBool;      // read with default true
    double asDouble;  // read with default 7
    std::optional<qint64> asInteger;  // read with default 9
};

class IniFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(IniFormTest, ReadsBoolDoubleAndInteger)
{
    const FormCase& c = GetParam();
    IniFile ini;
    ini.setText(c.raw == nullptr ? QStringLiteral("[S]\n")
                                 : QStringLiteral("[S]\nk=") + QString::fromUtf8(c.raw));
    const QString s = QStringLiteral("S");
    const QString k = QStringLiteral("k");
    EXPECT_EQ(ini.readBool(s, k, true), c.asBool) << (c.raw ? c.raw : "(missing)");
    EXPECT_DOUBLE_EQ(ini.readDouble(s, k, 7.0), c.asDouble) << (c.raw ? c.raw : "(missing)");
    EXPECT_EQ(ini.readInteger(s, k, 9), c.asInteger) << (c.raw ? c.raw : "(missing)");
}

INSTANTIATE_TEST_SUITE_P(Table, IniFormTest,
                         ::testing::Values(FormCase{"-1", true, -1.0, -1},
                                           FormCase{"0", false, 0.0, 0},
                                           FormCase{"1", true, 1.0, 1},
                                           FormCase{"abc", false, 0.0, std::nullopt},
                                           FormCase{"1.5", true, 1.5, 2},
                                           FormCase{"1,5", true, 1.5, 2},
                                           FormCase{"2.5", true, 2.5, 2},
                                           FormCase{"0.5", false, 0.5, 0},
                                           FormCase{"-0.5", true, -0.5, 0},
                                           FormCase{"1e3", true, 1000.0, 1000},
                                           FormCase{" 12 ", true, 12.0, 12},
                                           FormCase{"1.2.3", false, 0.0, std::nullopt},
                                           FormCase{"1.234,5", false, 0.0, std::nullopt},
                                           FormCase{"inf", false, 0.0, std::nullopt},
                                           FormCase{"1e400", false, 0.0, std::nullopt},
                                           FormCase{"12abc", false, 0.0, std::nullopt},
                                           FormCase{"", true, 7.0, 9},
                                           FormCase{nullptr, true, 7.0, 9}));

TEST(IniValueForms, BooleansAndDoublesAreWrittenLocaleFree)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    IniFile ini;
    ini.writeBool(QStringLiteral("S"), QStringLiteral("an"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("aus"), false);
    ini.writeDouble(QStringLiteral("S"), QStringLiteral("d"), 1.5);
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("i"), -42);
    EXPECT_EQ(ini.text(), QStringLiteral("[S]\r\nan=-1\r\naus=0\r\nd=1.5\r\ni=-42\r\n"));
    for (const double v : {0.1, 1e-5, 123456.789, -3.25, 1.0 / 3.0, 4e17}) {
        ini.writeDouble(QStringLiteral("S"), QStringLiteral("d"), v);
        // 15 significant digits: equal up to the last of them.
        EXPECT_NEAR(ini.readDouble(QStringLiteral("S"), QStringLiteral("d"), 0.0), v,
                    std::fabs(v) * 1e-14);
    }
    QLocale::setDefault(saved);
}

// --- writing -----------------------------------------------------------------------------

class IniWriteTest : public helmtest::TempDirTest {
protected:
    QString file() const { return path(QStringLiteral("ZRMKanal.Ini")); }
};

TEST_F(IniWriteTest, WriteChangesOnlyItsLineAndKeepsEverythingElse)
{
    const QByteArray before =
        "; Einstellungen der Binnenausgabe\r\n"
        "[Allgemein]\r\n"
        "Sprache=0\r\n"
        "  VistaPfad = /home/skipper/Daten  \r\n"
        "irgendwas ohne Gleichheitszeichen\r\n"
        "\r\n"
        "; GPS-Abschnitt folgt\r\n"
        "[GPS]\r\n"
        "Fremd=bleibt\r\n";
    ASSERT_TRUE(helmtest::writeTextFile(file(), before));

    // An existing key in another case: the line keeps its place and its spelling.
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("allgemein"),
                                       QStringLiteral("vistapfad"), QStringLiteral("/tmp/neu")));
    // A new key of an existing section: behind the section's last key.
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("Allgemein"),
                                       QStringLiteral("TT"), QStringLiteral("-1")));
    // A new section: at the end.
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("Wind"), QStringLiteral("Left"),
                                       QStringLiteral("120")));

    const QByteArray expected =
        "; Einstellungen der Binnenausgabe\r\n"
        "[Allgemein]\r\n"
        "Sprache=0\r\n"
        "VistaPfad=/tmp/neu\r\n"
        "TT=-1\r\n"
        "irgendwas ohne Gleichheitszeichen\r\n"
        "\r\n"
        "; GPS-Abschnitt folgt\r\n"
        "[GPS]\r\n"
        "Fremd=bleibt\r\n"
        "\r\n"
        "[Wind]\r\n"
        "Left=120\r\n";
    EXPECT_EQ(helmtest::readFileBytes(file()), expected);
    EXPECT_EQ(modHVX::ReadIniString(file(), QStringLiteral("GPS"), QStringLiteral("fremd")),
              QStringLiteral("bleibt"));
}

TEST_F(IniWriteTest, MissingFileIsCreatedAndUnchangedWriteKeepsTheFile)
{
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("Kanal"),
                                       QStringLiteral("KanalMDB"), QStringLiteral("1_Elbe.mdb")));
    EXPECT_EQ(helmtest::readFileBytes(file()), QByteArray("[Kanal]\r\nKanalMDB=1_Elbe.mdb\r\n"));
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("Kanal"),
                                       QStringLiteral("KanalMDB"), QStringLiteral("1_Elbe.mdb")));
    EXPECT_EQ(helmtest::readFileBytes(file()), QByteArray("[Kanal]\r\nKanalMDB=1_Elbe.mdb\r\n"));
}

TEST_F(IniWriteTest, LineEndsOfTheFileAreKeptAndOldCodePageBecomesUtf8)
{
    ASSERT_TRUE(helmtest::writeTextFile(file(), "[A]\nOrt=Stra\xdf" "e\n"));
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("A"), QStringLiteral("k"),
                                       QStringLiteral("Müritz")));
    EXPECT_EQ(helmtest::readFileBytes(file()),
              QByteArray("[A]\nOrt=Stra\xc3\x9f" "e\nk=M\xc3\xbcritz\n"));
}

TEST_F(IniWriteTest, LongValueIsStoredWholeAndReadCut)
{
    const QString value(300, QLatin1Char('z'));
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("A"), QStringLiteral("k"), value));
    EXPECT_TRUE(helmtest::readFileBytes(file()).contains(value.toLatin1()));
    EXPECT_EQ(modHVX::ReadIniString(file(), QStringLiteral("A"), QStringLiteral("k")),
              value.left(254));
}

TEST_F(IniWriteTest, WritesThatWouldBreakTheFileAreRefused)
{
    const QByteArray before = "[A]\r\nk=1\r\n";
    ASSERT_TRUE(helmtest::writeTextFile(file(), before));
    struct Bad {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Bad& b : {Bad{"A", "k", "1\r\n[B]\r\nx=2"}, Bad{"A", "k=v", "1"},
                         Bad{"A]", "k", "1"}, Bad{"", "k", "1"}, Bad{"A", "", "1"},
                         Bad{"A", ";k", "1"}, Bad{"A", "[k", "1"}}) {
        EXPECT_FALSE(modHVX::WriteIniString(file(), QString::fromUtf8(b.section),
                                            QString::fromUtf8(b.key), QString::fromUtf8(b.value)))
            << b.section << " " << b.key;
    }
    EXPECT_EQ(helmtest::readFileBytes(file()), before);
}

TEST_F(IniWriteTest, UnwritableTargetFailsAndUnreadableFileIsNeverReplaced)
{
    EXPECT_FALSE(modHVX::WriteIniString(path(QStringLiteral("fehlt/ZRM.Ini")),
                                        QStringLiteral("A"), QStringLiteral("k"),
                                        QStringLiteral("1")));
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not hold for root";
    const QByteArray before = "[A]\r\nk=1\r\n";
    ASSERT_TRUE(helmtest::writeTextFile(file(), before));
    QFile::setPermissions(file(), QFileDevice::WriteOwner);
    EXPECT_FALSE(modHVX::WriteIniString(file(), QStringLiteral("A"), QStringLiteral("x"),
                                        QStringLiteral("2")));
    QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(helmtest::readFileBytes(file()), before);
}

TEST(IniDocument, ListsSectionsAndKeysAndRemovesKeys)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Datenbasis]\nSubdir_1=a\nBasis_1=A\n;x=1\n[GPS]\nTyp=2\n[datenbasis]\nSubdir_2=b\n"));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Datenbasis"), QStringLiteral("GPS")}));
    EXPECT_EQ(ini.keys(QStringLiteral("DATENBASIS")),
              (QStringList{QStringLiteral("Subdir_1"), QStringLiteral("Basis_1")}));
    EXPECT_TRUE(ini.contains(QStringLiteral("gps"), QStringLiteral("typ")));
    EXPECT_TRUE(ini.removeKey(QStringLiteral("GPS"), QStringLiteral("TYP")));
    EXPECT_FALSE(ini.contains(QStringLiteral("gps"), QStringLiteral("typ")));
    EXPECT_FALSE(ini.removeKey(QStringLiteral("GPS"), QStringLiteral("TYP")));
    EXPECT_TRUE(ini.hasSection(QStringLiteral("GPS")));
}

}  // namespace
