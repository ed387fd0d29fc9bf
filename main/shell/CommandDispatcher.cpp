/*
 * Runs the program's commands by name. A command arrives as a string with an argument, is looked
 * up in a table filled once by the constructor, and its block works on the shared state, the
 * components, the dialogs and the host window. A block answers End::Tail to have the common
 * refresh follow, or End::Leave to skip it. Commands arriving during that refresh are queued and
 * run in order after the outermost command has ended. Components and dialogs may be absent, so
 * blocks test for them before use, and changes of the chart are mostly requested from the
 * navigation view through post().
 */
#include "main/shell/CommandDispatcher.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "chartimport/interfaces/IChartImportShell.h"
#include "config/clsZRM3Cfg.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "infochest/interfaces/IZRM3SchatztruheShell.h"
#include "inland/interfaces/IZRM3KanalShell.h"
#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "main/navview/frmMainNavView.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "main/shell/BuildVersion.h"
#include "posentry/interfaces/IPosEntryShell.h"
#include "support/clsGeoTransform.h"

#include <QDir>

#include <cmath>
#include <exception>

namespace helmshell {

namespace {

// Rounds halves to the even number.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Offsets in degrees that planortMove() adds to the chart's Alpha(). The eight entries are 45
// degrees apart and cover the full circle.
constexpr std::pair<const char*, int> kPlanortRichtungen[] = {
    {"Planort_OL", 45},  {"Planort_OM", 0},    {"Planort_OR", -45},  {"Planort_ML", 90},
    {"Planort_MR", -90}, {"Planort_UL", 135}, {"Planort_UM", 180}, {"Planort_UR", -135},
};

// Page numbers that seite() hands to ShowHilfe(). They jump from 8 to 10, so a page cannot be
// derived from its place in the table.
constexpr std::pair<const char*, qint16> kSeiten[] = {
    {"Schatztruhe_Trennungsgebiete", 1}, {"Schatztruhe_Warngebiete", 2},
    {"Schatztruhe_Fischerei", 3},        {"Schatztruhe_Windstaerken", 4},
    {"Schatztruhe_Seegang", 5},          {"Schatztruhe_Flaggen", 6},
    {"Schatztruhe_MenuPictogramme", 7},  {"Schatztruhe_HafenPictogramme", 8},
    {"Schatztruhe_Sender", 10},          {"Schatztruhe_Skipperinfo", 11},
};

}  // namespace

// Keeps references only, so state, view and host must outlive the dispatcher. The table's blocks
// hold this object's address and the addresses of fields in the state, so neither object may move
// afterwards.
CommandDispatcher::CommandDispatcher(frmMainState& state, helmnav::frmMainNavView& nav,
                                     ICommandHost& host)
    : state_(state), nav_(nav), host_(host)
{
    buildTable();
}

// Fills the table once. The blocks read comp_ and dialogs_ when they run, not here, so components
// and dialogs may be set after construction.
void CommandDispatcher::buildTable()
{
    // Assigns by name: a name entered twice keeps the later block.
    auto add = [this](const QString& name, Block b) { blocks_[name] = std::move(b); };
    // For handlers that take no argument; one sent with the command is dropped.
    auto plain = [this, &add](const char* name, End (CommandDispatcher::*f)()) {
        add(QString::fromLatin1(name), [this, f](const QVariant&) { return (this->*f)(); });
    };
    // For names that are known but have no action of their own. The command is still recorded in
    // ran_ and the tail still refreshes the window; an unknown name gets the tail too but is not
    // recorded.
    auto nothing = [&add](const char* name) {
        add(QString::fromLatin1(name), [](const QVariant&) { return End::Tail; });
    };
    // Only stores a number in a field of the state, to which the block keeps a pointer. Used for
    // the action fields, which other handlers set back to 0.
    auto set = [&add](const char* name, qint16* field, qint16 value) {
        add(QString::fromLatin1(name), [field, value](const QVariant&) {
            *field = value;
            return End::Tail;
        });
    };

    add(QStringLiteral("MOB"), [this](const QVariant&) { host_.mob(); return End::Tail; });
    add(QStringLiteral("Standby"), [this](const QVariant&) {
        host_.standbyCommand();
        return End::Tail;
    });

    // Chart, view and mode.
    add(QStringLiteral("Massstab+"), [this](const QVariant&) { return massstab(nav_.lastField().massstabNach); });
    // The neighbouring scale is read at the press, so it belongs to the chart field last reported
    // by the view.
    add(QStringLiteral("Massstab-"), [this](const QVariant&) { return massstab(nav_.lastField().massstabVor); });
    plain("Massstab0", &CommandDispatcher::massstab0);
    plain("Massstab_Min", &CommandDispatcher::massstabMin);
    plain("Katalog-Karte", &CommandDispatcher::katalogKarte);
    plain("Katalog-Auswahl", &CommandDispatcher::katalogAuswahl);
    plain("Katalog", &CommandDispatcher::katalog);
    // The offset is copied into a capture of its own, because C++17 does not allow a structured
    // binding to be captured directly.
    for (const auto& [name, offset] : kPlanortRichtungen)
        add(QString::fromLatin1(name), [this, o = offset](const QVariant& a) { return planortMove(a, o); });
    plain("Planort_MM", &CommandDispatcher::planortMM);
    plain("Planungsbetrieb", &CommandDispatcher::planungsbetrieb);
    plain("Ende", &CommandDispatcher::ende);
    plain("PlanungReferenzWechsel", &CommandDispatcher::referenzWechsel);
    plain("Positionseingabe", &CommandDispatcher::positionseingabe);
    plain("Kurspilot", &CommandDispatcher::kurspilot);
    plain("KanalVektordaten", &CommandDispatcher::kanalVektordaten);

    // Navigation.
    plain("Koppelnavigation", &CommandDispatcher::koppelnavigation);
    plain("Kreuzpeilung", &CommandDispatcher::kreuzpeilung);
    plain("Peilung", &CommandDispatcher::peilung);
    set("Peilung_Setzen", &state_.intPeilungAktion, 1);
    plain("Peilung_Winkeleingabe", &CommandDispatcher::peilungWinkeleingabe);
    plain("Peilung_Abschalten", &CommandDispatcher::peilungAbschalten);
    add(QStringLiteral("Peilung_Positionseingabe"), [this](const QVariant&) { return positionseingabe(); });

    // Waypoint and route.
    plain("Routenplanung", &CommandDispatcher::routenplanung);
    set("Routen_WPVerschieben", &state_.intRoutenAktion, 1);
    set("Routen_WPAnhaengen", &state_.intRoutenAktion, 2);
    set("Routen_WPLoeschen", &state_.intRoutenAktion, 3);
    set("Routen_WPEinfuegen", &state_.intRoutenAktion, 4);
    plain("Routen_WPPositionseingabe", &CommandDispatcher::routenPositionseingabe);
    // The number selects the form's type: 0 loads, 1 saves.
    add(QStringLiteral("Routen_Laden"), [this](const QVariant&) { return routenListe(0); });
    add(QStringLiteral("Routen_Speichern"), [this](const QVariant&) { return routenListe(1); });
    // Shares its dialog with "Wegpunkte_Laden"; the flag tells the dialog which of the two
    // commands opened it.
    add(QStringLiteral("Routen_WPLaden"), [this](const QVariant&) { return wegpunkteLaden(false); });
    add(QStringLiteral("Routen_Anzeigen"), [this](const QVariant&) {
        if (dialog(dialogs_.showRouteEdit, "frmRouteEdit"))
            dialogs_.showRouteEdit(true);
        return End::Tail;
    });
    add(QStringLiteral("Routen_Abschalten"), [this](const QVariant&) {
        if (state_.oRouteSee)
            state_.oRouteSee->Reset();
        return End::Tail;
    });
    nothing("Wegpunkte");
    set("Wegpunkte_Setzen", &state_.intWegpunktAktion, 1);
    add(QStringLiteral("Wegpunkte_Abschalten"), [this](const QVariant&) {
        if (state_.oWegpunkt)
            state_.oWegpunkt->Reset();
        return End::Tail;
    });
    plain("Wegpunkte_Positionseingabe", &CommandDispatcher::wegpunktePositionseingabe);
    nothing("Wegpunkte_KWSOptimierung");
    add(QStringLiteral("Wegpunkte_Laden"), [this](const QVariant&) { return wegpunkteLaden(true); });
    plain("Wegpunkte_Speichern", &CommandDispatcher::wegpunkteSpeichern);

    // Inland, logbook, information chest and tools.
    plain("Kanalinfo", &CommandDispatcher::kanalinfo);
    plain("KanalMDB", &CommandDispatcher::kanalMDB);
    plain("KanalRoutenplanung", &CommandDispatcher::kanalRoutenplanung);
    plain("KanalRoutenplanungAus", &CommandDispatcher::kanalRoutenplanungAus);
    nothing("Detailplan");
    nothing("Hafenhandbuch");
    plain("Logbuch", &CommandDispatcher::logbuch);
    plain("Schatztruhe", &CommandDispatcher::schatztruhe);
    for (const auto& [name, page] : kSeiten)
        add(QString::fromLatin1(name), [this, pg = page](const QVariant&) { return seite(pg); });
    // The catalogue's number and name come from the chart component, so the page opens only when
    // both components are present.
    add(QStringLiteral("Schatztruhe_Wetterkarte"), [this](const QVariant&) {
        if (comp_.schatztruhe && comp_.kartenautomat)
            comp_.schatztruhe->ShowHilfeWetterkarte(
                static_cast<qint16>(comp_.kartenautomat->Katalognummer()),
                comp_.kartenautomat->Katalogname());
        return End::Tail;
    });
    // Opens without the chart component too, with an empty text in place of its data state.
    add(QStringLiteral("Schatztruhe_About"), [this](const QVariant&) {
        if (comp_.schatztruhe)
            comp_.schatztruhe->ShowAbout(
                comp_.kartenautomat ? comp_.kartenautomat->AktStand() : QString(),
                QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
        return End::Tail;
    });
    // This command and the next one are served by the logbook component, in spite of their prefix.
    add(QStringLiteral("Schatztruhe_Yachtdaten"), [this](const QVariant&) {
        if (comp_.logbuch)
            comp_.logbuch->ShowBootdaten();
        return End::Tail;
    });
    add(QStringLiteral("Schatztruhe_Segelparameter"), [this](const QVariant&) {
        if (comp_.logbuch)
            comp_.logbuch->ShowSegelparameter();
        return End::Tail;
    });
    add(QStringLiteral("Schatztruhe_DatenImportExport"), [this](const QVariant&) {
        if (dialog(dialogs_.showImportExport, "frmImportExport"))
            dialogs_.showImportExport();
        return End::Tail;
    });
    plain("Schatztruhe_KartenImport", &CommandDispatcher::kartenImport);
    plain("Schatztruhe_KanaldatenImport", &CommandDispatcher::kanaldatenImport);
    // The panel is locked while the settings are open and released afterwards, also when there is
    // no GPS component.
    add(QStringLiteral("Schatztruhe_GPSEinstellungen"), [this](const QVariant&) {
        host_.setEnabled(QStringLiteral("ucKurspilot"), false);
        if (comp_.gps)
            comp_.gps->SchowGPSProp();
        host_.setEnabled(QStringLiteral("ucKurspilot"), true);
        return End::Tail;
    });
}

// Entry point for a command. A call made from inside a running block, as ende() does, is not
// queued: inTail_ is still false then, so it runs nested at once, and the queue waits until the
// outer command has ended.
void CommandDispatcher::ExecuteCommand(const QString& strCommand, const QVariant& vntArg)
{
    if (inTail_) {
        // A press made while the previous command is still refreshing (its tail's message-pump
        // pass hands it on): the window's state is between two commands, so it waits for the
        // end of that command instead of running half inside it, and is not lost.
        wartend_.emplace_back(strCommand, vntArg);
        return;
    }
    ausfuehren(strCommand, vntArg);
    wartendeAusfuehren();
}

void CommandDispatcher::wartendeAusfuehren()
{
    // Only once the outermost command has ended, one waiting command after the other (each may
    // gather new ones in its own tail).
    if (depth_ > 0 || wartendeLaufen_)
        return;
    wartendeLaufen_ = true;
    // The queue is tested anew on every turn. If A's tail queued B and C, and B's tail adds D, the
    // order is B, C, D.
    while (!wartend_.empty()) {
        // Once the program is ending, the presses still waiting are dropped.
        if (host_.ending()) {
            wartend_.clear();
            break;
        }
        // Copied out before the erase, because the entry is destroyed there and the command may
        // append to the queue while it runs.
        const std::pair<QString, QVariant> naechster = wartend_.front();
        wartend_.erase(wartend_.begin());
        ausfuehren(naechster.first, naechster.second);
    }
    wartendeLaufen_ = false;
}

// Runs one command with its tail. An unknown name skips the block but still gets the tail. An
// exception is logged and goes no further, so the queue carries on; if it came from the block, the
// tail is left out.
void CommandDispatcher::ausfuehren(const QString& strCommand, const QVariant& vntArg)
{
    // A copy, so the value holds even if the caller's variant changes while a dialog inside the
    // block handles messages.
    const QVariant arg = vntArg;
    ++depth_;
    // Lowers the depth on every way out, including the early return and an exception. Without it
    // the depth would never return to 0 and the queue would not run again.
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depthGuard{depth_};
    // Starts without a pending move, so a flag left by a command that failed before clearing it
    // cannot trigger a chart load here.
    planortBewegt_ = false;
    try {
        const auto it = blocks_.find(strCommand);
        if (it != blocks_.end()) {
            ran_ << strCommand;
            if (it->second(arg) == End::Leave)
                return;
        }
        tail();
    } catch (const std::exception& e) {
        host_.log(QStringLiteral("ExecuteCommand \"%1\": %2").arg(strCommand, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        host_.log(QStringLiteral("ExecuteCommand \"%1\": unbekannter Fehler").arg(strCommand));
    }
}

// Common end of a command. A moved plan location is turned into a chart request first, then
// waiting messages are handled, and the fields and instruments are refreshed last, so they show
// what those messages changed.
void CommandDispatcher::tail()
{
    if (planortBewegt_)
        post(0, QStringLiteral("KFB"), state_.lngMassstab, true, state_.dblPlanortLg,
             state_.dblPlanortBg);
    planortBewegt_ = false;
    // From here until the guard resets it, ExecuteCommand() queues instead of running. The guard
    // also works when a refresh throws; otherwise every later command would only be queued. Tails
    // cannot overlap, so resetting to false is enough.
    inTail_ = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{inTail_};
    host_.doEvents();
    host_.updatePlanFields();
    host_.updateInstrumentVisibility();
}

// The only place that calls RequestChartLoad(). It adds the current tick, from which the delay
// counts; the callers here use 0 or 300.
void CommandDispatcher::post(qint32 delay, const QString& mode, qint32 scale, bool setPos,
                             double lg, double bg)
{
    nav_.RequestChartLoad(host_.nowTick(), delay, mode, scale, setPos, lg, bg);
}

// Requests the chart again at the current scale. The mode depends on whether the plan location is
// valid.
void CommandDispatcher::reloadChart()
{
    post(300, state_.blnPlanortGueltig ? QStringLiteral("KFB") : QStringLiteral("MOPT"),
         state_.lngMassstab);
}

// Tells whether a dialog has been supplied and logs its name if not. The caller then skips only
// the dialog and goes on with the rest of its steps, so a missing one is no error for the command.
template <class F>
bool CommandDispatcher::dialog(const F& entry, const char* name)
{
    if (entry)
        return true;
    host_.log(QStringLiteral("%1 ist in dieser Ausgabe nicht vorhanden.").arg(QLatin1String(name)));
    return false;
}

// Only the number 6 gives "GRAD", every other one "GK". positionEntry() tests the same number and
// must change together with this.
QString CommandDispatcher::systemName() const
{
    return state_.intKoordinatensystem == 6 ? QStringLiteral("GRAD") : QStringLiteral("GK");
}

// One of the three fix flags is enough. The status of the navigation data is not looked at, so
// callers that need a current position also test strStatus for "A".
bool CommandDispatcher::anyFix() const
{
    return state_.blnGPSFix || state_.blnKoppelFix || state_.blnFilmFix;
}

// Asks the user for a position, starting from the plan location. It is converted into the chart
// set's system for the entry and back afterwards. The result is a pair in the order lg, bg; it is
// empty when the component is missing or the entry was not confirmed.
std::optional<std::pair<double, double>> CommandDispatcher::positionEntry()
{
    if (!comp_.posEntry)
        return std::nullopt;
    // Preset with the plan location, so the entry has a starting value without the transformation
    // as well.
    double x = state_.dblPlanortLg;
    double y = state_.dblPlanortBg;
    if (comp_.geo)
        comp_.geo->WGS2Zielsystem(state_.dblPlanortLg, state_.dblPlanortBg, x, y);
    if (!comp_.posEntry->Positionseingabe(true, systemName(), x, y))
        return std::nullopt;
    // In system 6, or without the transformation, the entered numbers are returned as they are.
    if (state_.intKoordinatensystem != 6 && comp_.geo) {
        double lg = x, bg = y;
        comp_.geo->Zielsystem2WGS(x, y, lg, bg);
        return std::make_pair(lg, bg);
    }
    return std::make_pair(x, y);
}

// Clears only the stored line. The one drawn on the chart goes with removeBearingLine(), so
// callers that end a bearing use both.
void CommandDispatcher::resetBearingLine() { state_.SetBearingLineParams(false, -1, -1, -1); }

void CommandDispatcher::removeBearingLine(int16_t nummer)
{
    if (comp_.kartenautomat)
        comp_.kartenautomat->Peilungslinie(nummer, false, false, 0, 0, 0, 0);
}

// ---- chart, view and mode ------------------------------------------------------------------

CommandDispatcher::End CommandDispatcher::massstab(qint32 neighbour)
{
    // A neighbour of 0 or less means there is no scale to change to, and the press has no effect
    // on the chart.
    if (neighbour > 0)
        post(0, QStringLiteral("MOPT"), neighbour);
    return End::Tail;
}

// Works only with a valid plan location. If the last chart field counts no charts in
// anzahlKartenM, the component is called directly; otherwise a request goes to the view.
CommandDispatcher::End CommandDispatcher::massstab0()
{
    if (!state_.blnPlanortGueltig)
        return End::Tail;
    if (nav_.lastField().anzahlKartenM < 1) {
        if (comp_.kartenautomat) {
            // A copy is passed, so lngMassstab keeps its value whatever the call does with it.
            int32_t m = state_.lngMassstab;
            comp_.kartenautomat->KarteAnzeigen(m);
        }
    } else {
        post(0, QStringLiteral("GMNK"), state_.lngMassstab);
    }
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::massstabMin()
{
    if (!state_.blnPlanortGueltig || !comp_.kartenautomat)
        return End::Tail;
    // A result of 0 or less leads to no request, and the chart stays as it is.
    const int32_t m = comp_.kartenautomat->MinMassatabAnPosition(state_.dblPlanortLg, state_.dblPlanortBg);
    if (m > 0)
        post(0, QStringLiteral("MOPT"), m);
    return End::Tail;
}

// Shows the chart that the component names for its catalogue. The call fills number, scale and
// position; the number goes into the configuration and the rest into the request. If it answers
// false, nothing changes.
CommandDispatcher::End CommandDispatcher::katalogKarte()
{
    if (!comp_.kartenautomat)
        return End::Tail;
    double x = state_.dblPlanortLg, y = state_.dblPlanortBg;
    int32_t nr = 0, scale = 0;
    QString bild, ref, name;
    if (comp_.kartenautomat->KatalogkartenParameter(nr, bild, ref, x, y, scale, &name)) {
        if (comp_.cfg)
            comp_.cfg->setAktKatalog(static_cast<qint16>(nr));
        post(300, QStringLiteral("KATA"), scale, true, x, y);
    }
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::katalogAuswahl()
{
    if (!comp_.kartenautomat)
        return End::Tail;
    int32_t nr = -1;
    // The chosen number is not passed on: katalogKarte() asks the component again.
    if (comp_.kartenautomat->Kartenkatalog(nr))
        return katalogKarte();
    return End::Tail;
}

// Loads the catalogue's chart or lets the user choose another one. If the catalogue names a tile
// other than the current one, it is loaded without asking. If it names the current one, the choice
// opens, and cancelling still loads that chart. If it names none, something is loaded only after a
// choice.
CommandDispatcher::End CommandDispatcher::katalog()
{
    if (!comp_.kartenautomat)
        return End::Tail;
    IKartenautomat& ka = *comp_.kartenautomat;
    double x = state_.dblPlanortLg, y = state_.dblPlanortBg;
    int32_t nr = 0, scale = 0;
    QString bild, ref, name;
    bool laden = false, waehlen = false;
    if (ka.KatalogkartenParameter(nr, bild, ref, x, y, scale, &name)) {
        laden = true;
        waehlen = state_.strReferenzkachel.compare(ref, Qt::CaseInsensitive) == 0;
    } else {
        waehlen = true;
    }
    if (waehlen) {
        int32_t k = -1;
        if (ka.Kartenkatalog(k))
            laden = true;
    }
    // Read a second time, because the choice above may have changed the catalogue and with it all
    // these values.
    if (laden && ka.KatalogkartenParameter(nr, bild, ref, x, y, scale, &name)) {
        if (comp_.cfg)
            comp_.cfg->setAktKatalog(static_cast<qint16>(nr));
        post(300, QStringLiteral("KATA"), scale, true, x, y);
    }
    return End::Tail;
}

// Moves the plan location by the argument's distance in a direction relative to the chart's
// Alpha(). With Alpha 30, the offset 45 gives 75. The sum is not brought into 0 to 360: 90 with
// -135 gives -45. Halves go to the even number, so 30.5 becomes 30 and 31.5 becomes 32.
CommandDispatcher::End CommandDispatcher::planortMove(const QVariant& arg, int offset)
{
    if (!comp_.kartenautomat)
        return End::Tail;
    // An argument that is no number counts as 0.
    const double step = arg.toDouble();
    const int32_t richtung = roundEven(comp_.kartenautomat->Alpha() + offset);
    comp_.kartenautomat->PositionVerschiebenLBeta(step, richtung, state_.dblPlanortLg,
                                                  state_.dblPlanortBg);
    // The chart is not requested here; tail() does it with the new position.
    planortBewegt_ = true;
    return End::Tail;
}

// Leaves the plan location alone and resets the two angles. The flag is set all the same, so that
// tail() loads the chart at the plan location.
CommandDispatcher::End CommandDispatcher::planortMM()
{
    if (comp_.kartenautomat) {
        comp_.kartenautomat->setAlpha(90);
        comp_.kartenautomat->setPhi(90);
    }
    planortBewegt_ = true;
    return End::Tail;
}

// Changes to planning (mode 1) without a planning function chosen yet. The state is set before the
// menu and the chart are refreshed, because both depend on it, and the main window takes no input
// until the change is complete.
CommandDispatcher::End CommandDispatcher::planungsbetrieb()
{
    host_.setEnabled(QStringLiteral("frmMain"), false);
    host_.setVisible(QStringLiteral("pbKoppelNav"), false);
    state_.intBetriebsart = 1;
    state_.intPlanModus = 0;
    host_.updateMenuState();
    if (comp_.kartenautomat)
        comp_.kartenautomat->setHistorieAnzeige(0);
    state_.blnKartenKlick = false;
    reloadChart();
    host_.setEnabled(QStringLiteral("frmMain"), true);
    return End::Tail;
}

// Goes back one level per press. In navigation it closes the information chest's menu, or else
// resumes from status 5, or else asks whether to quit. In planning it first leaves the active
// planning function, and the next press returns to navigation.
CommandDispatcher::End CommandDispatcher::ende()
{
    if (state_.intBetriebsart == 0) {
        if (state_.blnSchatztruheMenue) {
            state_.blnSchatztruheMenue = false;
            host_.updateMenuState();
        } else if (state_.intNavStatus == 5) {
            state_.intNavStatus = 1;
            host_.setVisible(QStringLiteral("pbKoppelNav"), true);
            post(300, QStringLiteral("KFB"), state_.lngMassstab);
            host_.updateMenuState();
            // Starts again from the plan location with the course and speed that the component
            // still holds; koppelnavigation() stored them there when it changed to status 5.
            if (comp_.gps) {
                double k = comp_.gps->Koppelnavigation_Kueg();
                const double v = comp_.gps->Koppelnavigation_Vueg();
                comp_.gps->Koppelnavigation_Starten(state_.dblPlanortLg, state_.dblPlanortBg, v, k);
            }
            host_.updateKanalInfo(state_.dblPlanortLg, state_.dblPlanortBg);
            host_.refreshKoppelPad();
        } else {
            host_.quitQuestion();
            return End::Leave;
        }
        return End::Tail;
    }
    if (state_.intPlanModus == 4) {
        // The nested command runs at once with its own tail, so this one leaves without a second
        // refresh.
        ExecuteCommand(QStringLiteral("KanalRoutenplanungAus"));
        return End::Leave;
    }
    // Ends only the planning function; the program stays in planning mode.
    if (state_.intPlanModus != 0) {
        state_.intPlanModus = 0;
        state_.blnKartenKlick = false;
    } else {
        state_.intBetriebsart = 0;
        if (state_.intNavStatus == 4) {
            if (comp_.kartenautomat)
                comp_.kartenautomat->KeinGPSAnzeigen(true, host_.chartWindow());
            host_.setCaption(QStringLiteral("lblGPSInfo"), QStringLiteral("kein GPS-Signal"),
                             0xFF0000u);
            reloadChart();
        } else if (state_.intNavStatus == 1) {
            host_.setVisible(QStringLiteral("pbKoppelNav"), true);
        }
        // Back in navigation the chart shows the boat at once: planning left it at the plan
        // location, and only a fix with another position would move it back, which a receiver
        // at rest never sends.
        if (state_.intNavStatus != 4 && state_.udtNavDaten.strStatus == QLatin1String("A") && anyFix())
            post(0, QStringLiteral("KFB"), state_.lngMassstab, true, state_.udtNavDaten.dblLaenge,
                 state_.udtNavDaten.dblBreite);
    }
    host_.updateMenuState();
    host_.updateKanalInfo(0, 0);
    return End::Tail;
}

// Switches the reference between plan location and boat. Changing to the boat needs valid
// navigation data and a fix; without them a message appears and the flag stays as it was. Changing
// back is possible at any time.
CommandDispatcher::End CommandDispatcher::referenzWechsel()
{
    if (state_.blnReferenzSchiff) {
        state_.blnReferenzSchiff = false;
    } else if (state_.udtNavDaten.strStatus == QLatin1String("A") && anyFix()) {
        state_.blnReferenzSchiff = true;
    } else {
        host_.message(MsgIcon::Information, 687);
    }
    reloadChart();
    host_.updateMenuState();
    return End::Tail;
}

// An entry that was not confirmed gives no position, and the chart stays where it is.
CommandDispatcher::End CommandDispatcher::positionseingabe()
{
    if (const auto p = positionEntry())
        post(300, QStringLiteral("KFB"), state_.lngMassstab, true, p->first, p->second);
    return End::Tail;
}

// Follows the button's state rather than toggling the panel itself. When it opens, its figures are
// brought up to date before it is raised to the front.
CommandDispatcher::End CommandDispatcher::kurspilot()
{
    const bool an = host_.pressed(QStringLiteral("cmdKurspilot"));
    host_.setVisible(QStringLiteral("ucKurspilot"), an);
    if (an) {
        host_.updateNavigation();
        host_.updateKanalInfo(state_.dblPlanortLg, state_.dblPlanortBg);
        host_.raise(QStringLiteral("ucKurspilot"));
    }
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::kanalVektordaten()
{
    if (comp_.kartenautomat)
        comp_.kartenautomat->setKanalVektordarstellung(host_.pressed(QStringLiteral("cmdInfoFrms(1)")));
    return End::Tail;
}

// ---- navigation ------------------------------------------------------------------------------

CommandDispatcher::End CommandDispatcher::koppelnavigation()
{
    // Whether dead reckoning is running is read from its panel, not from intNavStatus. Other
    // handlers show and hide this panel together with the status and must go on doing so.
    const bool laeuft = host_.isVisible(QStringLiteral("pbKoppelNav"));
    if (!laeuft && (state_.intNavStatus == 3 || state_.intNavStatus == 5))
        return End::Leave;
    if (!comp_.gps)
        return End::Tail;
    if (!laeuft) {
        // The captions are emptied only before a new start, so a running display keeps its
        // figures.
        host_.setCaption(QStringLiteral("lblKoppelNav_Vueg"), QString());
        host_.setCaption(QStringLiteral("lblKoppelNav_Kueg"), QString());
    }
    double v = state_.udtNavDaten.dblVueg;
    double k = state_.udtNavDaten.dblKueg;
    // The proposed start is the boat's position while the data are valid, otherwise the plan
    // location.
    const bool fix = state_.udtNavDaten.strStatus == QLatin1String("A");
    const double lg = fix ? state_.udtNavDaten.dblLaenge : state_.dblPlanortLg;
    const double bg = fix ? state_.udtNavDaten.dblBreite : state_.dblPlanortBg;
    QString syst = systemName();
    double x = lg, y = bg;
    // A position the chart set's system cannot hold must not become a start: the monitor would
    // show, and the boat would start from, the unconverted numbers.
    bool umgerechnet = !comp_.geo || comp_.geo->WGS2Zielsystem(lg, bg, x, y) == 1;
    // The dialog gets position, speed and course, and the values are used again after it. Its
    // answer decides: 1 starts, 2 changes to status 5, anything else only hides the panel.
    const qint16 r = comp_.gps->ShowMonitor(comp_.posEntry, syst, x, y, v, k);
    // If dead reckoning was already running, a positive answer ends it through the host; the start
    // values play no part.
    if (laeuft) {
        if (r > 0)
            host_.koppelNavEnde();
        return End::Tail;
    }
    // Without the transformation x and y were never converted and are used directly. Converting
    // back makes sense only if the way there succeeded, and its own failure also blocks the start.
    double sLg = x, sBg = y;
    if (comp_.geo && umgerechnet)
        umgerechnet = comp_.geo->Zielsystem2WGS(x, y, sLg, sBg) == 1;
    if (r == 1) {
        if (!umgerechnet) {
            host_.message(MsgIcon::Warning, 1703);
            host_.setVisible(QStringLiteral("pbKoppelNav"), false);
            return End::Tail;
        }
        state_.intNavStatus = 1;
        host_.setVisible(QStringLiteral("pbKoppelNav"), true);
        host_.raise(QStringLiteral("pbKoppelNav"));
        if (comp_.kartenautomat)
            comp_.kartenautomat->HistorieReset();
        post(300, state_.blnPlanortGueltig ? QStringLiteral("KFB") : QStringLiteral("MOPT"),
             state_.lngMassstab, true, sLg, sBg);
        // Starts from the same position that the chart was just requested for, so boat and chart
        // agree.
        comp_.gps->Koppelnavigation_Starten(sLg, sBg, v, k);
        host_.refreshKoppelPad();
    } else if (r == 2) {
        // Course and speed are stored in the component so that ende() can later resume from status
        // 5 with them.
        comp_.gps->Koppelnavigation_Beenden();
        comp_.gps->setKoppelnavigation_Kueg(k);
        comp_.gps->setKoppelnavigation_Vueg(v);
        if (comp_.kartenautomat)
            comp_.kartenautomat->HistorieReset();
        state_.intNavStatus = 5;
        host_.setVisible(QStringLiteral("pbKoppelNav"), false);
        host_.updateMenuState();
        reloadChart();
    } else {
        host_.setVisible(QStringLiteral("pbKoppelNav"), false);
    }
    return End::Tail;
}

// Switches the cross bearing on or off, depending on blnKreuzpeilung. Switching it off may restart
// dead reckoning from the position found; switching it on needs a fix.
CommandDispatcher::End CommandDispatcher::kreuzpeilung()
{
    const QString btn = QStringLiteral("cmdKreuzpeilung");
    // Setting the button's state below raises its click once more; that is no new press, also
    // when this runs as a press that waited for the previous command (no click handler around).
    state_.intKreuzpeilungBusy = 1;
    // Resets the mark on every way out, including the early return when there is no fix.
    struct Ruhe {
        qint16& b;
        ~Ruhe() { b = 0; }
    } ruhe{state_.intKreuzpeilungBusy};
    if (state_.blnKreuzpeilung) {
        state_.blnKreuzpeilung = false;
        host_.setVisible(QStringLiteral("pbKreuzpeilung"), false);
        host_.setEnabled(btn, false);
        removeBearingLine(1);
        removeBearingLine(2);
        // Dead reckoning moves to the cross bearing's position only if the host reports that
        // choice, it is the source of the current fix, and the bearing gave a valid position.
        // Otherwise it runs on unchanged.
        if (host_.crossBearingRestart() && state_.blnKoppelFix && state_.kreuzpeilung.fixGueltig &&
            comp_.gps) {
            // Course and speed are read before the component is stopped and passed to the new
            // start, so only the position changes.
            double k = comp_.gps->Koppelnavigation_Kueg();
            const double v = comp_.gps->Koppelnavigation_Vueg();
            if (comp_.kartenautomat)
                comp_.kartenautomat->HistorieReset();
            comp_.gps->Koppelnavigation_Beenden();
            state_.intNavStatus = 1;
            comp_.gps->Koppelnavigation_Starten(state_.kreuzpeilung.fixLg, state_.kreuzpeilung.fixBg, v, k);
            host_.refreshKoppelPad();
        }
        host_.setPressed(btn, false);
        host_.setEnabled(btn, true);
        return End::Tail;
    }
    state_.blnKreuzpeilung = true;
    if (!anyFix()) {
        host_.message(MsgIcon::Information, 692);
        // Without a fix the button comes up again and the flag is taken back, so the next press
        // counts as switching on.
        host_.setPressed(btn, false);
        state_.blnKreuzpeilung = false;
        return End::Leave;
    }
    host_.setEnabled(btn, false);
    host_.setVisible(QStringLiteral("pbKreuzpeilung"), true);
    // It shares its place with the route information and the replay panel: opened last, it is
    // in front of them.
    host_.raise(QStringLiteral("pbKreuzpeilung"));
    for (const char* c : {"lblPeil(0)", "lblPeil(1)", "lblPeilPos", "chkPos"})
        host_.setVisible(QString::fromLatin1(c), false);
    host_.setEnabled(QStringLiteral("optPeilPkt(1)"), false);
    host_.setCaption(QStringLiteral("lblKPMeldung"), QString());
    // Values of an earlier cross bearing are dropped before the display is refreshed, so their
    // position cannot be used for a restart.
    state_.kreuzpeilung = {};
    host_.setPressed(QStringLiteral("optPeilPkt(0)"), true);
    host_.updateCrossBearing();
    host_.setPressed(btn, true);
    host_.setEnabled(btn, true);
    return End::Tail;
}

// Opens the bearing function with no action chosen; a later command such as "Peilung_Setzen"
// selects one.
CommandDispatcher::End CommandDispatcher::peilung()
{
    state_.intPlanModus = 1;
    state_.blnKartenKlick = false;
    state_.intPeilungAktion = 0;
    host_.clearButtonCells(QStringLiteral("cmdPeilung"));
    host_.updateMenuState();
    return End::Tail;
}

// Draws a bearing line at an angle the user enters. It starts at the boat if that is the
// reference, otherwise at the plan location. A cancelled entry leaves an existing line as it is.
CommandDispatcher::End CommandDispatcher::peilungWinkeleingabe()
{
    if (!dialog(dialogs_.askBearing, "frmRWKEingabe"))
        return End::Tail;
    const std::optional<double> rwk = dialogs_.askBearing();
    if (!rwk)
        return End::Tail;
    double lg = state_.dblPlanortLg, bg = state_.dblPlanortBg;
    if (state_.blnReferenzSchiff) {
        // A line from the boat needs a fix the boat really has.
        if (state_.udtNavDaten.strStatus != QLatin1String("A")) {
            host_.message(MsgIcon::Warning, 1704);
            return End::Tail;
        }
        lg = state_.udtNavDaten.dblLaenge;
        bg = state_.udtNavDaten.dblBreite;
    }
    // The line is kept in the state and also given to the chart component. Both must get the same
    // values; without the component the state alone holds it.
    state_.SetBearingLineParams(true, *rwk, lg, bg);
    if (comp_.kartenautomat) {
        comp_.kartenautomat->Peilungslinie(0, true, true, *rwk, lg, bg,
                                           comp_.cfg ? comp_.cfg->lngKursColor : 0);
        // The chart is shown again after the line was handed over, so that it becomes visible.
        int32_t m = -1;
        comp_.kartenautomat->KarteAnzeigen(m);
    }
    return End::Tail;
}

// Undoes both halves of peilungWinkeleingabe(), the stored and the drawn line, and then shows the
// chart again.
CommandDispatcher::End CommandDispatcher::peilungAbschalten()
{
    resetBearingLine();
    removeBearingLine(0);
    if (comp_.kartenautomat) {
        int32_t m = -1;
        comp_.kartenautomat->KarteAnzeigen(m);
    }
    return End::Tail;
}

// ---- waypoint and route ----------------------------------------------------------------------

CommandDispatcher::End CommandDispatcher::routenplanung()
{
    // Route planning is planning function 3. A bearing line still present is taken out of both the
    // chart and the state.
    state_.intPlanModus = 3;
    state_.blnKartenKlick = false;
    state_.intRoutenAktion = 0;
    removeBearingLine(0);
    resetBearingLine();
    host_.clearButtonCells(QStringLiteral("cmdRouten"));
    host_.updateMenuState();
    return End::Tail;
}

// Adds an entered position to the route. The chart moves there only if the route accepted the
// point; the action is reset in either case, also after a cancelled entry.
CommandDispatcher::End CommandDispatcher::routenPositionseingabe()
{
    if (const auto p = positionEntry()) {
        if (state_.oRouteSee && state_.oRouteSee->AddPoint(p->first, p->second, -1, QString()))
            post(300, QStringLiteral("KFB"), state_.lngMassstab, true, p->first, p->second);
    }
    state_.intRoutenAktion = 0;
    return End::Tail;
}

// The route list is closed before the form for loading or saving opens. If the list is not
// supplied, this is passed over without a log entry, as there is nothing to close.
CommandDispatcher::End CommandDispatcher::routenListe(int formType)
{
    if (dialogs_.showRouteEdit)
        dialogs_.showRouteEdit(false);
    if (dialog(dialogs_.showRouteLoadSave, "frmRouteLoadSave"))
        dialogs_.showRouteLoadSave(formType, state_.oRouteSee.get());
    return End::Tail;
}

// The same procedure for the single waypoint: SetPoint() must succeed before the chart follows,
// and the action is reset in any case.
CommandDispatcher::End CommandDispatcher::wegpunktePositionseingabe()
{
    if (const auto p = positionEntry()) {
        if (state_.oWegpunkt && state_.oWegpunkt->SetPoint(p->first, p->second, QString()))
            post(300, QStringLiteral("KFB"), state_.lngMassstab, true, p->first, p->second);
    }
    state_.intWegpunktAktion = 0;
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::wegpunkteLaden(bool asWaypoint)
{
    if (dialog(dialogs_.showWPLaden, "frmWPLaden"))
        dialogs_.showWPLaden(state_.dblPlanortLg, state_.dblPlanortBg, asWaypoint,
                             state_.oWegpunkt.get(), state_.oRouteSee.get());
    // Only the waypoint command resets the waypoint action. Loading into the route leaves it
    // alone.
    if (asWaypoint)
        state_.intWegpunktAktion = 0;
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::wegpunkteSpeichern()
{
    // A waypoint object without points counts as nothing to save and leads to the message, just
    // like a missing one.
    if (state_.oWegpunkt && state_.oWegpunkt->NoPoint() > 0) {
        if (dialog(dialogs_.showWPSpeichern, "frmWPSpeichern"))
            dialogs_.showWPSpeichern(state_.oWegpunkt.get());
    } else {
        host_.message(MsgIcon::Information, 525);
    }
    state_.intWegpunktAktion = 0;
    return End::Tail;
}

// ---- inland, logbook, information chest and tools ---------------------------------------------

CommandDispatcher::End CommandDispatcher::kanalinfo()
{
    // A missing configuration counts as no waterway database. The user is told about that, whereas
    // a missing component below is passed over silently.
    if (!comp_.cfg || !comp_.cfg->blnKanalMDB) {
        host_.message(MsgIcon::Warning, 134);
        return End::Tail;
    }
    if (!comp_.kanal)
        return End::Tail;
    // These three go into the window as its start and are read again afterwards as its result.
    bool pos = state_.blnPlanortGueltig;
    double x = state_.dblPlanortLg, y = state_.dblPlanortBg;
    // A position may be taken over in planning or in navigation status 5. The same value is passed
    // to the window and decides about the chart request.
    const bool uebernahme = state_.intBetriebsart == 1 || state_.intNavStatus == 5;
    host_.setEnabled(QStringLiteral("ucKurspilot"), false);
    comp_.kanal->Kanalinfo(pos, x, y, uebernahme, false);
    host_.setEnabled(QStringLiteral("ucKurspilot"), true);
    // A position comes back also when the window was closed by its close box or Esc. Where no
    // position may be taken over (navigation), the chart stays at the boat: loaded at the
    // object, it would draw the own ship there.
    if (pos && uebernahme)
        post(300, QStringLiteral("KFB"), state_.lngMassstab, true, x, y);
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::kanalMDB()
{
    if (!comp_.kanal)
        return End::Tail;
    bool change = false;
    comp_.kanal->KanalkatalogWahl(change);
    // Choosing another database ends the program: the window is locked, the shutdown begins, and
    // the tail is left out so that nothing is refreshed any more. Without a change the command
    // ends normally.
    if (!change)
        return End::Tail;
    host_.message(MsgIcon::Information, 1224);
    host_.setEnabled(QStringLiteral("frmMain"), false);
    host_.shutdownProgram();
    return End::Leave;
}

// Opens route planning on the waterways. In planning function 4 the command also finishes the
// picking of points on the chart and takes their result along.
CommandDispatcher::End CommandDispatcher::kanalRoutenplanung()
{
    if (!comp_.cfg || !comp_.cfg->blnKanalMDB) {
        host_.message(MsgIcon::Warning, 134);
        return End::Tail;
    }
    if (!comp_.kanal)
        return End::Tail;
    bool pos = state_.blnPlanortGueltig;
    double x = state_.dblPlanortLg, y = state_.dblPlanortBg;
    // Remembered before the next line clears the mode, since the later steps depend on it.
    const bool warPicking = state_.intPlanModus == 4;
    state_.intPlanModus = 0;
    state_.blnKartenKlick = false;
    host_.updateMenuState();
    host_.setEnabled(QStringLiteral("frmMain"), false);
    if (warPicking) {
        std::vector<qint32> punkte;
        // The route reaches the component before its window opens. If it cannot be placed on the
        // waterway, the component keeps the route it had.
        if (host_.snapRouteToWaterway(punkte))
            comp_.kanal->SetRouteGeplant(punkte);
    }
    bool neuZeichnen = warPicking;
    bool nurDruck = false;
    comp_.kanal->RoutenPlanung(x, y, pos, &neuZeichnen, &nurDruck);
    host_.updateMenuState();
    host_.setEnabled(QStringLiteral("frmMain"), true);
    return End::Tail;
}

// Also called by ende() in planning function 4. The host closes its side first, then the component
// ends the planning.
CommandDispatcher::End CommandDispatcher::kanalRoutenplanungAus()
{
    host_.kanalRoutenPlanungClose();
    if (comp_.kanal)
        comp_.kanal->RoutenPlanungAus();
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::logbuch()
{
    if (!comp_.logbuch)
        return End::Tail;
    // Type 2 stands for dead reckoning and 1 for GPS, each only if the status and its own fix
    // agree. Status 1 with nothing but a GPS fix therefore stays at 0.
    qint16 typ = 0;
    if (state_.intNavStatus == 1 && state_.blnKoppelFix)
        typ = 2;
    else if (state_.intNavStatus == 0 && state_.blnGPSFix)
        typ = 1;
    comp_.logbuch->setNavDatenTyp(typ);
    host_.setEnabled(QStringLiteral("ucKurspilot"), false);
    int x = 0, y = 0, w = 0, h = 0;
    // The main window's rectangle is passed along with the fix flag, which is true for either kind
    // of fix whatever the type is.
    host_.windowRect(x, y, w, h);
    comp_.logbuch->ShowLogbuch(state_.blnGPSFix || state_.blnKoppelFix, x, y, w, h);
    host_.setEnabled(QStringLiteral("ucKurspilot"), true);
    host_.updateMenuState();
    return End::Tail;
}

// Only sets the flag and lets the menu follow it. ende() clears it again, and does so before any
// other step back in navigation.
CommandDispatcher::End CommandDispatcher::schatztruhe()
{
    state_.blnSchatztruheMenue = true;
    host_.clearButtonCells(QStringLiteral("cmdSchatztruheFkt(0)"));
    host_.clearButtonCells(QStringLiteral("cmdSchatztruheFkt(1)"));
    host_.updateMenuState();
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::seite(qint16 page)
{
    if (comp_.schatztruhe)
        comp_.schatztruhe->ShowHilfe(page);
    return End::Tail;
}

// The steps nest: standby, database released, window hidden, and after the import the reverse. The
// chart component must have let go of its database before the import runs. Without the import
// component the frame still runs and restores everything.
CommandDispatcher::End CommandDispatcher::kartenImport()
{
    host_.standby(true);
    if (comp_.kartenautomat)
        comp_.kartenautomat->ChangeDatabaseState(false);
    host_.setVisible(QStringLiteral("frmMain"), false);
    // Remembered because the import may change the process's current folder, on which relative
    // paths depend.
    const QString ordner = QDir::currentPath();
    if (comp_.chartImport)
        comp_.chartImport->CDImport();
    QDir::setCurrent(ordner);   // a folder gone meanwhile is ignored
    host_.setVisible(QStringLiteral("frmMain"), true);
    if (comp_.kartenautomat)
        comp_.kartenautomat->ChangeDatabaseState(true);
    host_.standby(false);
    return End::Tail;
}

CommandDispatcher::End CommandDispatcher::kanaldatenImport()
{
    host_.standby(true);
    host_.setVisible(QStringLiteral("frmMain"), false);
    // False without the component, so the program then simply goes on.
    const bool neustart = comp_.chartImport && comp_.chartImport->CDImportKIS();
    // After an import that needs a restart, the window stays hidden and standby stays on, because
    // the program shuts down. Only the other way brings both back, in reverse order.
    if (neustart) {
        host_.setEnabled(QStringLiteral("frmMain"), false);
        host_.shutdownProgram();
        return End::Leave;
    }
    host_.setVisible(QStringLiteral("frmMain"), true);
    host_.standby(false);
    return End::Tail;
}

}  // namespace helmshell
