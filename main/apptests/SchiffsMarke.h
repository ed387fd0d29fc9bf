// The own ship's mark in a picture of the chart, and where the boat lies on the screen.
//
// The chart draws the own ship at the centre of the view it shows: the ship symbol (a hull whose
// keel runs along the heading and whose beam runs across it, both through the boat's place) or,
// at symbol size 0, a crosshair of four arms around an open centre. Where the boat lies on the
// screen follows from its fix and the view the chart drew, which the chart automat writes into
// its debug file with the diagnostic switch HELM_KA_DEBUG=1 (the running-program harness sets
// it): the fix becomes a field pixel by the view's three reference points and a screen pixel by
// the chart automat's own camera. The mark is looked for by its shape at that point, so neither
// a chart line, a distance ring nor a mark drawn somewhere else counts.
#pragma once

#include "chartautomat/KaKamera.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace apptest {

// ---- the view the chart drew -------------------------------------------------------------------

struct Ansicht {
    int32_t xPix = 0, yPix = 0;   // view centre, field pixel
    double mitteLg = 0, mitteBg = 0, ostLg = 0, ostBg = 0, nordLg = 0, nordBg = 0;
    ka::Kamera kamera;
    int schiff = 0;              // ship symbol type (0: none, the crosshair marks the centre)
    double schiffMassstab = 0;   // its size factor (0: the crosshair)
    // The mark at the centre is the ship symbol, not the crosshair.
    bool Symbol() const { return schiff > 0 && schiffMassstab > 0; }
};

// One line "Ansicht" of the debug file; nothing when it is no such line or lacks a field.
inline std::optional<Ansicht> AnsichtAusZeile(const QString& zeile)
{
    const QStringList teile = zeile.trimmed().split(QLatin1Char('\t'));
    if (teile.value(0) != QLatin1String("Ansicht"))
        return std::nullopt;
    QHash<QString, QString> f;
    for (const QString& t : teile.mid(1))
        f.insert(t.section(QLatin1Char('='), 0, 0), t.section(QLatin1Char('='), 1));
    bool alle = true;
    const auto zahl = [&](const char* name) {
        bool ok = false;
        const double v = f.value(QLatin1String(name)).toDouble(&ok);
        alle = alle && ok;
        return v;
    };
    Ansicht a;
    a.xPix = int32_t(zahl("XPix"));
    a.yPix = int32_t(zahl("YPix"));
    a.mitteLg = zahl("MitteLg");
    a.mitteBg = zahl("MitteBg");
    a.ostLg = zahl("OstLg");
    a.ostBg = zahl("OstBg");
    a.nordLg = zahl("NordLg");
    a.nordBg = zahl("NordBg");
    a.kamera.alpha = zahl("Alpha");
    a.kamera.phi = zahl("Phi");
    a.kamera.distanz = zahl("L");
    a.kamera.oeffnung = zahl("Oeffnung");
    a.kamera.breite = int32_t(zahl("Breite"));
    a.kamera.hoehe = int32_t(zahl("Hoehe"));
    a.schiff = int(zahl("Schiff"));
    a.schiffMassstab = zahl("SchiffMassstab");
    if (!alle)
        return std::nullopt;
    return a;
}

// The view drawn last, from the debug file.
inline std::optional<Ansicht> LetzteAnsicht(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it)
        if (const std::optional<Ansicht> a = AnsichtAusZeile(*it))
            return a;
    return std::nullopt;
}

// The field pixel of a WGS 84 position near the view centre (linear between the view's three
// reference points, 256 field pixels apart).
inline QPointF Feldpixel(const Ansicht& a, double lg, double bg)
{
    const double ex = (a.ostLg - a.mitteLg) / 256.0, ey = (a.ostBg - a.mitteBg) / 256.0;
    const double nx = (a.nordLg - a.mitteLg) / 256.0, ny = (a.nordBg - a.mitteBg) / 256.0;
    const double det = ex * ny - nx * ey;
    if (det == 0.0)
        return {};
    const double dl = lg - a.mitteLg, db = bg - a.mitteBg;
    return {a.xPix + (dl * ny - nx * db) / det, a.yPix + (ex * db - dl * ey) / det};
}

// The pixel of the chart window (x right, y down from its top left corner) that shows the field
// pixel: the chart automat's screen-to-field conversion turned round by Newton steps. Nothing
// when the camera does not show it.
inline std::optional<QPointF> FensterpunktVonFeldpixel(const Ansicht& a, QPointF feld)
{
    const auto f = [&](double x, double y, QPointF& out) {
        int32_t px = 0, py = 0;
        bool imFeld = false;
        if (!ka::DisplayPixelInMapPixel(a.kamera, int32_t(std::lround(x)), int32_t(std::lround(y)), a.xPix,
                                        a.yPix, px, py, imFeld))
            return false;
        out = QPointF(px, py);
        return true;
    };
    double x = a.kamera.breite / 2.0, y = a.kamera.hoehe / 2.0;
    const double h = 64;
    for (int schritt = 0; schritt < 8; ++schritt) {
        QPointF p, px, py;
        if (!f(x, y, p) || !f(x + h, y, px) || !f(x, y + h, py))
            return std::nullopt;
        const double j11 = (px.x() - p.x()) / h, j21 = (px.y() - p.y()) / h;
        const double j12 = (py.x() - p.x()) / h, j22 = (py.y() - p.y()) / h;
        const double det = j11 * j22 - j12 * j21;
        if (det == 0.0)
            return std::nullopt;
        const double rx = feld.x() - p.x(), ry = feld.y() - p.y();
        if (std::abs(rx) < 0.5 && std::abs(ry) < 0.5)
            break;
        x += (rx * j22 - j12 * ry) / det;
        y += (j11 * ry - rx * j21) / det;
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
            return std::nullopt;
    }
    QPointF p;
    if (!f(x, y, p) || std::abs(p.x() - feld.x()) > 2 || std::abs(p.y() - feld.y()) > 2)
        return std::nullopt;
    return QPointF(x, y);
}

// The pixel of the chart window that shows the WGS 84 position.
inline std::optional<QPointF> Fensterpunkt(const Ansicht& a, double lg, double bg)
{
    return FensterpunktVonFeldpixel(a, Feldpixel(a, lg, bg));
}

// Screen pixels per field pixel at the view centre.
inline double PixelJeFeldpixel(const Ansicht& a)
{
    const QPointF m(a.xPix, a.yPix);
    const std::optional<QPointF> p0 = FensterpunktVonFeldpixel(a, m);
    const std::optional<QPointF> p1 = FensterpunktVonFeldpixel(a, m + QPointF(100, 0));
    if (!p0 || !p1)
        return 0;
    return std::hypot(p1->x() - p0->x(), p1->y() - p0->y()) / 100.0;
}

// The ship symbol's unit on the screen: its hull is drawn in units of 0.07 scene units (7 field
// pixels) times its size factor.
inline double SchiffsEinheit(const Ansicht& a) { return 7.0 * a.schiffMassstab * PixelJeFeldpixel(a); }

// ---- the mark in the picture -----------------------------------------------------------------

struct Marke {
    int schwarz = 0;     // black pixels within 16 pixels of the point (for the report)
    int rot = 0;         // red ones
    int flaeche = 0;     // pixels looked at
    double schiff = 0;   // share of the ship symbol's keel and beam found through the point
    double kreuz = 0;    // share of the crosshair's four arms found around it
};

inline bool Schwarz(const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
inline bool Rot(const QColor& c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }

// A pixel of the colour within one pixel of the point.
template <class Farbe>
bool Getroffen(const QImage& bild, QPointF p, Farbe farbe)
{
    const int x0 = int(std::lround(p.x())), y0 = int(std::lround(p.y()));
    for (int y = y0 - 1; y <= y0 + 1; ++y)
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            if (bild.valid(x, y) && farbe(bild.pixelColor(x, y)))
                return true;
    return false;
}

// The ship symbol through the point, its unit known: the share of the keel (4.2 units each way
// along the heading) and of the beam (2.4 units each way across it) found black, the lower of
// the two, at the best of all headings.
inline double SchiffsAnteil(const QImage& bild, QPointF mitte, double einheit)
{
    if (!(einheit > 0))
        return 0;
    double best = 0;
    for (int grad = 0; grad < 360; grad += 3) {
        const double w = grad * M_PI / 180.0;
        const QPointF laengs(std::cos(w), std::sin(w)), quer(-std::sin(w), std::cos(w));
        int kiel = 0, kielAlle = 0, balken = 0, balkenAlle = 0;
        for (double t = -4.2; t <= 4.21; t += 0.6, ++kielAlle)
            kiel += Getroffen(bild, mitte + laengs * (t * einheit), Schwarz) ? 1 : 0;
        for (double t = -2.4; t <= 2.41; t += 0.6, ++balkenAlle)
            balken += Getroffen(bild, mitte + quer * (t * einheit), Schwarz) ? 1 : 0;
        best = std::max(best, std::min(double(kiel) / kielAlle, double(balken) / balkenAlle));
    }
    return best;
}

// The crosshair around the point: four arms from 4.5 to 13.5 screen pixels off the centre, at
// any zoom; the share of them found black or red at their best turn.
inline double KreuzAnteil(const QImage& bild, QPointF mitte)
{
    const auto farbe = [](const QColor& c) { return Schwarz(c) || Rot(c); };
    double best = 0;
    for (int grad = 0; grad < 90; grad += 3) {
        int treffer = 0, alle = 0;
        for (int arm = 0; arm < 4; ++arm) {
            const double w = (grad + 90 * arm) * M_PI / 180.0;
            const QPointF r(std::cos(w), std::sin(w));
            for (double d : {6.0, 8.0, 10.0, 12.0}) {
                treffer += Getroffen(bild, mitte + r * d, farbe) ? 1 : 0;
                ++alle;
            }
        }
        best = std::max(best, double(treffer) / alle);
    }
    return best;
}

// Counts of the mark's colours within the radius of the point.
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
            if (Schwarz(c))
                ++m.schwarz;
            else if (Rot(c))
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

constexpr double kSchiffGefunden = 0.8;
constexpr double kKreuzGefunden = 0.85;

// The own ship's mark at the point of the screen as the view draws it: the chart around it and
// the ship symbol of the view's size (or, at size 0, the crosshair) through it.
inline bool MarkiertBei(const QImage& bild, QPointF punkt, const Ansicht& ansicht, Marke* marke = nullptr)
{
    const QPoint p = punkt.toPoint();
    Marke m = MarkeBei(bild, p, 16);
    if (ansicht.Symbol())
        m.schiff = SchiffsAnteil(bild, punkt, SchiffsEinheit(ansicht));
    else
        m.kreuz = KreuzAnteil(bild, punkt);
    if (marke)
        *marke = m;
    return KarteUm(bild, p, 40, 70) && (ansicht.Symbol() ? m.schiff >= kSchiffGefunden : m.kreuz >= kKreuzGefunden);
}

// The mark as the tests look for it where the view is not known (the program coming up): the
// chart around the point and a ship symbol of some size (units of 4 to 14 pixels) or the
// crosshair through it.
inline bool MarkiertBei(const QImage& bild, QPoint mitte, Marke* marke = nullptr)
{
    Marke m = MarkeBei(bild, mitte, 16);
    for (double einheit = 4; einheit <= 14 && m.schiff < kSchiffGefunden; einheit += 0.5)
        m.schiff = std::max(m.schiff, SchiffsAnteil(bild, mitte, einheit));
    m.kreuz = KreuzAnteil(bild, mitte);
    if (marke)
        *marke = m;
    return KarteUm(bild, mitte, 40, 70) && (m.schiff >= kSchiffGefunden || m.kreuz >= kKreuzGefunden);
}

}  // namespace apptest
