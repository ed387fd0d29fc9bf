/*
 * Computes control rectangles from plain sizes and collects them in a map keyed by control name;
 * no widget is touched. KanalinfoAnordnen runs its rules top to bottom over that one map: early
 * rules set a left, a top and a height, later ones fill in widths or build on the lower edge of a
 * control already placed, so their order is part of the result. KanalinfoMenue fills a map of its
 * own, with a running y that steps down the menu column.
 */
#include "inland/browser/KanalinfoLayout.h"

#include <cmath>

namespace zrm3kanal {

namespace {
// Whole pixels from a value that may hold a half (halves to even, as the twip arithmetic does).
int px(double v)
{
    return static_cast<int>(std::nearbyint(v));
}
}  // namespace

KanalinfoGeometrie KanalinfoAnordnen(const KanalinfoMasse& m)
{
    KanalinfoGeometrie g;
    auto& r = g.rechteck;
    // 1-4: the strips at the top of the frames.
    r["pbRoutenInfo"] = QRect(5, 25, 0, m.pbRoutenInfoHoehe);
    r["txtKanalName"] = QRect(5, 15, 0, m.txtKanalNameHoehe);
    r["pbSelect"] = QRect(5, 15, 0, m.pbSelectHoehe);
    r["pbInfo"] = QRect(r["pbSelect"].left(), r["pbSelect"].top() + r["pbSelect"].height() + 10, 0, m.pbInfoHoehe);
    // 5-7: the menu column and the four frames.
    r["pbMenu"] = QRect(m.W - 148, 0, 148, m.H);
    const QRect fra(5, 5, m.W - 148 - 20, m.H - 10);
    for (const char* f : {"fraKanal", "fraPunkte", "fraRoute", "fraSuche"})
        r[QString::fromLatin1(f)] = fra;
    const int fw = fra.width(), fh = fra.height();
    // Adds height to top because QRect::bottom() is one pixel less. A name that no rule has
    // written yet is inserted by operator[] as an empty rectangle and gives 0, so a rule moved too
    // early goes wrong silently.
    const auto bottom = [&](const char* n) {
        const QRect& q = r[QString::fromLatin1(n)];
        return q.top() + q.height();
    };
    // 8-12: the objects view.
    {
        // With the default heights pbInfo ends at 15 + 65 + 10 + 25 = 115 and the grid starts at
        // 120. The 55 px kept below the grid hold pbVorheriger: 5 px gap, 40 px button, 10 px to
        // the frame's edge.
        const int top = bottom("pbInfo") + 5;
        r["grdPunkte"] = QRect(5, top, fw - 10, fh - 55 - top);
    }
    r["pbVorheriger"] = QRect(5, bottom("grdPunkte") + 5, m.pbVorheriger.width(), m.pbVorheriger.height());
    {
        const QRect v = r["pbVorheriger"];
        const int left = v.left() + v.width() + 10;
        r["lblQuickInfo"] = QRect(left, v.top(), r["grdPunkte"].width() - left - 5, v.height() + 2);
        g.lblQuickInfoSichtbar = m.fpQuickInfoGedrueckt;
    }
    r["pbInfo"].setWidth(fw - 2 * r["pbInfo"].left());
    r["pbSelect"].setWidth(r["pbInfo"].width());
    // 13-16: the waterway list.
    {
        // Reads the height handed in, since txtKanalName is set to 35 only further down: 32 puts
        // the list at 57, 35 puts it at 60.
        const int top = bottom("txtKanalName") + 10;
        r["grdKanal"] = QRect(5, top, fw - 10, fh - 10 - top);
    }
    r["pbRoutenInfo"].setWidth(fw - 10 - m.pbReport.width() - 10);
    r["lblKanalBez"] = QRect(0, 0, r["pbInfo"].width(), m.lblKanalBezHoehe);
    r["txtKanalName"].setWidth(r["pbInfo"].width());
    r["txtKanalName"].setHeight(35);
    // 17-19: the route timetable.
    r["pbReport"] = QRect(fw - m.pbReport.width() - 5, 16, m.pbReport.width(), m.pbReport.height());
    r["pbDetailRoute"] = QRect(r["pbReport"].left(), bottom("pbReport") + 5, m.pbDetailRoute.width(),
                               m.pbDetailRoute.height());
    {
        const int top = bottom("pbReport") + 10;
        r["grdRoute"] = QRect(5, top, fw - 10, fh - 10 - top);
    }
    // 20-21: the two exits at the bottom of the menu column.
    r["fpBack"] = QRect(0, m.H - m.fpBackHoehe - 5, m.fpBreite, m.fpBackHoehe);
    r["fpRefBack"] = QRect(0, r["fpBack"].top() - m.fpBackHoehe, m.fpBreite, m.fpBackHoehe);
    // 22-27: the search view.
    r["fraOpt"] = QRect(5, 12, fw - 10 - m.pbUmkreisSuche.width() - 20, m.fraOptHoehe);
    r["txtName"] = QRect(5, bottom("fraOpt") + 5, fw - 10, m.txtNameHoehe);
    {
        const QRect o = r["fraOpt"];
        r["pbUmkreisSuche"] = QRect(fw - m.pbUmkreisSuche.width() - 5,
                                    o.top() + px((o.height() - m.pbUmkreisSuche.height()) / 2.0) + 4,
                                    m.pbUmkreisSuche.width(), m.pbUmkreisSuche.height());
        // The step is kept in whole twips, the places in whole pixels.
        const double w0 = m.optSucheBreite[0];
        // Rounding the step to twips first can move a button by a pixel. With W = 1001 fraOpt is
        // 659 wide and the step is 223.5 px = 3352.5 twips, rounded to 3352; the buttons stand at
        // 5, 228 and 451. An unrounded step would put the third at 452.
        const double stepTwips = std::nearbyint(15.0 * ((o.width() - 25 - 3 * w0) / 2.0 + w0 - 25));
        double x = 5;
        for (int i = 0; i < 3; ++i) {
            r[QStringLiteral("optSuche(%1)").arg(i)] =
                QRect(static_cast<int>(x), m.optSucheTop, m.optSucheBreite[i], m.optSucheHoehe);
            x = px(x + stepTwips / 15.0);
        }
        r["cmbUmkreis"] = QRect(m.cmbUmkreisLeft, m.optSucheTop - 4, 80, m.cmbUmkreisHoehe);
    }
    {
        const int top = bottom("txtName") + 10;
        r["grdErgebniss"] = QRect(5, top, fw - 10, fh - 10 - top);
    }
    // 28-34: the panel of a running radius search.
    {
        const QRect e = r["grdErgebniss"];
        r["picSuche"] = QRect(e.left() + px((e.width() - 500) / 2.0), e.top() + px((e.height() - 250) / 2.0), 500, 250);
        const int sw = 500, sh = 250;
        r["picSucheAnimation"] = QRect(2, 2, sh - 8, sh - 8);
        // Right edge of the square animation, 2 + 242 = 244. The 144 px break button is centred
        // between here and 500, then moved 5 px right: 244 + 128 - 72 + 5 = 305.
        const int R = 2 + sh - 8;
        const QSize b = m.pbUmkreisSucheBreak;
        r["pbUmkreisSucheBreak"] = QRect(px(R + (sw - R) / 2.0 - b.width() / 2.0 + 5), sh - 10 - b.height(),
                                         b.width(), b.height());
        const QRect br = r["pbUmkreisSucheBreak"];
        r["lblZeit"] = QRect(br.left(), br.top() - br.height() - 5, br.width(), m.lblZeitHoehe);
        r["lblTitelSuche"] = QRect(R + 10, 5, sw - (R + 10), m.lblTitelSucheHoehe);
        r["lblGefundenTitel"] = QRect(R + 10, px(sh / 2.0) - m.lblGefundenTitel.height(),
                                      m.lblGefundenTitel.width(), m.lblGefundenTitel.height());
        r["lblGefunden"] = QRect(sw - m.lblGefunden.width() - 5, r["lblGefundenTitel"].top(), m.lblGefunden.width(),
                                 m.lblGefunden.height());
    }
    return g;
}

KanalinfoGeometrie KanalinfoMenue(int innenBreite, QSize picNB, QSize picSR)
{
    KanalinfoGeometrie g;
    auto& r = g.rechteck;
    int y = 0;
    // Captures y by reference, so a button lands at the value y has when the lambda is called.
    const auto knopf = [&](const char* name) { r[QString::fromLatin1(name)] = QRect(0, y, innenBreite, 35); };
    knopf("fpKanal");
    y += 35;
    knopf("fpPunkte");
    y += 35;
    knopf("fpRoute");
    y += 35;
    knopf("fpSuche");
    y += 70;
    knopf("fpDetails");
    // 175 + 122.5 = 297.5 rounds to the even 298. y does not move between txtInfo and fpQuickInfo,
    // so both start there.
    y = px(r["fpDetails"].top() + 122.5);
    r["txtInfo"] = QRect(3, y, innenBreite - 2 * 3, 70);
    knopf("fpQuickInfo");
    y += 70;
    r["picNB"] = QRect(QPoint(3, y), picNB);
    r["txtNB"] = QRect(picNB.width() + 5, y + 2, innenBreite - 5, 17);
    y = px(y + 35.0 / 5 * 4);
    r["picSR"] = QRect(QPoint(3, y), picSR);
    // Takes its left from picNB, as txtNB does, so that both texts line up even when the pictures
    // differ in width.
    r["txtSR"] = QRect(picNB.width() + 5, y, innenBreite - 5, 35);
    y += 35;
    knopf("fpRoutenInfo");
    y += 35;
    knopf("fpDrucken");
    return g;
}

}  // namespace zrm3kanal
