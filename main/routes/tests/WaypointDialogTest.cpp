// The waypoint save and list windows on the demo waypoint database (with catalogue points, a
// man-over-board row and an own point that is not self-made added): number and distance
// order, the own-points filter, loading and appending, the rename and delete rules by number
// and wp_selbst, and the GPS number sent, advanced and wrapped.
#include "tools/demowp/lib/DemoWp.h"
#include "gps/interfaces/testing/FakeZRM3Gps.h"
#include "main/routes/frmWPLaden.h"
#include "main/routes/frmWPSpeichern.h"
#include "main/routes/interfaces/testing/FakeRoute.h"
#include "main/routes/interfaces/testing/FakeWegpunkt.h"
#include "main/routes/tests/RouteDialogSupport.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using routes::frmWPLaden;
using routes::frmWPSpeichern;

// Each test gets its own demo database, extended by four rows that differ in number, catalogue and
// the two flags wp_eigene and wp_selbst, so that every filter and permission rule has a row on
// either side of it. The windows run on it with fakes that log their calls in rec.
class WaypointDialogTest : public routetest::RouteDialogFixture {
protected:
    void SetUp() override
    {
        RouteDialogFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here before the fixture is built on.
        if (HasFatalFailure())
            return;
        const QString demo = tempPath(QStringLiteral("demo.mdb"));
        QString err;
        ASSERT_TRUE(demowp::SchreibeDatenbank(demo, &err)) << err.toStdString();
        // The last argument opens the connection for writing: the rows below are inserted through
        // it, and the windows rename and delete over it.
        ASSERT_TRUE(modHVX::AdoOpenConnection(demo, demoCon, QString(), QString(), QString(), false));
        // Catalogue points 500 and 501, the man-over-board row 0, an own point 10500 that is not
        // self-made.
        const struct { int nr; const char* karte; const char* name; double lg, bg; int eigene, selbst; } extra[] = {
            {500, "Kieler Bucht", "Tonne Kiel", 10.25, 54.48, 0, 0},
            {501, "Kieler Bucht", "Leuchtturm", 10.27, 54.50, 0, 0},
            {0, "MOB-Funktion", "Anker / MOB", 10.14, 54.37, 1, 1},
            {10500, "Demo", "Eigener Kat", 9.0, 54.0, 1, 0},
        };
        // A position is stored twice, as whole degrees with minutes and as decimal degrees: 54.48
        // gives 54, 28.8 and 54.48. The list test checks the first form as text and the distance
        // order by the second, so both must agree.
        for (const auto& e : extra) {
            ASSERT_TRUE(demoCon->Execute(
                QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_karte, wp_name, wp_breite_g, wp_breite_m, "
                               "wp_breite_dir, wp_breite_grad, wp_laenge_g, wp_laenge_m, wp_laenge_dir, "
                               "wp_laenge_grad, wp_eigene, wp_selbst, Katalog) VALUES (?, ?, ?, ?, ?, 'N', ?, ?, ?, 'E', ?, ?, ?, '1/')"),
                {e.nr, QString::fromUtf8(e.karte), QString::fromUtf8(e.name), std::trunc(e.bg),
                 (e.bg - std::trunc(e.bg)) * 60, e.bg, std::trunc(e.lg), (e.lg - std::trunc(e.lg)) * 60, e.lg,
                 e.eigene, e.selbst}));
        }
        // The catalogue name must match the wp_karte of the 10500 row: the own-points filter in
        // number order goes by it, and the window headings show it.
        ka.katalogName = QStringLiteral("Demo");
        denv.con = demoCon;
        denv.gps = &gps;
    }
    void TearDown() override
    {
        demoCon.reset();
        RouteDialogFixture::TearDown();
    }
    // The default position is exactly that of the man-over-board row, which therefore has distance
    // 0. wpModus chooses what loading does: true loads into the waypoint, false appends to the
    // route. Both targets are set in either case, and the caller owns the window.
    std::unique_ptr<frmWPLaden> open(bool wpModus = true, double lg = 10.14, double bg = 54.37)
    {
        auto w = std::make_unique<frmWPLaden>(denv);
        w->Init(&ka, &gps, lg, bg, wpModus);
        w->setWegpunkt(&wp);
        w->setRoute(&route);
        w->show();
        return w;
    }
    // The waypoint numbers in the order shown. Row 0 is the heading, so entry r - 1 of the result
    // belongs to grid row r.
    static QList<int> numbers(const frmWPLaden& w)
    {
        QList<int> l;
        for (int r = 1; r < w.gridWP->Rows(); ++r)
            l << w.gridWP->TextMatrix(r, 0).toInt();
        return l;
    }
    // The grid row of a waypoint number, or -1 when it is not listed. Rows move whenever the list
    // is filled again, so ask anew after each change.
    static int rowOf(const frmWPLaden& w, int nr)
    {
        for (int r = 1; r < w.gridWP->Rows(); ++r)
            if (w.gridWP->TextMatrix(r, 0).toInt() == nr)
                return r;
        return -1;
    }
    // The condition is put into the SQL text as it stands. -1 means that the query gave no result,
    // which keeps a failed query apart from a count of 0.
    int count(const QString& where)
    {
        modHVX::RecordsetPtr rs;
        modHVX::ADO_Open_RecordsetExt(demoCon, rs, QStringLiteral("SELECT COUNT(*) FROM Wegpunkte WHERE ") + where, true);
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    }
    // The fallback "fehlt" tells a missing entry from a stored "0", which is a valid number.
    QString ini() { return modHVX::ReadIniString(cfg->strIniDatei, QStringLiteral("GPS"), QStringLiteral("Einzel-WPNr"), QStringLiteral("fehlt")); }

    modHVX::ConnectionPtr demoCon;
    // Declared before the three fakes, which are constructed with a reference to it: members are
    // built in this order and destroyed in reverse.
    testfakes::Recorder rec;
    testfakes::FakeZRM3Gps gps{rec};
    testfakes::FakeWegpunkt wp{rec};
    testfakes::FakeRoute route{rec};
};

}  // namespace

TEST_F(WaypointDialogTest, NumberAndDistanceOrderWithTheOwnPointsFilter)
{
    // The expected counts are relative to the demo data, so points can be added there without
    // touching this test. The four extra rows come on top.
    const int demoPunkte = static_cast<int>(demowp::Wegpunkte().size());
    auto w = open();
    EXPECT_EQ(w->lbl->text(), QStringLiteral("Demo") + text(694));
    EXPECT_EQ(w->gridWP->TextMatrix(0, 3), text(653));
    QList<int> n = numbers(*w);
    ASSERT_EQ(n.size(), demoPunkte + 4);
    EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
    EXPECT_EQ(n.front(), 0);
    EXPECT_EQ(w->gridWP->Row(), w->gridWP->Rows() - 1) << "the last row is current";
    // Degrees and minutes in the German format.
    const int tonne = rowOf(*w, 500);
    // 0.48 degrees times 60 are 28.8 minutes.
    EXPECT_EQ(w->gridWP->TextMatrix(tonne, 3), QStringLiteral("54° 28,8000' "));
    EXPECT_EQ(w->gridWP->TextMatrix(tonne, 4), QStringLiteral("010° 15,0000' "));

    // Own points of the catalogue "Demo" only: the demo points and 10500.
    w->cbEigene->click();
    n = numbers(*w);
    EXPECT_EQ(n.size(), demoPunkte + 1);
    EXPECT_FALSE(n.contains(0)) << "the MOB row belongs to no catalogue";
    EXPECT_FALSE(n.contains(500));

    // Distance order: nearest first by the flat measure; the filter keeps the own points of
    // every catalogue.
    w->obWP[0]->click();
    n = numbers(*w);
    // One more than in number order: the man-over-board row is an own point too, and its catalogue
    // no longer matters here.
    EXPECT_EQ(n.size(), demoPunkte + 2);
    EXPECT_EQ(n.front(), 0) << "the MOB row lies at the position";
    EXPECT_TRUE(n.contains(10500));
    EXPECT_FALSE(n.contains(501));
    w->cbEigene->click();
    n = numbers(*w);
    EXPECT_EQ(n.size(), demoPunkte + 4);
    // Starting below zero lets the first distance, 0, pass. Distances are computed again from the
    // stored decimal degrees, and the small tolerance keeps rounding between equally distant
    // points from failing the order.
    double vorher = -1;
    for (int r = 1; r < w->gridWP->Rows(); ++r) {
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(demoCon, rs, QStringLiteral("SELECT wp_laenge_grad, wp_breite_grad FROM Wegpunkte WHERE wp_nummer = ?"), true, {n[r - 1]}));
        double dx = 0, dy = 0;
        ka.VecDeltaSM(10.14, 54.37, rs->Value(0).toDouble(), rs->Value(1).toDouble(), dx, dy);
        const double d = std::hypot(dx, dy);
        EXPECT_GE(d, vorher - 1e-9) << n[r - 1];
        vorher = d;
    }
    screenshot(*w, QStringLiteral("frmWPLaden"));
}

TEST_F(WaypointDialogTest, LoadAndAppend)
{
    auto w = open(true);
    // Loading acts on the current row, which after opening is the last one, so the cursor has to
    // be set first.
    w->gridWP->SetCursor(rowOf(*w, 501), 1);
    w->pbLoad_Click();
    // Filtered, because the recorder is shared by all three fakes and not cleared after opening.
    EXPECT_EQ(rec.calls.filter(QStringLiteral("Wegpunkt.Load")), QStringList{QStringLiteral("Wegpunkt.Load(501)")});
    EXPECT_EQ(w->result(), QDialog::Accepted);

    auto r = open(false);
    r->gridWP->SetCursor(rowOf(*r, 0), 1);
    r->pbLoad_Click();
    ASSERT_EQ(route.punkte.size(), 1u);
    EXPECT_EQ(route.punkte[0].name, QStringLiteral("Anker / MOB"));
    EXPECT_DOUBLE_EQ(route.punkte[0].lg, 10.14);
    EXPECT_DOUBLE_EQ(route.punkte[0].bg, 54.37);
}

TEST_F(WaypointDialogTest, RenameAndDeleteRules)
{
    auto w = open();
    // Renames a point as a user would: asks to edit column 3, expects the cursor to go to the name
    // column, types into the editor there and confirms with Return. Returns false when the grid
    // refuses to open an editor.
    const auto edit = [&](int nr, const QString& neu) {
        const int row = rowOf(*w, nr);
        if (!w->gridWP->EditCell(row, 3))
            return false;
        EXPECT_EQ(w->gridWP->Col(), 1) << "moved to the name column";
        auto* editor = qobject_cast<QLineEdit*>(w->gridWP->indexWidget(w->gridWP->currentIndex()));
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return false;
        EXPECT_EQ(editor->text(), w->gridWP->TextMatrix(row, 1));
        editor->setText(neu);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    };
    // Below 10000: refused with 655, also for the self-made MOB row.
    for (int nr : {500, 0}) {
        messages.clear();
        EXPECT_FALSE(edit(nr, QStringLiteral("X")));
        EXPECT_EQ(messageTexts(), QStringList{text(655)});
    }
    // 10000 and above, self-made or not: renamed; an empty name is not stored.
    EXPECT_TRUE(edit(10500, QStringLiteral("Neuer Name")));
    EXPECT_EQ(count(QStringLiteral("wp_nummer = 10500 AND wp_name = 'Neuer Name'")), 1);
    // The editor does open here, hence true; only the empty text is dropped and the old name kept.
    EXPECT_TRUE(edit(10000, QString()));
    EXPECT_EQ(count(QStringLiteral("wp_nummer = 10000 AND wp_name <> ''")), 1);

    // Deleting: only self-made rows.
    const struct { int nr; bool deleted; } cases[] = {{500, false}, {10500, false}, {0, true}, {10001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nr);
        messages.clear();
        w->gridWP->SetCursor(rowOf(*w, c.nr), 1);
        w->pbDel_Click();
        EXPECT_EQ(count(QStringLiteral("wp_nummer = %1").arg(c.nr)), c.deleted ? 0 : 1);
        EXPECT_EQ(messageTexts(), c.deleted ? QStringList() : QStringList{text(1463)});
        EXPECT_EQ(rowOf(*w, c.nr) < 0, c.deleted) << "the list is filled again";
    }
}

// The number sent cannot be remembered (the settings on a full disk): sent and advanced all the
// same, and a box says that it was not stored; the settings stay as they were.
TEST_F(WaypointDialogTest, GpsNumberNotStoredIsSaid)
{
    gps.gpsTyp = 0;
    auto w = open();
    w->gridWP->SetCursor(rowOf(*w, 500), 1);
    w->dfWP->setText(QStringLiteral("12"));
    // Cleared after opening, so that the exact comparison below sees only what the click does.
    rec.calls.clear();
    messages.clear();
    EXPECT_TRUE(EinstellungenVoll([&] { w->pbGPS_Click(); }));
    EXPECT_EQ(rec.calls, QStringList{QStringLiteral("SendWPL(54.48,10.25,12)")});
    EXPECT_EQ(messageTexts(), QStringList{NummernNichtGespeichert()});
    EXPECT_EQ(w->dfWP->text(), QStringLiteral("13"));
}

TEST_F(WaypointDialogTest, GpsNumberSentAdvancedAndWrapped)
{
    gps.gpsTyp = 0;
    modHVX::WriteIniString(cfg->strIniDatei, QStringLiteral("GPS"), QStringLiteral("Einzel-WPNr"), QStringLiteral("998"));
    auto w = open();
    EXPECT_EQ(w->hoechsteNummer(), 999);
    EXPECT_EQ(w->dfWP->text(), QStringLiteral("998"));
    w->gridWP->SetCursor(rowOf(*w, 500), 1);
    // The rounds build on each other: each sends what the previous one left in the box. The
    // settings keep the number sent while the box moves on, and after the highest number, 999, it
    // starts again at 0.
    const struct { const char* sent; const char* iniAfter; const char* boxAfter; } sends[] = {
        {"998", "998", "999"}, {"999", "999", "0"}, {"0", "0", "1"}};
    for (const auto& s : sends) {
        SCOPED_TRACE(s.sent);
        rec.calls.clear();
        w->pbGPS_Click();
        EXPECT_EQ(rec.calls, QStringList{QStringLiteral("SendWPL(54.48,10.25,%1)").arg(QString::fromUtf8(s.sent))});
        EXPECT_EQ(ini(), QString::fromUtf8(s.iniAfter));
        EXPECT_EQ(w->dfWP->text(), QString::fromUtf8(s.boxAfter));
    }
    // Reopening offers the number last sent, not the advanced one.
    auto w2 = open();
    EXPECT_EQ(w2->dfWP->text(), QStringLiteral("0"));
    // The box takes a whole number: "12,6" becomes "13", a text that is no number is removed.
    w2->dfWP->setText(QStringLiteral("12,6"));
    EXPECT_EQ(w2->dfWP->text(), QStringLiteral("13"));
    w2->dfWP->setText(QStringLiteral("zwölf"));
    EXPECT_EQ(w2->dfWP->text(), QString());
    EXPECT_FALSE(w2->pbGPS->Enabled());
    rec.calls.clear();
    // Calling the handler directly goes past the disabled button, so this shows that the handler
    // itself refuses an empty box.
    w2->pbGPS_Click();
    EXPECT_TRUE(rec.calls.isEmpty());
    // Another receiver type: its highest number (type 3: 99).
    gps.gpsTyp = 3;
    auto w3 = open();
    EXPECT_EQ(w3->hoechsteNummer(), 99);
}

TEST_F(WaypointDialogTest, SaveWindow)
{
    wp.SetPoint(10.2, 54.4, QStringLiteral("Ankerplatz"));
    rec.calls.clear();
    frmWPSpeichern f(denv);
    f.Init(&ka);
    f.setWegpunkt(&wp);
    EXPECT_EQ(f.lblKatalog->text(), QStringLiteral("Demo") + text(644));
    EXPECT_EQ(f.dfName->text(), QStringLiteral("Ankerplatz"));
    EXPECT_TRUE(f.pbSave->Enabled());
    f.show();
    screenshot(f, QStringLiteral("frmWPSpeichern"));
    f.dfName->setText(QStringLiteral("  "));
    // A name of blanks counts as empty. The handler, called in spite of the disabled button,
    // answers with a message and saves nothing.
    EXPECT_FALSE(f.pbSave->Enabled());
    f.pbSave_Click();
    EXPECT_EQ(messageTexts(), QStringList{text(1465)});
    f.dfName->setText(QStringLiteral(" Bucht "));
    f.pbSave_Click();
    // The list was not cleared since the refused attempt, so a single entry also proves that
    // nothing was saved then. The name is passed on with its outer blanks.
    EXPECT_EQ(rec.calls, QStringList{QStringLiteral("Wegpunkt.Save( Bucht ,3,Demo,false)")});
    EXPECT_EQ(messageTexts().last(), text(1460));
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // A refused save (the overwrite answered No) ends with 1461; without a catalogue the
    // heading reads "-Wegpunkt".
    wp.saveAnswer = false;
    ka.katalogDa = false;
    frmWPSpeichern g(denv);
    g.Init(&ka);
    g.setWegpunkt(&wp);
    EXPECT_EQ(g.lblKatalog->text(), text(644));
    g.pbSave_Click();
    EXPECT_EQ(messageTexts().last(), text(1461));
}

// The heading row of the waypoint list stays in view when the list is scrolled down.
TEST_F(WaypointDialogTest, TheHeadingRowStaysInViewWhenTheListScrolls)
{
    auto w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    helmui::FlexGrid* g = w->gridWP;
    QApplication::processEvents();
    // Without a scroll range the checks below would say nothing about scrolling.
    ASSERT_GT(g->verticalScrollBar()->maximum(), 0) << "more waypoints than the list shows";
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(g->TopRow(), 1);
    // A point 5 pixels inside the viewport, right of the fixed columns, in the grid's own
    // coordinates: the place where the heading must lie.
    const QPoint oben = g->viewport()->mapTo(g, QPoint(g->FixedColsWidth() + 5, 5));
    QWidget* unter = g->childAt(oben);
    ASSERT_NE(unter, nullptr);
    // childAt gives the viewport of whichever table lies on top, and its parent is that table. If
    // no separate heading pane covered the rows, this would be the grid itself.
    auto* pane = qobject_cast<QTableView*>(unter->parentWidget());
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(pane, g) << "the heading lies over the scrolled rows";
    // indexAt expects viewport coordinates, so the point is mapped from the grid into the pane's
    // viewport.
    EXPECT_EQ(pane->indexAt(unter->mapFrom(g, oben)).row(), 0);
    const QString ordner = qEnvironmentVariable("HELM_SHOTS_DIR");
    if (!ordner.isEmpty())
        EXPECT_TRUE(w->grab().save(ordner + QStringLiteral("/Wegpunktliste_unten.png")));
}
