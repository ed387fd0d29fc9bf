/*
 * Checks the INI code at two levels: the modHVX functions, which name the file in each call, and
 * IniFile objects, which hold the text in memory between load and save. Reading is tested with
 * tables of file contents and expected values, covering lookup, quoting, encodings and number
 * forms. Writing is judged by the bytes of the whole file afterwards, so a lost comment, a changed
 * line end or a mixed encoding shows. The rule behind the failure tests is that a file which could
 * not be read as settings is not replaced. The permission test needs POSIX calls, because it may
 * have to run its writes in a child process of another user.
 */
#include "support/IniFile.h"
#include "support/modHVX.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

struct ReadCase {
    const char* what;
    // These are bytes with a length and not a C string, because the UTF-16 rows contain zero
    // bytes, at which a C string would end.
    QByteArray fileBytes;
    const char* section;
    const char* key;
    const char* defaultValue;
    QString expected;
};

// GoogleTest finds this by argument lookup and prints the row's description where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

// The parameter comes through WithParamInterface because the temporary folder fixture already
// brings the test base class; TestWithParam would add a second one.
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

// The value is longer than the 254 characters a read returns, so it must come back shortened. A
// row with exactly 254 fixes the other side of that limit.
const QByteArray kLong300 = QByteArray("[A]\r\nk=") + QByteArray(300, 'x') + "\r\n";

// The text in UTF-16 with its byte-order mark, as Windows editors save a file "in Unicode".
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : text) {
        // Each 16-bit unit is split into two bytes and the byte order decides which goes first:
        // the euro sign, U+20AC, becomes AC 20 in little-endian and 20 AC in big-endian.
        const char lo = char(c.unicode() & 0xff), hi = char(c.unicode() >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

// Literals such as "\xdf" "e" are split because a hex escape takes in all hex digits that follow,
// and "e" is one. In the Windows-1252 row the byte DF followed by "e" is not valid UTF-8, which
// leaves the old code page, and 80 is the euro sign there but a control character in Latin-1.
// Blanks around a bare value are trimmed, while quotes preserve those inside them.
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
        ReadCase{"empty file", "", "A", "k", "d", "d"},
        ReadCase{"UTF-16 (little-endian) with byte-order mark",
                 utf16(QStringLiteral("[Allgemein]\r\nOrt=Müritz €\r\n"), true), "allgemein", "ort",
                 "d", QStringLiteral("Müritz €")},
        ReadCase{"UTF-16 (big-endian) with byte-order mark",
                 utf16(QStringLiteral("[Allgemein]\r\nOrt=Müritz €\r\n"), false), "Allgemein", "Ort",
                 "d", QStringLiteral("Müritz €")}));

class IniMissingTest : public helmtest::TempDirTest {};

TEST_F(IniMissingTest, MissingFileReadsDefaultAndIsNotCreated)
{
    const QString file = path(QStringLiteral("fehlt.ini"));
    EXPECT_EQ(modHVX::ReadIniString(file, QStringLiteral("A"), QStringLiteral("k"),
                                    QStringLiteral("d")),
              QStringLiteral("d"));
    // A read must leave no empty file behind.
    EXPECT_FALSE(QFile::exists(file));
}

// --- value forms -------------------------------------------------------------------------

struct FormCase {
    const char* raw;  // nullptr: the key is missing
    // The defaults true, 7 and 9 differ from what text that is no number yields, so a row shows
    // whether the default or the parsed text was used.
    bool asBool;      // read with default true
    double asDouble;  // read with default 7
    // Without a value, the text was there but is no number. A missing or empty key gives the
    // default instead, so callers can tell the two apart.
    std::optional<qint64> asInteger;  // read with default 9
};

// Streaming a null char pointer is undefined, so the row for the missing key needs its own text.
void PrintTo(const FormCase& c, std::ostream* os) { *os << (c.raw ? c.raw : "(missing)"); }

class IniFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(IniFormTest, ReadsBoolDoubleAndInteger)
{
    const FormCase& c = GetParam();
    IniFile ini;
    // The text goes straight into the object, so no file is needed. A null raw leaves the section
    // without the key, whereas an empty one writes "k=" with nothing behind it.
    ini.setText(c.raw == nullptr ? QStringLiteral("[S]\n")
                                 : QStringLiteral("[S]\nk=") + QString::fromUtf8(c.raw));
    const QString s = QStringLiteral("S");
    const QString k = QStringLiteral("k");
    EXPECT_EQ(ini.readBool(s, k, true), c.asBool) << (c.raw ? c.raw : "(missing)");
    EXPECT_DOUBLE_EQ(ini.readDouble(s, k, 7.0), c.asDouble) << (c.raw ? c.raw : "(missing)");
    EXPECT_EQ(ini.readInteger(s, k, 9), c.asInteger) << (c.raw ? c.raw : "(missing)");
}

// Integers round halves to the even neighbour: 1.5 gives 2, but 2.5 also gives 2 and 0.5 gives 0.
// The booleans fit rounding down and testing for zero: 0.5 becomes 0 and is false, -0.5 becomes -1
// and is true. A comma works as the decimal sign, yet "1.234,5" with both signs is no number.
// "inf" and the overflowing "1e400" are rejected too. Such text reads as false and 0.0, not as the
// defaults.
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
    // German writes a decimal comma, so 1.5 would end up as "1,5" if the writer followed the
    // default locale. That locale belongs to the whole process, which is why it is put back at the
    // end for the other tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    IniFile ini;
    ini.writeBool(QStringLiteral("S"), QStringLiteral("an"), true);
    ini.writeBool(QStringLiteral("S"), QStringLiteral("aus"), false);
    ini.writeDouble(QStringLiteral("S"), QStringLiteral("d"), 1.5);
    ini.writeInteger(QStringLiteral("S"), QStringLiteral("i"), -42);
    // True is stored as -1 and false as 0. The first write creates the section in the empty text,
    // and a new text gets CRLF line ends.
    EXPECT_EQ(ini.text(), QStringLiteral("[S]\r\nan=-1\r\naus=0\r\nd=1.5\r\ni=-42\r\n"));
    // The tolerance scales with the value: a third is stored as 0.333333333333333, off by about
    // 3e-16, with about 3e-15 allowed. Each pass replaces the same key.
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
    // The text holds what a careless rewrite would lose: comments, an indented key with blanks
    // around its value, a line without an equals sign and an empty line.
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

    // The changed line loses its indent and the blanks around the equals sign but keeps the
    // spelling "VistaPfad". TT goes directly behind that line, ahead of the one without an equals
    // sign, because the last key counts and not the last line of the section. The new section is
    // set off by an empty line.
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
    // In a new file the section starts on the first line, without the empty line that comes before
    // a section added to existing text.
    EXPECT_EQ(helmtest::readFileBytes(file()), QByteArray("[Kanal]\r\nKanalMDB=1_Elbe.mdb\r\n"));
    // Writing the value that is already there counts as success and must not add a second line.
    EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("Kanal"),
                                       QStringLiteral("KanalMDB"), QStringLiteral("1_Elbe.mdb")));
    EXPECT_EQ(helmtest::readFileBytes(file()), QByteArray("[Kanal]\r\nKanalMDB=1_Elbe.mdb\r\n"));
}

TEST_F(IniWriteTest, SeveralValuesAreStoredAllOrNone)
{
    ASSERT_TRUE(helmtest::writeTextFile(file(), "[GPS]\r\nRouten-WPNr=5\r\n"));
    QString grund;
    EXPECT_TRUE(IniFile::writeValues(file(), QStringLiteral("GPS"),
                                     {{QStringLiteral("Routen-Option"), QStringLiteral("1")},
                                      {QStringLiteral("Routen-WPNr"), QStringLiteral("7")}},
                                     &grund));
    // The existing key is changed in its place and the new one goes behind it, although the list
    // names the new one first.
    EXPECT_EQ(helmtest::readFileBytes(file()), QByteArray("[GPS]\r\nRouten-WPNr=7\r\nRouten-Option=1\r\n"));
    // A value that cannot be a line of the file: neither value is stored, and the reason is German.
    EXPECT_FALSE(IniFile::writeValues(file(), QStringLiteral("GPS"),
                                      {{QStringLiteral("Routen-Option"), QStringLiteral("0")},
                                       {QStringLiteral("Routen-WPNr"), QStringLiteral("8\n9")}},
                                      &grund));
    // Routen-Option comes first and its "0" is valid, so storing the values one by one would have
    // changed it already. It still reads 1, which shows that the pair is refused as a whole.
    EXPECT_EQ(helmtest::readFileBytes(file()), QByteArray("[GPS]\r\nRouten-WPNr=7\r\nRouten-Option=1\r\n"));
    EXPECT_EQ(grund, QStringLiteral("der Wert lässt sich dort nicht eintragen"));
}

TEST_F(IniWriteTest, LineEndsOfTheFileAreKeptAndOldCodePageBecomesUtf8)
{
    // The byte DF is Windows-1252 text. The written value brings its own umlaut, and the file is
    // turned into UTF-8 as a whole, so the old line changes from DF to C3 9F while its bare LF
    // line ends remain.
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
    // The limit of 254 belongs to reading alone: the file keeps all 300 characters, and the read
    // that follows returns the first 254.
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
    // Stored as they are, these would mean something else on the next read. The line breaks in the
    // value would open a section B, "k=v" would read as key k, and "A]" would close the header
    // early. ";k" would turn into a comment and "[k" would look like a section header. Empty
    // section and key names are refused too.
    for (const Bad& b : {Bad{"A", "k", "1\r\n[B]\r\nx=2"}, Bad{"A", "k=v", "1"},
                         Bad{"A]", "k", "1"}, Bad{"", "k", "1"}, Bad{"A", "", "1"},
                         Bad{"A", ";k", "1"}, Bad{"A", "[k", "1"}}) {
        EXPECT_FALSE(modHVX::WriteIniString(file(), QString::fromUtf8(b.section),
                                            QString::fromUtf8(b.key), QString::fromUtf8(b.value)))
            << b.section << " " << b.key;
    }
    // One comparison after the loop is enough, since a write that slipped through would still show
    // in the bytes.
    EXPECT_EQ(helmtest::readFileBytes(file()), before);
}

constexpr uid_t kNobody = 65534;

// Runs the check in a child process of user "nobody" and gives its answer (1 true, 0 false, -1
// when the child could not run it): root reads and writes every file, so file permissions only
// hold for another user.
int alsNobody(const std::function<bool()>& pruefung)
{
    const pid_t kind = ::fork();
    if (kind == 0) {
        // Exit codes 0 and 1 are the answers of the check. This 3 stands for a failed change of
        // user and reaches the caller as -1.
        int rc = 3;
        // The group has to change first: once the process has given up the root user, it may no
        // longer set its group.
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0)
            rc = pruefung() ? 1 : 0;
        ::_exit(rc);
    }
    int status = 0;
    // A failed fork, a failed wait and a child killed by a signal all give -1, which matches
    // neither expected answer.
    if (kind < 0 || ::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status);
}

// A file that may not be written, and one that cannot be read, stay as they are; so does a write
// into a missing folder. As root the writes run as "nobody", who owns the files and their folder.
TEST_F(IniWriteTest, UnwritableTargetFailsAndUnreadableFileIsNeverReplaced)
{
    EXPECT_FALSE(modHVX::WriteIniString(path(QStringLiteral("fehlt/ZRM.Ini")),
                                        QStringLiteral("A"), QStringLiteral("k"),
                                        QStringLiteral("1")));
    const QByteArray before = "[A]\r\nk=1\r\n";
    const QString schreibgeschuetzt = path(QStringLiteral("Schreibgeschuetzt.Ini"));
    const QString unlesbar = file();
    ASSERT_TRUE(helmtest::writeTextFile(schreibgeschuetzt, before));
    ASSERT_TRUE(helmtest::writeTextFile(unlesbar, before));
    const bool root = ::geteuid() == 0;
    if (root) {
        // The folder changes owner as well, since "nobody" must be able to create files in it.
        for (const QString& p : {path(), schreibgeschuetzt, unlesbar})
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), kNobody, kNobody), 0);
    }
    ASSERT_TRUE(QFile::setPermissions(schreibgeschuetzt, QFileDevice::ReadOwner));
    // By its permissions this file could be written. The write must fail all the same, because the
    // other lines of the file could not be read and would be lost.
    ASSERT_TRUE(QFile::setPermissions(unlesbar, QFileDevice::WriteOwner));

    const auto schreibe = [](const QString& f) {
        return modHVX::WriteIniString(f, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    };
    // The folder itself may be written: a new file there is (so only the files' own permissions
    // stop the two writes).
    const struct {
        QString datei;
        // This is an int and not a bool so that a -1 from alsNobody fails the comparison and is
        // not taken for true.
        int geschrieben;
    } faelle[] = {{path(QStringLiteral("Neu.Ini")), 1}, {schreibgeschuetzt, 0}, {unlesbar, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        EXPECT_EQ(root ? alsNobody([&] { return schreibe(f.datei); }) : int(schreibe(f.datei)), f.geschrieben);
    }
    // The rights come back before the checks, since a user other than root could not read the
    // write-only file.
    QFile::setPermissions(schreibgeschuetzt, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(unlesbar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(helmtest::readFileBytes(schreibgeschuetzt), before);
    EXPECT_EQ(helmtest::readFileBytes(unlesbar), before);
}

// A file written "in Unicode" by a Windows editor stays in its encoding, with its byte-order
// mark, when a key is written: one encoding in the whole file.
TEST_F(IniWriteTest, Utf16FileIsWrittenBackInItsOwnEncoding)
{
    for (const bool le : {true, false}) {
        SCOPED_TRACE(le ? "little-endian" : "big-endian");
        ASSERT_TRUE(helmtest::writeTextFile(file(), utf16(QStringLiteral("; Notiz\r\n[Allgemein]\r\nOrt=Müritz\r\n"), le)));
        EXPECT_TRUE(modHVX::WriteIniString(file(), QStringLiteral("Allgemein"), QStringLiteral("Scroll"),
                                           QStringLiteral("3")));
        // utf16 puts one byte-order mark at the front, so the comparison fails if the mark is
        // dropped or doubled, or if the new line is added in single bytes.
        EXPECT_EQ(helmtest::readFileBytes(file()),
                  utf16(QStringLiteral("; Notiz\r\n[Allgemein]\r\nOrt=Müritz\r\nScroll=3\r\n"), le));
    }
}

struct UnreadableCase {
    const char* what;
    // The bytes come from a function, so the text of more than 1 MB is built when its test runs
    // and not when the tests are registered.
    std::function<QByteArray()> bytes;
    // This is a part of the message that is looked for in lastError, not the whole text.
    const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }

QByteArray randomBytes()
{
    QByteArray b(4096, '\0');
    // A fixed start value makes the bytes the same in every run, so a failure can be repeated. It
    // must not be zero, because the shifts and XORs below would then yield zeros throughout.
    quint32 x = 2463534242u;
    for (char& c : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xff);
    }
    return b;
}

class IniUnreadableTest : public helmtest::TempDirTest,
                          public ::testing::WithParamInterface<UnreadableCase> {};

// What is no settings text is not read as settings, and no write replaces it: reading gives the
// defaults, writing fails, the bytes stay.
TEST_P(IniUnreadableTest, IsRefusedAndNeverWrittenOver)
{
    const UnreadableCase& c = GetParam();
    const QString f = path(QStringLiteral("ZRMKanal.Ini"));
    const QByteArray before = c.bytes();
    ASSERT_TRUE(helmtest::writeTextFile(f, before));
    IniFile ini;
    EXPECT_FALSE(ini.load(f));
    EXPECT_TRUE(ini.loadFailed());
    EXPECT_TRUE(ini.lastError().contains(QString::fromUtf8(c.reason))) << ini.lastError().toStdString();
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    // Changing the text in memory still succeeds after the failed load. It is save that has to
    // refuse, since the object does not hold what is in the file.
    EXPECT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
    EXPECT_FALSE(ini.save());
    // The same refusal must come from the functions that load and store in one call.
    EXPECT_FALSE(modHVX::WriteIniString(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1")));
    EXPECT_EQ(modHVX::ReadIniString(f, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(helmtest::readFileBytes(f), before);
    // Hidden files are listed too, so a temporary or backup file left by the refused writes would
    // be noticed.
    EXPECT_EQ(QDir(path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZRMKanal.Ini")});
}

// Taking off the first two bytes removes the mark and leaves letters alternating with zero bytes.
// Cutting the last byte leaves half a character at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, IniUnreadableTest,
    ::testing::Values(
        UnreadableCase{"random bytes", randomBytes, "keine Textdatei"},
        UnreadableCase{"UTF-16 without a byte-order mark",
                       [] { return utf16(QStringLiteral("[A]\r\nk=1\r\n"), true).mid(2); }, "keine Textdatei"},
        UnreadableCase{"UTF-16 cut in the middle of a character",
                       [] { return utf16(QStringLiteral("[A]\r\nk=1\r\n"), true).chopped(1); }, "keine Textdatei"},
        UnreadableCase{"settings text larger than 1 MB",
                       [] {
                           // Everything in here is valid settings text, so its size is the sole
                           // reason for the refusal. Comment lines of 102 bytes are added until
                           // the limit is passed, which leaves the text at most 102 bytes above
                           // it.
                           QByteArray b = "[A]\r\nk=1\r\n";
                           while (b.size() <= IniFile::MaxFileBytes)
                               b += "; " + QByteArray(98, 'x') + "\r\n";
                           return b;
                       },
                       "größer als 1 MB"}));

TEST(IniDocument, ListsSectionsAndKeysAndRemovesKeys)
{
    IniFile ini;
    ini.setText(QStringLiteral("[Datenbasis]\nSubdir_1=a\nBasis_1=A\n;x=1\n[GPS]\nTyp=2\n[datenbasis]\nSubdir_2=b\n"));
    // Section names that differ only in case count as one, listed once in the spelling of the
    // first.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Datenbasis"), QStringLiteral("GPS")}));
    // Keys come from the first section of the name, so Subdir_2 is not among them, and neither is
    // the commented ";x".
    EXPECT_EQ(ini.keys(QStringLiteral("DATENBASIS")),
              (QStringList{QStringLiteral("Subdir_1"), QStringLiteral("Basis_1")}));
    EXPECT_TRUE(ini.contains(QStringLiteral("gps"), QStringLiteral("typ")));
    EXPECT_TRUE(ini.removeKey(QStringLiteral("GPS"), QStringLiteral("TYP")));
    EXPECT_FALSE(ini.contains(QStringLiteral("gps"), QStringLiteral("typ")));
    // The key is already gone, so the second removal reports false.
    EXPECT_FALSE(ini.removeKey(QStringLiteral("GPS"), QStringLiteral("TYP")));
    // Removing its last key leaves the section header in place.
    EXPECT_TRUE(ini.hasSection(QStringLiteral("GPS")));
}

}  // namespace
