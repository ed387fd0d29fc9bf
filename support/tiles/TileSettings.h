// The header key of the tile files as a setting of the per-edition settings file.
#pragma once

#include <QString>

#include <optional>

#include "support/tiles/HeaderCipher.h"

namespace tiles {

// Reads [QGF] "Schluessel" (16 hexadecimal digits) from the settings file. A missing key (or
// file) gives the default key; a value that is no valid key gives std::nullopt.
std::optional<TileKey> readTileKeySetting(const QString& iniFile);

}  // namespace tiles
