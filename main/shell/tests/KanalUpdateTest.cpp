// The inland-database update at start: whatever happens, exactly one complete inland database
// is left in place, and the old one is kept as a backup before it is replaced.
#include "main/shell/KanalUpdate.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace helmshell;

// A small SQLite database whose one row tells which version it is.
bool makeDb(const QString& path, const char* version)
{
    // CREATE TABLE fails when the table exists, so an older file at this path has to go first.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    const std::string sql = std::string("CREATE TABLE Stand(v TEXT); INSERT INTO Stand VALUES('")
                            + version + "');";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The version of a valid database; empty when the file is missing or no such database.
QString versionOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return {};
    sqlite3* db = nullptr;
    QString v;
    // Opened read-only, so looking at a database neither creates nor changes it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT v FROM Stand", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement has to be finalized before the close, or sqlite3_close reports busy and
        // leaves the connection open, which would make the database look in use to a later step.
        // The text was copied into v before; finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// Lays out one folder with the names the update works with and replaces texts, messages and clock
// by hooks. No database is made here: each test creates just the files its case needs, so a
// missing one is part of the case.
class KanalUpdateTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        folder = path(QStringLiteral("KanalMDB"));
        ASSERT_TRUE(QDir().mkpath(folder));
        db = folder + QStringLiteral("/1_Kanal.mdb");
        update = folder + QStringLiteral("/Update_1_Kanal.mdb");
        backupFolder = folder + QStringLiteral("/VektordatenAlt");
        // The fixed clock below gives this name: time, then date, as HHmmss_ddMMyyyy, in front of
        // the database's own name.
        backup = backupFolder + QStringLiteral("/143005_17122026_1_Kanal.mdb");
        lock = folder + QStringLiteral("/1_Kanal.ldb");
        hooks.applTitle = QStringLiteral("Kanal Wavelore");
        // The failure tests expect messages put together from these texts; 1220 takes the path of
        // the file for its %1.
        hooks.text = [](qint32 id) {
            switch (id) {
            case 1219: return QStringLiteral("Die Datei existiert nicht!");
            case 1220: return QStringLiteral("Das Kopieren der Datei %1 ist fehlgeschlagen!");
            case 1221: return QStringLiteral("Das Löschen der Datei ist fehlgeschlagen!");
            case 1222: return QStringLiteral("Das Einspielen des K I S - Datenupdates wurde abgebrochen!");
            default: return QStringLiteral("?");
            }
        };
        hooks.message = [this](const QString& title, const QString& text) {
            messages << title + QStringLiteral(": ") + text;
        };
        hooks.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(14, 30, 5)); };
    }

    // The result tells whether anything failed, and kanalMDB whether an update went in. Without an
    // update file the call succeeds and kanalMDB stays false.
    bool apply() { return ApplyKanalDatabaseUpdate(db, kanalMDB, hooks); }

    QString folder, db, update, backupFolder, backup, lock;
    KanalUpdateHooks hooks;
    QStringList messages;
    bool kanalMDB = false;
};

TEST_F(KanalUpdateTest, StampAndPathsFollowTheCurrentDatabase)
{
    EXPECT_EQ(KanalUpdateStamp(QDateTime(QDate(2026, 12, 17), QTime(14, 30, 5))),
              QStringLiteral("143005_17122026"));
    // Each part is padded with zeros: nine seconds past midnight on 2 January gives
    // 000009_02012027.
    EXPECT_EQ(KanalUpdateStamp(QDateTime(QDate(2027, 1, 2), QTime(0, 0, 9))),
              QStringLiteral("000009_02012027"));
    const KanalUpdatePaths p = KanalUpdatePfade(db, hooks.now());
    EXPECT_EQ(p.updateFile, update);
    EXPECT_EQ(p.backupFile, backup);
    EXPECT_EQ(p.lockFile, lock);
}

TEST_F(KanalUpdateTest, NoUpdateFileTouchesNothing)
{
    ASSERT_TRUE(makeDb(db, "alt"));
    EXPECT_TRUE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("alt"));
    EXPECT_FALSE(QFileInfo::exists(backupFolder));
    EXPECT_FALSE(kanalMDB);
    EXPECT_TRUE(messages.isEmpty());

    // An empty database path names no update file either.
    EXPECT_TRUE(ApplyKanalDatabaseUpdate(QString(), kanalMDB, hooks));
    EXPECT_FALSE(kanalMDB);
}

TEST_F(KanalUpdateTest, UpdateReplacesTheDatabaseAndKeepsTheOldOneAsBackup)
{
    ASSERT_TRUE(makeDb(db, "alt"));
    ASSERT_TRUE(makeDb(update, "neu"));
    // Nobody has the database open, so this lock is a leftover and has to go along with the
    // update; a lock of a database in use must stay.
    ASSERT_TRUE(helmtest::writeTextFile(lock, "stale lock"));
    EXPECT_TRUE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("neu"));
    EXPECT_EQ(versionOf(backup), QStringLiteral("alt"));
    EXPECT_FALSE(QFileInfo::exists(update));
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(kanalMDB);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(KanalUpdateTest, UpdateWithoutCurrentDatabaseBecomesTheDatabase)
{
    ASSERT_TRUE(makeDb(update, "neu"));
    EXPECT_TRUE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("neu"));
    // There was no old database, so there is nothing to back up.
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_TRUE(kanalMDB);
}

TEST_F(KanalUpdateTest, SecondUpdateInTheSameSecondOverwritesTheBackup)
{
    // The clock stands still, so both updates aim at the same backup name. The first leaves "zwei"
    // in place and "eins" as backup; the second must leave "drei" in place and overwrite the
    // backup with "zwei".
    ASSERT_TRUE(makeDb(db, "eins"));
    ASSERT_TRUE(makeDb(update, "zwei"));
    ASSERT_TRUE(apply());
    // The backup is made read-only, as a copied file from a CD may be.
    QFile::setPermissions(backup, QFileDevice::ReadOwner);
    // The first run used up its update file, so the second needs a new one.
    ASSERT_TRUE(makeDb(update, "drei"));
    EXPECT_TRUE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("drei"));
    EXPECT_EQ(versionOf(backup), QStringLiteral("zwei"));
}

TEST_F(KanalUpdateTest, DatabaseInUseIsLeftWithItsLockAndTheUpdateWaits)
{
    ASSERT_TRUE(makeDb(db, "alt"));
    ASSERT_TRUE(makeDb(update, "neu"));
    ASSERT_TRUE(helmtest::writeTextFile(lock, "lock of the running user"));
    // Another program reads the database right now.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &other), SQLITE_OK);
    // BEGIN alone takes no lock in SQLite; the SELECT after it takes the shared lock, which the
    // open transaction holds until COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT * FROM Stand;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(SqliteDatabaseInUse(db));

    EXPECT_FALSE(apply());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // Closed before the files are examined, so the checks below and the second run meet a database
    // nobody holds.
    sqlite3_close(other);

    EXPECT_EQ(versionOf(db), QStringLiteral("alt"));
    EXPECT_EQ(versionOf(update), QStringLiteral("neu"));
    EXPECT_TRUE(QFileInfo::exists(lock));
    EXPECT_FALSE(kanalMDB);
    ASSERT_EQ(messages.size(), 1);
    // Text 1221 for the step that failed and 1222 for the abandoned update, joined by a line break
    // into a single message.
    EXPECT_EQ(messages[0], QStringLiteral("Kanal Wavelore: Das Löschen der Datei ist fehlgeschlagen!\r\n"
                                          "Das Einspielen des K I S - Datenupdates wurde abgebrochen!"));

    // Once nobody uses it, the next start puts the update in place.
    EXPECT_FALSE(SqliteDatabaseInUse(db));
    // The refused run left the update file where it was, so the same call succeeds now without
    // further preparation.
    EXPECT_TRUE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("neu"));
}

TEST_F(KanalUpdateTest, WriteAheadDatabaseIsFoldedBeforeTheBackupAndDetectedWhileRead)
{
    ASSERT_TRUE(makeDb(db, "alt"));
    ASSERT_TRUE(makeDb(update, "neu"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db).constData(), &other), SQLITE_OK);
    // In write-ahead mode a commit goes first to the -wal file beside the database, so a backup of
    // the main file alone could lack 'alt-wal'.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; UPDATE Stand SET v='alt-wal';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A reader in the middle of its read: the database is in use.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT * FROM Stand;", nullptr, nullptr, nullptr), SQLITE_OK);
    // A reader in write-ahead mode does not block a writer, so a mere attempt to write would not
    // reveal it; the check has to find it all the same.
    EXPECT_TRUE(SqliteDatabaseInUse(db));
    EXPECT_FALSE(apply());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Closed: the commit kept in the write-ahead file reaches the backup.
    EXPECT_TRUE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("neu"));
    EXPECT_EQ(versionOf(backup), QStringLiteral("alt-wal"));
}

TEST_F(KanalUpdateTest, FailingRenameKeepsTheCurrentDatabase)
{
    ASSERT_TRUE(makeDb(db, "alt"));
    ASSERT_TRUE(makeDb(update, "neu"));
    // Refuses the exchange without touching a file. The backup is made before this step, so it
    // exists afterwards, while database and update file both keep their content.
    hooks.replaceFile = [](const QString&, const QString&) { return false; };
    EXPECT_FALSE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("alt"));
    EXPECT_EQ(versionOf(update), QStringLiteral("neu"));
    EXPECT_EQ(versionOf(backup), QStringLiteral("alt"));
    EXPECT_FALSE(kanalMDB);
}

TEST_F(KanalUpdateTest, FailingBackupCopyAbandonsTheUpdate)
{
    ASSERT_TRUE(makeDb(db, "alt"));
    ASSERT_TRUE(makeDb(update, "neu"));
    // A plain file where the backup folder belongs: the folder cannot be made, nor the copy.
    ASSERT_TRUE(helmtest::writeTextFile(backupFolder, "kein Ordner"));
    // The copy fails before anything is replaced. Without a backup the old database must stay, and
    // the update file remains for another try.
    EXPECT_FALSE(apply());
    EXPECT_EQ(versionOf(db), QStringLiteral("alt"));
    EXPECT_EQ(versionOf(update), QStringLiteral("neu"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Kanal Wavelore: Das Kopieren der Datei ") + db
                               + QStringLiteral(" ist fehlgeschlagen!\r\nDas Einspielen des K I S "
                                                "- Datenupdates wurde abgebrochen!"));
}

TEST_F(KanalUpdateTest, StaleJournalOfTheOldDatabaseIsNotPlayedIntoTheNewOne)
{
    ASSERT_TRUE(makeDb(update, "neu"));
    // A journal without its database (the old one was lost): it must not touch the new file.
    ASSERT_TRUE(helmtest::writeTextFile(db + QStringLiteral("-journal"), QByteArray(2048, '\x5a')));
    // SQLite finds a rollback journal by name, the database path with "-journal" added, so a
    // leftover would be taken to belong to the new file. It therefore has to be removed when the
    // update is put in place.
    EXPECT_TRUE(apply());
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("-journal")));
    EXPECT_EQ(versionOf(db), QStringLiteral("neu"));
}

}  // namespace
