// The logbook files: the list, new logbooks and their names, the check of outside files, the
// export and the import with their refusals, a failed copy that keeps the old target, and the
// change of the current logbook.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/LogbuchDateien.h"
#include "support/IniFile.h"
#include "testing/Dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

using namespace logbuchtest;
namespace ld = zrm3logbuch::logdateien;

namespace {

using helmtest::Dateigrenze;

// A file that cannot be opened reads as empty. Comparisons of before and after still notice a
// vanished file as long as the first reading was not empty itself.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion leaves only this helper, not the calling test. The file is closed on return, so
// the caller finds the data on disk.
void schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(daten);
}

// Fixture for everything that copies files: aussen plays the folder outside the logbooks, such as
// a stick, and questions to the user are answered by the test instead of a message box.
class Dateien : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        ASSERT_TRUE(starte());
        // The answer is read at the moment of the question, so a test can switch between yes and
        // no from one call to the next. The recorded texts show whether a question was asked at
        // all.
        zrm3logbuch::Global().frage = [this](const QString& t, const QString&) {
            fragen << t;
            return antwort;
        };
        aussen = tempPath(QStringLiteral("aussen"));
        QDir().mkpath(aussen);
        ordner = cfg->strLogbuchpfad;
    }
    // A logbook with n track points written to pfad (a copy of the open one with rows added).
    void logbuchMitZeilen(const QString& pfad, int n)
    {
        modHVX::ConnectionPtr c;
        // The rows go into a fresh copy of the template, so the file ends up with exactly n track
        // points and the counts in the tests can tell one file from another.
        ASSERT_TRUE(ld::Neu(ordner + QStringLiteral("LogVorlage.mdb"), pfad));
        ASSERT_TRUE(modHVX::AdoOpenConnection(pfad, c, {}, {}, {}, false));
        // One transaction for all rows; otherwise each of up to 3000 inserts would be committed to
        // disk separately.
        modHVX::Transaction t(c);
        // The 200 characters of filler make the size predictable: 3000 rows carry at least 600000
        // bytes, far above the 65536 bytes that the failing copies are allowed.
        for (int i = 0; i < n; ++i)
            c->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp, Art) VALUES (?, ?)"),
                       {QStringLiteral("2026-06-20 06:00:00"), QString(200, QLatin1Char('x'))});
        t.Commit();
        // Closed before returning, because the callers go on to copy, shorten or compare the file.
        c->Close();
    }
    // Returns -1 when the file cannot be opened or queried, so a broken file is never mistaken for
    // a logbook with 0 track points.
    int gprmc(const QString& pfad)
    {
        modHVX::ConnectionPtr c;
        if (!modHVX::AdoOpenConnection(pfad, c, {}, {}, {}, true))
            return -1;
        modHVX::RecordsetPtr rs;
        const int n = modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT COUNT(*) FROM GPRMC"), true)
                          ? rs->Value(0).toInt()
                          : -1;
        c->Close();
        return n;
    }
    QString letzteMeldung() const { return meldungen.empty() ? QString() : meldungen.back().text; }

    QString aussen, ordner;
    QStringList fragen;
    bool antwort = true;
};

TEST_F(Dateien, ListeNurLogDateienJederSchreibweise)
{
    // Only the first two are logbooks. Logbuch2006.mdb lacks the underscore, Log_.mdb has no name
    // after it, Log_x.mdb.bak has the wrong ending and Reise.mdb the wrong start.
    for (const char* n : {"LOG_gross.MDB", "log_klein.mdb", "Logbuch2006.mdb", "Log_.mdb", "Log_x.mdb.bak", "Reise.mdb"})
        schreiben(ordner + QString::fromLatin1(n), "x");
    // The order follows the character codes, capitals before small letters: "LOG_", then "Log_",
    // then "log_". LogVorlage.mdb lies in the same folder and is absent because it has no
    // underscore after Log.
    EXPECT_EQ(ld::Logbuecher(ordner),
              (QStringList{QStringLiteral("LOG_gross.MDB"), QStringLiteral("Log_Standard.mdb"), QStringLiteral("log_klein.mdb")}));
}

TEST_F(Dateien, NeuesLogbuchWirdAktuellMitDenBootsdaten)
{
    // The boat's name is saved in the old logbook and has to turn up in the new one, which the
    // query on Allgemein checks further down.
    log->oBootdaten.sName = QStringLiteral("Kanalfee");
    ASSERT_TRUE(log->oBootdaten.Speichern(log->conLog));
    ASSERT_TRUE(log->NeuesLogbuch(QStringLiteral("  Reise 2006 ")));
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Reise 2006.mdb"));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("Log_Reise 2006.mdb")));
    // The settings must follow the change as well, since Init takes the logbook to open from this
    // entry.
    EXPECT_EQ(IniFile::readValue(cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Logbuch")),
              QStringLiteral("Log_Reise 2006.mdb"));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Name FROM Allgemein")), (std::vector<QVariantList>{{QStringLiteral("Kanalfee")}}));
    EXPECT_TRUE(meldungen.empty());
    // Without the template the logbook is made from the schema.
    ASSERT_TRUE(QFile::remove(ordner + QStringLiteral("LogVorlage.mdb")));
    ASSERT_TRUE(log->NeuesLogbuch(QStringLiteral("Ohne Vorlage")));
    EXPECT_TRUE(ld::IstLogbuch(ordner + QStringLiteral("Log_Ohne Vorlage.mdb")));
}

TEST_F(Dateien, FalscheUndVorhandeneNamenAbgelehnt)
{
    // Names refused: empty or blank, with a path separator of either kind or a colon, with a
    // leading dot, with a control character, one character too long, or already taken. STANDARD is
    // refused although Log_STANDARD.mdb would be a separate file where the file system tells
    // letter cases apart.
    const QString namen[] = {QString(), QStringLiteral("   "), QStringLiteral("../Reise"), QStringLiteral("a/b"),
                             QStringLiteral("a\\b"), QStringLiteral("c:d"), QStringLiteral(".versteckt"),
                             QStringLiteral("Tab\tName"), QString(51, QLatin1Char('n')), QStringLiteral("Standard"),
                             QStringLiteral("STANDARD")};
    // Hidden files are listed too, so a half-made logbook under a temporary name would be noticed.
    const QStringList vorher = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : namen) {
        meldungen.clear();
        EXPECT_FALSE(log->NeuesLogbuch(n)) << n.toStdString();
        ASSERT_EQ(meldungen.size(), 1u) << n.toStdString();
        EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler beim Anlegen eines neunen Logbuchs!")));
        EXPECT_EQ(log->strDBName, QStringLiteral("Log_Standard.mdb"));
    }
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), vorher);
    // The other side of the limit: 50 characters pass, while the 51 in the list above do not.
    EXPECT_TRUE(ld::NameErlaubt(QString(50, QLatin1Char('n'))));
}

TEST_F(Dateien, ExportNeinJaUndFehlgeschlagen)
{
    log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp) VALUES ('2026-06-20 06:00:00')"));
    // Compared with conLog after the export: a logbook that had been closed and opened again would
    // have another connection object.
    const auto verbindung = log->conLog;
    const QDateTime tag = log->dtLogbuchDatum = QDateTime(QDate(2026, 6, 20), QTime(12, 0));
    ASSERT_TRUE(log->ExportLogbuch(aussen));
    const QString ziel = aussen + QStringLiteral("/Log_Standard.mdb");
    EXPECT_EQ(gprmc(ziel), 1);
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(log->conLog, verbindung);  // not closed, no Init: the window keeps its day
    EXPECT_EQ(log->dtLogbuchDatum, tag);

    log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp) VALUES ('2026-06-20 06:00:01')"));
    // With the answer no, the export counts as failed and the target keeps its one row, although
    // the open logbook already holds two. Only the yes further down brings the second row over.
    antwort = false;
    EXPECT_FALSE(log->ExportLogbuch(aussen));
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("existiert bereits")));
    EXPECT_EQ(gprmc(ziel), 1);
    antwort = true;
    ASSERT_TRUE(log->ExportLogbuch(aussen));
    EXPECT_EQ(gprmc(ziel), 2);

    // A copy that runs out of room: the old target stays, the message names the failure.
    {
        // Makes the open logbook too large for the limit used below. The transaction is committed
        // and gone before the export reads the data.
        modHVX::Transaction t(log->conLog);
        for (int i = 0; i < 3000; ++i)
            log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp, Art) VALUES ('2026-06-21 00:00:00', ?)"),
                                 {QString(200, QLatin1Char('y'))});
        t.Commit();
    }
    const QByteArray alt = inhalt(ziel);
    meldungen.clear();
    {
        // The limit of 64 * 1024 = 65536 bytes applies only inside this block, so the checks and
        // the files written later are not affected by it.
        Dateigrenze g(64 * 1024);
        EXPECT_FALSE(log->ExportLogbuch(aussen));
    }
    // Compared byte for byte, since a target overwritten in part could still give a plausible row
    // count.
    EXPECT_EQ(inhalt(ziel), alt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Export fehlgeschlagen!\nFehler: ")));
    // The listing includes hidden files, so the unfinished copy must have been removed as well.
    EXPECT_EQ(QDir(aussen).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Log_Standard.mdb")});
}

// One row of the import table: how the source file is made, where it lies and what the import has
// to answer. The field was also becomes the test's name, so it may hold only letters, digits and
// underscores.
struct ImportFall {
    const char* was;
    const char* name;        // the source file's name
    int art;                 // 0 logbook, 1 text, 2 SQLite without the tables, 3 truncated, 4 Access
    bool imLogbuchordner;    // the source lies in the logbook folder itself
    const char* meldung;     // the start of the message; empty for none
    // Both the expected return value and the switch for the later checks: the copied rows are
    // counted, or the folder is compared with its earlier listing.
    bool kopiert;
};
using helmtest::PrintTo;   // the cases print as their names

class Import : public Dateien, public ::testing::WithParamInterface<ImportFall> {};

TEST_P(Import, Ablehnungen)
{
    const ImportFall& f = GetParam();
    // ordner already ends in a separator while aussen does not, hence the slash for only one of
    // them.
    const QString quelle = (f.imLogbuchordner ? ordner : aussen + QLatin1Char('/')) + QString::fromUtf8(f.name);
    switch (f.art) {
    case 0: logbuchMitZeilen(quelle, 3); break;
    case 1: schreiben(quelle, "Das ist kein Logbuch.\n"); break;
    // A valid database that opens without error and even has a table GPRMC, so only a check of the
    // structure can refuse it.
    case 2: {
        modHVX::Connection c;
        ASSERT_TRUE(c.Open(quelle, modHVX::OpenMode::ReadWriteCreate));
        c.Execute(QStringLiteral("CREATE TABLE GPRMC (TimeStamp TEXT)"));
        c.Close();
        break;
    }
    // Half of a real logbook keeps its intact beginning, so looking at the first bytes is not
    // enough to notice the damage. The 2000 rows make sure that the cut removes a good part of the
    // content.
    case 3: {
        logbuchMitZeilen(quelle, 2000);
        QFile d(quelle);
        ASSERT_TRUE(d.resize(d.size() / 2));
        break;
    }
    // The length is given explicitly because the data contains zero bytes; built from the plain
    // literal, the array would end before the first of them.
    case 4: schreiben(quelle, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, '\0')); break;
    }
    // Taken after the source is made: the import may only read it, whatever the result.
    const QByteArray vorher = inhalt(quelle);
    const QStringList dateienVorher = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(log->ImportLogbuch(quelle), f.kopiert);
    const QString m = QString::fromUtf8(f.meldung);
    if (m.isEmpty())
        EXPECT_TRUE(meldungen.empty()) << letzteMeldung().toStdString();
    else
        EXPECT_TRUE(letzteMeldung().startsWith(m)) << letzteMeldung().toStdString();
    EXPECT_EQ(inhalt(quelle), vorher);
    if (f.kopiert) {
        // Three is the number of rows written for case 0, so the whole content arrived and not
        // just a file of the right name.
        EXPECT_EQ(gprmc(ordner + QString::fromUtf8(f.name)), 3);
    } else if (!f.imLogbuchordner) {
        // A refused import must leave nothing behind, not even a hidden temporary copy.
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), dateienVorher);
    }
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Standard.mdb"));  // an import never becomes current
}

// The rows also fix the order of the checks. Reise.mdb as plain text is reported as no logbook,
// while a real logbook of that name is told that its name is wrong, so the content is judged
// before the name. LOG_STANDARD.MDB counts as the open logbook, so that comparison ignores letter
// case.
INSTANTIATE_TEST_SUITE_P(
    Dateien, Import,
    ::testing::Values(
        ImportFall{"logbuch", "Log_Reise.mdb", 0, false, "", true},
        ImportFall{"selbst", "Log_Reise.mdb", 0, true, "Die Datei Log_Reise.mdb liegt bereits im Logbuchordner.", false},
        ImportFall{"offen", "LOG_STANDARD.MDB", 0, false,
                   "Die Datei LOG_STANDARD.MDB\r\nstellt Ihr aktuell ausgewähltes Logbuch dar.", false},
        ImportFall{"text", "Log_Text.mdb", 1, false, "Die Datei Log_Text.mdb\r\nstellt keine ZRM-Logbuch-Datei dar.", false},
        ImportFall{"ohneTabellen", "Log_Leer.mdb", 2, false, "Die Datei Log_Leer.mdb\r\nstellt keine", false},
        ImportFall{"abgeschnitten", "Log_Halb.mdb", 3, false, "Die Datei Log_Halb.mdb\r\nstellt keine", false},
        ImportFall{"access", "Log_Access.mdb", 4, false, "Die Datei Log_Access.mdb\r\nstellt keine", false},
        // A logbook under another name is refused as one, with the names logbooks have.
        ImportFall{"nameOhneLog_", "Logbuch2006.mdb", 0, false,
                   "Die Datei Logbuch2006.mdb ist ein Logbuch, trägt aber nicht den Namen eines Logbuchs: "
                   "Logbuchdateien heißen „Log_<Name>.mdb“.", false},
        ImportFall{"fremderName", "Reise.mdb", 0, false, "Die Datei Reise.mdb ist ein Logbuch, trägt aber", false},
        ImportFall{"fremderNameKeinLogbuch", "Reise.mdb", 1, false, "Die Datei Reise.mdb\r\nstellt keine", false}),
    [](const auto& info) { return std::string(info.param.was); });

// A copy that was killed leaves its hidden file (and journal) beside the target: the next copy
// to that target removes it, and the start removes those of the logbook folder. Files of the
// user that only look alike stay.
TEST_F(Dateien, UebrigeKopienGehenBeiDerNaechstenKopieUndBeimStart)
{
    // The pattern is a leading dot, the target's name, six random characters and .neu, with
    // -journal after it for the journal of such a copy.
    const QStringList reste{QStringLiteral(".Log_Gross.mdb.waYXux.neu"), QStringLiteral(".Log_Gross.mdb.waYXux.neu-journal"),
                            QStringLiteral(".Log_Neu.mdb.Ab12cD.neu")};
    // Each of these breaks the pattern in one place: no .neu at the end, a target that is no
    // logbook, seven characters with a hyphen instead of six, and no leading dot.
    const QStringList fremde{QStringLiteral(".Log_Gross.mdb.waYXux"), QStringLiteral(".Notizen.txt.abcdef.neu"),
                             QStringLiteral(".Log_Gross.mdb.zu-lang.neu"), QStringLiteral("Log_Gross.mdb.waYXux.neu")};
    for (const QString& n : reste + fremde)
        schreiben(ordner + n, QByteArray(100, 'x'));
    const QString stick = aussen + QStringLiteral("/");
    // A leftover of the very target that the export writes next, so the export itself has to
    // remove it.
    schreiben(stick + QStringLiteral(".Log_Standard.mdb.Qw3rTy.neu"), QByteArray(100, 'x'));

    ASSERT_TRUE(log->ExportLogbuch(aussen));
    EXPECT_EQ(QDir(aussen).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Log_Standard.mdb")});

    // The return value is the number of files removed, 3 here, with the journal counted as a file
    // of its own. The export before it went to another folder and left these alone.
    EXPECT_EQ(ld::AlteKopienEntfernen(ordner), int(reste.size()));
    for (const QString& n : reste)
        EXPECT_FALSE(QFileInfo::exists(ordner + n)) << n.toStdString();
    for (const QString& n : fremde)
        EXPECT_TRUE(QFileInfo::exists(ordner + n)) << n.toStdString();
}

TEST_F(Dateien, ImportUeberVorhandeneDateiUndVollePlatte)
{
    const QString quelle = aussen + QStringLiteral("/Log_Reise.mdb");
    // Same name as the source but in other letter case, so the import has to find it without
    // relying on the exact spelling.
    const QString ziel = ordner + QStringLiteral("log_reise.MDB");
    logbuchMitZeilen(quelle, 3);
    // One row here against three in the source: the count tells afterwards which of the two files
    // is in place.
    logbuchMitZeilen(ziel, 1);
    antwort = false;
    EXPECT_FALSE(log->ImportLogbuch(quelle));
    ASSERT_EQ(fragen.size(), 1);
    // The question names the existing file with its full path and its own spelling, not the name
    // of the source.
    EXPECT_TRUE(fragen[0].contains(ziel));
    EXPECT_EQ(gprmc(ziel), 1);
    antwort = true;
    ASSERT_TRUE(log->ImportLogbuch(quelle));
    EXPECT_EQ(gprmc(ziel), 3);  // the file of that name in any letter case replaced
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("Log_Reise.mdb")) && ld::Logbuecher(ordner).size() > 2);

    QFile::remove(quelle);
    logbuchMitZeilen(quelle, 3000);
    const QByteArray alt = inhalt(ziel);
    {
        // The source now carries at least 600000 bytes, so the copy hits the limit after the user
        // has already agreed to replace the target. That agreement must not cost the old file.
        Dateigrenze g(64 * 1024);
        EXPECT_FALSE(log->ImportLogbuch(quelle));
    }
    EXPECT_TRUE(letzteMeldung().startsWith(QStringLiteral("Fehler beim Import des Logbuchs!\r\n"))) << letzteMeldung().toStdString();
    EXPECT_EQ(inhalt(ziel), alt);
    // Log_Standard.mdb and log_reise.MDB; the failed copy must not appear as a third logbook.
    EXPECT_EQ(ld::Logbuecher(ordner).size(), 2);
}

// Files that look like logbooks and are none: refused at the import, at a change of the
// current logbook and at Init, each time with a message that names the file; the current
// logbook and the foreign file stay as they were, byte for byte.
struct FremdeDatei {
    // Becomes the name of the test and the text printed for a failed case.
    const char* was;
    const char* sql;  // statements on a copy of the template; empty: `bytes` are the file
    QByteArray bytes;
    // Checked at the change of logbook and at Init. The import gives only its general refusal, so
    // this piece is not looked for there.
    const char* grund;  // a piece of the message
};

// GoogleTest finds this through the argument's type and prints the name instead of dumping the
// bytes of the struct.
void PrintTo(const FremdeDatei& c, std::ostream* os) { *os << c.was; }

// Runs every foreign file through the same three ways in: import, change of the current logbook,
// and Init.
class Fremd : public Dateien, public ::testing::WithParamInterface<FremdeDatei> {
protected:
    void machen(const QString& pfad)
    {
        const FremdeDatei& f = GetParam();
        // Asked first, because the cases given as bytes have no SQL at all.
        if (!f.bytes.isEmpty()) {
            schreiben(pfad, f.bytes);
            return;
        }
        // A script that creates GPRMC itself needs an empty database; on a copy of the template
        // the statement would fail, since that table already exists.
        if (QString::fromLatin1(f.sql).startsWith(QLatin1String("CREATE TABLE GPRMC"))) {
            modHVX::Connection c;
            ASSERT_TRUE(c.Open(pfad, modHVX::OpenMode::ReadWriteCreate));
            ASSERT_TRUE(c.ExecuteScript(QString::fromLatin1(f.sql))) << qPrintable(c.LastErrorText());
            c.Close();
            return;
        }
        // The remaining scripts spoil one thing in an otherwise valid logbook, so the refusal can
        // only come from that one defect.
        ASSERT_TRUE(ld::Neu(ordner + QStringLiteral("LogVorlage.mdb"), pfad));
        modHVX::Connection c;
        ASSERT_TRUE(c.Open(pfad, modHVX::OpenMode::ReadWrite));
        ASSERT_TRUE(c.ExecuteScript(QString::fromLatin1(f.sql))) << qPrintable(c.LastErrorText());
        // Closed so that the bytes the test reads next are final and no connection of the helper
        // touches the file later.
        c.Close();
    }
    // File name and reason must stand in the same message; two messages with one half each would
    // not help the user.
    bool meldungNennt(const QString& datei, const char* grund) const
    {
        for (const auto& m : meldungen)
            if (m.text.contains(datei) && m.text.contains(QString::fromUtf8(grund)))
                return true;
        return false;
    }
};

TEST_P(Fremd, UeberallAbgelehnt)
{
    const QString standard = ordner + QStringLiteral("Log_Standard.mdb");
    // Import from outside.
    {
        SCOPED_TRACE("Import");
        const QString quelle = aussen + QStringLiteral("/Log_Fremd.mdb");
        machen(quelle);
        // Both files are kept as bytes: the foreign one must not be altered by being examined, nor
        // the open logbook by the refusal.
        const QByteArray fremd = inhalt(quelle), aktuell = inhalt(standard);
        meldungen.clear();
        EXPECT_FALSE(log->ImportLogbuch(quelle));
        EXPECT_TRUE(letzteMeldung().startsWith(QStringLiteral("Die Datei Log_Fremd.mdb\r\nstellt keine")))
            << letzteMeldung().toStdString();
        EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("Log_Fremd.mdb")));
        EXPECT_EQ(inhalt(quelle), fremd);
        EXPECT_EQ(inhalt(standard), aktuell);
    }
    // The same file in the logbook folder, chosen as the current logbook while a trip records.
    const QString datei = ordner + QStringLiteral("Log_Fremd.mdb");
    machen(datei);
    const QByteArray fremd = inhalt(datei);
    {
        SCOPED_TRACE("Wechsel");
        // A recording runs during the attempt, because a change to a good logbook would end it. A
        // refused change has to be recognised before anything is stopped.
        log->setNavDatenTyp(1);
        fix(zeit(0), 54.0, 9.5);
        ASSERT_TRUE(log->FahrtStarten());
        // Read after the trip has started, so anything written by the start does not count as a
        // change.
        const QByteArray aktuell = inhalt(standard);
        meldungen.clear();
        EXPECT_FALSE(log->LogbuchWechseln(QStringLiteral("Log_Fremd.mdb")));
        // Exactly one message: the refusal must not be followed by a second one from opening the
        // file or from going back to the old logbook.
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungNennt(datei, GetParam().grund)) << letzteMeldung().toStdString();
        // The message also tells the user which logbook stays open.
        EXPECT_TRUE(letzteMeldung().contains(QStringLiteral("Log_Standard.mdb")));
        EXPECT_EQ(log->strDBName, QStringLiteral("Log_Standard.mdb"));
        EXPECT_EQ(log->LogbuchStatus(), 2);  // the recording goes on
        EXPECT_EQ(IniFile::readValue(cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Logbuch")),
                  QStringLiteral("Log_Standard.mdb"));
        EXPECT_EQ(inhalt(standard), aktuell);
        EXPECT_EQ(inhalt(datei), fremd);
        log->FahrtBeenden();
    }
    // Named in the settings at the start.
    {
        SCOPED_TRACE("Init");
        // Destroyed first so that the old object no longer holds Log_Standard.mdb when its bytes
        // are read, and so that the new one starts from the settings alone.
        log.reset();
        const QByteArray aktuell = inhalt(standard);
        ASSERT_TRUE(IniFile::writeValue(cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Logbuch"),
                                        QStringLiteral("Log_Fremd.mdb")));
        meldungen.clear();
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        EXPECT_FALSE(log->Init(*cfg, 2));
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(letzteMeldung().startsWith(QStringLiteral("Fehler bei der Initialisierung des Logbuchs.\n")));
        EXPECT_TRUE(meldungNennt(datei, GetParam().grund)) << letzteMeldung().toStdString();
        // Unlike the change of logbook, Init has no previous logbook to return to: the status is
        // -1 and there is no connection. Log_Standard.mdb is not opened in its place.
        EXPECT_EQ(log->LogbuchStatus(), -1);
        EXPECT_FALSE(log->conLog);
        EXPECT_EQ(inhalt(standard), aktuell);
        EXPECT_EQ(inhalt(datei), fremd);
    }
}

// From nearly right to unreadable. The view called Wetter offers all the columns of the real
// table, so only the kind of object gives it away. MuellMitKopf starts with the 16 bytes of a
// genuine SQLite header, its final zero included, so a test of the header alone would accept it.
// The explicit lengths keep the zero bytes inside the data.
INSTANTIATE_TEST_SUITE_P(
    Dateien, Fremd,
    ::testing::Values(
        FremdeDatei{"sechsAttrappen",
                    "CREATE TABLE GPRMC (x); CREATE TABLE Nautik (x); CREATE TABLE Wetter (x); "
                    "CREATE TABLE Technik (x); CREATE TABLE Ereignisse (x); CREATE TABLE Allgemein (x);",
                    {}, "in der Tabelle GPRMC fehlen die Spalten TimeStamp, TrackKennung"},
        FremdeDatei{"SichtStattTabelle",
                    "ALTER TABLE Wetter RENAME TO WetterAlt; CREATE VIEW Wetter AS SELECT * FROM WetterAlt;", {},
                    "Wetter ist keine Tabelle"},
        FremdeDatei{"FehlendeSpalte", "ALTER TABLE Nautik DROP COLUMN Bemerkung;", {},
                    "in der Tabelle Nautik fehlen die Spalten Bemerkung"},
        FremdeDatei{"FehlendeTabelle", "DROP TABLE Technik;", {}, "es fehlen die Tabellen Technik"},
        FremdeDatei{"Muell", nullptr, QByteArray("\x13\x37\xfe Kein Logbuch \x00\x01", 20).repeated(300),
                    "ist kein lesbares Logbuch"},
        FremdeDatei{"MuellMitKopf", nullptr,
                    QByteArray("SQLite format 3\0", 16) + QByteArray("\xff\x13\x00\x42", 4).repeated(1000),
                    "ist kein lesbares Logbuch"}),
    [](const auto& info) { return std::string(info.param.was); });

TEST_F(Dateien, WechselAufKaputteDateiOeffnetDasVorigeWieder)
{
    // Plain text under a valid logbook name, so the list would offer it and only opening or
    // checking it shows the damage.
    schreiben(ordner + QStringLiteral("Log_Kaputt.mdb"), "kein Logbuch");
    EXPECT_FALSE(log->LogbuchWechseln(QStringLiteral("Log_Kaputt.mdb")));
    EXPECT_FALSE(meldungen.empty());  // Init's message
    EXPECT_EQ(log->strDBName, QStringLiteral("Log_Standard.mdb"));
    // Status 0 together with a connection means that the old logbook is usable again, not just
    // named as current.
    EXPECT_EQ(log->LogbuchStatus(), 0);
    ASSERT_TRUE(log->conLog);
    // If the broken name stayed in the settings, the next start would fail on it.
    EXPECT_EQ(IniFile::readValue(cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Logbuch")),
              QStringLiteral("Log_Standard.mdb"));
}

TEST_F(Dateien, WechselBeendetAufzeichnungUndFilm)
{
    // Creating Zwei also makes it current, so the test goes back and records in Log_Standard.mdb,
    // the logbook it will then leave.
    ASSERT_TRUE(log->NeuesLogbuch(QStringLiteral("Zwei")));
    ASSERT_TRUE(log->LogbuchWechseln(QStringLiteral("Log_Standard.mdb")));
    log->setNavDatenTyp(1);
    fix(zeit(0), 54.0, 9.5);
    ASSERT_TRUE(log->FahrtStarten());
    // A successful change ends the recording by itself; the test does not call FahrtBeenden.
    ASSERT_TRUE(log->LogbuchWechseln(QStringLiteral("Log_Zwei.mdb")));
    EXPECT_EQ(log->LogbuchStatus(), 0);
    modHVX::ConnectionPtr c;
    // The logbook just left is opened over a separate connection, because log now works on
    // Log_Zwei.mdb.
    ASSERT_TRUE(modHVX::AdoOpenConnection(ordner + QStringLiteral("Log_Standard.mdb"), c, {}, {}, {}, true));
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT Bemerkung FROM Nautik ORDER BY ID"), true));
    // The last entry by ID is the one that ends the recording. It has to be in the old logbook, so
    // the trip must be ended before its connection is given up.
    EXPECT_EQ(rs->Rows().back()[0].toString(), QStringLiteral("Aufzeichnung beendet"));
    c->Close();

    int enden = 0;
    // With log as the context object the connection goes away together with it, so the lambda
    // cannot be called by a later logbook after enden is gone.
    QObject::connect(log.get(), &helmshell::LogbuchEvents::FilmEnde, log.get(), [&] { ++enden; });
    // A clock moved by hand keeps the film from running on or ending by itself, so the one
    // FilmEnde counted below comes from the change of logbook.
    log->setFilmUhr(std::make_unique<helmui::ManualPulseClock>());
    // Gives Log_Zwei.mdb a track point on 20 June 2026, the day for which the film is started.
    log->conLog->Execute(QStringLiteral("INSERT INTO GPRMC (TimeStamp) VALUES ('2026-06-20 06:00:00')"));
    ASSERT_TRUE(log->FilmStarten(QDateTime(QDate(2026, 6, 20), QTime(0, 0))));
    ASSERT_TRUE(log->LogbuchWechseln(QStringLiteral("Log_Standard.mdb")));
    // Exactly one signal: a listener must hear of the end, but not a second time when the other
    // logbook opens.
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(log->FilmStatus(), 0);
}

}  // namespace
