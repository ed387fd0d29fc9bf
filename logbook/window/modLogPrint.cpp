/*
 * Breaks text into lines of a given width and draws text and rules on a landscape A4 print job,
 * with positions in centimetres. A job starts with PrintBegin, which sets up page, origin, font
 * and pen; frame, texts and lines follow, and PrintEnd closes it. The measuring and drawing
 * methods share one font, whose size and bold state carry over from call to call, so a width holds
 * only for the font set when it was taken.
 */
#include "logbook/window/modLogPrint.h"

#include "logbook/engine/LogbuchGlobal.h"
#include "support/modHVX.h"

#include <QFontMetricsF>
#include <QPen>
#include <QPrinter>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("modLogPrint");
constexpr double kCmJeZoll = 2.54;
}  // namespace

QStringList PrintWrapped(QString text, double width, const std::function<double(const QString&)>& textWidth)
{
    // The width must be above zero: an empty segment measures 0 and passes only if 0 is below the
    // width.
    const auto passt = [&](const QString& s) { return textWidth(s) < width; };
    // Cut length: as many characters as letters "X" fit.
    int a = 1;
    // The cut length stays at least 1, so that cutting an overlong word consumes text and the loop
    // below moves on.
    if (text.size() >= 2) {
        a = int(text.size());
        for (int i = 2; i <= text.size(); ++i) {
            if (textWidth(QString(i, QLatin1Char('X'))) > width) {
                a = i - 1;
                break;
            }
        }
    }
    static const QString umbruch = QStringLiteral("\r\n");
    QStringList zeilen;
    for (;;) {
        int bruch = int(text.indexOf(umbruch));
        // A lone line feed ends a line as well.
        const int lf = int(text.indexOf(QLatin1Char('\n')));
        int bruchLaenge = 2;
        // In "a\r\nb" the pair is found at 1 and the line feed at 2, so the pair wins and both
        // characters are removed.
        if (lf >= 0 && (bruch < 0 || lf < bruch)) {
            bruch = lf;
            bruchLaenge = 1;
        }
        const QString segment = bruch >= 0 ? text.left(bruch) : text;
        if (passt(segment)) {
            if (bruch < 0)
                break;
            zeilen << segment;
            text.remove(0, bruch + bruchLaenge);
            continue;
        }
        // With one unit per character and width 6, "ab cd ef" gives "ab cd ", blank included; "ef"
        // has no blank after it and stays in the text for the next pass.
        QString zeile;
        int verbraucht = 0;
        for (;;) {
            const int blank = int(segment.indexOf(QLatin1Char(' '), verbraucht));
            if (blank < 0)
                break;
            const QString wort = segment.mid(verbraucht, blank - verbraucht + 1);
            if (textWidth(zeile + wort) > width)
                break;
            zeile += wort;
            verbraucht = blank + 1;
        }
        // No whole word was taken, so the segment is cut by character count; the remainder of the
        // word starts the next line.
        if (verbraucht == 0) {
            zeile = segment.left(a);
            verbraucht = int(zeile.size());
        }
        zeilen << zeile;
        text.remove(0, verbraucht);
    }
    // The rest is the last line; an empty rest after a wrapped line adds none.
    if (!text.isEmpty() || zeilen.isEmpty())
        zeilen << text;
    return zeilen;
}

// ------------------------------------------------------------------------------------------
LogDruckJob::LogDruckJob() : job_(QPageLayout::Landscape, QStringLiteral("Logbuch")), font_(QStringLiteral("Arial")) {}

QPointF LogDruckJob::punkt(double x, double y) const
{
    return ursprung_ + QPointF(job_.MmX(x * 10), job_.MmY(y * 10));
}

bool LogDruckJob::PrintBegin()
{
    // The hourglass stays on if the start fails, so PrintEnd is due after a false result too.
    modHVX::ShowHourglass();
    if (!job_.Begin())
        return false;
    QPrinter* p = job_.printer();
    p->setColorMode(QPrinter::Color);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageOrientation(QPageLayout::Landscape);
    // The job draws on the whole paper; positions count from the printable area.
    const QRectF bedruckbar = p->pageLayout().paintRectPixels(p->resolution());
    // Read after size and orientation are set, because the printable area depends on them.
    ursprung_ = bedruckbar.topLeft();
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPointSizeF(11);
    job_.painter().setFont(font_);
    SetLineWidth(3);
    return true;
}

void LogDruckJob::SetFontSize(double points)
{
    font_.setPointSizeF(points);
    job_.painter().setFont(font_);
}

void LogDruckJob::SetLineWidth(double width)
{
    // A width of 1 is one pixel of a 96 dpi screen.
    QPen pen(Qt::black);
    // At 600 dpi a width of 2 gives 2 * 600 / 96 / 2 = 6.25 device units.
    pen.setWidthF(job_.printer() ? width * job_.printer()->resolution() / 96.0 / 2 : 1);
    pen.setCapStyle(Qt::FlatCap);
    job_.painter().setPen(pen);
}

double LogDruckJob::TextWidth(const QString& text)
{
    if (!job_.printer())
        return 0;
    const QFontMetricsF fm(font_, job_.printer());
    // Device units over dots per inch give inches: 300 units at 600 dpi are 0.5 inch, or 1.27 cm.
    return fm.horizontalAdvance(text) / job_.printer()->logicalDpiX() * kCmJeZoll;
}

double LogDruckJob::TextHeight(const QString&)
{
    if (!job_.printer())
        return 0;
    const QFontMetricsF fm(font_, job_.printer());
    return fm.height() / job_.printer()->logicalDpiY() * kCmJeZoll;
}

void LogDruckJob::PrintAt(const QString& text, double x, double y, bool bold)
{
    if (!job_.Active())
        return;
    font_.setBold(bold);
    job_.painter().setFont(font_);
    const QFontMetricsF fm(font_, job_.printer());
    // drawText places the baseline, so the ascent is added to make y the top of the text.
    job_.painter().drawText(punkt(x, y) + QPointF(0, fm.ascent()), text);
}

void LogDruckJob::Linie(double x1, double y1, double x2, double y2)
{
    if (job_.Active())
        job_.painter().drawLine(punkt(x1, y1), punkt(x2, y2));
}

int LogDruckJob::PrintLines(const QStringList& lines, double x, double y, bool bold, double lineHeight)
{
    for (const QString& l : lines) {
        PrintAt(l, x, y, bold);
        y += lineHeight;
    }
    // The count lets the caller move y on by count times line height; empty lines count too.
    return int(lines.size());
}

bool LogDruckJob::PrintPageFrame(const QString& title, const QString& logName, const QString& boatName,
                                 const QString& date)
{
    if (!job_.Active() || !job_.Ok())
        return false;
    // Bold left by an earlier PrintAt would widen the measured texts and shift the right-aligned
    // ones.
    font_.setBold(false);
    SetLineWidth(2);
    Linie(1.0, 2.5, 27.5, 2.5);
    SetFontSize(14);
    // The text's height is taken off 2.4 so that it ends 1 mm above the rule at 2.5; a height of
    // 0.6 puts its top at 1.8. The size must be set before measuring.
    PrintAt(title, 1.0, 2.4 - TextHeight(title), false);
    SetFontSize(11);
    PrintAt(logName, 11.0, 2.4 - TextHeight(logName), false);
    SetFontSize(14);
    PrintAt(boatName, 27.5 - TextWidth(boatName), 2.4 - TextHeight(boatName), false);
    SetLineWidth(2);
    Linie(1.0, 18.3, 27.5, 18.3);
    Linie(1.0, 18.9, 27.5, 18.9);
    SetFontSize(11);
    PrintAt(Text(1375, kModul) + QStringLiteral(": ") + date, 1.0, 18.4, false);
    PrintAt(Text(1376, kModul) + QStringLiteral(":             "), 7.0, 18.4, false);
    PrintAt(Text(1377, kModul) + QStringLiteral(": "), 12.0, 18.4, false);
    const QString seite = Text(1378, kModul);
    PrintAt(seite, 27.5 - TextWidth(seite), 18.4, false);
    font_.setBold(false);
    job_.painter().setFont(font_);
    return job_.Ok();
}

// Draws no frame; the caller prints it anew on the new sheet.
bool LogDruckJob::NewPage() { return job_.NewPage(); }

bool LogDruckJob::PrintEnd()
{
    const bool ok = job_.End();
    modHVX::HideHourglass();
    return ok;
}

}  // namespace zrm3logbuch
