// picturegen: draws the program's pictures.
//
//   picturegen <data/pictures folder> [--sheet <contact-sheet.png>]
//
// Reads <folder>/pictures.tsv (number, width, height, motif, description) and writes
//   <folder>/table/<number>.png   every picture of the numbered picture table,
//   <folder>/icon101.png          the 32 x 32 window icon,
//   <folder>/Bilder/*.bmp         the plain pictures of the program's picture folder,
//   <folder>/chartimport/Hintergrund.png  the installation's built-in background,
// and, with --sheet, a contact sheet of all of them for a look at the whole set.
#include "Symbols.h"
#include "Zeichen.h"

#include "support/DateiErsatz.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <vector>

using namespace picturegen;

namespace {

struct Entry {
    int number = 0;
    int width = 0;
    int height = 0;
    QString motif;
    QString description;
};

const QColor kNavy(0, 13, 132);
const QColor kPaper(248, 246, 236);

std::vector<Entry> readTable(const QString& file, QString& error)
{
    std::vector<Entry> entries;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + file;
        return entries;
    }
    int lineNo = 0;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = raw.split(QLatin1Char('\t'));
        Entry e;
        bool ok1 = false, ok2 = false, ok3 = false;
        if (cols.size() >= 4) {
            e.number = cols[0].toInt(&ok1);
            e.width = cols[1].toInt(&ok2);
            e.height = cols[2].toInt(&ok3);
            e.motif = cols[3].trimmed();
            e.description = cols.size() > 4 ? cols[4].trimmed() : QString();
        }
        if (!ok1 || !ok2 || !ok3 || e.width <= 0 || e.height <= 0 || e.width > 2000 || e.height > 2000) {
            error = QStringLiteral("%1:%2: bad line").arg(file).arg(lineNo);
            return {};
        }
        entries.push_back(e);
    }
    return entries;
}

// ---- pages of the picture folder --------------------------------------------------------

QImage page(int w, int h, const QString& title)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, w, 44), kNavy);
    fitText(p, QRectF(12, 4, w - 24, 36), title, Qt::white);
    return img;
}

void tableRows(QPainter& p, const QRectF& area, const QStringList& header,
               const std::vector<QStringList>& rows)
{
    const int n = int(rows.size()) + 1;
    const double rh = area.height() / n;
    const double cw = area.width() / header.size();
    for (int r = 0; r < n; ++r) {
        const QRectF row(area.left(), area.top() + r * rh, area.width(), rh);
        p.fillRect(row, r == 0 ? QColor(105, 163, 241) : (r % 2 ? QColor(255, 255, 255) : QColor(232, 238, 250)));
        const QStringList& cells = r == 0 ? header : rows[r - 1];
        for (int c = 0; c < cells.size(); ++c)
            fitText(p, QRectF(area.left() + c * cw + 4, row.top() + 2, cw - 8, rh - 4), cells[c],
                    r == 0 ? Qt::white : kNavy, r == 0);
    }
    p.setPen(QPen(QColor(49, 106, 197), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
}

void seaChart(QPainter& p, const QRectF& r)
{
    p.fillRect(r, QColor(250, 240, 200));
    QPainterPath sea;
    sea.moveTo(r.left() + r.width() * 0.35, r.top());
    sea.cubicTo(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.4),
                QPointF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.6),
                QPointF(r.left(), r.top() + r.height() * 0.7));
    sea.lineTo(r.bottomLeft());
    sea.lineTo(r.bottomRight());
    sea.lineTo(r.topRight());
    sea.closeSubpath();
    p.setPen(QPen(QColor(60, 120, 180), 2));
    p.setBrush(QColor(170, 210, 240));
    p.drawPath(sea);
}

QImage drawWindzeig()
{
    // The wind instrument stretches the dial over its whole face (width x 1.56) and turns its
    // pointer about (width / 2, height / 3.334): the dial sits there, the values below it.
    QImage img(200, 312, QImage::Format_RGB32);
    img.fill(QColor(64, 64, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(100, 312 / 3.334);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 80));
    p.drawEllipse(c, 92, 92);
    p.setBrush(QColor(200, 30, 30));
    p.drawPie(QRectF(c.x() - 88, c.y() - 88, 176, 176), 90 * 16 + 20 * 16, 40 * 16);
    p.setBrush(QColor(30, 160, 40));
    p.drawPie(QRectF(c.x() - 88, c.y() - 88, 176, 176), 90 * 16 - 60 * 16, 40 * 16);
    p.setBrush(QColor(20, 20, 25));
    p.drawEllipse(c, 74, 74);
    for (int a = 0; a < 360; a += 10) {
        const double rad = qDegreesToRadians(double(a));
        const QPointF d(std::sin(rad), -std::cos(rad));
        p.setPen(QPen(Qt::white, a % 30 ? 1 : 2));
        p.drawLine(c + d * 74, c + d * (a % 30 ? 66 : 60));
        if (a % 30 == 0) {
            const int shown = a <= 180 ? a : 360 - a;
            fitText(p, QRectF(c.x() + d.x() * 48 - 11, c.y() + d.y() * 48 - 7, 22, 14), QString::number(shown), Qt::white, false);
        }
    }
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(90, 90, 100));
    p.drawPolygon(QPolygonF{QPointF(c.x(), c.y() - 34), QPointF(c.x() + 11, c.y() - 4), QPointF(c.x() + 8, c.y() + 30),
                            QPointF(c.x() - 8, c.y() + 30), QPointF(c.x() - 11, c.y() - 4)});
    // The value field below the dial.
    p.setPen(QPen(QColor(150, 150, 90), 1));
    p.setBrush(QColor(40, 40, 0));
    p.drawRoundedRect(QRectF(58, 118, 84, 188), 6, 6);
    return img;
}

QImage drawAblage()
{
    QImage img(150, 40, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 150, 0);
    g.setColorAt(0.0, QColor(200, 30, 30));
    g.setColorAt(0.45, QColor(255, 230, 230));
    g.setColorAt(0.5, Qt::white);
    g.setColorAt(0.55, QColor(230, 255, 230));
    g.setColorAt(1.0, QColor(30, 160, 40));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i <= 10; ++i) {
        const int x = 5 + i * 14;
        p.drawLine(x, 40, x, i == 5 ? 22 : 32);
    }
    fitText(p, QRectF(3, 2, 30, 16), QStringLiteral("BB"), Qt::white);
    fitText(p, QRectF(117, 2, 30, 16), QStringLiteral("SB"), Qt::white);
    p.drawRect(0, 0, 149, 39);
    return img;
}

QImage drawTitel()
{
    QImage img(480, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0.0, QColor(136, 161, 212));
    sky.setColorAt(0.55, QColor(220, 230, 245));
    sky.setColorAt(0.56, QColor(40, 90, 160));
    sky.setColorAt(1.0, QColor(10, 40, 100));
    p.fillRect(img.rect(), sky);
    p.setPen(QPen(QColor(200, 220, 250), 2));
    for (int row = 0; row < 5; ++row) {
        QPainterPath wave;
        const double y = 185 + row * 22;
        wave.moveTo(0, y);
        for (int x = 0; x <= 480; x += 40)
            wave.quadTo(x + 20, y - 8, x + 40, y);
        p.drawPath(wave);
    }
    // yacht
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF{QPointF(300, 160), QPointF(420, 160), QPointF(400, 178), QPointF(318, 178)});
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{QPointF(360, 40), QPointF(360, 155), QPointF(305, 155)});
    p.drawPolygon(QPolygonF{QPointF(366, 55), QPointF(366, 155), QPointF(412, 155)});
    fitText(p, QRectF(20, 30, 270, 60), QStringLiteral("Kanal Wavelore"), kNavy);
    fitText(p, QRectF(20, 92, 270, 28), QStringLiteral("Navigation auf Binnen- und Küstengewässern"), kNavy, false);
    return img;
}

QImage drawKompass()
{
    QImage img(175, 170, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(88, 84);
    p.setPen(QPen(kNavy, 2));
    p.setBrush(QColor(240, 244, 252));
    p.drawEllipse(c, 80, 80);
    for (int a = 0; a < 360; a += 10) {
        const double rad = qDegreesToRadians(double(a));
        const QPointF d(std::sin(rad), -std::cos(rad));
        p.setPen(QPen(kNavy, a % 90 ? 1 : 2));
        p.drawLine(c + d * 80, c + d * (a % 30 ? 74 : 68));
    }
    const char* names[] = {"N", "O", "S", "W"};
    for (int i = 0; i < 4; ++i) {
        const double rad = qDegreesToRadians(90.0 * i);
        const QPointF d(std::sin(rad), -std::cos(rad));
        fitText(p, QRectF(c.x() + d.x() * 57 - 9, c.y() + d.y() * 57 - 9, 18, 18), QLatin1String(names[i]),
                i == 0 ? QColor(200, 20, 20) : kNavy);
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? QColor(200, 20, 20) : kNavy);
        p.save();
        p.translate(c);
        p.rotate(90.0 * i);
        p.drawPolygon(QPolygonF{QPointF(0, -46), QPointF(7, 0), QPointF(0, 6), QPointF(-7, 0)});
        p.restore();
    }
    return img;
}

QImage drawHint(const QString& title, const QString& line, const QString& symbol)
{
    QImage img = page(400, 300, title);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawSymbol(p, QRectF(110, 60, 180, 170), symbol);
    fitText(p, QRectF(16, 240, 368, 44), line, kNavy, false);
    return img;
}

// The built-in background of the chart-set installation (800 x 600): sea and sky, a stack of
// charts and the name of the step.
QImage drawInstallationsHintergrund()
{
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0.0, QColor(136, 161, 212));
    sky.setColorAt(0.5, QColor(220, 230, 245));
    sky.setColorAt(0.51, QColor(40, 90, 160));
    sky.setColorAt(1.0, QColor(10, 40, 100));
    p.fillRect(img.rect(), sky);
    p.setPen(QPen(QColor(200, 220, 250), 2));
    for (int row = 0; row < 9; ++row) {
        QPainterPath wave;
        const double y = 330 + row * 30;
        wave.moveTo(0, y);
        for (int x = 0; x <= 800; x += 50)
            wave.quadTo(x + 25, y - 9, x + 50, y);
        p.drawPath(wave);
    }
    drawSymbol(p, QRectF(500, 250, 240, 240), QStringLiteral("chart_stack"));
    p.fillRect(QRect(0, 520, 800, 80), kNavy);
    fitText(p, QRectF(20, 530, 760, 60), QStringLiteral("Kartensatz-Installation"), Qt::white);
    return img;
}

QImage drawBuoyPage(int w, int h, const QString& title)
{
    QImage img = page(w, h, title);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QStringList names = TonnenUndFeuer();
    const std::vector<Zelle> cells = ZeichenSeitenRaster(w, h);
    for (int i = 0; i < names.size() && i < int(cells.size()); ++i) {
        p.setPen(QPen(QColor(180, 190, 210), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cells[i].bild);
        ZeichneZeichen(p, cells[i].bild, names[i]);
        fitText(p, cells[i].beschriftung, names[i], kNavy, false);
    }
    return img;
}

QImage drawSignPage(int w, int h, const QString& title, bool blue)
{
    QImage img = page(w, h, title);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QStringList names = blue ? HinweisZeichen() : VerbotsUndGebotsZeichen();
    const std::vector<Zelle> cells = ZeichenSeitenRaster(w, h);
    for (int i = 0; i < names.size() && i < int(cells.size()); ++i) {
        ZeichneZeichen(p, cells[i].bild, names[i]);
        fitText(p, cells[i].beschriftung, names[i], kNavy, false);
    }
    return img;
}

QImage drawTablePage(int w, int h, const QString& title, const QStringList& header,
                     const std::vector<QStringList>& rows)
{
    QImage img = page(w, h, title);
    QPainter p(&img);
    tableRows(p, QRectF(20, 60, w - 40, h - 80), header, rows);
    return img;
}

QImage drawChartPage(int w, int h, const QString& title, int kind)
{
    QImage img = page(w, h, title);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(20, 60, w - 40, h - 80);
    seaChart(p, area);
    p.setClipRect(area);
    if (kind == 0) {  // traffic separation: two lanes with a zone between
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 80, 200, 90));
        p.drawRect(QRectF(area.left(), area.center().y() - 12, area.width(), 24));
        for (int i = 0; i < 5; ++i) {
            const double x = area.left() + 40 + i * area.width() / 5;
            drawSymbol(p, QRectF(x, area.center().y() - 70, 60, 40), QStringLiteral("arrow_e"));
            drawSymbol(p, QRectF(x, area.center().y() + 30, 60, 40), QStringLiteral("arrow_w"));
        }
    } else if (kind == 1 || kind == 2) {  // warning areas
        p.setPen(QPen(QColor(200, 20, 20), 2, Qt::DashLine));
        p.setBrush(QBrush(QColor(200, 20, 20, 120), Qt::BDiagPattern));
        p.drawEllipse(QRectF(area.left() + area.width() * (kind == 1 ? 0.45 : 0.2), area.top() + 40, area.width() * 0.35, area.height() * 0.45));
        fitText(p, QRectF(area.left() + 10, area.bottom() - 40, area.width() - 20, 30),
                kind == 1 ? QStringLiteral("Warngebiete, Seite 1") : QStringLiteral("Warngebiete, Seite 2"), QColor(200, 20, 20));
    } else if (kind == 3) {  // fishing
        p.setPen(QPen(QColor(120, 80, 30), 1));
        p.setBrush(QBrush(QColor(120, 80, 30, 150), Qt::CrossPattern));
        p.drawRect(QRectF(area.left() + area.width() * 0.5, area.top() + 60, area.width() * 0.35, area.height() * 0.5));
        QPainterPath fish;
        const QPointF c(area.left() + area.width() * 0.67, area.top() + area.height() * 0.35);
        fish.addEllipse(c, 40, 18);
        fish.moveTo(c + QPointF(38, 0));
        fish.lineTo(c + QPointF(62, -16));
        fish.lineTo(c + QPointF(62, 16));
        fish.closeSubpath();
        p.setBrush(QColor(60, 90, 140));
        p.drawPath(fish);
    } else if (kind == 4) {  // weather map
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(Qt::NoBrush);
        for (int r = 40; r <= 200; r += 40)
            p.drawEllipse(QPointF(area.left() + area.width() * 0.3, area.top() + area.height() * 0.45), r * 1.3, r);
        fitText(p, QRectF(area.left() + area.width() * 0.3 - 20, area.top() + area.height() * 0.45 - 20, 40, 40), QStringLiteral("H"), QColor(0, 60, 200));
        fitText(p, QRectF(area.right() - 120, area.top() + 30, 40, 40), QStringLiteral("T"), QColor(200, 20, 20));
    } else {  // radio stations
        const QPointF pts[] = {{0.3, 0.3}, {0.55, 0.5}, {0.75, 0.25}, {0.45, 0.75}};
        for (const QPointF& f : pts) {
            const QPointF c(area.left() + f.x() * area.width(), area.top() + f.y() * area.height());
            p.setPen(QPen(QColor(200, 20, 20), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 14, 14);
            p.drawEllipse(c, 26, 26);
            p.setBrush(QColor(200, 20, 20));
            p.drawEllipse(c, 5, 5);
        }
        fitText(p, QRectF(area.left() + 10, area.bottom() - 40, area.width() - 20, 30),
                kind == 5 ? QStringLiteral("Sendezeiten 11:00 - 24:00") : QStringLiteral("Sendezeiten 00:00 - 11:00"), kNavy);
    }
    return img;
}

QImage drawFlagsPage()
{
    QImage img = page(640, 480, QStringLiteral("Signalflaggen"));
    QPainter p(&img);
    const std::vector<Zelle> cells = FlaggenSeitenRaster(640, 480);
    for (int i = 0; i < int(cells.size()); ++i) {
        ZeichneFlagge(p, cells[i].bild, QChar('A' + i));
        fitText(p, cells[i].beschriftung, QString(QChar('A' + i)), kNavy, false);
    }
    return img;
}

QImage drawImagesPage(int w, int h, const QString& title, const std::vector<std::pair<QImage, QString>>& items, int cols)
{
    QImage img = page(w, h, title);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    std::vector<QSizeF> sizes;
    for (const auto& item : items)
        sizes.push_back(item.first.size());
    const std::vector<Zelle> cells = BilderSeitenRaster(w, h, sizes, cols);
    for (std::size_t i = 0; i < items.size(); ++i) {
        p.drawImage(cells[i].bild, items[i].first);
        fitText(p, cells[i].beschriftung, items[i].second, kNavy, false);
    }
    return img;
}

QImage drawWwwPage()
{
    QImage img = page(800, 600, QStringLiteral("\"Skipper-Info\" Internet-Adressen"));
    QPainter p(&img);
    const QStringList lines = {
        QStringLiteral("Wasserstraßen und Schleusen:  www.elwis.de"),
        QStringLiteral("Wetter und Seewetter:  www.dwd.de"),
        QStringLiteral("Gezeiten und Nautische Informationen:  www.bsh.de"),
        QStringLiteral("Wasserstraßen- und Schifffahrtsverwaltung:  www.wsv.de"),
        QStringLiteral("Seenotretter:  www.seenotretter.de"),
    };
    drawSymbol(p, QRectF(30, 80, 90, 60), QStringLiteral("web_i"));
    for (int i = 0; i < lines.size(); ++i)
        fitText(p, QRectF(140, 76 + i * 46, 620, 34), lines[i], kNavy, false, Qt::AlignLeft | Qt::AlignVCenter);
    // The window lays its link over the free band at 210, 330.
    fitText(p, QRectF(30, 332, 170, 30), QStringLiteral("Direkt öffnen:"), kNavy, false, Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

QImage drawCopy()
{
    // The about window writes its version line over the top band and its data-folder line
    // 30 pixels above the bottom edge, so both stay free.
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 44, 800, 6), kNavy);
    p.fillRect(QRect(0, 550, 800, 6), kNavy);
    fitText(p, QRectF(40, 70, 720, 70), QStringLiteral("Kanal Wavelore"), kNavy);
    drawSymbol(p, QRectF(110, 160, 240, 240), QStringLiteral("yacht"));
    drawSymbol(p, QRectF(450, 170, 220, 220), QStringLiteral("compass"));
    fitText(p, QRectF(40, 430, 720, 40), QStringLiteral("Navigation für Sportboote auf See und Binnengewässern"), kNavy, false);
    return img;
}

// A 256-colour bitmap file with run-length coded rows (the picture-folder format), readable
// by every bitmap loader of the program.
QByteArray encodeRle8Bmp(const QImage& source)
{
    const QImage img = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    const int w = img.width(), h = img.height();
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y) {
        const uchar* row = img.constScanLine(y);
        int i = 0;
        while (i < w) {
            int run = 1;
            while (i + run < w && run < 255 && row[i + run] == row[i])
                ++run;
            if (run >= 2) {
                pixels.append(char(run)).append(char(row[i]));
                i += run;
                continue;
            }
            // literal stretch up to the next run of two equal values
            int lit = 1;
            while (i + lit < w && lit < 255 && !(i + lit + 1 < w && row[i + lit] == row[i + lit + 1]))
                ++lit;
            if (lit >= 3) {
                pixels.append(char(0)).append(char(lit));
                pixels.append(reinterpret_cast<const char*>(row + i), lit);
                if (lit % 2)
                    pixels.append(char(0));
            } else {
                for (int k = 0; k < lit; ++k)
                    pixels.append(char(1)).append(char(row[i + k]));
            }
            i += lit;
        }
        pixels.append(char(0)).append(char(y == 0 ? 1 : 0));
    }
    const QList<QRgb> colours = img.colorTable();
    const int paletteBytes = 256 * 4;
    const int offset = 14 + 40 + paletteBytes;
    QByteArray out(offset, '\0');
    const auto put16 = [&](int at, quint16 v) { out[at] = char(v & 0xff); out[at + 1] = char(v >> 8); };
    const auto put32 = [&](int at, quint32 v) { for (int k = 0; k < 4; ++k) out[at + k] = char((v >> (8 * k)) & 0xff); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, quint32(offset + pixels.size()));
    put32(10, quint32(offset));
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    put16(26, 1);
    put16(28, 8);
    put32(30, 1);  // run-length coded, 8 bits
    put32(34, quint32(pixels.size()));
    put32(38, 2835);
    put32(42, 2835);
    put32(46, 256);
    put32(50, 0);
    for (int k = 0; k < 256; ++k) {
        const QRgb c = k < colours.size() ? colours[k] : 0;
        out[54 + 4 * k] = char(qBlue(c));
        out[54 + 4 * k + 1] = char(qGreen(c));
        out[54 + 4 * k + 2] = char(qRed(c));
        out[54 + 4 * k + 3] = 0;
    }
    return out + pixels;
}

// Every picture replaces its file only once it is complete on the disk.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QString why;
    if (bytes.isEmpty() || !DateiErsatz::Ersetzen(path, bytes, &why)) {
        std::fprintf(stderr, "picturegen: cannot write %s (%s)\n", qPrintable(path), qPrintable(why));
        return false;
    }
    return true;
}

bool saveBmp(const QImage& img, const QString& path)
{
    return writeWhole(path, encodeRle8Bmp(img));
}

bool saveImage(const QImage& img, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, QFileInfo(path).suffix().toLatin1().constData())) {
        std::fprintf(stderr, "picturegen: cannot encode %s\n", qPrintable(path));
        return false;
    }
    return writeWhole(path, bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: picturegen <data/pictures folder> [--sheet <file.png>]\n");
        return 2;
    }
    const QString folder = args.at(1);
    QString sheet;
    const int si = int(args.indexOf(QStringLiteral("--sheet")));
    if (si > 0 && si + 1 < args.size())
        sheet = args.at(si + 1);

    QString error;
    const std::vector<Entry> entries = readTable(folder + QStringLiteral("/pictures.tsv"), error);
    if (entries.empty()) {
        std::fprintf(stderr, "picturegen: %s\n", qPrintable(error.isEmpty() ? QStringLiteral("empty table") : error));
        return 1;
    }
    QDir().mkpath(folder + QStringLiteral("/table"));
    QDir().mkpath(folder + QStringLiteral("/Bilder"));

    bool ok = true;
    QHash<int, QImage> table;
    for (const Entry& e : entries) {
        QImage img(e.width, e.height, QImage::Format_ARGB32);
        if (!drawMotif(img, e.motif)) {
            std::fprintf(stderr, "picturegen: picture %d: unknown motif %s\n", e.number, qPrintable(e.motif));
            ok = false;
            continue;
        }
        table.insert(e.number, img);
        ok &= saveImage(img, QStringLiteral("%1/table/%2.png").arg(folder).arg(e.number));
    }

    // window icon 101
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kNavy, 1));
        p.setBrush(QColor(136, 161, 212));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        drawSymbol(p, QRectF(3, 3, 26, 26), QStringLiteral("yacht"));
    }
    ok &= saveImage(icon, folder + QStringLiteral("/icon101.png"));

    // plain pictures of the program's picture folder
    const auto pics = [&](std::initializer_list<std::pair<int, const char*>> numbers) {
        std::vector<std::pair<QImage, QString>> items;
        for (const auto& [n, name] : numbers)
            if (table.contains(n))
                items.emplace_back(table.value(n), QString::fromUtf8(name));
        return items;
    };
    std::vector<std::pair<QString, QImage>> files;
    files.emplace_back(QStringLiteral("windzeig.bmp"), drawWindzeig());
    files.emplace_back(QStringLiteral("ablage.bmp"), drawAblage());
    files.emplace_back(QStringLiteral("TITEL.BMP"), drawTitel());
    files.emplace_back(QStringLiteral("Kompass.bmp"), drawKompass());
    files.emplace_back(QStringLiteral("InfoKit.bmp"), drawHint(QStringLiteral("Kartensätze"), QStringLiteral("Alle Kartensätze auf einen Blick"), QStringLiteral("chart_stack")));
    files.emplace_back(QStringLiteral("InfoScan.bmp"), drawHint(QStringLiteral("Kartenarbeit"), QStringLiteral("Karten an Bord, Position im Blick"), QStringLiteral("chart_ship")));
    files.emplace_back(QStringLiteral("InfoWetter.bmp"), drawHint(QStringLiteral("Wetter"), QStringLiteral("Wetterinformationen für die Fahrt"), QStringLiteral("log_weather")));
    files.emplace_back(QStringLiteral("copy.bmp"), drawCopy());
    files.emplace_back(QStringLiteral("TonFeu.bmp"), drawBuoyPage(800, 600, QStringLiteral("Tonnen und Feuer")));
    files.emplace_back(QStringLiteral("trennung.bmp"), drawChartPage(640, 480, QStringLiteral("Verkehrstrennungsgebiete"), 0));
    files.emplace_back(QStringLiteral("VerGeb.bmp"), drawSignPage(800, 600, QStringLiteral("Verbots- und Gebotszeichen"), false));
    files.emplace_back(QStringLiteral("warn1.bmp"), drawChartPage(640, 480, QStringLiteral("Warngebiete"), 1));
    files.emplace_back(QStringLiteral("warn2.bmp"), drawChartPage(640, 480, QStringLiteral("Warngebiete"), 2));
    files.emplace_back(QStringLiteral("Hinweise.bmp"), drawSignPage(800, 600, QStringLiteral("Hinweiszeichen"), true));
    files.emplace_back(QStringLiteral("fisch.bmp"), drawChartPage(640, 480, QStringLiteral("Fischereigebiete"), 3));
    files.emplace_back(QStringLiteral("wind.bmp"), drawTablePage(640, 480, QStringLiteral("Windstärken"), {"Bft", "m/s", "kn", "Bezeichnung"},
        {{"0", "0 - 0,2", "< 1", "Windstille"}, {"1", "0,3 - 1,5", "1 - 3", "leiser Zug"}, {"2", "1,6 - 3,3", "4 - 6", "leichte Brise"},
         {"3", "3,4 - 5,4", "7 - 10", "schwache Brise"}, {"4", "5,5 - 7,9", "11 - 16", "mäßige Brise"}, {"5", "8,0 - 10,7", "17 - 21", "frische Brise"},
         {"6", "10,8 - 13,8", "22 - 27", "starker Wind"}, {"7", "13,9 - 17,1", "28 - 33", "steifer Wind"}, {"8", "17,2 - 20,7", "34 - 40", "stürmischer Wind"},
         {"9", "20,8 - 24,4", "41 - 47", "Sturm"}, {"10", "24,5 - 28,4", "48 - 55", "schwerer Sturm"}, {"11", "28,5 - 32,6", "56 - 63", "orkanartiger Sturm"},
         {"12", "ab 32,7", "ab 64", "Orkan"}}));
    files.emplace_back(QStringLiteral("seegang.bmp"), drawTablePage(640, 480, QStringLiteral("Seegang"), {"Stärke", "Wellenhöhe", "Bezeichnung"},
        {{"0", "0 m", "glatte See"}, {"1", "0 - 0,1 m", "ruhige, gekräuselte See"}, {"2", "0,1 - 0,5 m", "schwach bewegte See"},
         {"3", "0,5 - 1,25 m", "leicht bewegte See"}, {"4", "1,25 - 2,5 m", "mäßig bewegte See"}, {"5", "2,5 - 4 m", "grobe See"},
         {"6", "4 - 6 m", "sehr grobe See"}, {"7", "6 - 9 m", "hohe See"}, {"8", "9 - 14 m", "sehr hohe See"}, {"9", "über 14 m", "außergewöhnlich schwere See"}}));
    files.emplace_back(QStringLiteral("flaggena.bmp"), drawFlagsPage());
    files.emplace_back(QStringLiteral("picmenu.bmp"), drawImagesPage(800, 600, QStringLiteral("Menü-Pictogramme"),
        pics({{603, "Planungsbetrieb"}, {561, "Kurspilot"}, {574, "Kreuzpeilung"}, {592, "Satellitenstatus"},
              {599, "Schatztruhe"}, {567, "Logbuch"}, {622, "Kanal-Routen-Planung"}, {619, "Routenmenü"},
              {620, "Positionseingabe"}, {589, "Wegpunkt verschieben"}, {588, "neuer Wegpunkt"},
              {587, "Wegpunkt löschen"}, {586, "Wegpunkt einfügen"}, {581, "Route laden"}, {590, "Route speichern"},
              {585, "WP / Route"}, {562, "Betriebseinstellungen"}, {563, "Navigationshilfen aus"},
              {667, "North-Up / Kurs-Up"}, {560, "Katalog laden"}, {674, "Katalog auswählen"},
              {675, "Navigationskarte"}, {608, "Programm beenden"}, {609, "Zurück"}}), 6));
    files.emplace_back(QStringLiteral("pichafen.bmp"), drawImagesPage(640, 480, QStringLiteral("Hafen-Pictogramme"),
        pics({{224, "Wasser"}, {218, "Strom"}, {225, "WC"}, {202, "Dusche"}, {212, "Gastliegeplätze"},
              {223, "Waschmaschine"}, {210, "Kran"}, {226, "Werft"}, {214, "Restaurant"}, {279, "Trockner"},
              {216, "Slipanlage"}, {200, "Apotheke"}, {213, "Post"}, {219, "Benzin"}, {220, "Diesel"},
              {221, "Benzin und Diesel"}}), 6));
    files.emplace_back(QStringLiteral("ZeiSym.bmp"), drawImagesPage(800, 600, QStringLiteral("Zeichen und Symbole"),
        pics({{625, "Tonnen und Feuer"}, {626, "Verbotszeichen"}, {627, "Hinweiszeichen"}, {628, "Kartensymbole"},
              {633, "Pictogramme"}, {637, "Yacht"}, {603, "Kardinaltonne"}, {615, "nach Bedarf"},
              {616, "Sonderregelung"}, {621, "Tankstelle"}}), 5));
    files.emplace_back(QStringLiteral("SkipperWWW.bmp"), drawWwwPage());
    files.emplace_back(QStringLiteral("wetter.bmp"), drawChartPage(640, 480, QStringLiteral("Wetterkarte"), 4));
    files.emplace_back(QStringLiteral("sender.bmp"), drawChartPage(640, 480, QStringLiteral("Wetterfunk-Sender"), 5));
    files.emplace_back(QStringLiteral("sender2.bmp"), drawChartPage(640, 480, QStringLiteral("Wetterfunk-Sender"), 6));
    files.emplace_back(QStringLiteral("ij_wett1.bmp"), drawChartPage(640, 480, QStringLiteral("Wetterkarte IJsselmeer"), 4));
    files.emplace_back(QStringLiteral("ij_send.bmp"), drawChartPage(640, 480, QStringLiteral("Wetterfunk IJsselmeer"), 5));
    for (const auto& [name, img] : files)
        ok &= saveBmp(img, folder + QStringLiteral("/Bilder/") + name);
    // the built-in background of the chart-set installation, compiled into its component
    QDir().mkpath(folder + QStringLiteral("/chartimport"));
    ok &= saveImage(drawInstallationsHintergrund(), folder + QStringLiteral("/chartimport/Hintergrund.png"));

    if (!sheet.isEmpty()) {
        // Contact sheet: every table picture at its size (large ones scaled) with its number
        // and size, then thumbnails of the picture-folder files as read back from disk.
        const int cols = 12, cw = 150, ch = 92;
        const int tableRowsCount = (int(entries.size()) + cols - 1) / cols;
        const int fileCols = 6, fw = cols * cw / fileCols, fh = 190;
        const int fileRows = (int(files.size()) + fileCols - 1) / fileCols;
        QImage out(cols * cw, tableRowsCount * ch + fileRows * fh, QImage::Format_RGB32);
        out.fill(QColor(255, 255, 255));
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (size_t i = 0; i < entries.size(); ++i) {
            const QRect cell(int(i % cols) * cw, int(i / cols) * ch, cw, ch);
            p.fillRect(cell.adjusted(1, 1, -1, -1), QColor(215, 215, 215));
            const QImage& im = table.value(entries[i].number);
            const double scale = std::min({double(cw - 6) / im.width(), double(ch - 20) / im.height(), 1.0});
            const QSizeF s(im.width() * scale, im.height() * scale);
            p.drawImage(QRectF(cell.center().x() - s.width() / 2, cell.top() + 3 + (ch - 20 - s.height()) / 2, s.width(), s.height()), im);
            fitText(p, QRectF(cell.left() + 2, cell.bottom() - 16, cw - 4, 14),
                    QStringLiteral("%1  %2x%3").arg(entries[i].number).arg(im.width()).arg(im.height()), Qt::black, false);
        }
        for (size_t i = 0; i < files.size(); ++i) {
            const QRect cell(int(i % fileCols) * fw, tableRowsCount * ch + int(i / fileCols) * fh, fw, fh);
            // read back from the written file, so the sheet shows what the loaders will see
            QImage im(folder + QStringLiteral("/Bilder/") + files[i].first);
            if (im.isNull()) {
                std::fprintf(stderr, "picturegen: %s does not read back\n", qPrintable(files[i].first));
                ok = false;
                continue;
            }
            const double scale = std::min(double(fw - 8) / im.width(), double(fh - 24) / im.height());
            p.drawImage(QRectF(cell.left() + 4, cell.top() + 4, im.width() * scale, im.height() * scale), im);
            fitText(p, QRectF(cell.left() + 2, cell.bottom() - 18, fw - 4, 16), files[i].first, Qt::black, false);
        }
        p.end();
        ok &= saveImage(out, sheet);

        // The picture-folder files at half size, as read back from disk.
        {
            const int pc = 3, pw = 420, ph = 330;
            QImage pages(pc * pw, int((files.size() + pc - 1) / pc) * ph, QImage::Format_RGB32);
            pages.fill(Qt::white);
            QPainter pp(&pages);
            pp.setRenderHint(QPainter::SmoothPixmapTransform);
            for (size_t i = 0; i < files.size(); ++i) {
                const QImage im(folder + QStringLiteral("/Bilder/") + files[i].first);
                const QRect cell(int(i % pc) * pw, int(i / pc) * ph, pw, ph);
                const double scale = std::min({double(pw - 10) / im.width(), double(ph - 30) / im.height(), 1.0});
                pp.drawImage(QRectF(cell.left() + 5, cell.top() + 5, im.width() * scale, im.height() * scale), im);
                fitText(pp, QRectF(cell.left() + 2, cell.bottom() - 22, pw - 4, 18), files[i].first, Qt::black, false);
            }
            pp.end();
            QString pname = sheet;
            pname.replace(QStringLiteral(".png"), QStringLiteral("-pages.png"));
            ok &= saveImage(pages, pname);
        }

        // Close-ups: each number group twice as large, beside the sheet.
        const std::pair<int, int> groups[] = {{101, 185}, {200, 280}, {300, 315}, {540, 682}};
        for (const auto& [lo, hi] : groups) {
            std::vector<const Entry*> part;
            for (const Entry& e : entries)
                if (e.number >= lo && e.number <= hi)
                    part.push_back(&e);
            const int zc = 6, zw = 300, zh = 150;
            QImage z(zc * zw, int((part.size() + zc - 1) / zc) * zh, QImage::Format_RGB32);
            z.fill(Qt::white);
            QPainter zp(&z);
            for (size_t i = 0; i < part.size(); ++i) {
                const QRect cell(int(i % zc) * zw, int(i / zc) * zh, zw, zh);
                zp.fillRect(cell.adjusted(1, 1, -1, -1), QColor(215, 215, 215));
                const QImage& im = table.value(part[i]->number);
                const double scale = std::min({double(zw - 8) / im.width(), double(zh - 24) / im.height(), 2.0});
                const QSizeF s(im.width() * scale, im.height() * scale);
                zp.drawImage(QRectF(cell.center().x() - s.width() / 2, cell.top() + 4 + (zh - 24 - s.height()) / 2, s.width(), s.height()), im);
                fitText(zp, QRectF(cell.left() + 2, cell.bottom() - 18, zw - 4, 16),
                        QStringLiteral("%1  %2").arg(part[i]->number).arg(part[i]->motif), Qt::black, false);
            }
            zp.end();
            QString zname = sheet;
            zname.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(lo));
            ok &= saveImage(z, zname);
        }
    }
    std::printf("picturegen: %zu table pictures, %zu picture-folder files%s\n", entries.size(), files.size(),
                ok ? "" : " (with errors)");
    return ok ? 0 : 1;
}
