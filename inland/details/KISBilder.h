// The pictures of the inland objects: file names from the object tables, in the folder
// "KISBilder" of the user-data folder. A name from the database is only a file name: one with a
// "/" or "\", or "." or "..", is refused and nothing is read. Data sets come from Windows, so a
// name is found in the folder without regard to letter case.
#pragma once

#include <QString>

#include <optional>

class clsZRM3Cfg;

namespace zrm3kanal {

inline const QString kKISBilder = QStringLiteral("KISBilder");

// The picture folder of the user-data folder, without a closing separator.
QString KISBilderPfad(const clsZRM3Cfg& cfg);

// True when the name is a plain file name that may be looked up.
bool BildnameZulaessig(const QString& strBildname);

// The file of the name in the folder: the exact name when it exists, else the one file whose
// name matches without regard to letter case, else the folder and the name as given (which then
// fails to open). Nothing for a refused name.
std::optional<QString> BildDatei(const QString& strPfad, const QString& strBildname);

}  // namespace zrm3kanal
