/*
 * Prints the route on a started print job, with positions in millimetres. Drucke runs the whole
 * job: PrintRoutenPlanung and PrintStatistik fill the first sheets, then the grid rows go through
 * PrintZeile, which hands the cells to PrintZelle, while PrintNeueSeite starts a sheet once y has
 * passed the limit. A y passed by reference carries the vertical position from helper to helper.
 * The helpers also share the current point size, from which row heights are derived, so schrift
 * has to run before a row is printed.
 */
#include "inland/browser/RoutenDruck.h"

#include "support/controls/FlexGrid.h"

#include <QFont>
#include <QLocale>
#include <QPrinter>

#include <cmath>

namespace zrm3kanal {

namespace {
constexpr int kSeitenEnde = 190;   // a row starts on the page while y is at most this
constexpr int kStatistikOben = 110;
constexpr int kStatistikPlatz = 98;   // a planned route ending below this pushes the statistics on

QString fmt1(double v) { return QLocale().toString(v, 'f', 1); }

bool numerisch(const QString& t)
{
    bool ok = false;
    t.trimmed().toInt(&ok);
    return ok;
}
}  // namespace

QString ZeitplanZeit(const QDateTime& t)
{
    // An invalid time gives an empty text, which PrintZelle then leaves unprinted.
    if (!t.isValid())
        return QString();
    // Some locales end the short day name with a full stop; "Mo." becomes "Mo" so that the comma
    // follows directly.
    QString tag = QLocale().dayName(t.date().dayOfWeek(), QLocale::ShortFormat);
    if (tag.endsWith(QLatin1Char('.')))
        tag.chop(1);
    return tag + t.toString(QStringLiteral(", dd.MM.yyyy hh:mm"));
}

std::array<QString, 11> DetailZellen(const typRouteOptimiert& rec, const QString& an, const QString& ab)
{
    std::array<QString, 11> z;
    z[0] = rec.strTypID;
    // A negative kilometre is shown as dashes unless blnDokuKMOrig marks it, in which case the
    // negative number itself is printed.
    z[1] = rec.dblDokuKM < 0 && !rec.blnDokuKMOrig ? QStringLiteral("-----") : fmt1(rec.dblDokuKM);
    z[2] = fmt1(rec.dblStrecke);
    z[3] = fmt1(rec.dblDauer);
    z[4] = rec.dblDurchgangszeit > 0 ? fmt1(rec.dblDurchgangszeit) : QString();
    z[5] = rec.dblWartezeit > 0 ? fmt1(rec.dblWartezeit) : QString();
    // Arrival and departure get a line each only when they lie more than 60 seconds apart; at
    // exactly 60 the arrival stands alone. The line feed put in here is what PruefeUmbruch and
    // PrintZelle later react to.
    if (std::abs(rec.datZeitAn.secsTo(rec.datZeitAb)) > 60)
        z[6] = an + QStringLiteral(": ") + ZeitplanZeit(rec.datZeitAn) + QLatin1Char('\n') + ab + QStringLiteral(": ") +
               ZeitplanZeit(rec.datZeitAb);
    else
        z[6] = ZeitplanZeit(rec.datZeitAn);
    z[7] = rec.strKanal;
    z[8] = rec.strBezeichnung;
    z[9] = rec.strBgDez;
    z[10] = rec.strLgDez;
    return z;
}

RoutenDruck::RoutenDruck(helmprint::PrintJob& job, std::function<QString(qint32)> text)
    : job_(job), T_(std::move(text))
{
    if (const QPrinter* p = job_.printer()) {
        const QRectF papier = p->paperRect(QPrinter::Millimeter), seite = p->pageRect(QPrinter::Millimeter);
        // Offset from the paper's corner to the printable area, added to the coordinates in text
        // and linie. Without a printer it stays at (0, 0).
        rand_ = seite.topLeft() - papier.topLeft();
    }
}

int RoutenDruck::runde(double v)
{
    return static_cast<int>(std::nearbyint(v));   // halves to the even number
}

void RoutenDruck::schrift(double pt, bool bold, bool italic)
{
    // Row heights come from this value: a text line takes pt_ / 2 millimetres, so 8 pt gives 4 mm
    // and 12 pt gives 6 mm.
    pt_ = pt;
    bold_ = bold;
    italic_ = italic;
    QFont f(QStringLiteral("Arial"));   // Liberation Sans here: Arial's widths, so its line breaks
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    job_.painter().setFont(f);
}

void RoutenDruck::text(double x, double y, const QString& t)
{
    job_.TextAt(rand_.x() + x, rand_.y() + y, t);
}

double RoutenDruck::breite(const QString& t) const
{
    return job_.TextWidthMm(t);
}

void RoutenDruck::linie(int y, int dots)
{
    if (!job_.Active())
        return;
    QPainter& p = job_.painter();
    // Line widths in dots of a 600-dpi printer.
    QPen pen(Qt::black, job_.MmX(dots * 25.4 / 600.0));
    p.setPen(pen);
    p.drawLine(QPointF(job_.MmX(rand_.x() + 10), job_.MmY(rand_.y() + y)),
               QPointF(job_.MmX(rand_.x() + 280), job_.MmY(rand_.y() + y)));
}

bool RoutenDruck::neueSeite()
{
    return job_.NewPage();
}

int RoutenDruck::TextPosX(const QString& t, int links, int rechts, Ausrichtung a) const
{
    const int w = runde(breite(t));
    switch (a) {
    case Ausrichtung::Links: return links;
    case Ausrichtung::Rechts: return rechts - w - 2;
    // Example: a text 20 mm wide between 10 and 285 gives (275 - 20) / 2 + 10 = 137.5, rounded to
    // the even 138.
    case Ausrichtung::Mitte: return runde((rechts - links - w) / 2.0 + links);
    }
    return links;
}

// Tells whether a cell will take two lines, without printing it. With test false only a line feed
// already in the text counts and nothing is measured; with test true a text that is too wide
// counts as well, provided it has a blank to break at.
bool RoutenDruck::PruefeUmbruch(const QString& t, int breiteMm, bool test) const
{
    QString kopie = t;
    if (test && breite(kopie) > breiteMm) {
        const qsizetype b = kopie.indexOf(QLatin1Char(' '));
        if (b >= 0)
            kopie[b] = QLatin1Char('\n');
    }
    return kopie.contains(QLatin1Char('\n'));
}

// Prints one cell on one or two lines and raises zeilen to the tallest cell of the row so far. An
// empty cell leaves zeilen alone, so a row of empty cells takes no height.
void RoutenDruck::PrintZelle(const QString& t, int x, int y, int breiteMm, int& zeilen, bool erlaubt, bool mitUmbruch)
{
    QString kopie = t;
    if (erlaubt && runde(breite(kopie)) >= breiteMm && kopie.contains(QLatin1Char(' '))) {
        const qsizetype b = kopie.indexOf(QLatin1Char(' '));
        const QString z1 = kopie.left(b), z2 = kopie.mid(b + 1);
        // Breaking at the first blank is of no use while one half is still too wide, so a later
        // blank is tried.
        if (breite(z1) >= breiteMm || breite(z2) >= breiteMm) {
            // The second blank, not counting the blanks of the first " - ".
            const qsizetype strich = kopie.indexOf(QStringLiteral(" - "));
            // "Elbe - Havel Kanal Nord" has blanks at 4, 6, 12 and 18. Those at 4 and 6 belong to
            // the dash, so the second counted one is 18 and the lines are "Elbe - Havel Kanal" and
            // "Nord". With fewer than two counted blanks the text stays on one line.
            int gezaehlt = 0;
            qsizetype zweite = -1;
            for (qsizetype i = 0; i < kopie.size(); ++i) {
                if (kopie[i] != QLatin1Char(' ') || (strich >= 0 && (i == strich || i == strich + 2)))
                    continue;
                if (++gezaehlt == 2) {
                    zweite = i;
                    break;
                }
            }
            if (zweite >= 0)
                kopie[zweite] = QLatin1Char('\n');
        } else {
            kopie[b] = QLatin1Char('\n');
        }
    }
    if (kopie.isEmpty())
        return;
    const QStringList teile = kopie.split(QLatin1Char('\n'));
    if (teile.size() == 1) {
        // Beside a two-line cell a single line moves down by half the line pitch, which centres it
        // against its neighbours.
        text(x, mitUmbruch ? y + pt_ / 4.0 : y, teile[0]);
        // Only the initial 0 is replaced, so a one-line cell cannot undo the 2 set by a cell
        // before it.
        if (zeilen == 0)
            zeilen = 1;
    } else {
        text(x, y, teile[0]);
        text(x, y + pt_ / 2.0, teile[1]);
        zeilen = 2;
    }
}

void RoutenDruck::PrintZeile(const std::array<QString, 11>& zellen, const Positionen& pos, int& y)
{
    // A column is as wide as the distance to the next one. The last has no successor and takes the
    // width of the one before it, 254 - 227 = 27 mm.
    const auto breiteVon = [&](size_t k) { return k + 1 < pos.size() ? pos[k + 1] - pos[k] : pos[k] - pos[k - 1]; };
    bool mitUmbruch = false;
    // Settled for the whole row before anything is printed, because a break in a later column also
    // shifts the one-line cells to its left. Only columns 7 and 8 may be broken at a blank.
    for (size_t k = 0; k < zellen.size() && !mitUmbruch; ++k)
        mitUmbruch = PruefeUmbruch(zellen[k], breiteVon(k), k == 7 || k == 8);
    int zeilen = 0;
    for (size_t k = 0; k < zellen.size(); ++k)
        PrintZelle(zellen[k], pos[k], y, breiteVon(k), zeilen, k == 7 || k == 8, mitUmbruch);
    y = runde(pt_ * zeilen / 2.0 + y);
}

void RoutenDruck::PrintNeueSeite(const Positionen& pos, int& y, int seite)
{
    y = 20;
    // -1 counts on from the last page; any other value sets the page number.
    intSeite = seite == -1 ? intSeite + 1 : seite;
    if (!neueSeite())
        return;
    schrift(8, false, true);
    const QString fuss = QStringLiteral("Seite ") + QString::number(intSeite);
    text(TextPosX(fuss, 10, 285, Ausrichtung::Mitte), 196, fuss);
    // Title texts come from row 0 of the grid. One-line titles at 10 pt take y from 20 to 25, and
    // the extra millimetre below lets the rows start at 26.
    schrift(10, true, false);
    std::array<QString, 11> titel;
    for (size_t k = 0; k < titel.size(); ++k)
        titel[k] = grid_ ? grid_->TextMatrix(0, int(k) + 1) : QString();
    PrintZeile(titel, pos, y);
    // pt_ is still 10 here, not the size used before the page change, so callers set their own
    // font afterwards.
    schrift(pt_, false, false);
    y += 1;
}

void RoutenDruck::PrintSchleusen(qint32 lngNumGrob, const Positionen& pos, int& y)
{
    if (!route_)
        return;
    const RoutenAbschnitt a = RoutenDetailAbschnitt(*route_, lngNumGrob);
    for (int j = a.erster; a.grob >= 0 && j < a.ende && job_.Ok(); ++j) {
        const typRouteOptimiert& rec = (*route_)[size_t(j)];
        if (rec.strTypID != QLatin1String("S"))
            continue;
        if (y > kSeitenEnde)
            PrintNeueSeite(pos, y, -1);
        // Set again for each lock, since PrintNeueSeite may just have left the font at 10 pt.
        schrift(8, false, false);
        PrintZeile(DetailZellen(rec, T_(909), T_(910)), pos, y);
    }
}

void RoutenDruck::PrintRoutenPlanung(int& y, const std::vector<QStringList>& planung)
{
    const int x[7] = {10, 20, 35, 70, 105, 185, 210};
    const int w[7] = {10, 15, 35, 35, 80, 25, 75};
    schrift(12, true, false);
    text(TextPosX(QStringLiteral("Route"), 10, 280, Ausrichtung::Links), y, QStringLiteral("Route"));
    int y0 = y;
    y += 12;
    const auto zeile = [&](const QStringList& z, bool titel) {
        bool mitUmbruch = false;
        // Can run before schrift because test is false and no width is measured.
        for (int k = 0; k < 7 && !mitUmbruch; ++k)
            mitUmbruch = PruefeUmbruch(z.value(k), w[k], false);
        schrift(12, titel, false);
        int zeilen = 0;
        for (int k = 0; k < 7; ++k)
            PrintZelle(z.value(k), x[k], y, w[k], zeilen, true, mitUmbruch);
        y = runde(pt_ * zeilen / 2.0 + y);
    };
    for (size_t r = 0; r < planung.size() && job_.Ok(); ++r) {
        // A long planned route goes on over further sheets, with its title row again.
        if (r > 0 && y > kSeitenEnde) {
            linie(y0 + 9, 3);
            linie(y, 3);
            if (!neueSeite())
                return;
            // Puts the upper line at 20 and the rows at 23, the same 3 mm apart as on the first
            // sheet, where they are at 29 and 32.
            y0 = 20 - 9;
            y = 20 + 3;
            zeile(planung[0], true);
        }
        zeile(planung[r], r == 0);
    }
    linie(y0 + 9, 3);
    linie(y, 3);
}

void RoutenDruck::PrintStatistik(int& y, const std::vector<QStringList>& statistik)
{
    // The block has a fixed place: a plan ending at 98 or higher up leaves it at 110, one ending
    // at 99 sends it to the top of a new sheet.
    if (y > kStatistikPlatz) {
        if (!neueSeite())
            return;
        y = 20;
    } else {
        y = kStatistikOben;
    }
    schrift(12, true, false);
    text(TextPosX(QStringLiteral("Statistik"), 10, 205, Ausrichtung::Links), y, QStringLiteral("Statistik"));
    const int y0 = y;
    y += 12;
    schrift(12, false, false);
    for (const QStringList& z : statistik) {
        for (int k = 0; k < z.size() && k < 4; ++k) {
            const QString t = z[k];
            // Where both value columns hold the same text it is printed once, in the right-hand
            // one.
            if (k == 1 && t == z.value(2))
                continue;
            int x = 10;
            switch (k) {
            case 0: x = 10; break;
            case 1: x = 140 - runde(breite(t)) - 2; break;
            case 2: x = 200 - runde(breite(t)) - 2; break;
            default: x = 205; break;
            }
            text(x, y, t);
        }
        y += 6;
    }
    linie(y0 + 9, 3);
    linie(y, 3);
}

bool RoutenDruck::Drucke(const std::vector<QStringList>& planung, const std::vector<QStringList>& statistik,
                         const helmui::FlexGrid& grid, const std::vector<typRouteOptimiert>& route)
{
    // Only the addresses are kept, and PrintNeueSeite and PrintSchleusen read through them, so
    // grid and route must outlive their use.
    grid_ = &grid;
    route_ = &route;
    if (!job_.Active())
        return false;
    schrift(12, false, false);
    int y = 20;
    PrintRoutenPlanung(y, planung);
    if (!statistik.empty() && job_.Ok())
        PrintStatistik(y, statistik);
    y = 20;
    const Positionen& pos = kSpalten;
    for (int i = grid.FixedRows(); i < grid.Rows() && job_.Ok(); ++i) {
        // The first timetable row forces a new sheet and sets the number to 1, so the sheets
        // before it are not counted. This comes ahead of the skip below, so the titles appear even
        // when that first row is a summary.
        if (y > kSeitenEnde || i == grid.FixedRows())
            PrintNeueSeite(pos, y, i == grid.FixedRows() ? 1 : -1);
        const QVariant daten = grid.RowData(i);
        if (!daten.isValid() || daten.isNull() || daten.toString().isEmpty() || daten.toInt() == -1)
            continue;   // summary and placeholder rows
        std::array<QString, 11> zellen;
        for (size_t k = 0; k < zellen.size(); ++k)
            zellen[k] = grid.TextMatrix(i, int(k) + 1);
        // Hidden state matters for detail rows only; a coarse row is printed either way.
        const bool versteckt = grid.RowHidden(i) || !grid.RowVisible(i);
        const bool grob = grid.IsSubtotal(i) && numerisch(zellen[0]);
        if (grob) {
            schrift(10, false, false);
            PrintZeile(zellen, pos, y);
            // The locks of a section whose detail rows were never loaded come from the route.
            if (!grid.CellData(i, 0).toBool())
                PrintSchleusen(zellen[0].toInt(), pos, y);
        } else if (!versteckt || grid.CellData(i, 13).toString() == QLatin1String("S")) {
            // Reached by visible detail rows, and by lock rows even while their section is closed.
            schrift(8, false, false);
            PrintZeile(zellen, pos, y);
        }
    }
    return job_.Ok();
}

}  // namespace zrm3kanal
