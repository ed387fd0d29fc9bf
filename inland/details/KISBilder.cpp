/*
 * Builds the picture folder's path and resolves a picture name to a file in it, checking the name
 * before the disk is touched.
 */
#include "inland/details/KISBilder.h"

#include "config/clsZRM3Cfg.h"

#include <QDir>
#include <QFileInfo>

namespace zrm3kanal {

QString KISBilderPfad(const clsZRM3Cfg& cfg)
{
    QString basis = cfg.ApplDaten_Pfad();
    if (!basis.isEmpty() && !basis.endsWith(QLatin1Char('/')) && !basis.endsWith(QLatin1Char('\\')))
        basis += QLatin1Char('/');
    return basis + kKISBilder;
}

bool BildnameZulaessig(const QString& strBildname)
{
    // A NUL character is refused as well; the empty name passes.
    return !strBildname.contains(QLatin1Char('/')) && !strBildname.contains(QLatin1Char('\\'))
           && !strBildname.contains(QChar(0)) && strBildname != QLatin1String(".")
           && strBildname != QLatin1String("..");
}

std::optional<QString> BildDatei(const QString& strPfad, const QString& strBildname)
{
    if (!BildnameZulaessig(strBildname))
        return std::nullopt;
    const QString genau = strPfad + QLatin1Char('/') + strBildname;
    // An empty name gives the folder with a closing "/", without a search.
    if (strBildname.isEmpty() || QFileInfo(genau).isFile())
        return genau;
    // Reached only when the exact name is no file; of several names differing in case, the first
    // listed wins.
    const QStringList treffer = QDir(strPfad).entryList({}, QDir::Files);
    for (const QString& name : treffer)
        if (name.compare(strBildname, Qt::CaseInsensitive) == 0)
            return strPfad + QLatin1Char('/') + name;
    return genau;
}

}  // namespace zrm3kanal
