/*
 * Builds the list of export targets by classifying each mounted volume and keeping those that are
 * writable and either removable or on the network. The home folder comes first and skips that
 * test.
 */
#include "logbook/window/LogLaufwerke.h"

#include "logbook/engine/LogbuchGlobal.h"

#include <QDir>
#include <QStorageInfo>

namespace zrm3logbuch {

LaufwerkArt ArtDesLaufwerks(const QByteArray& dateisystem, const QString& einhaengepunkt)
{
    static const QByteArrayList netz = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "davfs",
                                        "fuse.davfs2", "afs", "9p", "fuse.rclone", "glusterfs", "ceph"};
    static const QByteArrayList optisch = {"iso9660", "udf"};
    // The file system type is tested before the mount point, so a DVD mounted below /media counts
    // as optical and is left out of the list.
    const QByteArray fs = dateisystem.toLower();
    if (netz.contains(fs))
        return LaufwerkArt::Netz;
    if (optisch.contains(fs))
        return LaufwerkArt::Optisch;
    // The added slash makes the prefix match whole folder names: "/media" itself matches,
    // "/mediathek" does not.
    const QString p = QDir::cleanPath(einhaengepunkt) + QLatin1Char('/');
    if (p.startsWith(QLatin1String("/media/")) || p.startsWith(QLatin1String("/run/media/")))
        return LaufwerkArt::Wechsel;
    return LaufwerkArt::Fest;
}

std::vector<LogLaufwerk> LogLaufwerke(const QString& home, const std::vector<helmui::Volume>& volumes,
                                      const std::function<LaufwerkInfo(const QString& root)>& info)
{
    std::vector<LogLaufwerk> out;
    if (!home.isEmpty())
        out.push_back({Text(1804, QStringLiteral("frmLogIOSelect")) + QStringLiteral(" (") + home + QLatin1Char(')'),
                       QDir::cleanPath(home)});
    for (const helmui::Volume& v : volumes) {
        LaufwerkInfo i;
        if (info) {
            i = info(v.rootPath);
        } else {
            const QStorageInfo s(v.rootPath);
            i = {s.fileSystemType(), s.isReadOnly()};
        }
        const LaufwerkArt art = ArtDesLaufwerks(i.dateisystem, v.rootPath);
        if (i.nurLesen || (art != LaufwerkArt::Wechsel && art != LaufwerkArt::Netz))
            continue;
        // A name that already contains the mount point is kept, so the path does not appear twice.
        const QString name = v.name.contains(v.rootPath) ? v.name : v.name + QStringLiteral(" (") + v.rootPath + QLatin1Char(')');
        out.push_back({name, v.rootPath});
    }
    return out;
}

std::vector<LogLaufwerk> LogLaufwerke()
{
    return LogLaufwerke(QDir::homePath(), helmui::VolumeFolderView::MountedVolumes());
}

}  // namespace zrm3logbuch
