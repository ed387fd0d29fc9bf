/*
 * Lists, checks, copies and creates logbook files. A file from outside goes through pruefen, which
 * looks at the header, opens the file read-only and hands the handle to logdb::PruefeLogbuchdatei.
 * Kopieren runs the full form of that check on its finished temporary copy before the rename, and
 * Neu goes through Kopieren when a template exists. The functions keep no state between calls:
 * each closes the handles it opens and reports through optional pointers. The temporary name built
 * in Kopieren and the pattern in AlteKopienEntfernen must agree, or leftovers stay in the folder.
 */
#include "logbook/engine/LogbuchDateien.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/DbSchema.h"
#include "support/FehlerGrund.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>

namespace zrm3logbuch::logdateien {

namespace {

// A null `f` is allowed, so the failing paths can report without asking whether the caller wants
// the reason.
void setzen(Fehler* f, int nr, const QString& text)
{
    if (f)
        *f = {nr, text};
}

// Opens an outside file read-only: no schema code trusted, no writes through odd schemas.
sqlite3* oeffnenLesend(const QString& pfad, int* rc)
{
    // SQLite usually hands back a handle even when opening fails, because the error hangs on it.
    // The caller therefore closes the result whatever rc says; closing a null handle does nothing.
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (*rc == SQLITE_OK) {
        // These settings belong to the connection and not to the file, so they are made again
        // after each open and before the first statement runs.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    }
    return db;
}

}  // namespace

// Works from the leftovers back to their logbooks: ".Log_A.mdb.a1B2c3.neu" and its journal both
// give "Log_A.mdb". The set keeps that name once, so the removal runs once for each logbook.
int AlteKopienEntfernen(const QString& ordner)
{
    // ".<logbook name>.<six characters>.neu", with the journal beside it.
    static const QRegularExpression kopie(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}\\.neu(-journal)?$"));
    QSet<QString> ziele;
    for (const QString& n : QDir(ordner).entryList({QStringLiteral(".*.neu"), QStringLiteral(".*.neu-journal")},
                                                   QDir::Files | QDir::Hidden | QDir::System)) {
        // The pattern is anchored at both ends, so dots inside the logbook name stay in group 1.
        // The name test leaves alone the hidden files that belong to something other than a
        // logbook.
        const QRegularExpressionMatch m = kopie.match(n);
        if (m.hasMatch() && IstLogbuchName(m.captured(1)))
            ziele.insert(m.captured(1));
    }
    int entfernt = 0;
    for (const QString& ziel : ziele)
        entfernt += modHVX::RemoveStaleCreationFiles(QDir(ordner).filePath(ziel));
    return entfernt;
}

bool IstLogbuchName(const QString& dateiname)
{
    // Prefix and suffix take 8 characters together, so at least one must stand between them:
    // "Log_.mdb" is refused, "Log_a.mdb" with 9 is accepted.
    return dateiname.size() > 8 && dateiname.startsWith(QLatin1String("Log_"), Qt::CaseInsensitive)
           && dateiname.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

QStringList Logbuecher(const QString& ordner)
{
    QStringList out;
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (IstLogbuchName(n))
            out << n;
    return out;
}

bool NameErlaubt(const QString& name)
{
    // Only the trimmed text is judged and the caller's string stays as it is, so a caller has to
    // trim it too before building a file name.
    const QString t = name.trimmed();
    if (t.isEmpty() || t.size() > 50 || t.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : t)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString VorhandeneDatei(const QString& ordner, const QString& dateiname)
{
    // Compares against the listing because a file system that respects letter case would not find
    // "log_a.mdb" when asked for "Log_A.mdb". The result has the spelling on disk.
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
        if (n.compare(dateiname, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

namespace {

// The checks of an outside file, with SQLite's integrity check when `ganz` is set.
bool pruefen(const QString& pfad, bool ganz, QString* grund)
{
    const auto nein = [&](const QString& g) {
        if (grund)
            *grund = g;
        return false;
    };
    const QString modul = QStringLiteral("clsZRMLogbuch");
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return nein(Text(1902, modul).arg(pfad, fehlergrund::Datei(f).text));
    // The header is 16 bytes with its closing zero. A shorter file fails here too; SQLite itself
    // would open an empty file as an empty database.
    if (f.read(16) != QByteArray("SQLite format 3\0", 16))
        return nein(Text(1902, modul).arg(pfad, QStringLiteral("keine SQLite-Datenbank")));
    f.close();
    int rc = 0;
    sqlite3* db = oeffnenLesend(pfad, &rc);
    bool ok = rc == SQLITE_OK;
    QString g;
    if (!ok)
        g = Text(1902, modul).arg(pfad, fehlergrund::Datenbank(rc).text);
    // Each step runs only when the one before it passed, so `g` keeps the first reason found.
    if (ok && !logdb::PruefeLogbuchdatei(db, pfad, g))
        ok = false;
    if (ok && ganz) {
        // With the argument 1 the check stops at the first problem; a sound file gives the single
        // row "ok".
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK
             && sqlite3_step(st) == SQLITE_ROW
             && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        // A row with another text means damage in the file; without a row the statement itself
        // failed and the connection knows why. Both are read before the finalize, which releases
        // the row's text.
        if (!ok)
            g = Text(1902, modul)
                    .arg(pfad, st && sqlite3_column_text(st, 0)
                                   ? fehlergrund::Datenbank(SQLITE_CORRUPT).text
                                   : fehlergrund::Datenbank(sqlite3_extended_errcode(db)).text);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok || nein(g);
}

}  // namespace

bool IstLogbuch(const QString& pfad, QString* grund) { return pruefen(pfad, true, grund); }

bool HatLogbuchTabellen(const QString& pfad, QString* grund) { return pruefen(pfad, false, grund); }

bool DieselbeDatei(const QString& a, const QString& b)
{
    // The canonical path resolves symbolic links and is empty for a missing file. Without the test
    // for empty, two missing files would count as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

bool Kopieren(const QString& quelle, const QString& ziel, bool ersetzen, Fehler* fehler)
{
    const QFileInfo zi(ziel);
    // This early test only spares the work of copying. A target that appears meanwhile is caught
    // by QFile::rename at the end, which does not overwrite.
    if (!ersetzen && zi.exists()) {
        setzen(fehler, SQLITE_CANTOPEN, ziel + QStringLiteral(": exists"));
        return false;
    }
    // The copy is made beside the target under a name of the creation files' pattern
    // (".<name>.<six characters>.neu"), so that what a copy killed before left there goes now,
    // and the logbook folder's at the next start.
    modHVX::RemoveStaleCreationFiles(ziel);
    // The file lies in the target's own folder so that the final rename stays within one file
    // system.
    QTemporaryFile tmp(zi.absolutePath() + QStringLiteral("/.") + zi.fileName() + QStringLiteral(".XXXXXX.neu"));
    if (!tmp.open()) {
        setzen(fehler, SQLITE_CANTOPEN, fehlergrund::Datei(tmp).text);
        return false;
    }
    // Closing keeps the file and its name for SQLite to open. Until auto-removal is switched off,
    // each early return lets the destructor delete it.
    tmp.close();
    int rc = 0;
    sqlite3* src = oeffnenLesend(quelle, &rc);
    sqlite3* dst = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(QFile::encodeName(tmp.fileName()).constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    QString text;
    if (rc == SQLITE_OK) {
        // A failed start leaves its error on the destination handle, so the code is read from
        // `dst`.
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            rc = sqlite3_errcode(dst);
        } else {
            // -1 copies all pages in one step, and only SQLITE_DONE means that the copy is
            // complete.
            rc = sqlite3_backup_step(b, -1);
            // The finish has to run in both cases, since it releases the backup and its hold on
            // both connections. After a failed step the step's own code is kept: SQLITE_BUSY stays
            // SQLITE_BUSY.
            rc = rc == SQLITE_DONE ? sqlite3_backup_finish(b) : (sqlite3_backup_finish(b), rc);
        }
        if (rc != SQLITE_OK)
            text = fehlergrund::Datenbank(sqlite3_extended_errcode(dst)).text;
    } else {
        text = fehlergrund::Datenbank(rc).text;
    }
    // A failing close turns a good copy into an error, but does not replace an earlier one.
    if (dst && sqlite3_close(dst) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_IOERR;
        text = fehlergrund::Datenbank(SQLITE_IOERR).text;
    }
    sqlite3_close(src);
    if (rc != SQLITE_OK) {
        setzen(fehler, rc, text);
        return false;
    }
    QString grund;
    // Checking the copy covers a source that was no logbook as well as an error made while
    // copying.
    if (!IstLogbuch(tmp.fileName(), &grund)) {
        setzen(fehler, SQLITE_CORRUPT, grund);
        return false;
    }
    // Replaced in one step (rename), or placed only when the target is still free.
    const QByteArray von = QFile::encodeName(tmp.fileName()), nach = QFile::encodeName(ziel);
    const bool platziert = ersetzen ? std::rename(von.constData(), nach.constData()) == 0
                                    : QFile::rename(tmp.fileName(), ziel);
    if (!platziert) {
        setzen(fehler, SQLITE_CANTOPEN, ziel);
        return false;
    }
    // The temporary file has become the target, so there is nothing left for the destructor to
    // remove.
    tmp.setAutoRemove(false);
    return true;
}

bool Neu(const QString& vorlage, const QString& ziel, Fehler* fehler)
{
    // An existing template decides the way: when copying it fails, Neu fails too and does not fall
    // back to the schema.
    if (QFileInfo::exists(vorlage))
        return Kopieren(vorlage, ziel, false, fehler);
    QString text;
    if (!modHVX::CreateDatabaseFromSchema(ziel, QStringLiteral("logbuch"), &text)) {
        setzen(fehler, SQLITE_CANTOPEN, text);
        return false;
    }
    return true;
}

}  // namespace zrm3logbuch::logdateien
