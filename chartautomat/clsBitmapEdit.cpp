/*
 * Decodes tile files into plain arrays of palette indices, lets callers change single pixels
 * there, and writes the arrays back in the layout they came from. Loading goes through Lesen() and
 * saving through Schreiben(); the pixel calls touch memory only, so nothing reaches the disk
 * before BmpEdit_Save() or BmpEdit_CloseAll(true). A slot counts as free while its file name is
 * empty, and the pixel, save and close calls go by that test.
 */
#include "chartautomat/clsBitmapEdit.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "support/DateiErsatz.h"
#include "support/tiles/Rle8.h"
#include "support/tiles/TileWriter.h"

using namespace tiles;

clsBitmapEdit::clsBitmapEdit(std::optional<TileKey> key) : key_(key) {}

void clsBitmapEdit::setPath(const QString& vNewValue)
{
    ordner_ = vNewValue.trimmed();
    // Load and save join folder and file name without a separator of their own, so the slash has
    // to be there.
    if (!ordner_.endsWith(QLatin1Char('/')))
        ordner_ += QLatin1Char('/');
}

bool clsBitmapEdit::SichererName(const QString& name)
{
    // A backslash is refused as well because it separates folders on Windows, and a null character
    // because system calls end a path there. Two dots are refused anywhere in the name, so a..bmp
    // does not pass either.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

bool clsBitmapEdit::Lesen(const QByteArray& bytes, Slot& s) const
{
    if (bytes.size() < 2)
        return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    // The kind follows from the first two bytes and stays in the slot, since Schreiben() chooses
    // the encoder by it.
    s.art = tileKindOf(data[0], data[1]);
    std::vector<uint8_t> pixel;
    if (s.art == TileKind::BM) {
        BmpFile bmp;
        if (!parseBmpFile({data, size}, bmp))
            return false;
        s.info = bmp.info;
        s.farbtabelle = std::move(bmp.colourTable);
        pixel = std::move(bmp.pixels);
    } else if (s.art == TileKind::Q2 || s.art == TileKind::Q3 || s.art == TileKind::Q4) {
        if (!key_)
            return false;
        const TileHeaderCipher cipher(*key_);
        // A "Q2" tile takes its colours from a palette file; only the indices matter here.
        const PaletteTable keinePalette{};
        TileReadOptions o;
        o.flavour = TileReaderFlavour::Loader;
        o.cipher = &cipher;
        o.palette = &keinePalette;
        MemoryTileInput in(data, size);
        TileReadResult r = readTile(in, o);
        if (r.status != TileStatus::Ok)
            return false;
        s.info = r.info;
        if (s.art != TileKind::Q2)
            s.farbtabelle = std::move(r.colourTable);
        pixel = std::move(r.pixels);
    } else {
        return false;
    }

    const BmpInfoHeader& ih = s.info;
    if (ih.bitCount != 8 || ih.width <= 0 || ih.height == 0
        || !pictureSizeAllowed(ih.width, ih.height))
        return false;
    if (ih.compression != kCompressionNone && ih.compression != kCompressionRle8)
        return false;
    s.rle = ih.compression == kCompressionRle8;
    if (s.rle && ih.height < 0)
        return false;  // run-length coded bitmaps are always stored bottom-up
    s.breite = ih.width;
    s.hoehe = ih.height < 0 ? -ih.height : ih.height;
    s.vonUnten = ih.height > 0;
    const int64_t w = s.breite, h = s.hoehe;

    std::vector<uint8_t> zeilen;  // stored order, width bytes each
    if (s.rle) {
        // Starting from zero gives index 0 to every pixel the run-length data does not set.
        zeilen.assign(size_t(w * h), 0);
        decodeRle8Image(pixel, w, h, zeilen.data());
    } else {
        // Uncompressed bitmap rows are padded to a multiple of four bytes: a tile 13 pixels wide
        // takes 16 bytes per row. The length check must come before the copy, which would
        // otherwise read past the end of a truncated file.
        const int64_t stride = rowBytes8(w);
        if (int64_t(pixel.size()) < stride * h)
            return false;
        zeilen.resize(size_t(w * h));
        for (int64_t r = 0; r < h; ++r)
            std::copy_n(pixel.begin() + r * stride, w, zeilen.begin() + r * w);
    }
    s.index.resize(size_t(w * h));
    for (int64_t r = 0; r < h; ++r) {
        // A bottom-up file starts with the lowest row: with three rows, stored row 0 becomes tile
        // row 2. Schreiben() uses the same formula the other way round.
        const int64_t y = s.vonUnten ? h - 1 - r : r;
        std::copy_n(zeilen.begin() + r * w, w, s.index.begin() + y * w);
    }
    return true;
}

bool clsBitmapEdit::Schreiben(const Slot& s, std::vector<uint8_t>& datei) const
{
    const int64_t w = s.breite, h = s.hoehe;
    const int64_t stride = rowBytes8(w);
    std::vector<uint8_t> zeilen(size_t(stride * h), 0);
    for (int64_t r = 0; r < h; ++r) {
        const int64_t y = s.vonUnten ? h - 1 - r : r;
        std::copy_n(s.index.begin() + y * w, w, zeilen.begin() + r * stride);
    }
    std::vector<uint8_t> pixel = s.rle ? encodeRle8Picture(s.breite, s.hoehe, zeilen) : zeilen;
    if (pixel.empty())
        return false;
    // The default key can only meet a plain bitmap here, because Lesen() refuses the enciphered
    // kinds when key_ is empty.
    const TileHeaderCipher cipher(key_.value_or(defaultTileKey()));
    if (s.art == TileKind::Q2)
        datei = encodeQ2(s.breite, s.hoehe, pixel, cipher);
    else
        datei = encodeBitmapKind(s.art, s.info, s.farbtabelle, pixel, cipher);
    return !datei.empty();
}

bool clsBitmapEdit::BmpEdit_Load(const QString& strDatei, int intSlot)
{
    if (!SlotGueltig(intSlot) || !SichererName(strDatei))
        return false;
    // The slot is emptied before the file is looked at: a failed load leaves it free, and unsaved
    // pixels of the former tile are gone.
    BmpEdit_Unload(intSlot);
    const QString pfad = ordner_ + strDatei;
    if (!QFileInfo(pfad).isFile())
        return false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    Slot s;
    if (!Lesen(bytes, s))
        return false;
    s.datei = strDatei;
    slots_[size_t(intSlot)] = std::move(s);
    return true;
}

bool clsBitmapEdit::BmpEdit_Unload(int intSlot)
{
    if (!SlotGueltig(intSlot))
        return false;
    slots_[size_t(intSlot)] = Slot{};
    return true;
}

bool clsBitmapEdit::BmpEdit_Save(int intSlot)
{
    if (!SlotGueltig(intSlot))
        return false;
    const Slot& s = slots_[size_t(intSlot)];
    if (s.datei.isEmpty())
        return true;
    std::vector<uint8_t> datei;
    if (!Schreiben(s, datei))
        return false;
    speicherFehler_.clear();
    return DateiErsatz::Ersetzen(
        ordner_ + s.datei,
        QByteArray(reinterpret_cast<const char*>(datei.data()), qsizetype(datei.size())),
        &speicherFehler_);
}

int16_t clsBitmapEdit::BmpEdit_GetPixel(int intSlot, int32_t x, int32_t y) const
{
    if (!SlotGueltig(intSlot))
        return -1;
    const Slot& s = slots_[size_t(intSlot)];
    if (s.datei.isEmpty() || x < 0 || y < 0 || x >= s.breite || y >= s.hoehe)
        return -1;
    // Rows lie one after the other without padding: in a tile 512 pixels wide, pixel x 3, y 2 is
    // element 1027.
    return s.index[size_t(int64_t(y) * s.breite + x)];
}

bool clsBitmapEdit::BmpEdit_SetPixel(int intSlot, int32_t x, int32_t y, int16_t intWert)
{
    if (!SlotGueltig(intSlot) || intWert < 0 || intWert > 255)
        return false;
    Slot& s = slots_[size_t(intSlot)];
    if (s.datei.isEmpty() || x < 0 || y < 0 || x >= s.breite || y >= s.hoehe)
        return false;
    s.index[size_t(int64_t(y) * s.breite + x)] = uint8_t(intWert);
    return true;
}

bool clsBitmapEdit::BmpEdit_CloseAll(bool blnSave)
{
    bool ok = true;
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[size_t(i)].datei.isEmpty())
            continue;
        // A failed save does not stop the loop: the slot is freed all the same, and the failure
        // shows in the result.
        if (blnSave && !BmpEdit_Save(i))
            ok = false;
        if (!BmpEdit_Unload(i))
            ok = false;
    }
    return ok;
}

QString clsBitmapEdit::Dateiname(int intSlot) const
{
    return SlotGueltig(intSlot) ? slots_[size_t(intSlot)].datei : QString();
}

int32_t clsBitmapEdit::Breite(int intSlot) const
{
    return SlotGueltig(intSlot) ? slots_[size_t(intSlot)].breite : 0;
}

int32_t clsBitmapEdit::Hoehe(int intSlot) const
{
    return SlotGueltig(intSlot) ? slots_[size_t(intSlot)].hoehe : 0;
}
