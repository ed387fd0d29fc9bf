// Puts a newly installed inland database in place at program start.
//
// The chart-set installation leaves the new database as "Update_<name>.<ext>" beside the
// current one. At the next start, before any component opens the inland database, the current
// database is copied into "VektordatenAlt/<hhmmss_ddmmyyyy>_<name>.<ext>" and then replaced by
// the update file in one rename, so there is always exactly one complete inland database: the
// old one until the rename, the new one after it. A database that another program has open is
// left alone (and so is its lock file); the update then waits for the next start.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace helmshell {

struct KanalUpdatePaths {
    QString database;      // the current inland database
    QString updateFile;    // folder/Update_<name>.<ext>
    QString backupFolder;  // folder/VektordatenAlt
    QString backupFile;    // folder/VektordatenAlt/<stamp>_<name>.<ext>
    QString lockFile;      // folder/<name>.ldb
};

// The time stamp of a backup: "hhmmss_ddmmyyyy".
QString KanalUpdateStamp(const QDateTime& when);
KanalUpdatePaths KanalUpdatePfade(const QString& strDBKanal, const QDateTime& when);

struct KanalUpdateHooks {
    QString applTitle;
    // The numbered texts 1219 to 1222 of the start-up module.
    std::function<QString(qint32 id)> text;
    // Shows a critical message (title, text).
    std::function<void(const QString& title, const QString& text)> message;
    // Lets pending window messages be processed once.
    std::function<void()> doEvents;
    // The current local time (the time stamp of the backup).
    std::function<QDateTime()> now;
    // Replaces target by source in one step (default: rename(2)); false on failure.
    std::function<bool(const QString& source, const QString& target)> replaceFile;
    // Whether another program holds the database open (default: an SQLite exclusive-lock probe).
    std::function<bool(const QString& database)> databaseInUse;
};

// true when there was no update file or the update was put in place (blnKanalMDB then
// becomes true); false when the update was abandoned (a message says why, except when the
// final rename fails: that is only written to the log, and the next start tries again).
bool ApplyKanalDatabaseUpdate(const QString& strDBKanal, bool& blnKanalMDB,
                              const KanalUpdateHooks& hooks);

// Whether another connection holds a lock on the SQLite database (it cannot get an exclusive
// lock at once). A file that is no database, or is missing, is not in use.
bool SqliteDatabaseInUse(const QString& database);

}  // namespace helmshell
