/*
 * Turns button and page numbers into picture and text numbers through fixed tables, and works out
 * the menu's state without touching a control. UpdateButtons takes a snapshot of the state and
 * returns a new set of values for the caller to apply, so its result depends on its input alone.
 * The style and calendar functions instead write straight into the object passed to them.
 */
#include "logbook/window/LogbuchKnoepfe.h"

#include "support/controls/DateTimeField.h"
#include "support/controls/fpBtn.h"

#include <array>

namespace zrm3logbuch {
using helmui::OleColor;
using helmui::RGB;

namespace {
struct MenuEintrag {
    qint16 bildCode1;
    qint16 bildAndere;
    qint32 tipp;
};
// The index is the menu button's number, so the order of the rows matters. Row 7 holds the tip for
// an installed printer; without one MenuTipp returns 1436 in place of 1437.
constexpr std::array<MenuEintrag, 10> kMenu = {{
    {160, 610, 1429},
    {164, 570, 1430},
    {169, 646, 1431},
    {180, 597, 1432},
    {154, 555, 1433},
    {152, 556, 1434},
    {155, 595, 1435},
    {156, 554, 1437},
    {148, 670, 1438},
    {102, 609, 1428},
}};
// The outer index is the page; inner index 0 is the code 1 icon, index 1 the other one.
constexpr std::array<std::array<qint16, 2>, 4> kSeitenIcons = {{{164, 648}, {169, 647}, {180, 649}, {154, 652}}};
}  // namespace

qint16 MenuBild(int knopf, bool code1)
{
    if (knopf < 0 || knopf > 9)
        return 0;
    const auto& m = kMenu[static_cast<size_t>(knopf)];
    return code1 ? m.bildCode1 : m.bildAndere;
}

qint32 MenuTipp(int knopf, bool druckerVorhanden)
{
    if (knopf < 0 || knopf > 9)
        return 0;
    if (knopf == 7 && !druckerVorhanden)
        return 1436;
    return kMenu[static_cast<size_t>(knopf)].tipp;
}

qint16 SeitenIcon(int seite, bool code1)
{
    if (seite < 0 || seite > 3)
        return 0;
    return kSeitenIcons[static_cast<size_t>(seite)][code1 ? 0 : 1];
}

void StyleMenuButton(helmui::fpBtn& btn, int clientApp)
{
    // This branch does not set text, back colour or active border, unlike the one below.
    if (clientApp == 1) {
        btn.SetToolbarMode(0);
        btn.SetCellIndex(-1);
        btn.SetThreeDAppearance(1);
        btn.SetThreeDWidth(-1);
        btn.SetBorderWidth(0);
        btn.SetCellCount(0);
        btn.SetDrawFocusRect(1);
        btn.SetNoPointerFocus(false);
        return;
    }
    btn.SetSegmentApplyTo(0);
    btn.SetBackColor(RGB(124, 144, 195));
    btn.SetToolbarMode(0);
    btn.SetText(QString());
    btn.SetThreeDAppearance(1);
    btn.SetThreeDWidth(0);
    btn.SetBorderWidth(0);
    btn.SetDrawFocusRect(1);
    btn.SetNoPointerFocus(true);
    btn.SetActiveBorder(false);
}

void SetCalendarNames(helmui::DateTimeFieldRules& rules)
{
    static const char* const monate[12] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                           "Juli", "August", "September", "Oktober", "November", "Dezember"};
    static const char* const kurz[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    static const char* const lang[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                        "Donnerstag", "Freitag", "Samstag"};
    // The rules count from 1: month 1 is Januar, day 1 is Sonntag. fromUtf8 keeps the umlaut of
    // März.
    for (int i = 0; i < 12; ++i)
        rules.setLongMonthName(i + 1, QString::fromUtf8(monate[i]));
    for (int i = 0; i < 7; ++i) {
        rules.setShortDayName(i + 1, QString::fromUtf8(kurz[i]));
        rules.setLongDayName(i + 1, QString::fromUtf8(lang[i]));
    }
}

KnopfZustand UpdateButtons(const KnopfZustandEingabe& e)
{
    KnopfZustand z;
    const bool navDaten = e.navDatenTyp == 1 || e.navDatenTyp == 2;
    z.nautikNeu = navDaten;
    // A pressed button stays enabled without navigation data, so it can still be released.
    z.knopf0 = navDaten || e.knopf0Gedrueckt;
    z.nautikDel = e.nautikHatZeilen;
    z.wetterDel = e.wetterHatZeilen;
    const bool aufzeichnung = e.iLogStatus == 2 || e.iLogStatus == 3;
    const bool laeuft = e.iLogStatus == 1 || aufzeichnung;
    z.knopf8 = !laeuft;
    z.knopf8Bild = laeuft ? (e.code1 ? 183 : 651) : (e.code1 ? 178 : 650);
    // Status 1 overrules the line above, even for a pressed button.
    if (e.iLogStatus == 1)
        z.knopf0 = false;
    z.datum = e.iLogStatus != 1;
    if (aufzeichnung) {
        // Outside code 1 the picture gets no value here, so the button keeps the one it has.
        z.knopf5 = false;
        if (e.code1)
            z.knopf5Bild = 184;
    } else {
        z.knopf5 = true;
        if (e.code1) {
            z.knopf5Bild = 152;
        } else {
            // Outside code 1 the picture goes to cell 0 instead of the whole button.
            z.knopf5Ganz = false;
            z.knopf5Bild = e.iLogStatus == 1 ? 681 : 556;
        }
    }
    // Has to follow the status 1 override, since the picture shows the final enabled state: code 1
    // with navDatenTyp 1 and status 1 gives 162, not 160.
    z.knopf0Bild = e.code1 ? (z.knopf0 ? 160 : 162) : (z.knopf0 ? 610 : 598);
    z.knopf0Text = e.knopf0Gedrueckt ? 1339 : 1338;
    z.knopf0Farbe = e.knopf0Gedrueckt ? RGB(0, 255, 0) : RGB(255, 0, 0);
    z.speicherWarnung = aufzeichnung && e.speicherGestoert;
    return z;
}

}  // namespace zrm3logbuch
