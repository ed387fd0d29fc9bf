/*
 * Paints demonstration pictures of a lock, a bridge, a weir and a jetty plan, and writes them to a
 * folder as bitmap files. SchreibeObjektBilder drives it: the painters return a QImage, bmp8 turns
 * that into the bytes of an 8-bit bitmap, and schreibe stores them under the name at the same
 * position in ObjektBildDateien. One bridge picture takes a detour and is encoded as a Q3 tile
 * before it is stored. The painters lay out their scenes from width and height by integer
 * division, so one drawing serves several sizes, and later shapes cover earlier ones.
 */
#include "ObjektBilder.h"

#include "support/DateiErsatz.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileWriter.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace picturegen {

namespace {

const QColor kWasser(70, 120, 170);
const QColor kMauer(150, 150, 140);
const QColor kLand(160, 180, 120);
const QColor kHimmel(190, 215, 235);
const QColor kTor(90, 60, 40);

// Each painter calls this last, so that nothing drawn afterwards covers the notice. It leaves its
// own font and pen set on the painter.
void hinweis(QPainter& p, const QRect& r)
{
    const QString text = QStringLiteral("Demodaten, nicht zur Navigation.");
    const QRect feld = r.adjusted(8, 8, -8, -8);
    // As large as the picture's height asks, as small as its width needs: the line is whole.
    QFont f(QStringLiteral("DejaVu Sans"));
    // A picture 1600 high starts at 53 pixels, one of 360 or less at the floor of 12. The loop may
    // go below that floor, but stops at 6 even if the text is still too wide.
    f.setPixelSize(std::max(12, r.height() / 30));
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(text) > feld.width() - 4)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(feld, Qt::AlignLeft | Qt::AlignBottom, text);
}

// An 8-bit bitmap file (colour table of the picture's colours, rows bottom-up).
std::vector<uint8_t> bmp8(const QImage& bild)
{
    // Qt chooses the palette here, so the pixel bytes have a meaning only together with the colour
    // table of this same image.
    const QImage i = bild.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    tiles::BmpInfoHeader info;
    info.width = i.width();
    info.height = i.height();
    info.bitCount = 8;
    std::vector<uint8_t> farben;
    // Bitmap colour tables store blue, green, red and a zero byte, four bytes an entry, not Qt's
    // own order.
    for (QRgb c : i.colorTable())
        farben.insert(farben.end(), {uint8_t(qBlue(c)), uint8_t(qGreen(c)), uint8_t(qRed(c)), 0});
    // The whole table of 256 entries: the header says "all colours" (no count of its own), and
    // a picture of fewer colours must not leave its readers a table that ends early.
    farben.resize(256 * 4, 0);
    // Bitmap rows are padded to a multiple of four bytes, so a row can be longer than the picture
    // is wide. Only the width is copied below; the padding keeps the zeros the buffer starts with.
    const int zeile = int(tiles::rowBytes8(i.width()));
    std::vector<uint8_t> pixel(size_t(zeile) * size_t(i.height()), 0);
    for (int y = 0; y < i.height(); ++y) {
        // File row 0 takes the picture's last row: at height 420, y = 0 reads row 419 and y = 419
        // reads row 0.
        const uchar* quelle = i.constScanLine(i.height() - 1 - y);
        std::copy(quelle, quelle + i.width(), pixel.begin() + ptrdiff_t(y) * zeile);
    }
    return tiles::buildBmpFile(info, farben, pixel);
}

bool schreibe(const QString& datei, const std::vector<uint8_t>& bytes, QString& grund)
{
    // The length is passed explicitly because bitmap data contains zero bytes, which would end a C
    // string.
    return DateiErsatz::Ersetzen(
        datei, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), &grund);
}

}  // namespace

QImage SchleusenKammer(int breite, int hoehe, bool vonOben)
{
    // A new QImage has undefined pixels, so both branches fill the whole picture before drawing
    // anything else.
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (vonOben) {
        // The chamber from above: walls, water, two gates, bollards.
        bild.fill(kLand);
        // At 480 x 900 the chamber is 240 x 750 with its corner at (120, 75). The wall is painted
        // first and 24 pixels wider on both sides, so the water leaves just those strips visible.
        const QRect kammer(breite / 4, hoehe / 12, breite / 2, hoehe * 10 / 12);
        p.fillRect(kammer.adjusted(-breite / 20, 0, breite / 20, 0), kMauer);
        p.fillRect(kammer, kWasser);
        p.fillRect(QRect(kammer.left(), kammer.top() + hoehe / 20, kammer.width(), hoehe / 40), kTor);
        p.fillRect(QRect(kammer.left(), kammer.bottom() - hoehe / 20, kammer.width(), hoehe / 40), kTor);
        p.setBrush(Qt::black);
        for (int k = 1; k < 8; ++k) {
            // Seven pairs divide the chamber's length into eight equal parts, none on the ends. At
            // width 480 the left ones sit at x = 108, the middle of the 24-pixel wall.
            const int y = kammer.top() + kammer.height() * k / 8;
            p.drawEllipse(QPoint(kammer.left() - breite / 40, y), 4, 4);
            p.drawEllipse(QPoint(kammer.right() + breite / 40, y), 4, 4);
        }
    } else {
        // From the lock head: sky, the far gate, the chamber walls in perspective, water.
        bild.fill(kHimmel);
        p.fillRect(QRect(0, hoehe / 2, breite, hoehe / 2), kWasser);
        // The walls' far edges and the gate share the same fractions, so they meet without a gap:
        // at 640 x 420 the gate spans x 256 to 384 and y 189 to 231. Changing one means changing
        // the others.
        const QPolygon links({{0, hoehe / 3}, {breite * 2 / 5, hoehe * 9 / 20}, {breite * 2 / 5, hoehe * 11 / 20}, {0, hoehe}});
        const QPolygon rechts({{breite, hoehe / 3}, {breite * 3 / 5, hoehe * 9 / 20}, {breite * 3 / 5, hoehe * 11 / 20}, {breite, hoehe}});
        p.setPen(Qt::NoPen);
        p.setBrush(kMauer);
        p.drawPolygon(links);
        p.drawPolygon(rechts);
        p.fillRect(QRect(breite * 2 / 5, hoehe * 9 / 20, breite / 5, hoehe / 10), kTor);
    }
    hinweis(p, bild.rect());
    return bild;
}

QImage HochBruecke(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(kHimmel);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, hoehe * 3 / 4, breite, hoehe / 4), kWasser);
    // The banks begin higher than the water (2/3 against 3/4 of the height) and are painted after
    // it, so they rise above the waterline and cover its ends.
    p.fillRect(QRect(0, hoehe * 2 / 3, breite / 8, hoehe / 3), kLand);
    p.fillRect(QRect(breite * 7 / 8, hoehe * 2 / 3, breite / 8, hoehe / 3), kLand);
    // The deck on piers, the truss above the channel.
    p.fillRect(QRect(0, hoehe / 4, breite, hoehe / 25), QColor(60, 60, 70));
    p.setPen(QPen(QColor(60, 60, 70), 3));
    // The middle pier is left out to keep the channel open.
    for (int k = 1; k < 8; ++k)
        if (k != 4)
            p.drawLine(breite * k / 8, hoehe / 4, breite * k / 8, hoehe * 3 / 4);
    for (int k = 0; k < 8; ++k)
        p.drawLine(breite * k / 8, hoehe / 4, breite * (k + 1) / 8, hoehe / 4 - hoehe / 10 * (k % 2 ? -1 : 1) / 2);
    hinweis(p, bild.rect());
    return bild;
}

QImage Wehr(int breite, int hoehe, bool vonOben)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gischt(235, 240, 245);
    if (vonOben) {
        // From above: the river across the picture, the weir's sill with three gate fields
        // across it, white water below, the fish ladder's steps at the bank.
        bild.fill(kLand);
        const QRect fluss(0, hoehe / 4, breite, hoehe / 2);
        p.fillRect(fluss, kWasser);
        const int x = breite / 2;
        p.fillRect(QRect(x - breite / 30, fluss.top(), breite / 15, fluss.height()), kMauer);
        for (int k = 0; k < 3; ++k) {
            // At 480 x 600 each gate is 80 high in a third of 100, which leaves 20 pixels of sill
            // between two gates. The white water lies to the right, so the river flows from left
            // to right.
            const QRect feld(x - breite / 60, fluss.top() + fluss.height() * k / 3 + hoehe / 60, breite / 30,
                             fluss.height() / 3 - hoehe / 30);
            p.fillRect(feld, kTor);
            p.fillRect(QRect(feld.right() + breite / 30, feld.top(), breite / 12, feld.height()), gischt);
        }
        // Steps are breite / 12 apart but only breite / 14 wide, which leaves a gap between them:
        // 40 against 34 pixels at width 480.
        for (int k = 0; k < 6; ++k)
            p.fillRect(QRect(x - breite / 4 + k * breite / 12, fluss.bottom() + hoehe / 40, breite / 14, hoehe / 16), kMauer);
    } else {
        // From downstream: sky, the banks, the weir with its gates and piers, water falling
        // over it, the fish ladder's steps at the side.
        bild.fill(kHimmel);
        p.fillRect(QRect(0, hoehe * 11 / 20, breite, hoehe * 9 / 20), kWasser);
        p.fillRect(QRect(0, hoehe * 2 / 5, breite / 6, hoehe * 3 / 5), kLand);
        p.fillRect(QRect(breite * 5 / 6, hoehe * 2 / 5, breite / 6, hoehe * 3 / 5), kLand);
        const QRect wehr(breite / 6, hoehe * 2 / 5, breite * 2 / 3, hoehe / 5);
        p.fillRect(wehr, kMauer);
        for (int k = 0; k < 3; ++k) {
            // The inset on both sides leaves masonry standing as piers: at width 640 a gate is 110
            // wide in a third of 142, with 32 between neighbours.
            const QRect feld(wehr.left() + wehr.width() * k / 3 + breite / 40, wehr.top() + hoehe / 30,
                             wehr.width() / 3 - breite / 20, wehr.height() - hoehe / 15);
            p.fillRect(feld, kTor);
            p.fillRect(QRect(feld.left(), wehr.bottom(), feld.width(), hoehe / 12), gischt);
        }
        // Each step starts where the one above ends, a little further right and darker, so the
        // stair reads as descending.
        for (int k = 0; k < 5; ++k)
            p.fillRect(QRect(breite * 5 / 6 + k * breite / 60, hoehe * 2 / 5 + k * hoehe / 25, breite / 12, hoehe / 25),
                       kMauer.darker(110 + 10 * k));
    }
    hinweis(p, bild.rect());
    return bild;
}

QImage Stegplan(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(kWasser);
    QPainter p(&bild);
    p.fillRect(QRect(0, 0, breite, hoehe / 5), kLand);
    // A main jetty with fingers and numbered berths.
    const int steg = breite / 2;
    p.fillRect(QRect(steg - breite / 80, hoehe / 5, breite / 40, hoehe * 3 / 5), QColor(140, 100, 60));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(10, hoehe / 60));
    p.setFont(f);
    int nr = 1;
    for (int k = 0; k < 10; ++k) {
        // Dividing by 11 for ten fingers keeps both ends of the jetty free: at height 400 they run
        // from y = 101 to 298 on a jetty from 80 to 320.
        const int y = hoehe / 5 + hoehe * 3 / 5 * (k + 1) / 11;
        // Left comes before right, so odd berth numbers stand on the left and even ones on the
        // right, up to 20.
        for (int seite : {-1, 1}) {
            const QRect finger = seite < 0 ? QRect(steg - breite / 5, y, breite / 5 - breite / 80, hoehe / 200 + 2)
                                           : QRect(steg + breite / 80, y, breite / 5, hoehe / 200 + 2);
            p.fillRect(finger, QColor(140, 100, 60));
            p.setPen(Qt::white);
            p.drawText(QRect(finger.left(), finger.top() - hoehe / 25, finger.width(), hoehe / 25), Qt::AlignCenter,
                       QString::number(nr++));
        }
    }
    p.setPen(Qt::black);
    // The painter holds its own copy of the font, so the new size needs another setFont.
    f.setPixelSize(std::max(14, hoehe / 25));
    p.setFont(f);
    p.drawText(QRect(0, 0, breite, hoehe / 5), Qt::AlignCenter, QStringLiteral("Stegplan"));
    hinweis(p, bild.rect());
    return bild;
}

// The order is a contract: SchreibeObjektBilder picks names by index, so a new or moved entry must
// be matched there. The third name ends in .bmp but receives the encoded tile.
QStringList ObjektBildDateien()
{
    return {QStringLiteral("schleuse_holtenau.bmp"), QStringLiteral("schleuse_kammer.bmp"),
            QStringLiteral("bruecke_hochdonn.bmp"), QStringLiteral("hafen_rendsburg.bmp"),
            QStringLiteral("steg_rendsburg.bmp"), QStringLiteral("bruecke_hochdonn_ufer.bmp"),
            QStringLiteral("wehr_eider.bmp"), QStringLiteral("wehr_eider_oben.bmp")};
}

// Stops at the first failure and returns false; files written before it stay. The error text is
// optional and is left untouched on success.
bool SchreibeObjektBilder(const QString& ordner, QString* fehler)
{
    if (!QDir().mkpath(ordner)) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner);
        return false;
    }
    const QStringList namen = ObjektBildDateien();
    const std::vector<uint8_t> bruecke = bmp8(HochBruecke(720, 360));
    tiles::BmpFile geparst;
    // The tile encoder takes a parsed bitmap, not a QImage, so the bytes just built are read back
    // first.
    if (!tiles::parseBmpFile(bruecke, geparst)) {
        if (fehler)
            *fehler = QStringLiteral("Das Brückenbild lässt sich nicht lesen.");
        return false;
    }
    const std::vector<uint8_t> q3 =
        tiles::encodeTileFromBmp(tiles::TileKind::Q3, geparst, tiles::TileHeaderCipher(tiles::defaultTileKey()));
    // All pictures are finished in memory before the first one is written.
    const std::vector<std::pair<QString, std::vector<uint8_t>>> dateien = {
        {namen[0], bmp8(SchleusenKammer(640, 420, false))},
        {namen[1], bmp8(SchleusenKammer(480, 900, true))},
        {namen[2], q3},
        {namen[3], bmp8(Stegplan(600, 400))},
        {namen[4], bmp8(Stegplan(2400, 1600))},
        {namen[5], bmp8(HochBruecke(640, 400))},
        {namen[6], bmp8(Wehr(640, 420, false))},
        {namen[7], bmp8(Wehr(480, 600, true))},
    };
    for (const auto& [name, bytes] : dateien) {
        QString grund;
        // Empty bytes, for instance from the tile encoder, count as a failure here and leave no
        // reason, which selects the shorter message.
        if (bytes.empty() || !schreibe(QDir(ordner).filePath(name), bytes, grund)) {
            if (fehler)
                *fehler = grund.isEmpty()
                    ? QStringLiteral("Das Bild %1 kann nicht geschrieben werden.").arg(name)
                    : QStringLiteral("Das Bild %1 kann nicht geschrieben werden (%2).").arg(name, grund);
            return false;
        }
    }
    return true;
}

}  // namespace picturegen
