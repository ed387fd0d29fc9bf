// The lock operating-times window: both fills on a fixture lock that holds the window's cases,
// as tables of cell texts, merges, bold, italics and markers, with the date 0 and with Easter
// Monday 2009; a lock with "REST" and nothing left to expand, one without holiday rules, one
// without weekday rows; the layout; the holiday dates.
#include "KanalFixture.h"

#include "inland/details/SchleusenBZ.h"
#include "inland/details/frmSchleusenBZ.h"
#include "support/controls/FlexGrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "support/controls/ucZRMButton.h"

using namespace zrm3kanal;
using helmui::FlexGrid;

namespace {

// The fixture's locks differ by what they lack: 1 has every kind of row and a special rule text, 2
// has one holiday with a rule of its own besides "REST", 3 has weekday rows but no holiday rules,
// and 4 exists only in Schleusen. Tests choose their case by the lock number alone.
class SchleusenBZTest : public KanalFixture {
protected:
    void SetUp() override
    {
        KanalFixture::SetUp();
        exec("INSERT INTO SBZ_Sonderregelung (SRID, SRText) VALUES (1, 'Im Winter nach Anmeldung.')");
        exec("INSERT INTO Schleusen (SchleusenID, PunkteID, Bezeichnung, SRID) VALUES"
             " (1, 10, 'Kleine Schleuse', 1), (2, 20, 'Zweite', NULL), (3, 30, 'Ohne Feiertage', NULL),"
             " (4, 40, 'Ohne Zeiten', NULL)");
        const char* a = "'2000-04-01', '2000-10-31'";
        // This season runs over the turn of the year, so its start is later than its end although
        // both carry the year 2000. The tests use dates of 2009 and 2010, so a season has to be
        // matched by day and month.
        const char* b = "'2000-11-01', '2000-03-31'";
        // The fields are pieces of SQL, not plain values: times bring their own quotes, so that
        // NULL can stand in the same place without them.
        struct W {
            const char* wt;
            const char* saison;
            const char* von;
            const char* bis;
            int betrieb;
            const char* sr;
        } const fenster[] = {
            {"Mo", a, "'06:00:00'", "'22:00:00'", 1, "NULL"}, {"Di", a, "'06:00:00'", "'12:00:00'", 1, "NULL"},
            {"Di", a, "'13:00:00'", "'20:00:00'", 1, "NULL"}, {"Mi", a, "'00:00:00'", "'00:00:00'", 1, "NULL"},
            {"Do", a, "NULL", "NULL", 0, "3"},               {"Fr", a, "'08:00:00'", "'18:00:00'", 1, "NULL"},
            {"Sa", a, "'08:00:00'", "'20:00:00'", 1, "NULL"}, {"Mo", b, "'07:00:00'", "'18:00:00'", 1, "NULL"},
            {"Di", b, "'07:00:00'", "'18:00:00'", 1, "NULL"}, {"Sa", b, "'09:00:00'", "'10:00:00'", 1, "NULL"},
            {"Sa", b, "'11:00:00'", "'12:00:00'", 1, "2"},    {"Sa", b, "'13:00:00'", "'14:00:00'", 1, "NULL"},
        };
        // Lock 4 is left out on purpose; it is the one without operating times.
        for (int lock : {1, 2, 3})
            for (const W& w : fenster)
                exec(QStringLiteral("INSERT INTO SBZ_Wochentage (SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon,"
                                    " UhrzeitBis, Betrieb, SonderRegelungID) VALUES (%1, '%2', %3, %4, %5, %6, %7)")
                         .arg(lock)
                         .arg(w.wt, w.saison, w.von, w.bis)
                         .arg(w.betrieb)
                         .arg(w.sr));
        exec("INSERT INTO Feiertage (FTID, FTText, FTCode, FeiertageNr) VALUES ('NJ', 'Neujahr', 'NJ', 1),"
             " ('OFR', 'Karfreitag', 'O', 3), ('OMO', 'Ostermontag', 'O', 6), ('PFMO', 'Pfingstmontag', 'Pf', 11),"
             " ('TDE', 'Tag der Deutschen Einheit', 'TDE', 14), ('W1', '1. Weihnachtstag', 'W', 19),"
             " ('REST', 'Übrige Feiertage', 'REST', 99)");
        // Lock 1 observes 'TDE' but gets no rule for it below, so it is what "REST" has to expand
        // to. Lock 2 observes only 'NJ', which has its own rule, so nothing is left there.
        exec("INSERT INTO SBZ_SchleusenFeiertage (SchleusenID, FTID, BL) VALUES (1, 'NJ', 'SH'), (1, 'OFR', 'SH'),"
             " (1, 'OMO', 'SH'), (1, 'PFMO', 'SH'), (1, 'TDE', 'SH'), (1, 'W1', 'SH'), (2, 'NJ', 'SH')");
        // 'OMO' has two rows with equal times and different RefWT, which must come out as one grid
        // row. 'PFMO' ends at 00:00:00, which must read as 24:00.
        exec("INSERT INTO SBZ_Feiertage (SchleusenID, FeiertageID, RefWT, UhrzeitVon, UhrzeitBis, Betrieb) VALUES"
             " (1, 'NJ', NULL, NULL, NULL, 0), (1, 'OFR', 'So', NULL, NULL, 1),"
             " (1, 'OMO', 'WT', '10:00:00', '16:00:00', 1), (1, 'OMO', 'Sa', '10:00:00', '16:00:00', 1),"
             " (1, 'PFMO', NULL, '08:00:00', '00:00:00', 1), (1, 'W1', NULL, '10:00:00', '14:00:00', 1),"
             " (1, 'REST', 'So', '09:00:00', '17:00:00', 1),"
             " (2, 'NJ', NULL, '10:00:00', '12:00:00', 1), (2, 'REST', 'So', '09:00:00', '17:00:00', 1)");
    }
    SchleusenBZFuellung fuellung(qint32 lock)
    {
        SchleusenBZFuellung f;
        f.con = con;
        f.lngSchleusenID = lock;
        return f;
    }
    // Reads hidden columns too, so the expected weekday rows begin with the number from column 0.
    static QStringList zeile(const FlexGrid& g, int r)
    {
        QStringList z;
        for (int c = 0; c < g.Cols(); ++c)
            z << g.TextMatrix(r, c);
        return z;
    }
    static QList<QStringList> texte(const FlexGrid& g)
    {
        QList<QStringList> t;
        for (int r = 0; r < g.Rows(); ++r)
            t << zeile(g, r);
        return t;
    }
    // The time of day is not midnight, so the fill has to compare dates and not whole timestamps
    // to recognise the day.
    const QDateTime ostermontag{QDate(2009, 4, 13), QTime(17, 45)};
};

TEST_F(SchleusenBZTest, WeekdayGridRowsSeasonsMergesAndMarkers)
{
    // The zero date 30.12.1899 00:00 counts as no date, like none at all.
    for (const QDateTime& datum : {QDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)), ostermontag}) {
        const bool mitDatum = datum == ostermontag;
        FlexGrid g;
        SchleusenBZFuellung f = fuellung(1);
        ASSERT_TRUE(f.ShowWochentage(g, datum));
        EXPECT_EQ(f.strSonderregel, QStringLiteral("Im Winter nach Anmeldung."));
        // A weekday takes as many rows as its busier season has time windows, and the other season
        // repeats its text. Di has two windows in summer and one in winter, so two rows; Sa has
        // one and three, so three rows. With the header that makes 1 + 1 + 2 + 1 + 1 + 1 + 3 + 1 =
        // 11 rows, and So keeps its row without any times.
        const QList<QStringList> soll = {
            {"", "", "01.04 - 31.10", "01.11 - 31.03"},
            {"1", "Mo", "06:00 - 22:00", "07:00 - 18:00"},
            {"2", "Di", "06:00 - 12:00", "07:00 - 18:00"},
            {"2", "Di", "13:00 - 20:00", "07:00 - 18:00"},
            {"3", "Mi", "00:00 - 24:00", ""},
            {"4", "Do", "kein Betrieb (3)", ""},
            {"5", "Fr", "08:00 - 18:00", ""},
            {"6", "Sa", "08:00 - 20:00", "09:00 - 10:00"},
            {"6", "Sa", "08:00 - 20:00", "11:00 - 12:00 (2)"},
            {"6", "Sa", "08:00 - 20:00", "13:00 - 14:00"},
            {"7", "So", "", ""},
        };
        EXPECT_EQ(texte(g), soll);
        EXPECT_TRUE(g.isColumnHidden(0));
        EXPECT_EQ(g.FixedRows(), 1);
        EXPECT_EQ(g.FixedCols(), 2);
        // Row 3 is the second row of Di, added for its afternoon window.
        EXPECT_EQ(g.RowData(3), QVariant()) << "added rows carry no row data";
        // Merges never cross from one weekday into the next: Mo and Di share "07:00 - 18:00".
        // Di's second season repeats its text but does not merge: its first season differs.
        const std::vector<QRect> merges = {QRect(0, 2, 1, 2), QRect(1, 2, 1, 2),
                                           QRect(0, 7, 1, 3), QRect(1, 7, 1, 3), QRect(2, 7, 1, 3)};
        // The rectangles count cells as column, row, width, height: QRect(2, 7, 1, 3) is column 2
        // in rows 7 to 9, the single summer window of Sa beside its three winter windows. The
        // winter column has no merge at all.
        EXPECT_EQ(g.MergedAreas(), merges);
        // Markers: the special-rule cells, yellow from the right, the id as cell data.
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 2; c < g.Cols(); ++c) {
                // Row 5 is Do in summer with rule 3, row 8 the middle winter window of Sa with
                // rule 2.
                const bool marker = (r == 5 && c == 2) || (r == 8 && c == 3);
                EXPECT_EQ(g.CellFloodColor(r, c), marker ? 65535 : FlexGrid::kNoFlood) << r << "," << c;
                if (marker) {
                    EXPECT_EQ(g.CellFloodPercent(r, c), -30);
                    EXPECT_EQ(g.CellData(r, c).toString(), r == 5 ? "3" : "2");
                }
            }
        // The date's weekday (Monday) is bold in its first row's weekday cells only.
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                EXPECT_EQ(g.CellFontBold(r, c), mitDatum && r == 1 && c < 2) << r << "," << c;
    }
}

TEST_F(SchleusenBZTest, HolidayGridRulesJoinsAndRestExpansion)
{
    // kursiv0 and fett0 belong to the name in column 0, fett1 to column 1. Italics go with a date
    // added to the name, bold in column 0 with the holiday that falls on the given date.
    struct Erwartet {
        QStringList texte;
        bool kursiv0, fett0, fett1;
    };
    // The last row has no rule of its own: it takes time and condition from "REST", whose row
    // above it shows the state in column 1 instead of a time. A row without a condition holds one
    // blank in column 2, not an empty text.
    const QList<Erwartet> ohneDatum = {
        {{"Neujahr", "kein Betrieb", " "}, false, false, false},
        {{"Karfreitag", "wie So", " "}, false, false, false},
        {{"Ostermontag", "10:00 - 16:00", "wenn Werktag, Sa"}, false, false, false},
        {{"Pfingstmontag", "08:00 - 24:00", " "}, false, false, false},
        {{"1. Weihnachtstag", "10:00 - 14:00", " "}, false, false, false},
        {{"Übrige Feiertage", "SH", "wenn So"}, false, false, true},
        {{"Tag der Deutschen Einheit", "09:00 - 17:00", "wenn So"}, false, false, false},
    };
    // Only the three holidays that hang on Easter change. With Easter Sunday on 12.04.2009, Good
    // Friday is two days earlier and Whit Monday 50 days later, on 01.06. Neujahr and 1.
    // Weihnachtstag stay without a date.
    QList<Erwartet> mitDatum = ohneDatum;
    mitDatum[1] = {{"Karfreitag (10.04.2009)", "wie So", " "}, true, false, false};
    mitDatum[2] = {{"Ostermontag (13.04.2009)", "10:00 - 16:00", "wenn Werktag, Sa"}, true, true, false};
    mitDatum[3] = {{"Pfingstmontag (01.06.2009)", "08:00 - 24:00", " "}, true, false, false};
    for (const auto& [datum, soll] : {std::pair{QDateTime(), ohneDatum}, std::pair{ostermontag, mitDatum}}) {
        FlexGrid g;
        SchleusenBZFuellung f = fuellung(1);
        ASSERT_TRUE(f.ShowFeiertage(g, datum));
        // Stops here on a wrong count, because the loop below uses the grid's row number as an
        // index into soll.
        ASSERT_EQ(g.Rows(), soll.size());
        for (int r = 0; r < g.Rows(); ++r) {
            EXPECT_EQ(zeile(g, r), soll[r].texte) << r;
            EXPECT_EQ(g.CellFontItalic(r, 0), soll[r].kursiv0) << r;
            EXPECT_EQ(g.CellFontBold(r, 0), soll[r].fett0) << r;
            EXPECT_EQ(g.CellFontBold(r, 1), soll[r].fett1) << r;
        }
        EXPECT_TRUE(g.MergeRow(5));
        EXPECT_EQ(g.RowData(2).toString(), "OMO");
        EXPECT_EQ(g.RowData(6), QVariant()) << "rows of the expansion carry no row data";
        // One merge only: "wenn So" in rows 5 and 6. The equal blanks in rows 0 and 1 and in rows
        // 3 and 4 must stay separate cells.
        EXPECT_EQ(g.MergedAreas(), (std::vector<QRect>{QRect(2, 5, 1, 2)}));
    }
}

TEST_F(SchleusenBZTest, RestWithNothingLeftGivesTheDashRow)
{
    FlexGrid g;
    SchleusenBZFuellung f = fuellung(2);
    ASSERT_TRUE(f.ShowFeiertage(g, QDateTime()));
    // Neujahr, the "REST" row and the dash row that stands in for the missing expansion.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(zeile(g, 1), (QStringList{"Übrige Feiertage", "SH", "wenn So"}));
    EXPECT_EQ(g.TextMatrix(2, 0), "-------");
    EXPECT_EQ(g.CellAlignment(2, 0), Qt::AlignCenter);
}

TEST_F(SchleusenBZTest, WindowShowsLocksWithoutHolidayRulesAndSaysWhenTimesAreMissing)
{
    // Both windows write into this one list, so the exact comparison at the end also proves that
    // lock 3 gave no message.
    QStringList meldungen;
    {
        frmSchleusenBZ w(nullptr, con);
        w.SetMeldung([&](const QString&, const QString& t) { meldungen << t; });
        EXPECT_TRUE(w.Init(3, QDateTime()));
        // Missing holiday rules leave an empty grid and Init still succeeds; only missing weekday
        // rows make it fail.
        EXPECT_EQ(w.grdFT()->Rows(), 0);
        EXPECT_GT(w.grdWT()->Rows(), 8);
        // isHidden asks for the label's own state, so it works although the window is never shown
        // here.
        EXPECT_TRUE(w.lblSR()->isHidden());
    }
    frmSchleusenBZ w(nullptr, con);
    w.SetMeldung([&](const QString&, const QString& t) { meldungen << t; });
    EXPECT_FALSE(w.Init(4, QDateTime()));
    EXPECT_EQ(meldungen, QStringList{"Für diese Schleuse sind keine Betriebszeiten gespeichert."});
    EXPECT_EQ(w.windowTitle(), "Betriebszeiten");
}

TEST_F(SchleusenBZTest, LayoutLeavesRoomForTheSpecialRule)
{
    for (const bool mitRegel : {false, true}) {
        frmSchleusenBZ w(nullptr, con);
        w.resize(900, 550);
        w.show();
        ASSERT_TRUE(w.Init(mitRegel ? 1 : 2, QDateTime()));
        const int unten = w.height() - (w.grdWT()->y() + w.grdWT()->height());
        // With a rule the grid gives up 40 pixels, exactly the height of the label, which reaches
        // from 105 to 65 pixels above the lower edge. That leaves 10 pixels between grid and label
        // and 20 between label and button, whose top is at 35 + 10 = 45.
        EXPECT_EQ(unten, mitRegel ? 115 : 75);
        EXPECT_EQ(w.lblSR()->isHidden(), !mitRegel);
        if (mitRegel) {
            EXPECT_EQ(w.height() - w.lblSR()->y(), 105);
            EXPECT_EQ(w.height() - (w.lblSR()->y() + w.lblSR()->height()), 65);
            EXPECT_EQ(w.lblSR()->text(), "Im Winter nach Anmeldung.");
        }
        EXPECT_EQ(w.grdFT()->x(), w.grdWT()->x() + w.grdWT()->width() + 10);
        // At 900 x 550 this is x = 751 and y = 505: 5 pixels from the right edge and 10 from the
        // lower one.
        EXPECT_EQ(w.pbBack()->geometry(), QRect(900 - 144 - 5, 550 - 35 - 10, 144, 35));
        // Asks for less than the window may shrink to; it has to stay at 500 x 250 or more.
        w.resize(300, 100);
        QCoreApplication::processEvents();
        EXPECT_GE(w.width(), 500);
        EXPECT_GE(w.height(), 250);
    }
}

// The yellow mark of a special rule covers the right 30 % of its cell: the column is wide enough
// that the text before the rule's " (id)" stays beside it ("kein Betrieb" whole, the "b"
// uncovered) and the whole text in the cell.
TEST_F(SchleusenBZTest, TheYellowMarkLeavesTheTextBeforeTheIdUncovered)
{
    FlexGrid g;
    SchleusenBZFuellung f = fuellung(1);
    ASSERT_TRUE(f.ShowWochentage(g, QDateTime()));
    const QFontMetrics fm(g.font());
    int marken = 0;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        for (int c = g.FixedCols(); c < g.Cols(); ++c) {
            if (g.CellFloodColor(r, c) == FlexGrid::kNoFlood)
                continue;
            ++marken;
            const QString text = g.TextMatrix(r, c);
            // Cuts at the last bracket: "11:00 - 12:00 (2)" becomes "11:00 - 12:00", the part that
            // must stay clear of the yellow.
            const QString vorher = text.left(text.lastIndexOf(QStringLiteral(" (")));
            const int breite = g.ColWidth(c);
            // In whole pixels: a column of 105 gives 105 - 31 = 74.
            const int mark = breite - breite * 30 / 100;   // where the yellow begins
            // Where the view's style puts the cell's text.
            QStyleOptionViewItem opt;
            opt.initFrom(&g);
            opt.rect = QRect(0, 0, breite, g.RowHeight(r));
            opt.font = g.font();
            opt.text = text;
            opt.features |= QStyleOptionViewItem::HasDisplay;
            opt.displayAlignment = g.CellAlignment(r, c);
            // The style may inset the text from the cell's edge, so the widths are added to the
            // left side it reports and not to 0.
            const QRect platz = g.style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, &g);
            EXPECT_LE(platz.left() + fm.horizontalAdvance(vorher), mark) << text.toStdString() << " in " << breite;
            // QRect::right() is the last pixel inside, one less than left plus width, hence the +
            // 1.
            EXPECT_LE(platz.left() + fm.horizontalAdvance(text), platz.right() + 1) << text.toStdString();
        }
    // Without this count the test would also pass if no cell were marked.
    EXPECT_EQ(marken, 2);
}

// Opened from the timetable, the weekday grid's cursor stands on the day of the trip, in the
// season of its date, never on the first weekday row.
TEST_F(SchleusenBZTest, TheCursorStandsOnTheDayOfTheTrip)
{
    // zeile is the first row of the weekday in the grid of lock 1, so Saturday is 7 and not 8 or
    // 9; spalte is 2 for summer and 3 for winter. The cell may be empty, as for Sunday and for
    // Friday in winter. Christmas Day counts as the Friday it is, not as a holiday.
    struct Fall {
        const char* name;
        QDateTime datum;
        int zeile, spalte;
    } const faelle[] = {
        {"a Saturday in summer", QDateTime(QDate(2009, 7, 4), QTime(4, 0)), 7, 2},
        {"a Sunday in winter", QDateTime(QDate(2009, 12, 6), QTime(10, 0)), 10, 3},
        {"Christmas Day, a Friday", QDateTime(QDate(2009, 12, 25), QTime(8, 0)), 6, 3},
        {"a Saturday after the turn of the year, in the same winter", QDateTime(QDate(2010, 1, 2), QTime(23, 0)), 7, 3},
        {"the last day of the summer season, a Saturday", QDateTime(QDate(2009, 10, 31), QTime(12, 0)), 7, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frmSchleusenBZ w(nullptr, con);
        w.resize(900, 550);
        ASSERT_TRUE(w.Init(1, f.datum));
        w.show();
        w.activateWindow();
        // Focus is given after Init has placed the cursor, so the checks also show that taking the
        // focus does not move it.
        w.grdWT()->setFocus();
        QCoreApplication::processEvents();
        const FlexGrid* g = w.grdWT();
        EXPECT_EQ(g->Row(), f.zeile);
        EXPECT_EQ(g->Col(), f.spalte);
        const QModelIndexList gewaehlt = g->selectionModel()->selectedIndexes();
        // Exactly one cell is selected, so no earlier selection is left beside the cursor; the
        // next lines read its first entry.
        ASSERT_EQ(gewaehlt.size(), 1);
        EXPECT_EQ(gewaehlt[0].row(), f.zeile);
        EXPECT_EQ(gewaehlt[0].column(), f.spalte);
        EXPECT_TRUE(g->CellFontBold(f.zeile, 1));
    }
}

TEST(GetFeiertagDatumTest, MovableHolidaysInAnyLetterCase)
{
    // An empty datum means that no date is worked out for this id. The others follow Easter,
    // 12.04.2009: "HF" is 39 days later, "pf" 49 and "FL" 60. "BBT" is tested in two years because
    // it is a Wednesday in November, the 18th in 2009 and the 16th in 2011.
    struct Fall {
        const char* id;
        int jahr;
        const char* datum;
    } const faelle[] = {{"OFR", 2009, "10.04.2009"}, {"ofr", 2009, "10.04.2009"}, {"OSam", 2009, "11.04.2009"},
                        {"O", 2009, "12.04.2009"},   {"OSO", 2009, "12.04.2009"}, {"OMO", 2009, "13.04.2009"},
                        {"HF", 2009, "21.05.2009"},  {"PFSAM", 2009, "30.05.2009"}, {"pf", 2009, "31.05.2009"},
                        {"PFSO", 2009, "31.05.2009"}, {"PfMo", 2009, "01.06.2009"}, {"FL", 2009, "11.06.2009"},
                        {"BBT", 2009, "18.11.2009"}, {"BBT", 2011, "16.11.2011"}, {"NJ", 2009, ""},
                        {"REST", 2009, ""},          {"W1", 2009, ""}};
    for (const Fall& f : faelle) {
        // Starts with an old text, so that the cases without a date prove that the function clears
        // it and does not merely return false.
        QString d = QStringLiteral("alt");
        EXPECT_EQ(GetFeiertagDatum(QString::fromLatin1(f.id), f.jahr, d), *f.datum != 0) << f.id;
        EXPECT_EQ(d, QString::fromLatin1(f.datum)) << f.id;
    }
}

}  // namespace
