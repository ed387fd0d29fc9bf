// The places an export can go to: the home folder (the fixed disk) and every writable removable
// or network volume of the machine's volume list, each shown by its name and mount point.
#pragma once

#include "support/controls/VolumeFolderView.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace zrm3logbuch {

struct LogLaufwerk {
    QString name;  // what the list shows
    QString pfad;  // the mount point (or the home folder): the export's folder
};

enum class LaufwerkArt { Fest, Wechsel, Netz, Optisch };

// What a volume is, from its file system type and mount point: network file systems, CD/DVD
// file systems, volumes mounted below the removable-media folders (/media, /run/media), else a
// fixed disk.
LaufwerkArt ArtDesLaufwerks(const QByteArray& dateisystem, const QString& einhaengepunkt);

struct LaufwerkInfo {
    QByteArray dateisystem;
    bool nurLesen = false;
};

// The list from a home folder and volumes; `info` tells a volume's file system and whether it is
// read-only (QStorageInfo when empty).
std::vector<LogLaufwerk> LogLaufwerke(const QString& home, const std::vector<helmui::Volume>& volumes,
                                      const std::function<LaufwerkInfo(const QString& root)>& info = {});
// The machine's list.
std::vector<LogLaufwerk> LogLaufwerke();

}  // namespace zrm3logbuch
