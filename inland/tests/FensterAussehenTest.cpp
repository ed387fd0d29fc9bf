// Looks of the inland windows that the user reads: the radius search's position boxes and its
// option buttons while disabled, the title of a running search, the lock window's information box
// and the optimiser report's grid. With HELM_SHOTS_DIR set, pictures go there.
#include "inland/browser/frmKISUmkreisSuche.h"
#include "inland/browser/frmKanalinfo.h"
#include "inland/details/ucZRMKanInfo.h"
#include "inland/planning/frmRoutenOptimiererBericht.h"
#include "support/controls/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Saves a picture of the widget only when HELM_SHOTS_DIR is set. Without it the function returns
// at once, and the tests do nothing but their checks.
void bild(QWidget& w, const QString& name)
{
    const QString ordner = qEnvironmentVariable("HELM_SHOTS_DIR");
    if (ordner.isEmpty())
        return;
    // Makes missing parent folders too. The result is not looked at here: a folder that cannot be
    // made shows up as a failed save below.
    QDir().mkpath(ordner);
    // Pending layout and paint events run first, so that the picture shows the settled window.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(ordner + QLatin1Char('/') + name + QStringLiteral(".png")));
}

}  // namespace

TEST(FensterAussehenTest, RadiusDialogShowsItsPositionReadably)
{
    zrm3kanal::frmKISUmkreisSuche d(nullptr);
    ASSERT_TRUE(d.Init(1, 9.665, 54.305, 20));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Qt paints a disabled widget from the Disabled colour group, which styles usually grey out.
    // Text and base must therefore equal the Active group for the position to stay readable in
    // boxes that take no input.
    for (QLineEdit* e : d.dfBreite) {
        EXPECT_FALSE(e->isEnabled());
        const QPalette& p = e->palette();
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
    }
    bild(d, QStringLiteral("Umkreis_Dialog"));
}

TEST(FensterAussehenTest, DisabledOptionButtonsKeepTheWindowColour)
{
    zrm3kanal::frmKanalinfo f;
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 1024);
    // Qt holds back the resize event of a window that is not shown, and this test never calls
    // show(), so the layout step is called by hand.
    f.Form_Resize();
    for (QRadioButton* o : f.optSuche) {
        o->setEnabled(false);
        const QPalette& p = o->palette();
        EXPECT_EQ(p.color(QPalette::Disabled, o->backgroundRole()), p.color(QPalette::Active, o->backgroundRole()))
            << "no white box behind a disabled option";
    }
    // The title of a running search breaks into lines within its place.
    EXPECT_TRUE(f.lblTitelSuche->wordWrap());
    f.lblTitelSuche->setText(QStringLiteral("20 km - Umkreissuche läuft..."));
    const QFontMetrics fm(f.lblTitelSuche->font());
    // The height of 1000 px is only room to measure in. Lines break at the label's width, but a
    // single word wider than that still widens the result, so the width check catches a word that
    // is too long and the height check too many lines.
    const QRect noetig = fm.boundingRect(QRect(0, 0, f.lblTitelSuche->width(), 1000), Qt::AlignCenter | Qt::TextWordWrap,
                                         f.lblTitelSuche->text());
    EXPECT_LE(noetig.width(), f.lblTitelSuche->width());
    EXPECT_LE(noetig.height(), f.lblTitelSuche->height());
}

TEST(FensterAussehenTest, InformationBoxScrollsOnlyWhenItsTextNeedsIt)
{
    zrm3kanal::ucZRMKanInfo info;
    info.resize(500, 200);
    info.FormatControls();
    info.SetText_InfoText(QStringLiteral("Sportbootschleuse"));
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    QApplication::processEvents();
    EXPECT_FALSE(info.txtInfoText()->verticalScrollBar()->isVisible()) << "one line in a box of one line";
    bild(info, QStringLiteral("Schleuse_Info_einzeilig"));
    // A text longer than three lines can show scrolls.
    info.SetText_InfoText(QString(40, QLatin1Char('x')).append(QStringLiteral("\n")).repeated(6));
    QApplication::processEvents();
    EXPECT_TRUE(info.txtInfoText()->verticalScrollBar()->isVisible());
}

TEST(FensterAussehenTest, ReportColumnsFillTheGridWithoutAScrollBar)
{
    zrm3kanal::frmRoutenOptimiererBericht w(nullptr);
    w.Init(42.0, 0.5, 1.0, 5.23, QDateTime(QDate(2026, 12, 17), QTime(8, 0)), false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    helmui::FlexGrid* g = w.grdReport;
    EXPECT_FALSE(g->verticalScrollBar()->isVisible());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    // Column 3 and row 9 are taken as the last ones. Equality with the viewport fails both for a
    // gap and for cells that run past the edge.
    EXPECT_EQ(g->columnViewportPosition(3) + g->columnWidth(3), g->viewport()->width()) << "no empty strip beside the columns";
    EXPECT_EQ(g->rowViewportPosition(9) + g->rowHeight(9), g->viewport()->height()) << "nor below the rows";
    bild(w, QStringLiteral("Optimierer_Bericht"));
}
