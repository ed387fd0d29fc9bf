/*
 * Draws the demo charts and writes them as encoded tile sets with palettes, placeholder picture
 * and database. For each chart a projection is built, GMT delivers shorelines and rivers, and the
 * picture is drawn in RGB and reduced to palette indices. It then goes through a temporary folder
 * as a bitmap that is cut, run-length coded and encoded tile by tile. The palette roles tie the
 * steps together: drawing, bitmap files and palette files use the same numbering. Each set's
 * database is written last, so it marks a complete set.
 */
#include "tools/demochart/lib/DemoRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "chartprep/rasterkit/RasterKit4.h"
#include "support/clsGeoTransform.h"
#include "support/tiles/Bmp.h"
#include "support/tiles/HeaderCipher.h"
#include "support/tiles/TileWriter.h"
#include "tools/demochart/lib/DemoDatabase.h"
#include "tools/demogeo/lib/DemoGeo.h"

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- palette -------------------------------------------------------------------------------
// Index: role. Colours chosen like a paper chart: yellowish land, blue shallows fading to white
// deep water, dark coastline.
enum Farbe : uint8_t {
    // These values are the pixel values in the tiles and also the positions in kTag. A new role
    // goes before kAnzahlFarben and needs its colour at the same position there.
    kWeiss = 0,
    kLand,
    kTief,       // deeper than 20 m
    kBand20,     // 10 - 20 m
    kBand10,     // 5 - 10 m
    kBand5,      // 2 - 5 m
    kBand2,      // 0 - 2 m
    kTiefenlinie,
    kKueste,
    kFluss,
    kKanalUfer,
    kNetz,
    kSchrift,
    kOrt,
    kRahmen,
    kTitel,
    kNotile1,
    kNotile2,
    kAnzahlFarben
};

struct Rgb {
    uint8_t r, g, b;
};

// The colours must stay distinct: after drawing, ZeichneKarte finds each pixel's role by its
// colour, and two roles of one colour would merge.
const Rgb kTag[kAnzahlFarben] = {
    {255, 255, 255}, {246, 229, 175}, {252, 253, 255}, {224, 238, 250}, {198, 224, 246},
    {166, 205, 240}, {128, 182, 232}, {110, 140, 175}, {60, 50, 40},    {70, 130, 210},
    {90, 80, 70},    {150, 150, 160}, {20, 20, 20},    {150, 30, 110},  {0, 0, 0},
    {255, 255, 240}, {205, 205, 205}, {175, 175, 175},
};

// Four bytes per colour in the order blue, green, red, zero, as in a bitmap's colour table; 18
// colours make 72 bytes.
std::vector<uint8_t> Palette(bool nacht)
{
    std::vector<uint8_t> p;
    for (int i = 0; i < kAnzahlFarben; ++i) {
        Rgb c = kTag[i];
        if (nacht) {
            // Night charts: dark and reddish, so that the eyes stay adapted to the dark.
            const int grau = (c.r * 3 + c.g * 6 + c.b) / 10;
            // Land (246, 229, 175) has the grey value 228 and becomes (102, 57, 45) at night.
            c = Rgb{uint8_t(grau * 45 / 100), uint8_t(grau * 25 / 100), uint8_t(grau * 20 / 100)};
        }
        p.push_back(c.b);
        p.push_back(c.g);
        p.push_back(c.r);
        p.push_back(0);
    }
    return p;
}

// Takes the day colours. Night exists only as a second palette over the same pixel values.
QRgb ToQRgb(int index) { return qRgb(kTag[index].r, kTag[index].g, kTag[index].b); }

// ---- GMT -----------------------------------------------------------------------------------

bool RunGmt(const QStringList& args, const QByteArray& input, QByteArray& output, QString* error)
{
    // GMT runs in a folder of its own, so that files it leaves in its working directory vanish
    // with it.
    QTemporaryDir work;
    QProcess p;
    p.setWorkingDirectory(work.path());
    QStringList a = args;
    // Keeps GMT from storing options for later calls, so that each call depends on its own
    // arguments alone.
    a << QStringLiteral("--GMT_HISTORY=false");
    p.start(QStringLiteral("gmt"), a);
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("GMT kann nicht gestartet werden (Pakete gmt, gmt-gshhg-high, gmt-gshhg-full).");
        return false;
    }
    if (!input.isEmpty())
        p.write(input);
    // Signals the end of input. Without it gmtselect would go on waiting for points until the time
    // limit.
    p.closeWriteChannel();
    // At most two minutes. QProcess collects the output while it waits, so a long shoreline
    // listing does not block the pipe.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("gmt %1: %2").arg(args.value(0), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    output = p.readAllStandardOutput();
    return true;
}

// Fixed notation with six decimals, about 0.1 m in latitude. arg() writes a decimal point whatever
// the system's locale is.
QString Region(double west, double ost, double sued, double nord)
{
    return QStringLiteral("-R%1/%2/%3/%4")
        .arg(west, 0, 'f', 6)
        .arg(ost, 0, 'f', 6)
        .arg(sued, 0, 'f', 6)
        .arg(nord, 0, 'f', 6);
}

void ParseSegments(const QByteArray& text, std::vector<std::vector<QPointF>>& lines,
                   std::vector<int>* levels)
{
    // Reads GMT's multi-segment text: a line beginning with '>' starts a new segment, other lines
    // hold longitude and latitude. Results are appended to `lines`, and `levels`, if given, grows
    // in step with it.
    std::vector<QPointF> current;
    int level = 0;
    auto flush = [&] {
        // A segment with fewer than two points cannot be drawn and is dropped together with its
        // level.
        if (current.size() >= 2) {
            lines.push_back(current);
            if (levels)
                levels->push_back(level);
        }
        current.clear();
    };
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('>')) {
            flush();
            const int p = line.indexOf("Level");
            // Only a number may follow "Level" up to the end of the header; anything else, or no
            // "Level" at all, gives 0.
            level = p >= 0 ? line.mid(p + 5).trimmed().toInt() : 0;
            continue;
        }
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok1 = false, ok2 = false;
        const double lg = parts[0].toDouble(&ok1), bg = parts[1].toDouble(&ok2);
        if (ok1 && ok2)
            current.emplace_back(lg, bg);
    }
    // The last segment has no header after it to flush it.
    flush();
}

// ---- raster helpers ------------------------------------------------------------------------

// Chamfer distance (3 per step, 4 per diagonal step) to the nearest source pixel.
std::vector<uint16_t> Abstand(const std::vector<uint8_t>& quelle, int w, int h)
{
    // Stands for "no source found yet". The sums in relax are made in int and capped at this
    // value, so they cannot wrap in 16 bits. Without a single source pixel the whole field keeps
    // 60000.
    const uint16_t inf = 60000;
    std::vector<uint16_t> d(size_t(w) * h);
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = quelle[i] ? 0 : inf;
    auto at = [&](int x, int y) -> uint16_t& { return d[size_t(y) * w + x]; };
    auto relax = [](uint16_t& v, uint16_t n, int add) {
        const int c = n + add;
        if (c < v)
            v = uint16_t(std::min(c, 60000));
    };
    // The first pass carries distances right and down, the second left and up; a pixel is final
    // only after both. One 2 to the right and 1 below a source gets 4 + 3 = 7, or 2.33 pixels
    // where the true distance is 2.24.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t& v = at(x, y);
            if (x > 0) relax(v, at(x - 1, y), 3);
            if (y > 0) {
                relax(v, at(x, y - 1), 3);
                if (x > 0) relax(v, at(x - 1, y - 1), 4);
                if (x + 1 < w) relax(v, at(x + 1, y - 1), 4);
            }
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            uint16_t& v = at(x, y);
            if (x + 1 < w) relax(v, at(x + 1, y), 3);
            if (y + 1 < h) {
                relax(v, at(x, y + 1), 3);
                if (x + 1 < w) relax(v, at(x + 1, y + 1), 4);
                if (x > 0) relax(v, at(x - 1, y + 1), 4);
            }
        }
    return d;
}

QPolygonF Projiziere(const std::vector<QPointF>& linie, const Projektion& proj)
{
    QPolygonF p;
    p.reserve(int(linie.size()));
    for (const QPointF& q : linie)
        p << proj.toPixel(q.x(), q.y());
    return p;
}

// Degrees and whole minutes with the hemisphere letter: 9.08333 as longitude becomes 9°05' E.
QString GradText(double wert, bool breite)
{
    const double a = std::fabs(wert);
    // The small addition lets a value such as 53.9999999999, left by repeated steps, count as 54.
    int grad = int(std::floor(a + 1e-9));
    int minuten = int(std::lround((a - grad) * 60.0));
    // Rounding can give 60 minutes, as for 9.9999, which must read 10°00' and not 9°60'.
    if (minuten == 60) {
        ++grad;
        minuten = 0;
    }
    const QChar h = breite ? (wert >= 0 ? QLatin1Char('N') : QLatin1Char('S'))
                           : (wert >= 0 ? QLatin1Char('E') : QLatin1Char('W'));
    return QStringLiteral("%1°%2' %3").arg(grad).arg(minuten, 2, 10, QLatin1Char('0')).arg(h);
}

// The name is UTF-8 text that the struct points to without owning it.
struct Ortsname {
    const char* name;
    double lg, bg;
    bool ort;  // a town (with a mark) or a water name
};

// Besides the places of the demo geography.
const Ortsname kOrte[] = {
    {"Friedrichskoog", 8.880, 54.020, true}, {"Büsum", 8.860, 54.130, true},
    {"Heide", 9.095, 54.195, true},          {"Burg (Dithm.)", 9.265, 54.000, true},
    {"Itzehoe", 9.515, 53.925, true},        {"Glückstadt", 9.420, 53.790, true},
    {"Kiel", 10.135, 54.323, true},          {"Nordsee", 8.450, 54.300, false},
    {"Elbe", 8.950, 53.935, false},          {"Nord-Ostsee-Kanal", 9.420, 54.160, false},
    {"Kieler Bucht", 10.360, 54.580, false}, {"Eckernförder Bucht", 9.980, 54.505, false},
    {"Kieler Förde", 10.175, 54.420, false}, {"Schlei", 9.700, 54.600, false},
};

// Longitude becomes x and latitude y, the order that Projiziere hands to the projection.
std::vector<QPointF> GeoLinie(const std::vector<demogeo::Punkt>& punkte)
{
    std::vector<QPointF> l;
    for (const demogeo::Punkt& p : punkte)
        l.emplace_back(p.lg, p.bg);
    return l;
}

}  // namespace

std::vector<uint8_t> Tagespalette() { return Palette(false); }
std::vector<uint8_t> Nachtpalette() { return Palette(true); }

// Two GMT runs at full resolution, the first for shorelines and the second for rivers and canals,
// whose levels are kept as well. Results are appended, so `out` should come in empty.
bool LadeGshhg(double west, double ost, double sued, double nord, GeoLinien& out, QString* error)
{
    const QString r = Region(west, ost, sued, nord);
    QByteArray text;
    if (!RunGmt({QStringLiteral("coast"), r, QStringLiteral("-Df"), QStringLiteral("-M"), QStringLiteral("-W")},
                {}, text, error))
        return false;
    ParseSegments(text, out.kueste, nullptr);
    if (!RunGmt({QStringLiteral("coast"), r, QStringLiteral("-Df"), QStringLiteral("-M"), QStringLiteral("-Ia")},
                {}, text, error))
        return false;
    ParseSegments(text, out.fluesse, &out.flussLevel);
    // A region without a single shoreline counts as an error too, so a chart entirely inland or at
    // sea cannot be made this way. Missing rivers are accepted.
    if (out.kueste.empty()) {
        if (error)
            *error = QStringLiteral("GMT lieferte keine Küstenlinien (fehlen die GSHHG-Daten?).");
        return false;
    }
    return true;
}

// Works on the whole chart at once and sets `indexed` only at the end, so a failed gmtselect run
// leaves it untouched. The steps build on each other: shoreline pixels bound the regions, regions
// give land and water, and the distance from land gives the depth bands.
bool ZeichneKarte(const ChartSet& set, const ChartDef& chart, const Projektion& proj,
                  const GeoLinien& linien, QImage& indexed, QString* error)
{
    const int w = chart.cols * kTile, h = chart.rows * kTile;
    // 8.82 m at 1:50 000 and 44.1 m at 1:250 000. Widths given in metres below are divided by
    // this.
    const double meterProPixel = chart.massstab * 25.4 / 144.0 / 1000.0;

    // 1. Shorelines as boundaries: 8-connected lines with both end pixels, so that no region
    //    of 4-connected pixels can slip through a line, not even at a sharp corner.
    std::vector<uint8_t> rand(size_t(w) * h, 0);
    // Segments that cross the edge are followed over their full length, so pixels outside have to
    // be ignored here.
    auto setze = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            rand[size_t(y) * w + x] = 1;
    };
    for (const auto& l : linien.kueste) {
        const QPolygonF poly = Projiziere(l, proj);
        for (int i = 0; i + 1 < poly.size(); ++i) {
            const double ax = poly[i].x(), ay = poly[i].y(), bx = poly[i + 1].x(), by = poly[i + 1].y();
            // Segments entirely beside the picture are skipped.
            if ((ax < -1 && bx < -1) || (ay < -1 && by < -1) || (ax > w + 1 && bx > w + 1)
                || (ay > h + 1 && by > h + 1))
                continue;
            int x0 = int(std::floor(ax)), y0 = int(std::floor(ay));
            const int x1 = int(std::floor(bx)), y1 = int(std::floor(by));
            const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
            const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
            // Bresenham's line with a negative dy. Both conditions below can hold in one turn,
            // which makes a diagonal step.
            int err = dx + dy;
            for (;;) {
                setze(x0, y0);
                if (x0 == x1 && y0 == y1)
                    break;
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
    }

    // 2. Regions between the shorelines; each region is land or water as a whole.
    std::vector<int32_t> label(size_t(w) * h, -1);
    std::vector<std::pair<int, int>> probe;  // most inland pixel of each region
    const std::vector<uint16_t> dRand = Abstand(rand, w, h);
    {
        std::vector<int32_t> stapel;
        // Flood fill with a stack of its own, since a region may hold millions of pixels (the
        // overview has 3584 x 3072) and recursion would go far too deep.
        for (int start = 0; start < w * h; ++start) {
            if (rand[size_t(start)] || label[size_t(start)] >= 0)
                continue;
            const int id = int(probe.size());
            int best = start;
            stapel.push_back(start);
            // Pixels are labelled when they are pushed, not when they are popped, so none enters
            // the stack twice.
            label[size_t(start)] = id;
            while (!stapel.empty()) {
                const int i = stapel.back();
                stapel.pop_back();
                // The pixel farthest from any shoreline represents the region. Close to a line,
                // rounding to pixels could put the tested point on the wrong side.
                if (dRand[size_t(i)] > dRand[size_t(best)])
                    best = i;
                const int x = i % w, y = i / w;
                const int nb[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                                   y + 1 < h ? i + w : -1};
                for (int n : nb) {
                    if (n >= 0 && !rand[size_t(n)] && label[size_t(n)] < 0) {
                        label[size_t(n)] = id;
                        stapel.push_back(n);
                    }
                }
            }
            // Appended once for each region, so the position in `probe` equals the region's id.
            probe.emplace_back(best % w, best / w);
        }
    }
    QByteArray eingabe;
    for (size_t i = 0; i < probe.size(); ++i) {
        // The half pixel moves the test point to the pixel's centre. The region number goes along
        // as a third column, by which the answers are matched, because gmtselect returns only the
        // points it keeps.
        const QPointF g = proj.toGeo(probe[i].first + 0.5, probe[i].second + 0.5);
        eingabe += QByteArray::number(g.x(), 'f', 8) + ' ' + QByteArray::number(g.y(), 'f', 8) + ' '
                   + QByteArray::number(qulonglong(i)) + '\n';
    }
    QByteArray nass;
    // Keeps points in the ocean, in lakes and in ponds on islands, and skips land and islands in
    // lakes. The resolution must be the one used in LadeGshhg, or points near the shore could be
    // judged by a different line.
    if (!RunGmt({QStringLiteral("gmtselect"), QStringLiteral("-Df"), QStringLiteral("-Nk/s/k/s/k"),
                 QStringLiteral("-R-180/180/-90/90")},
                eingabe, nass, error))
        return false;
    // A region counts as land unless gmtselect returns its point.
    std::vector<uint8_t> istWasser(probe.size(), 0);
    for (const QByteArray& raw : nass.split('\n')) {
        const QList<QByteArray> parts = raw.simplified().split(' ');
        if (parts.size() >= 3) {
            bool ok = false;
            const qulonglong id = parts[2].toULongLong(&ok);
            if (ok && id < istWasser.size())
                istWasser[size_t(id)] = 1;
        }
    }
    std::vector<uint8_t> land(size_t(w) * h);
    // The order of the two tests matters: shoreline pixels have the label -1, which must not be
    // used as an index. They count as land.
    for (size_t i = 0; i < land.size(); ++i)
        land[i] = rand[i] || !istWasser[size_t(label[i])];
    // Releases 4 bytes per pixel, 44 MB for the overview, before the next fields are allocated.
    label.clear();
    label.shrink_to_fit();

    // 3. Water shaded by its distance from land (GSHHG has no depths: a synthetic sounding).
    const std::vector<uint16_t> dLand = Abstand(land, w, h);
    std::vector<uint8_t> band(size_t(w) * h);
    // Upper limits of the first four bands; beyond the last one the water is deep. At 1:50 000 a
    // pixel 100 pixels from land has the distance value 300, which is 882 m, and falls into the
    // third band, kBand10.
    const double grenzenMeter[4] = {150.0, 400.0, 900.0, 1800.0};
    const uint8_t baender[5] = {kBand2, kBand5, kBand10, kBand20, kTief};
    for (size_t i = 0; i < band.size(); ++i) {
        if (land[i]) {
            band[i] = kLand;
            continue;
        }
        const double m = dLand[i] / 3.0 * meterProPixel;
        int b = 0;
        while (b < 4 && m >= grenzenMeter[b])
            ++b;
        band[i] = baender[b];
    }
    QImage bild(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* z = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            uint8_t f = band[i];
            // Depth lines are one pixel wide and lie where the right or lower neighbour belongs to
            // another water band. Borders with land are left out because the coastline is drawn
            // there later. The last row and column have no such neighbours to read.
            if (f != kLand && x + 1 < w && y + 1 < h) {
                const uint8_t r = band[i + 1], u = band[i + size_t(w)];
                if ((r != kLand && r != f) || (u != kLand && u != f))
                    f = kTiefenlinie;
            }
            z[x] = ToQRgb(f);
        }
    }
    band.clear();

    // 4. Lines and texts.
    QPainter p(&bild);
    // Smoothed edges would bring in mixed colours that are not in the palette.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    auto stift = [](int farbe, double breite) {
        QPen pen(QColor(ToQRgb(farbe)), breite);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    };
    // Canals and the waters of the demo geography that GSHHG lacks, over the charts' land (the
    // side waters, the network's Eider, the big locks' approaches), as water bands: first all
    // their banks, then all their water, so that the bands run into each other where they meet.
    struct Band {
        QPolygonF linie;
        double breite;  // pixels
    };
    std::vector<Band> wasserBaender;
    // Lines marked imLand are taken at their width in metres but at least 2 pixels, so that they
    // stay visible on the overview.
    for (const auto* liste : {&demogeo::Nebengewaesser(), &demogeo::Netzergaenzungen()})
        for (const demogeo::Gewaesser& g : *liste)
            if (g.imLand)
                wasserBaender.push_back({Projiziere(GeoLinie(g.linie), proj), std::max(2.0, g.breiteMeter / meterProPixel)});
    for (const demogeo::Schleuse& s : demogeo::Schleusen())
        if (!s.zufahrt.empty())
            wasserBaender.push_back({Projiziere(GeoLinie(s.zufahrt), proj), std::max(2.0, 45.0 / meterProPixel)});
    // Levels 8 and 9 are drawn as canals 150 m wide: 17 pixels at 1:50 000, 3.4 at 1:250 000.
    for (size_t i = 0; i < linien.fluesse.size(); ++i)
        if (linien.flussLevel[i] == 8 || linien.flussLevel[i] == 9)
            wasserBaender.push_back({Projiziere(linien.fluesse[i], proj), std::max(3.0, 150.0 / meterProPixel)});
    for (const Band& b : wasserBaender) {
        // Two pixels wider than the water drawn over it, which leaves one pixel of bank on each
        // side.
        p.setPen(stift(kKanalUfer, b.breite + 2.0));
        p.drawPolyline(b.linie);
    }
    for (const Band& b : wasserBaender) {
        p.setPen(stift(kBand5, b.breite));
        p.drawPolyline(b.linie);
    }
    // Rivers. Level 1 rivers are double-lined rivers (river lakes, as polygons).
    for (size_t i = 0; i < linien.fluesse.size(); ++i) {
        const int level = linien.flussLevel[i];
        const QPolygonF poly = Projiziere(linien.fluesse[i], proj);
        if (level == 1) {
            p.setPen(stift(kFluss, 1));
            p.setBrush(QColor(ToQRgb(kBand2)));
            p.drawPolygon(poly);
            p.setBrush(Qt::NoBrush);
        } else if (level <= 5) {
            // 40 m, limited to 1 to 6 pixels: 4.5 at 1:50 000, 1 at 1:250 000 and 6 at 1:25 000.
            // Level 0, a segment without a readable level, is drawn this way too; levels 6, 7 and
            // above 9 are not drawn in this loop.
            p.setPen(stift(kFluss, std::clamp(40.0 / meterProPixel, 1.0, 6.0)));
            p.drawPolyline(poly);
        }
    }
    // Drawn after the water bands, so that the coastline stays visible where they cross it.
    p.setPen(stift(kKueste, chart.massstab <= 50000 ? 2 : 1));
    for (const auto& l : linien.kueste)
        p.drawPolyline(Projiziere(l, proj));

    // Graticule (geographic charts) or kilometre grid (grid charts), labelled at the edges.
    QFont netzFont(QStringLiteral("DejaVu Sans"));
    netzFont.setPixelSize(chart.massstab <= 50000 ? 22 : 18);
    netzFont.setStyleStrategy(QFont::NoAntialias);
    p.setFont(netzFont);
    if (!chart.linear) {
        const double schrittLg = chart.massstab <= 50000 ? 5.0 / 60.0 : 15.0 / 60.0;
        const double schrittBg = chart.massstab <= 50000 ? 2.0 / 60.0 : 10.0 / 60.0;
        // Starts at the first multiple of the step inside the chart. The small subtraction keeps a
        // line that lies on the edge: for 9.50 degrees and 5 minutes the quotient is 114, and a
        // rounding error just above it would otherwise skip to 115.
        for (double lg = std::ceil(chart.olX / schrittLg - 1e-9) * schrittLg; lg <= chart.urX; lg += schrittLg) {
            // On a Mercator chart meridians are vertical and parallels horizontal, so one
            // projected point fixes the whole line.
            const double x = proj.toPixel(lg, chart.olY).x();
            p.setPen(stift(kNetz, 1));
            p.drawLine(QPointF(x, 0), QPointF(x, h));
            p.setPen(stift(kSchrift, 1));
            p.drawText(QPointF(x + 4, h - 8), GradText(lg, false));
        }
        for (double bg = std::ceil(chart.urY / schrittBg - 1e-9) * schrittBg; bg <= chart.olY; bg += schrittBg) {
            const double y = proj.toPixel(chart.olX, bg).y();
            p.setPen(stift(kNetz, 1));
            p.drawLine(QPointF(0, y), QPointF(w, y));
            p.setPen(stift(kSchrift, 1));
            p.drawText(QPointF(6, y - 6), GradText(bg, true));
        }
    } else {
        // The grid is parallel to the picture's edges, so the calibration alone gives the pixel
        // position and no transformation is needed. Labels are in kilometres: 3538000 m reads "R
        // 3538".
        for (double e = std::ceil(chart.olX / 1000.0) * 1000.0; e <= chart.urX; e += 1000.0) {
            const double x = (e - chart.olX) / chart.gradProPixelWO;
            p.setPen(stift(kNetz, 1));
            p.drawLine(QPointF(x, 0), QPointF(x, h));
            p.setPen(stift(kSchrift, 1));
            p.drawText(QPointF(x + 4, h - 8), QStringLiteral("R %1").arg(qint64(e / 1000.0)));
        }
        for (double n = std::ceil(chart.urY / 1000.0) * 1000.0; n <= chart.olY; n += 1000.0) {
            const double y = (chart.olY - n) / chart.konstKO;
            p.setPen(stift(kNetz, 1));
            p.drawLine(QPointF(0, y), QPointF(w, y));
            p.setPen(stift(kSchrift, 1));
            p.drawText(QPointF(6, y - 6), QStringLiteral("H %1").arg(qint64(n / 1000.0)));
        }
    }

    // Place names.
    QFont ortFont(QStringLiteral("DejaVu Sans"));
    ortFont.setPixelSize(chart.massstab <= 50000 ? 34 : 24);
    ortFont.setBold(true);
    ortFont.setStyleStrategy(QFont::NoAntialias);
    QFont wasserFont = ortFont;
    wasserFont.setBold(false);
    wasserFont.setItalic(true);
    // Joins three sources in one list: the table above, the places of the demo geography and, on
    // detailed charts, the side waters. The names are only pointed to.
    std::vector<Ortsname> namen(std::begin(kOrte), std::end(kOrte));
    for (const demogeo::Ort& o : demogeo::Orte())
        namen.push_back({o.name, o.lage.lg, o.lage.bg, true});
    // The side waters' names on the detailed charts, at the middle of their lines.
    if (chart.massstab <= 50000)
        for (const demogeo::Gewaesser& g : demogeo::Nebengewaesser()) {
            const demogeo::Linie l(g.linie);
            const demogeo::Punkt m = l.punktBei(l.laenge() / 2);
            namen.push_back({g.name, m.lg, m.bg, false});
        }
    for (const Ortsname& o : namen) {
        const QPointF q = proj.toPixel(o.lg, o.bg);
        // Decided by the place itself, not by its text, so a name near the edge may be cut off.
        if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
            continue;
        const QString text = QString::fromUtf8(o.name);
        if (o.ort) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(ToQRgb(kOrt)));
            p.drawRect(QRectF(q.x() - 5, q.y() - 5, 10, 10));
            p.setBrush(Qt::NoBrush);
            p.setFont(ortFont);
            p.setPen(stift(kOrt, 1));
            p.drawText(QPointF(q.x() + 10, q.y() - 8), text);
        } else {
            p.setFont(wasserFont);
            p.setPen(stift(kFluss, 1));
            p.drawText(QPointF(q.x(), q.y()), text);
        }
    }

    // Title and the frame.
    QFont titelFont(QStringLiteral("DejaVu Sans"));
    titelFont.setPixelSize(26);
    titelFont.setBold(true);
    titelFont.setStyleStrategy(QFont::NoAntialias);
    p.setFont(titelFont);
    // The German locale groups the digits, as in "1 : 50.000".
    const QString titel = QStringLiteral("%1  1 : %2").arg(chart.name, QLocale(QLocale::German).toString(chart.massstab));
    const QString hinweis = QStringLiteral("Demokarte %1 – nicht zur Navigation").arg(set.kennung);
    const QRectF box(30, 30, 640, 84);
    p.setPen(stift(kRahmen, 2));
    p.setBrush(QColor(ToQRgb(kTitel)));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    p.setPen(stift(kSchrift, 1));
    p.drawText(QPointF(44, 66), titel);
    titelFont.setBold(false);
    titelFont.setPixelSize(20);
    p.setFont(titelFont);
    p.drawText(QPointF(44, 100), hinweis);
    p.setPen(stift(kRahmen, 3));
    // The pen is 3 pixels wide, so a rectangle set in by one pixel reaches the outermost ones.
    p.drawRect(QRectF(1, 1, w - 3, h - 3));
    p.end();

    // 5. Back to palette indices (every colour drawn is a palette colour; anything else takes
    //    the nearest one).
    indexed = QImage(w, h, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < kAnzahlFarben; ++i)
        table << ToQRgb(i);
    indexed.setColorTable(table);
    // Filled with the palette colours first, so those map straight to their index. Any other
    // colour is compared with the palette once and then remembered.
    QHash<QRgb, uint8_t> cache;
    for (int i = 0; i < kAnzahlFarben; ++i)
        cache.insert(table[i] | 0xff000000u, uint8_t(i));
    for (int y = 0; y < h; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        uchar* d = indexed.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // The top byte is set here as in the keys above, so that only red, green and blue
            // decide.
            const QRgb c = s[x] | 0xff000000u;
            auto it = cache.constFind(c);
            if (it == cache.constEnd()) {
                int best = 0, bestD = std::numeric_limits<int>::max();
                for (int i = 0; i < kAnzahlFarben; ++i) {
                    const int dr = qRed(c) - kTag[i].r, dg = qGreen(c) - kTag[i].g, db = qBlue(c) - kTag[i].b;
                    // Squared distance in RGB; on a tie the lower index wins.
                    const int dd = dr * dr + dg * dg + db * db;
                    if (dd < bestD) {
                        bestD = dd;
                        best = i;
                    }
                }
                it = cache.insert(c, uint8_t(best));
            }
            d[x] = it.value();
        }
    }
    return true;
}

namespace {

// Replaces an existing file. A short write is reported like a failed open.
bool SchreibeDatei(const QString& path, const std::vector<uint8_t>& bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        if (error)
            *error = QStringLiteral("Datei kann nicht geschrieben werden: ") + path;
        return false;
    }
    return true;
}

std::vector<uint8_t> LeseDatei(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty vector and no message; the caller notices when the bitmap
    // does not parse.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}

// An 8-bit uncompressed bitmap file (rows bottom-up) of an indexed picture.
std::vector<uint8_t> Bmp8(const QImage& img)
{
    const int w = img.width(), h = img.height();
    // Bytes per row including the padding that bitmap rows need. The padding stays zero, as only
    // `w` bytes are copied per row.
    const int64_t rb = tiles::rowBytes8(w);
    std::vector<uint8_t> pixels(size_t(rb * h), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[size_t((h - 1 - y) * rb)], img.constScanLine(y), size_t(w));
    tiles::BmpInfoHeader info;
    info.width = w;
    info.height = h;
    info.bitCount = 8;
    info.compression = tiles::kCompressionNone;
    info.imageSize = uint32_t(pixels.size());
    info.xPelsPerMeter = info.yPelsPerMeter = 5669;  // 144 pixels per inch
    // Has to match the number of entries in the table, which Palette builds from the same
    // constant.
    info.clrUsed = kAnzahlFarben;
    const std::vector<uint8_t> table = Tagespalette();
    return tiles::buildBmpFile(info, table, pixels);
}

// The placeholder picture for a field without charts: grey hatching with a note.
QImage NotilePicture()
{
    // Drawn in RGB with three palette colours only and then turned into indices, so that Bmp8 can
    // add the usual day palette.
    QImage rgb(kTile, kTile, QImage::Format_RGB32);
    rgb.fill(ToQRgb(kNotile1));
    QPainter p(&rgb);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(ToQRgb(kNotile2)), 3));
    // Starts one tile width to the left, because the lines rise to the right at 45 degrees and
    // would otherwise leave the upper left half empty.
    for (int i = -kTile; i < kTile; i += 32)
        p.drawLine(i, kTile, i + kTile, 0);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(ToQRgb(kSchrift)));
    p.drawText(QRect(0, 0, kTile, kTile), Qt::AlignCenter, QStringLiteral("Keine Karte"));
    p.end();
    QImage idx(kTile, kTile, QImage::Format_Indexed8);
    for (int y = 0; y < kTile; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* d = idx.scanLine(y);
        // Whatever is neither of the two greys belongs to the text.
        for (int x = 0; x < kTile; ++x)
            d[x] = (s[x] & 0xffffff) == (ToQRgb(kNotile1) & 0xffffff)   ? uchar(kNotile1)
                   : (s[x] & 0xffffff) == (ToQRgb(kNotile2) & 0xffffff) ? uchar(kNotile2)
                                                                         : uchar(kSchrift);
    }
    return idx;
}

// Writes one complete set into `ordner`. An empty `q2Ordner` or `vorschau` switches off the extra
// tiles or the previews. The first failure ends the run; files written so far stay, but no
// database is made.
bool SchreibeKartensatz(const ChartSet& set, const QString& ordner, const QString& q2Ordner,
                        const QString& vorschau, QString* error)
{
    const QString kachelOrdner = ordner + QStringLiteral("/DizaD");
    QDir().mkpath(kachelOrdner);
    QTemporaryDir arbeit;
    const tiles::TileHeaderCipher cipher(tiles::defaultTileKey());

    clsGeoTransform geo;
    geo.Init();

    for (const ChartDef& c : set.charts) {
        Projektion proj;
        if (!c.linear) {
            // For Mercator charts KonstKO is in millimetres per meridional part; this converts it
            // to pixels per part at 144 dots per inch.
            const double ppm = c.konstKO * 144.0 / 25.4;
            // The same formula as MeridionalParts in DemoLayout.cpp. If the two differed, the
            // drawing would no longer fit the tiles' coordinates.
            auto m = [](double lat) {
                return std::log(std::tan((45.0 + lat / 2.0) * kPi / 180.0)) * 21600.0 / (2.0 * kPi);
            };
            const double mOL = m(c.olY);
            proj.toPixel = [c, ppm, m, mOL](double lg, double bg) {
                return QPointF((lg - c.olX) / c.gradProPixelWO, (mOL - m(bg)) * ppm);
            };
            // Exact inverse of toPixel. ZeichneKarte needs it to place the regions' test points,
            // and the corners below use it too.
            proj.toGeo = [c, ppm, mOL](double x, double y) {
                const double mm = mOL - y / ppm;
                const double bg = 2.0 * (std::atan(std::exp(mm * 2.0 * kPi / 21600.0)) * 180.0 / kPi - 45.0);
                return QPointF(c.olX + x * c.gradProPixelWO, bg);
            };
        } else {
            const short sys = set.systemCode, dat = set.datumCode;
            // The chart is copied but `geo` is captured by reference, so this projection must not
            // outlive the function.
            proj.toPixel = [c, &geo, sys, dat](double lg, double bg) {
                double e = 0, n = 0;
                geo.transform(lg, bg, clsGeoTransform::kGeographic, clsGeoTransform::kWGS84, e, n, sys, dat);
                return QPointF((e - c.olX) / c.gradProPixelWO, (c.olY - n) / c.konstKO);
            };
            proj.toGeo = [c, &geo, sys, dat](double x, double y) {
                double lg = 0, bg = 0;
                geo.transform(c.olX + x * c.gradProPixelWO, c.olY - y * c.konstKO, sys, dat, lg, bg,
                              clsGeoTransform::kGeographic, clsGeoTransform::kWGS84);
                return QPointF(lg, bg);
            };
        }
        // Region of the chart in degrees, with a margin.
        double west = 1e9, ost = -1e9, sued = 1e9, nord = -1e9;
        // All four corners are needed: on the Gauss-Krüger grid the edges are not parallel to
        // meridians and parallels, so two opposite corners would not give the full range.
        for (const QPointF& ecke : {QPointF(0, 0), QPointF(c.cols * kTile, 0), QPointF(0, c.rows * kTile),
                                    QPointF(c.cols * kTile, c.rows * kTile)}) {
            const QPointF g = proj.toGeo(ecke.x(), ecke.y());
            west = std::min(west, g.x());
            ost = std::max(ost, g.x());
            sued = std::min(sued, g.y());
            nord = std::max(nord, g.y());
        }
        GeoLinien linien;
        // The margin of 0.05 degrees, about 5.5 km in latitude, makes shorelines run on past the
        // picture's edge, so that they separate the regions right up to it.
        if (!LadeGshhg(west - 0.05, ost + 0.05, sued - 0.05, nord + 0.05, linien, error))
            return false;
        QImage idx;
        if (!ZeichneKarte(set, c, proj, linien, idx, error))
            return false;
        if (!vorschau.isEmpty()) {
            QDir().mkpath(vorschau);
            idx.convertToFormat(QImage::Format_RGB32)
                .scaledToWidth(1400, Qt::SmoothTransformation)
                .save(vorschau + QLatin1Char('/') + c.datei + QStringLiteral(".png"));
        }
        // The whole chart as a bitmap, cut into its tiles.
        const QString ganz = arbeit.filePath(c.datei + QStringLiteral(".bmp"));
        if (!SchreibeDatei(ganz, Bmp8(idx), error))
            return false;
        int32_t bw = 0, bh = 0, spalten = 0, zeilen = 0;
        // The pieces are picked up below from the work folder under the names in TileDef, so both
        // sides must number rows and columns alike. The check of the counts catches a grid that
        // differs from the layout.
        const int32_t rc = BitmapZerlegen(ganz.toLocal8Bit().constData(), kTile, kTile, &bw, &bh, &spalten, &zeilen);
        if (rc != 0 || spalten != c.cols || zeilen != c.rows) {
            if (error)
                *error = QStringLiteral("Zerlegen von %1 fehlgeschlagen (%2)").arg(c.datei).arg(rc);
            return false;
        }
        for (const TileDef& t : set.tiles) {
            // Charts are told apart by their code here, so codes must be unique within a set.
            if (set.charts[size_t(t.chart)].datei != c.datei)
                continue;
            const QString roh = arbeit.filePath(t.kartenName);
            const QString rle = arbeit.filePath(t.kartenName + QStringLiteral(".rle"));
            // The cut piece is run-length coded into a second file, and that one is parsed and
            // encoded as a tile.
            if (BmpToRle(roh.toLocal8Bit().constData(), rle.toLocal8Bit().constData()) != 0) {
                if (error)
                    *error = QStringLiteral("Lauflängenkodierung von %1 fehlgeschlagen").arg(t.kartenName);
                return false;
            }
            tiles::BmpFile bmp;
            const std::vector<uint8_t> bytes = LeseDatei(rle);
            if (!tiles::parseBmpFile(bytes, bmp)) {
                if (error)
                    *error = QStringLiteral("Kachel %1 nicht lesbar").arg(t.kartenName);
                return false;
            }
            const std::vector<uint8_t> kachel = tiles::encodeTileFromBmp(c.kind, bmp, cipher);
            if (kachel.empty() || !SchreibeDatei(kachelOrdner + QLatin1Char('/') + t.kartenName, kachel, error)) {
                // A failed write has already left its reason in `error`; only a failed encoding
                // still needs one. This relies on `error` being empty on entry.
                if (error && error->isEmpty())
                    *error = QStringLiteral("Kachel %1 nicht kodierbar").arg(t.kartenName);
                return false;
            }
            // A few tiles also as "Q2" for the picture loader's and the installation's tests.
            if (!q2Ordner.isEmpty()
                && (t.kartenName == QStringLiteral("UEB250.0303") || t.kartenName == QStringLiteral("UEB250.0304")
                    || t.kartenName == QStringLiteral("RDS050.0103"))) {
                // The same picture encoded as Q2, whatever kind its chart uses. The copies go to a
                // separate folder and leave the set itself unchanged.
                const std::vector<uint8_t> q2 = tiles::encodeTileFromBmp(tiles::TileKind::Q2, bmp, cipher);
                if (q2.empty() || !SchreibeDatei(q2Ordner + QLatin1Char('/') + t.kartenName, q2, error))
                    return false;
            }
            QFile::remove(roh);
            QFile::remove(rle);
        }
        QFile::remove(ganz);
    }

    // Palettes and the placeholder picture.
    for (const QString& o : {kachelOrdner, q2Ordner}) {
        if (o.isEmpty())
            continue;
        // DIZAD.QGP holds the day colours, DIZAD1.QGP the night colours. Both fit the same tiles
        // because only the palette differs, not the pixel values.
        if (!SchreibeDatei(o + QStringLiteral("/DIZAD.QGP"), tiles::encodePaletteFile(Tagespalette()), error)
            || !SchreibeDatei(o + QStringLiteral("/DIZAD1.QGP"), tiles::encodePaletteFile(Nachtpalette()), error))
            return false;
    }
    if (!SchreibeDatei(kachelOrdner + QStringLiteral("/Notile.bmp"), Bmp8(NotilePicture()), error))
        return false;

    // The database last: its presence says that the chart set is complete.
    const QString db = ordner + QStringLiteral("/zrm3.mdb");
    // WriteChartDatabase expects that no file exists at this path.
    QFile::remove(db);
    return WriteChartDatabase(set, db, error);
}

}  // namespace

// The Mercator set goes into the output folder itself, the Gauss-Krüger set into "gk" and the Q2
// copies into "q2". An existing folder is reused, and files of the same name are overwritten.
bool GenerateDemoData(const GenerateOptions& options, QString* error)
{
    const QString out = QDir(options.outputFolder).absolutePath();
    if (!QDir().mkpath(out)) {
        if (error)
            *error = QStringLiteral("Ordner kann nicht angelegt werden: ") + out;
        return false;
    }
    // The databases go first so that a half-made output never counts as complete.
    QFile::remove(out + QStringLiteral("/zrm3.mdb"));
    QFile::remove(out + QStringLiteral("/gk/zrm3.mdb"));
    const QString q2 = out + QStringLiteral("/q2");
    QDir().mkpath(q2);
    QDir().mkpath(out + QStringLiteral("/gk"));
    const QString vorschau = options.previews ? out + QStringLiteral("/vorschau") : QString();
    // The && makes the order count: the main set is written only after the Gauss-Krüger set has
    // succeeded, so zrm3.mdb in the output folder means that both are complete.
    return SchreibeKartensatz(GaussKruegerSet(), out + QStringLiteral("/gk"), QString(), vorschau, error)
           && SchreibeKartensatz(MercatorSet(), out, q2, vorschau, error);
}

}  // namespace demo
