// The data archive of the further product variant: copies every file of the chosen data base's
// folder into a new time-stamped archive folder, and loads such a folder back. The chart
// database is closed while files are copied and opened again on every path. A load gathers the
// archive's files beside the data folder first and moves them in only when all are there, each
// one renamed over the old file; the old files are kept aside until the last one is in, so a
// failure halfway puts back what was moved so far. A cancelled or failed load leaves the data
// folder as it was.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace helmshell {

class IKartenautomat;

class DatenArchiv {
public:
    enum class Replace { Yes, YesAll, No, Cancel };
    struct Hooks {
        std::function<QDateTime()> now;                       // the time stamp's clock
        std::function<void(int textNr, const QString& arg)> message;
        // A step of the copy: false cancels it.
        std::function<bool(int done, int total, const QString& file)> progress;
        // A file of the archive is already in the data folder.
        std::function<Replace(const QString& file)> askReplace;
        // Puts a gathered file in its place in one step, over the old one (rename); unset: the
        // file system's rename.
        std::function<bool(const QString& from, const QString& to)> replaceFile;
    };

    DatenArchiv(IKartenautomat* automat, QString applDatenPfad, QString subDir, Hooks hooks);

    // The data base's folder, and where archives go by default ("Archiv" when it exists).
    QString dataFolder() const;
    QString archiveRoot() const;
    // The archive folder of a target folder at a time.
    QString archiveFolder(const QString& target, const QDateTime& t) const;

    // Archives the data folder into a new folder under targetFolder; archivPfad gets its path.
    bool ArchiveData(const QString& targetFolder, QString& archivPfad);
    // Loads the archive folder's files into the data folder.
    bool LoadArchive(const QString& source);

    // Whether two paths name the same folder (links and ".." resolved).
    static bool SameFolder(const QString& a, const QString& b);

private:
    enum class Copy { Ok, Empty, Cancelled, Failed };
    Copy copyFiles(const QString& src, const QString& dst);
    bool moveIn(const QString& stage, const QString& data);
    void message(int nr, const QString& arg = {}) const;

    IKartenautomat* automat_;
    QString applDaten_;
    QString subDir_;
    Hooks hooks_;
};

}  // namespace helmshell
