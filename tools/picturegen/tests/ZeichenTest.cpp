// The reference pages' signs, buoys and flags: each one of its own, each of its class (white on
// blue, the red bar of a prohibition, the red border of an order), and each caption nearest its
// own picture.
#include "Zeichen.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineF>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using picturegen::Zelle;

// Runs one drawing call on a white 96 x 96 picture, so results can be compared pixel by pixel and
// the fixed sample points of the tests keep their meaning. The drawing function's own verdict goes
// to `ok` when a pointer is given; the picture comes back in either case.
QImage gezeichnet(const std::function<bool(QPainter&, const QRectF&)>& zeichnen, bool* ok = nullptr)
{
    QImage bild(96, 96, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    const bool gut = zeichnen(p, QRectF(0, 0, 96, 96));
    // Painting has to end before the picture leaves the function, because an image must outlive a
    // painter that is active on it.
    p.end();
    if (ok)
        *ok = gut;
    return bild;
}

// The share of the pixels in which two pictures differ clearly.
double unterschied(const QImage& a, const QImage& b)
{
    // Both pictures need the same size, since the loops run over the measures of `a` and read `b`
    // at the same places.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor c = a.pixelColor(x, y), d = b.pixelColor(x, y);
            // The three channel differences are added, so slight shifts at smoothed edges don't
            // count: white against (225, 225, 225) gives exactly 90 and is still the same, white
            // against pure yellow gives 255 and differs.
            if (std::abs(c.red() - d.red()) + std::abs(c.green() - d.green()) + std::abs(c.blue() - d.blue()) > 90)
                ++n;
        }
    return double(n) / (a.width() * a.height());
}

// The gap between two rectangles, measured edge to edge. The 0.0 in each maximum makes an overlap
// along an axis count as no gap there, so touching or overlapping rectangles give 0. With 3
// between them sideways and 4 in height the result is 5.
double abstand(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

struct Seite {
    const char* name;
    std::vector<Zelle> zellen;
};

// Checks the layout alone, without drawing: the cells of five page grids are tested for captions
// that a reader could take for a neighbour's.
TEST(Zeichen, JedeBeschriftungStehtAmEigenenBild)
{
    std::vector<QSizeF> knoepfe(10, QSizeF(100, 48)), piktogramme(16, QSizeF(52, 52)), gemischt;
    // Wide, square and tall pictures take turns, so neighbouring cells hold pictures of different
    // shape and a caption can't rely on a common picture size.
    for (int i = 0; i < 24; ++i)
        gemischt.push_back(i % 3 == 0 ? QSizeF(100, 48) : i % 3 == 1 ? QSizeF(40, 40) : QSizeF(24, 60));
    const Seite seiten[] = {
        {"Hinweiszeichen, Verbots- und Gebotszeichen, Tonnen und Feuer", picturegen::ZeichenSeitenRaster(800, 600)},
        {"Signalflaggen", picturegen::FlaggenSeitenRaster(640, 480)},
        {"Zeichen und Symbole", picturegen::BilderSeitenRaster(800, 600, knoepfe, 5)},
        {"Hafen-Pictogramme", picturegen::BilderSeitenRaster(640, 480, piktogramme, 6)},
        {"Menü-Pictogramme", picturegen::BilderSeitenRaster(800, 600, gemischt, 6)},
    };
    for (const Seite& s : seiten) {
        SCOPED_TRACE(s.name);
        // An empty grid would pass the loops below without one check, so it has to fail here.
        ASSERT_FALSE(s.zellen.empty());
        for (std::size_t i = 0; i < s.zellen.size(); ++i) {
            const Zelle& z = s.zellen[i];
            EXPECT_TRUE(z.rahmen.contains(z.bild)) << i;
            EXPECT_TRUE(z.rahmen.contains(z.beschriftung)) << i;
            // The caption's text stands in the middle of its band.
            const QRectF text(z.beschriftung.center(), QSizeF(0, 0));
            // The text is a rectangle without size, so this measures from a point. For a band 16
            // high that starts 4 below its picture, the distance is 8 + 4 = 12, and the other
            // pictures of the page must then be more than 24 away.
            const double eigenes = abstand(text, z.bild);
            EXPECT_LE(abstand(z.beschriftung, z.bild), 6.0) << i << ": the caption stands right below its picture";
            for (std::size_t j = 0; j < s.zellen.size(); ++j) {
                if (j == i)
                    continue;
                EXPECT_GT(abstand(text, s.zellen[j].bild), 2 * eigenes) << i << " near picture " << j;
                // Sharing an edge isn't an intersection for QRectF, so a caption may touch the
                // neighbouring picture's rectangle but not reach into it.
                EXPECT_FALSE(z.beschriftung.intersects(s.zellen[j].bild)) << i << " over picture " << j;
            }
        }
    }
}

// Compares pictures in pairs within their own page; signs of different pages are not held against
// one another. The limit of 0.03 means that at least 277 of the 9216 pixels must differ clearly.
TEST(Zeichen, JedesZeichenZeigtEtwasEigenes)
{
    const std::pair<const char*, QStringList> seiten[] = {{"Hinweiszeichen", picturegen::HinweisZeichen()},
                                                          {"Verbots- und Gebotszeichen", picturegen::VerbotsUndGebotsZeichen()},
                                                          {"Tonnen und Feuer", picturegen::TonnenUndFeuer()}};
    for (const auto& [seite, namen] : seiten) {
        ASSERT_EQ(namen.size(), 12) << seite;
        std::vector<QImage> bilder;
        for (const QString& n : namen) {
            bool ok = false;
            // The picture is kept even when drawing fails, so that the indices of `bilder` and
            // `namen` stay in step for the messages below.
            bilder.push_back(gezeichnet([&](QPainter& p, const QRectF& r) { return picturegen::ZeichneZeichen(p, r, n); }, &ok));
            EXPECT_TRUE(ok) << seite << ": " << n.toStdString();
        }
        // Starting at i + 1 takes each pair once and never a sign with itself: 66 pairs for 12
        // names.
        for (int i = 0; i < namen.size(); ++i)
            for (int j = i + 1; j < namen.size(); ++j)
                EXPECT_GT(unterschied(bilder[std::size_t(i)], bilder[std::size_t(j)]), 0.03)
                    << seite << ": " << namen[i].toStdString() << " and " << namen[j].toStdString() << " look alike";
    }
    std::vector<QImage> flaggen;
    for (char b = 'A'; b <= 'Z'; ++b) {
        bool ok = false;
        flaggen.push_back(gezeichnet([&](QPainter& p, const QRectF& r) { return picturegen::ZeichneFlagge(p, r, QChar(b)); }, &ok));
        EXPECT_TRUE(ok) << b;
    }
    for (std::size_t i = 0; i < flaggen.size(); ++i)
        for (std::size_t j = i + 1; j < flaggen.size(); ++j)
            EXPECT_GT(unterschied(flaggen[i], flaggen[j]), 0.03) << char('A' + i) << " and " << char('A' + j);
    // Starts as true, so the check passes only if the drawing function itself reports the unknown
    // name as a failure.
    bool ok = true;
    gezeichnet([&](QPainter& p, const QRectF& r) { return picturegen::ZeichneZeichen(p, r, QStringLiteral("Unbekannt")); }, &ok);
    EXPECT_FALSE(ok);
}

// Information signs are white on blue; a prohibition carries the red bar through its middle
// (the closed passage its red, white and red), an order its red border without the bar.
TEST(Zeichen, JedesZeichenGehoertZuSeinerArt)
{
    // Ranges instead of exact colours, so the shades of blue and red may change somewhat without
    // breaking the test.
    const auto istBlau = [](QColor c) { return c.blue() > 120 && c.red() < 80; };
    const auto istRot = [](QColor c) { return c.red() > 170 && c.green() < 80 && c.blue() < 80; };
    for (const QString& n : picturegen::HinweisZeichen()) {
        const QImage b = gezeichnet([&](QPainter& p, const QRectF& r) { return picturegen::ZeichneZeichen(p, r, n); });
        // The two points mirror each other, nine pixels in from the left and right edges at half
        // height, where they test the ground colour away from the middle of the sign.
        EXPECT_TRUE(istBlau(b.pixelColor(9, 48)) && istBlau(b.pixelColor(86, 48))) << n.toStdString();
    }
    const QStringList verbote = picturegen::VerbotsUndGebotsZeichen();
    for (int i = 0; i < verbote.size(); ++i) {
        const QImage b = gezeichnet([&](QPainter& p, const QRectF& r) { return picturegen::ZeichneZeichen(p, r, verbote[i]); });
        // One point on the upper border and one on the left border.
        EXPECT_TRUE(istRot(b.pixelColor(48, 4)) && istRot(b.pixelColor(4, 20))) << verbote[i].toStdString() << ": red border";
        // The order of the list matters: the first six names must be the prohibitions, the rest
        // the orders. Both points lie on the falling diagonal, 18 pixels either side of the centre
        // (48, 48). An order fails only when both are red, so its symbol may have red at one of
        // them.
        if (i < 6)
            EXPECT_TRUE(istRot(b.pixelColor(30, 30)) && istRot(b.pixelColor(66, 66))) << verbote[i].toStdString() << ": the bar";
        else
            EXPECT_FALSE(istRot(b.pixelColor(30, 30)) && istRot(b.pixelColor(66, 66))) << verbote[i].toStdString() << ": no bar";
    }
}

}  // namespace
