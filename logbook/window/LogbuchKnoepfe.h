// The logbook window's menu buttons as data: pictures and tool tips per edition, the page icons,
// the look of a menu button, the German calendar names of the date field, and the rule that
// sets the enabled states, pictures and button 0's text from the component's state.
#pragma once

#include "support/controls/OleColor.h"

#include <QtGlobal>

#include <optional>

namespace helmui {
class DateTimeFieldRules;
class fpBtn;
}  // namespace helmui

namespace zrm3logbuch {

// Picture of menu button i (0..9); code 1 or the other editions.
qint16 MenuBild(int knopf, bool code1);
// Tool-tip text number of menu button i; button 7 depends on whether a printer is installed.
qint32 MenuTipp(int knopf, bool druckerVorhanden);
// The page icon of page 0..3; 0 for another page.
qint16 SeitenIcon(int seite, bool code1);
inline constexpr qint16 kDruckenBildGesperrt = 185;

// The look of a menu button for a client-application code.
void StyleMenuButton(helmui::fpBtn& btn, int clientApp);
// German month and day names for the date field.
void SetCalendarNames(helmui::DateTimeFieldRules& rules);

// What UpdateButtons reads.
struct KnopfZustandEingabe {
    qint16 navDatenTyp = 0;
    qint16 iLogStatus = 0;
    bool code1 = false;          // the configuration's AppTyp is 1
    bool knopf0Gedrueckt = false;
    bool nautikHatZeilen = false;
    bool wetterHatZeilen = false;
    bool speicherGestoert = false;   // the recording's points cannot be stored at present
};

// What UpdateButtons sets. A picture without value stays as it was.
struct KnopfZustand {
    bool nautikNeu = false;
    bool nautikDel = false;
    bool wetterDel = false;
    bool knopf0 = false;
    qint16 knopf0Bild = 0;        // cell 0
    qint32 knopf0Text = 0;        // 1338 "EIN" or 1339 "AUS"
    helmui::OleColor knopf0Farbe = 0;
    bool knopf5 = false;
    std::optional<qint16> knopf5Bild;
    bool knopf5Ganz = true;       // the picture goes to the whole button (else cell 0)
    bool knopf8 = false;
    qint16 knopf8Bild = 0;        // whole button
    bool datum = false;
    // The navigation label shows text 1941 on red: a recording runs that stores no points.
    bool speicherWarnung = false;
};

KnopfZustand UpdateButtons(const KnopfZustandEingabe& e);

}  // namespace zrm3logbuch
