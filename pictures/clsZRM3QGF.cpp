/*
 * Ties the settings file and the chart folder to the QGFLoader functions. Init stores the tile key
 * in the module-wide QGFLoader::State() and then loads the palette, so it comes before loading
 * tiles. LoadQGF and DecodeQGF pass straight on and let the loader write its result into
 * errorNumber_.
 */
#include "pictures/clsZRM3QGF.h"

#include <QDir>
#include <QFileInfo>

#include "pictures/QGFMessages.h"
#include "support/IniFile.h"
#include "support/tiles/TileSettings.h"

namespace {

// A settings value as a byte: a whole number 0..255, else nothing.
std::optional<uint8_t> byteValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // toInt also clears ok on overflow. The range check comes before the cast, which would turn
    // 300 into 44.
    if (!ok || v < 0 || v > 255)
        return std::nullopt;
    return uint8_t(v);
}

}  // namespace

clsZRM3QGF::clsZRM3QGF(QObject* parent) : QObject(parent) {}

bool clsZRM3QGF::Init(const QString& strIniDatei, const QString& strKartenPfad,
                      const QString& strApplicationPfad)
{
    Q_UNUSED(strApplicationPfad);
    iniFile_ = strIniDatei;
    chartFolder_ = strKartenPfad;

    QGFLoader::ModuleState& s = QGFLoader::State();
    s.key = tiles::readTileKeySetting(strIniDatei);
    // No return here: plain bitmaps need no key, and the palette is still wanted.
    if (!s.key) {
        QGFLoader::ShowMessage(
            QGFLoader::MessageIcon::Critical, QStringLiteral("QGFLoader Initialisierung"),
            QStringLiteral("Fehler:\nDer Schlüssel für die Kachel-Dateien (Einstellung "
                           "\"Schluessel\" im Abschnitt \"QGF\")\nist ungültig!"));
    }

    const auto nb = byteValue(IniFile::readValue(strIniDatei, QStringLiteral("Allgemein"),
                                                 QStringLiteral("Palette"), QStringLiteral("0")));
    // palette_, brightness_ and a palette loaded earlier stay as they were.
    if (!nb)
        return true;  // no palette is loaded
    palette_ = *nb;
    // A brightness that is no byte falls back to full brightness.
    brightness_ = byteValue(IniFile::readValue(strIniDatei, QStringLiteral("Allgemein"),
                                               QStringLiteral("Helligkeit"),
                                               QStringLiteral("100")))
                      .value_or(100);
    LoadPalette(palette_, brightness_);
    return true;
}

bool clsZRM3QGF::LoadPalette(uint8_t nB, uint8_t bHell)
{
    QString name;
    if (nB == 0)
        name = QStringLiteral("DIZAD.QGP");
    else if (nB == 1)
        name = QStringLiteral("DIZAD1.QGP");
    else
        return false;
    const QString path = QDir(chartFolder_).filePath(name);
    // Checked first, so a missing file leaves the loader's palette state untouched.
    if (!QFileInfo(path).isFile())
        return false;
    return QGFLoader::LoadQGFPalette(path, bHell);
}

void clsZRM3QGF::InitDC(const tiles::TileDevice* hDC) { QGFLoader::InitGlobalhDC(hDC); }

QGFLoader::Picture clsZRM3QGF::LoadQGF(const std::optional<QString>& FileName)
{
    return QGFLoader::LoadQGF(FileName, errorNumber_);
}

bool clsZRM3QGF::DecodeQGF(const QString& strSourceFile, const QString& strDestinationFile)
{
    return QGFLoader::DecodeQGF(strSourceFile, strDestinationFile, errorNumber_);
}
