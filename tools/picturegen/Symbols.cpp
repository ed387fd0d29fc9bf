/*
 * Draws the small symbols, harbour signs and instrument backgrounds, picking each by its name.
 * drawMotif is the widest entry: it clears the image, reads the kind from the motif's text or
 * prefix, paints the background and passes the rest of the name to drawSymbol or drawPictogram.
 * These look the name up in a table that is built once, on first use, and run the stored function
 * on a G, which ties a painter to a rectangle. The drawers give positions as fractions, so one
 * drawing serves many sizes. All of them share that one painter, so order decides what lies on
 * top.
 */
#include "Symbols.h"

#include "Leinwand.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>
#include <map>

namespace picturegen {

namespace {

// The palette is shared by both tables, and two colours carry more than looks. drawPictogram hands
// kWhite to a drawer when the service is present, and the pharmacy sign compares against it. kBlue
// is the background of such a sign, and some pictograms reuse it for windows.
const QColor kNavy(0, 13, 132);
const QColor kRed(210, 20, 20);
const QColor kGreen(20, 150, 40);
const QColor kYellow(250, 210, 0);
const QColor kBlue(30, 90, 210);
const QColor kBlack(20, 20, 20);
const QColor kWhite(255, 255, 255);
const QColor kGrey(150, 150, 150);
const QColor kChart(250, 240, 200);
const QColor kSea(150, 200, 240);

// The drawing rectangle, with the program's fitted text.
struct G : Leinwand {
    // Forwards to fitText, so the font size comes from the box and the length of the text, not
    // from the caller. The alignment is fitText's default, since no flags are passed on.
    void text(const QRectF& b, const QString& t, const QColor& c, bool bold = true)
    {
        fitText(p, b, t, c, bold);
    }
};

// ---- small building blocks ---------------------------------------------------------------

void routeLine(G& g, const QColor& c, bool hollow = false, double yShift = 0.0)
{
    // The line is drawn before the dots so that the dots cover its corners. Several route symbols
    // place a mark on one of these corners by repeating its numbers, (0.35, 0.35) and (0.62, 0.6),
    // so moving a corner here means moving those marks too.
    g.pen(c, 0.05);
    // yShift moves the whole route down for positive values and up for negative ones. The symbol
    // with two routes uses -0.12 and 0.12, which puts the first corners at 0.63 and 0.87.
    g.polyline({{0.1, 0.75 + yShift}, {0.35, 0.35 + yShift}, {0.62, 0.6 + yShift}, {0.9, 0.2 + yShift}});
    // Only the first element names std::pair. It fixes the element type of the list, and the plain
    // braces after it are converted to that type, so the first one must keep its explicit form.
    for (const auto& [fx, fy] : {std::pair{0.1, 0.75}, {0.35, 0.35}, {0.62, 0.6}, {0.9, 0.2}}) {
        g.pen(c, 0.04);
        if (hollow)
            g.fill(kWhite);
        else
            g.fill(c);
        g.circle(fx, fy + yShift, 0.07);
    }
}

// Draws a pen of length size centred on (cx, cy), with its tip to the upper right. It works in a
// turned coordinate system of its own, with the origin in the middle of the pen, and puts the
// painter back afterwards.
void penSymbol(G& g, double cx, double cy, double size)
{
    QPainter& p = g.p;
    p.save();
    p.translate(g.at(cx, cy));
    // A negative angle turns counter-clockwise on a painter, whose y axis points down. The tip,
    // which lies on the positive x axis, therefore ends up pointing to the upper right.
    p.rotate(-45);
    const double L = g.s(size), W = g.s(size * 0.22);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kYellow);
    // The body runs from -0.5 L over a length of 0.8 L, so it ends at 0.3 L, exactly where the tip
    // polygon starts. Both numbers have to change together or a gap appears.
    p.drawRect(QRectF(-L / 2, -W / 2, L * 0.8, W));
    p.setBrush(QColor(240, 200, 160));
    p.drawPolygon(QPolygonF{QPointF(L * 0.3, -W / 2), QPointF(L * 0.5, 0), QPointF(L * 0.3, W / 2)});
    p.restore();
}

// Draws a sheet inside the given box, all inner positions being shares of fw and fh, so the pad
// keeps its look at other sizes. The white sheet must come first because the lines lie on it.
void notepad(G& g, double fx, double fy, double fw, double fh)
{
    g.pen(kBlack, 0.03);
    g.fill(kWhite);
    g.p.drawRect(g.box(fx, fy, fw, fh));
    g.pen(kBlue, 0.02);
    // Dividing by 4.5 instead of 4 keeps the last line clear of the lower edge: the three lines
    // lie at about 0.22, 0.44 and 0.67 of the height.
    for (int i = 1; i <= 3; ++i)
        g.line(fx + fw * 0.15, fy + fh * i / 4.5, fx + fw * 0.85, fy + fh * i / 4.5);
    g.pen(kRed, 0.04);
    g.line(fx, fy + fh * 0.08, fx + fw, fy + fh * 0.08);
}

// Draws the dark doorway first and the leaf in colour c over it. A closed leaf leaves a narrow rim
// of the doorway visible; an open one covers only the left 55 percent, so the dark opening shows
// on the right.
void doorShape(G& g, double fx, double fy, double fw, double fh, const QColor& c, bool open)
{
    g.pen(kBlack, 0.03);
    g.fill(QColor(90, 60, 30));
    g.p.drawRect(g.box(fx, fy, fw, fh));
    g.fill(c);
    // The open leaf hangs on the left edge. Its free edge runs from 0.1 to 1.05 of the height,
    // which gives the impression of depth but reaches below the box. With fy 0.08 and fh 0.86, as
    // the callers use, it ends at 0.08 + 0.86 * 1.05 = 0.983 and stays inside the picture.
    if (open)
        g.poly({{fx, fy}, {fx + fw * 0.55, fy + fh * 0.1}, {fx + fw * 0.55, fy + fh * 1.05}, {fx, fy + fh}});
    else
        g.p.drawRect(g.box(fx + fw * 0.08, fy + fh * 0.06, fw * 0.84, fh * 0.9));
    g.fill(kYellow);
    g.noPen();
    // The handle has to sit on the leaf. The open leaf ends at 0.55 of the width, so the handle is
    // at 0.45; the closed one reaches 0.92, so it is at 0.75.
    g.circle(fx + fw * (open ? 0.45 : 0.75), fy + fh * 0.55, 0.04);
}

// Draws the satellite upright round the origin in units of u and lets the painter tilt it by 30
// degrees counter-clockwise. The colours are parameters so that the faded symbol can use the same
// shape.
void satelliteShape(G& g, const QColor& body, const QColor& panel)
{
    QPainter& p = g.p;
    p.save();
    p.translate(g.at(0.5, 0.5));
    p.rotate(-30);
    const double u = g.s(0.1);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(panel);
    // The panels span 1.6 to 5.2 units on each side and the body reaches 1.4, which leaves a gap
    // of 0.2 units between them.
    p.drawRect(QRectF(-5.2 * u, -1.1 * u, 3.6 * u, 2.2 * u));
    p.drawRect(QRectF(1.6 * u, -1.1 * u, 3.6 * u, 2.2 * u));
    p.setPen(QPen(panel.darker(160), 1));
    // These lines cut each panel into four equal cells of 0.9 units: -5.2 + 0.9 = -4.3, then -3.4
    // and -2.5, and the same mirrored on the right.
    for (double xx : {-4.3, -3.4, -2.5, 2.5, 3.4, 4.3}) {
        p.drawLine(QPointF(xx * u, -1.1 * u), QPointF(xx * u, 1.1 * u));
    }
    p.setPen(QPen(kBlack, 1));
    p.setBrush(body);
    p.drawRect(QRectF(-1.4 * u, -1.6 * u, 2.8 * u, 3.2 * u));
    p.drawLine(QPointF(0, -1.6 * u), QPointF(0, -2.8 * u));
    p.drawEllipse(QPointF(0, -3.0 * u), 0.4 * u, 0.4 * u);
    p.restore();
}

// Draws a white disc with a ring and four needles. When faded is set, the ring and the needles use
// greys only, so the north needle is no longer marked by its colour.
void compassRose(G& g, double cx, double cy, double rad, bool faded = false)
{
    const QColor ring = faded ? kGrey : kNavy;
    g.pen(ring, 0.03);
    g.fill(kWhite);
    g.circle(cx, cy, rad);
    QPainter& p = g.p;
    p.save();
    p.translate(g.at(cx, cy));
    // The needles get 92 percent of the radius so that their tips end inside the ring's line
    // instead of on it.
    const double R = g.s(rad) * 0.92;
    // One needle shape, pointing up, is drawn four times with a quarter turn after each. The first
    // pass is therefore north and the only one in red. Each needle has a short tail of 0.1 R past
    // the centre, which closes the middle of the rose.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? (faded ? kGrey : kRed) : (faded ? kGrey.lighter(120) : kNavy));
        p.drawPolygon(QPolygonF{QPointF(0, -R), QPointF(R * 0.18, 0), QPointF(0, R * 0.1),
                                QPointF(-R * 0.18, 0)});
        p.rotate(90);
    }
    p.restore();
}

// Draws land colour over the whole sheet and then the sea as a polygon on its right part. All
// positions are shares of the given box, so stacked or small sheets show the same coast.
void chartSheet(G& g, double fx, double fy, double fw, double fh)
{
    g.pen(kBlack, 0.02);
    g.fill(kChart);
    g.p.drawRect(g.box(fx, fy, fw, fh));
    g.noPen();
    g.fill(kSea);
    // The coast runs from 0.45 of the width at the top through 0.35 at just over half height to
    // 0.2 at the bottom. The two lines drawn later start at 0.55 and 0.45, to the right of the
    // coast at their heights, so they stay in the water.
    g.poly({{fx + fw * 0.45, fy}, {fx + fw, fy}, {fx + fw, fy + fh}, {fx + fw * 0.2, fy + fh},
            {fx + fw * 0.35, fy + fh * 0.55}});
    g.pen(QColor(60, 120, 180), 0.015);
    g.noFill();
    g.line(fx + fw * 0.55, fy + fh * 0.3, fx + fw * 0.9, fy + fh * 0.3);
    g.line(fx + fw * 0.45, fy + fh * 0.7, fx + fw * 0.9, fy + fh * 0.7);
}

void shipShape(G& g, double cx, double cy, double size, const QColor& c)
{
    g.pen(kBlack, 0.02);
    g.fill(c);
    // The hull is 0.4 times as high as it is long, with the bow to the right. It keeps its full
    // height up to a quarter of the length past the centre and narrows from there to the point at
    // cx + w / 2.
    const double w = size, h = size * 0.4;
    g.poly({{cx - w / 2, cy - h / 2}, {cx + w * 0.25, cy - h / 2}, {cx + w / 2, cy},
            {cx + w * 0.25, cy + h / 2}, {cx - w / 2, cy + h / 2}});
}

void waterwayNet(G& g, const QColor& c)
{
    g.pen(c, 0.07);
    // The curve is drawn as a path, and a painter would fill a path with the current brush,
    // closing it with a straight chord. Without noFill the area between curve and chord would be
    // coloured.
    g.noFill();
    QPainterPath path(g.at(0.05, 0.7));
    path.cubicTo(g.at(0.3, 0.6), g.at(0.45, 0.3), g.at(0.95, 0.25));
    g.p.drawPath(path);
    // The side arms start close to the curve, not at computed points on it: halfway along, the
    // curve passes about (0.41, 0.46), and this arm starts at (0.4, 0.42). The white circles drawn
    // last, at the same start points, hide the small offset.
    g.line(0.4, 0.42, 0.55, 0.9);
    g.line(0.7, 0.28, 0.85, 0.75);
    g.pen(c.darker(130), 0.04);
    g.fill(kWhite);
    for (const auto& [fx, fy] : {std::pair{0.4, 0.42}, {0.7, 0.28}, {0.55, 0.9}})
        g.circle(fx, fy, 0.06);
}

// Draws the book either lying open with two pages or closed with a rose on its cover. In both
// cases the yellow cover goes first and the white paper on top of it.
void bookShape(G& g, bool open)
{
    if (open) {
        g.pen(kBlack, 0.03);
        g.fill(kYellow);
        g.poly({{0.08, 0.25}, {0.5, 0.35}, {0.92, 0.25}, {0.92, 0.85}, {0.5, 0.95}, {0.08, 0.85}});
        g.fill(kWhite);
        g.poly({{0.13, 0.22}, {0.5, 0.3}, {0.5, 0.88}, {0.13, 0.8}});
        g.poly({{0.87, 0.22}, {0.5, 0.3}, {0.5, 0.88}, {0.87, 0.8}});
        g.pen(kGrey, 0.02);
        for (double yy : {0.4, 0.52, 0.64})
            for (bool left : {true, false}) {
                // The lines of both pages keep the same distance from the fold at 0.5: the left
                // ones end at 0.45 and the right ones start at 0.55.
                const double a = left ? 0.18 : 0.55, b = left ? 0.45 : 0.82;
                g.line(a, yy, b, yy);
            }
    } else {
        g.pen(kBlack, 0.03);
        g.fill(kYellow);
        g.p.drawRoundedRect(g.box(0.22, 0.1, 0.56, 0.82), 2, 2);
        g.fill(kWhite);
        g.p.drawRect(g.box(0.7, 0.14, 0.06, 0.74));
        // The rose sits at 0.47, left of the cover's middle at 0.5, to leave room for the white
        // strip that starts at 0.7. The log_nautical symbol draws a line through the same 0.47, so
        // the two belong together.
        compassRose(g, 0.47, 0.5, 0.2);
    }
}

// ---- symbols by name --------------------------------------------------------------------

using Drawer = std::function<void(G&)>;

void arrowHead(G& g, double dx, double dy)
{
    // A filled arrow head pointing in direction (dx, dy) in the middle of the picture.
    QPainter& p = g.p;
    // save and restore bracket the turn and the new pen and brush, so whatever is drawn next on
    // this painter finds it unchanged.
    p.save();
    p.translate(g.at(0.5, 0.5));
    // The direction uses the picture's axes, with y pointing down, as does the painter's rotation,
    // so the angle needs no change of sign. For example (0, -1) gives -90 degrees and the head
    // points up, while (1, 1) gives 45 degrees and it points to the lower right. The length of the
    // vector does not matter.
    p.rotate(qRadiansToDegrees(std::atan2(dy, dx)));
    const double R = g.s(0.36);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF{QPointF(R, 0), QPointF(-R * 0.6, -R * 0.8), QPointF(-R * 0.25, 0),
                            QPointF(-R * 0.6, R * 0.8)});
    p.restore();
}

// Returns the table from symbol name to drawing function. The static is filled by a lambda that
// runs at the first call only, so later calls cost just the lookup, and the returned reference
// stays valid while the program runs. A new symbol needs an entry here to be found by drawSymbol.
const std::map<QString, Drawer>& drawers()
{
    static const std::map<QString, Drawer> table = [] {
        std::map<QString, Drawer> t;
        // arrow heads of the plan-location pad
        const std::pair<const char*, std::pair<double, double>> dirs[] = {
            {"n", {0, -1}}, {"ne", {1, -1}}, {"e", {1, 0}}, {"se", {1, 1}},
            {"s", {0, 1}},  {"sw", {-1, 1}}, {"w", {-1, 0}}, {"nw", {-1, -1}}};
        for (const auto& [name, d] : dirs) {
            // The pair is copied because a structured binding cannot be captured by a lambda
            // before C++20. The capture is by value since dirs is gone once the table is built,
            // while the stored function lives on.
            const auto dd = d;
            t[QStringLiteral("arrowhead_") + QLatin1String(name)] = [dd](G& g) { arrowHead(g, dd.first, dd.second); };
        }
        t["arrow_n"] = [](G& g) { g.arrow(0.5, 0.9, 0.5, 0.1, kNavy, 0.1); };
        t["arrow_s"] = [](G& g) { g.arrow(0.5, 0.1, 0.5, 0.9, kNavy, 0.1); };
        t["arrow_e"] = [](G& g) { g.arrow(0.1, 0.5, 0.9, 0.5, kNavy, 0.1); };
        t["arrow_w"] = [](G& g) { g.arrow(0.9, 0.5, 0.1, 0.5, kNavy, 0.1); };
        t["dot"] = [](G& g) { g.noPen(); g.fill(kNavy); g.circle(0.5, 0.5, 0.16); };
        t["tilt_down"] = [](G& g) {
            g.pen(kBlack, 0.06); g.polyline({{0.15, 0.15}, {0.15, 0.85}, {0.85, 0.85}});
            g.arrow(0.75, 0.1, 0.5, 0.6, kRed, 0.07);
        };
        t["tilt_up"] = [](G& g) {
            g.pen(kBlack, 0.06); g.polyline({{0.15, 0.15}, {0.15, 0.85}, {0.85, 0.85}});
            g.arrow(0.45, 0.65, 0.75, 0.1, kGreen, 0.07);
        };
        t["zoom_plus"] = [](G& g) {
            // The handle starts at (0.6, 0.6) because the lens reaches that point on its diagonal:
            // 0.42 + 0.26 * 0.707 is about 0.60. The same lens and handle are repeated in the
            // other two magnifier symbols.
            g.pen(kBlack, 0.08); g.fill(kWhite); g.circle(0.42, 0.42, 0.26); g.line(0.6, 0.6, 0.88, 0.88);
            g.pen(kGreen, 0.07); g.line(0.3, 0.42, 0.54, 0.42); g.line(0.42, 0.3, 0.42, 0.54);
        };
        t["zoom_minus"] = [](G& g) {
            g.pen(kBlack, 0.08); g.fill(kWhite); g.circle(0.42, 0.42, 0.26); g.line(0.6, 0.6, 0.88, 0.88);
            g.pen(kRed, 0.07); g.line(0.3, 0.42, 0.54, 0.42);
        };
        t["magnifier"] = [](G& g) {
            g.pen(kBlack, 0.08); g.fill(QColor(220, 240, 255)); g.circle(0.42, 0.42, 0.26); g.line(0.6, 0.6, 0.88, 0.88);
        };
        // Draws an arc of 250 degrees with an arrow head at its end, in either direction. The
        // table entries capture this helper by value, as it is a local of the building lambda and
        // ends with it.
        const auto rotate = [](G& g, bool cw) {
            g.pen(kNavy, 0.08); g.noFill();
            const QRectF b = g.sq(0.5, 0.5, 0.62);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. Clockwise goes from 200 by -250 to -50 degrees, the other way from -20 by
            // 250 to 230 degrees. The angle a in the next step must be this end angle, or the head
            // leaves the arc.
            g.p.drawArc(b, cw ? 200 * 16 : -20 * 16, cw ? -250 * 16 : 250 * 16);
            const double a = qDegreesToRadians(cw ? -50.0 : 230.0);
            // The sine is negated because arc angles grow counter-clockwise while y grows
            // downwards.
            const QPointF tip = b.center() + QPointF(std::cos(a), -std::sin(a)) * b.width() / 2;
            g.noPen(); g.fill(kNavy);
            const double h = g.s(0.16);
            const QPointF d = cw ? QPointF(-1, -1) : QPointF(1, -1);
            g.p.drawPolygon(QPolygonF{tip + QPointF(0, h), tip - QPointF(h, 0) * (cw ? 1 : -1), tip + d * 0.2});
        };
        t["rotate_ccw"] = [rotate](G& g) { rotate(g, false); };
        t["rotate_cw"] = [rotate](G& g) { rotate(g, true); };
        t["compass"] = [](G& g) { compassRose(g, 0.5, 0.5, 0.42); };
        t["satellite"] = [](G& g) { satelliteShape(g, QColor(200, 200, 210), kBlue); };
        t["satellite_cross"] = [](G& g) {
            satelliteShape(g, QColor(200, 200, 210), kBlue);
            g.pen(kBlack, 0.09); g.line(0.2, 0.2, 0.8, 0.8); g.line(0.8, 0.2, 0.2, 0.8);
        };
        t["satellite_faded"] = [](G& g) {
            satelliteShape(g, QColor(225, 225, 230), QColor(170, 190, 225));
            g.pen(kRed, 0.09); g.line(0.2, 0.2, 0.8, 0.8); g.line(0.8, 0.2, 0.2, 0.8);
        };
        t["buoy_course"] = [](G& g) {
            // The dashed course line goes first so that the buoy stands in front of it.
            g.pen(kBlack, 0.04, Qt::DashLine); g.line(0.02, 0.85, 0.98, 0.55);
            // north cardinal buoy: black over yellow with two cones up
            g.pen(kBlack, 0.02); g.fill(kBlack); g.p.drawRect(g.box(0.4, 0.35, 0.2, 0.25));
            g.fill(kYellow); g.p.drawRect(g.box(0.4, 0.6, 0.2, 0.25));
            g.fill(kBlack); g.poly({{0.5, 0.02}, {0.58, 0.16}, {0.42, 0.16}});
            g.poly({{0.5, 0.17}, {0.58, 0.31}, {0.42, 0.31}});
        };
        t["bearings"] = [](G& g) {
            // beacon left, lighthouse right, two bearing lines crossing
            g.pen(kBlack, 0.02); g.fill(kRed); g.poly({{0.06, 0.9}, {0.14, 0.55}, {0.22, 0.9}});
            g.fill(kWhite); g.poly({{0.78, 0.92}, {0.84, 0.35}, {0.9, 0.35}, {0.96, 0.92}});
            g.fill(kRed); g.p.drawRect(g.box(0.8, 0.55, 0.14, 0.12));
            g.fill(kYellow); g.noPen(); g.circle(0.87, 0.28, 0.08);
            // The two lines cross at about (0.57, 0.20), in the free space between the two marks.
            g.pen(kBlue, 0.04); g.line(0.14, 0.6, 0.7, 0.08); g.line(0.86, 0.32, 0.3, 0.1);
        };
        t["chest"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(QColor(150, 90, 40));
            g.p.drawRect(g.box(0.12, 0.45, 0.76, 0.45));
            // The lid is the upper half of an ellipse in a box from 0.18 to 0.73, so its flat side
            // lies at 0.455, next to the top of the body at 0.45. The yellow band from 0.43 to
            // 0.51 is drawn afterwards and hides this seam.
            g.p.drawChord(g.box(0.12, 0.18, 0.76, 0.55), 0, 180 * 16);
            g.fill(kYellow); g.p.drawRect(g.box(0.12, 0.43, 0.76, 0.08));
            g.p.drawRect(g.box(0.44, 0.5, 0.12, 0.16));
        };
        t["waterways"] = [](G& g) { waterwayNet(g, kBlue); };
        t["waterways_faded"] = [](G& g) { waterwayNet(g, QColor(170, 190, 225)); };
        t["kis_net"] = [](G& g) {
            // A second G on the same painter covers only the left 45 percent, so the net can be
            // drawn with its usual fractions and comes out narrower. The text then takes the
            // remaining 55 percent.
            G left{g.p, g.box(0, 0, 0.45, 1)}; waterwayNet(left, kBlue);
            g.text(g.box(0.45, 0.1, 0.55, 0.8), QStringLiteral("KIS"), kNavy);
        };
        t["kis_cards"] = [](G& g) {
            g.text(g.box(0, 0.1, 0.5, 0.8), QStringLiteral("KIS"), kNavy);
            // Counting down draws the rearmost sheet first, so the one with the smallest offset
            // lies on top. The last sheet ends at 0.55 + 0.12 + 0.3 = 0.97 and still fits.
            for (int i = 2; i >= 0; --i) chartSheet(g, 0.55 + 0.06 * i, 0.15 + 0.1 * i, 0.3, 0.5);
        };
        t["route"] = [](G& g) { routeLine(g, kRed); };
        t["route2"] = [](G& g) { routeLine(g, kRed, false, -0.12); routeLine(g, kGreen, false, 0.12); };
        t["route_off"] = [](G& g) {
            routeLine(g, kGrey, true);
            g.text(g.box(0.45, 0.55, 0.55, 0.42), QStringLiteral("Aus"), kRed);
        };
        t["route_info"] = [](G& g) {
            routeLine(g, kRed);
            g.text(g.box(0.55, 0.45, 0.4, 0.55), QStringLiteral("i"), kBlue);
        };
        t["route_point_pen"] = [](G& g) {
            // The green dot lies on the second corner of the route line and is larger than the red
            // one, 0.11 against 0.07, so it covers it fully.
            routeLine(g, kRed); g.pen(kBlack, 0.03); g.fill(kGreen); g.circle(0.35, 0.35, 0.11);
            penSymbol(g, 0.72, 0.72, 0.5);
        };
        t["route_point_cross"] = [](G& g) {
            routeLine(g, kRed); g.pen(kRed, 0.08);
            // Both strokes have their middle at (0.62, 0.6), the third corner of the route line,
            // so the cross strikes out exactly that point.
            g.line(0.5, 0.45, 0.74, 0.75); g.line(0.74, 0.45, 0.5, 0.75);
        };
        t["route_extend_pen"] = [](G& g) {
            // This symbol draws its own route instead of using routeLine, because the last leg has
            // to be dashed. The solid part stops at (0.55, 0.55), where the dashed leg to the
            // usual end point (0.9, 0.2) begins.
            g.pen(kRed, 0.05); g.polyline({{0.1, 0.75}, {0.35, 0.35}, {0.55, 0.55}});
            g.pen(kRed, 0.05, Qt::DashLine); g.line(0.55, 0.55, 0.9, 0.2);
            // The pen is set anew without the dash style, otherwise the outlines of the dots would
            // be dashed too.
            g.pen(kRed, 0.04); g.fill(kRed); g.circle(0.1, 0.75, 0.07); g.circle(0.35, 0.35, 0.07); g.circle(0.55, 0.55, 0.07);
            penSymbol(g, 0.78, 0.72, 0.45);
        };
        t["route_move"] = [](G& g) {
            routeLine(g, kRed); g.pen(kBlack, 0.03); g.fill(kGreen); g.circle(0.62, 0.6, 0.1);
            g.arrow(0.25, 0.6, 0.25, 0.05, kNavy, 0.06); g.arrow(0.25, 0.6, 0.25, 0.98, kNavy, 0.06);
        };
        t["route_from_pad"] = [](G& g) {
            // The route is squeezed into the right 60 percent to make room for the notepad on the
            // left. The arrow comes last, so it lies over both; the opposite symbol differs only
            // in the arrow's direction and colour.
            G rt{g.p, g.box(0.4, 0, 0.6, 1)}; routeLine(rt, kRed);
            notepad(g, 0.05, 0.35, 0.35, 0.55); g.arrow(0.25, 0.5, 0.6, 0.2, kGreen, 0.06);
        };
        t["route_to_pad"] = [](G& g) {
            G rt{g.p, g.box(0.4, 0, 0.6, 1)}; routeLine(rt, kRed);
            notepad(g, 0.05, 0.35, 0.35, 0.55); g.arrow(0.65, 0.25, 0.25, 0.6, kBlue, 0.06);
        };
        t["position"] = [](G& g) {
            g.text(g.box(0.02, 0.02, 0.96, 0.46), QStringLiteral("N 53°30,0'"), kNavy);
            g.text(g.box(0.02, 0.52, 0.96, 0.46), QStringLiteral("E 010°15,0'"), kNavy);
        };
        t["ship_rings"] = [](G& g) {
            g.pen(kRed, 0.03); g.noFill(); g.circle(0.5, 0.5, 0.22); g.circle(0.5, 0.5, 0.42);
            g.pen(kBlack, 0.02); g.line(0.5, 0.02, 0.5, 0.98); g.line(0.2, 0.5, 0.8, 0.5);
            shipShape(g, 0.5, 0.5, 0.22, kNavy);
        };
        t["rings"] = [](G& g) {
            g.pen(kRed, 0.05); g.noFill(); g.circle(0.5, 0.5, 0.2); g.circle(0.5, 0.5, 0.4);
            g.noPen(); g.fill(kNavy); g.circle(0.5, 0.5, 0.07);
        };
        t["rings_off"] = [](G& g) {
            g.pen(QColor(235, 170, 170), 0.05); g.noFill(); g.circle(0.5, 0.5, 0.2); g.circle(0.5, 0.5, 0.4);
            g.text(g.box(0.1, 0.3, 0.8, 0.4), QStringLiteral("Aus"), kRed);
        };
        t["north_kueg"] = [](G& g) {
            g.arrow(0.2, 0.92, 0.2, 0.1, kNavy, 0.09);
            g.text(g.box(0.26, 0.2, 0.16, 0.6), QStringLiteral("N"), kNavy);
            g.arrow(0.58, 0.9, 0.78, 0.1, kRed, 0.09);
            g.text(g.box(0.8, 0.2, 0.2, 0.6), QStringLiteral("KüG"), kRed);
        };
        t["chart"] = [](G& g) { chartSheet(g, 0.12, 0.12, 0.76, 0.76); };
        t["chart_stack"] = [](G& g) {
            // Drawn from the back to the front, as the sheet at i = 0 has to end up on top. The
            // rear one reaches 0.3 + 0.6 = 0.9 across and 0.32 + 0.6 = 0.92 down.
            for (int i = 2; i >= 0; --i) chartSheet(g, 0.1 + 0.1 * i, 0.08 + 0.12 * i, 0.6, 0.6);
        };
        t["chart_ship"] = [](G& g) {
            chartSheet(g, 0.08, 0.08, 0.84, 0.84); shipShape(g, 0.62, 0.4, 0.3, kRed);
            g.pen(kBlack, 0.04); g.line(0.15, 0.82, 0.45, 0.82);
            g.line(0.15, 0.76, 0.15, 0.88); g.line(0.45, 0.76, 0.45, 0.88);
        };
        t["doors"] = [](G& g) {
            doorShape(g, 0.12, 0.08, 0.2, 0.86, kRed, false);
            doorShape(g, 0.62, 0.08, 0.2, 0.86, kGreen, true);
            g.arrow(0.36, 0.5, 0.62, 0.5, kNavy, 0.07);
        };
        t["door_exit"] = [](G& g) {
            doorShape(g, 0.55, 0.08, 0.22, 0.86, kGreen, true);
            g.arrow(0.15, 0.5, 0.6, 0.5, kNavy, 0.08);
        };
        t["door_small"] = [](G& g) {
            doorShape(g, 0.55, 0.08, 0.3, 0.86, kGreen, true);
            g.arrow(0.1, 0.5, 0.6, 0.5, kNavy, 0.08);
        };
        t["book_closed"] = [](G& g) { bookShape(g, false); };
        t["book_open"] = [](G& g) { bookShape(g, true); };
        t["book"] = [](G& g) { bookShape(g, false); };
        t["printer"] = [](G& g) {
            // The order makes the paper path visible: the rear sheet first, the housing over its
            // lower end, then the printed sheet in front of the housing.
            g.pen(kBlack, 0.03); g.fill(kWhite); g.p.drawRect(g.box(0.3, 0.08, 0.4, 0.35));
            g.fill(QColor(110, 110, 120)); g.p.drawRoundedRect(g.box(0.12, 0.38, 0.76, 0.36), 2, 2);
            g.fill(kWhite); g.p.drawRect(g.box(0.28, 0.62, 0.44, 0.3));
            g.pen(kGrey, 0.02); g.line(0.33, 0.72, 0.66, 0.72); g.line(0.33, 0.82, 0.66, 0.82);
            g.noPen(); g.fill(kGreen); g.circle(0.8, 0.48, 0.04);
        };
        t["check_ticked"] = [](G& g) {
            g.pen(kBlack, 0.05); g.fill(kWhite); g.p.drawRect(g.sq(0.5, 0.5, 0.7));
            g.pen(kGreen, 0.12); g.polyline({{0.32, 0.5}, {0.45, 0.66}, {0.7, 0.3}});
        };
        t["check_empty"] = [](G& g) { g.pen(kBlack, 0.05); g.fill(kWhite); g.p.drawRect(g.sq(0.5, 0.5, 0.7)); };
        t["com_gps"] = [](G& g) {
            g.text(g.box(0.0, 0.1, 0.36, 0.8), QStringLiteral("COM"), kNavy);
            g.text(g.box(0.64, 0.1, 0.36, 0.8), QStringLiteral("GPS"), kNavy);
            // Six pieces of 0.047 join the two words: they start at 0.36, where the left text box
            // ends, and finish at 0.36 + 0.282 = 0.642, at the start of the right one. Yellow and
            // black alternate, beginning with yellow.
            for (int i = 0; i < 6; ++i) {
                g.pen(i % 2 ? kBlack : kYellow, 0.16);
                g.line(0.36 + i * 0.047, 0.5, 0.36 + (i + 1) * 0.047, 0.5);
            }
        };
        t["fuel_pump"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kRed); g.p.drawRoundedRect(g.box(0.25, 0.12, 0.36, 0.8), 2, 2);
            g.fill(kWhite); g.p.drawRect(g.box(0.3, 0.2, 0.26, 0.2));
            g.pen(kBlack, 0.05); g.noFill(); g.polyline({{0.61, 0.3}, {0.75, 0.35}, {0.75, 0.75}, {0.68, 0.8}});
            g.fill(kBlack); g.p.drawRect(g.box(0.2, 0.88, 0.46, 0.06));
        };
        // An alias is a copy of the stored function, so it has to stand after the entry it copies.
        // Reading a name that is not yet filled would insert an empty function, and calling that
        // throws. The same holds for the other aliases in this table.
        t["fuel"] = t["fuel_pump"];
        t["buoy_light"] = [](G& g) {
            g.pen(kBlack, 0.02); g.fill(kRed); g.poly({{0.12, 0.9}, {0.22, 0.4}, {0.32, 0.9}});
            g.fill(kGreen); g.p.drawRect(g.box(0.38, 0.45, 0.16, 0.45));
            // The three sectors meet without a gap, in degrees counter-clockwise from the right:
            // green 30 to 90, red 90 to 150, white 150 to 190. Qt wants start and span, not start
            // and end, in sixteenths of a degree.
            g.noPen(); g.fill(QColor(255, 0, 0, 140)); g.p.drawPie(g.sq(0.78, 0.55, 0.8), 90 * 16, 60 * 16);
            g.fill(QColor(0, 180, 0, 140)); g.p.drawPie(g.sq(0.78, 0.55, 0.8), 30 * 16, 60 * 16);
            g.fill(QColor(255, 255, 255, 200)); g.p.drawPie(g.sq(0.78, 0.55, 0.8), 150 * 16, 40 * 16);
            g.fill(kYellow); g.circle(0.78, 0.55, 0.06);
        };
        t["sign_board"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kWhite); g.p.drawRect(g.sq(0.5, 0.45, 0.7));
            g.pen(kRed, 0.09); g.noFill(); g.p.drawRect(g.sq(0.5, 0.45, 0.58));
            g.line(0.3, 0.25, 0.7, 0.65);
            g.pen(kBlack, 0.04); g.line(0.5, 0.82, 0.5, 0.98);
        };
        t["info_sign"] = [](G& g) {
            g.pen(kWhite, 0.03); g.fill(kBlue); g.p.drawRoundedRect(g.sq(0.5, 0.5, 0.8), 3, 3);
            g.text(g.sq(0.5, 0.5, 0.7), QStringLiteral("i"), kWhite);
        };
        t["info"] = t["info_sign"];
        t["chart_symbols"] = [](G& g) {
            chartSheet(g, 0.05, 0.05, 0.9, 0.9);
            g.pen(kBlack, 0.04); g.noFill();
            g.line(0.25, 0.2, 0.25, 0.5); g.line(0.15, 0.3, 0.35, 0.3); g.p.drawArc(g.sq(0.25, 0.42, 0.2), 180 * 16, 180 * 16);
            g.fill(kRed); g.pen(kBlack, 0.02); g.poly({{0.6, 0.7}, {0.66, 0.55}, {0.72, 0.7}});
            g.text(g.box(0.55, 0.15, 0.35, 0.3), QStringLiteral("+"), kBlack);
        };
        t["octagon"] = [](G& g) {
            g.pen(kWhite, 0.04); g.fill(QColor(130, 40, 160));
            QPolygonF pg; const QPointF c = g.at(0.5, 0.5); const double R = g.s(0.44);
            // Starting at 22.5 degrees instead of 0 gives the sign a flat top and bottom: the
            // corners at 67.5 and 112.5 degrees have the same height.
            for (int i = 0; i < 8; ++i) { const double a = qDegreesToRadians(22.5 + 45.0 * i); pg << c + QPointF(std::cos(a), std::sin(a)) * R; }
            g.p.drawPolygon(pg);
            g.text(g.sq(0.5, 0.5, 0.5), QStringLiteral("P"), kWhite);
        };
        t["yacht"] = [](G& g) {
            g.pen(kBlack, 0.02); g.fill(kNavy); g.poly({{0.15, 0.75}, {0.85, 0.75}, {0.72, 0.9}, {0.28, 0.9}});
            g.fill(kWhite); g.poly({{0.5, 0.08}, {0.5, 0.7}, {0.2, 0.7}}); g.poly({{0.55, 0.15}, {0.55, 0.7}, {0.82, 0.7}});
            g.pen(kBlack, 0.03); g.line(0.52, 0.05, 0.52, 0.76);
        };
        t["sail"] = t["yacht"];
        t["circled_c"] = [](G& g) {
            g.pen(kNavy, 0.07); g.noFill(); g.circle(0.5, 0.5, 0.38);
            g.text(g.sq(0.5, 0.5, 0.5), QStringLiteral("C"), kNavy);
        };
        t["web_i"] = [](G& g) {
            g.text(g.box(0.0, 0.05, 0.3, 0.9), QStringLiteral("i"), kRed);
            g.text(g.box(0.28, 0.2, 0.72, 0.6), QStringLiteral("www."), kNavy, false);
        };
        t["camera_info"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(QColor(60, 60, 70)); g.p.drawRoundedRect(g.box(0.18, 0.3, 0.34, 0.55), 2, 2);
            g.p.drawRect(g.box(0.26, 0.2, 0.12, 0.12)); g.fill(QColor(180, 210, 240)); g.circle(0.35, 0.58, 0.16);
            // The sign gets a G of its own for the right side, so its fractions refer to that
            // area. It shares the painter with g, so a pen or fill set through one also applies to
            // drawing through the other.
            G right{g.p, g.box(0.58, 0.1, 0.3, 0.8)};
            right.pen(kWhite, 0.03); right.fill(kBlue); right.p.drawRoundedRect(right.sq(0.5, 0.5, 0.9), 2, 2);
            right.text(right.sq(0.5, 0.5, 0.8), QStringLiteral("i"), kWhite);
        };
        t["export"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(QColor(200, 200, 210)); g.p.drawRect(g.box(0.08, 0.15, 0.35, 0.55));
            g.fill(kSea); g.p.drawRect(g.box(0.12, 0.2, 0.27, 0.38));
            g.fill(kNavy); g.p.drawRect(g.box(0.68, 0.3, 0.24, 0.5));
            g.arrow(0.42, 0.45, 0.7, 0.45, kGreen, 0.08);
        };
        t["import"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(QColor(200, 200, 210)); g.p.drawRect(g.box(0.08, 0.15, 0.35, 0.55));
            g.fill(kSea); g.p.drawRect(g.box(0.12, 0.2, 0.27, 0.38));
            g.fill(kNavy); g.p.drawRect(g.box(0.68, 0.3, 0.24, 0.5));
            g.arrow(0.7, 0.45, 0.42, 0.45, kBlue, 0.08);
        };
        t["export_small"] = t["export"];
        t["import_small"] = t["import"];
        t["replay"] = [](G& g) {
            g.pen(kGrey, 0.04, Qt::DotLine); g.polyline({{0.05, 0.8}, {0.3, 0.6}, {0.55, 0.75}, {0.95, 0.3}});
            g.noPen(); g.fill(kGreen); g.poly({{0.35, 0.15}, {0.7, 0.45}, {0.35, 0.75}});
        };
        t["replay_off"] = [](G& g) {
            g.pen(QColor(200, 200, 200), 0.04, Qt::DotLine); g.polyline({{0.05, 0.8}, {0.3, 0.6}, {0.55, 0.75}, {0.95, 0.3}});
            g.noPen(); g.fill(kGrey); g.poly({{0.35, 0.15}, {0.7, 0.45}, {0.35, 0.75}});
        };
        t["replay_on"] = [](G& g) {
            g.pen(kGrey, 0.04, Qt::DotLine); g.polyline({{0.05, 0.8}, {0.3, 0.6}, {0.55, 0.75}, {0.95, 0.3}});
            g.noPen(); g.fill(kRed); g.p.drawRect(g.sq(0.5, 0.45, 0.5));
        };
        // One helper draws both states of the track symbol with the same shapes and changes only
        // the colours, so the two pictures cannot drift apart in layout.
        const auto track = [](G& g, bool on) {
            g.pen(on ? kNavy : kGrey, 0.05); g.polyline({{0.05, 0.8}, {0.25, 0.55}, {0.45, 0.7}, {0.7, 0.3}});
            g.noPen(); g.fill(on ? kRed : QColor(200, 200, 200)); g.circle(0.82, 0.3, 0.14);
            g.text(g.box(0.62, 0.62, 0.38, 0.36), QStringLiteral("REC"), on ? kRed : kGrey);
        };
        t["track_onoff"] = [track](G& g) { track(g, true); };
        t["track_onoff_off"] = [track](G& g) { track(g, false); };
        t["log_nautical"] = [](G& g) {
            bookShape(g, false);
            g.pen(kNavy, 0.05); g.noFill(); g.line(0.47, 0.32, 0.47, 0.7);
        };
        t["log_weather"] = [](G& g) {
            g.noPen(); g.fill(kYellow); g.circle(0.36, 0.36, 0.24);
            QPainterPath cloud;
            cloud.addEllipse(g.at(0.55, 0.58), g.s(0.2), g.s(0.2));
            cloud.addEllipse(g.at(0.74, 0.64), g.s(0.15), g.s(0.15));
            cloud.addEllipse(g.at(0.37, 0.67), g.s(0.14), g.s(0.14));
            cloud.addRect(QRectF(g.at(0.37, 0.62), g.at(0.74, 0.79)));
            // The four parts of the cloud overlap. With the default odd-even rule, areas covered
            // twice would count as holes, so the winding rule must be set before simplified merges
            // the parts. After merging only the outer contour is left, and the pen draws no lines
            // inside the cloud.
            cloud.setFillRule(Qt::WindingFill);
            cloud = cloud.simplified();
            g.pen(QColor(90, 100, 120), 0.03); g.fill(kWhite); g.p.drawPath(cloud);
        };
        t["cloud"] = t["log_weather"];
        t["log_tech"] = [](G& g) {
            // open-ended spanner, handle from lower left to upper right
            QPainter& p = g.p; p.save(); p.translate(g.at(0.5, 0.5)); p.rotate(45);
            const double u = g.s(0.1);
            QPainterPath tool;
            tool.addRoundedRect(QRectF(-0.75 * u, -2.2 * u, 1.5 * u, 6.2 * u), 0.6 * u, 0.6 * u);
            QPainterPath head;
            head.addEllipse(QPointF(0, -2.8 * u), 1.9 * u, 1.9 * u);
            QPainterPath jaw;
            // The jaw begins at -5.0 units, above the head's top at -2.8 - 1.9 = -4.7, so the cut
            // opens the head at its end. A jaw starting lower would leave a closed ring instead of
            // an open spanner.
            jaw.addRect(QRectF(-0.75 * u, -5.0 * u, 1.5 * u, 2.6 * u));
            // Handle and head are joined before the jaw is cut out, which gives one path with a
            // single outline and no line where the two parts meet.
            tool = tool.united(head).subtracted(jaw);
            p.setPen(QPen(kBlack, 1)); p.setBrush(QColor(150, 155, 170));
            p.drawPath(tool);
            p.restore();
        };
        t["wrench"] = t["log_tech"];
        t["log_events"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kWhite); g.p.drawRect(g.box(0.25, 0.08, 0.5, 0.84));
            g.text(g.box(0.3, 0.12, 0.4, 0.76), QStringLiteral("!"), kRed);
        };
        t["stats"] = [](G& g) {
            g.pen(kBlack, 0.03); g.line(0.1, 0.9, 0.9, 0.9); g.line(0.1, 0.1, 0.1, 0.9);
            g.noPen();
            const double hs[] = {0.4, 0.65, 0.3, 0.75};
            const QColor cs[] = {kBlue, kGreen, kRed, kYellow};
            // Each bar starts at 0.9 minus its height and is that high, so it stands on the axis
            // at 0.9. The value 0.75, for example, gives a bar from 0.15 to 0.9. The two arrays
            // are read with the same index and need the same length.
            for (int i = 0; i < 4; ++i) { g.fill(cs[i]); g.p.drawRect(g.box(0.18 + i * 0.18, 0.9 - hs[i], 0.13, hs[i])); }
        };
        const auto service = [](G& g, bool on) {
            const QColor c = on ? kYellow : QColor(225, 225, 210);
            g.pen(on ? kBlack : kGrey, 0.03); g.fill(c);
            g.poly({{0.1, 0.25}, {0.4, 0.25}, {0.45, 0.33}, {0.9, 0.33}, {0.9, 0.85}, {0.1, 0.85}});
            g.pen(on ? kNavy : kGrey, 0.08); g.line(0.4, 0.75, 0.7, 0.45);
            g.noFill(); g.circle(0.72, 0.43, 0.08);
        };
        t["service"] = [service](G& g) { service(g, true); };
        t["service_off"] = [service](G& g) { service(g, false); };
        t["folder"] = [service](G& g) {
            g.pen(kBlack, 0.03); g.fill(kYellow);
            g.poly({{0.1, 0.25}, {0.4, 0.25}, {0.45, 0.33}, {0.9, 0.33}, {0.9, 0.85}, {0.1, 0.85}});
        };
        t["printer_off"] = [](G& g) {
            g.pen(kGrey, 0.03); g.fill(QColor(235, 235, 235)); g.p.drawRect(g.box(0.3, 0.08, 0.4, 0.35));
            g.fill(QColor(200, 200, 200)); g.p.drawRoundedRect(g.box(0.12, 0.38, 0.76, 0.36), 2, 2);
            g.fill(QColor(235, 235, 235)); g.p.drawRect(g.box(0.28, 0.62, 0.44, 0.3));
        };
        t["tick"] = [](G& g) { g.pen(kGreen, 0.14); g.polyline({{0.25, 0.5}, {0.42, 0.72}, {0.75, 0.25}}); };
        t["tick_off"] = [](G& g) { g.pen(kGrey, 0.14); g.polyline({{0.25, 0.5}, {0.42, 0.72}, {0.75, 0.25}}); };
        t["cross"] = [](G& g) { g.pen(kRed, 0.14); g.line(0.28, 0.28, 0.72, 0.72); g.line(0.72, 0.28, 0.28, 0.72); };
        t["pen"] = [](G& g) { penSymbol(g, 0.5, 0.5, 0.9); };
        t["clock"] = [](G& g) {
            g.pen(kBlack, 0.05); g.fill(kWhite); g.circle(0.5, 0.5, 0.4);
            g.pen(kNavy, 0.06); g.line(0.5, 0.5, 0.5, 0.22); g.line(0.5, 0.5, 0.7, 0.6);
        };
        t["anchor"] = [](G& g) {
            g.pen(kNavy, 0.07); g.noFill();
            g.line(0.5, 0.2, 0.5, 0.85); g.line(0.32, 0.3, 0.68, 0.3); g.circle(0.5, 0.14, 0.07);
            // The arc covers 200 to 340 degrees, which is symmetrical round 270 degrees, the
            // bottom of the circle, so both arms of the anchor rise equally high.
            g.p.drawArc(g.sq(0.5, 0.55, 0.6), 200 * 16, 140 * 16);
        };
        t["compass"] = [](G& g) { compassRose(g, 0.5, 0.5, 0.42); };
        t["disk"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kNavy); g.p.drawRect(g.sq(0.5, 0.5, 0.78));
            g.fill(QColor(200, 200, 200)); g.p.drawRect(g.box(0.32, 0.12, 0.36, 0.28));
            g.fill(kWhite); g.p.drawRect(g.box(0.22, 0.55, 0.56, 0.33));
        };
        t["calendar"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kWhite); g.p.drawRect(g.box(0.15, 0.15, 0.7, 0.72));
            g.fill(kRed); g.p.drawRect(g.box(0.15, 0.15, 0.7, 0.2));
            g.text(g.box(0.2, 0.38, 0.6, 0.46), QStringLiteral("17"), kBlack);
        };
        t["ship"] = [](G& g) { shipShape(g, 0.5, 0.5, 0.8, kNavy); };
        t["flag"] = [](G& g) {
            g.pen(kBlack, 0.05); g.line(0.25, 0.1, 0.25, 0.92);
            g.noPen(); g.fill(kRed); g.p.drawRect(g.box(0.27, 0.12, 0.55, 0.2));
            g.fill(kWhite); g.p.drawRect(g.box(0.27, 0.32, 0.55, 0.12)); g.fill(kRed); g.p.drawRect(g.box(0.27, 0.44, 0.55, 0.12));
        };
        t["thermometer"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kWhite); g.p.drawRoundedRect(g.box(0.42, 0.08, 0.16, 0.7), 3, 3);
            // The red column is drawn last and without a pen. It runs from 0.35 to 0.80, down to
            // the middle of the bulb, so tube and bulb appear as one filling with no line between
            // them.
            g.fill(kRed); g.circle(0.5, 0.8, 0.14); g.noPen(); g.p.drawRect(g.box(0.46, 0.35, 0.08, 0.45));
        };
        t["barometer"] = [](G& g) {
            g.pen(kBlack, 0.04); g.fill(QColor(230, 220, 190)); g.circle(0.5, 0.5, 0.42);
            g.pen(kNavy, 0.05); g.line(0.5, 0.5, 0.7, 0.3); g.p.drawArc(g.sq(0.5, 0.5, 0.6), 20 * 16, 140 * 16);
        };
        t["windsock"] = [](G& g) {
            g.pen(kBlack, 0.05); g.line(0.15, 0.1, 0.15, 0.92);
            g.pen(kBlack, 0.02); g.fill(kRed); g.poly({{0.17, 0.15}, {0.45, 0.2}, {0.45, 0.42}, {0.17, 0.45}});
            // Each section takes over the right edge of the one before, here (0.45, 0.2) to (0.45,
            // 0.42), so the sock has no gaps. A change to one edge has to be made in both
            // polygons.
            g.fill(kWhite); g.poly({{0.45, 0.2}, {0.7, 0.24}, {0.7, 0.38}, {0.45, 0.42}});
            g.fill(kRed); g.poly({{0.7, 0.24}, {0.9, 0.27}, {0.9, 0.35}, {0.7, 0.38}});
        };
        t["water"] = [](G& g) {
            g.noPen(); g.fill(kBlue);
            // The first control point equals the start point, and at the end of the path the last
            // one equals the end point. The curve therefore has no rounding at the top, and the
            // drop gets its sharp tip.
            QPainterPath d(g.at(0.5, 0.1)); d.cubicTo(g.at(0.5, 0.1), g.at(0.2, 0.55), g.at(0.3, 0.75));
            d.cubicTo(g.at(0.42, 0.95), g.at(0.58, 0.95), g.at(0.7, 0.75)); d.cubicTo(g.at(0.8, 0.55), g.at(0.5, 0.1), g.at(0.5, 0.1));
            g.p.drawPath(d);
        };
        t["list"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kWhite); g.p.drawRect(g.box(0.2, 0.1, 0.6, 0.8));
            g.pen(kNavy, 0.05); for (double yy : {0.3, 0.45, 0.6, 0.75}) g.line(0.3, yy, 0.7, yy);
        };
        t["bin"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(QColor(160, 160, 170)); g.poly({{0.25, 0.3}, {0.75, 0.3}, {0.7, 0.9}, {0.3, 0.9}});
            g.p.drawRect(g.box(0.2, 0.2, 0.6, 0.08)); g.p.drawRect(g.box(0.42, 0.12, 0.16, 0.08));
        };
        t["star"] = [](G& g) {
            g.pen(kBlack, 0.02); g.fill(kYellow);
            QPolygonF pg; const QPointF c = g.at(0.5, 0.52);
            // Ten corners at steps of 36 degrees alternate between the outer radius 0.42 and the
            // inner 0.18. Starting at -90 degrees puts the first outer corner at the top.
            for (int i = 0; i < 10; ++i) { const double a = qDegreesToRadians(-90.0 + 36.0 * i); const double R = g.s(i % 2 ? 0.18 : 0.42); pg << c + QPointF(std::cos(a), std::sin(a)) * R; }
            g.p.drawPolygon(pg);
        };
        t["engine"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(QColor(120, 120, 130)); g.p.drawRect(g.box(0.2, 0.3, 0.55, 0.45));
            g.p.drawRect(g.box(0.3, 0.18, 0.3, 0.12)); g.p.drawRect(g.box(0.75, 0.42, 0.12, 0.2));
        };
        t["battery"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kGreen); g.p.drawRect(g.box(0.15, 0.3, 0.65, 0.45)); g.fill(kBlack); g.p.drawRect(g.box(0.8, 0.42, 0.07, 0.2));
            g.text(g.box(0.2, 0.32, 0.3, 0.4), QStringLiteral("+"), kWhite);
        };
        t["lifebuoy"] = [](G& g) {
            QPainterPath ringPath;
            // With the odd-even rule the inner circle counts as a hole, which turns the two
            // ellipses into a ring.
            ringPath.setFillRule(Qt::OddEvenFill);
            ringPath.addEllipse(g.at(0.5, 0.5), g.s(0.42), g.s(0.42));
            ringPath.addEllipse(g.at(0.5, 0.5), g.s(0.2), g.s(0.2));
            g.p.save();
            // The white sectors below are full pies that reach the centre, so the ring serves as a
            // clip to keep the hole empty. The clip stays on the painter until restore, which is
            // why the pair of save and restore is needed here.
            g.p.setClipPath(ringPath);
            g.noPen(); g.fill(kRed); g.p.drawPath(ringPath);
            g.fill(kWhite);
            // Four sectors of 30 degrees begin at 30, 120, 210 and 300 degrees. Their square of
            // 0.84 is twice the outer radius of 0.42, so they reach the rim of the ring.
            for (int a = 30; a < 360; a += 90) g.p.drawPie(g.sq(0.5, 0.5, 0.84), a * 16, 30 * 16);
            g.p.restore();
        };
        t["lantern"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kYellow); g.p.drawRect(g.box(0.35, 0.3, 0.3, 0.45));
            g.fill(kBlack); g.poly({{0.3, 0.3}, {0.5, 0.12}, {0.7, 0.3}}); g.p.drawRect(g.box(0.32, 0.75, 0.36, 0.08));
        };
        t["rope"] = [](G& g) {
            g.pen(QColor(170, 120, 60), 0.08); g.noFill(); g.circle(0.5, 0.5, 0.32); g.circle(0.5, 0.5, 0.18);
        };
        t["helm"] = [](G& g) {
            g.pen(QColor(130, 80, 30), 0.06); g.noFill(); g.circle(0.5, 0.5, 0.3);
            // Positions are shares of width and height, so a plain circle of fractions would
            // become an ellipse on a wide area. The factors shorten the longer direction: with 200
            // x 100, the spoke to the right is 0.42 * 0.5 * 200 = 42 long and the one downwards
            // 0.42 * 100 = 42.
            for (int i = 0; i < 8; ++i) { const double a = qDegreesToRadians(45.0 * i); g.line(0.5, 0.5, 0.5 + 0.42 * std::cos(a) * std::min(1.0, g.r.height() / g.r.width()), 0.5 + 0.42 * std::sin(a) * std::min(1.0, g.r.width() / g.r.height())); }
        };
        t["bollard"] = [](G& g) {
            g.pen(kBlack, 0.03); g.fill(kBlack); g.p.drawRect(g.box(0.38, 0.35, 0.24, 0.5)); g.p.drawEllipse(g.box(0.28, 0.22, 0.44, 0.2));
        };
        t["dots"] = [](G& g) { g.noPen(); g.fill(kNavy); for (double xx : {0.25, 0.5, 0.75}) g.circle(xx, 0.5, 0.09); };
        return t;
    }();
    return table;
}

// ---- harbour pictograms -------------------------------------------------------------------

using PictoDrawer = std::function<void(G&, const QColor&)>;

// Returns the table of the harbour signs, built once like the symbol table but kept apart from it.
// Names such as anchor, info and bin occur in both with different drawings, so the caller's choice
// of table matters. The drawers take their colour from outside, which lets one drawing serve both
// the present and the absent sign.
const std::map<QString, PictoDrawer>& pictos()
{
    static const std::map<QString, PictoDrawer> table = [] {
        std::map<QString, PictoDrawer> t;
        t["water_tap"] = [](G& g, const QColor& c) {
            g.pen(c, 0.08); g.noFill(); g.polyline({{0.2, 0.35}, {0.6, 0.35}, {0.6, 0.55}});
            g.line(0.35, 0.2, 0.45, 0.2); g.line(0.4, 0.2, 0.4, 0.35);
            g.noPen(); g.fill(c); g.circle(0.6, 0.72, 0.06); g.circle(0.6, 0.88, 0.05);
        };
        t["flash"] = [](G& g, const QColor& c) { g.noPen(); g.fill(c); g.poly({{0.55, 0.08}, {0.25, 0.55}, {0.48, 0.55}, {0.38, 0.92}, {0.75, 0.42}, {0.52, 0.42}}); };
        t["wc"] = [](G& g, const QColor& c) { g.text(g.box(0.08, 0.2, 0.84, 0.6), QStringLiteral("WC"), c); };
        t["shower"] = [](G& g, const QColor& c) {
            g.pen(c, 0.07); g.noFill(); g.polyline({{0.2, 0.9}, {0.2, 0.15}, {0.55, 0.15}, {0.55, 0.28}});
            g.fill(c); g.p.drawChord(g.box(0.4, 0.25, 0.3, 0.16), 0, 180 * 16);
            g.pen(c, 0.04); for (double xx : {0.45, 0.55, 0.65}) g.line(xx, 0.45, xx + 0.05, 0.7);
        };
        t["guest_boat"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.poly({{0.15, 0.72}, {0.85, 0.72}, {0.72, 0.86}, {0.28, 0.86}});
            g.poly({{0.5, 0.1}, {0.5, 0.66}, {0.2, 0.66}}); g.poly({{0.55, 0.18}, {0.55, 0.66}, {0.8, 0.66}});
        };
        t["washing_machine"] = [](G& g, const QColor& c) {
            g.pen(c, 0.06); g.noFill(); g.p.drawRoundedRect(g.box(0.18, 0.12, 0.64, 0.78), 2, 2);
            g.circle(0.5, 0.56, 0.2); g.line(0.18, 0.3, 0.82, 0.3);
        };
        t["crane"] = [](G& g, const QColor& c) {
            g.pen(c, 0.07); g.noFill(); g.polyline({{0.25, 0.9}, {0.25, 0.15}, {0.85, 0.15}});
            g.line(0.25, 0.35, 0.45, 0.15); g.line(0.75, 0.15, 0.75, 0.55); g.line(0.12, 0.9, 0.4, 0.9);
            g.fill(c); g.p.drawRect(g.box(0.68, 0.55, 0.14, 0.1));
        };
        t["shipyard"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.poly({{0.1, 0.55}, {0.9, 0.55}, {0.75, 0.75}, {0.25, 0.75}});
            g.p.drawRect(g.box(0.35, 0.38, 0.3, 0.17)); g.p.drawRect(g.box(0.45, 0.22, 0.08, 0.16));
            g.pen(c, 0.05); g.line(0.15, 0.88, 0.85, 0.88);
        };
        t["knife_fork"] = [](G& g, const QColor& c) {
            g.pen(c, 0.07); g.noFill(); g.line(0.35, 0.1, 0.35, 0.9); g.line(0.25, 0.1, 0.25, 0.35); g.line(0.45, 0.1, 0.45, 0.35);
            g.p.drawArc(g.box(0.25, 0.2, 0.2, 0.25), 180 * 16, 180 * 16);
            g.noPen(); g.fill(c); g.p.drawChord(g.box(0.55, 0.1, 0.22, 0.5), 90 * 16, 180 * 16);
            g.pen(c, 0.07); g.line(0.66, 0.5, 0.66, 0.9);
        };
        t["dryer"] = [](G& g, const QColor& c) {
            // The housing and drum match the washing machine, and only the curve inside the drum
            // tells the two signs apart. noFill stays in force for that curve, otherwise the path
            // would be filled as an area.
            g.pen(c, 0.06); g.noFill(); g.p.drawRoundedRect(g.box(0.18, 0.12, 0.64, 0.78), 2, 2);
            g.circle(0.5, 0.56, 0.2); g.pen(c, 0.04);
            QPainterPath s(g.at(0.42, 0.48)); s.cubicTo(g.at(0.5, 0.52), g.at(0.42, 0.6), g.at(0.55, 0.64)); g.p.drawPath(s);
        };
        t["slipway"] = [](G& g, const QColor& c) {
            g.pen(c, 0.06); g.line(0.05, 0.9, 0.95, 0.45);
            g.noPen(); g.fill(c); g.poly({{0.3, 0.62}, {0.72, 0.42}, {0.66, 0.56}, {0.36, 0.71}});
            g.poly({{0.52, 0.16}, {0.52, 0.5}, {0.36, 0.58}});
        };
        t["pharmacy"] = [](G& g, const QColor& c) {
            // The cross turns red only when the given colour is kWhite, which is what
            // drawPictogram passes for a present service. The paler colour for an absent one is
            // used as it comes.
            g.noPen(); g.fill(c == kWhite ? kRed : c); g.p.drawRect(g.box(0.38, 0.12, 0.24, 0.76)); g.p.drawRect(g.box(0.12, 0.38, 0.76, 0.24));
        };
        t["post_horn"] = [](G& g, const QColor& c) {
            g.pen(c, 0.07); g.noFill(); g.circle(0.42, 0.5, 0.2);
            g.line(0.62, 0.5, 0.85, 0.35); g.line(0.85, 0.3, 0.85, 0.7); g.line(0.62, 0.5, 0.85, 0.65);
        };
        t["phone"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.p.drawRoundedRect(g.box(0.15, 0.2, 0.7, 0.18), 3, 3);
            // kBlue is also the background of a sign for a present service, so the dial looks like
            // a hole in the phone there. The windows of bus and train work the same way.
            g.p.drawRect(g.box(0.3, 0.45, 0.4, 0.4)); g.fill(kBlue); g.circle(0.5, 0.65, 0.1);
        };
        t["cart"] = [](G& g, const QColor& c) {
            g.pen(c, 0.06); g.noFill(); g.polyline({{0.1, 0.2}, {0.25, 0.2}, {0.35, 0.65}, {0.8, 0.65}, {0.88, 0.3}, {0.28, 0.3}});
            g.fill(c); g.circle(0.4, 0.8, 0.06); g.circle(0.75, 0.8, 0.06);
        };
        t["doctor"] = [](G& g, const QColor& c) { g.noPen(); g.fill(c); g.p.drawRect(g.box(0.4, 0.15, 0.2, 0.7)); g.p.drawRect(g.box(0.15, 0.4, 0.7, 0.2)); };
        t["euro"] = [](G& g, const QColor& c) { g.text(g.box(0.1, 0.1, 0.8, 0.8), QStringLiteral("€"), c); };
        t["bus"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.p.drawRoundedRect(g.box(0.18, 0.15, 0.64, 0.62), 2, 2);
            g.fill(kBlue); g.p.drawRect(g.box(0.25, 0.22, 0.5, 0.25)); g.fill(c); g.circle(0.32, 0.82, 0.07); g.circle(0.68, 0.82, 0.07);
        };
        t["train"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.p.drawRoundedRect(g.box(0.22, 0.1, 0.56, 0.65), 4, 4);
            g.fill(kBlue); g.p.drawRect(g.box(0.3, 0.2, 0.4, 0.22)); g.pen(c, 0.05); g.line(0.25, 0.9, 0.4, 0.75); g.line(0.75, 0.9, 0.6, 0.75);
        };
        t["taxi"] = [](G& g, const QColor& c) { g.text(g.box(0.02, 0.25, 0.96, 0.5), QStringLiteral("TAXI"), c); };
        t["bed"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.p.drawRect(g.box(0.1, 0.55, 0.8, 0.15)); g.p.drawRect(g.box(0.1, 0.3, 0.08, 0.55));
            g.p.drawRect(g.box(0.82, 0.55, 0.08, 0.3)); g.circle(0.3, 0.45, 0.09);
        };
        t["anchor"] = [](G& g, const QColor& c) {
            g.pen(c, 0.08); g.noFill(); g.line(0.5, 0.2, 0.5, 0.85); g.line(0.32, 0.3, 0.68, 0.3); g.circle(0.5, 0.14, 0.07);
            g.p.drawArc(g.sq(0.5, 0.55, 0.6), 200 * 16, 140 * 16);
        };
        t["info"] = [](G& g, const QColor& c) { g.text(g.box(0.2, 0.1, 0.6, 0.8), QStringLiteral("i"), c); };
        t["parking"] = [](G& g, const QColor& c) { g.text(g.box(0.2, 0.1, 0.6, 0.8), QStringLiteral("P"), c); };
        t["gas_bottle"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.p.drawRoundedRect(g.box(0.3, 0.25, 0.4, 0.65), 5, 5); g.p.drawRect(g.box(0.43, 0.1, 0.14, 0.15));
        };
        t["bicycle"] = [](G& g, const QColor& c) {
            g.pen(c, 0.05); g.noFill(); g.circle(0.25, 0.68, 0.17); g.circle(0.75, 0.68, 0.17);
            g.polyline({{0.25, 0.68}, {0.42, 0.4}, {0.65, 0.4}, {0.75, 0.68}}); g.line(0.42, 0.4, 0.5, 0.68); g.line(0.5, 0.68, 0.65, 0.4);
        };
        t["bin"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.poly({{0.28, 0.3}, {0.72, 0.3}, {0.66, 0.88}, {0.34, 0.88}}); g.p.drawRect(g.box(0.22, 0.2, 0.56, 0.07));
        };
        t["pumpout"] = [](G& g, const QColor& c) {
            g.pen(c, 0.06); g.noFill(); g.p.drawRect(g.box(0.2, 0.3, 0.3, 0.5)); g.polyline({{0.5, 0.45}, {0.75, 0.45}, {0.75, 0.15}});
            g.line(0.65, 0.15, 0.85, 0.15);
        };
        t["tent"] = [](G& g, const QColor& c) { g.noPen(); g.fill(c); g.poly({{0.5, 0.15}, {0.9, 0.85}, {0.1, 0.85}}); g.fill(kBlue); g.poly({{0.5, 0.5}, {0.62, 0.85}, {0.38, 0.85}}); };
        t["swim"] = [](G& g, const QColor& c) {
            g.noPen(); g.fill(c); g.circle(0.7, 0.3, 0.1); g.pen(c, 0.07); g.line(0.2, 0.55, 0.6, 0.42);
            // Each wave is a zigzag with points 0.15 apart that alternate between yy and 0.06
            // above it. The lower wave repeats the upper one 0.14 further down.
            for (double yy : {0.72, 0.86}) { g.polyline({{0.1, yy}, {0.25, yy - 0.06}, {0.4, yy}, {0.55, yy - 0.06}, {0.7, yy}, {0.85, yy - 0.06}}); }
        };
        return t;
    }();
    return table;
}

// ---- larger pictures of the table -----------------------------------------------------------

void drawSatSky(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(160, 160, 164));
    // The centre and radii are fixed pixel numbers and do not follow the size of img. The outer
    // disc reaches from 10.5 to 188.5, the same ends as the two lines of the cross, so the picture
    // is laid out for about 200 pixels each way.
    const QPointF c(99.5, 99.5);
    const auto ring = [&](double r, const QColor& col) { p.setPen(Qt::NoPen); p.setBrush(col); p.drawEllipse(c, r, r); };
    // The discs are painted from the largest to the smallest, each covering the middle of the one
    // before. What stays visible is a red band from 83 to 89 and a yellow one from 76 to 83.
    ring(89, QColor(220, 30, 30));
    ring(83, QColor(240, 220, 0));
    QRadialGradient grad(c, 76);
    grad.setColorAt(0.0, QColor(30, 180, 40));
    // The green is even up to a radius of 57 and then blends into yellow at 76. The end colour
    // equals that of the yellow disc below, so no edge shows where the two meet.
    grad.setColorAt(57.0 / 76.0, QColor(30, 180, 40));
    grad.setColorAt(1.0, QColor(240, 220, 0));
    p.setBrush(grad);
    p.drawEllipse(c, 76, 76);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 44, 44);
    p.drawLine(QPointF(99.5, 10.5), QPointF(99.5, 188.5));
    p.drawLine(QPointF(10.5, 99.5), QPointF(188.5, 99.5));
}

void drawSatSide(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(160, 160, 164));
    // The centre lies on the lower edge of the picture, so only the upper half of the circle is
    // visible. The radius of 89 fits when the picture is at least that high.
    const QPointF c(99.5, img.height());
    // Paints one band of angles twice, on the right and mirrored on the left. For 9 to 28 degrees
    // the left one begins at 180 - 28 = 152 and ends at 171. The factor 16 is Qt's unit for pie
    // angles.
    const auto wedge = [&](double a0, double a1, const QColor& col) {
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawPie(QRectF(c.x() - 89, c.y() - 89, 178, 178), int(a0 * 16), int((a1 - a0) * 16));
        p.drawPie(QRectF(c.x() - 89, c.y() - 89, 178, 178), int((180 - a1) * 16), int((a1 - a0) * 16));
    };
    // The bands share their limits 0, 9, 28, 47 and 90, so together with their mirror images they
    // fill the half circle without gap or overlap. A limit that is moved has to be changed in both
    // calls that use it.
    wedge(0, 9, QColor(220, 30, 30));
    wedge(9, 28, QColor(240, 220, 0));
    wedge(28, 47, QColor(150, 200, 20));
    wedge(47, 90, QColor(30, 180, 40));
}

void drawPolarGrid(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), kWhite);
    // The centre follows the size of the picture while the radii do not, so a picture smaller than
    // 250 pixels either way cuts off the outer ring.
    const QPointF c(img.width() / 2.0, img.height() / 2.0);
    p.setPen(QPen(QColor(150, 170, 210), 1));
    for (int r = 25; r <= 125; r += 25)
        p.drawEllipse(c, r, r);
    for (int a = 0; a < 360; a += 30) {
        const double rad = qDegreesToRadians(double(a));
        // Sine for x and negated cosine for y make 0 degrees point up and let the angles grow
        // clockwise, as on a compass: 90 degrees gives (1, 0), to the right.
        p.drawLine(c, c + QPointF(std::sin(rad), -std::cos(rad)) * 125);
    }
    p.setPen(QPen(kNavy, 1));
    QFont f(QStringLiteral("DejaVu Sans"), 7);
    p.setFont(f);
    for (int a = 0; a < 360; a += 30) {
        const double rad = qDegreesToRadians(double(a));
        // The labels are centred at a radius of 112, about midway between the rings at 100 and
        // 125, so neither ring runs through the middle of the figures.
        const QPointF at = c + QPointF(std::sin(rad), -std::cos(rad)) * 112;
        p.drawText(QRectF(at.x() - 12, at.y() - 6, 24, 12), Qt::AlignCenter, QString::number(a) + QChar(0xB0));
    }
}

}  // namespace

// Draws the text on one painter call in the largest size tried that fits the rectangle. It
// measures with the same font and weight that it draws with, and saves the painter first so that
// the caller's font and pen stay as they were.
void fitText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, bool bold,
             int flags)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(bold);
    // The search starts at 80 percent of the height and goes down in steps of half a pixel. A box
    // 20 high starts at 16; one 5 high or less starts at the limit of 4 and skips the loop.
    double size = std::max(4.0, r.height() * 0.8);
    for (; size > 4.0; size -= 0.5) {
        f.setPixelSize(int(size));
        const QFontMetricsF fm(f);
        // The width must fit strictly, while the font's line height may exceed the box by 15
        // percent, as it includes room for ascenders and descenders that many texts do not fill.
        if (fm.horizontalAdvance(text) <= r.width() && fm.height() <= r.height() * 1.15)
            break;
    }
    // If nothing fitted, the loop ends at 4 pixels and the text is drawn in that size all the
    // same, so a very long text can run beyond the rectangle.
    f.setPixelSize(std::max(4, int(size)));
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, flags, text);
    p.restore();
}

// Paints the raised key surface: a gradient from top to bottom and a bevel over it. dunkel changes
// only the gradient; the bevel has the same two colours in both forms.
void drawFace(QPainter& p, const QRectF& r, bool dunkel)
{
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    if (dunkel) {
        grad.setColorAt(0.0, QColor(40, 56, 112));
        grad.setColorAt(0.5, QColor(20, 32, 84));
        grad.setColorAt(1.0, QColor(10, 20, 62));
    } else {
        grad.setColorAt(0.0, QColor(186, 204, 238));
        grad.setColorAt(0.5, QColor(136, 161, 212));
        grad.setColorAt(1.0, QColor(98, 122, 182));
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(grad);
    p.drawRect(r);
    // The bevel is a twelfth of the shorter side but at least 2 wide: a face of 120 x 48 gets 4,
    // one of 20 x 20 gets 2.
    const double b = std::max(2.0, std::min(r.width(), r.height()) / 12.0);
    // bevel: light top and left, dark bottom and right
    p.setBrush(QColor(230, 238, 252));
    // Both bevel parts are angled strips with six corners. They share the slanted edges at the top
    // right and bottom left, where light and dark meet as in a mitred frame, so a change to one
    // strip must be repeated in the other.
    p.drawPolygon(QPolygonF{r.topLeft(), r.topRight(), r.topRight() + QPointF(-b, b), r.topLeft() + QPointF(b, b),
                            r.bottomLeft() + QPointF(b, -b), r.bottomLeft()});
    p.setBrush(QColor(50, 70, 130));
    p.drawPolygon(QPolygonF{r.bottomRight(), r.bottomLeft(), r.bottomLeft() + QPointF(b, -b),
                            r.bottomRight() + QPointF(-b, -b), r.topRight() + QPointF(-b, b), r.topRight()});
    p.restore();
}

// Draws the named symbol into r and returns true, or returns false for an unknown name without
// touching the painter. The lookup is by exact name, so upper and lower case matter.
bool drawSymbol(QPainter& p, const QRectF& r, const QString& name)
{
    const auto& t = drawers();
    const auto it = t.find(name);
    if (it == t.end())
        return false;
    // The inner braces fill the Leinwand base of G with the painter and the rectangle. The drawer
    // works on the caller's painter, not on a copy.
    G g{{p, r}};
    // Drawers change pen and brush freely and do not reset them, so the bracket of save and
    // restore here is what protects the caller.
    p.save();
    it->second(g);
    p.restore();
    return true;
}

// Draws a rounded sign with the pictogram on it, in strong colours when present is true and in
// pale ones otherwise. An unknown name returns false before anything is painted, so no empty sign
// is left behind.
bool drawPictogram(QPainter& p, const QRectF& r, const QString& name, bool present)
{
    const auto& t = pictos();
    const auto it = t.find(name);
    if (it == t.end())
        return false;
    p.save();
    // The sign keeps 1 pixel clear all round for its outline, and the pictogram another 3 inside
    // it. In a 32 x 32 rectangle the sign is 30 x 30 and the drawing area 24 x 24.
    const QRectF sign = r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(present ? QColor(0, 40, 140) : QColor(190, 200, 215), 1));
    p.setBrush(present ? kBlue : QColor(225, 230, 240));
    p.drawRoundedRect(sign, 4, 4);
    G g{{p, sign.adjusted(3, 3, -3, -3)}};
    it->second(g, present ? kWhite : QColor(185, 192, 205));
    p.restore();
    return true;
}

// Fills the image with the picture that motif names and returns false when a symbol or pictogram
// name is unknown. The tests go from special names through prefixes to the plain symbol name,
// which takes whatever is left, so a new kind of motif has to be tested before that last part.
bool drawMotif(QImage& image, const QString& motif)
{
    // Clears old content first. Signs with rounded corners and the warning triangles do not cover
    // the whole image, and what they leave free stays as it is set here.
    image.fill(Qt::transparent);
    // These three open a painter of their own on the image. Qt allows only one active painter on
    // an image at a time, so they have to be handled before p is created below.
    if (motif == QLatin1String("sat_sky")) { drawSatSky(image); return true; }
    if (motif == QLatin1String("sat_side")) { drawSatSide(image); return true; }
    if (motif == QLatin1String("polar_grid")) { drawPolarGrid(image); return true; }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, image.width(), image.height());

    // The number given to mid is the length of the prefix, here 6, and must follow when a prefix
    // changes. The order of this test and the next is free, since "picto_no:" has an underscore
    // where "picto:" has its colon.
    if (motif.startsWith(QLatin1String("picto:")))
        return drawPictogram(p, all, motif.mid(6), true);
    if (motif.startsWith(QLatin1String("picto_no:")))
        return drawPictogram(p, all, motif.mid(9), false);
    if (motif.startsWith(QLatin1String("fuel_letter:"))) {
        const QString letters = motif.mid(12);
        p.setPen(QPen(QColor(0, 40, 140), 1));
        p.setBrush(kBlue);
        p.drawRoundedRect(all.adjusted(1, 1, -1, -1), 4, 4);
        // The pump gets the left 40 percent and the letters start at 42 percent. In an image 40
        // wide the area runs from 3 to 19, but the body drawn in it ends at 3 + 0.75 * 16 = 15,
        // clear of the text at 16.8.
        const QRectF pump(all.left() + 3, all.top() + 3, all.width() * 0.4, all.height() - 6);
        G g{{p, pump}};
        g.noPen(); g.fill(kWhite);
        g.p.drawRect(g.box(0.1, 0.1, 0.65, 0.85));
        g.fill(kBlue); g.p.drawRect(g.box(0.2, 0.2, 0.45, 0.25));
        fitText(p, QRectF(all.left() + all.width() * 0.42, all.top() + 4, all.width() * 0.55, all.height() - 8),
                letters, kYellow);
        return true;
    }
    if (motif.startsWith(QLatin1String("excl:"))) {
        const QString kind = motif.mid(5);
        // Draws a warning triangle with its point at the top middle of r, 1 pixel inside the
        // edges. The exclamation mark gets only the middle 40 percent of the width and starts 30
        // percent down, where the triangle is wide enough to hold it.
        const auto mark = [&](const QRectF& r, const QColor& c) {
            p.setPen(QPen(kBlack, 1));
            p.setBrush(c);
            p.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top() + 1), r.bottomRight() - QPointF(1, 1),
                                    r.bottomLeft() + QPointF(1, -1)});
            fitText(p, r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -1), QStringLiteral("!"), kBlack);
        };
        if (kind == QLatin1String("both")) {
            mark(QRectF(0, 0, all.width() / 2, all.height()), kYellow);
            mark(QRectF(all.width() / 2, 0, all.width() / 2, all.height()), kRed);
        } else {
            // Only "red" gives a red triangle; other kinds, except "both" handled above, come out
            // yellow and still count as drawn.
            mark(all, kind == QLatin1String("red") ? kRed : kYellow);
        }
        return true;
    }
    // These two names are compared in full, so a motif with a symbol after "face:" does not match
    // here and goes on to the next test.
    if (motif == QLatin1String("face") || motif == QLatin1String("darkface")) {
        drawFace(p, all, motif == QLatin1String("darkface"));
        return true;
    }
    if (motif.startsWith(QLatin1String("face:"))) {
        drawFace(p, all);
        // A ninth of the shorter side, at least 3, is always a little more than the bevel that
        // drawFace paints with a twelfth and at least 2. The symbol therefore stays clear of the
        // bevel; a wider bevel needs a wider margin here.
        const double b = std::max(3.0, std::min(all.width(), all.height()) / 9.0);
        QRectF inner = all.adjusted(b, b, -b, -b);
        // Symbols keep a sensible shape on wide faces: at most about twice as wide as high.
        const double maxW = inner.height() * 2.2;
        // A face of 120 x 40 has a margin of 4.4, which leaves 111.1 x 31.1. The limit is 31.1 *
        // 2.2 = 68.4, so the symbol area shrinks to that width and stays centred, from about 25.8
        // to 94.2.
        if (inner.width() > maxW)
            inner = QRectF(inner.center().x() - maxW / 2, inner.top(), maxW, inner.height());
        // The face is already painted at this point, so an unknown symbol name returns false but
        // leaves a blank face in the image.
        return drawSymbol(p, inner, motif.mid(5));
    }
    // a symbol on a light background
    p.fillRect(all, QColor(236, 240, 248));
    p.setPen(QPen(QColor(170, 180, 200), 1));
    p.setBrush(Qt::NoBrush);
    // Moving the frame in by half a pixel puts the 1 pixel wide line exactly on the outermost
    // pixels. On whole coordinates, antialiasing would spread it over two rows and half of it
    // would fall outside the image.
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    // There is no bevel to keep clear of here, so the margin is smaller than on a face: a twelfth
    // of the shorter side, at least 1.
    const double b = std::max(1.0, std::min(all.width(), all.height()) / 12.0);
    QRectF inner = all.adjusted(b, b, -b, -b);
    const double maxW = inner.height() * 2.2;
    if (inner.width() > maxW)
        inner = QRectF(inner.center().x() - maxW / 2, inner.top(), maxW, inner.height());
    // Anything not recognised above is taken as a symbol name, so a mistyped prefix also ends here
    // and gives false, with only the light background and its frame painted.
    return drawSymbol(p, inner, motif);
}

}  // namespace picturegen
