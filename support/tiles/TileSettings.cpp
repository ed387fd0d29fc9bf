/*
 * Hands the default key's hexadecimal text to the settings lookup as fallback, so a missing entry
 * and a written one pass the same parser.
 */
#include "support/tiles/TileSettings.h"

#include "support/IniFile.h"

namespace tiles {

std::optional<TileKey> readTileKeySetting(const QString& iniFile)
{
    const QString fallback = QString::fromStdString(tileKeyToHex(defaultTileKey()));
    const QString text = IniFile::readValue(iniFile, QString::fromLatin1(kTileKeySection),
                                            QString::fromLatin1(kTileKeyName), fallback);
    return tileKeyFromHex(text.toStdString());
}

}  // namespace tiles
