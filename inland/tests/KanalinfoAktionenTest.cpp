// The details action, the quick info and the timetable's interaction of the inland information
// window, with the real detail windows on the fixture's database.
#include "KanalinfoFixture.h"
#include "inland/browser/SchleusenKnopf.h"
#include "inland/details/DetailFenster.h"
#include "inland/details/frmSchleusenBZ.h"
#include "inland/planning/KanalFensterFabrik.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using zrm3kanal::typRouteOptimiert;

class KanalinfoAktionenTest : public KanalinfoFixture {
protected:
    void SetUp() override
    {
        KanalinfoFixture::SetUp();
        haken();
    }
    void haken()
    {
        f->zeigeModal = [this](QDialog& d) {
            QString eintrag = d.objectName();
            if (auto* w = qobject_cast<zrm3kanal::clsDetailFenster*>(&d))
                eintrag += QStringLiteral("(%1)").arg(w->lngPunkteID());
            if (auto* w = qobject_cast<zrm3kanal::frmSchleusenBZ*>(&d))
                eintrag += QStringLiteral("(%1)").arg(w->lngSchleusenID());
            fenster << eintrag;
        };
        f->hinweis = [this](const QString& titel, const QString& text) { hinweise << titel + "|" + text; };
    }
    // The details action on the row of a point in a view's list.
    QString details(helmui::FlexGrid* g, int row)
    {
        fenster.clear();
        hinweise.clear();
        EXPECT_TRUE(g->SetRow(row));
        f->DetailsAktion();
        return (fenster + hinweise).join(',');
    }
    int zeile(const helmui::FlexGrid* g, int id) const { return g->FindRow(id, g->FixedRows()); }
    void doppelklick(helmui::FlexGrid* g, int row, int col = 3)
    {
        const QRect r = g->visualRect(g->model()->index(row, col));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList fenster, hinweise;
};

TEST_F(KanalinfoAktionenTest, DetailsActionByViewAndLetter)
{
    exec("INSERT INTO Punkte (PunkteID, KanalID, Nummer, LGDez, BGDez, Strecke, TypenID) VALUES"
         " (25, 1, 9, 9.09, 54.0, 9, 'H')");   // a harbour point without a harbour
    start({});
    ASSERT_EQ(f->lngAnsicht, 1);
    helmui::FlexGrid* p = f->grdPunkte;
    const QString titel = cfg.ApplTitle();
    struct Fall {
        int punkt;
        QString erwartet;
    };
    const Fall objekte[] = {{1, "frmSchleusen(1)"},   {21, "frmBruecken(21)"}, {22, "frmHaefen(22)"},
                            {41, ""},                  {23, ""},                {24, ""},
                            {25, titel + QString::fromUtf8("|Details nicht vorhanden.")}};
    for (const Fall& c : objekte) {
        const int r = zeile(p, c.punkt);
        if (r < 0)
            continue;   // not on this waterway
        EXPECT_EQ(details(p, r), c.erwartet) << c.punkt;
        EXPECT_EQ(f->lngAnsicht, 1);
    }
    // The fuel station on Epsilon, found by its point.
    f->udtAktuell.lngKanalID = 5;
    f->udtAktuell.lngPunkteID = 41;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    EXPECT_EQ(details(p, zeile(p, 41)), "frmTankstellen(41)");
    // A junction row of the object view follows the junction.
    f->udtAktuell.lngKanalID = 1;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    EXPECT_EQ(details(p, zeile(p, 20)), "");
    EXPECT_EQ(f->udtAktuell.lngKanalID, 2);

    // The search view: by the text of column 5; "A" there opens nothing.
    f->fpSuche->SetCellIndex(0);
    f->fpSuche->SetValue(true);
    f->optSuche[0]->setChecked(true);
    helmui::FlexGrid* s = f->grdErgebniss;
    EXPECT_EQ(details(s, zeile(s, 32)), "frmSchleusen(32)");
    s->SetTextMatrix(zeile(s, 32), 5, "A");
    EXPECT_EQ(details(s, zeile(s, 32)), "");
    // The waterway view has no details.
    f->fpKanal->SetCellIndex(0);
    f->fpKanal->SetValue(true);
    EXPECT_EQ(details(f->grdKanal, 1), "");
}

TEST_F(KanalinfoAktionenTest, QuickInfoFiveBlanksOnPressAndTwentyOneOnAMove)
{
    start({});
    helmui::FlexGrid* p = f->grdPunkte;
    const int r1 = zeile(p, 1), r2 = zeile(p, 21);
    p->SetTextMatrix(r1, 10, "Kammer%1Tor%2offen");
    p->SetTextMatrix(r2, 10, "Brücke");
    ASSERT_TRUE(p->SetRow(r1));
    f->fpQuickInfo->SetCellIndex(0);
    f->fpQuickInfo->SetValue(true);
    EXPECT_FALSE(f->lblQuickInfo->isHidden());
    EXPECT_EQ(f->lblQuickInfo->text(), "Kammer\r\nTor     offen");
    p->SetRow(r2);
    EXPECT_EQ(f->lblQuickInfo->text(), QString::fromUtf8("Brücke"));
    p->SetRow(r1);
    EXPECT_EQ(f->lblQuickInfo->text(), "Kammer\r\nTor" + QString(21, ' ') + "offen");
    f->fpQuickInfo->SetValue(false);
    EXPECT_TRUE(f->lblQuickInfo->isHidden());
    p->SetRow(r2);
    EXPECT_EQ(f->lblQuickInfo->text(), "Kammer\r\nTor     offen");
}

class ZeitplanTest : public KanalinfoAktionenTest {
protected:
    // 1 a lock that ends the first segment (waiting time of its own), 5 plain after it;
    // 2 plain, followed by two locks; 3 plain with waiting time, directly followed by the
    // coarse point 4 (a junction); after 4 a point 60 s and a lock 61 s between arrival and
    // departure; 5 the last point.
    void SetUp() override
    {
        KanalinfoAktionenTest::SetUp();
        const auto an = [](typRouteOptimiert r, QDateTime a, qint64 sek) {
            r.datZeitAn = a;
            r.datZeitAb = a.addSecs(sek);
            return r;
        };
        const QDateTime t0(QDate(2026, 6, 3), QTime(8, 0));
        typRouteOptimiert s1 = rec(1, 1, 1, true, 0.5), p5 = rec(1, 5, 1, false), p12 = rec(2, 12, 1, true),
                          s32 = rec(2, 32, 2, false, 1.0), s1b = rec(2, 1, 1, false, 0, 0.25), p24 = rec(3, 24, 1, true, 0.2),
                          a30 = rec(4, 30, 2, true), p31 = rec(4, 31, 2, false), s32b = rec(4, 32, 2, false, 0.5),
                          e33 = rec(5, 33, 2, true);
        s1.strTypID = s32.strTypID = s1b.strTypID = s32b.strTypID = "S";
        a30.strTypID = "A";
        s1.lngDetailsRecordsetID = 11;
        s32.lngDetailsRecordsetID = 2;   // the lock id of Schleuse Beta
        s32b.lngDetailsRecordsetID = 320;
        s32.strNB = "auf Anforderung";
        s1b.strSR = "Sonderregel";
        s32b.strNB = "x";
        s32b.strSR = "y";
        routeDaten = {an(s1, t0, 0),    an(p5, t0, 30),   an(p12, t0, 0),  an(s32, t0, 60), an(s1b, t0, 0),
                      an(p24, t0, 0),   an(a30, t0, 0),   an(p31, t0, 60), an(s32b, t0, 61), an(e33, t0, 0)};
        Start s;
        s.route = s.mitRoute = true;
        start(s);
        g = f->grdRoute;
    }
    // Row kind, column 1 and the row data of every row below the header.
    QStringList zeilen() const
    {
        QStringList z;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            z << QStringLiteral("%1%2:%3").arg(g->IsSubtotal(r) ? "+" : "", g->TextMatrix(r, 1), g->RowData(r).toString());
        return z;
    }
    int grobZeile(int nr) const
    {
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->IsSubtotal(r) && g->TextMatrix(r, 1) == QString::number(nr))
                return r;
        return -1;
    }
    helmui::FlexGrid* g = nullptr;
};

TEST_F(ZeitplanTest, ExpansionsFillOnceAndEachSectionEndsBeforeTheNextCoarseRecord)
{
    ASSERT_EQ(f->lngAnsicht, 2);
    const QString summe = "+S: 0      B: 0:-1";
    EXPECT_EQ(zeilen(), QStringList({"+1:1", ":", summe, "+2:12", ":", summe, "+3:24", ":", "+4:30", ":", summe, "+5:33"}))
        << zeilen().join(' ').toStdString();
    // A coarse lock: itself first (with the cell button), then the plain point.
    ASSERT_TRUE(g->SetIsCollapsed(grobZeile(1), false));
    EXPECT_EQ(zeilen().mid(0, 4), QStringList({"+1:1", "S:1", ":5", summe}));
    EXPECT_EQ(g->CellData(grobZeile(1), 0), QVariant(true));
    // A plain coarse point with two locks: the placeholder reused, one row inserted.
    const int vorher = g->Rows();
    ASSERT_TRUE(g->SetIsCollapsed(grobZeile(2), false));
    EXPECT_EQ(g->Rows(), vorher + 1);
    const int r2 = grobZeile(2);
    EXPECT_EQ(zeilen().mid(r2 - 1, 4), QStringList({"+2:12", "S:32", "S:1", summe}));
    EXPECT_EQ(g->TextMatrix(r2 + 1, 8), "Beta-Fluss");
    EXPECT_EQ(g->CellForeColor(r2 + 1, 1), QColor(0, 0, 200));
    EXPECT_EQ(g->CellFontSize(r2 + 1, 3), 10);
    EXPECT_EQ(g->CellData(r2 + 1, 9).toInt(), 2);
    // Closing and opening again inserts nothing.
    ASSERT_TRUE(g->SetIsCollapsed(r2, true));
    ASSERT_TRUE(g->SetIsCollapsed(r2, false));
    EXPECT_EQ(g->Rows(), vorher + 1);
    // A plain coarse point directly followed by the next coarse point: its placeholder stays
    // empty; the next segment is not taken.
    const int r3 = grobZeile(3);
    ASSERT_TRUE(g->SetIsCollapsed(r3, false));
    EXPECT_EQ(g->Rows(), vorher + 1);
    EXPECT_EQ(g->TextMatrix(r3 + 1, 1), "");
    // The junction's segment: 60 s one line, 61 s two lines and 40 pixels.
    const int r4 = grobZeile(4);
    ASSERT_TRUE(g->SetIsCollapsed(r4, false));
    EXPECT_EQ(g->TextMatrix(r4 + 1, 7), "Mi, 03.06.2026 08:00");
    EXPECT_EQ(g->TextMatrix(r4 + 2, 7), "An: Mi, 03.06.2026 08:00\nAb: Mi, 03.06.2026 08:01");
    EXPECT_EQ(g->RowHeight(r4 + 2), 40);
    EXPECT_NE(g->RowHeight(r4 + 1), 40);
    // The markers: on demand 615, special rule 616, both 617.
    const auto bild = [](int nr) { return clsZRM3Cfg::PictureByNumber(qint16(nr)).toImage(); };
    EXPECT_EQ(g->CellPicture(r2 + 1, 7).toImage(), bild(615));
    EXPECT_EQ(g->CellPicture(r2 + 2, 7).toImage(), bild(616));
    EXPECT_EQ(g->CellPicture(r4 + 2, 7).toImage(), bild(617));
    EXPECT_TRUE(g->CellPicture(r4 + 1, 7).isNull());
    // The last row has nothing below it and stays as it is.
    EXPECT_FALSE(g->SetIsCollapsed(grobZeile(5), false));
    EXPECT_FALSE(f->blnRouteFuellen);
}

TEST_F(ZeitplanTest, LockTimesFromTheCellButtonWithTheArrivalOverTheYearsEnd)
{
    exec("INSERT INTO SBZ_Wochentage (SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon, UhrzeitBis, Betrieb)"
         " VALUES (2, 'Do', '2000-01-01', '2000-12-31', '06:00:00', '22:00:00', 1)");
    f->audtRouteOpt[3].datZeitAn = QDateTime(QDate(2026, 12, 31), QTime(23, 30));
    f->audtRouteOpt[3].datZeitAb = QDateTime(QDate(2027, 1, 1), QTime(0, 40));
    ASSERT_TRUE(g->SetIsCollapsed(grobZeile(2), false));
    const int r = grobZeile(2) + 1;
    EXPECT_EQ(g->CellData(r, 7).toDateTime(), QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    EXPECT_TRUE(g->TextMatrix(r, 7).contains('\n'));
    // Only a lock's waiting-time cell has the button; its click opens the lock's times.
    auto* knopf = qobject_cast<zrm3kanal::SchleusenKnopfDelegate*>(g->itemDelegateForColumn(6));
    ASSERT_NE(knopf, nullptr);
    f->show();
    QStyleOptionViewItem opt;
    const auto klick = [&](int row) {
        opt.rect = g->visualRect(g->model()->index(row, 6));
        const QPointF p = zrm3kanal::SchleusenKnopfDelegate::KnopfRechteck(opt.rect).center();
        QMouseEvent e(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        return knopf->editorEvent(&e, g->model(), opt, g->model()->index(row, 6));
    };
    // The cell with the button is drawn and measured in its own look, as its neighbours are:
    // the same size as the grid's own drawing gives it (a detail row's smaller font, a total
    // row's bold italic).
    for (int z = g->FixedRows(); z < g->Rows(); ++z) {
        QStyleOptionViewItem o;
        o.initFrom(g);
        o.font = g->font();
        const QModelIndex i = g->model()->index(z, 6);
        EXPECT_EQ(knopf->sizeHint(o, i), g->itemDelegate()->sizeHint(o, i)) << z;
    }
    EXPECT_TRUE(klick(r));
    EXPECT_EQ(fenster, QStringList({"frmSchleusenBZ(2)"})) << hinweise.join(",").toStdString();
    EXPECT_FALSE(klick(grobZeile(2)));   // the coarse plain point
    EXPECT_EQ(fenster.size(), 1);
    EXPECT_FALSE(g->EditCell(r, 6));
}

// The waiting time of a lock stands right-aligned like the other figures, beside the lock's
// button, not under it.
TEST_F(ZeitplanTest, TheWaitingTimeStandsBesideTheLockButton)
{
    ASSERT_TRUE(g->SetIsCollapsed(grobZeile(2), false));
    const int r = grobZeile(2) + 1;
    ASSERT_EQ(g->TextMatrix(r, 6), QLocale().toString(1.0, 'f', 1));
    f->resize(1200, 800);
    f->show();
    QCoreApplication::processEvents();
    const QRect zelle = g->visualRect(g->model()->index(r, 6));
    const QRect knopf = zrm3kanal::SchleusenKnopfDelegate::KnopfRechteck(zelle);
    const QImage bild = g->viewport()->grab(zelle).toImage();
    // The detail row's text is dark blue; its rightmost column of pixels.
    int rechts = -1;
    for (int x = 0; x < bild.width(); ++x)
        for (int y = 0; y < bild.height(); ++y) {
            const QColor c = bild.pixelColor(x, y);
            if (c.blue() > 120 && c.red() < 90 && c.green() < 90 && zelle.left() + x < knopf.left())
                rechts = std::max(rechts, zelle.left() + x);
        }
    ASSERT_GE(rechts, 0) << "the waiting time is to be seen";
    EXPECT_GE(rechts, knopf.left() - 8) << "right-aligned up to the button";
}

TEST_F(ZeitplanTest, DoubleClicksByRowKindAndTheTakeOver)
{
    ASSERT_TRUE(g->SetIsCollapsed(grobZeile(1), false));
    f->resize(1280, 1024);
    f->show();
    QCoreApplication::processEvents();
    // Header and summary: nothing (the placeholder under a closed row cannot be reached).
    const int r2 = grobZeile(2);
    ASSERT_FALSE(g->RowVisible(r2 + 1));
    for (int r : {0, r2 - 1}) {
        doppelklick(g, r);
        EXPECT_EQ(f->lngAnsicht, 2) << r;
        EXPECT_TRUE(fenster.isEmpty()) << r;
    }
    EXPECT_EQ(g->Row(), r2 - 1);
    EXPECT_FALSE(refBackAn());   // the summary row is current
    // A detail row of a lock: its window.
    doppelklick(g, grobZeile(1) + 1);
    EXPECT_EQ(fenster, QStringList({"frmSchleusen(1)"}));
    EXPECT_TRUE(refBackAn());
    // A coarse row: the object view at that point, the route mark its number minus 1.
    doppelklick(g, r2);
    EXPECT_EQ(f->lngAnsicht, 1);
    EXPECT_EQ(f->udtAktuell.lngPunkteID, 12);
    EXPECT_EQ(f->udtAktuell.lngKanalID, 1);
    EXPECT_EQ(f->udtAktuell.lngRoutenMarke, 1);
    EXPECT_EQ(f->audtZurueck.size(), 1u);
    f->hide();
}

TEST_F(KanalinfoAktionenTest, RouteInformationAndAReportWithoutARoute)
{
    kanal.setFensterFabrik(std::make_shared<zrm3kanal::KanalFensterFabrik>(kanal));
    start({});
    emit f->fpRoutenInfo->Click();
    EXPECT_EQ(fenster, QStringList({"frmRoutenInfo"}));
    // No optimised route: the report would read past its end, so nothing opens.
    ASSERT_FALSE(kanal.blnRouteOptimiert());
    emit f->pbReport->Click();
    EXPECT_EQ(kanal.reportFenster(), nullptr);
}

// A picture of the opened timetable with its lock buttons and markers, into the folder
// HELM_SHOTS names.
TEST_F(ZeitplanTest, PictureOfTheMarkers)
{
    if (helmtest::shotsDir().isEmpty())
        GTEST_SKIP() << "pictures only: HELM_SHOTS names no folder";
    f->setWindowState(Qt::WindowNoState);
    f->resize(1280, 1024);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (int nr : {4, 2, 1})
        ASSERT_TRUE(g->SetIsCollapsed(grobZeile(nr), false));
    f->Form_Resize();
    EXPECT_TRUE(helmtest::saveShot(f->grab().toImage(), QStringLiteral("Zeitplan_Marken.png")));
    f->hide();
}
