/*
 * Drives clsZRM3Kanal through its route planning, catalogue choice and route building, with fake
 * windows in place of real ones and a demo database generated in a temporary directory. The fakes
 * come from one factory and write into a shared FensterLog, so a test can compare which windows
 * were opened, filled and closed, and in what order. ZRM3KanalTest wires up factory, message hook
 * and settings; DemoRouteTest adds an opened database and four matching start and end points.
 * Tests that need damaged data change the database over a second connection before or during a
 * build.
 */
#include "config/clsZRM3Cfg.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/frmRoutenOptimiererBericht.h"
#include "testing/TestSupport.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <QFile>
#include <QSignalSpy>

using namespace zrm3kanal;

namespace {

// Fakes of the component's windows; what they were given goes into one log.
struct FensterLog {
    QStringList zeilen;
    // Optional hook run by FakeStatus::Init. It lets a test act in the middle of a route build,
    // which otherwise does not return until it is finished.
    std::function<void(qint32 value, qint32 max)> beiStatus;
};

class FakePlanung : public IRoutenPlanungFenster {
public:
    explicit FakePlanung(FensterLog& l) : log_(l) {}
    // Logging from the destructor shows that the window is really released after its modal run,
    // not just hidden. The log must therefore outlive the windows.
    ~FakePlanung() override { log_.zeilen << "Planung entladen"; }
    // Turns the route into text at the moment of the call, so later changes to the caller's vector
    // do not alter the log. Points 5, -1, 7 with neu false give "Planung Init 5,-1,7 -".
    void Init(std::vector<qint32>& r, clsZRM3Kanal&, bool neu) override
    {
        QStringList ids;
        for (qint32 i : r)
            ids << QString::number(i);
        log_.zeilen << QStringLiteral("Planung Init %1 %2").arg(ids.join(','), neu ? "neu" : "-");
    }
    void ZeigeModal() override { log_.zeilen << "Planung modal"; }

private:
    FensterLog& log_;
};

class FakeReport : public IReportFenster {
public:
    explicit FakeReport(FensterLog& l) : log_(l) {}
    void Init(double s, double d, double w, double f, const QDateTime&, bool) override
    {
        log_.zeilen << QStringLiteral("Report %1 %2 %3 %4").arg(s).arg(d).arg(w).arg(f);
    }
    void ZeigeModal() override { log_.zeilen << "Report modal"; }

private:
    FensterLog& log_;
};

class FakeStatus : public IStatusFenster {
public:
    explicit FakeStatus(FensterLog& l) : log_(l) {}
    ~FakeStatus() override { log_.zeilen << "Status zu"; }
    // Passes the second pair of values to the hook and logs nothing itself; of the status window,
    // the log shows just "Status zu" from the destructor.
    void Init(clsZRM3Kanal&, const QString&, qint32 v, qint32 m, qint32, qint32, const QString&) override
    {
        if (log_.beiStatus)
            log_.beiStatus(v, m);
    }
    void Zeige() override {}

private:
    FensterLog& log_;
};

class FakeKatalog : public IKatalogFenster {
public:
    explicit FakeKatalog(QString wahl) : wahl_(std::move(wahl)) {}
    void Init(const QString&) override {}
    void ZeigeModal() override {}
    QString Auswahl() override { return wahl_; }

private:
    QString wahl_;
};

class FakeFabrik : public IKanalFensterFabrik {
public:
    explicit FakeFabrik(FensterLog& l) : log_(l) {}
    std::unique_ptr<IRoutenPlanungFenster> RoutenPlanung() override { return std::make_unique<FakePlanung>(log_); }
    std::unique_ptr<IKanalinfoFenster> Kanalinfo() override { return nullptr; }
    // The choice is copied into the fake when the window is made, so a test sets katalogWahl
    // before it calls KanalkatalogWahl.
    std::unique_ptr<IKatalogFenster> Katalog() override { return std::make_unique<FakeKatalog>(katalogWahl); }
    std::unique_ptr<IReportFenster> Report() override { return std::make_unique<FakeReport>(log_); }
    std::unique_ptr<IStatusFenster> Status() override { return std::make_unique<FakeStatus>(log_); }
    QString katalogWahl;

private:
    FensterLog& log_;
};

class ZRM3KanalTest : public helmtest::TempDirTest {
protected:
    // The kanal is wired here but not initialised: the first test calls Init itself with several
    // settings, others go through demo().
    void SetUp() override
    {
        TempDirTest::SetUp();
        fabrik = std::make_shared<FakeFabrik>(log);
        kanal.setFensterFabrik(fabrik);
        // Keeps the message text and drops the first argument, so tests can count messages instead
        // of facing a dialog.
        kanal.setMessageHook([this](const QString&, const QString& t) { meldungen << t; });
        // A route build needs a cruising speed above 0. With 0 it is refused, as the test for the
        // missing speed shows.
        cfg.dblMarschV = 12;
    }
    // The demo inland database under the given file name, opened by Init.
    void demo(const QString& name = QStringLiteral("Kanal.mdb"))
    {
        // A failing ASSERT leaves just this helper, not the test that called it; the calling code
        // runs on, with the failure recorded.
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path(name), 1));
        cfg.strKanalMDBPfad = path() + QLatin1Char('/');
        cfg.strDBKanal = path(name);
        cfg.blnKanalMDB = true;
        ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
        ASSERT_TRUE(kanal.conKanalDatabase());
    }
    // The point of a waterway with a type, a junction toward another waterway, or a name.
    qint32 punkt(const QString& wo)
    {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                                  QStringLiteral("SELECT p.PunkteID FROM Punkte p LEFT JOIN Punkte q"
                                                                 " ON q.PunkteID = p.PunkteID_Nach WHERE %1").arg(wo), true));
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    }
    // Declared ahead of fabrik and kanal because members are destroyed in reverse order: the fakes
    // hold references to the log and may still write to it while those two go away.
    FensterLog log;
    std::shared_ptr<FakeFabrik> fabrik;
    // The kanal works on this object, not on a snapshot from Init: tests change it after Init and
    // see the effect, and KanalkatalogWahl writes its result back into it.
    clsZRM3Cfg cfg;
    clsZRM3Kanal kanal;
    QStringList meldungen;
};

// The number is the prefix before the underscore: "12_Kanal.mdb" gives 12, a name without prefix
// gives 0, and no connection gives -1. Init runs several times on the same object, so each call
// has to replace the connection of the one before.
TEST_F(ZRM3KanalTest, InitAndTheCatalogueNumber)
{
    cfg.blnKanalMDB = false;
    // With the inland database switched off, Init still succeeds; the missing connection is a
    // regular state and not an error.
    EXPECT_TRUE(kanal.Init(cfg, nullptr, nullptr));
    EXPECT_FALSE(kanal.conKanalDatabase());
    EXPECT_EQ(kanal.intKatalogNr(), -1);
    struct Fall {
        const char* datei;
        int nr;
    };
    for (const Fall& f : {Fall{"Kanal.mdb", 0}, Fall{"3_Kanal.mdb", 3}, Fall{"12_Kanal.mdb", 12}}) {
        demo(QString::fromLatin1(f.datei));
        EXPECT_EQ(kanal.intKatalogNr(), f.nr) << f.datei;
    }
    // A file that cannot be opened: True, no connection, no message.
    cfg.strDBKanal = path("fehlt.mdb");
    EXPECT_TRUE(kanal.Init(cfg, nullptr, nullptr));
    EXPECT_FALSE(kanal.conKanalDatabase());
    EXPECT_TRUE(meldungen.isEmpty());
}

// Rows count from 1 and the new point goes behind the given row: row 1 of 10, 20, 30 puts 99
// between 10 and 20. A route made of a single 0 stands for an empty one, so 99 replaces the 0
// instead of following it.
TEST_F(ZRM3KanalTest, ChartPickedPointsGoAfterTheRememberedRow)
{
    struct Fall {
        std::vector<qint32> route;
        qint32 zeile;
        std::vector<qint32> danach;
    };
    const Fall faelle[] = {
        {{0}, 1, {99}},
        {{10, 20, 30}, 1, {10, 99, 20, 30}},
        {{10, 20, 30}, 3, {10, 20, 30, 99}},
        {{10, 20, 30}, 7, {10, 20, 30, 99}},   // a row outside 1..n appends
        {{10, 20, 30}, 0, {10, 20, 30, 99}},
    };
    QSignalSpy karte(&kanal, &clsZRM3Kanal::RoutenPktKarte);
    for (const Fall& f : faelle) {
        std::vector<qint32> r = f.route;
        kanal.SetRouteGeplant(r);
        // The order matters: the event stores the row, and SetPktNeuRouteGeplant then inserts the
        // point picked on the chart behind that row.
        kanal.EventRoutenPktKarte(f.zeile);
        kanal.SetPktNeuRouteGeplant(99);
        std::vector<qint32> danach;
        kanal.GetRouteGeplant(danach);
        EXPECT_EQ(danach, f.danach) << f.zeile;
    }
    // One signal per case, also for the rows 0 and 7 that lie outside the route.
    EXPECT_EQ(karte.count(), 5);
}

TEST_F(ZRM3KanalTest, RouteChangeStartOptimiserAndSearchResults)
{
    QSignalSpy aus(&kanal, &clsZRM3Kanal::RouteOptimiertAus);
    QSignalSpy change(&kanal, &clsZRM3Kanal::RouteChange);
    // A route with a lone zero point is still announced, as a list with one 0.0, and the optimised
    // route is taken off at the same time.
    kanal.EventRouteChange({typRoute{0, 0, 0}});
    ASSERT_EQ(change.count(), 1);
    EXPECT_EQ(aus.count(), 1);
    EXPECT_EQ(change[0][0].value<QVector<double>>(), QVector<double>{0.0});
    // The signal carries the second member of each entry. The entry with ID -1 becomes 0 instead
    // of 8 but keeps its place, so the list stays as long as the route.
    kanal.EventRouteChange({typRoute{5, 9.1, 54.1}, typRoute{-1, 8, 8}, typRoute{7, 9.2, 54.2}});
    EXPECT_EQ(change[1][0].value<QVector<double>>(), (QVector<double>{9.1, 0, 9.2}));

    // No route found: the planning window comes back with the same points.
    QSignalSpy start(&kanal, &clsZRM3Kanal::StartOptimierer);
    double lg = 9.5, bg = 54.2;
    bool valid = true, neu = false, druck = false;
    kanal.RoutenPlanung(lg, bg, valid, &neu, &druck);
    log.zeilen.clear();
    // Nobody is connected to StartOptimierer here, so no route comes about during the event and
    // the planning window opens again.
    kanal.EventStartOptimierer({typRoute{5, 9.1, 54.1}, typRoute{7, 9.2, 54.2}});
    ASSERT_EQ(start.count(), 1);
    EXPECT_EQ(start[0][0].value<QVector<qint32>>(), (QVector<qint32>{5, 7}));
    // The event itself carried just 5 and 7. The -1 between them comes from the route change
    // above, so the window gets back the planned list with its gap.
    EXPECT_EQ(log.zeilen, (QStringList{"Planung Init 5,-1,7 -", "Planung modal", "Planung entladen"}));

    qint32 n = -1;
    std::vector<qint32> ids;
    std::vector<double> km;
    // Before any search the count is 0 although the ID list already has one element; callers have
    // to go by the count and not by the size of the list.
    kanal.GetSuchergebnisse(n, ids, km);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ids.size(), 1u);
    // The count rules over longer lists: with 2 given, the third ID, 6, is cut off.
    kanal.SetSuchergebnisse(2, {4, 5, 6}, {1.5, 2.5, 3.5});
    kanal.GetSuchergebnisse(n, ids, km);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ids, (std::vector<qint32>{4, 5}));

    log.zeilen.clear();
    // The report also opens without an optimised route and then shows four zero values.
    kanal.RoutenOptimiererReport();
    EXPECT_EQ(log.zeilen.value(0), "Report 0 0 0 0");
}

TEST_F(ZRM3KanalTest, CatalogueChoiceWritesTheSettings)
{
    demo();
    cfg.strIniDatei = path("ZRMKanal.ini");
    fabrik->katalogWahl = QStringLiteral("2_Kanal.mdb");
    bool geaendert = false;
    // Changes the settings object and the settings file together: the object gets the full path,
    // the file the bare name. The chosen database does not have to exist for this; demo() made
    // just Kanal.mdb.
    EXPECT_TRUE(kanal.KanalkatalogWahl(geaendert));
    EXPECT_TRUE(geaendert);
    EXPECT_EQ(cfg.strDBKanal, path("2_Kanal.mdb"));
    EXPECT_TRUE(helmtest::readFileBytes(path("ZRMKanal.ini")).contains("KanalMDB=2_Kanal.mdb"));
    EXPECT_TRUE(kanal.KanalkatalogWahl(geaendert));
    EXPECT_FALSE(geaendert);   // the same again
}

// The demo trip: from the Elbe off Brunsbüttel through the small lock and the canal to the
// harbour of Rendsburg, in the optimiser's segments between the demo's junction points.
class DemoRouteTest : public ZRM3KanalTest {
protected:
    void SetUp() override
    {
        ZRM3KanalTest::SetUp();
        demo();
        // von[i] and nach[i] are the ends of segment i and lie on the same waterway, in the order
        // 4, 2, 1, 8. The end of one segment leads to the waterway on which the next begins. The
        // condition Strecke > 0.1 leaves out junctions at the very start of a waterway.
        von = {punkt("p.KanalID = 4 AND p.TypenID = 'X'"), punkt("p.KanalID = 2 AND q.KanalID = 4"),
               punkt("p.KanalID = 1 AND q.KanalID = 2 AND p.Strecke > 0.1"), punkt("p.KanalID = 8 AND q.KanalID = 1")};
        nach = {punkt("p.KanalID = 4 AND q.KanalID = 2"), punkt("p.KanalID = 2 AND q.KanalID = 1 AND p.Strecke > 0.1"),
                punkt("p.KanalID = 1 AND q.KanalID = 8"),
                punkt("p.PunkteID = (SELECT PunkteID FROM Haefen WHERE Bezeichnung = 'Stadthafen Rendsburg')")};
        // punkt gives -1 for a point it does not find. Stopping here keeps a changed demo database
        // from showing up later as a puzzling route difference.
        for (qint32 i : von)
            ASSERT_GT(i, 0);
        for (qint32 i : nach)
            ASSERT_GT(i, 0);
        // Waiting times and clock times follow from the start, so it is fixed; UTC keeps summer
        // time changes of the test machine out of the table.
        kanal.setStartZeit(QDateTime(QDate(2026, 6, 3), QTime(4, 0), Qt::UTC));   // a Wednesday
    }
    // Writes one line per record for the comparison with the stored text. Numbers are rounded to
    // one or two decimals so that tiny floating-point differences do not show, and negative field
    // widths pad on the right to keep the columns aligned.
    static QString tabelle(const std::vector<typRouteOptimiert>& r)
    {
        QStringList z;
        for (const typRouteOptimiert& e : r)
            z << QStringLiteral("%1.%2 %3 %4 km %5 s %6 an %7 ab %8 W %9 P %10 D %11 %12 S%13 B%14")
                     .arg(e.lngNumGrob).arg(e.lngNumDetaills).arg(e.strTypID.isEmpty() ? "-" : e.strTypID, -2)
                     .arg(e.strKanal.left(12), -12).arg(e.dblDokuKM, 0, 'f', 1).arg(e.dblStrecke, 0, 'f', 2)
                     .arg(e.datZeitAn.toString("HH:mm"), e.datZeitAb.toString("HH:mm"))
                     .arg(e.dblWartezeit, 0, 'f', 2).arg(e.dblDurchgangszeit, 0, 'f', 2).arg(e.dblDauer, 0, 'f', 2)
                     .arg(e.blnPunktRouteGrob ? "grob" : "    ").arg(e.lngAnzahlSchleusen).arg(e.lngAnzahlBruecken);
        return z.join('\n');
    }
    std::vector<qint32> von, nach;
};

TEST_F(DemoRouteTest, FromTheElbeToRendsburgHarbour)
{
    QSignalSpy an(&kanal, &clsZRM3Kanal::RouteOptimiertAn);
    ASSERT_TRUE(kanal.SetRouteOptimiert(von, nach, {}));
    EXPECT_EQ(an.count(), 4);
    // The list has a place for each segment from the beginning and fills up as the build goes on:
    // after the second of four segments two starts are set and the rest is 0.
    EXPECT_EQ(an[1][0].value<QVector<qint32>>(), (QVector<qint32>{von[0], von[1], 0, 0}));
    const QString t = tabelle(kanal.audtRouteOptimiert());
    QFile golden(QStringLiteral(HELM_INLAND_TESTDATA "/route_elbe_rendsburg.txt"));
    // With this variable set, the stored table is replaced by the current result and then read
    // back, so the comparison below passes on that run; the new file has to be checked by eye. It
    // must be closed first, since a QFile that is still open refuses a second open.
    if (qEnvironmentVariableIsSet("HELM_GOLDEN_SCHREIBEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(t.toUtf8() + "\n");
        golden.close();
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(t + "\n", QString::fromUtf8(golden.readAll())) << t.toStdString();
    // Totals follow the records.
    double w = 0, p = 0;
    for (const typRouteOptimiert& e : kanal.audtRouteOptimiert())
        w += e.dblWartezeit, p += e.dblDurchgangszeit;
    EXPECT_NEAR(kanal.dblSummeWartezeit(), w, 1e-9);
    EXPECT_NEAR(kanal.dblSummeDurchgangszeit(), p, 1e-9);
    // Duration runs on from record to record, so the last one has to equal waiting, passage and
    // travel time together.
    EXPECT_NEAR(kanal.audtRouteOptimiert().back().dblDauer,
                kanal.dblSummeWartezeit() + kanal.dblSummeDurchgangszeit() + kanal.dblSummeFahrzeit(), 1e-9);
    EXPECT_TRUE(log.zeilen.contains("Status zu"));
}

// A segment walked backwards whose first row is a lock at the start's own kilometre: the lock is
// dropped again, and its passage and waiting times go out of the totals with it.
TEST_F(DemoRouteTest, ADroppedFirstRowLeavesTheTotals)
{
    modHVX::ConnectionPtr rw;
    // A second, writable connection to the same file, used to change data under the kanal's own
    // connection.
    ASSERT_TRUE(modHVX::AdoOpenConnection(path("Kanal.mdb"), rw, {}, {}, {}, false));
    const qint32 schleuse = punkt("p.KanalID = 2 AND p.TypenID = 'S'");
    ASSERT_GT(schleuse, 0);
    // The first parameter names the point whose kilometre is taken, the second the lock that
    // receives it. Afterwards the lock lies exactly where the backward walk begins.
    ASSERT_TRUE(rw->Execute(QStringLiteral("UPDATE Punkte SET Strecke = (SELECT Strecke FROM Punkte WHERE PunkteID = ?)"
                                           " WHERE PunkteID = ?"),
                            {nach[1], schleuse}));
    // A distinct passage time makes a leftover visible: if the lock stayed in the sum, it would be
    // off by 0.75, far beyond the tolerance of 1e-9.
    ASSERT_TRUE(rw->Execute(QStringLiteral("UPDATE Schleusen SET Durchgangszeit = 0.75 WHERE PunkteID = ?"), {schleuse}));
    // The Elbe, then the canal's first stretch backwards: from its junction to the Kiel canal.
    const std::vector<qint32> v = {von[0], nach[1]}, n = {nach[0], von[1]};
    ASSERT_TRUE(kanal.SetRouteOptimiert(v, n, {}));
    double w = 0, p = 0;
    bool schleuseDrin = false;
    for (const typRouteOptimiert& e : kanal.audtRouteOptimiert()) {
        w += e.dblWartezeit, p += e.dblDurchgangszeit;
        schleuseDrin = schleuseDrin || e.lngPunkteID == schleuse;
    }
    EXPECT_FALSE(schleuseDrin) << "the first row of the walk is dropped\n" << tabelle(kanal.audtRouteOptimiert()).toStdString();
    EXPECT_NEAR(kanal.dblSummeDurchgangszeit(), p, 1e-9) << "the dropped lock's 0.75 h is not counted";
    EXPECT_NEAR(kanal.dblSummeWartezeit(), w, 1e-9);
    EXPECT_NEAR(kanal.audtRouteOptimiert().back().dblDauer,
                kanal.dblSummeWartezeit() + kanal.dblSummeDurchgangszeit() + kanal.dblSummeFahrzeit(), 1e-9);
}

TEST_F(DemoRouteTest, CancelInTheSecondOfThreeSegments)
{
    von.resize(3);
    nach.resize(3);
    QSignalSpy an(&kanal, &clsZRM3Kanal::RouteOptimiertAn);
    QSignalSpy aus(&kanal, &clsZRM3Kanal::RouteOptimiertAus);
    // The user presses cancel while the second segment is walked.
    log.beiStatus = [&](qint32, qint32 max) {
        if (an.count() == 1 && max == 0)
            kanal.Event_BreakOptimierer();
    };
    EXPECT_FALSE(kanal.SetRouteOptimiert(von, nach, {}));
    EXPECT_EQ(an.count(), 1);
    // One signal more than a completed build sends by itself: an aborted build also takes back the
    // part it had already announced.
    EXPECT_EQ(aus.count(), 2);
    EXPECT_FALSE(kanal.blnRouteOptimiert());
    // The cancel flag is cleared again, so it does not stop the next build.
    EXPECT_FALSE(kanal.blnAbbruch());
}

TEST_F(DemoRouteTest, AFailingSegmentLeavesNoRoute)
{
    // After the first segment the point view disappears from the database.
    modHVX::ConnectionPtr rw;
    ASSERT_TRUE(modHVX::AdoOpenConnection(path("Kanal.mdb"), rw, {}, {}, {}, false));
    QStringList dbMeldungen;
    // The hook is global and refers to a local list. The previous one is kept and put back right
    // after the build, before the list goes out of scope.
    auto alt = modHVX::SetDbMessageHook([&](const QString& t) { dbMeldungen << t; });
    QSignalSpy aus(&kanal, &clsZRM3Kanal::RouteOptimiertAus);
    // The slot runs directly inside the signal, so the view is gone before the second segment is
    // read.
    QObject::connect(&kanal, &clsZRM3Kanal::RouteOptimiertAn, [&] { rw->Execute("DROP VIEW V_ROUTE_DETAILLIERT"); });
    EXPECT_FALSE(kanal.SetRouteOptimiert(von, nach, {}));
    modHVX::SetDbMessageHook(alt);
    EXPECT_FALSE(kanal.blnRouteOptimiert());
    EXPECT_EQ(aus.count(), 2);
    EXPECT_EQ(dbMeldungen.size(), 1);
}

TEST_F(DemoRouteTest, WithoutACruisingSpeedTheBuildIsRefused)
{
    // Set after Init, and still effective, because the speed is read from the settings when the
    // route is built.
    cfg.dblMarschV = 0;
    EXPECT_FALSE(kanal.SetRouteOptimiert(von, nach, {}));
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(kanal.blnRouteOptimiert());
}

}  // namespace

namespace {

// The main window's handler of StartOptimierer runs the optimiser and hands its result over
// inside the event; with a route the planning window stays closed.
TEST_F(DemoRouteTest, TheMainWindowsHandlerBuildsTheRouteInsideTheEvent)
{
    QSignalSpy an(&kanal, &clsZRM3Kanal::RouteOptimiertAn);
    QSignalSpy aus(&kanal, &clsZRM3Kanal::RouteOptimiertAus);
    // The connection is direct: the route is complete when EventStartOptimierer gets control back,
    // and that is how it can tell that no planning window is needed.
    QObject::connect(&kanal, &clsZRM3Kanal::StartOptimierer, [&](const QVector<qint32>&, const QDateTime&) {
        kanal.DeleteRouteOptimiert();
        kanal.SetRouteOptimiert({von[0]}, {nach[0]}, {});
    });
    log.zeilen.clear();
    kanal.EventStartOptimierer({typRoute{von[0], 9.09, 53.87}, typRoute{nach[0], 9.13, 53.89}});
    EXPECT_TRUE(kanal.blnRouteOptimiert());
    ASSERT_EQ(an.count(), 1);
    EXPECT_EQ(an[0][0].value<QVector<qint32>>(), QVector<qint32>{von[0]});
    EXPECT_EQ(aus.count(), 2);   // the handler's and the build's own
    EXPECT_EQ(log.zeilen, QStringList{"Status zu"});   // no planning window
    // A single segment without stops between gives two records, its start and its end.
    EXPECT_EQ(kanal.audtRouteOptimiert().size(), 2u);
}

}  // namespace

namespace {

// A lock point whose lock row is missing: passage and waiting time 0, the route goes on.
TEST_F(DemoRouteTest, ALockPointWithoutItsLockRow)
{
    modHVX::ConnectionPtr rw;
    ASSERT_TRUE(modHVX::AdoOpenConnection(path("Kanal.mdb"), rw, {}, {}, {}, false));
    // Removes the lock's details but leaves its point in Punkte, so the walk still meets a point
    // of type S.
    ASSERT_TRUE(rw->Execute("DELETE FROM Schleusen WHERE Bezeichnung = 'Kleine Schleuse Brunsbüttel'"));
    ASSERT_TRUE(kanal.SetRouteOptimiert(von, nach, {}));
    const auto& r = kanal.audtRouteOptimiert();
    const auto s = std::find_if(r.begin(), r.end(), [](const typRouteOptimiert& e) { return e.strTypID == "S"; });
    ASSERT_NE(s, r.end());
    // An ID of -1 marks a record without a details row; the zero times below follow from that and
    // add nothing to the totals.
    EXPECT_EQ(s->lngDetailsRecordsetID, -1);
    EXPECT_EQ(s->dblDurchgangszeit, 0);
    EXPECT_EQ(s->dblWartezeit, 0);
    EXPECT_EQ(r.back().strBezeichnung, "");
    EXPECT_EQ(r.back().strTypBez, "Hafen");
}

}  // namespace

namespace {

// The demo trip's start, Saturday 04:00: the report's expected arrival is the minute at which
// the timetable's last row arrives.
TEST_F(DemoRouteTest, TheReportsArrivalIsTheTimetablesLastRow)
{
    const QDateTime start(QDate(2026, 7, 4), QTime(4, 0), Qt::UTC);
    // Replaces the start set in SetUp and has to come before the build, which computes the clock
    // times from it.
    kanal.setStartZeit(start);
    ASSERT_TRUE(kanal.SetRouteOptimiert(von, nach, {}));
    const typRouteOptimiert& letzte = kanal.audtRouteOptimiert().back();
    // The report works from the totals while the timetable adds up step by step; the two ways have
    // to meet at the same minute.
    const QStringList z = BerichtZeilen(letzte.dblStrecke, kanal.dblSummeDurchgangszeit(), kanal.dblSummeWartezeit(),
                                        kanal.dblSummeFahrzeit(), start, false, 0.0);
    // The arrival is the second tab-separated field of the third report line. Using value(1) gives
    // empty text if the tab is missing, so the test fails instead of reading out of range.
    EXPECT_EQ(z[2].split(QLatin1Char('\t')).value(1), letzte.datZeitAb.toString(QStringLiteral("dd.MM.yyyy  HH:mm")))
        << "duration " << letzte.dblDauer << " h";
}

}  // namespace
