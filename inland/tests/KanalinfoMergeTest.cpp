// Merged cells of the inland lists: the objects list's kilometre column, the timetable's segment
// totals across columns 1 to 4 and its columns 0, 8 and 9; on a fixture with equal neighbours and
// on the demo route. With HELM_SHOTS_DIR set, pictures of the lists go there.
#include "KanalFixture.h"
#include "KanalinfoFixture.h"

#include "inland/browser/frmKanalinfo.h"
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using zrm3kanal::typRouteOptimiert;

namespace {

// Every pair of neighbouring rows of a column with the same text that is not blank lies in one
// merged area, and every merged area of the column holds one text.
void pruefeSpalte(const helmui::FlexGrid* g, int col, const char* wo)
{
    for (int r = g->FixedRows(); r + 1 < g->Rows(); ++r) {
        const QString t = g->TextMatrix(r, col);
        if (!t.trimmed().isEmpty() && t == g->TextMatrix(r + 1, col))
            EXPECT_TRUE(g->MergedRange(r, col).contains(col, r + 1)) << wo << ": rows " << r << " and " << r + 1;
    }
    for (const QRect& a : g->MergedAreas()) {
        if (a.left() != col || a.width() != 1)
            continue;
        for (int r = a.top(); r <= a.bottom(); ++r)
            EXPECT_EQ(g->TextMatrix(r, col), g->TextMatrix(a.top(), col)) << wo << ": row " << r;
        EXPECT_EQ(g->rowSpan(a.top(), col), a.height()) << wo << ": the view shows the area";
    }
}

void bild(QWidget& w, const QString& name)
{
    const QString ordner = qEnvironmentVariable("HELM_SHOTS_DIR");
    if (ordner.isEmpty())
        return;
    QDir().mkpath(ordner);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png")));
}

class KanalinfoMergeTest : public KanalinfoFixture {};

}  // namespace

TEST_F(KanalinfoMergeTest, ObjectListMergesEqualKilometres)
{
    // Lock 1 and point 5 both at km 1; bridge 21 and harbour 22 without a km.
    exec("UPDATE Punkte SET DokuKM = 1 WHERE PunkteID IN (1, 5)");
    exec("UPDATE Punkte SET DokuKM = NULL, DokuKMOrig = 0 WHERE PunkteID IN (21, 22)");
    start({});
    ASSERT_EQ(f->lngAnsicht, 1);
    const helmui::FlexGrid* g = f->grdPunkte;
    QApplication::processEvents();
    const int r1 = g->FindRow(1, 1), r5 = g->FindRow(5, 1), r21 = g->FindRow(21, 1), r22 = g->FindRow(22, 1);
    ASSERT_EQ(r5, r1 + 1);
    ASSERT_EQ(r22, r21 + 1);
    EXPECT_EQ(g->TextMatrix(r21, 0), "-----");
    EXPECT_EQ(g->MergedRange(r5, 0), QRect(0, r1, 1, 2));
    EXPECT_EQ(g->MergedRange(r22, 0), QRect(0, r21, 1, 2));
    EXPECT_EQ(g->MergedRange(r1, 3), QRect(3, r1, 1, 1)) << "only column 0 merges";
    pruefeSpalte(g, 0, "objects");
}

TEST_F(KanalinfoMergeTest, TimetableTotalsShowOnceAndColumnsMerge)
{
    routeDaten = {rec(1, 31, 2, true, 0.25), rec(0, 32, 2, false, 0.25, 0.5), rec(2, 112, 2, true),
                  rec(3, 30, 2, true), rec(0, 21, 1, false, 0, 0.125), rec(4, 31, 2, true)};
    routeDaten[2].lngAnzahlSchleusen = 1;
    Start s;
    s.route = s.mitRoute = true;
    s.lg = lg(2);
    s.bg = 54.3;
    start(s);
    ASSERT_EQ(f->lngAnsicht, 2);
    const helmui::FlexGrid* g = f->grdRoute;
    QApplication::processEvents();
    // The total rows 3 and 7: the segment text once across columns 1 to 4; the passage and the
    // waiting time (both 0,5) stay two cells.
    for (int r : {3, 7}) {
        ASSERT_EQ(g->RowData(r).toInt(), -1);
        EXPECT_EQ(g->MergedRange(r, 2), QRect(1, r, 4, 1)) << r;
        EXPECT_EQ(g->columnSpan(r, 1), 4) << r;
    }
    EXPECT_EQ(g->MergedRange(3, 5), QRect(5, 3, 1, 1));
    EXPECT_EQ(g->MergedRange(3, 6), QRect(6, 3, 1, 1));
    // The waterway of the rows on Beta-Fluss merges down the list.
    EXPECT_EQ(g->TextMatrix(1, 8), "Beta-Fluss");
    EXPECT_GE(g->MergedRange(1, 8).height(), 3);
    for (int c : {0, 8, 9})
        pruefeSpalte(g, c, "timetable");
    // Coarse points themselves do not merge across their columns.
    EXPECT_EQ(g->MergedRange(1, 1), QRect(1, 1, 1, 1));
    // Opening a section keeps the merges in step with the new rows.
    ASSERT_TRUE(f->grdRoute->SetIsCollapsed(1, false));
    QApplication::processEvents();
    for (int c : {0, 8, 9})
        pruefeSpalte(g, c, "timetable opened");
}

// The demo route from the Elbe off Brunsbüttel to Rendsburg harbour: its timetable and the
// objects of the canal, merged; the lists scrolled to their ends keep their column titles.
TEST(KanalinfoMergeDemoTest, DemoRouteTimetableAndObjects)
{
    DemoKanalUmgebung demo;
    ASSERT_TRUE(demo.erzeugt);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    zrm3kanal::clsZRM3Kanal kanal;
    ASSERT_TRUE(kanal.Init(demo.cfg, nullptr, nullptr));
    const auto punkt = [&](const QString& wo) {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                                  QStringLiteral("SELECT p.PunkteID FROM Punkte p LEFT JOIN Punkte q"
                                                                 " ON q.PunkteID = p.PunkteID_Nach WHERE %1").arg(wo), true));
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    };
    const std::vector<qint32> von = {punkt("p.KanalID = 4 AND p.TypenID = 'X'"), punkt("p.KanalID = 2 AND q.KanalID = 4"),
                                     punkt("p.KanalID = 1 AND q.KanalID = 2 AND p.Strecke > 0.1"),
                                     punkt("p.KanalID = 8 AND q.KanalID = 1")};
    const std::vector<qint32> nach = {punkt("p.KanalID = 4 AND q.KanalID = 2"),
                                      punkt("p.KanalID = 2 AND q.KanalID = 1 AND p.Strecke > 0.1"),
                                      punkt("p.KanalID = 1 AND q.KanalID = 8"),
                                      punkt("p.PunkteID = (SELECT PunkteID FROM Haefen WHERE Bezeichnung = 'Stadthafen Rendsburg')")};
    kanal.setStartZeit(QDateTime(QDate(2026, 6, 3), QTime(4, 0)));
    ASSERT_TRUE(kanal.SetRouteOptimiert(von, nach, {}));
    std::vector<typRouteOptimiert> route = kanal.audtRouteOptimiert();
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                              "SELECT LGDez, BGDez FROM Punkte WHERE KanalID = 1 AND TypenID = 'B'"
                                              " ORDER BY Nummer LIMIT 1 OFFSET 3", true));
    ASSERT_FALSE(rs->Eof());
    const double bootLg = rs->Value(0).toDouble(), bootBg = rs->Value(1).toDouble();

    zrm3kanal::frmKanalinfo f;
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 1024);
    f.Form_Resize();
    f.Init(kanal);
    f.meldung = [](const QString& t) { ADD_FAILURE() << t.toStdString(); };
    bool r = true, planung = false, grob = false;
    QString auswahl = QStringLiteral("'A', 'T', 'H', 'S', 'L', 'B'");
    QDateTime zeit;
    f.Init_Position(true, bootLg, bootBg, true, r, auswahl, planung, route, true, zeit, grob);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Form_Resize();
    ASSERT_EQ(f.lngAnsicht, 2);
    helmui::FlexGrid* g = f.grdRoute;
    QApplication::processEvents();
    int summen = 0;
    for (int z = g->FixedRows(); z < g->Rows(); ++z) {
        if (g->RowData(z).toInt() != -1)
            continue;
        ++summen;
        EXPECT_TRUE(g->TextMatrix(z, 1).startsWith(QStringLiteral("S: "))) << z;
        EXPECT_EQ(g->MergedRange(z, 1), QRect(1, z, 4, 1)) << "the segment text once, row " << z;
        EXPECT_EQ(g->columnSpan(z, 1), 4) << z;
    }
    EXPECT_GE(summen, 1);
    for (int c : {0, 8, 9})
        pruefeSpalte(g, c, "demo timetable");
    bool spalte8 = false;
    for (const QRect& a : g->MergedAreas())
        spalte8 = spalte8 || (a.left() == 8 && a.height() > 1);
    EXPECT_TRUE(spalte8) << "the waterway shows once for its rows";
    // A section with a lock opened, as the pictures show it.
    for (int z = g->FixedRows(); z < g->Rows(); ++z)
        if (g->IsSubtotal(z) && g->IsCollapsed(z) && g->RowData(z).toInt() != -1) {
            g->SetIsCollapsed(z, false);
            break;
        }
    QApplication::processEvents();
    for (int c : {0, 8, 9})
        pruefeSpalte(g, c, "demo timetable opened");
    bild(f, QStringLiteral("Zeitplan_Demo"));

    // The objects of the canal with the route's marks.
    f.udtAktuell.lngRoutenMarke = 0;
    ASSERT_TRUE(f.FillGridPunkte(f.BuildSelection()));
    f.lngAnsicht = 1;
    QApplication::processEvents();
    helmui::FlexGrid* p = f.grdPunkte;
    pruefeSpalte(p, 0, "demo objects");
    bild(f, QStringLiteral("Objekte_Demo"));

    // At 580 x 450 and scrolled to its end the objects list keeps its column titles in view.
    f.resize(580, 450);
    f.Form_Resize();
    QApplication::processEvents();
    p->verticalScrollBar()->setValue(p->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(p->verticalScrollBar()->maximum(), 0) << "the list is longer than its window";
    EXPECT_GT(p->TopRow(), p->FixedRows());
    const QPoint titel = p->viewport()->mapTo(p, QPoint(p->FixedColsWidth() + 5, 5));
    QWidget* oben = p->childAt(titel);
    ASSERT_NE(oben, nullptr);
    auto* pane = qobject_cast<QTableView*>(oben->parentWidget());
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(pane, p) << "the column titles lie over the scrolled rows";
    EXPECT_EQ(pane->indexAt(oben->mapFrom(p, titel)).row(), 0);
    bild(f, QStringLiteral("Objekte_580_Ende"));
}
