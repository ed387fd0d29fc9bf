// The geometry of the inland information window: the rows of its menu column and the resize
// rules of its four view frames and their controls, as plain functions of sizes in pixels. The
// window applies the rectangles; the tests check them.
//
// Left and top of a control inside a frame are relative to that frame, inside `picSuche`
// relative to `picSuche`, inside `pbMenu` relative to `pbMenu`.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <map>

namespace zrm3kanal {

// The sizes the resize rules read besides the window's: the sizes the controls have at the
// moment of the pass (design sizes, or those the format of the window gave them).
struct KanalinfoMasse {
    int W = 0;   // the window's inner width and height
    int H = 0;
    QSize pbAlle{47, 34};
    QSize pbKein{47, 34};
    QSize pbVorheriger{120, 40};
    QSize pbReport{120, 40};
    QSize pbDetailRoute{120, 40};
    QSize pbUmkreisSuche{144, 35};
    QSize pbUmkreisSucheBreak{144, 35};
    int txtKanalNameHoehe = 32;   // 35 after the first pass
    int txtNameHoehe = 32;
    int pbSelectHoehe = 65;
    int pbInfoHoehe = 25;
    int pbRoutenInfoHoehe = 25;
    int lblKanalBezHoehe = 17;
    int fraOptHoehe = 57;
    int optSucheBreite[3] = {137, 129, 129};
    int optSucheTop = 24;
    int optSucheHoehe = 19;
    int cmbUmkreisLeft = 136;
    int cmbUmkreisHoehe = 24;
    int fpBackHoehe = 35;
    int fpBreite = 144;   // inner width of the menu column
    QSize lblGefundenTitel{201, 25};
    QSize lblGefunden{65, 25};
    int lblTitelSucheHoehe = 65;
    int lblZeitHoehe = 25;
    bool fpQuickInfoGedrueckt = false;
};

struct KanalinfoGeometrie {
    std::map<QString, QRect> rechteck;   // by control name ("optSuche(1)" for an array member)
    bool lblQuickInfoSichtbar = false;
    QRect operator[](const QString& name) const
    {
        auto it = rechteck.find(name);
        return it == rechteck.end() ? QRect() : it->second;
    }
};

// The 34 resize rules in their order (each reads what the rules before it wrote).
KanalinfoGeometrie KanalinfoAnordnen(const KanalinfoMasse& m);

// The rows of the menu column (`MenueAnordnen`): buttons 35 px high over the inner width;
// `picNB` and `picSR` keep their size (`picNB` 25 x 25 before its picture is loaded).
KanalinfoGeometrie KanalinfoMenue(int innenBreite, QSize picNB = {25, 25}, QSize picSR = {25, 25});

// The smallest outer size of the window in pixels.
inline constexpr int kKanalinfoMinBreite = 580;
inline constexpr int kKanalinfoMinHoehe = 450;

}  // namespace zrm3kanal
