// Folder texts of the configuration object: every folder it hands out ends with "/".
#pragma once

#include <QString>

namespace ZRM3Cfg {

inline QString withSlash(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

}  // namespace ZRM3Cfg
