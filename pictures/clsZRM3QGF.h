// The picture tile loader component: turns the system's tile and picture files into pictures
// for windows (LoadQGF) and into plain bitmap files (DecodeQGF), with the palette and
// brightness chosen in the settings file ([Allgemein] "Palette", "Helligkeit") and the header
// key of the edition ([QGF] "Schluessel").
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "pictures/QGFLoader.h"
#include "pictures/interfaces/IZRM3QGFShell.h"

class clsZRM3QGF : public QObject, public helmshell::IZRM3QGF {
    Q_OBJECT
public:
    explicit clsZRM3QGF(QObject* parent = nullptr);

    // Keeps the settings file and the chart folder, checks the header key (a missing or invalid
    // key is reported once; the enciphered kinds then fail), loads the chosen palette with its
    // brightness. Returns true.
    bool Init(const QString& strIniDatei, const QString& strKartenPfad,
              const QString& strApplicationPfad) override;
    // Loads palette nB (0 "DIZAD.QGP", 1 "DIZAD1.QGP") from the chart folder with brightness
    // bHell percent; false for another number, a missing file or an unreadable palette.
    bool LoadPalette(uint8_t nB, uint8_t bHell);
    // Records the drawing device that pictures are made for (nullptr: none).
    void InitDC(const tiles::TileDevice* hDC) override;
    // The picture of a file; an empty picture on failure (see ErrorNumber()). Without an
    // argument the call fails with -101.
    QGFLoader::Picture LoadQGF(const std::optional<QString>& FileName = std::nullopt) override;
    // Writes the file as a plain bitmap file; true when it was written.
    bool DecodeQGF(const QString& strSourceFile, const QString& strDestinationFile) override;

    // The error number of the last call (0 after success; failures without a number leave it).
    int ErrorNumber() const override { return errorNumber_; }

    uint8_t Palette() const { return palette_; }
    uint8_t Helligkeit() const { return brightness_; }

private:
    QString iniFile_;
    QString chartFolder_;
    uint8_t palette_ = 0;
    uint8_t brightness_ = 0;
    int errorNumber_ = 0;
};
