// The inland information window on its fixture database: the start, the set-ups, the results
// per view and exit, the type selection, the waterway and object lists, the back stack and the
// route timetable.
#include "KanalinfoFixture.h"

#include "config/ColourTheme.h"
#include "inland/planning/KanalFensterFabrik.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zrm3kanal;

namespace {

class KanalinfoTest : public KanalinfoFixture {
protected:
    // A route over Beta and Alpha: coarse points 31, 112 (on Beta), 5 (on Alpha).
    void einfacheRoute()
    {
        routeDaten = {rec(1, 31, 2, true), rec(2, 112, 2, true), rec(0, 32, 2, false, 0.5, 0.25),
                      rec(3, 5, 1, true)};
    }
};

}  // namespace

TEST_F(KanalinfoTest, StartViewTakeOverAndListsFollowTheStartArguments)
{
    struct Fall {
        bool valid, nah, route, mitRoute, planung, allow;
        int ansicht;
        const char* text;
        bool fpRoute, umkreis, punkte, routeGefuellt;
    };
    const Fall faelle[] = {
        {true, true, false, false, false, true, 1, "ZUR KARTE", false, true, true, false},
        {true, true, true, true, false, false, 2, "ZUR KARTE", true, true, true, true},
        {true, true, true, false, false, true, 1, "ZUR KARTE", true, true, true, true},
        {false, true, false, false, false, true, 0, "ZUR KARTE", false, false, false, false},
        {false, true, true, true, false, false, 2, "ZUR KARTE", true, false, false, true},
        {true, false, false, false, false, true, 0, "ZUR KARTE", false, false, false, false},
        {true, true, true, true, true, true, 1, "ÜBERNEHMEN", false, true, true, false},
        {false, false, true, false, false, true, 0, "ZUR KARTE", true, false, false, true},
    };
    int n = 0;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(n++);
        neuesFenster();
        einfacheRoute();
        Start s;
        s.valid = c.valid;
        s.lg = c.nah ? 9.02 : 20.0;
        s.route = c.route;
        s.mitRoute = c.mitRoute;
        s.planung = c.planung;
        s.allow = c.allow;
        start(s);
        EXPECT_EQ(f->lngAnsicht, c.ansicht);
        f->fpRefBack->SetCellIndex(0);
        EXPECT_EQ(f->fpRefBack->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(refBackAn(), c.allow) << "right after the start the cell follows only the caller";
        EXPECT_EQ(!f->fpRoute->isHidden(), c.fpRoute);
        EXPECT_EQ(f->pbUmkreisSuche->Enabled(), c.umkreis);
        EXPECT_EQ(f->grdPunkte->Rows() > 1, c.punkte);
        EXPECT_EQ(f->grdRoute->Rows() > 1, c.routeGefuellt);
        EXPECT_GT(f->grdKanal->Rows(), 1) << "the waterway list is always filled";
        // The shown view's button is pressed, red and disabled; the others released and enabled.
        helmui::fpBtn* knoepfe[4] = {f->fpKanal, f->fpPunkte, f->fpRoute, f->fpSuche};
        for (int i = 0; i < 4; ++i) {
            knoepfe[i]->SetCellIndex(0);
            EXPECT_EQ(knoepfe[i]->Value(), i == c.ansicht) << i;
            EXPECT_EQ(knoepfe[i]->ButtonEnabled(), i != c.ansicht) << i;
        }
        EXPECT_EQ(knoepfe[c.ansicht]->ForeColor(), helmui::RGB(255, 0, 0));
        EXPECT_EQ(kanal.lngUmkreis, 5);
    }
}

TEST_F(KanalinfoTest, GridSetUps)
{
    start({});
    const helmui::FlexGrid* k = f->grdKanal;
    EXPECT_EQ(k->Cols(), 16);
    EXPECT_EQ(k->TextMatrix(0, 1), "Strecke\nkm");
    EXPECT_EQ(k->TextMatrix(0, 6), QString::fromUtf8("Länge\noben-links"));
    EXPECT_EQ(k->TextMatrix(0, 10), "Tank-\nstellen") << "\"%1\" as the break";
    EXPECT_EQ(k->TextMatrix(0, 11), QString::fromUtf8("Häfen")) << "\"&\" removed";
    EXPECT_EQ(k->TextMatrix(0, 13), "Liege-\nstellen");
    EXPECT_EQ(k->CellAlignment(0, 0), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(k->CellAlignment(0, 3), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(k->RowHeight(0), 40);
    const helmui::FlexGrid* p = f->grdPunkte;
    EXPECT_EQ(p->Cols(), 12);
    EXPECT_EQ(p->FixedCols(), 1);
    EXPECT_EQ(p->TextMatrix(0, 0), QString::fromUtf8("amtl.\nkm"));
    EXPECT_EQ(p->TextMatrix(0, 3), "Bezeichnung / Abzweig nach");
    EXPECT_TRUE(p->ColHidden(1)) << "no route: no route-marker column";
    EXPECT_TRUE(p->ColHidden(6));
    EXPECT_EQ(f->grdRoute->Rows(), 0) << "the route grid is not set up without a route";
    const helmui::FlexGrid* e = f->grdErgebniss;
    EXPECT_EQ(e->Rows(), 1);
    QStringList sichtbar;
    for (int c = 0; c < e->Cols(); ++c)
        if (!e->ColHidden(c))
            sichtbar << e->TextMatrix(0, c);
    EXPECT_EQ(sichtbar, QStringList({"Bezeichnung", QString::fromUtf8("Gewässer"), "amtl.\nkm", "Breite",
                                     QString::fromUtf8("Länge")}));
    // With a route the marker column shows, and the route grid has its headers.
    neuesFenster();
    einfacheRoute();
    Start s;
    s.route = true;
    start(s);
    EXPECT_FALSE(f->grdPunkte->ColHidden(1));
    EXPECT_EQ(f->grdRoute->Cols(), 15);
    EXPECT_EQ(f->grdRoute->TextMatrix(0, 4), "Dauer\nh");
    EXPECT_EQ(f->grdRoute->TextMatrix(0, 9), "Abzweig nach");
    EXPECT_EQ(f->grdRoute->ColWidth(0), 15);
    EXPECT_EQ(f->strRoutenPunkte, "31, 112, 5");
    EXPECT_EQ(f->lblRoutenInfo->text(), "Strecke:  4,5 km     Dauer:  1,5 h ");
}

TEST_F(KanalinfoTest, ResultsPerViewAndExit)
{
    // Objects view, started beside point 5: take-over gives its position and id.
    start({});
    ASSERT_EQ(f->lngAnsicht, 1);
    EXPECT_EQ(f->grdPunkte->RowData(f->grdPunkte->Row()).toInt(), 5);
    f->Uebernehmen();
    bool valid = false;
    double x = 0, y = 0;
    qint32 id = 0;
    f->Get_Position(valid, x, y);
    f->Get_PunkteID(id);
    EXPECT_TRUE(valid);
    EXPECT_DOUBLE_EQ(x, lg(2));
    EXPECT_DOUBLE_EQ(y, 54.0);
    EXPECT_EQ(id, 5);
    // Back: nothing.
    f->Zurueck();
    f->Get_Position(valid, x, y);
    f->Get_PunkteID(id);
    EXPECT_FALSE(valid);
    EXPECT_EQ(id, -1);

    // The close box after a start with a valid position returns the current row as valid;
    // after a start without one it returns nothing.
    for (bool gueltig : {true, false}) {
        neuesFenster();
        Start s;
        s.valid = gueltig;
        start(s);
        EXPECT_TRUE(f->SchliessfeldGedrueckt());
        f->Get_PunkteID(id);
        f->Get_Position(valid, x, y);
        EXPECT_EQ(valid, gueltig);
        EXPECT_EQ(id, gueltig ? 5 : -1);
    }
    // Refused while the radius-search panel shows.
    f->show();
    f->picSuche->show();
    EXPECT_FALSE(f->SchliessfeldGedrueckt());
    EXPECT_TRUE(f->isVisible());
    f->picSuche->hide();
    f->hide();

    // Waterway view: the first point of the chosen waterway; a waterway without points none.
    neuesFenster();
    Start s;
    s.valid = false;
    start(s);
    ASSERT_EQ(f->lngAnsicht, 0);
    f->Uebernehmen();
    f->Get_PunkteID(id);
    f->Get_Position(valid, x, y);
    EXPECT_EQ(id, 1) << "Alpha's lowest Nummer";
    EXPECT_TRUE(valid);
    EXPECT_DOUBLE_EQ(x, lg(1));
    ASSERT_TRUE(f->grdKanal->SetRow(f->grdKanal->FindRow(4, 1)));   // Delta-Graben
    f->Get_PunkteID(id);
    f->Get_Position(valid, x, y);
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(meldungen.isEmpty()) << "no message for a waterway without points";

    // Objects view of Delta: only the header row, so no result and no take-over.
    f->KanalGewaehlt(f->grdKanal->FindRow(4, 1));
    EXPECT_EQ(f->lngAnsicht, 1);
    EXPECT_EQ(f->grdPunkte->Rows(), 1);
    EXPECT_FALSE(refBackAn());
    f->Get_PunkteID(id);
    f->Get_Position(valid, x, y);
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(valid);

    // Timetable view: no point id, the position of the current timetable row.
    neuesFenster();
    einfacheRoute();
    s = Start{};
    s.route = true;
    s.mitRoute = true;
    start(s);
    ASSERT_EQ(f->lngAnsicht, 2);
    f->Uebernehmen();
    f->Get_PunkteID(id);
    f->Get_Position(valid, x, y);
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(valid);
    EXPECT_DOUBLE_EQ(x, 9.03) << "the coarse row of point 5 (route point 3) is current";
}

TEST_F(KanalinfoTest, BuildSelectionKeepsTheWeirBoxInLine)
{
    struct Fall {
        const char* auswahl;
        const char* ergebnis;
        const char* haken;   // boxes 0-6
    };
    const Fall faelle[] = {
        {"'A', 'S'", "'A', 'S'", "1001000"},
        {"'A', 'T', 'H', 'S', 'L', 'B'", "'A', 'T', 'H', 'S', 'L', 'B', 'W'", "1111111"},
        {"'W'", "", "0000000"},
        {"", "", "0000000"},
        {"'T', 'H', 'S', 'L', 'B', 'W'", "'T', 'H', 'S', 'L', 'B'", "0111110"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.auswahl);
        neuesFenster();
        Start s;
        s.valid = false;
        s.auswahl = QString::fromLatin1(c.auswahl);
        start(s);
        QString sel;
        f->Get_Selection(sel);
        EXPECT_EQ(sel, QString::fromLatin1(c.ergebnis));
        QString haken;
        for (QCheckBox* b : f->chkTyp)
            haken += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(haken, QString::fromLatin1(c.haken));
        EXPECT_TRUE(f->chkTyp[6]->isHidden());
    }
    // "All" gives seven letters; unticking one removes the weir; "none" gives nothing and hides
    // every typed row but the current point's.
    neuesFenster();
    start({});
    f->AlleTypen();
    EXPECT_EQ(f->BuildSelection(), "'A', 'T', 'H', 'S', 'L', 'B', 'W'");
    f->chkTyp[2]->setChecked(false);
    EXPECT_EQ(f->BuildSelection(), "'A', 'T', 'S', 'L', 'B'");
    EXPECT_FALSE(f->chkTyp[6]->isChecked());
    f->KeineTypen();
    EXPECT_EQ(f->BuildSelection(), "");
    EXPECT_EQ(ids(f->grdPunkte), QList<int>({5}));
}

TEST_F(KanalinfoTest, WaterwayListAndTypeBoxes)
{
    start({});
    const helmui::FlexGrid* k = f->grdKanal;
    EXPECT_EQ(spalte(k, 0), QStringList({"Alpha-Kanal", "Beta-Fluss", "Delta-Graben", "Epsilon-See"}))
        << "active waterways by name";
    const int a = k->FindRow(1, 1);
    ASSERT_EQ(a, 1);
    EXPECT_EQ(k->TextMatrix(a, 1), "12,0");
    EXPECT_EQ(k->TextMatrix(a, 2), "unbegrenzt");
    EXPECT_TRUE(k->ColHidden(2));
    EXPECT_EQ(k->TextMatrix(a, 3), "unbekannt");
    EXPECT_EQ(k->TextMatrix(a, 4), "12,5");
    EXPECT_EQ(k->TextMatrix(a, 5), "");
    EXPECT_TRUE(k->TextMatrix(a, 6).startsWith(QString::fromUtf8("E 007° 30"))) << k->TextMatrix(a, 6).toStdString();
    EXPECT_TRUE(k->TextMatrix(a, 7).startsWith(QString::fromUtf8("N 51° 15"))) << k->TextMatrix(a, 7).toStdString();
    EXPECT_EQ(k->TextMatrix(a, 12), "3");
    EXPECT_EQ(k->ColAlignment(3), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(k->Row(), 1);
    // Type boxes of Alpha: 3 locks in the button colour, no harbour in grey-blue, junctions
    // without a count.
    EXPECT_EQ(f->chkTyp[3]->text(), "&Schleusen (3)");
    EXPECT_EQ(f->chkTyp[3]->palette().color(QPalette::WindowText), helmui::ToQColor(ZRM3Cfg::ButtonForeColor(cfg)));
    EXPECT_EQ(f->chkTyp[2]->text(), QString::fromUtf8("&Häfen (0)"));
    EXPECT_EQ(f->chkTyp[2]->palette().color(QPalette::WindowText), QColor(80, 80, 140));
    EXPECT_EQ(f->chkTyp[0]->text(), "&Abzweige");
    qint32 keiner = -1;
    f->ZeigeTypAnzahl(keiner);
    EXPECT_EQ(f->chkTyp[3]->text(), "&Schleusen");
    // Find as you type: lower case, the first waterway beginning with it; no match changes nothing.
    f->txtKanalName->setText("del");
    EXPECT_EQ(k->Row(), 3);
    f->txtKanalName->setText("xyz");
    EXPECT_EQ(k->Row(), 3);
    // An empty table: the header row only, no current row.
    exec("DELETE FROM Kanal");
    EXPECT_TRUE(f->FillGridKanal());
    EXPECT_EQ(k->Rows(), 1);
    EXPECT_LT(k->Row(), 1);
}

TEST_F(KanalinfoTest, ObjectListMembershipTextsAndSelection)
{
    // Route points 112 and 5: point 12 is no route point (membership, not a part of "112").
    routeDaten = {rec(1, 112, 2, true), rec(2, 5, 1, true)};
    Start s;
    s.route = true;
    s.lg = lg(3);   // beside point 12
    start(s);
    ASSERT_EQ(f->udtAktuell.lngPunkteID, 12);
    const helmui::FlexGrid* p = f->grdPunkte;
    EXPECT_EQ(ids(p), QList<int>({1, 5, 12, 20, 21, 22, 23})) << "the six visible types tick the weirs too";
    EXPECT_EQ(p->TextMatrix(p->FindRow(12, 1), 3), "aktuelle Position");
    EXPECT_EQ(p->TextMatrix(p->FindRow(12, 1), 0), "-----");
    EXPECT_EQ(p->TextMatrix(p->FindRow(5, 1), 3), "Routenpunkt");
    EXPECT_EQ(p->TextMatrix(p->FindRow(20, 1), 3), "Beta-Fluss") << "a junction names where it leads";
    EXPECT_EQ(p->CellBackColor(p->FindRow(20, 1), 5), QColor(255, 255, 0));
    EXPECT_TRUE(p->CellFontBold(p->FindRow(1, 1), 0));
    EXPECT_FALSE(p->CellFontBold(p->FindRow(5, 1), 0));
    EXPECT_EQ(p->TextMatrix(p->FindRow(1, 1), 10), "Kammer%1Tor") << "kept for the quick info";
    EXPECT_EQ(f->lblKanalBez->text(), "Alpha-Kanal");
    // The current point that is a route point too.
    f->udtAktuell.lngPunkteID = 5;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    EXPECT_EQ(p->TextMatrix(p->FindRow(5, 1), 3), "Routenpunkt und aktuelle Position");

    // The selection moves off hidden rows: with only harbours ticked and no current point it
    // moves from the lock to the untyped route point below; with nothing ticked it ends on row 0.
    f->udtAktuell.lngPunkteID = 0;
    f->blnRefBackErlaubt = true;
    ASSERT_TRUE(f->FillGridPunkte(QStringLiteral("'H'")));
    EXPECT_EQ(ids(p), QList<int>({5, 22}));
    EXPECT_EQ(p->RowData(p->Row()).toInt(), 5);
    EXPECT_TRUE(refBackAn());
    ASSERT_TRUE(f->FillGridPunkte(QString()));
    EXPECT_LT(p->Row(), 1);
    EXPECT_FALSE(refBackAn());
}

TEST_F(KanalinfoTest, RouteMarksAndReversals)
{
    // Point 5 is route point 2 and 5; point 1 route point 4.
    routeDaten = {rec(1, 31, 2, true), rec(2, 5, 1, true), rec(3, 24, 1, true), rec(4, 1, 1, true),
                  rec(5, 5, 1, true)};
    Start s;
    s.route = true;
    start(s);
    f->udtAktuell.lngRoutenMarke = 1;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    const helmui::FlexGrid* p = f->grdPunkte;
    EXPECT_EQ(p->TextMatrix(p->FindRow(5, 1), 1), "2|5") << "a point met twice by the route";
    EXPECT_EQ(p->CellData(p->FindRow(1, 1), 1).toString(), "4");
    EXPECT_EQ(p->TextMatrix(p->FindRow(24, 1), 1), "3") << "an untyped route point is shown";
    EXPECT_EQ(ids(p).first(), 1) << "route point 2 lies below: not reversed";
    // Marker 3: route point 4 (point 1) lies above point 5: reversed.
    f->udtAktuell.lngRoutenMarke = 3;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    EXPECT_EQ(ids(p).last(), 1);
    EXPECT_EQ(p->RowData(p->Row()).toInt(), 5);
    // The current point is the last point: the list reversed, it at the top; without route
    // numbers of its own it shows the marker.
    f->udtAktuell.lngPunkteID = 24;
    f->udtAktuell.lngRoutenMarke = 0;
    routeDaten[2].lngPunkteID = 23;
    f->audtRouteOpt = routeDaten;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    EXPECT_EQ(p->TextMatrix(p->FindRow(24, 1), 1), "0");
    EXPECT_EQ(ids(p).first(), 24);
    EXPECT_EQ(p->TopRow() <= p->FindRow(24, 1), true);
}

TEST_F(KanalinfoTest, JunctionFollowedAsRoutePointFourIsReversedWhenFiveLiesAbove)
{
    // Route: ... point 30 on Beta is route point 4 and leads to point 20 on Alpha; route point 5
    // is point 1, above point 20 on Alpha.
    routeDaten = {rec(1, 31, 2, true), rec(2, 32, 2, true), rec(3, 112, 2, true), rec(4, 30, 2, true),
                  rec(5, 1, 1, true)};
    routeDaten[3].lngPunkteIDNach = 20;
    routeDaten[3].lngKanalIDNach = 1;
    Start s;
    s.route = true;
    s.lg = lg(2);
    s.bg = 54.3;   // beside point 31 on Beta
    start(s);
    ASSERT_EQ(f->udtAktuell.lngKanalID, 2);
    f->udtAktuell.lngRoutenMarke = 1;
    ASSERT_TRUE(f->FillGridPunkte(f->BuildSelection()));
    waehle(30);
    EXPECT_EQ(f->grdPunkte->CellData(f->grdPunkte->Row(), 1).toString(), "4");
    ASSERT_TRUE(f->AbzweigFolgen());
    EXPECT_EQ(f->udtAktuell.lngKanalID, 1);
    EXPECT_EQ(f->udtAktuell.lngPunkteID, 20);
    EXPECT_EQ(f->udtAktuell.lngRoutenMarke, 4);
    const helmui::FlexGrid* p = f->grdPunkte;
    EXPECT_EQ(ids(p).last(), 1) << "reversed: route point 5 above";
    EXPECT_EQ(p->TextMatrix(p->FindRow(1, 1), 1), "5");
    EXPECT_EQ(p->RowData(p->Row()).toInt(), 20);
}

TEST_F(KanalinfoTest, BackStackAndAFailedFill)
{
    start({});
    EXPECT_FALSE(f->pbVorheriger->Enabled());
    waehle(20);
    ASSERT_TRUE(f->AbzweigFolgen());
    EXPECT_EQ(f->udtAktuell.lngPunkteID, 30);
    EXPECT_EQ(f->lblKanalBez->text(), "Beta-Fluss");
    waehle(33);
    ASSERT_TRUE(f->AbzweigFolgen());
    EXPECT_EQ(f->udtAktuell.lngKanalID, 5);
    EXPECT_EQ(f->audtZurueck.size(), 3u);
    EXPECT_TRUE(f->pbVorheriger->Enabled());

    // A fill that the database refuses once: the position and the list stay.
    int fehlschlaege = 1;
    modHVX::SetDbFaultHook([&](const modHVX::Connection&, const QString& sql) {
        return sql.contains("V_ROUTE_DETAILLIERT") && fehlschlaege-- > 0 ? 1 /* SQLITE_ERROR */ : 0;
    });
    f->VorherigerPunkt();
    EXPECT_EQ(f->udtAktuell.lngKanalID, 5);
    EXPECT_EQ(f->audtZurueck.size(), 3u);
    EXPECT_EQ(ids(f->grdPunkte), QList<int>({40, 41}));
    EXPECT_FALSE(meldungen.isEmpty()) << "the query's failure was reported";
    // A junction whose list fails leaves the list and the stack as they were.
    fehlschlaege = 1;
    waehle(40);
    EXPECT_FALSE(f->AbzweigFolgen());
    EXPECT_EQ(f->udtAktuell.lngKanalID, 5);
    EXPECT_EQ(f->audtZurueck.size(), 3u);
    EXPECT_EQ(ids(f->grdPunkte), QList<int>({40, 41}));

    f->VorherigerPunkt();
    EXPECT_EQ(f->udtAktuell.lngPunkteID, 30);
    EXPECT_TRUE(f->pbVorheriger->Enabled());
    f->VorherigerPunkt();
    EXPECT_EQ(f->udtAktuell.lngPunkteID, 5);
    EXPECT_FALSE(f->pbVorheriger->Enabled());
    f->VorherigerPunkt();   // nothing left
    EXPECT_EQ(f->udtAktuell.lngPunkteID, 5);
    EXPECT_EQ(f->audtZurueck.size(), 1u);
}

TEST_F(KanalinfoTest, PointWithoutPositionStopsTheFillWithAMessage)
{
    start({});
    exec("UPDATE Punkte SET LGDez = NULL WHERE PunkteID = 21");
    EXPECT_FALSE(f->FillGridPunkte(f->BuildSelection()));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains("21")) << meldungen[0].toStdString();
    EXPECT_EQ(f->grdPunkte->RowData(f->grdPunkte->Rows() - 1).toInt(), 20) << "the rows so far stay";
}

TEST_F(KanalinfoTest, Timetable)
{
    // 1: point 31 waits 0.25 h (counted into the first segment, no total row before it);
    // a lock on the way with 0.25 h waiting and 0.5 h passage: both sums read 0,5.
    // 2: point 112 without a km and without times of its own, followed by a coarse point.
    // 3: point 30 with the point's own km, a bridge after it.
    // 4: point 31 again, the last point, without times of its own.
    routeDaten = {rec(1, 31, 2, true, 0.25), rec(0, 32, 2, false, 0.25, 0.5), rec(2, 112, 2, true),
                  rec(3, 30, 2, true), rec(0, 21, 1, false, 0, 0.125), rec(4, 31, 2, true)};
    routeDaten[0].lngAnzahlSchleusen = 0;
    routeDaten[2].lngAnzahlSchleusen = 1;
    routeDaten[2].lngAnzahlBruecken = 0;
    routeDaten[2].dblDokuKM = -1;
    routeDaten[3].blnDokuKMOrig = true;
    routeDaten[5].lngAnzahlBruecken = 1;
    Start s;
    s.route = true;
    s.mitRoute = true;
    s.lg = lg(2);
    s.bg = 54.3;   // beside point 31
    start(s);
    ASSERT_EQ(f->lngAnsicht, 2);
    const helmui::FlexGrid* g = f->grdRoute;
    QStringList zeilen;
    for (int r = 1; r < g->Rows(); ++r)
        zeilen << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2),
                                                         g->TextMatrix(r, 5), g->TextMatrix(r, 6), g->RowData(r).toString());
    EXPECT_EQ(zeilen, QStringList({"|1|1,0|||31", "|||||", "|S: 1      B: 0|S: 1      B: 0|0,5|0,5 |-1",
                                   "  |2|-----|||112", "|3|3,0|||30", "|||||", "|S: 0      B: 1|S: 0      B: 1|0,1|0,0|-1",
                                   "  |4|4,0|||31"}))
        << zeilen.join('\n').toStdString();
    EXPECT_TRUE(g->IsSubtotal(1));
    EXPECT_TRUE(g->IsCollapsed(1));
    EXPECT_FALSE(g->RowVisible(2)) << "the placeholder under its collapsed node";
    EXPECT_TRUE(g->IsSubtotal(3));
    EXPECT_FALSE(g->IsSubtotal(2));
    EXPECT_TRUE(g->CellFontItalic(3, 1));
    EXPECT_TRUE(g->CellFontBold(5, 2));
    EXPECT_EQ(g->CellFontSize(3, 1), 11);
    EXPECT_TRUE(g->ColHidden(12));
    EXPECT_EQ(g->TextMatrix(5, 7), "Mi, 03.06.2026 08:03");
    EXPECT_EQ(g->Row(), 8) << "the later of the two rows of the current point";
    EXPECT_FALSE(f->blnRouteFuellen);
    // The kilometres and hours stand right-aligned, under their centred titles, in the coarse
    // rows and the detail rows alike.
    const auto zahlenRechts = [g](const char* wann) {
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 2; c <= 6; ++c)
                EXPECT_EQ(g->CellAlignment(r, c), Qt::AlignRight | Qt::AlignVCenter) << wann << " row " << r << " col " << c;
        for (int c = 2; c <= 6; ++c)
            EXPECT_EQ(g->CellAlignment(0, c), Qt::AlignHCenter | Qt::AlignTop) << wann << " title " << c;
    };
    zahlenRechts("filled");
    // Afterwards a coarse row opens and closes; a total row and the last row do not.
    EXPECT_TRUE(f->grdRoute->SetIsCollapsed(1, false));
    EXPECT_TRUE(g->RowVisible(2));
    zahlenRechts("opened");
    EXPECT_TRUE(f->grdRoute->SetIsCollapsed(1, true));
    EXPECT_FALSE(f->grdRoute->SetIsCollapsed(3, true));
    EXPECT_FALSE(f->grdRoute->SetIsCollapsed(8, true));
    ASSERT_EQ(f->audtRoutenMarke.size(), 4u);
    EXPECT_EQ(f->audtRoutenMarke[2].lngPunkteID, 30);

    // No records at all, or the one blank record: an empty route, the grid stays.
    for (auto leer : {std::vector<typRouteOptimiert>{}, std::vector<typRouteOptimiert>{typRouteOptimiert{}}}) {
        f->audtRouteOpt = leer;
        EXPECT_FALSE(f->FillGridRouteOpt());
        EXPECT_EQ(g->Rows(), 9);
    }
}

TEST_F(KanalinfoTest, AStartWithARouteOfNoRecordsShowsNoRoute)
{
    routeDaten.clear();
    Start s;
    s.route = true;
    s.mitRoute = true;
    start(s);
    EXPECT_EQ(f->lngAnsicht, 1);
    EXPECT_TRUE(f->fpRoute->isHidden());
    EXPECT_TRUE(f->strRoutenPunkte.isEmpty());
}

// The component opens the window through the program's window factory, shows it modally and
// reads it after the user ended it.
TEST_F(KanalinfoTest, TheComponentOpensTheWindowThroughItsFactory)
{
    kanal.setFensterFabrik(std::make_shared<KanalFensterFabrik>(kanal));
    const auto nimm = [](const std::function<void(frmKanalinfo&)>& tue) {
        QTimer::singleShot(0, [tue] {
            auto* w = qobject_cast<frmKanalinfo*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            tue(*w);
        });
    };
    // The point picker of the route planning (no planning position yet): the waterway list,
    // and the take-over gives the first point of the chosen waterway.
    nimm([](frmKanalinfo& w) {
        EXPECT_EQ(w.lngAnsicht, 0);
        w.fpRefBack->SetCellIndex(0);
        EXPECT_EQ(w.fpRefBack->Text(), QString::fromUtf8("ÜBERNEHMEN"));
        w.Uebernehmen();
    });
    qint32 id = 0;
    kanal.KanalinfoRoutenPlanung(id);
    EXPECT_EQ(id, 1);
    // The main program's information system at a position beside point 22: the objects view;
    // the close box returns the current row.
    nimm([](frmKanalinfo& w) {
        EXPECT_EQ(w.lngAnsicht, 1);
        w.close();
    });
    bool pos = true;
    double x = lg(6), y = 54.0;
    kanal.Kanalinfo(pos, x, y, false, false);
    EXPECT_TRUE(pos);
    EXPECT_DOUBLE_EQ(x, lg(6));
}

TEST_F(KanalinfoTest, FormatTextsAndTheViewButtons)
{
    Start s;
    s.planung = true;
    start(s);
    const auto text = [](helmui::fpBtn* b) {
        b->SetCellIndex(0);
        return b->Text();
    };
    const auto tip = [](helmui::fpBtn* b) {
        b->SetCellIndex(0);
        return b->CellTag();
    };
    EXPECT_EQ(text(f->fpPunkte), "A-T-H-L-B-S");
    EXPECT_EQ(tip(f->fpPunkte), QString::fromUtf8("Abzweige-Tankstellen-Häfen-Liegestellen-Brücken-Schleusen: Hier können "
                                                  "Sie die Detailinformation zum angewählten Gewässer abfragen. "));
    EXPECT_EQ(text(f->fpKanal), QString::fromUtf8("GEWÄSSER"));
    EXPECT_EQ(tip(f->fpBack), QString::fromUtf8("Zurück"));
    EXPECT_EQ(tip(f->fpDrucken), "Drucken");
    EXPECT_EQ(tip(f->fpRefBack), QString::fromUtf8("Übernehmen"));
    f->fpRefBack->SetCellIndex(0);
    EXPECT_EQ(f->fpRefBack->ForeColor(), 0x0000FFFFu);
    EXPECT_EQ(f->txtInfo->toPlainText().split(QRegularExpression("\r?\n")),
              QStringList({"DZ -  Durchgangszeit", "WZ -  Wartezeit", "S -  Schleusen", QString::fromUtf8("B -  Brücken")}));
    EXPECT_EQ(f->optSuche[1]->text(), QString::fromUtf8("&Häfen"));
    EXPECT_EQ(f->pbVorheriger->Text(), QString::fromUtf8("&Zurück"));
    EXPECT_EQ(f->cmbUmkreis->count(), 2);
    EXPECT_TRUE(f->cmbUmkreis->isHidden());
    EXPECT_TRUE(f->blnSucheKlick);
    // Each view shows its own buttons; the search view's empty list disables the take-over.
    struct Fall {
        helmui::fpBtn* knopf;
        int ansicht;
        bool details, quick, drucken;
    };
    for (const Fall& c : {Fall{f->fpSuche, 3, true, false, false}, Fall{f->fpKanal, 0, false, false, false},
                          Fall{f->fpPunkte, 1, true, true, false}}) {
        c.knopf->SetCellIndex(0);
        c.knopf->SetValue(true);
        EXPECT_EQ(f->lngAnsicht, c.ansicht);
        EXPECT_EQ(!f->fpDetails->isHidden(), c.details) << c.ansicht;
        EXPECT_EQ(!f->fpQuickInfo->isHidden(), c.quick) << c.ansicht;
        EXPECT_EQ(!f->fpDrucken->isHidden(), c.drucken) << c.ansicht;
        EXPECT_TRUE(f->fpRoutenInfo->isHidden());
        EXPECT_TRUE(f->txtInfo->isHidden());
        EXPECT_EQ(refBackAn(), c.ansicht != 3) << c.ansicht;
    }
}
