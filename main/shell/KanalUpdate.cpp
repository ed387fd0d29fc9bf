#include "main/shell/KanalUpdate.h"

#include "support/AppTitle.h"
#include "support/modHVX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace helmshell {

QString KanalUpdateStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("hhmmss_ddMMyyyy"));
}

KanalUpdatePaths KanalUpdatePfade(const QString& strDBKanal, const QDateTime& when)
{
    QString folder, name, ext;
    modHVX::SplitPath(strDBKanal, folder, name, ext);
    const QString fileName = name + QLatin1Char('.') + ext;
    KanalUpdatePaths p;
    p.database = strDBKanal;
    p.updateFile = folder + QStringLiteral("/Update_") + fileName;
    p.backupFolder = folder + QStringLiteral("/VektordatenAlt");
    p.backupFile = p.backupFolder + QLatin1Char('/') + KanalUpdateStamp(when) + QLatin1Char('_')
                   + fileName;
    p.lockFile = folder + QLatin1Char('/') + name + QStringLiteral(".ldb");
    return p;
}

bool SqliteDatabaseInUse(const QString& database)
{
    if (!QFileInfo(database).isFile())
        return false;
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(database);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 0);
    bool busy = false;
    // A database in write-ahead mode keeps committed data in its "-wal" file: it is folded
    // into the database first, which only succeeds when no other connection reads it.
    sqlite3_stmt* st = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        wal = mode && QByteArray(mode).toLower() == "wal";
    }
    sqlite3_finalize(st);
    if (wal) {
        st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &st, nullptr) == SQLITE_OK) {
            const int step = sqlite3_step(st);
            busy = (step == SQLITE_ROW && sqlite3_column_int(st, 0) != 0) || (step & 0xff) == SQLITE_BUSY
                   || (step & 0xff) == SQLITE_LOCKED;
        }
        sqlite3_finalize(st);
    }
    if (!busy) {
        // Taking the exclusive lock also rolls back a journal left by a crash, so the copy made
        // afterwards is a consistent database.
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        if (rc == SQLITE_OK)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return busy;
}

namespace {

bool renameOver(const QString& source, const QString& target)
{
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData())
           == 0;
}

}  // namespace

bool ApplyKanalDatabaseUpdate(const QString& strDBKanal, bool& blnKanalMDB,
                              const KanalUpdateHooks& hooks)
{
    const auto now = hooks.now ? hooks.now() : QDateTime::currentDateTime();
    const KanalUpdatePaths p = KanalUpdatePfade(strDBKanal, now);
    if (strDBKanal.trimmed().isEmpty() || !modHVX::FileExists(p.updateFile))
        return true;

    const auto text = [&](qint32 id) {
        return hooks.text ? hooks.text(id) : QStringLiteral("?? ID=%1 ??").arg(id);
    };
    const auto abandon = [&](const QString& first) {
        if (hooks.message)
            hooks.message(hooks.applTitle, first + QStringLiteral("\r\n") + text(1222));
        return false;
    };

    if (!modHVX::DirExists(p.backupFolder))
        QDir().mkpath(p.backupFolder);
    if (QFileInfo::exists(p.backupFile)) {
        // A backup of the same second is overwritten.
        QFile::setPermissions(p.backupFile, QFile::permissions(p.backupFile)
                                                | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }

    const auto inUse = hooks.databaseInUse ? hooks.databaseInUse : SqliteDatabaseInUse;
    const bool currentExists = modHVX::FileExists(p.database);
    if (currentExists) {
        if (inUse(p.database)) {
            // The database is open elsewhere: it cannot be replaced now.
            return abandon(text(1221));
        }
        if (!modHVX::CopyFileOver(p.database, p.backupFile, true))
            return abandon(text(1220).replace(QStringLiteral("%1"), strDBKanal));
    }

    // Nobody uses the database: a lock file or journal beside it is left over from a crash and
    // belongs to the old file (a journal would otherwise be played into the new database).
    modHVX::DeleteFileIfExists(p.lockFile);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        modHVX::DeleteFileIfExists(p.database + QLatin1String(suffix));

    const auto replace = hooks.replaceFile ? hooks.replaceFile : renameOver;
    if (!replace(p.updateFile, p.database)) {
        // The current database (if any) is untouched; the update file stays for the next start.
        modHVX::LogZeileSchreiben(modHVX::ApplTitle(), QStringLiteral("ApplyKanalDatabaseUpdate"),
                                  0, QStringLiteral("Das Update ") + p.updateFile
                                         + QStringLiteral(" konnte nicht eingespielt werden."));
        return false;
    }

    if (hooks.doEvents)
        hooks.doEvents();
    if (modHVX::FileExists(p.database)) {
        blnKanalMDB = true;
        return true;
    }
    return abandon(text(1219));
}

}  // namespace helmshell
