/*
 * Computes the rectangle of each control from the window size alone, without touching a widget.
 * ComputeMainLayout works downwards from the window: it fixes the chart and menu column first,
 * derives their inner sizes, then places buttons and panels relative to those. Each place passes
 * through Builder, which stores the exact rectangle together with its rounded form, so fractions
 * survive until the last step and are never computed from rounded values. The worked numbers below
 * assume a window of 1920 x 1080 and the default borders.
 */
#include "main/shell/MainLayout.h"

#include <cmath>

namespace helmshell {

// Halves go towards plus infinity for negative values too: 2.5 gives 3 and -2.5 gives -2, where
// std::round would give -3. Shifting a value by whole pixels therefore shifts its result by the
// same amount.
int RoundHalfUpPixel(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// Rounds the edges and takes the size from them, so the width can differ by a pixel from the
// rounded exact width. A left edge of 162.33 with width 160.33 ends at 322.67, which gives 162 to
// 323 and a width of 161, although 160.33 alone would round to 160.
QRect RoundRect(const QRectF& r)
{
    const int left = RoundHalfUpPixel(r.left());
    const int top = RoundHalfUpPixel(r.top());
    const int right = RoundHalfUpPixel(r.left() + r.width());
    const int bottom = RoundHalfUpPixel(r.top() + r.height());
    return QRect(left, top, right - left, bottom - top);
}

// Searches from the front and returns the first match. The pointer refers into `places` and
// becomes invalid when that vector grows or the layout is destroyed.
const LayoutPlace* MainLayout::find(const QString& name) const
{
    for (const LayoutPlace& p : places)
        if (p.name == name)
            return &p;
    return nullptr;
}

QRect MainLayout::rect(const QString& name) const
{
    const LayoutPlace* p = find(name);
    return p ? p->rect : QRect();
}

namespace {

class Builder {
public:
    explicit Builder(MainLayout& out) : out_(out) {}

    // The returned reference points into the vector, and the next add() may move its storage.
    // Callers must read what they need from it before they add another place.
    const LayoutPlace& add(const QString& name, const QString& parent, double left, double top,
                           double width, double height, int columns = 0, int rows = 0,
                           bool autoRepeat = false)
    {
        LayoutPlace p;
        p.name = name;
        p.parent = parent;
        p.exact = QRectF(left, top, width, height);
        p.rect = RoundRect(p.exact);
        p.columns = columns;
        p.rows = rows;
        p.autoRepeat = autoRepeat;
        out_.places.push_back(p);
        return out_.places.back();
    }

private:
    MainLayout& out_;
};

}  // namespace

MainLayout ComputeMainLayout(QSize window, const MainLayoutBorders& borders)
{
    MainLayout L;
    L.window = window;
    Builder b(L);
    const double W = window.width();
    const double H = window.height();
    const QString frm = QStringLiteral("frmMain");
    const QString menu = QStringLiteral("pbMenu");
    const int h = MainLayout::kRowHeight;

    // Chart window: everything left of the menu column, full height, no border.
    const double chartW = W - MainLayout::kMenuColumnWidth;
    b.add(QStringLiteral("pbKarte"), frm, 0, 0, chartW, H);
    L.chartInnerWidth = static_cast<int>(chartW);
    L.chartInnerHeight = static_cast<int>(H);

    // Menu column at the right edge, two pixels off it, one pixel short of the bottom.
    const double menuW = MainLayout::kMenuColumnWidth;
    // The column starts at 1920 - 148 - 2 = 1770, so it covers the last two pixels of the chart
    // window.
    const double menuLeft = W - menuW - 2;
    const double menuH = H - 1;
    b.add(menu, frm, menuLeft, 0, menuW, menuH);
    // Inner size of the column, 148 - 4 = 144 wide and 1079 - 4 = 1075 high. The button places
    // below are built on these two values.
    const int w = static_cast<int>(menuW) - 2 * borders.menuColumn;
    const int s = static_cast<int>(menuH) - 2 * borders.menuColumn;
    L.menuInnerWidth = w;
    L.menuInnerHeight = s;

    // Course pilot: a strip over the chart window's left edge.
    b.add(QStringLiteral("ucKurspilot"), frm, MainLayout::kPilotLeft, 3, MainLayout::kPilotWidth,
          H);

    // Cross-bearing panel beside the menu column (its contents keep their design places).
    const QSize kp = PanelDesignSizes::kreuzpeilung;
    b.add(QStringLiteral("pbKreuzpeilung"), frm, menuLeft - kp.width() - 10, 3, kp.width(),
          kp.height());

    // Menu info box at the top of the chart window, beside the course pilot.
    const int infoW = L.chartInnerWidth / 3;
    const double infoLeft = MainLayout::kPilotLeft + MainLayout::kPilotWidth + 5;
    b.add(QStringLiteral("pbMenueInfo"), QStringLiteral("pbKarte"), infoLeft, 3, infoW, 63);
    const int infoInnerW = infoW - 2 * borders.panel;
    const int infoInnerH = 63 - 2 * borders.panel;
    b.add(QStringLiteral("lblMenueinfo"), QStringLiteral("pbMenueInfo"), 2, 1, infoInnerW - 4,
          infoInnerH - 2);

    // GPS state box near the bottom of the chart window.
    const double gpsW = L.chartInnerWidth * 2.0 / 3.0;
    // Centres the box in what is left of the chart width after taking off the pilot strip and the
    // menu width: 150 + (1772 - 150 - 148 - 1181.33) / 2 = 296.33.
    const double gpsLeft =
        MainLayout::kPilotWidth
        + (L.chartInnerWidth - MainLayout::kPilotWidth - menuW - gpsW) / 2.0;
    const double gpsTop = L.chartInnerHeight - 70 - 20;
    b.add(QStringLiteral("pbGPSInfo"), QStringLiteral("pbKarte"), gpsLeft, gpsTop, gpsW, 70);
    b.add(QStringLiteral("lblGPSInfo"), QStringLiteral("pbGPSInfo"), 0, 5, gpsW, 70);

    // Menu buttons, relative to the menu column's inner area.
    const int half = w / 2;          // the upper rows: whole-number halves
    // The column width is even and the border is taken off twice, so w is even and both halves are
    // 72. They would differ only if kMenuColumnWidth became odd.
    const double exactHalf = w / 2.0;  // course-up and route information: exact halves
    // Top edge of the k-th row counted from the bottom, with k = 1 the last one: 1075 - 35 = 1040.
    // A button of n rows placed at row k ends where row k - n begins.
    auto bottomRow = [&](int k) { return static_cast<double>(static_cast<int>(s - k * h)); };
    b.add(QStringLiteral("cmdMob"), menu, 0, 0, w, h, 1, 1);
    b.add(QStringLiteral("lblTopinfo"), menu, 0, 0, w, h);
    b.add(QStringLiteral("cmdLogbuch"), menu, 0, h, half, h, 1, 1);
    b.add(QStringLiteral("cmdPlanung"), menu, half, h, half, h, 1, 1);
    // This button and the next ones up to cmdPeilung start at the same row and also cover the
    // smaller buttons there, so showing two of them together puts one over the other.
    b.add(QStringLiteral("cmdPlanfkt"), menu, 0, h, w, 4 * h, 1, 4);
    const LayoutPlace& routen = b.add(QStringLiteral("cmdRouten"), menu, 0, h, w, 5 * h, 2, 5);
    // Read from `routen` before the next add() can invalidate it. The job status starts ten pixels
    // below that button: 35 + 5 * 35 + 10 = 220.
    const double jobTop = routen.exact.top() + routen.exact.height() + 10;
    b.add(QStringLiteral("cmdWegpunkte"), menu, 0, h, w, 4 * h, 2, 4);
    b.add(QStringLiteral("cmdPeilung"), menu, 0, h, w, 3 * h, 2, 3);
    b.add(QStringLiteral("ucJobStatus"), menu, 0, jobTop, w, 89);
    b.add(QStringLiteral("cmdKurspilot"), menu, 0, 2 * h, half, h, 1, 1);
    b.add(QStringLiteral("cmdKreuzpeilung"), menu, half, 2 * h, half, h, 1, 1);
    b.add(QStringLiteral("cmdGPS"), menu, 0, 3 * h, half, h, 1, 1);
    b.add(QStringLiteral("cmdSchatztruhe"), menu, half, 3 * h, half, h, 1, 1);
    b.add(QStringLiteral("cmdInfoFrms(0)"), menu, 0, 5 * h, w, h, 2, 1);
    b.add(QStringLiteral("cmdInfoFrms(1)"), menu, 0, 6 * h, w, h, 1, 1);
    b.add(QStringLiteral("cmdInfoFrms(2)"), menu, 0, 6 * h, w, h, 1, 1);
    const LayoutPlace& chest0 =
        b.add(QStringLiteral("cmdSchatztruheFkt(0)"), menu, 0, 0, w, 7 * h, 2, 7);
    // The lower chest button sits twelve rows above the bottom, but never over the upper one.
    double t = bottomRow(12);
    const double chest0Bottom = chest0.exact.top() + chest0.exact.height();
    // At full size row 12 starts at 1075 - 420 = 655, well below the upper button's end at 7 * 35
    // = 245. With a window height of 600 it would start at 595 - 420 = 175, so 245 is used
    // instead.
    if (chest0Bottom > t)
        t = static_cast<int>(chest0Bottom);
    b.add(QStringLiteral("cmdSchatztruheFkt(1)"), menu, 0, t, w, 3 * h, 1, 3);
    b.add(QStringLiteral("cmdPlanort"), menu, 0, bottomRow(10), w, 3 * h, 3, 3, true);
    b.add(QStringLiteral("pb3d"), menu, 0, bottomRow(7), w, 2 * h, 3, 2, true);
    // Shares its top with cmdPlanort. From here down the rows join without gaps: rows 10 and 9
    // here, row 8 for the two half buttons, 7 and 6 for pb3d, 5 to 3 for cmdMassstab, then 2 and
    // 1.
    b.add(QStringLiteral("cmdEinstell"), menu, 0, bottomRow(10), w, 2 * h, 2, 2);
    b.add(QStringLiteral("cmdMassstab"), menu, 0, bottomRow(5), w, 3 * h, 1, 3);
    b.add(QStringLiteral("cmdDrehen"), menu, 0, bottomRow(8), exactHalf, h, 1, 1);
    b.add(QStringLiteral("cmdRouteWPEdit"), menu, exactHalf, bottomRow(8), exactHalf, h, 1, 1);
    b.add(QStringLiteral("cmdStandby"), menu, 0, bottomRow(2), w, h, 1, 1);
    b.add(QStringLiteral("cmdKatalog"), menu, 0, bottomRow(2), w, h, 3, 1);
    b.add(QStringLiteral("cmdEnde"), menu, 0, bottomRow(1), w, h, 1, 1);

    const int pb = borders.panel;

    // Dead-reckoning panel: centred on the whole window, at the bottom.
    {
        const QString p = QStringLiteral("pbKoppelNav");
        const QSize sz = PanelDesignSizes::koppelNav;
        const double innerW = sz.width() - 2 * pb;
        b.add(p, frm, (W - sz.width()) / 2.0, H - sz.height() - 5, sz.width(), sz.height());
        const double posW = 144, posH = 35;
        const double posLeft = innerW - posW;
        b.add(QStringLiteral("prbKoppelnav"), p, 0, 0, 432, posH, 6, 1, true);
        b.add(QStringLiteral("cmdKoppelNav_Pos"), p, posLeft, 0, posW, posH, 1, 1);
        b.add(QStringLiteral("cmdKoppelNav_Ende"), p, posLeft, posH, posW, posH, 1, 1);
        const double labelTop = posH + 10;  // the end button's top + 10
        // The first label takes two sixths of the width left of the buttons, (578 - 144) / 6 * 2 =
        // 144.67. The second fills the rest up to 434, and since both share the edge at 144.67,
        // which rounds to 145, no gap appears.
        const double vuegW = (innerW - posW) / 6.0 * 2.0;
        constexpr double labelH = 20;  // design height of the two labels
        b.add(QStringLiteral("lblKoppelNav_Vueg"), p, 0, labelTop, vuegW, labelH);
        b.add(QStringLiteral("lblKoppelNav_Kueg"), p, vuegW, labelTop, innerW - vuegW - posW,
              labelH);
    }

    // Plan-data panel: centred between the course pilot and the menu column, at the bottom.
    {
        const QString p = QStringLiteral("pbPlandaten");
        const QSize sz = PanelDesignSizes::plandaten;
        const double innerW = sz.width() - 2 * pb;
        const double innerH = sz.height() - 2 * pb;
        // Centres the panel in the space between pilot strip and menu column: 150 + (1920 - 787) /
        // 2 = 716.5. Both edges end in .5 and round up, to 717 and 1206, so the width stays 489.
        const double left =
            MainLayout::kPilotWidth
            + (W - (MainLayout::kPilotWidth + sz.width() + menuW)) / 2.0;
        b.add(p, frm, left, H - sz.height() - 5, sz.width(), sz.height());
        // Three equal fields with two gaps of 2 pixels: (485 - 4) / 3 = 160.33. The third starts
        // at 324.67 and ends exactly at the inner width of 485.
        const double fw = (innerW - 4) / 3.0;
        const double l1 = 0 + fw + 2;
        const double l2 = l1 + fw + 2;
        b.add(QStringLiteral("pbPlandatenfeld(0)"), p, 0, 0, fw, innerH);
        b.add(QStringLiteral("pbPlandatenfeld(1)"), p, l1, 0, fw, innerH);
        const LayoutPlace& f2 = b.add(QStringLiteral("pbPlandatenfeld(2)"), p, l2, 0, fw, innerH);
        // The field is split 2 to 3 between caption and value. Its width has to be read before the
        // labels are added, because f2 refers into the growing vector.
        const double mfW = f2.exact.width() / 5.0 * 2.0;
        const double mvW = f2.exact.width() / 5.0 * 3.0;
        // The measurement labels take the panel's outer height, so they reach past the field.
        b.add(QStringLiteral("lblMessfeld"), QStringLiteral("pbPlandatenfeld(2)"), 0, 0, mfW,
              sz.height());
        b.add(QStringLiteral("lblMessValue"), QStringLiteral("pbPlandatenfeld(2)"), mfW, 0, mvW,
              sz.height());
    }

    // Replay panel beside the menu column.
    {
        const QString p = QStringLiteral("pbFilm");
        const QSize sz = PanelDesignSizes::film;
        const double innerW = sz.width() - 2 * pb;
        const double innerH = sz.height() - 2 * pb;
        b.add(p, frm, menuLeft - sz.width() - 50, 5, sz.width(), sz.height());
        const double filmW = 145, filmH = 33;
        // The controls sit at the bottom with one pixel to spare: 61 - 33 - 1 = 27. The date field
        // above starts at 1 and is 26 high, so it ends exactly at this line.
        const double filmTop = innerH - filmH - 1;
        b.add(QStringLiteral("cmdFilm"), p, 0, filmTop, filmW, filmH, 2, 1);
        const double posLeft = 0 + filmW + 1;
        const double posW = 201;
        b.add(QStringLiteral("hscrFilmpos"), p, posLeft, filmTop, posW, filmH);
        const double taktLeft = posLeft + posW;
        // Takes the width the fixed parts leave over, less one pixel: 429 - 347 - 1 = 81. Widening
        // the film buttons or the position bar shrinks it.
        b.add(QStringLiteral("hscrFilmtakt"), p, taktLeft, filmTop, innerW - taktLeft - 1, filmH);
        const double datW = 145;
        const double datH = innerH - filmH - 2;
        b.add(QStringLiteral("fpFilmdatum"), p, 0, 1, datW, datH);
        b.add(QStringLiteral("lblFilmzeit"), p, 0 + datW + 1, 1, 105, datH);
        b.add(QStringLiteral("lblFilminfo"), p, 264, 4, 161, 25);
    }

    // Chart-datum warning, further left beside the menu column.
    {
        const QString p = QStringLiteral("pbKartenwarnung");
        const QSize sz = PanelDesignSizes::kartenwarnung;
        // The offset of 200 moves this panel further left than its neighbours, to 1770 - 281 - 200
        // = 1289. It still shares most of its area with the replay panel, which starts at 1287.
        b.add(p, frm, menuLeft - sz.width() - 200, 5, sz.width(), sz.height());
        b.add(QStringLiteral("lblWarnungInfo"), p, 8, 8, 265, 25);
        b.add(QStringLiteral("lblWarnungKartendatum"), p, 8, 32, 225, 17);
        b.add(QStringLiteral("lblWarnungProjektion"), p, 8, 56, 225, 17);
    }

    // Route edit beside the menu column.
    {
        const QString p = QStringLiteral("pbRouteEdit");
        const QSize sz = PanelDesignSizes::routeEdit;
        const double innerW = sz.width() - 2 * pb;
        const double innerH = sz.height() - 2 * pb;
        b.add(p, frm, menuLeft - sz.width() - 10, 5, sz.width(), sz.height());
        // Fills the whole inner width along the bottom edge, from 77 - 35 = 42 downwards; the
        // label and the check box keep fixed places above it.
        b.add(QStringLiteral("cmdRouteEdit"), p, 0, innerH - 35, innerW, 35, 4, 1);
        b.add(QStringLiteral("lblRouteEdit"), p, 2, 2, 217, 25);
        b.add(QStringLiteral("chkAutoPilot"), p, 232, 0, 97, 25);
    }

    // At the end: the close button of the chart-datum warning.
    {
        const QSize sz = PanelDesignSizes::kartenwarnung;
        const double innerW = sz.width() - 2 * pb;
        const double innerH = sz.height() - 2 * pb;
        // Keeps the button two pixels off the inner right and bottom edges: left 277 - 140 = 137,
        // top 93 - 34 = 59.
        b.add(QStringLiteral("cmdCloseKartenwarnung"), QStringLiteral("pbKartenwarnung"),
              innerW - 138 - 2, innerH - 32 - 2, 138, 32, 1, 1);
    }
    return L;
}

}  // namespace helmshell
