/*
 * Turns a press on a menu button into the command to send and the release its cell needs. It all
 * rests on one constant table: OnButtonPress and CommandOfCell look up a row by button name and
 * cell through find, and OnButtonPress then applies the row's rule together with the pressed
 * state. Nothing here sends a command or touches a widget; the caller gets the outcome as a value,
 * and no state is kept between presses.
 */
#include "main/shell/MenuCommands.h"

namespace helmshell {

const std::vector<MenuCommand>& MenuCommandTable()
{
    using R = CellRule;
    using A = CellAction;
    // Built on the first call and then kept, so the row pointers that find returns stay valid. A
    // row without a fifth value clears no action: of the cmdPeilung cells only cell 0 clears
    // Bearing. Command texts are not unique (PlanungReferenzWechsel stands under three buttons),
    // so button and cell identify a row, not its command.
    static const std::vector<MenuCommand> table = {
        {"cmdMob", -1, "Kanalinfo", R::Send},
        {"cmdLogbuch", -1, "Logbuch", R::Send},
        {"cmdPlanung", -1, "Planungsbetrieb", R::Send},
        {"cmdKurspilot", -1, "Kurspilot", R::Send},
        {"cmdKreuzpeilung", -1, "Kreuzpeilung", R::Send},
        {"cmdGPS", -1, "Koppelnavigation", R::Send},
        {"cmdSchatztruhe", -1, "Schatztruhe", R::Send},
        {"cmdStandby", -1, "Standby", R::Send},
        {"cmdEnde", -1, "Ende", R::Send},

        {"cmdPlanfkt", 0, "KanalRoutenplanung", R::Send},
        {"cmdPlanfkt", 1, "Routenplanung", R::Send},
        {"cmdPlanfkt", 2, "Positionseingabe", R::Send},
        {"cmdPlanfkt", 3, "PlanungReferenzWechsel", R::Send},

        {"cmdMassstab", 0, "Massstab-", R::Send},
        {"cmdMassstab", 1, "Massstab0", R::Send},
        {"cmdMassstab", 2, "Massstab+", R::Send},

        {"cmdKatalog", 0, "Katalog-Karte", R::Send},
        {"cmdKatalog", 1, "Katalog-Auswahl", R::Send},
        {"cmdKatalog", 2, "Massstab_Min", R::Send},

        {"cmdRouten", 0, "Routen_WPVerschieben", R::SendStay, A::Route},
        {"cmdRouten", 1, "Routen_WPAnhaengen", R::SendStay, A::Route},
        {"cmdRouten", 2, "Routen_WPLoeschen", R::SendStay, A::Route},
        {"cmdRouten", 3, "Routen_WPEinfuegen", R::SendStay, A::Route},
        {"cmdRouten", 4, "Routen_WPPositionseingabe", R::SendRelease, A::Route},
        {"cmdRouten", 5, "Routen_Abschalten", R::SendRelease, A::Route},
        // Cell 6 carries the tool tip "Route laden" and opens the list in load mode, cell 7
        // "Route speichern" in save mode: the command names say the opposite.
        {"cmdRouten", 6, "Routen_Speichern", R::SendRelease, A::Route},
        {"cmdRouten", 7, "Routen_Laden", R::SendRelease, A::Route},
        {"cmdRouten", 8, "Routen_WPLaden", R::SendRelease, A::Route},
        {"cmdRouten", 9, "Routen_Anzeigen", R::SendRelease, A::Route},

        {"cmdWegpunkte", 0, nullptr, R::ReleaseOnly, A::Waypoint},
        {"cmdWegpunkte", 1, "Wegpunkte_Setzen", R::SendStay, A::Waypoint},
        {"cmdWegpunkte", 2, nullptr, R::ReleaseOnly, A::Waypoint},
        {"cmdWegpunkte", 3, "Wegpunkte_Abschalten", R::SendRelease, A::Waypoint},
        {"cmdWegpunkte", 4, "Wegpunkte_Positionseingabe", R::SendRelease, A::Waypoint},
        {"cmdWegpunkte", 5, "PlanungReferenzWechsel", R::SendRelease, A::Waypoint},
        {"cmdWegpunkte", 6, "Wegpunkte_Laden", R::SendRelease, A::Waypoint},
        {"cmdWegpunkte", 7, "Wegpunkte_Speichern", R::SendRelease, A::Waypoint},

        {"cmdPeilung", 0, "Peilung_Setzen", R::SendStay, A::Bearing},
        {"cmdPeilung", 1, "Peilung_Winkeleingabe", R::SendRelease},
        {"cmdPeilung", 2, nullptr, R::ReleaseOnly},
        {"cmdPeilung", 3, "Peilung_Abschalten", R::SendRelease},
        {"cmdPeilung", 4, "Peilung_Positionseingabe", R::SendRelease},
        {"cmdPeilung", 5, "PlanungReferenzWechsel", R::SendRelease},

        {"cmdInfoFrms(0)", 0, "Detailplan", R::ReleaseThenSend},
        {"cmdInfoFrms(0)", 1, "Kanalinfo", R::ReleaseThenSend},
        {"cmdInfoFrms(1)", 0, "KanalVektordaten", R::Send},
        {"cmdInfoFrms(2)", 0, "KanalMDB", R::SendRelease},

        {"cmdSchatztruheFkt(0)", 0, "Schatztruhe_Trennungsgebiete", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 1, "Schatztruhe_Warngebiete", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 2, "Schatztruhe_Fischerei", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 3, "Schatztruhe_Sender", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 4, "Schatztruhe_Wetterkarte", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 5, "Schatztruhe_Windstaerken", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 6, "Schatztruhe_Seegang", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 7, "Schatztruhe_Flaggen", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 8, "Schatztruhe_MenuPictogramme", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 9, "Schatztruhe_Skipperinfo", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 10, "Schatztruhe_About", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 11, "Schatztruhe_Yachtdaten", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 12, "Schatztruhe_Segelparameter", R::SendRelease},
        {"cmdSchatztruheFkt(0)", 13, "Schatztruhe_DatenImportExport", R::SendRelease},
        {"cmdSchatztruheFkt(1)", 0, "Schatztruhe_KartenImport", R::SendRelease},
        {"cmdSchatztruheFkt(1)", 1, "Schatztruhe_KanaldatenImport", R::SendRelease},
        {"cmdSchatztruheFkt(1)", 2, "Schatztruhe_GPSEinstellungen", R::SendRelease},

        {"cmdPlanort", 0, "Planort_OL", R::Send},
        {"cmdPlanort", 1, "Planort_OM", R::Send},
        {"cmdPlanort", 2, "Planort_OR", R::Send},
        {"cmdPlanort", 3, "Planort_ML", R::Send},
        {"cmdPlanort", 4, "Planort_MM", R::Send},
        {"cmdPlanort", 5, "Planort_MR", R::Send},
        {"cmdPlanort", 6, "Planort_UL", R::Send},
        {"cmdPlanort", 7, "Planort_UM", R::Send},
        {"cmdPlanort", 8, "Planort_UR", R::Send},
    };
    return table;
}

namespace {

// The first matching row wins, and a row with cell -1 matches whatever cell is asked, so such a
// row must not stand ahead of single-cell rows of the same button. The name is compared exactly,
// case and index suffix included: cmdInfoFrms(0) and cmdInfoFrms(1) are different buttons.
const MenuCommand* find(const QString& button, int cell)
{
    for (const MenuCommand& m : MenuCommandTable())
        if (button == QLatin1String(m.button) && (m.cell == -1 || m.cell == cell))
            return &m;
    return nullptr;
}

}  // namespace

PressOutcome OnButtonPress(const QString& button, int cell, bool cellPressed)
{
    PressOutcome out;
    const MenuCommand* m = find(button, cell);
    // Cell 6 of cmdPeilung has no row, yet its button has SendRelease rows, so the press yields a
    // release with no command and clears nothing. Cell 9 of cmdPlanort, whose rows are all Send,
    // yields an empty outcome, as does an unknown button.
    if (!m) {
        // A cell without a command of a button whose cells are released after their press.
        for (const MenuCommand& e : MenuCommandTable())
            if (button == QLatin1String(e.button) && e.rule == CellRule::SendRelease) {
                out.releaseAfter = true;
                break;
            }
        return out;
    }
    // A null command becomes an empty text here, which is not the same as no command: only
    // ReleaseOnly rows may have one, because that rule leaves out.command unset.
    const QString command = m->command ? QString::fromLatin1(m->command) : QString();
    switch (m->rule) {
    case CellRule::Send:
        out.command = command;
        return out;
    case CellRule::ReleaseOnly:
        out.releaseAfter = true;
        break;
    // The release is asked for even when the cell arrives unpressed; only the command depends on
    // the press.
    case CellRule::SendRelease:
        if (cellPressed)
            out.command = command;
        out.releaseAfter = true;
        break;
    // Two presses on cell 1 of cmdWegpunkte: the first arrives pressed and sends Wegpunkte_Setzen
    // with no release; the second arrives unpressed, sends nothing and asks for the release, which
    // clears Waypoint.
    case CellRule::SendStay:
        if (cellPressed)
            out.command = command;
        else
            out.releaseAfter = true;
        break;
    case CellRule::ReleaseThenSend:
        if (cellPressed) {
            out.releaseBefore = true;
            out.command = command;
        }
        break;
    }
    if (out.releaseBefore || out.releaseAfter)
        out.clears = m->clears;
    return out;
}

std::optional<QString> CommandOfCell(const QString& button, int cell)
{
    // A negative cell is read as cell 0, so cmdMassstab with -1 gives Massstab-. One-cell buttons
    // match either way.
    const MenuCommand* m = find(button, cell < 0 ? 0 : cell);
    if (!m || !m->command)
        return std::nullopt;
    return QString::fromLatin1(m->command);
}

// Only the upper end is limited: 45 gives 30, 12 stays 12, and zero or negative factors pass
// unchanged.
double PlanortStep(double factor) { return factor > 30 ? 30 : factor; }

}  // namespace helmshell
