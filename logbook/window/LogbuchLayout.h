// The logbook window's layout as one pure function in pixels: the window and the tests share it.
//
// The window has no border, so its inner size is its size. At the right edge stands the menu
// column (148 pixels wide) with the date field, the ten menu buttons and two labels above the
// last button; to its left the header, the row of command buttons and the four page frames, which
// lie exactly on top of each other.
#pragma once

#include <QRect>

#include <array>

namespace zrm3logbuch {

struct LogbuchLayoutEingabe {
    int breite = 800;            // W: inner width of the window
    int hoehe = 540;             // H: inner height of the window
    int labelHoehe = 41;         // designed height of lblNavart and lblLogbuch (615 twips)
    int datumHoehe = 25;         // height of the date field
    int lblDatumBreite = 260;    // width of the weekday label in the header
    int speichernBreite = 120;   // the save buttons keep the default button size
    int speichernHoehe = 40;
    int zeilenknopfBreite = 148; // the row buttons (new / delete)
    int zeilenknopfHoehe = 35;
    int bildschirmBreite = 1024; // for the events page's mark
};

struct LogbuchLayoutErgebnis {
    QRect menu;                         // pbMenu, in the window
    int hm = 0;                         // inner height of the menu column
    QRect datum;                        // calDate, in the menu column
    std::array<QRect, 10> knopf{};      // cmdMenu(0..9), in the menu column
    QRect lblLogbuch, lblNavart;        // in the menu column
    QRect seite;                        // fraView(0..3), in the window
    QRect kopf;                         // fraKopf, in the window
    QRect lblDatum;                     // in the header
    QRect knopfZeile;                   // fraButton, in the window
    QRect zeilenknopfNeu, zeilenknopfDel; // pbNautikNeu/pbWetterNeu and the delete buttons, in fraButton
    QRect gridListe;                    // gridNautik / gridWetter, in their page
    QRect gridTechnik1, gridTechnik2, memTechnik, pbTechnikSave;  // in the technical page
    QRect memEreignisse, pbEreignisseSave;                        // in the events page
    QRect lneEreignis;                  // the vertical mark of the events page (x, y1 .. y2)
};

// The tops of the menu buttons in the menu column of inner height hm: a running value from 35
// that grows by 35 after each button, by 50 more after button 0 and by 35 more after button 4;
// button 9 stands at hm - 35.
std::array<int, 10> MenuKnopfTops(int hm);

LogbuchLayoutErgebnis LayoutLogbuch(const LogbuchLayoutEingabe& e);

// Where the technical memo and its label go once the check-list grid has its real height
// (header 25 and twelve rows of 21 pixels, plus 5): the memo 30 pixels under the grid, down to
// 10 pixels above the save button; the label 3 pixels above the memo.
struct TechnikNachFuellung {
    QRect memTechnik;
    QPoint lblKommentar;
};
TechnikNachFuellung LayoutTechnikMemo(const LogbuchLayoutErgebnis& l, int gridHoehe, int lblHoehe);

// The check-list grid's height after filling: bottom of row 12 + 5 pixels.
inline constexpr int kChecklisteHoehe = 25 + 12 * 21 + 5;

}  // namespace zrm3logbuch
