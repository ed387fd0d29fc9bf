// tileencoder: makes tile files and palette files for chart sets.
//
//   tileencoder tile <Q2|Q3|Q4|BM> <source.bmp> <destination> [--key <16 hex digits>]
//   tileencoder palettes <source.bmp> <chart folder> [<source for palette 1>]
//
// "tile" writes the source picture as the given kind; the header key defaults to the key of the
// chart sets of this system. "Q2" needs an 8-bit picture (uncompressed pictures are run-length
// coded) and takes its colours from the palette files, which "palettes" writes from the colour
// tables of the given pictures: "DIZAD.QGP" (palette 0) and "DIZAD1.QGP" (palette 1, the first
// picture's colours when no second picture is given).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <vector>

#include "support/DateiErsatz.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileWriter.h"

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "tileencoder: %s\n", text.toLocal8Bit().constData());
    return 1;
}

int usage()
{
    std::fprintf(stderr,
                 "Aufruf: tileencoder tile <Q2|Q3|Q4|BM> <Quelle.bmp> <Ziel> [--key <16 Hex-Ziffern>]\n"
                 "        tileencoder palettes <Quelle.bmp> <Kartenordner> [<Quelle für Palette 1>]\n");
    return 2;
}

std::optional<tiles::BmpFile> readBmp(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    tiles::BmpFile bmp;
    if (!tiles::parseBmpFile({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())}, bmp))
        return std::nullopt;
    return bmp;
}

// The new file takes the name only once it is complete on the disk; `why` gets the reason of a
// failure.
bool writeFile(const QString& path, const std::vector<uint8_t>& bytes, QString& why)
{
    return DateiErsatz::Ersetzen(
        path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), &why);
}

int makeTile(const QStringList& args)
{
    if (args.size() != 4 && !(args.size() == 6 && args[4] == "--key"))
        return usage();
    const QString kindText = args[1].toUpper();
    tiles::TileKind kind;
    if (kindText == "Q2")
        kind = tiles::TileKind::Q2;
    else if (kindText == "Q3")
        kind = tiles::TileKind::Q3;
    else if (kindText == "Q4")
        kind = tiles::TileKind::Q4;
    else if (kindText == "BM")
        kind = tiles::TileKind::BM;
    else
        return fail(QStringLiteral("Unbekannte Kachelart \"%1\" (Q2, Q3, Q4 oder BM).").arg(args[1]));
    tiles::TileKey key = tiles::defaultTileKey();
    if (args.size() == 6) {
        const auto k = tiles::tileKeyFromHex(args[5].toStdString());
        if (!k)
            return fail(QStringLiteral("Der Schlüssel muss aus 16 Hex-Ziffern bestehen."));
        key = *k;
    }
    const auto bmp = readBmp(args[2]);
    if (!bmp)
        return fail(QStringLiteral("\"%1\" ist keine lesbare Bitmap-Datei.").arg(args[2]));
    const std::vector<uint8_t> tile = tiles::encodeTileFromBmp(kind, *bmp, tiles::TileHeaderCipher(key));
    if (tile.empty())
        return fail(QStringLiteral("\"%1\" lässt sich nicht als %2 schreiben (Q2 braucht ein 8-Bit-Bild).")
                        .arg(args[2], kindText));
    QString why;
    if (!writeFile(args[3], tile, why))
        return fail(QStringLiteral("\"%1\" kann nicht geschrieben werden (%2).").arg(args[3], why));
    return 0;
}

int makePalettes(const QStringList& args)
{
    if (args.size() != 3 && args.size() != 4)
        return usage();
    const auto first = readBmp(args[1]);
    if (!first || first->colourTable.empty())
        return fail(QStringLiteral("\"%1\" ist keine Bitmap-Datei mit Farbtabelle.").arg(args[1]));
    std::optional<tiles::BmpFile> second = first;
    if (args.size() == 4) {
        second = readBmp(args[3]);
        if (!second || second->colourTable.empty())
            return fail(QStringLiteral("\"%1\" ist keine Bitmap-Datei mit Farbtabelle.").arg(args[3]));
    }
    const QDir folder(args[2]);
    QString why;
    if (!writeFile(folder.filePath("DIZAD.QGP"), tiles::encodePaletteFile(first->colourTable), why)
        || !writeFile(folder.filePath("DIZAD1.QGP"), tiles::encodePaletteFile(second->colourTable), why))
        return fail(QStringLiteral("Die Palettendateien können nicht in \"%1\" geschrieben werden (%2).")
                        .arg(args[2], why));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    if (args[0] == "tile")
        return makeTile(args);
    if (args[0] == "palettes")
        return makePalettes(args);
    return usage();
}
