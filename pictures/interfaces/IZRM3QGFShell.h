// The picture tile loader as the main program, the chart-set installation, the information
// chest and the inland component hold it.
#pragma once

#include <QString>

#include <optional>

#include "pictures/QGFLoader.h"

namespace helmshell {

class IZRM3QGF {
public:
    virtual ~IZRM3QGF() = default;
    // Keeps the paths and loads the palette; true on success.
    virtual bool Init(const QString& strIniDatei, const QString& strKartenPfad,
                      const QString& strApplicationPfad) = 0;
    // Records the drawing device the pictures are made for (nullptr: none).
    virtual void InitDC(const tiles::TileDevice* hDC) = 0;
    // The picture of a file; an empty picture on failure (see ErrorNumber()). Without a file
    // name the call fails with -101.
    virtual QGFLoader::Picture LoadQGF(const std::optional<QString>& FileName) = 0;
    // Writes the file as a plain bitmap file; true when it was written.
    virtual bool DecodeQGF(const QString& strSourceFile, const QString& strDestinationFile) = 0;
    // The error number of the last call (0 after success).
    virtual int ErrorNumber() const = 0;
};

}  // namespace helmshell
