// The one road of every menu command: a button cell's handler hands its command string to
// ExecuteCommand, which finds the command's block (exact, case-sensitive), runs it and then the
// common tail (a chart load after a plan-location move, one message-pump pass, the plan fields
// and the instruments). The blocks change the window's mode fields, call the components through
// their interfaces and post chart loads to the navigation view; they never load a chart
// themselves.
#pragma once

#include "main/shell/CommandHost.h"
#include "main/shell/frmMainState.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class clsGeoTransform;
class clsZRM3Cfg;

namespace helmnav {
class frmMainNavView;
}

namespace helmshell {

class IChartImport;
class IKartenautomat;
class IPosEntry;
class IRoute;
class IWegpunkt;
class IZRM3Gps;
class IZRM3Kanal;
class IZRM3Logbuch;
class IZRM3Schatztruhe;

// The route and waypoint dialogs and the bearing-angle entry the commands open. An empty entry
// means this build has no such dialog: the command then does nothing and logs it.
struct CommandDialogs {
    // The route list; form type 0 opens it in save mode, 1 in load mode.
    std::function<void(int formType, IRoute* route)> showRouteLoadSave;
    // The route window (shown without blocking; false hides it).
    std::function<void(bool visible)> showRouteEdit;
    // The waypoint list, ordered by distance from the given position; asWaypoint true makes the
    // chosen point the active waypoint, false appends it to the route.
    std::function<void(double lg, double bg, bool asWaypoint, IWegpunkt* wp, IRoute* route)>
        showWPLaden;
    std::function<void(IWegpunkt* wp)> showWPSpeichern;
    // The true-bearing entry: the bearing when confirmed.
    std::function<std::optional<double>()> askBearing;
    // The data exchange dialog.
    std::function<void()> showImportExport;
};

// The components the commands call (any may be null while the build lacks it).
struct CommandComponents {
    clsZRM3Cfg* cfg = nullptr;
    IKartenautomat* kartenautomat = nullptr;
    IPosEntry* posEntry = nullptr;
    IZRM3Gps* gps = nullptr;
    IZRM3Logbuch* logbuch = nullptr;
    IZRM3Kanal* kanal = nullptr;
    IZRM3Schatztruhe* schatztruhe = nullptr;
    IChartImport* chartImport = nullptr;
    clsGeoTransform* geo = nullptr;
};

class CommandDispatcher {
public:
    CommandDispatcher(frmMainState& state, helmnav::frmMainNavView& nav, ICommandHost& host);

    void setComponents(const CommandComponents& c) { comp_ = c; }
    CommandComponents& components() { return comp_; }
    void setDialogs(const CommandDialogs& d) { dialogs_ = d; }

    // A command that arrives while another one is in its common tail (whose message-pump pass
    // hands on a press made meanwhile) runs as soon as that command has ended: it is neither
    // lost nor run half inside the other.
    void ExecuteCommand(const QString& strCommand, const QVariant& vntArg = {});
    // Whether a block exists for the string (exact match).
    bool knows(const QString& strCommand) const { return blocks_.count(strCommand) > 0; }
    // Whether a command is running right now (the tail's message pump may start another one).
    bool busy() const { return depth_ > 0; }
    // Every command whose block ran, in order (the menu's wiring is read from it).
    const QStringList& ranCommands() const { return ran_; }

private:
    // A block's end: Tail runs the common tail, Leave returns at once.
    enum class End { Tail, Leave };
    using Block = std::function<End(const QVariant&)>;

    void buildTable();
    void tail();
    // Posts a chart load to the navigation view.
    void post(qint32 delay, const QString& mode, qint32 scale, bool setPos = false,
              double lg = 0.0, double bg = 0.0);
    void reloadChart();
    // The position entry pre-filled with the plan location: the entered WGS 84 position when
    // confirmed.
    std::optional<std::pair<double, double>> positionEntry();
    QString systemName() const;
    bool anyFix() const;
    void resetBearingLine();
    void removeBearingLine(int16_t nummer);
    template <class F>
    bool dialog(const F& entry, const char* name);

    // The blocks of the command families.
    End massstab(qint32 neighbour);
    End massstab0();
    End massstabMin();
    End katalogKarte();
    End katalogAuswahl();
    End katalog();
    End planortMove(const QVariant& arg, int offset);
    End planortMM();
    End planungsbetrieb();
    End ende();
    End referenzWechsel();
    End positionseingabe();
    End kurspilot();
    End kanalVektordaten();
    End koppelnavigation();
    End kreuzpeilung();
    End peilung();
    End peilungWinkeleingabe();
    End peilungAbschalten();
    End routenplanung();
    End routenPositionseingabe();
    End routenListe(int formType);
    End wegpunktePositionseingabe();
    End wegpunkteLaden(bool asWaypoint);
    End wegpunkteSpeichern();
    End kanalinfo();
    End kanalMDB();
    End kanalRoutenplanung();
    End kanalRoutenplanungAus();
    End logbuch();
    End schatztruhe();
    End seite(qint16 page);
    End kartenImport();
    End kanaldatenImport();

    void ausfuehren(const QString& strCommand, const QVariant& vntArg);
    void wartendeAusfuehren();

    QStringList ran_;
    frmMainState& state_;
    helmnav::frmMainNavView& nav_;
    ICommandHost& host_;
    CommandComponents comp_;
    CommandDialogs dialogs_;
    std::map<QString, Block> blocks_;
    bool planortBewegt_ = false;
    bool inTail_ = false;
    int depth_ = 0;
    std::vector<std::pair<QString, QVariant>> wartend_;   // arrived during a tail, in order
    bool wartendeLaufen_ = false;
};

}  // namespace helmshell
