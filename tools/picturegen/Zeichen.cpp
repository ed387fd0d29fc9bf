/*
 * Draws navigation signs, buoys, lights and the signal flags A to Z with a QPainter, and works out
 * the page grids that hold such pictures with their captions. A sign is found by name in one of
 * two tables of drawing functions, built on first use; flags are chosen by letter instead. The
 * drawing functions take positions and sizes as fractions of a square, so one description serves
 * at different sizes. They share a single painter, and the pen and brush set by one step stay in
 * force for the next. The name lists must match the table keys exactly.
 */
#include "Zeichen.h"

#include "Leinwand.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <map>

namespace picturegen {

namespace {

const QColor kSchildBlau(20, 80, 170);
const QColor kRot(205, 20, 30);
const QColor kGruen(20, 140, 60);
const QColor kGelb(250, 205, 0);
const QColor kSchwarz(20, 20, 20);
const QColor kWeiss(255, 255, 255);
const QColor kHimmel(226, 236, 248);
// Water colour of the buoy pictures; the dark waterline in tonne is derived from it, so the two
// change together.
const QColor kSee(120, 170, 215);

// The square the sign is drawn in.
struct Z : Leinwand {
    // A filled arrowhead centred near (fx, fy). The angle is in degrees with y pointing down the
    // page, so 0 points right, 90 down and -90 up, the opposite sense to the arcs. The tip lies
    // 0.6 of groesse ahead and the base 0.5 behind: with groesse 0.2 at y = 0.7 pointing down, the
    // tip is at 0.82 and the base at 0.6. It leaves the painter without a pen, so a line drawn
    // afterwards has to set one again.
    void spitze(double fx, double fy, double winkelGrad, double groesse, const QColor& c)
    {
        const double a = qDegreesToRadians(winkelGrad);
        // d is the unit vector towards the tip and n the same vector turned by a right angle,
        // which spreads the base.
        const QPointF b = at(fx, fy), d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
        const double l = s(groesse);
        noPen();
        fill(c);
        p.drawPolygon(QPolygonF{b + d * l * 0.6, b - d * l * 0.5 + n * l * 0.55, b - d * l * 0.5 - n * l * 0.55});
    }
    // Centres a text in the given box in the largest type that fits. The pen and font are put back
    // afterwards, unlike with the arrowhead.
    void text(double fx, double fy, double fw, double fh, const QString& t, const QColor& c, bool fett = true)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(fett);
        const QRectF b = box(fx, fy, fw, fh);
        double g = b.height();
        // Tries sizes downwards from the box height. The ascent is tested, not the full line
        // height, so that capitals and figures can fill the box without leaving room for
        // descenders.
        for (; g > 4; g -= 0.5) {
            f.setPixelSize(int(g));
            const QFontMetricsF fm(f);
            if (fm.horizontalAdvance(t) <= b.width() && fm.ascent() <= b.height() * 1.05)
                break;
        }
        // If no size fits, or the box is 4 high or less, the text is drawn at 4 pixels and may run
        // over its box.
        f.setPixelSize(std::max(4, int(g)));
        p.save();
        p.setFont(f);
        p.setPen(c);
        p.drawText(b, Qt::AlignCenter, t);
        p.restore();
    }
};

// ---- symbols, drawn in one colour ----------------------------------------------------------

void anker(Z& z, const QColor& c)
{
    z.pen(c, 0.07);
    z.noFill();
    z.circle(0.5, 0.2, 0.065);
    z.line(0.5, 0.27, 0.5, 0.8);
    z.line(0.34, 0.36, 0.66, 0.36);
    // Starts at 200 degrees and sweeps 140 counter-clockwise through the bottom, giving the curved
    // arms. Its left end lies at about (0.256, 0.649), which is why the flukes below sit at (0.25,
    // 0.64) and, mirrored, at (0.75, 0.64).
    z.arc(0.5, 0.56, 0.26, 200, 140);
    z.spitze(0.25, 0.64, -110, 0.12, c);
    z.spitze(0.75, 0.64, -70, 0.12, c);
}

void poller(Z& z, const QColor& c)
{
    // A double bitt on its plate, a line made fast round it.
    z.noPen();
    z.fill(c);
    z.p.drawRect(z.box(0.2, 0.66, 0.6, 0.08));
    for (double x : {0.3, 0.62}) {
        // Posts end at 0.67, just inside the plate that starts at 0.66, so no seam shows between
        // them.
        z.p.drawRect(z.box(x, 0.34, 0.08, 0.33));
        z.p.drawRoundedRect(z.box(x - 0.04, 0.28, 0.16, 0.07), 2, 2);
    }
    z.pen(c, 0.035);
    z.noFill();
    z.polyline({{0.1, 0.5}, {0.34, 0.47}, {0.66, 0.53}, {0.9, 0.5}});
}

void wende(Z& z, const QColor& c)
{
    // Up on the left, round, down on the right: the turn.
    z.pen(c, 0.08, Qt::SolidLine, Qt::FlatCap);
    z.noFill();
    z.line(0.3, 0.82, 0.3, 0.45);
    // The half circle of radius 0.2 begins and ends at x = 0.7 and x = 0.3, exactly where the two
    // uprights stand; moving one means moving the others.
    z.arc(0.5, 0.45, 0.2, 0, 180);
    z.line(0.7, 0.45, 0.7, 0.62);
    // The arrowhead's base is at 0.6 and covers the end of the line at 0.62.
    z.spitze(0.7, 0.7, 90, 0.2, c);
}

// Two rows of waves, the first at height oben and the second 0.16 lower. Each has four humps of
// 0.17, running from 0.16 to 0.84 and so centred in the square.
void wellen(Z& z, const QColor& c, double oben)
{
    z.pen(c, 0.055);
    z.noFill();
    for (double y : {oben, oben + 0.16}) {
        QPainterPath w;
        w.moveTo(z.at(0.16, y));
        for (int k = 0; k < 4; ++k) {
            const double x = 0.16 + k * 0.17;
            // The control point is 0.09 above the row, but a quadratic curve rises only half as
            // far, so a hump is 0.045 high.
            w.quadTo(z.at(x + 0.085, y - 0.09), z.at(x + 0.17, y));
        }
        z.p.drawPath(w);
    }
}

// A motor ship seen from the side, its bow to the right, within (x, y, w wide).
void schiff(Z& z, const QColor& c, double x, double y, double w)
{
    z.noPen();
    z.fill(c);
    z.poly({{x, y}, {x + w, y}, {x + w * 0.88, y + w * 0.16}, {x + w * 0.06, y + w * 0.16}});
    z.p.drawRect(z.box(x + w * 0.1, y - w * 0.14, w * 0.3, w * 0.14));
    z.p.drawRect(z.box(x + w * 0.16, y - w * 0.24, w * 0.12, w * 0.1));
}

void hoerer(Z& z, const QColor& c)
{
    // A telephone handset lying on its side.
    z.pen(c, 0.11, Qt::SolidLine, Qt::FlatCap);
    z.noFill();
    // The curved back of the handset, an arc from 25 to 155 degrees; the two rounded blocks below
    // it are the ear and mouth pieces.
    z.arc(0.5, 0.62, 0.3, 25, 130);
    z.noPen();
    z.fill(c);
    z.p.drawRoundedRect(z.box(0.12, 0.44, 0.2, 0.22), 3, 3);
    z.p.drawRoundedRect(z.box(0.68, 0.44, 0.2, 0.22), 3, 3);
    z.p.drawRect(z.box(0.3, 0.72, 0.4, 0.1));
}

void hahn(Z& z, const QColor& c)
{
    // A tap on its pipe, a drop below.
    z.noPen();
    z.fill(c);
    z.p.drawRect(z.box(0.12, 0.3, 0.44, 0.1));
    z.p.drawRect(z.box(0.46, 0.3, 0.1, 0.22));
    z.p.drawRect(z.box(0.3, 0.2, 0.22, 0.06));
    z.p.drawRect(z.box(0.39, 0.2, 0.04, 0.12));
    QPainterPath tropfen;
    tropfen.moveTo(z.at(0.51, 0.58));
    // Two mirrored curves from the tip at the top to the round bottom at 0.8 and back, which
    // closes the drop.
    tropfen.cubicTo(z.at(0.58, 0.7), z.at(0.6, 0.78), z.at(0.51, 0.8));
    tropfen.cubicTo(z.at(0.42, 0.78), z.at(0.44, 0.7), z.at(0.51, 0.58));
    z.p.drawPath(tropfen);
}

// The pump is drawn in hell and its display window painted over it in grund. To look cut out,
// grund has to be the colour of the board behind.
void zapfsaeule(Z& z, const QColor& hell, const QColor& grund)
{
    z.noPen();
    z.fill(hell);
    z.p.drawRoundedRect(z.box(0.22, 0.2, 0.36, 0.62), 3, 3);
    z.p.drawRect(z.box(0.16, 0.78, 0.48, 0.06));
    z.fill(grund);
    z.p.drawRect(z.box(0.28, 0.27, 0.24, 0.14));
    z.pen(hell, 0.05);
    z.noFill();
    // The hose starts at 0.58, the right edge of the pump body, runs down and hooks up again to
    // the nozzle.
    z.polyline({{0.58, 0.32}, {0.72, 0.32}, {0.72, 0.62}, {0.8, 0.62}, {0.8, 0.26}});
}

void faehre(Z& z, const QColor& c)
{
    // A flat ferry with a car on its deck and its wheelhouse, and the crossing it makes.
    z.noPen();
    z.fill(c);
    z.poly({{0.1, 0.48}, {0.9, 0.48}, {0.84, 0.58}, {0.16, 0.58}});
    z.p.drawRect(z.box(0.58, 0.3, 0.16, 0.18));
    z.p.drawRoundedRect(z.box(0.22, 0.38, 0.26, 0.1), 2, 2);
    // The wheels are centred on the deck line, so their upper halves merge with the car and their
    // lower halves with the hull, all in one colour.
    z.circle(0.28, 0.48, 0.03);
    z.circle(0.42, 0.48, 0.03);
    z.pen(c, 0.035);
    z.line(0.2, 0.74, 0.8, 0.74);
    z.spitze(0.18, 0.74, 180, 0.12, c);
    z.spitze(0.82, 0.74, 0, 0.12, c);
}

void bruecke(Z& z, const QColor& c)
{
    z.noPen();
    z.fill(c);
    z.p.drawRect(z.box(0.1, 0.3, 0.8, 0.08));
    z.p.drawRect(z.box(0.12, 0.38, 0.08, 0.3));
    z.p.drawRect(z.box(0.8, 0.38, 0.08, 0.3));
    z.pen(c, 0.06, Qt::SolidLine, Qt::FlatCap);
    z.noFill();
    // The arch has its crown at 0.7 - 0.31 = 0.39, right under the deck that ends at 0.38, and its
    // feet near x = 0.21 and 0.79, against the inner sides of the piers.
    z.arc(0.5, 0.7, 0.31, 20, 140);
    wellen(z, c, 0.76);
}

void hafen(Z& z, const QColor& c)
{
    // The harbour basin in its walls seen from above, a boat moored inside.
    z.pen(c, 0.07, Qt::SolidLine, Qt::FlatCap);
    z.noFill();
    // The walls are open at the bottom, which is the entrance; the short line from the left wall
    // is the jetty.
    z.polyline({{0.16, 0.86}, {0.16, 0.16}, {0.84, 0.16}, {0.84, 0.86}});
    z.line(0.16, 0.5, 0.4, 0.5);
    z.noPen();
    z.fill(c);
    QPainterPath boot;
    boot.moveTo(z.at(0.58, 0.3));
    boot.quadTo(z.at(0.7, 0.42), z.at(0.68, 0.7));
    boot.lineTo(z.at(0.48, 0.7));
    boot.quadTo(z.at(0.46, 0.42), z.at(0.58, 0.3));
    z.p.drawPath(boot);
}

void slip(Z& z, const QColor& c)
{
    // A boat on its trailer on the ramp into the water.
    z.pen(c, 0.06);
    z.noFill();
    z.line(0.08, 0.5, 0.92, 0.86);
    // Drawn along the ramp: the ramp is the line y = 0.5 of the turned square.
    z.p.save();
    // Moves the origin to the point of the ramp at x = 0.4: the ramp falls 0.36 over a run of
    // 0.84, so there y = 0.5 + 0.36 * 0.32 / 0.84, about 0.637. The move has to precede the turn,
    // so that the turn is about this point.
    z.p.translate(z.at(0.4, 0.5 + 0.36 * (0.4 - 0.08) / 0.84));
    z.p.rotate(qRadiansToDegrees(std::atan2(0.36, 0.84)));
    // A square of the same size centred on the new origin. Its middle (0.5, 0.5) therefore lies on
    // the ramp, and it shares the painter, so it is turned along with it.
    Z innen{z.p, QRectF(-z.s(0.5), -z.s(0.5), z.s(1), z.s(1))};
    // The hull's bottom comes to 0.33 + 0.56 * 0.16, about 0.42, where the trailer's beam begins;
    // the wheel below reaches 0.51 and so touches the ramp.
    schiff(innen, c, 0.22, 0.33, 0.56);
    innen.noPen();
    innen.fill(c);
    innen.p.drawRect(innen.box(0.24, 0.42, 0.5, 0.035));
    innen.circle(0.4, 0.47, 0.04);
    // Undoes the move and the turn, so that the water is drawn level.
    z.p.restore();
    wellen(z, c, 0.86);
}

// The letter i built from a circle and bars, so it does not depend on a font.
void info(Z& z, const QColor& c)
{
    z.noPen();
    z.fill(c);
    z.circle(0.5, 0.24, 0.07);
    z.p.drawRect(z.box(0.42, 0.38, 0.16, 0.42));
    z.p.drawRect(z.box(0.34, 0.38, 0.12, 0.06));
    z.p.drawRect(z.box(0.34, 0.75, 0.32, 0.06));
}

void funk(Z& z, const QColor& c, const QString& kanal)
{
    // An aerial sending, and what to call on.
    z.pen(c, 0.045);
    z.noFill();
    z.line(0.5, 0.2, 0.5, 0.56);
    z.line(0.5, 0.56, 0.42, 0.64);
    z.line(0.5, 0.56, 0.58, 0.64);
    // Two waves to each side: 80 degrees centred on the right (-40 to 40), and the same on the
    // left (140 to 220).
    for (double r : {0.1, 0.19}) {
        z.arc(0.5, 0.24, r, -40, 80);
        z.arc(0.5, 0.24, r, 140, 80);
    }
    // The label is fitted to its box, so a long one such as "UKW 13" may come out in smaller type
    // than "UKW".
    z.text(0.12, 0.66, 0.76, 0.2, kanal, c);
}

void horn(Z& z, const QColor& c)
{
    z.noPen();
    z.fill(c);
    z.poly({{0.16, 0.44}, {0.32, 0.44}, {0.58, 0.26}, {0.58, 0.74}, {0.32, 0.56}, {0.16, 0.56}});
    z.pen(c, 0.05);
    z.noFill();
    // Both sound arcs are centred on the middle of the horn's mouth at x = 0.58 and open to the
    // right.
    z.arc(0.58, 0.5, 0.12, -45, 90);
    z.arc(0.58, 0.5, 0.22, -45, 90);
}

// ---- the sign boards -------------------------------------------------------------------------

void hinweisTafel(Z& z)
{
    z.pen(kWeiss, 0.025);
    z.fill(kSchildBlau);
    // Drawn in by one unit on each side to leave room for the white outline, which is centred on
    // the edge.
    z.p.drawRoundedRect(z.r.adjusted(1, 1, -1, -1), 4, 4);
}

// The red border is what stays visible of a red board after a white field is painted over it, so
// the order of the two matters. It reaches 0.1 into the square; symbols set in by 0.12 stay clear
// of it.
void weisseTafelRoterRand(Z& z)
{
    z.noPen();
    z.fill(kRot);
    z.p.drawRoundedRect(z.r.adjusted(1, 1, -1, -1), 3, 3);
    z.fill(kWeiss);
    z.p.drawRect(z.r.adjusted(z.s(0.1), z.s(0.1), -z.s(0.1), -z.s(0.1)));
}

// The diagonal bar from top left to bottom right. It is drawn after the symbol so that it crosses
// it out.
void roterBalken(Z& z)
{
    z.pen(kRot, 0.1, Qt::SolidLine, Qt::FlatCap);
    z.line(0.12, 0.12, 0.88, 0.88);
}

using Zeichner = std::function<void(Z&)>;

// The table of sign boards by name, built once on the first call and unchanged afterwards. The
// three helpers at its start wrap a bare symbol into a function that draws the board first and
// then the symbol in a smaller square. A new sign also needs its name in HinweisZeichen or
// VerbotsUndGebotsZeichen to be listed there.
const std::map<QString, Zeichner>& zeichner()
{
    static const std::map<QString, Zeichner> t = [] {
        std::map<QString, Zeichner> m;
        auto hinweis = [](std::function<void(Z&)> symbol) {
            // The symbol is captured by value because the returned function stays in the table
            // long after this parameter is gone.
            return [symbol](Z& z) {
                hinweisTafel(z);
                Z innen{z.p, z.r.adjusted(z.s(0.08), z.s(0.08), -z.s(0.08), -z.s(0.08))};
                symbol(innen);
            };
        };
        auto verbot = [](std::function<void(Z&)> symbol) {
            return [symbol](Z& z) {
                weisseTafelRoterRand(z);
                Z innen{z.p, z.r.adjusted(z.s(0.12), z.s(0.12), -z.s(0.12), -z.s(0.12))};
                symbol(innen);
                // Uses the outer square, not the inset one, so the bar runs from border to border.
                roterBalken(z);
            };
        };
        auto gebot = [](std::function<void(Z&)> symbol) {
            return [symbol](Z& z) {
                weisseTafelRoterRand(z);
                Z innen{z.p, z.r.adjusted(z.s(0.12), z.s(0.12), -z.s(0.12), -z.s(0.12))};
                symbol(innen);
            };
        };
        // Information signs: white on blue.
        m[QStringLiteral("Liegestelle")] = hinweis([](Z& z) { z.text(0.1, 0.08, 0.8, 0.84, QStringLiteral("P"), kWeiss); });
        m[QStringLiteral("Ankerplatz")] = hinweis([](Z& z) { anker(z, kWeiss); });
        m[QStringLiteral("Telefon")] = hinweis([](Z& z) { hoerer(z, kWeiss); });
        m[QStringLiteral("Wasser")] = hinweis([](Z& z) { hahn(z, kWeiss); });
        m[QStringLiteral("Tankstelle")] = hinweis([](Z& z) { zapfsaeule(z, kWeiss, kSchildBlau); });
        m[QStringLiteral("Fähre")] = hinweis([](Z& z) { faehre(z, kWeiss); });
        m[QStringLiteral("Brücke")] = hinweis([](Z& z) { bruecke(z, kWeiss); });
        m[QStringLiteral("Hafen")] = hinweis([](Z& z) { hafen(z, kWeiss); });
        m[QStringLiteral("Slipanlage")] = hinweis([](Z& z) { slip(z, kWeiss); });
        m[QStringLiteral("Information")] = hinweis([](Z& z) { info(z, kWeiss); });
        m[QStringLiteral("Sprechfunk")] = hinweis([](Z& z) { funk(z, kWeiss, QStringLiteral("UKW")); });
        m[QStringLiteral("Wendestelle")] = hinweis([](Z& z) { wende(z, kWeiss); });
        // Prohibitions: the red border and the red bar; the passage closed: red, white, red.
        m[QStringLiteral("Durchfahrt verboten")] = [](Z& z) {
            z.pen(kSchwarz, 0.01);
            z.fill(kRot);
            z.p.drawRect(z.r.adjusted(1, 1, -1, -1));
            z.noPen();
            z.fill(kWeiss);
            // The white band takes the middle 0.28, leaving 0.36 of red above and below.
            z.p.drawRect(z.box(0.02, 0.36, 0.96, 0.28));
        };
        m[QStringLiteral("Überholverbot")] = verbot([](Z& z) {
            // Two ships of width 0.42, from 0.04 to 0.46 and from 0.54 to 0.96: side by side and
            // symmetrical about the middle.
            schiff(z, kSchwarz, 0.04, 0.56, 0.42);
            schiff(z, kSchwarz, 0.54, 0.56, 0.42);
        });
        m[QStringLiteral("Ankerverbot")] = verbot([](Z& z) { anker(z, kSchwarz); });
        m[QStringLiteral("Festmacheverbot")] = verbot([](Z& z) { poller(z, kSchwarz); });
        m[QStringLiteral("Wendeverbot")] = verbot([](Z& z) { wende(z, kSchwarz); });
        m[QStringLiteral("Sog vermeiden")] = verbot([](Z& z) { wellen(z, kSchwarz, 0.42); });
        // Orders and limits: the red border, black in the white.
        m[QStringLiteral("Halten")] = gebot([](Z& z) {
            z.noPen();
            z.fill(kSchwarz);
            z.p.drawRect(z.box(0.08, 0.42, 0.84, 0.16));
        });
        m[QStringLiteral("Schallsignal")] = gebot([](Z& z) { horn(z, kSchwarz); });
        m[QStringLiteral("Fahrtrichtung")] = gebot([](Z& z) {
            z.pen(kSchwarz, 0.09, Qt::SolidLine, Qt::FlatCap);
            z.noFill();
            z.polyline({{0.32, 0.88}, {0.32, 0.44}, {0.62, 0.44}});
            z.spitze(0.72, 0.44, 0, 0.26, kSchwarz);
        });
        m[QStringLiteral("Begrenzung")] = gebot([](Z& z) {
            // The clearance: a height between two bars.
            z.pen(kSchwarz, 0.05, Qt::SolidLine, Qt::FlatCap);
            z.line(0.1, 0.12, 0.9, 0.12);
            z.line(0.1, 0.88, 0.9, 0.88);
            z.line(0.24, 0.26, 0.24, 0.74);
            // The upper tip reaches 0.2 - 0.096 = 0.104, within the bar at 0.12, and its base at
            // 0.28 covers the start of the shaft; the lower arrowhead mirrors it.
            z.spitze(0.24, 0.2, -90, 0.16, kSchwarz);
            z.spitze(0.24, 0.8, 90, 0.16, kSchwarz);
            z.text(0.36, 0.34, 0.58, 0.32, QStringLiteral("4,5 m"), kSchwarz);
        });
        m[QStringLiteral("Höchstgeschw.")] = gebot([](Z& z) {
            z.text(0.08, 0.12, 0.84, 0.5, QStringLiteral("12"), kSchwarz);
            z.text(0.16, 0.64, 0.68, 0.22, QStringLiteral("km/h"), kSchwarz, false);
        });
        m[QStringLiteral("Funkverkehr")] = gebot([](Z& z) { funk(z, kSchwarz, QStringLiteral("UKW 13")); });
        return m;
    }();
    return t;
}

// ---- buoys and lights ------------------------------------------------------------------------

enum class Topzeichen { Zylinder, Kegel, ZweiKegelAuf, ZweiKegelAb, KegelBasisAnBasis, KegelSpitzeAnSpitze, ZweiBaelle, Ball, Kreuz };

void topzeichen(Z& z, Topzeichen t, const QColor& c, double y)
{
    z.noPen();
    z.fill(c);
    const auto kegelAuf = [&](double yy) { z.poly({{0.5, yy}, {0.59, yy + 0.1}, {0.41, yy + 0.1}}); };
    const auto kegelAb = [&](double yy) { z.poly({{0.41, yy}, {0.59, yy}, {0.5, yy + 0.1}}); };
    switch (t) {
    case Topzeichen::Zylinder: z.p.drawRect(z.box(0.43, y, 0.14, 0.13)); break;
    case Topzeichen::Kegel: kegelAuf(y + 0.02); break;
    case Topzeichen::ZweiKegelAuf: kegelAuf(y - 0.04); kegelAuf(y + 0.08); break;
    case Topzeichen::ZweiKegelAb: kegelAb(y - 0.04); kegelAb(y + 0.08); break;
    case Topzeichen::KegelBasisAnBasis: kegelAuf(y - 0.06); kegelAb(y + 0.05); break;
    case Topzeichen::KegelSpitzeAnSpitze: kegelAb(y - 0.06); kegelAuf(y + 0.05); break;
    case Topzeichen::ZweiBaelle: z.circle(0.5, y - 0.01, 0.045); z.circle(0.5, y + 0.1, 0.045); break;
    case Topzeichen::Ball: z.circle(0.5, y + 0.06, 0.055); break;
    case Topzeichen::Kreuz:
        // The cross is made of strokes, so it needs the pen that was switched off above.
        z.pen(c, 0.035, Qt::SolidLine, Qt::FlatCap);
        z.line(0.43, y, 0.57, y + 0.13);
        z.line(0.57, y, 0.43, y + 0.13);
        break;
    }
}

// Sky over the whole square and water over the lowest fifth. It has to come first, as it covers
// everything beneath it.
void wasserGrund(Z& z)
{
    z.noPen();
    z.fill(kHimmel);
    z.p.drawRect(z.r);
    z.fill(kSee);
    z.p.drawRect(z.box(0, 0.8, 1, 0.2));
}

// A buoy: its body in bands from the top (horizontal) or in stripes, the mast and the top mark.
void tonne(Z& z, const std::vector<QColor>& baender, Topzeichen t, const QColor& topFarbe, bool streifen = false,
           char form = 'P')
{
    wasserGrund(z);
    z.pen(kSchwarz, 0.012);
    z.line(0.5, 0.42, 0.5, 0.26);
    topzeichen(z, t, topFarbe, 0.13);
    const double oben = 0.42, unten = 0.84;
    // Used as a divisor only inside the loop, so an empty list of colours leaves just the outline.
    const double n = double(baender.size());
    z.p.save();
    QPainterPath koerper;
    if (form == 'Z') {   // can
        koerper.addRect(z.box(0.36, oben + 0.08, 0.28, unten - oben - 0.08));
    } else if (form == 'K') {   // cone
        koerper.moveTo(z.at(0.5, oben));
        koerper.lineTo(z.at(0.66, unten));
        koerper.lineTo(z.at(0.34, unten));
        koerper.closeSubpath();
    } else {   // pillar
        koerper.moveTo(z.at(0.44, oben));
        koerper.lineTo(z.at(0.56, oben));
        koerper.lineTo(z.at(0.64, unten));
        koerper.lineTo(z.at(0.36, unten));
        koerper.closeSubpath();
    }
    // Bands are painted as plain rectangles and the clip gives them the body's sloping sides. The
    // restore after the loop lifts the clip again, as otherwise the outline would lose its outer
    // half.
    z.p.setClipPath(koerper);
    z.noPen();
    // The height of 0.42 is shared equally: three colours give bands from 0.42, 0.56 and 0.70,
    // each 0.14 high. Four stripes are 0.08 wide each, from 0.34 to 0.66. The extra 0.001 makes
    // neighbours overlap, so no seam shows.
    for (std::size_t i = 0; i < baender.size(); ++i) {
        z.fill(baender[i]);
        if (streifen)
            z.p.drawRect(z.box(0.34 + 0.32 * double(i) / n, oben, 0.32 / n + 0.001, unten - oben));
        else
            z.p.drawRect(z.box(0.3, oben + (unten - oben) * double(i) / n, 0.4, (unten - oben) / n + 0.001));
    }
    z.p.restore();
    z.pen(kSchwarz, 0.012);
    z.noFill();
    z.p.drawPath(koerper);
    z.noPen();
    z.fill(kSee.darker(120));
    // The dark waterline covers the foot of the body at 0.84, so the buoy seems to sit in the
    // water.
    z.p.drawRect(z.box(0.28, 0.83, 0.44, 0.03));
}

// Five rays to each side, from -60 to 60 degrees in steps of 30, the second line mirroring the
// first. They start 0.08 from the centre, outside the lamp of radius 0.05, which leaves a gap
// between them.
void strahlen(Z& z, double x, double y)
{
    z.pen(kGelb, 0.025);
    for (int a = -60; a <= 60; a += 30) {
        const double w = qDegreesToRadians(double(a));
        z.line(x + 0.08 * std::cos(w), y + 0.08 * std::sin(w), x + 0.24 * std::cos(w), y + 0.24 * std::sin(w));
        z.line(x - 0.08 * std::cos(w), y + 0.08 * std::sin(w), x - 0.24 * std::cos(w), y + 0.24 * std::sin(w));
    }
    z.noPen();
    z.fill(kGelb);
    z.circle(x, y, 0.05);
}

// The table of buoys, lights and beacons, built like that of the sign boards and searched after
// it.
const std::map<QString, Zeichner>& tonnen()
{
    static const std::map<QString, Zeichner> t = [] {
        std::map<QString, Zeichner> m;
        m[QStringLiteral("Backbord")] = [](Z& z) { tonne(z, {kRot}, Topzeichen::Zylinder, kRot, false, 'Z'); };
        m[QStringLiteral("Steuerbord")] = [](Z& z) { tonne(z, {kGruen}, Topzeichen::Kegel, kGruen, false, 'K'); };
        // On the four cardinal marks the cones point to where the black is: up for black on top,
        // down for black below, outwards for black at both ends (Ost), inwards for black in the
        // middle (West). Change bands and top mark together.
        m[QStringLiteral("Nord")] = [](Z& z) { tonne(z, {kSchwarz, kGelb}, Topzeichen::ZweiKegelAuf, kSchwarz); };
        m[QStringLiteral("Ost")] = [](Z& z) { tonne(z, {kSchwarz, kGelb, kSchwarz}, Topzeichen::KegelBasisAnBasis, kSchwarz); };
        m[QStringLiteral("Süd")] = [](Z& z) { tonne(z, {kGelb, kSchwarz}, Topzeichen::ZweiKegelAb, kSchwarz); };
        m[QStringLiteral("West")] = [](Z& z) { tonne(z, {kGelb, kSchwarz, kGelb}, Topzeichen::KegelSpitzeAnSpitze, kSchwarz); };
        m[QStringLiteral("Einzelgefahr")] = [](Z& z) { tonne(z, {kSchwarz, kRot, kSchwarz}, Topzeichen::ZweiBaelle, kSchwarz); };
        m[QStringLiteral("Sicheres Wasser")] = [](Z& z) {
            tonne(z, {kRot, kWeiss, kRot, kWeiss}, Topzeichen::Ball, kRot, true);
        };
        m[QStringLiteral("Sonderzeichen")] = [](Z& z) { tonne(z, {kGelb}, Topzeichen::Kreuz, kGelb); };
        m[QStringLiteral("Feuer")] = [](Z& z) {
            // A light on its pile in the water, shining.
            wasserGrund(z);
            z.pen(kSchwarz, 0.03);
            z.line(0.42, 0.84, 0.46, 0.42);
            z.line(0.58, 0.84, 0.54, 0.42);
            z.line(0.43, 0.7, 0.57, 0.56);
            z.line(0.57, 0.7, 0.43, 0.56);
            z.noPen();
            z.fill(kSchwarz);
            z.p.drawRect(z.box(0.42, 0.36, 0.16, 0.06));
            strahlen(z, 0.5, 0.3);
        };
        m[QStringLiteral("Leuchtturm")] = [](Z& z) {
            wasserGrund(z);
            z.noPen();
            for (int k = 0; k < 4; ++k) {
                const double y0 = 0.4 + k * 0.1, y1 = y0 + 0.1;
                // The tower widens downwards: its left edge moves from 0.4 at the top to 0.34 at y
                // = 0.8, and the right edge mirrors it. Each band starts with the width at which
                // the one above ended.
                const double l0 = 0.4 - (y0 - 0.4) * 0.15, l1 = 0.4 - (y1 - 0.4) * 0.15;
                z.fill(k % 2 ? kWeiss : kRot);
                z.poly({{l0, y0}, {1 - l0, y0}, {1 - l1, y1}, {l1, y1}});
            }
            z.fill(kSchwarz);
            z.p.drawRect(z.box(0.36, 0.37, 0.28, 0.035));
            z.p.drawRect(z.box(0.43, 0.26, 0.14, 0.11));
            z.fill(kGelb);
            z.p.drawRect(z.box(0.455, 0.28, 0.09, 0.07));
            // Comes last, so the rays and the lamp lie over the lantern room.
            strahlen(z, 0.5, 0.24);
        };
        m[QStringLiteral("Bake")] = [](Z& z) {
            // A pole beacon standing in the shallows, its top mark a red triangle.
            wasserGrund(z);
            z.noPen();
            z.fill(kSchwarz);
            z.p.drawRect(z.box(0.475, 0.3, 0.05, 0.56));
            z.fill(kRot);
            z.poly({{0.5, 0.1}, {0.62, 0.3}, {0.38, 0.3}});
            z.pen(kSchwarz, 0.02);
            z.line(0.42, 0.86, 0.5, 0.72);
            z.line(0.58, 0.86, 0.5, 0.72);
        };
        return m;
    }();
    return t;
}

// Used for the flags only; the boards have their own blue.
const QColor kFlaggenBlau(20, 50, 160);

// The flag's rectangle split as the code of signals has it.
void flagge(QPainter& p, const QRectF& f, char b)
{
    const QColor R = kRot, W = kWeiss, B = kFlaggenBlau, Y = kGelb, K = kSchwarz;
    // Horizontal stripes from the top, each with its share of the height. The shares have to add
    // up to 1 to cover the flag.
    const auto waagrecht = [&](std::initializer_list<std::pair<QColor, double>> teile) {
        double y = f.top();
        for (const auto& [c, anteil] : teile) {
            p.fillRect(QRectF(f.left(), y, f.width(), f.height() * anteil), c);
            y += f.height() * anteil;
        }
    };
    const auto senkrecht = [&](std::initializer_list<QColor> teile) {
        const double w = f.width() / double(teile.size());
        double x = f.left();
        for (const QColor& c : teile) {
            // Widened by 0.5 to hide the seams. The last stripe overruns the flag by as much,
            // which the frame drawn at the end covers with the outer half of its stroke.
            p.fillRect(QRectF(x, f.top(), w + 0.5, f.height()), c);
            x += w;
        }
    };
    // A centred rectangle; anteil is the share of each side, not of the area, so 0.4 covers from
    // 0.3 to 0.7 in both directions.
    const auto mitte = [&](double anteil) {
        return QRectF(f.center().x() - f.width() * anteil / 2, f.center().y() - f.height() * anteil / 2,
                      f.width() * anteil, f.height() * anteil);
    };
    // Colour a goes to the top left and bottom right quarters, c to the other two.
    const auto viertel = [&](const QColor& a, const QColor& c) {
        p.fillRect(f, c);
        p.fillRect(QRectF(f.topLeft(), f.size() / 2), a);
        p.fillRect(QRectF(f.center(), f.size() / 2), a);
    };
    const auto kreuz = [&](const QColor& grund, const QColor& c) {
        p.fillRect(f, grund);
        p.fillRect(QRectF(f.left(), f.center().y() - f.height() * 0.1, f.width(), f.height() * 0.2), c);
        // Both arms take their thickness from the height, so they are equally thick on a flag that
        // is wider than high.
        p.fillRect(QRectF(f.center().x() - f.height() * 0.1, f.top(), f.height() * 0.2, f.height()), c);
    };
    const auto schraeg = [&](const QColor& grund, const QColor& c) {
        p.fillRect(f, grund);
        p.save();
        // The clip trims the thick strokes, whose ends would otherwise stick out at the corners.
        p.setClipRect(f);
        p.setPen(QPen(c, f.height() * 0.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(f.topLeft(), f.bottomRight());
        p.drawLine(f.bottomLeft(), f.topRight());
        p.restore();
    };
    p.save();
    p.setPen(Qt::NoPen);
    switch (b) {
    case 'A':
    case 'B': {
        // Swallow-tailed: white and blue, or red.
        QPolygonF schwalbe{f.topLeft(), f.topRight(), QPointF(f.right() - f.width() * 0.3, f.center().y()), f.bottomRight(),
                           f.bottomLeft()};
        // The region is built from whole-number points, so its slanting edges are stepped; the
        // outline drawn over them hides this.
        p.setClipRegion(QRegion(schwalbe.toPolygon()));
        if (b == 'A') {
            p.fillRect(f, B);
            p.fillRect(QRectF(f.left(), f.top(), f.width() / 2, f.height()), W);
        } else {
            p.fillRect(f, R);
        }
        // The clip has to go before the outline is drawn, or the outer half of the stroke would be
        // cut off.
        p.setClipping(false);
        p.setPen(QPen(K, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(schwalbe);
        // Leaves before the common frame at the end, which would draw a rectangle round the
        // swallow tail. An exit from this function has to restore the painter itself.
        p.restore();
        return;
    }
    case 'C': waagrecht({{B, 0.2}, {W, 0.2}, {R, 0.2}, {W, 0.2}, {B, 0.2}}); break;
    case 'D': waagrecht({{Y, 0.25}, {B, 0.5}, {Y, 0.25}}); break;
    case 'E': waagrecht({{B, 0.5}, {R, 0.5}}); break;
    case 'F':
        p.fillRect(f, W);
        p.setBrush(R);
        p.drawPolygon(QPolygonF{QPointF(f.center().x(), f.top()), QPointF(f.right(), f.center().y()),
                                QPointF(f.center().x(), f.bottom()), QPointF(f.left(), f.center().y())});
        break;
    case 'G': senkrecht({Y, B, Y, B, Y, B}); break;
    case 'H': senkrecht({W, R}); break;
    case 'I':
        p.fillRect(f, Y);
        p.setBrush(K);
        p.drawEllipse(f.center(), f.height() * 0.25, f.height() * 0.25);
        break;
    case 'J': waagrecht({{B, 1.0 / 3}, {W, 1.0 / 3}, {B, 1.0 / 3}}); break;
    case 'K': senkrecht({Y, B}); break;
    case 'L': viertel(Y, K); break;
    case 'M': schraeg(B, W); break;
    case 'N':
        // Column plus row decides the colour: i = 0 gives 0 and blue, i = 1 gives 1 and white, i =
        // 5 (column 1, row 1) gives 2 and blue again.
        for (int i = 0; i < 16; ++i)
            p.fillRect(QRectF(f.left() + (i % 4) * f.width() / 4, f.top() + (i / 4) * f.height() / 4, f.width() / 4 + 0.5,
                              f.height() / 4 + 0.5),
                       (i % 4 + i / 4) % 2 ? W : B);
        break;
    case 'O':
        p.fillRect(f, Y);
        p.setBrush(R);
        // The triangle covers the upper right half; the yellow laid down first remains at the
        // lower left.
        p.drawPolygon(QPolygonF{f.topLeft(), f.topRight(), f.bottomRight()});
        break;
    case 'P': p.fillRect(f, B); p.fillRect(mitte(0.4), W); break;
    case 'Q': p.fillRect(f, Y); break;
    case 'R': kreuz(R, Y); break;
    case 'S': p.fillRect(f, W); p.fillRect(mitte(0.4), B); break;
    case 'T': senkrecht({R, W, B}); break;
    case 'U': viertel(R, W); break;
    case 'V': schraeg(W, R); break;
    // Painted from the outside in, each field over the last, so the order decides what stays
    // visible.
    case 'W': p.fillRect(f, B); p.fillRect(mitte(0.66), W); p.fillRect(mitte(0.33), R); break;
    case 'X': kreuz(W, B); break;
    case 'Y': {
        p.fillRect(f, Y);
        p.save();
        p.setClipRect(f);
        p.setPen(QPen(R, f.width() / 10, Qt::SolidLine, Qt::FlatCap));
        // Strokes rising at 45 degrees, 2/7 of the width apart. A thickness of 1/10 measures about
        // 0.141 along the horizontal, close to 1/7, so red and yellow look equally wide. The count
        // starts at -5 because strokes beginning left of the flag still rise into it; the clip
        // removes the rest.
        for (int k = -5; k < 10; k += 2) {
            const double x = f.left() + k * f.width() / 7;
            p.drawLine(QPointF(x, f.bottom()), QPointF(x + f.height(), f.top()));
        }
        p.restore();
        break;
    }
    case 'Z': {
        const QPointF m = f.center();
        // Four triangles meeting in the centre: black at the left, yellow on top, blue at the
        // right, red at the bottom.
        p.setBrush(K);
        p.drawPolygon(QPolygonF{f.topLeft(), m, f.bottomLeft()});
        p.setBrush(Y);
        p.drawPolygon(QPolygonF{f.topLeft(), f.topRight(), m});
        p.setBrush(B);
        p.drawPolygon(QPolygonF{f.topRight(), f.bottomRight(), m});
        p.setBrush(R);
        p.drawPolygon(QPolygonF{f.bottomLeft(), f.bottomRight(), m});
        break;
    }
    default:
        p.restore();
        return;
    }
    // A thin frame, so that flags with white edges stand out from a light page.
    p.setPen(QPen(K, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f);
    p.restore();
}

}  // namespace

// Draws a flag for the capitals A to Z. Other characters, small letters included, return false
// with nothing drawn; those outside Latin-1 become 0 and fail the same test.
bool ZeichneFlagge(QPainter& p, const QRectF& r, QChar buchstabe)
{
    const char b = buchstabe.toLatin1();
    if (b < 'A' || b > 'Z')
        return false;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    flagge(p, r, b);
    p.restore();
    return true;
}

// Cells for 26 flags in a grid of 7 by 4, whose last two places stay empty. Flags are 2 high to 3
// wide unless the row is too low. For 800 by 600 a frame is about 100.6 by 124.5, so the flag is
// 88.6 wide and min(77.2, 59.0) = 59.0 high.
std::vector<Zelle> FlaggenSeitenRaster(int w, int h)
{
    std::vector<Zelle> z;
    const std::vector<QRectF> g = Gitter(QRectF(20, 56, w - 40, h - 70), 7, 4);
    for (int i = 0; i < 26; ++i) {
        const QRectF& r = g[std::size_t(i)];
        z.push_back(BildZelle(r, QSizeF(r.width() - 12, std::min(r.height() * 0.62, (r.width() - 12) * 2 / 3)),
                              BeschriftungsHoehe(r)));
    }
    return z;
}

// Places a picture with its caption 3 below it as one group, centred in the frame. The picture is
// not scaled here, so the caller must pass a size that fits. The caption gets the full width of
// the frame, as it may be wider than the picture.
Zelle BildZelle(const QRectF& rahmen, const QSizeF& bild, double beschriftungHoehe)
{
    constexpr double abstand = 3;
    const double gruppe = bild.height() + abstand + beschriftungHoehe;
    // A group higher than its frame starts at the top edge and runs over at the bottom only.
    const double oben = rahmen.top() + std::max(0.0, (rahmen.height() - gruppe) / 2);
    Zelle z;
    z.rahmen = rahmen;
    z.bild = QRectF(rahmen.center().x() - bild.width() / 2, oben, bild.width(), bild.height());
    z.beschriftung = QRectF(rahmen.left(), oben + bild.height() + abstand, rahmen.width(), beschriftungHoehe);
    return z;
}

// 22 per cent of the frame's height, but at most 17, which is reached at a height of about 77.
double BeschriftungsHoehe(const QRectF& rahmen)
{
    return std::min(rahmen.height() * 0.22, 17.0);
}

// Divides an area into equal cells, row by row from the top left. Each is drawn in by 4 on every
// side, which leaves 8 between neighbours, so cells have to be larger than 8 by 8 before that.
std::vector<QRectF> Gitter(const QRectF& flaeche, int spalten, int zeilen)
{
    std::vector<QRectF> g;
    const double w = flaeche.width() / spalten, h = flaeche.height() / zeilen;
    for (int i = 0; i < spalten * zeilen; ++i)
        g.push_back(QRectF(flaeche.left() + (i % spalten) * w, flaeche.top() + (i / spalten) * h, w, h).adjusted(4, 4, -4, -4));
    return g;
}

std::vector<Zelle> ZeichenSeitenRaster(int w, int h)
{
    std::vector<Zelle> z;
    // Four by three gives 12 cells, as many as each of the three name lists has entries; a longer
    // list needs a larger grid.
    for (const QRectF& r : Gitter(QRectF(10, 54, w - 20, h - 64), 4, 3)) {
        const double seite = std::min(r.height() * 0.64, r.width());
        z.push_back(BildZelle(r, QSizeF(seite, seite), BeschriftungsHoehe(r)));
    }
    return z;
}

// Cells for pictures of differing sizes, in the order given. spalten must be at least 1, since it
// is a divisor.
std::vector<Zelle> BilderSeitenRaster(int w, int h, const std::vector<QSizeF>& bilder, int spalten)
{
    // Rounds up: 7 pictures in 3 columns give (7 + 2) / 3 = 3 rows. At least one row is kept, so
    // that an empty list does not divide the height by zero.
    const int zeilen = std::max(1, (int(bilder.size()) + spalten - 1) / spalten);
    const std::vector<QRectF> g = Gitter(QRectF(10, 54, w - 20, h - 64), spalten, zeilen);
    std::vector<Zelle> z;
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        const QRectF& r = g[i];
        const QSizeF b = bilder[i];
        // One factor for both sides keeps the proportions. A picture of 100 by 50 in a frame of
        // 200 by 100 could grow by 2 in width and 1.44 in height, so it becomes 144 by 72;
        // enlargement stops at 1.5. An empty size skips the division and stays as it is.
        const double massstab = b.isEmpty() ? 1.0 : std::min({r.width() / b.width(), r.height() * 0.72 / b.height(), 1.5});
        z.push_back(BildZelle(r, b * massstab, BeschriftungsHoehe(r)));
    }
    return z;
}

// Keys of the blue boards in zeichner, in display order. The spelling has to match letter for
// letter, or ZeichneZeichen returns false for the entry.
QStringList HinweisZeichen()
{
    return {QStringLiteral("Liegestelle"), QStringLiteral("Ankerplatz"), QStringLiteral("Telefon"),
            QStringLiteral("Wasser"),      QStringLiteral("Tankstelle"), QStringLiteral("Fähre"),
            QStringLiteral("Brücke"),      QStringLiteral("Hafen"),      QStringLiteral("Slipanlage"),
            QStringLiteral("Information"), QStringLiteral("Sprechfunk"), QStringLiteral("Wendestelle")};
}

// Keys of the red-bordered boards and the closed passage, also held in zeichner.
QStringList VerbotsUndGebotsZeichen()
{
    return {QStringLiteral("Durchfahrt verboten"), QStringLiteral("Überholverbot"), QStringLiteral("Ankerverbot"),
            QStringLiteral("Festmacheverbot"),     QStringLiteral("Wendeverbot"),   QStringLiteral("Sog vermeiden"),
            QStringLiteral("Halten"),              QStringLiteral("Schallsignal"),  QStringLiteral("Fahrtrichtung"),
            QStringLiteral("Begrenzung"),          QStringLiteral("Höchstgeschw."), QStringLiteral("Funkverkehr")};
}

// Keys of the table in tonnen, in display order.
QStringList TonnenUndFeuer()
{
    return {QStringLiteral("Backbord"),     QStringLiteral("Steuerbord"),      QStringLiteral("Nord"),
            QStringLiteral("Ost"),          QStringLiteral("Süd"),             QStringLiteral("West"),
            QStringLiteral("Einzelgefahr"), QStringLiteral("Sicheres Wasser"), QStringLiteral("Sonderzeichen"),
            QStringLiteral("Feuer"),        QStringLiteral("Leuchtturm"),      QStringLiteral("Bake")};
}

// Looks the name up among the boards first, then among the buoys and lights. An unknown name
// returns before the painter is touched.
bool ZeichneZeichen(QPainter& p, const QRectF& r, const QString& name)
{
    const auto& a = zeichner();
    const auto& b = tonnen();
    const auto it = a.find(name);
    // Pointing into the table is sound because it is static and not changed once built.
    const Zeichner* f = it != a.end() ? &it->second : nullptr;
    if (!f) {
        const auto jt = b.find(name);
        if (jt == b.end())
            return false;
        f = &jt->second;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The inner braces fill the base Leinwand with the painter and the rectangle.
    Z z{{p, r}};
    (*f)(z);
    // The drawing functions leave their pen and brush set; this gives the caller's painter state
    // back.
    p.restore();
    return true;
}

}  // namespace picturegen
