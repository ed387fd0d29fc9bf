// The command dispatcher on recording fakes: the exact command table with its common tail, the
// blocks' calls on the components (scale, catalogue, plan-location pad, modes, "Ende" from every
// mode, navigation, route and waypoint, inland and information chest), the early exits and the
// guard against a command started from inside the tail.
#include "main/shell/CommandDispatcher.h"
#include "main/shell/MenuCommands.h"
#include "main/navview/frmMainNavView.h"
#include "main/routes/interfaces/testing/FakeWegpunkt.h"
#include "main/shell/tests/ShellFakes.h"
#include "support/clsGeoTransform.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace shelltest;

namespace {

// Stands in for the host window and writes each command-side effect as one text line into the
// Recorder that the component fakes also use, so a test can compare the order of calls across all
// of them. Plain queries such as nowTick, isVisible, pressed and ending leave no line, and neither
// do raise and snapRouteToWaterway; exact call lists therefore say nothing about those.
class RecordingHost : public ICommandHost {
public:
    explicit RecordingHost(Recorder& rec) : rec_(rec) {}
    // Runs inside doEvents, after its line has been recorded. A test sets it to start further
    // commands while the dispatcher is still in its tail; left empty, it is skipped.
    std::function<void()> onDoEvents;
    // setPressed writes here and pressed reads it back, as setVisible and isVisible do with the
    // map below. Both read through operator[], so a control that was never set answers false and
    // gains an entry.
    std::map<QString, bool> pressedState;
    std::map<QString, bool> visible;
    bool restart = false;

    // The clock stands still at 1000. The fixture's load() subtracts the same 1000 from dueTick to
    // get the delay, so the two numbers must change together.
    qint32 nowTick() override { return 1000; }
    void doEvents() override
    {
        rec_.add(QStringLiteral("doEvents"));
        if (onDoEvents)
            onDoEvents();
    }
    void updateMenuState() override { rec_.add(QStringLiteral("UpdateMenuState")); }
    void updatePlanFields() override { rec_.add(QStringLiteral("UpdatePlanFields")); }
    void updateInstrumentVisibility() override { rec_.add(QStringLiteral("UpdateInstrumentVisibility")); }
    void updateNavigation() override { rec_.add(QStringLiteral("UpdateNavigation")); }
    // Numbers go through QString::arg in its default format, which drops trailing zeros: 9.0 is
    // recorded as 9, while 54.02 stays 54.02. The expected strings in the tests are written that
    // way.
    void updateKanalInfo(double lg, double bg) override
    {
        rec_.add(QStringLiteral("UpdateKanalInfo(%1,%2)").arg(lg).arg(bg));
    }
    void updateCrossBearing() override { rec_.add(QStringLiteral("UpdateCrossBearing")); }
    void koppelNavEnde() override { rec_.add(QStringLiteral("cmdKoppelNav_Ende_Click")); }
    void refreshKoppelPad() override { rec_.add(QStringLiteral("prbKoppelnav_Proceed(-1)")); }
    void kanalRoutenPlanungClose() override { rec_.add(QStringLiteral("RoutenPlanungClose")); }
    // Answers false, leaves the vector as it was and records nothing.
    bool snapRouteToWaterway(std::vector<qint32>&) override { return false; }
    void message(MsgIcon, int textNr) override { rec_.add(QStringLiteral("Meldung(%1)").arg(textNr)); }
    void log(const QString& text) override { rec_.add(QStringLiteral("Log(%1)").arg(text)); }
    void setVisible(const QString& c, bool v) override
    {
        visible[c] = v;
        rec_.add(QStringLiteral("%1.Visible=%2").arg(c, b(v)));
    }
    bool isVisible(const QString& c) override { return visible[c]; }
    void setEnabled(const QString& c, bool v) override
    {
        rec_.add(QStringLiteral("%1.Enabled=%2").arg(c, b(v)));
    }
    void raise(const QString&) override {}
    // The third argument is not recorded, so a test can check the text of a caption but not what
    // was passed along with it.
    void setCaption(const QString& c, const QString& t, std::optional<quint32>) override
    {
        rec_.add(QStringLiteral("%1.Caption=%2").arg(c, t));
    }
    bool pressed(const QString& c) override { return pressedState[c]; }
    void setPressed(const QString& c, bool v) override
    {
        pressedState[c] = v;
        rec_.add(QStringLiteral("%1.Value=%2").arg(c, b(v)));
    }
    void clearButtonCells(const QString& c) override { rec_.add(QStringLiteral("ClearButtonCells(%1)").arg(c)); }
    bool crossBearingRestart() override { return restart; }
    QWidget* chartWindow() override { return nullptr; }
    void windowRect(int& x, int& y, int& w, int& h) override
    {
        x = 10;
        y = 20;
        w = 800;
        h = 600;
    }
    void quitQuestion() override { rec_.add(QStringLiteral("Frage(Programm beenden)")); }
    void standbyCommand() override { rec_.add(QStringLiteral("KommandoStandby")); }
    // An empty optional is recorded as "?", which keeps a call without a value distinguishable
    // from Standby(true) and Standby(false). The answer is false in each case.
    bool standby(std::optional<bool> on) override
    {
        rec_.add(QStringLiteral("Standby(%1)").arg(on ? b(*on) : QStringLiteral("?")));
        return false;
    }
    void mob() override { rec_.add(QStringLiteral("MOB")); }
    void shutdownProgram() override { rec_.add(QStringLiteral("ShutdownProgram")); }
    // The answer of ending(). Set to true, it makes the dispatcher drop the commands that arrived
    // while it was busy.
    bool ende = false;
    bool ending() override { return ende; }

private:
    Recorder& rec_;
};

// The chart automat's calls the commands make, recorded.
class Automat : public FakeKartenautomat {
public:
    using FakeKartenautomat::FakeKartenautomat;
    // The base gets the same Recorder as r_, so lines the base fake writes, such as
    // KarteAnzeigen(...), and the lines written here land in one list in call order.
    Automat(Recorder& rec) : FakeKartenautomat(rec), r_(rec) {}
    // The azimuth that Alpha() reports. setAlpha records its argument but does not write it here,
    // so a command that turns the camera does not disturb later direction checks.
    double alpha = 90.0;
    // The answer of MinMassatabAnPosition. With the default of -1000 the dispatcher posts no load;
    // a positive value such as 25000 is loaded as the scale.
    int32_t minMassstab = -1000;
    bool katalogParameter = false;
    bool katalogGewaehlt = false;
    QString katalogRef = QStringLiteral("KAT1");

    void setKanalVektordarstellung(bool on) override { r_.add(QStringLiteral("KanalVektordarstellung=%1").arg(b(on))); }
    bool Kartenkatalog(int32_t& nr) override
    {
        r_.add(QStringLiteral("Kartenkatalog(%1)").arg(nr));
        return katalogGewaehlt;
    }
    // The outputs are written on success alone; with katalogParameter false the caller keeps its
    // own values. The name and the last pointer stay untouched in both cases.
    bool KatalogkartenParameter(int32_t& nr, QString&, QString& ref, double& x, double& y,
                                int32_t& m, QString*) override
    {
        r_.add(QStringLiteral("KatalogkartenParameter"));
        if (!katalogParameter)
            return false;
        nr = 3;
        ref = katalogRef;
        x = 8.5;
        y = 54.5;
        m = 800000;
        return true;
    }
    int32_t MinMassatabAnPosition(double lg, double bg) override
    {
        r_.add(QStringLiteral("MinMassatabAnPosition(%1,%2)").arg(lg).arg(bg));
        return minMassstab;
    }
    void Peilungslinie(int16_t n, bool a, bool v, double rwk, double lg, double bg, int32_t) override
    {
        r_.add(QStringLiteral("Peilungslinie(%1,%2,%3,%4,%5,%6)").arg(n).arg(b(a), b(v)).arg(rwk).arg(lg).arg(bg));
    }
    void HistorieReset() override { r_.add(QStringLiteral("HistorieReset")); }
    void setHistorieAnzeige(int32_t v) override { r_.add(QStringLiteral("HistorieAnzeige=%1").arg(v)); }
    double Alpha() override { return alpha; }
    void setAlpha(double v) override { r_.add(QStringLiteral("Alpha=%1").arg(v)); }
    void setPhi(double v) override { r_.add(QStringLiteral("Phi=%1").arg(v)); }
    // Shifts by a fixed 0.01 and 0.02 whatever the step and direction are. The recorded line then
    // checks the arguments, and the posted load (9 and 54 become 9.01 and 54.02) checks that the
    // dispatcher took over the returned position.
    void PositionVerschiebenLBeta(double step, int32_t dir, double& lg, double& bg) override
    {
        r_.add(QStringLiteral("PositionVerschiebenLBeta(%1,%2)").arg(step).arg(dir));
        lg += 0.01;
        bg += 0.02;
    }
    void KeinGPSAnzeigen(bool on, QWidget*) override { r_.add(QStringLiteral("KeinGPSAnzeigen(%1)").arg(b(on))); }
    // This number and the name below come back in the weather chart test as
    // ShowHilfeWetterkarte(3,Ostsee).
    int32_t Katalognummer() override { return 3; }
    QString Katalogname() override { return QStringLiteral("Ostsee"); }

private:
    Recorder& r_;
};

class Gps : public FakeGps {
public:
    Gps(Recorder& rec) : FakeGps(rec), r_(rec) {}
    qint16 monitor = 0;
    // Returns the preset answer and leaves the reference arguments alone, so a start after it uses
    // exactly the position, speed and course the dispatcher passed in. In the tests 1 starts dead
    // reckoning, or ends it when it is running, and 2 asks for the start to be picked on the
    // chart.
    qint16 ShowMonitor(IPosEntry*, QString& syst, double& x, double& y, double& v, double& k) override
    {
        r_.add(QStringLiteral("ShowMonitor(%1,%2,%3,%4,%5)").arg(syst).arg(x).arg(y).arg(v).arg(k));
        return monitor;
    }
    void Koppelnavigation_Starten(double lg, double bg, double v, double& k) override
    {
        r_.add(QStringLiteral("Koppelnavigation_Starten(%1,%2,%3,%4)").arg(lg).arg(bg).arg(v).arg(k));
    }
    // Fixed speed and course. They are the last two numbers wherever dead reckoning is started
    // without the monitor, as in Koppelnavigation_Starten(9,54,6,270).
    double Koppelnavigation_Vueg() const override { return 6.0; }
    double Koppelnavigation_Kueg() const override { return 270.0; }
    void SchowGPSProp() override { r_.add(QStringLiteral("SchowGPSProp")); }

private:
    Recorder& r_;
};

class Kanal : public FakeKanal {
public:
    Kanal(Recorder& rec) : FakeKanal(rec), r_(rec) {}
    bool change = false;
    // The return value is true throughout; whether the choice changed anything travels in the
    // reference argument, which is what decides between carrying on and ending the program.
    bool KanalkatalogWahl(bool& c) override
    {
        r_.add(QStringLiteral("KanalkatalogWahl"));
        c = change;
        return true;
    }
    // Hands back a position whenever gibt is set, even when allow is false. This lets a test show
    // that the dispatcher itself ignores a position it may not take over. The last argument is not
    // recorded.
    bool Kanalinfo(bool& pos, double& lg, double& bg, bool allow, bool) override
    {
        r_.add(QStringLiteral("Kanalinfo(%1)").arg(b(allow)));
        pos = gibt.has_value();
        if (gibt)
            std::tie(lg, bg) = *gibt;
        return true;
    }
    // The position the window hands back (its take-over, or its close box after a start with a
    // valid position); none: nothing.
    std::optional<std::pair<double, double>> gibt;
    bool RoutenPlanungAus() override
    {
        r_.add(QStringLiteral("RoutenPlanungAus"));
        return true;
    }

private:
    Recorder& r_;
};

// Records the page number, or the catalogue number and name, and reports success. The page
// argument is a reference but keeps the value the dispatcher passed.
class Truhe : public FakeSchatztruhe {
public:
    Truhe(Recorder& rec) : FakeSchatztruhe(rec), r_(rec) {}
    bool ShowHilfe(qint16& typ) override
    {
        r_.add(QStringLiteral("ShowHilfe(%1)").arg(typ));
        return true;
    }
    bool ShowHilfeWetterkarte(qint16 nr, const QString& name) override
    {
        r_.add(QStringLiteral("ShowHilfeWetterkarte(%1,%2)").arg(nr).arg(name));
        return true;
    }

private:
    Recorder& r_;
};

class Import : public FakeChartImport {
public:
    Import(Recorder& rec) : FakeChartImport(rec), r_(rec) {}
    // The answer of CDImportKIS. True makes the dispatcher end the program instead of showing the
    // main window again.
    bool neustart = false;
    bool CDImport() override
    {
        r_.add(QStringLiteral("CDImport"));
        return true;
    }
    bool CDImportKIS() override
    {
        r_.add(QStringLiteral("CDImportKIS"));
        return neustart;
    }

private:
    Recorder& r_;
};

// The calls that close an ordinary command, in their fixed order. Tests append it to the expected
// calls of a command, so an exact comparison also fails when the tail is missing, doubled or
// reordered; commands that leave early are compared without it.
const QStringList kTail = {"doEvents", "UpdatePlanFields", "UpdateInstrumentVisibility"};

// Wires one dispatcher to the recording fakes. State, the view's pending load and the fakes'
// settings carry over from one run() to the next within a test, which is why many tests build a
// fresh view and dispatcher for each row.
class CommandDispatcherTest : public ::testing::Test {
protected:
    // The plan location 9/54 and the scale 250000 turn up again in the expected strings, for
    // example KarteAnzeigen(250000). The geo component is left unset here; the one test that needs
    // it sets it itself.
    void SetUp() override
    {
        CommandComponents c;
        c.cfg = &cfg;
        c.kartenautomat = &automat;
        c.posEntry = &posEntry;
        c.gps = &gps;
        c.kanal = &kanal;
        c.schatztruhe = &truhe;
        c.chartImport = &import;
        d.setComponents(c);
        state.dblPlanortLg = 9.0;
        state.dblPlanortBg = 54.0;
        state.lngMassstab = 250000;
    }

    // Runs the command and gives the calls it made.
    QStringList run(const QString& command, const QVariant& arg = {})
    {
        // Cleared first, so the returned list holds this command's calls alone, together with
        // those of commands that were started from inside its tail.
        rec.calls.clear();
        d.ExecuteCommand(command, arg);
        return rec.calls;
    }
    // The pending chart load as "mode,delay,scale[,lg,bg]", or empty; the scale is 0 when it is
    // the loaded one (the load keeps it).
    QString load() const { return load(nav); }
    static QString load(const helmnav::frmMainNavView& n)
    {
        const helmnav::ChartLoadRequest& l = n.pendingLoad();
        // Reading does not consume the load: one posted by an earlier command on the same view is
        // still reported. A check for "no load" therefore needs a view on which nothing has been
        // posted.
        if (!l.pending)
            return {};
        // A load of mode KFB due at tick 1300 with scale 0 and no position gives "KFB,300,0"; with
        // a position, 9 and 54 are appended as ",9,54".
        QString s = QStringLiteral("%1,%2,%3").arg(l.mode).arg(l.dueTick - 1000).arg(l.massstab);
        if (l.setPos)
            s += QStringLiteral(",%1,%2").arg(l.lg).arg(l.bg);
        return s;
    }

    // Members are built in the order they are declared. The Recorder comes first because the fakes
    // take a reference to it, state comes before nav, and the dispatcher comes last because it
    // refers to state, nav and host.
    Recorder rec;
    clsZRM3Cfg cfg;
    frmMainState state;
    helmnav::frmMainNavView nav{state};
    RecordingHost host{rec};
    Automat automat{rec};
    Gps gps{rec};
    FakePosEntry posEntry{rec};
    Kanal kanal{rec};
    Truhe truhe{rec};
    Import import{rec};
    CommandDispatcher d{state, nav, host};
};

TEST_F(CommandDispatcherTest, EveryCommandOfTheMenuHasABlockAndUnknownOnesRunOnlyTheTail)
{
    // Menu entries with a null command are skipped, as they have nothing to dispatch. A new entry
    // whose command has no block fails here and is named in the message.
    for (const MenuCommand& m : MenuCommandTable())
        if (m.command) {
            EXPECT_TRUE(d.knows(QString::fromLatin1(m.command))) << m.command;
        }
    // These names are checked one by one, whether or not the menu table carries them, because they
    // have to stay known to the dispatcher.
    for (const char* c : {"MOB", "Katalog", "Hafenhandbuch", "Wegpunkte", "Wegpunkte_KWSOptimierung",
                          "Schatztruhe_HafenPictogramme", "KanalRoutenplanungAus"})
        EXPECT_TRUE(d.knows(QString::fromLatin1(c))) << c;
    // Exact, case-sensitive strings: a near miss runs only the common tail.
    for (const char* c : {"mob", "ende", "Massstab +", "Unbekannt", "", "Detailplan", "Hafenhandbuch",
                          "Wegpunkte", "Wegpunkte_KWSOptimierung"}) {
        SCOPED_TRACE(c);
        // The list mixes unknown strings, the empty one included, with known commands such as
        // "Hafenhandbuch" that make no recorded call of their own. Both kinds give exactly the
        // tail, so knows() is what tells them apart.
        EXPECT_EQ(run(QString::fromLatin1(c)), kTail);
        EXPECT_EQ(load(), QString());
    }
    EXPECT_EQ(run(QStringLiteral("MOB")), QStringList({"MOB"}) + kTail);
}

TEST_F(CommandDispatcherTest, ScaleCommandsPostLoadsOfTheNeighbouringScales)
{
    // One row sets up the neighbouring scales, the chart count, the validity of the plan location
    // and the smallest scale found there, then names the load and the call expected from the
    // command.
    struct Case {
        const char* command;
        // vor is the next smaller scale number and nach the next larger one, with -1 for none.
        // "Massstab+" goes to nach and "Massstab-" to vor.
        qint32 vor, nach, anzahl;
        bool gueltig;
        int32_t minimum;
        const char* load;     // the posted load, empty for none
        const char* call;     // a call on the chart automat, empty for none
    };
    // With 50000 and 500000 as neighbours, plus loads 500000 and minus loads 50000. "Massstab0"
    // posts a load when charts are counted, but with a count of 0 it shows the chart directly at
    // the current 250000. It and "Massstab_Min" do nothing without a valid plan location, and in
    // that case the smallest scale is not even asked for.
    const Case cases[] = {
        {"Massstab+", 50000, 500000, 2, true, -1000, "MOPT,0,500000", ""},
        {"Massstab+", 50000, -1, 2, true, -1000, "", ""},   // the largest scale number is loaded
        {"Massstab-", 50000, 500000, 2, true, -1000, "MOPT,0,50000", ""},
        {"Massstab-", -1, 500000, 2, true, -1000, "", ""},
        {"Massstab0", -1, -1, 2, true, -1000, "GMNK,0,0", ""},
        {"Massstab0", -1, -1, 0, true, -1000, "", "KarteAnzeigen(250000)"},
        {"Massstab0", -1, -1, 2, false, -1000, "", ""},
        {"Massstab_Min", -1, -1, 2, true, 25000, "MOPT,0,25000", "MinMassatabAnPosition(9,54)"},
        {"Massstab_Min", -1, -1, 2, true, -1000, "", "MinMassatabAnPosition(9,54)"},
        {"Massstab_Min", -1, -1, 2, false, 25000, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.vor << " " << c.nach << " " << c.anzahl);
        // A new view for each row, since a load left pending by the row before would make a row
        // that expects none fail.
        helmnav::frmMainNavView fresh{state};
        CommandDispatcher dd{state, fresh, host};
        dd.setComponents(d.components());
        helmnav::ChartFieldResult f;
        f.massstabVor = c.vor;
        f.massstabNach = c.nach;
        f.anzahlKartenM = c.anzahl;
        // The dispatcher takes the neighbouring scales and the chart count from the view's last
        // field result, so this has to be set before the command runs.
        fresh.setLastField(f);
        state.blnPlanortGueltig = c.gueltig;
        automat.minMassstab = c.minimum;
        rec.calls.clear();
        dd.ExecuteCommand(QString::fromLatin1(c.command));
        const QStringList calls = rec.calls;
        EXPECT_EQ(load(fresh), QString::fromLatin1(c.load));
        // Tests the first character, so an empty string means that no particular call is looked
        // for; it does not claim that none was made.
        if (*c.call) {
            EXPECT_TRUE(calls.contains(QString::fromLatin1(c.call))) << calls.join(' ').toStdString();
        }
        EXPECT_EQ(calls.mid(calls.size() - 3), kTail);
    }
}

TEST_F(CommandDispatcherTest, PlanLocationPadMovesByTheCameraAzimuthAndReloadsAtOnce)
{
    // The numbers are the azimuth of 90 plus the offset of the cell: the upper middle cell adds 0,
    // the upper left one 45 and the lower right one -135. The result is not brought into the range
    // 0 to 360, hence -45 rather than 315.
    const std::pair<const char*, int> richtungen[] = {
        {"Planort_OL", 135}, {"Planort_OM", 90},  {"Planort_OR", 45},  {"Planort_ML", 180},
        {"Planort_MR", 0},   {"Planort_UL", 225}, {"Planort_UM", 270}, {"Planort_UR", -45},
    };
    for (const auto& [command, richtung] : richtungen) {
        SCOPED_TRACE(command);
        // Set back for each cell, so that the fake's fixed shift leads to the same 9.01 and 54.02
        // every time.
        state.dblPlanortLg = 9.0;
        state.dblPlanortBg = 54.0;
        const QStringList calls = run(QString::fromLatin1(command), 12.0);
        EXPECT_EQ(calls.first(), QStringLiteral("PositionVerschiebenLBeta(12,%1)").arg(richtung));
        EXPECT_EQ(load(), QStringLiteral("KFB,0,0,9.01,54.02"));
    }
    // The azimuth plus the offset rounds halves to the even number.
    automat.alpha = 90.5;
    // 90.5 becoming 90 rules out rounding halves up, and 91.5 becoming 92 below rules out cutting
    // the fraction off; the two checks are needed together.
    EXPECT_EQ(run(QStringLiteral("Planort_OM"), 1.0).first(), QStringLiteral("PositionVerschiebenLBeta(1,90)"));
    automat.alpha = 91.5;
    EXPECT_EQ(run(QStringLiteral("Planort_OM"), 1.0).first(), QStringLiteral("PositionVerschiebenLBeta(1,92)"));
    // The centre cell turns the camera straight down and reloads at the unchanged place.
    state.dblPlanortLg = 9.0;
    state.dblPlanortBg = 54.0;
    // The exact list also shows that the centre cell does not ask for a shifted position.
    EXPECT_EQ(run(QStringLiteral("Planort_MM")), QStringList({"Alpha=90", "Phi=90"}) + kTail);
    EXPECT_EQ(load(), QStringLiteral("KFB,0,0,9,54"));
}

TEST_F(CommandDispatcherTest, CatalogueCommands)
{
    // No catalogue: nothing loads.
    EXPECT_EQ(run(QStringLiteral("Katalog-Karte")), QStringList({"KatalogkartenParameter"}) + kTail);
    EXPECT_EQ(load(), QString());
    automat.katalogParameter = true;
    run(QStringLiteral("Katalog-Karte"));
    // Scale and position are the ones the fake catalogue returned, and the delay is 300. The
    // catalogue number 3 from the same call is kept in the configuration.
    EXPECT_EQ(load(), QStringLiteral("KATA,300,800000,8.5,54.5"));
    EXPECT_EQ(cfg.AktKatalog(), 3);
    // The dialog cancelled: no load.
    helmnav::frmMainNavView other{state};
    // A second view, because the first one still holds the KATA load from above and could not show
    // that the cancelled dialog posted nothing.
    CommandDispatcher d2{state, other, host};
    d2.setComponents(d.components());
    rec.calls.clear();
    d2.ExecuteCommand(QStringLiteral("Katalog-Auswahl"));
    EXPECT_EQ(rec.calls.first(), QStringLiteral("Kartenkatalog(-1)"));
    EXPECT_FALSE(other.pendingLoad().pending);
    // "Katalog" with the catalogue chart shown opens the dialog; cancelled, it still loads.
    state.strReferenzkachel = QStringLiteral("kat1");
    const QStringList calls = run(QStringLiteral("Katalog"));
    // The parameters are read once to compare them with the shown chart and again after the
    // dialog, since the dialog may have chosen another catalogue.
    EXPECT_EQ(calls.mid(0, 3), QStringList({"KatalogkartenParameter", "Kartenkatalog(-1)", "KatalogkartenParameter"}));
    EXPECT_EQ(load(), QStringLiteral("KATA,300,800000,8.5,54.5"));
}

// "Ende" climbs one level from every mode.
TEST_F(CommandDispatcherTest, EndeClimbsBackStateByState)
{
    // The first group is the state before "Ende" and the fields ending in Nach are the state
    // expected afterwards. One press must change one level only, so the untouched fields are
    // checked as well.
    struct Case {
        const char* name;
        qint16 betriebsart, planModus, navStatus;
        bool truhe;
        qint16 betriebsartNach, planModusNach, navStatusNach;
        bool truheNach;
        QStringList calls;   // the calls before the tail; the tail follows unless noted
        // When false, the calls are compared as a whole: either the command ends without a tail,
        // as with the question for leaving the program, or the row spells the tail out itself.
        bool tail;
    };
    // Navigation status 5 means the dead-reckoning start is being picked; "Ende" then starts at
    // the plan location 9/54 with the fake's 6 and 270 and moves to status 1. Leaving planning or
    // one of its sub-modes passes 0,0 to UpdateKanalInfo. Status 4 brings back the display for a
    // missing GPS signal, and status 1 shows the dead-reckoning panel again.
    const Case cases[] = {
        {"information chest", 0, 0, 0, true, 0, 0, 0, false, {"UpdateMenuState"}, true},
        {"picking the dead-reckoning start", 0, 0, 5, false, 0, 0, 1, false,
         {"pbKoppelNav.Visible=true", "UpdateMenuState", "Koppelnavigation_Starten(9,54,6,270)",
          "UpdateKanalInfo(9,54)", "prbKoppelnav_Proceed(-1)"}, true},
        {"navigation", 0, 0, 0, false, 0, 0, 0, false, {"Frage(Programm beenden)"}, false},
        {"bearing sub-mode", 1, 1, 0, false, 1, 0, 0, false, {"UpdateMenuState", "UpdateKanalInfo(0,0)"}, true},
        {"waypoint sub-mode", 1, 2, 0, false, 1, 0, 0, false, {"UpdateMenuState", "UpdateKanalInfo(0,0)"}, true},
        {"route sub-mode", 1, 3, 0, false, 1, 0, 0, false, {"UpdateMenuState", "UpdateKanalInfo(0,0)"}, true},
        // The navigation view's close handler puts the sub-mode back; here it is only recorded.
        {"inland point pick", 1, 4, 0, false, 1, 4, 0, false,
         {"RoutenPlanungClose", "RoutenPlanungAus", "doEvents", "UpdatePlanFields", "UpdateInstrumentVisibility"}, false},
        {"planning menu", 1, 0, 0, false, 0, 0, 0, false, {"UpdateMenuState", "UpdateKanalInfo(0,0)"}, true},
        {"planning menu without GPS", 1, 0, 4, false, 0, 0, 4, false,
         {"KeinGPSAnzeigen(true)", "lblGPSInfo.Caption=kein GPS-Signal", "UpdateMenuState", "UpdateKanalInfo(0,0)"}, true},
        {"planning menu in dead reckoning", 1, 0, 1, false, 0, 0, 1, false,
         {"pbKoppelNav.Visible=true", "UpdateMenuState", "UpdateKanalInfo(0,0)"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.intBetriebsart = c.betriebsart;
        state.intPlanModus = c.planModus;
        state.intNavStatus = c.navStatus;
        state.blnSchatztruheMenue = c.truhe;
        state.blnKartenKlick = true;
        QStringList calls = run(QStringLiteral("Ende"));
        if (c.tail) {
            // An ASSERT rather than an EXPECT: it leaves the test here when fewer than three calls
            // came, because the two slices below count back from the end.
            ASSERT_GE(calls.size(), 3);
            EXPECT_EQ(calls.mid(calls.size() - 3), kTail);
            calls = calls.mid(0, calls.size() - 3);
        }
        EXPECT_EQ(calls, c.calls) << calls.join(" | ").toStdString();
        EXPECT_EQ(state.intBetriebsart, c.betriebsartNach);
        EXPECT_EQ(state.intPlanModus, c.planModusNach);
        EXPECT_EQ(state.intNavStatus, c.navStatusNach);
        EXPECT_EQ(state.blnSchatztruheMenue, c.truheNach);
    }
}

// Back in navigation from the planning menu with a valid fix, the chart is loaded at once at
// the fix: planning left it at the plan location, and a receiver at rest sends no new position
// that would bring it back. Without a valid fix, or without a signal, it stays as before.
TEST_F(CommandDispatcherTest, EndeBackToNavigationLoadsTheChartAtTheFix)
{
    // A fix counts when the status is "A" and one of the three source flags is set; the rows vary
    // the two separately. "V" stands for a position marked invalid and the empty string for a
    // silent receiver.
    struct Case {
        const char* name;
        qint16 planModus, navStatus;
        const char* status;
        bool gps, koppel, film;
        const char* load;
    };
    // With a valid fix the load has delay 0 and carries the position of the fix. Status 4 keeps
    // the delayed load without a position. From sub-mode 3 "Ende" goes up to the planning menu
    // only, so the chart must not jump to the boat.
    const Case cases[] = {
        {"receiver fix", 0, 0, "A", true, false, false, "KFB,0,0,9.5,53.9"},
        {"dead-reckoning fix", 0, 1, "A", false, true, false, "KFB,0,0,9.5,53.9"},
        {"replayed fix", 0, 3, "A", false, false, true, "KFB,0,0,9.5,53.9"},
        {"a fix not valid", 0, 0, "V", true, false, false, ""},
        {"after silence", 0, 0, "", true, false, false, ""},
        {"no source delivers", 0, 0, "A", false, false, false, ""},
        {"no GPS signal: the reload of before", 0, 4, "A", false, false, false, "KFB,300,0"},
        {"from a sub-mode planning stays", 3, 0, "A", true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own state, so no source flag or mode from an earlier row can leak into
        // the next.
        frmMainState s;
        helmnav::frmMainNavView n{s};
        CommandDispatcher dd{s, n, host};
        CommandComponents k;
        k.cfg = &cfg;
        k.kartenautomat = &automat;
        k.gps = &gps;
        dd.setComponents(k);
        s.intBetriebsart = 1;
        s.intPlanModus = c.planModus;
        s.intNavStatus = c.navStatus;
        s.blnPlanortGueltig = true;
        // Differs from the fix at 9.5/53.9 on purpose: a load at the wrong one of the two places
        // shows up in the expected string.
        s.dblPlanortLg = 9.0;   // the plan location
        s.dblPlanortBg = 54.0;
        s.lngMassstab = 250000;
        s.udtNavDaten.strStatus = QString::fromLatin1(c.status);
        s.udtNavDaten.dblLaenge = 9.5;
        s.udtNavDaten.dblBreite = 53.9;
        s.blnGPSFix = c.gps;
        s.blnKoppelFix = c.koppel;
        s.blnFilmFix = c.film;
        dd.ExecuteCommand(QStringLiteral("Ende"));
        EXPECT_EQ(load(n), QString::fromLatin1(c.load));
    }
}

// The inland information window moves the chart only where a position may be taken over: in
// navigation its close box hands back the current row all the same, and the chart must stay at
// the boat rather than show the own ship at the object.
TEST_F(CommandDispatcherTest, InlandInformationMovesTheChartOnlyWhereItMayTakeAPositionOver)
{
    // Without an inland database the command would stop at message 134 and never reach the window.
    cfg.blnKanalMDB = true;
    state.blnPlanortGueltig = true;
    // The fake window hands this position back in every row. An empty load in the navigation rows
    // therefore means that the dispatcher dropped it, not that there was none.
    kanal.gibt = std::make_pair(10.1, 54.4);
    const struct {
        const char* name;
        qint16 betriebsart, navStatus;
        const char* load;
    } cases[] = {
        {"planning", 1, 0, "KFB,300,0,10.1,54.4"},
        {"picking the dead-reckoning start", 0, 5, "KFB,300,0,10.1,54.4"},
        {"navigation", 0, 0, ""},
        {"navigation without a signal", 0, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmMainState s;
        helmnav::frmMainNavView n{s};
        CommandDispatcher dd{s, n, host};
        CommandComponents k;
        k.cfg = &cfg;
        k.kartenautomat = &automat;
        k.kanal = &kanal;
        dd.setComponents(k);
        s.intBetriebsart = c.betriebsart;
        s.intNavStatus = c.navStatus;
        s.blnPlanortGueltig = true;
        s.lngMassstab = 250000;
        dd.ExecuteCommand(QStringLiteral("Kanalinfo"));
        EXPECT_EQ(load(n), QString::fromLatin1(c.load));
    }
}

TEST_F(CommandDispatcherTest, PlanningModeAndReferenceSwitch)
{
    run(QStringLiteral("Planungsbetrieb"));
    // The main window is disabled before the switch and enabled as its last step, so the order of
    // the five calls matters as much as their presence.
    EXPECT_EQ(rec.calls.mid(0, 5), QStringList({"frmMain.Enabled=false", "pbKoppelNav.Visible=false",
                                                "UpdateMenuState", "HistorieAnzeige=0", "frmMain.Enabled=true"}));
    EXPECT_EQ(state.intBetriebsart, 1);
    EXPECT_EQ(load(), QStringLiteral("KFB,300,0"));

    // Without a valid fix the reference stays the plan location.
    state.udtNavDaten.strStatus = QStringLiteral("V");
    // Message 687 is the refusal, and the flag has to stay false after it.
    EXPECT_TRUE(run(QStringLiteral("PlanungReferenzWechsel")).contains(QStringLiteral("Meldung(687)")));
    EXPECT_FALSE(state.blnReferenzSchiff);
    state.udtNavDaten.strStatus = QStringLiteral("A");
    state.blnGPSFix = false;
    state.blnFilmFix = true;   // a replayed fix counts
    run(QStringLiteral("PlanungReferenzWechsel"));
    EXPECT_TRUE(state.blnReferenzSchiff);
    state.udtNavDaten.strStatus = QStringLiteral("V");
    state.blnFilmFix = false;
    // Going back from the ship to the plan location needs no fix, so the same command with an
    // invalid status now passes without the message.
    EXPECT_FALSE(run(QStringLiteral("PlanungReferenzWechsel")).contains(QStringLiteral("Meldung(687)")));
    EXPECT_FALSE(state.blnReferenzSchiff);
}

TEST_F(CommandDispatcherTest, PositionEntriesMoveTheChartOrSetPoints)
{
    // The state owns the waypoint. It writes into the shared Recorder, which is declared before
    // the state and so outlives it.
    state.oWegpunkt = std::make_unique<testfakes::FakeWegpunkt>(rec);
    // Cancelled: no load, the click action is cleared all the same.
    state.intWegpunktAktion = 1;
    // With no answer preset the fake dialog counts as cancelled. It is opened in the GRAD system
    // at the current plan location.
    EXPECT_EQ(run(QStringLiteral("Wegpunkte_Positionseingabe")).first(), QStringLiteral("Positionseingabe(GRAD,9,54)"));
    EXPECT_EQ(load(), QString());
    EXPECT_EQ(state.intWegpunktAktion, 0);
    posEntry.positionAntwort = std::make_pair(10.5, 55.25);
    for (const char* c : {"Positionseingabe", "Peilung_Positionseingabe", "Wegpunkte_Positionseingabe"}) {
        SCOPED_TRACE(c);
        helmnav::frmMainNavView fresh{state};
        CommandDispatcher dd{state, fresh, host};
        dd.setComponents(d.components());
        rec.calls.clear();
        dd.ExecuteCommand(QString::fromLatin1(c));
        EXPECT_EQ(load(fresh), QStringLiteral("KFB,300,0,10.5,55.25"));
    }
    // The Recorder was cleared before each command, so this looks at the last one alone: entering
    // a waypoint position sets the point besides moving the chart.
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("Wegpunkt.SetPoint(10.5,55.25,)"))) << rec.calls.join(' ').toStdString();
}

TEST_F(CommandDispatcherTest, DeadReckoningFromTheMonitor)
{
    // Replay and picking the start leave at once, without the tail.
    for (qint16 s : {3, 5}) {
        state.intNavStatus = s;
        // The empty list is stronger than a missing start: neither the monitor nor the tail may
        // run in these two states.
        EXPECT_EQ(run(QStringLiteral("Koppelnavigation")), QStringList());
    }
    state.intNavStatus = 0;
    // Without a valid fix the monitor opens at the plan location; a start there uses it.
    gps.monitor = 1;
    QStringList calls = run(QStringLiteral("Koppelnavigation"));
    // Without a fix, speed and course go in as 0. The fake leaves them alone, so the start below
    // carries the same 0,0.
    EXPECT_TRUE(calls.contains(QStringLiteral("ShowMonitor(GRAD,9,54,0,0)"))) << calls.join(' ').toStdString();
    EXPECT_TRUE(calls.contains(QStringLiteral("Koppelnavigation_Starten(9,54,0,0)")));
    EXPECT_EQ(state.intNavStatus, 1);
    EXPECT_EQ(load(), QStringLiteral("KFB,300,0,9,54"));
    // Running: a monitor confirmed ends it.
    calls = run(QStringLiteral("Koppelnavigation"));
    EXPECT_TRUE(calls.contains(QStringLiteral("cmdKoppelNav_Ende_Click")));
    EXPECT_FALSE(calls.join(' ').contains(QStringLiteral("Koppelnavigation_Starten")));
    // Pick the start on the chart.
    host.visible[QStringLiteral("pbKoppelNav")] = false;
    // The host fake only records the end of dead reckoning, so the status is put back by hand
    // before the next case.
    state.intNavStatus = 0;
    gps.monitor = 2;
    calls = run(QStringLiteral("Koppelnavigation"));
    // Choosing to pick the start first stops dead reckoning; status 5 then waits for the click on
    // the chart.
    EXPECT_TRUE(calls.contains(QStringLiteral("Koppelnavigation_Beenden")));
    EXPECT_EQ(state.intNavStatus, 5);
}

TEST_F(CommandDispatcherTest, DeadReckoningIsRefusedWhenThePositionCannotBeConverted)
{
    clsGeoTransform geo;   // not initialised: every conversion fails
    // Changes the dispatcher's own component set in place. The pointer refers to a local object,
    // so it may be used within this test only.
    d.components().geo = &geo;
    gps.monitor = 1;
    const QStringList calls = run(QStringLiteral("Koppelnavigation"));
    EXPECT_TRUE(calls.contains(QStringLiteral("Meldung(1703)"))) << calls.join(' ').toStdString();
    EXPECT_FALSE(calls.join(' ').contains(QStringLiteral("Koppelnavigation_Starten")));
    // The conversion is checked before anything is started, so the refusal leaves the status at 0
    // as well as recording no start.
    EXPECT_EQ(state.intNavStatus, 0);
}

TEST_F(CommandDispatcherTest, CrossBearingNeedsAFixAndSwitchesThePanel)
{
    state.blnGPSFix = false;
    // The button is set back to released because the press has already latched it; otherwise the
    // panel would look switched on.
    EXPECT_EQ(run(QStringLiteral("Kreuzpeilung")),
              QStringList({"Meldung(692)", "cmdKreuzpeilung.Value=false"}));   // no tail
    EXPECT_FALSE(state.blnKreuzpeilung);
    state.blnGPSFix = true;
    QStringList calls = run(QStringLiteral("Kreuzpeilung"));
    EXPECT_TRUE(state.blnKreuzpeilung);
    EXPECT_TRUE(calls.contains(QStringLiteral("pbKreuzpeilung.Visible=true")));
    EXPECT_TRUE(calls.contains(QStringLiteral("UpdateCrossBearing")));
    // The first bearing starts at 180.
    EXPECT_EQ(state.kreuzpeilung.winkel[0], 180.0);
    // Off with the restart box ticked and a valid fix: dead reckoning restarts at the fix.
    host.restart = true;
    state.blnKoppelFix = true;
    state.kreuzpeilung.fixGueltig = true;
    state.kreuzpeilung.fixLg = 9.5;
    state.kreuzpeilung.fixBg = 54.5;
    calls = run(QStringLiteral("Kreuzpeilung"));
    EXPECT_FALSE(state.blnKreuzpeilung);
    EXPECT_TRUE(calls.contains(QStringLiteral("Peilungslinie(1,false,false,0,0,0)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("Peilungslinie(2,false,false,0,0,0)")));
    // The position is the cross-bearing fix, not the plan location; speed 6 and course 270 carry
    // on from the running dead reckoning.
    EXPECT_TRUE(calls.contains(QStringLiteral("Koppelnavigation_Starten(9.5,54.5,6,270)")));
}

TEST_F(CommandDispatcherTest, BearingLineCommandsAndTheEmptyDialogEntry)
{
    // No bearing dialog in this build: logged, nothing else.
    QStringList calls = run(QStringLiteral("Peilung_Winkeleingabe"));
    EXPECT_EQ(calls.first(), QStringLiteral("Log(frmRWKEingabe ist in dieser Ausgabe nicht vorhanden.)"));
    EXPECT_EQ(calls.mid(1), kTail);
    int asked = 0;
    CommandDialogs dialogs;
    // Filling this entry is what turns the command from a log line into a real question. The
    // counter checks that the user is asked once per command.
    dialogs.askBearing = [&]() -> std::optional<double> {
        ++asked;
        return 45.0;
    };
    d.setDialogs(dialogs);
    run(QStringLiteral("Peilung_Winkeleingabe"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("Peilungslinie(0,true,true,45,9,54)")));
    EXPECT_TRUE(state.peilungslinie.active);
    // From the boat without a valid fix: refused.
    state.blnReferenzSchiff = true;
    state.udtNavDaten.strStatus = QStringLiteral("V");
    state.peilungslinie = {};
    calls = run(QStringLiteral("Peilung_Winkeleingabe"));
    EXPECT_TRUE(calls.contains(QStringLiteral("Meldung(1704)")));
    EXPECT_FALSE(state.peilungslinie.active);
    // Removing the line.
    state.SetBearingLineParams(true, 10, 1, 2);
    calls = run(QStringLiteral("Peilung_Abschalten"));
    EXPECT_EQ(calls.mid(0, 2), QStringList({"Peilungslinie(0,false,false,0,0,0)", "KarteAnzeigen(-1)"}));
    EXPECT_FALSE(state.peilungslinie.active);
    // An rwK of -1 marks that no bearing is set; 0 could not serve for that, being a real
    // direction.
    EXPECT_EQ(state.peilungslinie.rwK, -1);
    // The bearing sub-mode.
    state.intPeilungAktion = 1;
    calls = run(QStringLiteral("Peilung"));
    EXPECT_EQ(state.intPlanModus, 1);
    EXPECT_EQ(state.intPeilungAktion, 0);
    EXPECT_TRUE(calls.contains(QStringLiteral("ClearButtonCells(cmdPeilung)")));
    run(QStringLiteral("Peilung_Setzen"));
    EXPECT_EQ(state.intPeilungAktion, 1);
}

TEST_F(CommandDispatcherTest, RouteCommandsSetTheClickActionAndOpenTheirDialogs)
{
    // Each command stores the number of the action that the next click on the chart is to perform.
    const std::pair<const char*, int> aktionen[] = {
        {"Routen_WPVerschieben", 1}, {"Routen_WPAnhaengen", 2}, {"Routen_WPLoeschen", 3}, {"Routen_WPEinfuegen", 4}};
    for (const auto& [c, a] : aktionen) {
        run(QString::fromLatin1(c));
        EXPECT_EQ(state.intRoutenAktion, a) << c;
    }
    // "Routenplanung" removes a manual bearing line and releases the route cells.
    state.SetBearingLineParams(true, 10, 1, 2);
    QStringList calls = run(QStringLiteral("Routenplanung"));
    EXPECT_EQ(state.intPlanModus, 3);
    EXPECT_EQ(state.intRoutenAktion, 0);
    EXPECT_FALSE(state.peilungslinie.active);
    EXPECT_TRUE(calls.contains(QStringLiteral("ClearButtonCells(cmdRouten)")));

    // The route list: "Routen_Laden" opens the save mode (0), "Routen_Speichern" the load mode.
    QStringList opened;
    CommandDialogs dialogs;
    dialogs.showRouteLoadSave = [&](int typ, IRoute*) { opened << QStringLiteral("frmRouteLoadSave(%1)").arg(typ); };
    dialogs.showRouteEdit = [&](bool v) { opened << QStringLiteral("frmRouteEdit(%1)").arg(b(v)); };
    d.setDialogs(dialogs);
    run(QStringLiteral("Routen_Laden"));
    run(QStringLiteral("Routen_Speichern"));
    run(QStringLiteral("Routen_Anzeigen"));
    // Both list commands first call the route edit entry with false and then open the list;
    // "Routen_Anzeigen" calls that entry with true and opens no list.
    EXPECT_EQ(opened, QStringList({"frmRouteEdit(false)", "frmRouteLoadSave(0)", "frmRouteEdit(false)",
                                   "frmRouteLoadSave(1)", "frmRouteEdit(true)"}));
    // Empty entries only log.
    calls = run(QStringLiteral("Routen_WPLaden"));
    EXPECT_EQ(calls.first(), QStringLiteral("Log(frmWPLaden ist in dieser Ausgabe nicht vorhanden.)"));
    // Storing without a waypoint shows text 525.
    EXPECT_TRUE(run(QStringLiteral("Wegpunkte_Speichern")).contains(QStringLiteral("Meldung(525)")));
}

TEST_F(CommandDispatcherTest, InlandAndInformationChestCommands)
{
    // Without an inland database both inland commands show text 134.
    cfg.blnKanalMDB = false;
    EXPECT_EQ(run(QStringLiteral("Kanalinfo")).first(), QStringLiteral("Meldung(134)"));
    EXPECT_EQ(run(QStringLiteral("KanalRoutenplanung")).first(), QStringLiteral("Meldung(134)"));
    cfg.blnKanalMDB = true;
    // The recorded argument says whether the window may hand a position back: false in plain
    // navigation, true once status 5 waits for a dead-reckoning start.
    EXPECT_TRUE(run(QStringLiteral("Kanalinfo")).contains(QStringLiteral("Kanalinfo(false)")));
    state.intNavStatus = 5;
    EXPECT_TRUE(run(QStringLiteral("Kanalinfo")).contains(QStringLiteral("Kanalinfo(true)")));
    // A catalogue choice without change changes nothing; a change ends the program, no tail.
    EXPECT_EQ(run(QStringLiteral("KanalMDB")), QStringList({"KanalkatalogWahl"}) + kTail);
    kanal.change = true;
    // Once the choice has changed, the window is disabled after the message and the shutdown
    // follows; nothing may run behind it, so the list has no tail.
    EXPECT_EQ(run(QStringLiteral("KanalMDB")),
              QStringList({"KanalkatalogWahl", "Meldung(1224)", "frmMain.Enabled=false", "ShutdownProgram"}));

    // The page numbers are handed to the chest unchanged. 9 has no row, so the last two are 10 and
    // 11.
    const std::pair<const char*, int> seiten[] = {
        {"Schatztruhe_Trennungsgebiete", 1}, {"Schatztruhe_Warngebiete", 2}, {"Schatztruhe_Fischerei", 3},
        {"Schatztruhe_Windstaerken", 4},     {"Schatztruhe_Seegang", 5},     {"Schatztruhe_Flaggen", 6},
        {"Schatztruhe_MenuPictogramme", 7},  {"Schatztruhe_HafenPictogramme", 8},
        {"Schatztruhe_Sender", 10},          {"Schatztruhe_Skipperinfo", 11}};
    for (const auto& [c, page] : seiten)
        EXPECT_EQ(run(QString::fromLatin1(c)).first(), QStringLiteral("ShowHilfe(%1)").arg(page)) << c;
    EXPECT_EQ(run(QStringLiteral("Schatztruhe_Wetterkarte")).first(), QStringLiteral("ShowHilfeWetterkarte(3,Ostsee)"));
    QStringList calls = run(QStringLiteral("Schatztruhe"));
    EXPECT_TRUE(state.blnSchatztruheMenue);
    // Both button groups are released before the menu state is brought up to date, so no cell
    // stays pressed from the last visit.
    EXPECT_EQ(calls.mid(0, 3), QStringList({"ClearButtonCells(cmdSchatztruheFkt(0))",
                                            "ClearButtonCells(cmdSchatztruheFkt(1))", "UpdateMenuState"}));
}

TEST_F(CommandDispatcherTest, ChartSetInstallationClosesTheChartDatabaseAroundIt)
{
    // The steps are nested: what is switched off before the import is switched on again after it
    // in reverse order, with the import in the middle.
    EXPECT_EQ(run(QStringLiteral("Schatztruhe_KartenImport")),
              QStringList({"Standby(true)", "ChangeDatabaseState(false)", "frmMain.Visible=false", "CDImport",
                           "frmMain.Visible=true", "ChangeDatabaseState(true)", "Standby(false)"}) + kTail);
    // The inland data import goes without the two ChangeDatabaseState calls, as the chart database
    // is not touched.
    EXPECT_EQ(run(QStringLiteral("Schatztruhe_KanaldatenImport")),
              QStringList({"Standby(true)", "frmMain.Visible=false", "CDImportKIS", "frmMain.Visible=true",
                           "Standby(false)"}) + kTail);
    import.neustart = true;
    // When the import asks for a restart, the window stays hidden and standby is not lifted,
    // because the program goes straight to its end without a tail.
    EXPECT_EQ(run(QStringLiteral("Schatztruhe_KanaldatenImport")),
              QStringList({"Standby(true)", "frmMain.Visible=false", "CDImportKIS", "frmMain.Enabled=false",
                           "ShutdownProgram"}));
}

// A press that the tail's message-pump pass hands on (made while the command was busy) runs once
// the command has ended, in the order of the presses, each with its own tail; none is lost and
// none runs half inside the other. When the program is on its way to its end, none runs.
TEST_F(CommandDispatcherTest, ACommandArrivingThroughTheTailRunsAfterTheCommand)
{
    // Counts the passes through doEvents. The commands that run later have tails of their own and
    // call the hook again; without the count each of those passes would queue two more and the
    // test would not end.
    int inner = 0;
    host.onDoEvents = [&] {
        if (inner++ == 0) {
            d.ExecuteCommand(QStringLiteral("MOB"));
            d.ExecuteCommand(QStringLiteral("Ende"));
        }
    };
    // "Detailplan" makes no recorded call of its own, so everything before "MOB" in the list is
    // its tail. The tail is complete although both commands arrived during its first step.
    const QStringList calls = run(QStringLiteral("Detailplan"));
    EXPECT_EQ(calls, QStringList({"doEvents", "UpdatePlanFields", "UpdateInstrumentVisibility",
                                  "MOB", "doEvents", "UpdatePlanFields", "UpdateInstrumentVisibility",
                                  "Frage(Programm beenden)"}));
    EXPECT_FALSE(d.busy());
    // The list of commands run follows the order of the presses. "Ende" comes last and, in
    // navigation mode, stops at the question, which is why the calls above end without a third
    // tail.
    EXPECT_EQ(d.ranCommands().mid(d.ranCommands().size() - 3), QStringList({"Detailplan", "MOB", "Ende"}));

    // Arms the hook again, so the two commands do arrive this time too; the bare tail shows that
    // they were dropped because the program is ending.
    inner = 0;
    host.ende = true;
    EXPECT_EQ(run(QStringLiteral("Detailplan")), QStringList({"doEvents", "UpdatePlanFields", "UpdateInstrumentVisibility"}));
    // Afterwards commands run again.
    host.onDoEvents = nullptr;
    host.ende = false;
    // With "MOB" first, nothing dropped earlier is run late, and the busy guard has been released.
    EXPECT_EQ(run(QStringLiteral("MOB")).first(), QStringLiteral("MOB"));
}

}  // namespace
