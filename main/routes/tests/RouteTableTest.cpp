// The route as a table: the grid's set-up and fill (headings, cells in the German format, row
// data r - 1) and the printout on a PDF printer read back with pdftotext: title, column edges,
// rows 6 mm apart, 25 rows on the first page and 28 on the next, the number centred under "WP",
// the unnamed route, long names wrapped within their column, the empty route, and a failing
// printer that leaves no file.
#include "main/routes/modRouten.h"
#include "main/routes/tests/RouteDialogSupport.h"
#include "support/controls/FlexGrid.h"
#include "testing/PdfPrint.h"

#include <QFileInfo>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using routetest::RouteDialogFixture;

class RouteTableTest : public RouteDialogFixture {
protected:
    QString pdf() { return tempPath(QStringLiteral("route.pdf")); }
    // The printed words of one line (page, y within 1 mm), left to right.
    static std::vector<helmtest::PdfWord> line(const std::vector<helmtest::PdfWord>& words, int page, double y)
    {
        std::vector<helmtest::PdfWord> out;
        for (const auto& w : words)
            if (w.page == page && std::abs(w.y0 - y) < 1.0)
                out.push_back(w);
        return out;
    }
    bool shown(int id) const
    {
        const QString t = cfg->ResourceString(QStringLiteral("ZRM3"), QStringLiteral("t"), id);
        for (const auto& m : messages)
            if (m.text == t)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(RouteTableTest, GridShowsTheRouteWithRowDataOfItsPoints)
{
    auto r = makeRoute();
    addPoints(*r, 3);
    helmui::FlexGrid grid;
    QStringList texts{QStringLiteral("frei")};
    for (int id : routes::kRoutenSpaltenTexte)
        texts << text(id);
    routes::SetupRouteGrid(grid, texts, 1);
    ASSERT_EQ(grid.Rows(), 1);
    ASSERT_EQ(grid.Cols(), 6);
    EXPECT_EQ(grid.FixedCols(), 1);
    const QStringList heads{QStringLiteral("WP"), QStringLiteral("rwK"), QStringLiteral("Distanz"),
                            QStringLiteral("Breite"), QStringLiteral("Länge"), QStringLiteral("WP-Name")};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid.TextMatrix(0, c), heads[c]);
    EXPECT_EQ(grid.ColAlignment(2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid.ColAlignment(3), Qt::AlignCenter);

    routes::FillRouteGrid(grid, *r, &ka);
    ASSERT_EQ(grid.Rows(), 4);
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(grid.RowData(row).toInt(), row - 1);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("N 54° 21,0000' "));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("E 010° 09,0000' "));
    EXPECT_EQ(grid.TextMatrix(2, 5), QStringLiteral("P2"));
    EXPECT_TRUE(grid.TextMatrix(1, 2).endsWith(QStringLiteral(" sm")));
    EXPECT_TRUE(grid.TextMatrix(1, 1).contains(QLatin1Char(','))) << grid.TextMatrix(1, 1).toStdString();
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("0,0"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("0,0 sm"));

    // A unit of the chart set: kilometres.
    ka.einheit = QStringLiteral("km");
    ka.faktor = 1.852;
    routes::FillRouteGrid(grid, *r, &ka);
    double lg, bg, rwk, dist;
    qint32 nr;
    QString name;
    r->GetPointData(0, lg, bg, nr, name, rwk, dist);
    EXPECT_EQ(grid.TextMatrix(1, 2), routes::Zahl1(dist * 1.852) + QStringLiteral(" km"));

    r->Reset();
    routes::FillRouteGrid(grid, *r, &ka);
    EXPECT_EQ(grid.Rows(), 1) << "an empty route leaves the heading row";
}

TEST_F(RouteTableTest, PrintedTableOnTwoPages)
{
    helmtest::ScopedPdfPrinter printer({pdf()});
    auto r = makeRoute();
    addPoints(*r, 30);
    ASSERT_TRUE(r->Drucken());
    EXPECT_TRUE(shown(540)) << messageLog().toStdString();
    EXPECT_EQ(r->RoutenName(), QStringLiteral("nichtgespeicherte Route")) << "stays its name";

    // A copy beside the screenshots, for looking at.
    if (const QString shots = qEnvironmentVariable("HELM_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        QFile::remove(shots + QStringLiteral("/Routentabelle.pdf"));
        QFile::copy(pdf(), shots + QStringLiteral("/Routentabelle.pdf"));
    }
    const auto words = helmtest::PdfWords(pdf());
    ASSERT_FALSE(words.empty());
    // The title.
    const auto title = line(words, 1, 20);
    ASSERT_GE(title.size(), 2u);
    EXPECT_EQ(title[0].text, QStringLiteral("nichtgespeicherte"));
    EXPECT_NEAR(title[0].x0, 10, 0.5);
    EXPECT_NEAR(title[0].y0, 20, 0.5);

    // Headings at their column edges: at 35 on page 1, at 20 on page 2.
    const double edges[] = {10, 25, 45, 75, 110, 145};
    for (const auto& [page, y] : std::map<int, double>{{1, 35.0}, {2, 20.0}}) {
        SCOPED_TRACE(page);
        const auto head = line(words, page, y);
        ASSERT_EQ(head.size(), 6u);
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(head[c].x0, edges[c], 0.5) << head[c].text.toStdString();
        EXPECT_EQ(head[0].text, QStringLiteral("WP"));
    }

    // Rows 6 mm apart: 25 on page 1 (y 41 to 185), 5 more on page 2 (y 26 to 50).
    const helmtest::PdfWord* wp = nullptr;
    for (const auto& w : words)
        if (w.text == QStringLiteral("WP"))
            wp = &w;
    ASSERT_NE(wp, nullptr);
    const double wpMitte = (wp->x0 + wp->x1) / 2;
    std::map<int, int> rowsOnPage;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const int page = i < 25 ? 1 : 2;
        const double y = page == 1 ? 41 + 6 * i : 26 + 6 * (i - 25);
        const auto row = line(words, page, y);
        ASSERT_GE(row.size(), 6u);
        ++rowsOnPage[page];
        EXPECT_EQ(row[0].text, QString::number(i + 1));
        EXPECT_NEAR(row[0].y0, y, 0.5);
        // The number centred under "WP", to the whole millimetre.
        EXPECT_NEAR((row[0].x0 + row[0].x1) / 2, wpMitte, 0.8);
        // Every other cell starts at its column's edge.
        for (double edge : {25.0, 45.0, 75.0, 110.0}) {
            const bool starts = std::any_of(row.begin(), row.end(),
                                            [&](const auto& w) { return std::abs(w.x0 - edge) < 0.5; });
            EXPECT_TRUE(starts) << edge;
        }
        EXPECT_EQ(row.back().text, QStringLiteral("P%1").arg(i + 1));
        EXPECT_NEAR(row.back().x0, 145, 0.5);
    }
    EXPECT_EQ(rowsOnPage[1], 25);
    // The last row: "0,0" and "0,0 sm".
    const auto last = line(words, 2, 26 + 6 * 4);
    ASSERT_GE(last.size(), 4u);
    EXPECT_EQ(last[1].text, QStringLiteral("0,0"));
    EXPECT_EQ(last[2].text, QStringLiteral("0,0"));
    EXPECT_EQ(last[3].text, QStringLiteral("sm"));
    EXPECT_NEAR(last[1].x0, 25, 0.5);
    EXPECT_NEAR(last[2].x0, 45, 0.5);
}

TEST_F(RouteTableTest, AFullSecondPageHolds28Rows)
{
    helmtest::ScopedPdfPrinter printer({pdf()});
    auto r = makeRoute();
    addPoints(*r, 25 + 28 + 1);
    r->setRoutenName(QStringLiteral("Förde"));
    ASSERT_TRUE(r->Drucken());
    const auto words = helmtest::PdfWords(pdf());
    std::map<int, int> numbersOnPage;
    for (const auto& w : words) {
        bool isNumber = false;
        w.text.toInt(&isNumber);
        if (isNumber && w.x0 < 20)
            ++numbersOnPage[w.page];
    }
    EXPECT_EQ(numbersOnPage[1], 25);
    EXPECT_EQ(numbersOnPage[2], 28);
    EXPECT_EQ(numbersOnPage[3], 1);
    EXPECT_EQ(line(words, 3, 20).size(), 6u) << "the heading of page 3";
    EXPECT_EQ(line(words, 1, 20)[0].text, QStringLiteral("Förde"));
}

// Names of up to 100 characters stay within the name column and on the paper: words wrap, a
// word wider than the column is broken, every character is printed, and the next row follows
// below the name's last line.
TEST_F(RouteTableTest, LongNamesWrapWithinTheirColumn)
{
    helmtest::ScopedPdfPrinter printer({pdf()});
    auto r = makeRoute();
    addPoints(*r, 3);
    QString woerter;
    while (woerter.size() < 95)
        woerter += QStringLiteral("Leuchtfeuer ");
    woerter = woerter.left(100).trimmed();
    const QString einWort(100, QLatin1Char('W'));
    r->setPointName(0, woerter);
    r->setPointName(1, einWort);
    r->setRoutenName(QStringLiteral("Lang"));
    ASSERT_TRUE(r->Drucken());
    const auto words = helmtest::PdfWords(pdf());
    ASSERT_FALSE(words.empty());
    QString spalte;
    std::vector<double> zeilen;
    for (const auto& w : words) {
        EXPECT_LE(w.x1, 297.0 - 10.0 + 0.5) << w.text.toStdString();
        if (w.x0 >= 145.0 - 0.5 && w.y0 > 40) {
            spalte += w.text;
            if (zeilen.empty() || std::abs(zeilen.back() - w.y0) > 1.0)
                zeilen.push_back(w.y0);
        }
    }
    QString erwartet = woerter + einWort + QStringLiteral("P3");
    erwartet.remove(QLatin1Char(' '));
    EXPECT_EQ(spalte, erwartet);
    ASSERT_GE(zeilen.size(), 5u) << "both long names wrap";
    for (size_t i = 1; i < zeilen.size(); ++i)
        EXPECT_NEAR(zeilen[i] - zeilen[i - 1], 6.0, 0.5);
    // The point numbers sit on the first line of their names.
    std::vector<double> nummern;
    for (const auto& w : words)
        if (w.x0 < 20 && w.y0 > 40)
            nummern.push_back(w.y0);
    ASSERT_EQ(nummern.size(), 3u);
    EXPECT_NEAR(nummern[0], zeilen.front(), 0.5);
    EXPECT_NEAR(nummern[2], zeilen.back(), 0.5);
}

TEST_F(RouteTableTest, EmptyRoutePrintsTheTitleOnly)
{
    helmtest::ScopedPdfPrinter printer({pdf()});
    auto r = makeRoute();
    r->setRoutenName(QStringLiteral("Leer"));
    ASSERT_TRUE(r->Drucken());
    const auto words = helmtest::PdfWords(pdf());
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, QStringLiteral("Leer"));
    EXPECT_TRUE(shown(540));
}

TEST_F(RouteTableTest, NoPrinterAndAFailingPrinter)
{
    auto r = makeRoute();
    addPoints(*r, 30);
    {
        helmtest::ScopedPdfPrinter printer({pdf(), 0, false});
        EXPECT_FALSE(r->Drucken());
        EXPECT_TRUE(messages.empty()) << "no printer: no message";
        EXPECT_FALSE(QFileInfo::exists(pdf()));
    }
    {
        // The move to page 2 fails: the job is aborted, no file stays, text 1720, not 540.
        helmtest::ScopedPdfPrinter printer({pdf(), 2});
        EXPECT_FALSE(r->Drucken());
        EXPECT_FALSE(QFileInfo::exists(pdf()));
        EXPECT_TRUE(shown(1720)) << messageLog().toStdString();
        EXPECT_FALSE(shown(540));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(messages[0].title, QStringLiteral("Drucken"));
    }
}
