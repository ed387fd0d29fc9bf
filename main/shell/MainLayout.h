// The full-screen layout of the main window as plain geometry: from the window's inner size to
// the rectangle of every control of the chart window, the menu column and the floating panels.
// The window places its widgets from the result once, when it is initialised; a later change of
// the screen's size is not followed.
//
// Rounding: the layout is computed exactly, with fractions (a third of a panel's width, half of
// an odd menu width, a centred panel whose free space is odd). A rectangle is turned into whole
// pixels by rounding each of its edges, left and right, top and bottom, to the nearest pixel,
// halves up (floor(x + 0.5)); its width and height are the distances between the rounded
// edges. Controls that touch each other in the exact layout therefore still touch, without a
// gap and without overlapping, and a row split into two halves covers the width exactly.
// Whole-number divisions that the layout asks for on purpose (the half width of the upper
// button rows, the third of the chart window for the menu info box, the top of the lower chest
// button) are done as such before that, so they keep their own meaning.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace helmshell {

// Border widths of the framed containers, in pixels on each side. A picture box with the
// standard single border loses twice this on its inner size.
struct MainLayoutBorders {
    int menuColumn = 2;  // pbMenu
    int panel = 2;       // every floating panel and the menu info box
};

// One control of the layout: its name as the window calls it ("cmdInfoFrms(1)"), its parent's
// name ("frmMain" for the window itself), its place relative to the parent's inner area (exact
// and rounded) and, for a menu cell button, its cell grid (0 x 0: none).
struct LayoutPlace {
    QString name;
    QString parent;
    QRectF exact;
    QRect rect;
    int columns = 0;
    int rows = 0;
    bool autoRepeat = false;  // a press-and-hold button (cells set with CellConfig)
};

// Turns an exact rectangle into whole pixels by the rounding rule above.
QRect RoundRect(const QRectF& r);
// Nearest whole number, halves up.
int RoundHalfUpPixel(double v);

struct MainLayout {
    static constexpr int kMenuColumnWidth = 148;
    static constexpr int kRowHeight = 35;
    static constexpr int kPilotLeft = 5;
    static constexpr int kPilotWidth = 150;

    QSize window;
    int menuInnerWidth = 0;   // w: the menu column's inner width as a whole number
    int menuInnerHeight = 0;  // s: the menu column's inner height
    int chartInnerWidth = 0;  // the chart window has no border: its inner size is its size
    int chartInnerHeight = 0;

    // Every control in the order in which the window places it: the chart window, the menu
    // column, the course pilot, the cross-bearing panel, the two info boxes with their labels,
    // the menu buttons, then the panels and their contents.
    std::vector<LayoutPlace> places;

    // The place of a control by name; null when the layout has none of that name.
    const LayoutPlace* find(const QString& name) const;
    // Its rounded rectangle; an empty rectangle when it is unknown.
    QRect rect(const QString& name) const;
};

// The layout for a window of the given inner size (the screen's size: the window has no
// border). Sizes too small for the menu column give negative or empty places, never a failure.
MainLayout ComputeMainLayout(QSize window, const MainLayoutBorders& borders = {});

// Design sizes of the floating panels that the layout does not set (outer size in pixels).
struct PanelDesignSizes {
    static constexpr QSize kreuzpeilung{537, 113};
    static constexpr QSize routeEdit{345, 81};
    static constexpr QSize kartenwarnung{281, 97};
    static constexpr QSize film{433, 65};
    static constexpr QSize plandaten{489, 81};
    static constexpr QSize koppelNav{582, 76};  // set by the layout itself
    static constexpr QSize messfeld{161, 49};   // pbPlandatenfeld(3), placed by the navigation view
};

}  // namespace helmshell
