/*
 * Copies the plain files of one folder out to an archive folder and back again. ArchiveData runs
 * copyFiles straight into a folder it has just made, while LoadArchive collects the wanted files
 * in a ".laden" folder and hands that to moveIn. Both hold a DatabaseClosed guard for the whole
 * call, so the result messages are also sent while the database is closed. Each hook may be unset:
 * the clock falls back to the system time, progress and questions are skipped, and messages are
 * dropped.
 */
#include "main/shell/DatenArchiv.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "support/modHVX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace helmshell {

namespace {

// Closes the chart database for the time of a copy and opens it again on every path.
struct DatabaseClosed {
    explicit DatabaseClosed(IKartenautomat* a) : automat(a)
    {
        if (automat)
            automat->ChangeDatabaseState(false);
    }
    ~DatabaseClosed()
    {
        if (automat)
            automat->ChangeDatabaseState(true);
    }
    IKartenautomat* automat;
};

// Subfolders and hidden files are not listed, so neither archiving nor loading touches them. A
// folder that does not exist gives an empty list, which the callers treat like an empty folder.
QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

DatenArchiv::DatenArchiv(IKartenautomat* automat, QString applDatenPfad, QString subDir, Hooks hooks)
    : automat_(automat), applDaten_(std::move(applDatenPfad)), subDir_(std::move(subDir)),
      hooks_(std::move(hooks))
{
}

QString DatenArchiv::dataFolder() const { return QDir::cleanPath(applDaten_ + QLatin1Char('/') + subDir_); }

QString DatenArchiv::archiveRoot() const
{
    const QString archiv = QDir::cleanPath(applDaten_ + QStringLiteral("/Archiv"));
    return QFileInfo(archiv).isDir() ? archiv : QDir::cleanPath(applDaten_);
}

// The stamp follows subDir_ without a separator: with subDir_ "X" the folder is "X" plus six
// digits, an underscore and six more digits, directly under target.
QString DatenArchiv::archiveFolder(const QString& target, const QDateTime& t) const
{
    return QDir::cleanPath(target + QLatin1Char('/') + subDir_ + t.toString(QStringLiteral("yyMMdd_HHmmss")));
}

bool DatenArchiv::SameFolder(const QString& a, const QString& b)
{
    // canonicalFilePath() is empty for a path that does not exist, so in that case the cleaned
    // absolute paths are compared as text, without resolving links.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (ca.isEmpty() || cb.isEmpty())
        return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
    return ca == cb;
}

void DatenArchiv::message(int nr, const QString& arg) const
{
    if (hooks_.message)
        hooks_.message(nr, arg);
}

// On Cancelled or Failed the files copied so far stay in dst; the caller has to remove them. With
// three files progress sees 0, 1 and 2 before the copies and 3 with an empty name at the end,
// where its answer no longer counts.
DatenArchiv::Copy DatenArchiv::copyFiles(const QString& src, const QString& dst)
{
    const QStringList files = filesOf(src);
    if (files.isEmpty())
        return Copy::Empty;
    for (int i = 0; i < files.size(); ++i) {
        const QString& name = files[i];
        if (hooks_.progress && !hooks_.progress(i, static_cast<int>(files.size()), name))
            return Copy::Cancelled;
        if (!modHVX::CopyFileOver(src + QLatin1Char('/') + name, dst + QLatin1Char('/') + name, true))
            return Copy::Failed;
    }
    if (hooks_.progress)
        hooks_.progress(static_cast<int>(files.size()), static_cast<int>(files.size()), QString());
    return Copy::Ok;
}

bool DatenArchiv::ArchiveData(const QString& targetFolder, QString& archivPfad)
{
    DatabaseClosed closed(automat_);
    const QString target = archiveFolder(targetFolder, hooks_.now ? hooks_.now() : QDateTime::currentDateTime());
    // Set before anything can fail, so the caller gets the intended path even when the result is
    // false.
    archivPfad = target;
    // A second archive within the same second names the same folder: it is not merged into
    // the first one.
    if (QFileInfo::exists(target) || !QDir().mkpath(target)) {
        message(99);
        return false;
    }
    switch (copyFiles(dataFolder(), target)) {
    case Copy::Ok:
        message(98, QDir::toNativeSeparators(target));
        return true;
    case Copy::Cancelled:
        // Deleting the whole folder is possible only because the check above refused an existing
        // one: everything in it comes from this call.
        QDir(target).removeRecursively();   // an incomplete archive is not kept as one
        message(106);
        return false;
    case Copy::Empty:
        QDir(target).removeRecursively();
        message(103, QDir::toNativeSeparators(dataFolder()));
        return false;
    case Copy::Failed:
        break;
    }
    QDir(target).removeRecursively();
    message(99);
    return false;
}

// Moves the files of stage over those in data, or undoes the moves already made and returns false.
// An empty stage, as when the user declined each file, counts as success.
bool DatenArchiv::moveIn(const QString& stage, const QString& data)
{
    // The old files stay reachable beside the data folder (a second name of the same file, or
    // a copy where the file system has no such names) until every new one is in.
    QTemporaryDir asideFolder(data + QStringLiteral(".alt-XXXXXX"));
    if (!asideFolder.isValid())
        return false;
    const QString aside = asideFolder.path();
    // One finished move; hadOld decides whether undoing it means bringing back the old file or
    // just deleting the new one.
    struct Moved {
        QString name;
        bool hadOld;
    };
    std::vector<Moved> moved;
    // Undoes the finished moves, last one first. The file whose replacement failed is not in the
    // list, because its old version still stands in data. It returns false so that the error paths
    // can return its result directly.
    const auto putBack = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            const QString to = data + QLatin1Char('/') + it->name;
            const QString old = aside + QLatin1Char('/') + it->name;
            if (!it->hadOld)
                QFile::remove(to);
            else if (std::rename(QFile::encodeName(old).constData(), QFile::encodeName(to).constData()) != 0)
                asideFolder.setAutoRemove(false);   // what could not go back is kept there
        }
        return false;
    };
    const auto replace = [this](const QString& from, const QString& to) {
        if (hooks_.replaceFile)
            return hooks_.replaceFile(from, to);
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    for (const QString& name : filesOf(stage)) {
        const QString from = stage + QLatin1Char('/') + name;
        const QString to = data + QLatin1Char('/') + name;
        // Files from a write-protected medium become writable.
        QFile::setPermissions(from, QFile::permissions(from) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        const QFileInfo target(to);
        // exists() follows links and is false for a dangling one, yet the rename would still
        // replace that link, so it is counted as an old file too.
        const bool hadOld = target.exists() || target.isSymLink();
        if (hadOld) {
            const QString old = aside + QLatin1Char('/') + name;
            // The second name keeps the old content alive when the rename below takes its name in
            // data away. If neither link nor copy works, this file has not been touched yet.
            if (::link(QFile::encodeName(to).constData(), QFile::encodeName(old).constData()) != 0
                && !modHVX::CopyFileOver(to, old, true))
                return putBack();
        }
        if (!replace(from, to))
            return putBack();
        // Recorded only after the replacement succeeded, since putBack would otherwise delete or
        // overwrite a file that was never changed.
        moved.push_back({name, hadOld});
    }
    // Leaving the function removes the aside folder together with the old files, so from here on
    // the load can't be undone.
    return true;
}

// Merges the archive into the data folder: files that exist only in the data folder stay there.
bool DatenArchiv::LoadArchive(const QString& source)
{
    DatabaseClosed closed(automat_);
    const QString data = dataFolder();
    if (!QFileInfo(source).isDir()) {
        message(102);
        return false;
    }
    if (filesOf(source).isEmpty()) {
        message(103, QDir::toNativeSeparators(source));
        return false;
    }
    // The archive's files are gathered beside the data folder first (asking before each one
    // that would replace a file); only a complete gathering is moved in.
    const QString stage = data + QStringLiteral(".laden");
    // Leftovers of an interrupted load must go first, as moveIn takes every file it finds in the
    // stage. dataFolder() has no trailing slash, so the stage lies beside the data folder and not
    // inside it.
    QDir(stage).removeRecursively();
    const auto fail = [&](int nr) {
        QDir(stage).removeRecursively();
        message(nr);
        return false;
    };
    if (!QDir().mkpath(stage) || !QDir().mkpath(data))
        return fail(102);
    const QStringList files = filesOf(source);
    bool all = false;
    for (int i = 0; i < files.size(); ++i) {
        const QString& name = files[i];
        if (hooks_.progress && !hooks_.progress(i, static_cast<int>(files.size()), name))
            return fail(107);
        // Without an askReplace hook existing files are replaced unasked. The check looks at the
        // data folder, not the stage, because nothing has been moved yet.
        if (QFileInfo::exists(data + QLatin1Char('/') + name) && !all && hooks_.askReplace) {
            const Replace r = hooks_.askReplace(name);
            if (r == Replace::Cancel)
                return fail(107);
            // A declined file never reaches the stage, so moveIn leaves the current one alone.
            if (r == Replace::No)
                continue;
            // YesAll ends the questions for the remaining files; after a plain Yes the next
            // existing file is asked about again.
            all = r == Replace::YesAll;
        }
        if (!modHVX::CopyFileOver(source + QLatin1Char('/') + name, stage + QLatin1Char('/') + name, true))
            return fail(102);
    }
    if (hooks_.progress)
        hooks_.progress(static_cast<int>(files.size()), static_cast<int>(files.size()), QString());
    if (!moveIn(stage, data))
        return fail(102);
    QDir(stage).removeRecursively();
    message(101, QDir::toNativeSeparators(source));
    return true;
}

}  // namespace helmshell
