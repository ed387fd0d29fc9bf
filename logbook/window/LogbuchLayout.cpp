/*
 * Computes rectangles from the sizes passed in, without touching a control. The order of steps
 * matters: the menu column comes first, its button tops then fix the top of the pages, and the
 * page size fixes what lies inside. LayoutTechnikMemo works on that result once the grid's height
 * is known. For the default 800 x 540 the menu starts at x 651 and a page is 648 x 415.
 */
#include "logbook/window/LogbuchLayout.h"

namespace zrm3logbuch {

namespace {
constexpr int kMenuBreite = 148;
// Equals the top of button 1, 35 + 70 + 15, which LayoutLogbuch uses as the page top; change both
// together.
constexpr int kSeitenTop = 120;
}  // namespace

std::array<int, 10> MenuKnopfTops(int hm)
{
    std::array<int, 10> tops{};
    int top = 35;
    for (int i = 0; i < 10; ++i) {
        if (i == 9)
            top = hm - 35;
        tops[static_cast<size_t>(i)] = top;
        // Buttons 0 to 8 come out at 35, 120, 155, 190, 225, 295, 330, 365 and 400.
        top += i == 0 ? 70 + 15 : 35;  // 35 + 50 after button 0, whose height is 70
        if (i == 4)
            top += 35;
    }
    return tops;
}

LogbuchLayoutErgebnis LayoutLogbuch(const LogbuchLayoutEingabe& e)
{
    LogbuchLayoutErgebnis l;
    const int w = e.breite;
    const int h = e.hoehe;
    l.menu = QRect(w - kMenuBreite - 1, 0, kMenuBreite, h - 1);
    const int wm = l.menu.width();
    l.hm = l.menu.height();
    l.datum = QRect(1, 10, wm - 2, e.datumHoehe);
    const auto tops = MenuKnopfTops(l.hm);
    for (int i = 0; i < 10; ++i)
        l.knopf[static_cast<size_t>(i)] = QRect(0, tops[static_cast<size_t>(i)], wm, i == 0 ? 70 : 35);
    l.lblLogbuch = QRect(1, l.knopf[9].top() - e.labelHoehe - 15, wm, e.labelHoehe);
    l.lblNavart = QRect(1, l.lblLogbuch.top() - e.labelHoehe - 1, wm, e.labelHoehe);

    l.seite = QRect(3, l.knopf[1].top(), w - kMenuBreite - 4, h - kSeitenTop - 5);
    const int f = l.seite.width();
    const int g = l.seite.height();
    l.kopf = QRect(3, -4, f, 45);
    l.lblDatum = QRect(f - e.lblDatumBreite - 12, 10, e.lblDatumBreite, 26);
    // top() + height() is the first free pixel row; QRect::bottom() would be one less. Here -4 +
    // 45 gives 41, which leaves 79 pixels up to 120.
    const int zeileTop = l.kopf.top() + l.kopf.height();
    l.knopfZeile = QRect(3, zeileTop, f, l.seite.top() - zeileTop);
    l.zeilenknopfNeu = QRect(f - e.zeilenknopfBreite - 5, 5, e.zeilenknopfBreite, e.zeilenknopfHoehe);
    l.zeilenknopfDel = QRect(l.zeilenknopfNeu.left(), 5 + e.zeilenknopfHoehe + 3, e.zeilenknopfBreite,
                             e.zeilenknopfHoehe);

    l.gridListe = QRect(5, 12, f - 10, g - 14);
    // The cast drops the fraction: 0.27 * 648 = 174.96 becomes 174.
    const int t1Breite = static_cast<int>(0.27 * f);
    l.gridTechnik1 = QRect(5, 12, t1Breite, g - 170);
    const int t2Left = l.gridTechnik1.left() + l.gridTechnik1.width() + 10;
    l.gridTechnik2 = QRect(t2Left, 12, f - t2Left - 10, g - 170);
    const int memTop = l.gridTechnik1.top() + l.gridTechnik1.height() + 30;
    l.memTechnik = QRect(5, memTop, f - 10, g - memTop - e.speichernHoehe - 10);
    l.pbTechnikSave = QRect(5, g - e.speichernHoehe - 5, e.speichernBreite, e.speichernHoehe);
    l.memEreignisse = QRect(5, 12, f - 10, g - 12 - e.speichernHoehe - 10);
    l.pbEreignisseSave = l.pbTechnikSave;
    // Measured from the screen's width, not the window's: 1024 gives x 874.
    l.lneEreignis = QRect(e.bildschirmBreite - kMenuBreite - 150, 1, 1, 9);
    return l;
}

TechnikNachFuellung LayoutTechnikMemo(const LogbuchLayoutErgebnis& l, int gridHoehe, int lblHoehe)
{
    TechnikNachFuellung t;
    // A grid of 282 pixels puts the memo at 12 + 282 + 30 = 324; with the default page and save
    // button it is 415 - 40 - 324 - 10 = 41 high.
    const int top = l.gridTechnik1.top() + gridHoehe + 30;
    t.memTechnik = QRect(l.memTechnik.left(), top, l.memTechnik.width(),
                         l.seite.height() - l.pbTechnikSave.height() - top - 10);
    t.lblKommentar = QPoint(t.memTechnik.left(), top - lblHoehe - 3);
    return t;
}

}  // namespace zrm3logbuch
