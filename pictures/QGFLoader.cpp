/*
 * Reads files of the tile family and turns them into a picture for drawing or into a plain bitmap
 * file. Both ways go through the same reader, which takes its key, palette and device from the
 * state shared by the whole process, and through the same translation of a failed read into a
 * message and a number. Palette and device therefore have to be set before a file that depends on
 * them is read. A number is written only on success or for a failure that has one, so callers have
 * to judge by the returned picture or bool.
 */
#include "pictures/QGFLoader.h"

#include <QFile>

#include <algorithm>
#include <cmath>

#include "pictures/QGFMessages.h"
#include "support/DateiErsatz.h"
#include "support/tiles/Bmp.h"

namespace QGFLoader {

using tiles::TileKind;
using tiles::TileStatus;

namespace {

const QString kTitle = QStringLiteral("Fehler im Modul LOADQGF:");

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The text passed in ends with an open bracket, which is closed here: 10 of 24 bytes read gives
// "(10 von 24 Bytes)!".
QString shortReadText(const char* what, const tiles::TileReadResult& r)
{
    return QString::fromUtf8(what) + QString::number(r.bytesRead) + QStringLiteral(" von ")
        + QString::number(r.bytesExpected) + QStringLiteral(" Bytes)!");
}

// Turns a failed read into the loader's message and number. Returns the number, or 0 when the
// failure has none (the caller's number then stays as it was).
int reportFailure(const tiles::TileReadResult& r, const QString& fileName)
{
    // Several failures of a plain bitmap stay without a message, while the same failure in the
    // other kinds is shown to the user.
    const bool plain = r.kind == TileKind::BM;
    switch (r.status) {
    case TileStatus::Ok: return 0;
    case TileStatus::OpenFailed: return -103;
    case TileStatus::MagicShort: return -104;
    case TileStatus::KindQG: return -105;
    case TileStatus::KindQP: return -106;
    case TileStatus::KindUnknown: return -107;
    case TileStatus::NoDevice:
        ShowMessage(MessageIcon::Critical, kTitle,
                    QStringLiteral("Bevor es möglich ist eine QGF-Grafik zu laden muß mit "
                                   "'InitGlobalhDC' ein Device-Context eingetragen worden sein!"));
        return -108;
    case TileStatus::NoPalette:
        ShowMessage(MessageIcon::Critical, kTitle,
                    QStringLiteral("Bevor es möglich ist eine QGF-Grafik zu laden muß mit "
                                   "'LoadQGFPalette' eine QGF-Palette geladen worden sein!"));
        return -109;
    case TileStatus::NoKey: return -110;
    case TileStatus::ReopenFailed: return plain ? 0 : -110;
    case TileStatus::Q2MagicShort:
        ShowMessage(MessageIcon::Warning, kTitle,
                    shortReadText("Der FileHeader konnte nicht komplett gelesen werden (", r));
        return -104;
    case TileStatus::Q2HeaderShort:
        ShowMessage(MessageIcon::Warning, kTitle,
                    shortReadText("Der Header konnte nicht komplett gelesen werden (", r));
        return -110;
    case TileStatus::Q2CheckMismatch:
        ShowMessage(MessageIcon::Critical, kTitle,
                    QStringLiteral("Die Datei '") + fileName
                        + QStringLiteral("' ist beschädigt und kann nicht geladen werden!"));
        return -111;
    case TileStatus::FileHeaderShort:
        if (!plain)
            ShowMessage(MessageIcon::Critical, kTitle,
                        shortReadText("Der BitmapFileHeader konnte nicht komplett gelesen werden (", r));
        return 0;
    case TileStatus::InfoHeaderShort:
        if (!plain)
            ShowMessage(MessageIcon::Critical, kTitle,
                        shortReadText("Der BitmapInfoHeader konnte nicht komplett gelesen werden (", r));
        return 0;
    case TileStatus::Qg4HeaderShort:
        ShowMessage(MessageIcon::Critical, kTitle,
                    shortReadText("Der QG4Header konnte nicht komplett gelesen werden (", r));
        return 0;
    case TileStatus::ColourTableShort:
        if (!plain)
            ShowMessage(MessageIcon::Critical, kTitle,
                        shortReadText("Die Palette konnte nicht komplett gelesen werden (", r));
        return 0;
    // Neither message nor number: the caller learns of these only from the empty picture or the
    // False.
    case TileStatus::ColourCountTooLarge:
    case TileStatus::DepthUnreadable:
    case TileStatus::TooLarge:
    case TileStatus::PixelDataShort: return 0;
    case TileStatus::ImageSizeZero:
        ShowMessage(MessageIcon::Critical, kTitle,
                    QStringLiteral("In der Datei '") + fileName
                        + QStringLiteral("' ist SizeImage auf 0 gesetzt, sie wird nicht geladen!"));
        return 0;
    case TileStatus::NoMemory:
    case TileStatus::LockFailed:
        ShowMessage(MessageIcon::Critical, kTitle,
                    QStringLiteral("Nicht genügend Speicher zum Einlesen der Bilddaten verfügbar!"));
        return 0;
    }
    return 0;
}

// Builds the reader's options from the module state. forPicture makes a recorded device a
// condition for "Q2" files; writing a bitmap file needs none.
tiles::TileReadResult readFile(const QString& fileName, bool forPicture)
{
    ModuleState& s = State();
    // Declared outside the options because opt.cipher only points to it; it has to live until
    // readTile returns. Without a key it stays empty and the reader gets a null pointer.
    std::optional<tiles::TileHeaderCipher> cipher;
    if (s.key)
        cipher.emplace(*s.key);
    tiles::TileReadOptions opt;
    opt.flavour = tiles::TileReaderFlavour::Loader;
    opt.cipher = cipher ? &*cipher : nullptr;
    opt.palette = s.paletteLoaded ? &s.paletteTable : nullptr;
    opt.q2NeedsDevice = forPicture;
    opt.deviceRecorded = s.device.has_value();
    opt.faults = s.faults;
    tiles::FileTileInput in(localPath(fileName));
    return tiles::readTile(in, opt);
}

}  // namespace

ModuleState& State()
{
    // Created at the first call and kept until the process ends, so every caller gets a reference
    // to the same object.
    static ModuleState state;
    return state;
}

bool LoadQGFPalette(const QString& file, std::optional<int> brightness)
{
    ModuleState& s = State();
    // An empty name unloads the palette. The table keeps its bytes, but readFile no longer passes
    // it on once the flag is off.
    if (file.isEmpty()) {
        s.paletteLoaded = false;
        return false;
    }
    tiles::FileTileInput in(localPath(file));
    // Reads straight into the shared table. After a failure its content is not used, because
    // paletteLoaded goes off as well.
    const tiles::PaletteReadResult r = tiles::readPaletteFile(in, s.paletteTable);
    s.paletteLoaded = r.ok;
    if (!r.ok)
        return false;
    s.entryCount = r.entryCount;
    // 0 means that no brightness was set so far. Without this step the entries would all be scaled
    // to black.
    if (s.brightnessFactor == 0.0f)
        s.brightnessFactor = 1.0f;
    // Without an argument the factor of an earlier call stays in force. With one, 3 is raised to 5
    // and gives 0.05, and 150 is lowered to 100 and gives 1.0.
    if (brightness) {
        const int b = std::clamp(*brightness, 5, 100);
        s.brightnessFactor = float(b) / 100.0f;
    }
    // Only the entries that arrived are scaled; the rest of the table stays as it was.
    const int n = std::min<int>(s.entryCount, r.entriesRead);
    for (int i = 0; i < n; ++i) {
        // Only the three colour bytes are scaled; the fourth byte of an entry is left alone.
        for (int c = 0; c < 3; ++c) {
            uint8_t& v = s.paletteTable[size_t(i * 4 + c)];
            // With the default rounding mode halves go to the even number: at 50 percent 5 becomes
            // 2 and 7 becomes 4.
            v = uint8_t(std::nearbyint(float(v) * s.brightnessFactor));
        }
    }
    return true;
}

void InitGlobalhDC(const tiles::TileDevice* hDC)
{
    ModuleState& s = State();
    if (!hDC) {
        s.device.reset();
        s.paletteDevice = false;
        return;
    }
    // The device data is copied, so the caller's object need not outlive this call.
    s.device = *hDC;
    s.paletteDevice = (hDC->rasterCaps & tiles::kRasterCapsPalette) != 0;
}

LogicalPalette BuildLogicalPalette(const std::vector<uint8_t>& table)
{
    LogicalPalette p;
    // Only complete entries of four bytes are taken: a table of 10 bytes fills two, and the other
    // 254 keep their zeros. The bytes 10, 20, 30, 0 become red 30, green 20, blue 10.
    for (size_t i = 0; i < p.entries.size() && (i + 1) * 4 <= table.size(); ++i) {
        p.entries[i].red = table[i * 4 + 2];
        p.entries[i].green = table[i * 4 + 1];
        p.entries[i].blue = table[i * 4];
        p.entries[i].flags = 0;
    }
    return p;
}

Picture LoadQGF(const std::optional<QString>& fileName, int& errorNumber)
{
    if (!fileName) {
        errorNumber = -101;
        return {};
    }
    if (fileName->isEmpty()) {
        errorNumber = -102;
        return {};
    }
    const tiles::TileReadResult r = readFile(*fileName, true);
    if (r.status != TileStatus::Ok) {
        // 0 means the failure has no number, and the caller's value must then stay untouched.
        if (const int n = reportFailure(r, *fileName))
            errorNumber = n;
        return {};
    }
    tiles::RgbPicture rgb;
    if (tiles::dibToRgb(r.info, r.colourTable, r.pixels, rgb) != tiles::DibStatus::Ok)
        return {};  // the bitmap transfer does not take this picture
    Picture pic;
    QImage img(rgb.width, rgb.height, QImage::Format_RGB32);
    if (img.isNull())
        return {};
    // The source rows follow each other without padding, so with a width of 3 row 2 starts at
    // pixel 6. The target row is asked from QImage each time, which keeps its own row layout.
    for (int y = 0; y < rgb.height; ++y)
        std::copy_n(rgb.pixels.data() + size_t(y) * size_t(rgb.width), rgb.width,
                    reinterpret_cast<uint32_t*>(img.scanLine(y)));
    pic.bitmap = std::move(img);
    // Depends on the device recorded when the picture is loaded; a later InitGlobalhDC does not
    // add a palette to it.
    if (State().paletteDevice)
        pic.palette = BuildLogicalPalette(r.colourTable);
    errorNumber = 0;
    return pic;
}

bool DecodeQGF(const QString& sourceFile, const QString& destinationFile, int& errorNumber)
{
    const tiles::TileReadResult r = readFile(sourceFile, false);
    if (r.status != TileStatus::Ok) {
        if (const int n = reportFailure(r, sourceFile))
            errorNumber = n;
        return false;
    }
    // The written file has a 40-byte info header with the colour table and the pixels right
    // behind it, so its pixel offset and size are those of this layout, whatever the source's
    // file header said.
    tiles::BmpFileHeader fh = r.fileHeader;
    fh.type = tiles::kMagicBM;
    // With a colour table of 1024 bytes the pixels start at 14 + 40 + 1024 = 1078.
    fh.pixelOffset = uint32_t(tiles::kFileHeaderSize + tiles::kInfoHeaderSize
                              + r.colourTable.size());
    fh.fileSize = uint32_t(fh.pixelOffset + r.pixels.size());
    tiles::BmpInfoHeader ih = r.info;
    std::vector<uint8_t> head(size_t(tiles::kFileHeaderSize + tiles::kInfoHeaderSize));
    fh.write(head.data());
    ih.write(head.data() + tiles::kFileHeaderSize);

    // The new file takes the destination's name only once it is complete on the disk.
    DateiErsatz out(destinationFile);
    auto put = [&out](const std::vector<uint8_t>& v) {
        return out.Schreiben(reinterpret_cast<const char*>(v.data()), qint64(v.size()));
    };
    // The order is the layout of the file, and the first step that fails stops the rest. A failure
    // in writing has no number, so errorNumber keeps its old value.
    if (!out.Oeffnen() || !put(head) || !put(r.colourTable) || !put(r.pixels) || !out.Abschliessen())
        return false;
    errorNumber = 0;
    return true;
}

}  // namespace QGFLoader
