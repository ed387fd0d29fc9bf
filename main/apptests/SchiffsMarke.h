// The own ship's mark in a picture of the chart: the ship symbol's black lines or the
// crosshair's black or red arms around the boat's place, with the chart drawn around it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace apptest {

struct Marke {
    int schwarz = 0;   // pixels of the symbol's and the crosshair's black
    int rot = 0;       // the crosshair's red (a position that is not the fix)
    int flaeche = 0;   // pixels looked at
};

// The mark's pixels within a small radius of the point: inside the innermost distance ring.
inline Marke MarkeBei(const QImage& bild, QPoint mitte, int radius)
{
    Marke m;
    for (int y = mitte.y() - radius; y <= mitte.y() + radius; ++y) {
        for (int x = mitte.x() - radius; x <= mitte.x() + radius; ++x) {
            if ((x - mitte.x()) * (x - mitte.x()) + (y - mitte.y()) * (y - mitte.y()) > radius * radius
                || !bild.valid(x, y))
                continue;
            const QColor c = bild.pixelColor(x, y);
            ++m.flaeche;
            if (c.red() < 50 && c.green() < 50 && c.blue() < 50)
                ++m.schwarz;
            else if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++m.rot;
        }
    }
    return m;
}

// Whether the chart is drawn around the point: the ring between the two radii shows chart
// colours (land, water, lines), not the black of a window not yet drawn nor a white area.
inline bool KarteUm(const QImage& bild, QPoint mitte, int innen, int aussen)
{
    int karte = 0, alle = 0;
    for (int y = mitte.y() - aussen; y <= mitte.y() + aussen; ++y) {
        for (int x = mitte.x() - aussen; x <= mitte.x() + aussen; ++x) {
            const int d = (x - mitte.x()) * (x - mitte.x()) + (y - mitte.y()) * (y - mitte.y());
            if (d < innen * innen || d > aussen * aussen || !bild.valid(x, y))
                continue;
            ++alle;
            const QColor c = bild.pixelColor(x, y);
            const bool dunkel = c.red() < 80 && c.green() < 80 && c.blue() < 80;
            const bool weiss = c.red() > 250 && c.green() > 250 && c.blue() > 250;
            karte += !dunkel && !weiss ? 1 : 0;
        }
    }
    return alle > 0 && karte * 10 >= alle * 7;
}

// The mark as the tests look for it: chart around the point, some mark pixels near it, and not
// a disc filled by them (a window not yet drawn is black).
inline bool MarkiertBei(const QImage& bild, QPoint mitte, Marke* marke = nullptr)
{
    const Marke m = MarkeBei(bild, mitte, 16);
    if (marke)
        *marke = m;
    const int punkte = m.schwarz + m.rot;
    return KarteUm(bild, mitte, 40, 70) && punkte >= 20 && punkte * 2 <= m.flaeche;
}

}  // namespace apptest
