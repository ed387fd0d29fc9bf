// The route window on a route of the database and a recording GPS component: one table over the
// eleven receiver types (boxes, digits, highest waypoint number, most points, route numbers),
// the number boxes, the marked point and the automatic sending, the settings keys, a failing
// upload, a vanished marked point, renaming in the grid, both layouts and printing.
#include "gps/interfaces/testing/FakeZRM3Gps.h"
#include "main/routes/frmRouteEdit.h"
#include "main/routes/tests/RouteDialogSupport.h"
#include "support/IniFile.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"
#include "testing/PdfPrint.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using routes::frmRouteEdit;

class RouteEditTest : public routetest::RouteDialogFixture {
protected:
    void SetUp() override
    {
        RouteDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        route = makeRoute();
        denv.lngWPNummerImmerSenden = &immer;
        denv.lngWPNummerZuletztGesendet = &zuletzt;
        win = std::make_unique<frmRouteEdit>(denv);
        win->setRoute(route.get());
        win->setGPS(&gps);
    }
    void TearDown() override
    {
        win.reset();
        RouteDialogFixture::TearDown();
    }
    void open(int typ, bool senden = true)
    {
        gps.gpsTyp = static_cast<qint16>(typ);
        win->Init(senden);
        win->show();
    }
    void points(int n)
    {
        route->Reset();
        addPoints(*route, n);
    }
    static void type(QLineEdit* box, const QString& t)
    {
        box->selectAll();
        box->setText(t);
    }
    void clickRow(int row)
    {
        const QRect r = win->grid->visualRect(win->grid->Model()->index(row, 2));
        QTest::mouseClick(win->grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList sends() const { return rec.calls.filter(QStringLiteral("SendWPLRoute")); }
    QString ini(const QString& key) { return modHVX::ReadIniString(cfg->strIniDatei, QStringLiteral("GPS"), key, QStringLiteral("fehlt")); }
    void setIni(const QString& key, const QString& v) { modHVX::WriteIniString(cfg->strIniDatei, QStringLiteral("GPS"), key, v); }
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }

    testfakes::Recorder rec;
    testfakes::FakeZRM3Gps gps{rec};
    std::unique_ptr<clsRoute> route;
    qint32 immer = 7, zuletzt = 7;
    std::unique_ptr<frmRouteEdit> win;
};

}  // namespace

// Every receiver type as the window handles it, against the recording GPS component.
TEST_F(RouteEditTest, ReceiverTypes)
{
    const QString magellan = QStringLiteral("Max. Routennummer = 20 für Magellan!");
    struct Typ {
        int typ;
        bool option;       // waypoint number and two options
        int wpStellen;
        qint32 maxWP;
        int routenStellen;
        int maxPunkte;     // 0 no limit
        int punkteText;
        int maxRoute;      // -1 no limit
        QString routeText;
    };
    const Typ typen[] = {
        {0, false, 3, 999, 3, 0, 0, -1, {}},
        {1, false, 3, 999, 2, 30, 1722, -1, {}},
        {2, true, 3, 999, 0, 0, 0, -1, {}},
        {3, true, 2, 99, 0, 0, 0, -1, {}},
        {4, false, 6, 999999, 2, 30, 534, 30, text(537)},
        {5, false, 6, 999999, 3, 0, 0, -1, {}},
        {6, false, 3, 999, 3, 30, 1722, -1, {}},
        {7, false, 6, 999999, 2, 20, 535, 19, text(538)},
        {8, true, 3, 399, 0, 0, 0, -1, {}},
        {9, false, 2, 99, 2, 0, 0, 0, text(539)},
        {10, false, 4, 9999, 2, 0, 0, 20, magellan},
    };
    for (const Typ& t : typen) {
        SCOPED_TRACE(t.typ);
        points(3);
        setIni(QStringLiteral("Routen-WPNr"), QStringLiteral("5"));
        setIni(QStringLiteral("Routen-Nr"), QStringLiteral("0"));
        open(t.typ);
        EXPECT_EQ(routes::Stellen(win->dfWPNr), t.wpStellen);
        EXPECT_EQ(win->lngMaxWPNr(), t.maxWP);
        EXPECT_EQ(win->dfRoutenNr->isVisibleTo(win.get()), !t.option);
        EXPECT_EQ(win->obNurWP[0]->isVisibleTo(win.get()), t.option);
        EXPECT_EQ(win->obNurWP[1]->isVisibleTo(win.get()), t.option);
        EXPECT_EQ(win->lblWPStart->text(), t.option ? text(505) : text(507));
        if (!t.option) {
            EXPECT_EQ(routes::Stellen(win->dfRoutenNr), t.routenStellen);
            EXPECT_EQ(win->dfWPNr->text(), QStringLiteral("5")) << "from Routen-WPNr";
        }
        // The highest waypoint number is kept; one more becomes "0" where the digits allow it.
        type(win->dfWPNr, QString::number(t.maxWP));
        EXPECT_EQ(win->dfWPNr->text().toStdString(), QString::number(t.maxWP).toStdString());
        if (QString::number(t.maxWP + 1).size() <= t.wpStellen) {
            type(win->dfWPNr, QString::number(t.maxWP + 1));
            EXPECT_EQ(win->dfWPNr->text().toStdString(), "0");
        }
        type(win->dfWPNr, QStringLiteral("1"));

        if (t.option) {
            // All points as waypoints from the number on.
            win->obNurWP[1]->setChecked(true);
            type(win->dfRoutenNr, QString());
            rec.calls.clear();
            win->cmdToGPS_Click();
            EXPECT_EQ(sends(), QStringList{QStringLiteral("SendWPLRoute(0,1,3)")});
            continue;
        }
        // The most points: one more is refused, the limit itself is sent.
        if (t.maxPunkte > 0) {
            points(t.maxPunkte + 1);
            rec.calls.clear();
            messages.clear();
            win->cmdToGPS_Click();
            EXPECT_TRUE(sends().isEmpty());
            EXPECT_EQ(lastMessage(), text(t.punkteText));
            EXPECT_EQ(messages.back().title, text(524));
            points(t.maxPunkte);
            rec.calls.clear();
            win->cmdToGPS_Click();
            EXPECT_EQ(sends(), QStringList{QStringLiteral("SendWPLRoute(0,1,%1)").arg(t.maxPunkte)});
            points(3);
        }
        // Route numbers: the highest accepted is sent, one more refused; a negative one always.
        const int hoechste = t.maxRoute >= 0 ? t.maxRoute : (t.routenStellen == 2 ? 99 : 999);
        type(win->dfRoutenNr, QString::number(hoechste));
        rec.calls.clear();
        win->cmdToGPS_Click();
        EXPECT_EQ(sends(), QStringList{QStringLiteral("SendWPLRoute(%1,1,3)").arg(hoechste)});
        if (t.maxRoute >= 0) {
            type(win->dfRoutenNr, QString::number(t.maxRoute + 1));
            rec.calls.clear();
            messages.clear();
            win->cmdToGPS_Click();
            EXPECT_TRUE(sends().isEmpty());
            EXPECT_EQ(lastMessage(), t.routeText);
            EXPECT_EQ(messages.back().title, text(532));
            EXPECT_EQ(messages.back().icon, QMessageBox::Critical);
        }
        type(win->dfRoutenNr, QStringLiteral("-1"));
        rec.calls.clear();
        messages.clear();
        win->cmdToGPS_Click();
        EXPECT_TRUE(sends().isEmpty());
        EXPECT_EQ(lastMessage(), text(537));
    }
}

TEST_F(RouteEditTest, NumberBoxes)
{
    points(3);
    // A stored Routen-WPNr above the type's highest number becomes "0" at Init.
    setIni(QStringLiteral("Routen-WPNr"), QStringLiteral("5000"));
    open(0);
    EXPECT_EQ(win->dfWPNr->text(), QStringLiteral("0"));
    // Typing 400 with type 8 (highest 399).
    open(8);
    type(win->dfWPNr, QStringLiteral("400"));
    EXPECT_EQ(win->dfWPNr->text(), QStringLiteral("0"));

    // "12.6" and "12,6" are sent as 13, and the box shows "13"; an empty route-number box
    // sends route number 0; a box without a number sends nothing.
    open(0);
    const struct { const char* wp; const char* route; QString sent; const char* after; } cases[] = {
        {"12.6", "4", QStringLiteral("SendWPLRoute(4,13,3)"), "13"},
        {"12,6", "4", QStringLiteral("SendWPLRoute(4,13,3)"), "13"},
        {"12,5", "", QStringLiteral("SendWPLRoute(0,12,3)"), "12"},
        {"x", "4", QString(), "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wp);
        type(win->dfWPNr, QString::fromUtf8(c.wp));
        type(win->dfRoutenNr, QString::fromUtf8(c.route));
        rec.calls.clear();
        win->cmdToGPS_Click();
        EXPECT_EQ(sends(), c.sent.isEmpty() ? QStringList() : QStringList{c.sent});
        EXPECT_EQ(win->dfWPNr->text(), QString::fromUtf8(c.after));
    }
    // A negative number turns the box into "0"; the keys are written before the checks.
    type(win->dfWPNr, QStringLiteral("-3"));
    EXPECT_EQ(win->dfWPNr->text().toStdString(), "0");
    type(win->dfWPNr, QStringLiteral("8"));
    type(win->dfRoutenNr, QStringLiteral("-7"));
    win->cmdToGPS_Click();
    EXPECT_EQ(lastMessage().toStdString(), text(537).toStdString());
    EXPECT_EQ(ini(QStringLiteral("Routen-WPNr")).toStdString(), "8");
    EXPECT_EQ(ini(QStringLiteral("Routen-Nr")).toStdString(), "-7");
}

TEST_F(RouteEditTest, MarkedPointAndAutomaticSending)
{
    points(4);
    open(2);
    EXPECT_EQ(win->lngWPAuswahl(), 0) << "the first point until a row is clicked";
    for (int r = 1; r <= 4; ++r)
        EXPECT_NE(win->grid->TextMatrix(r, 0), QStringLiteral("***"));

    clickRow(3);
    EXPECT_EQ(win->lngWPAuswahl(), 2);
    EXPECT_EQ(win->grid->TextMatrix(3, 0), QStringLiteral("***"));
    clickRow(2);
    EXPECT_EQ(win->grid->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(win->grid->TextMatrix(2, 0), QStringLiteral("***"));

    // "immer aktiven WP senden": the marked point alone, the automatic sending armed.
    win->obNurWP[0]->setChecked(true);
    type(win->dfWPNr, QStringLiteral("42"));
    rec.calls.clear();
    win->cmdToGPS_Click();
    EXPECT_EQ(sends(), QStringList{QStringLiteral("SendWPLRoute(0,42,1)")});
    EXPECT_DOUBLE_EQ(gps.routeBg.at(0), 54.35 + 0.02);
    EXPECT_EQ(immer, 42);
    EXPECT_EQ(zuletzt, 1);
    EXPECT_EQ(ini(QStringLiteral("Routen-Option")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("Routen-WPNr")), QStringLiteral("42"));
    EXPECT_EQ(win->grid->Row(), 2) << "the marked point's row is current";

    // All points: disarmed.
    win->obNurWP[1]->setChecked(true);
    win->cmdToGPS_Click();
    EXPECT_EQ(immer, -1);
    EXPECT_EQ(zuletzt, -1);
    EXPECT_EQ(ini(QStringLiteral("Routen-Option")), QStringLiteral("1"));

    // A refill after a route change removes the mark but keeps the point.
    route->setPointName(0, QStringLiteral("Neu"));
    EXPECT_EQ(win->grid->TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(win->grid->TextMatrix(1, 5), QStringLiteral("Neu"));
    EXPECT_EQ(win->lngWPAuswahl(), 1);

    // Init reads the option back.
    open(2);
    EXPECT_TRUE(win->obNurWP[1]->isChecked());
    setIni(QStringLiteral("Routen-Option"), QStringLiteral("0"));
    open(2);
    EXPECT_TRUE(win->obNurWP[0]->isChecked());
}

// The upload's result counts: a failed upload shows text 1721 and leaves the automatic
// sending off; so does a marked point that no longer exists, which sends nothing; an empty
// route sends nothing.
TEST_F(RouteEditTest, FailedUploadAndVanishedMark)
{
    points(4);
    open(2);
    clickRow(4);
    win->obNurWP[0]->setChecked(true);
    type(win->dfWPNr, QStringLiteral("9"));
    gps.routeErgebnis = false;
    win->cmdToGPS_Click();
    EXPECT_EQ(lastMessage(), text(1721));
    EXPECT_EQ(messages.back().icon, QMessageBox::Critical);
    EXPECT_EQ(immer, -1);
    EXPECT_EQ(zuletzt, -1);

    gps.routeErgebnis = true;
    points(2);  // the marked point 3 is gone
    messages.clear();
    rec.calls.clear();
    immer = zuletzt = 5;
    win->cmdToGPS_Click();
    EXPECT_TRUE(sends().isEmpty());
    EXPECT_EQ(lastMessage(), text(1721));
    EXPECT_EQ(immer, -1);
    EXPECT_EQ(zuletzt, -1);

    // Route types: the failure as well.
    open(0);
    gps.routeErgebnis = false;
    messages.clear();
    win->cmdToGPS_Click();
    EXPECT_EQ(lastMessage(), text(1721));

    route->Reset();
    messages.clear();
    rec.calls.clear();
    win->cmdToGPS_Click();
    EXPECT_TRUE(sends().isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(RouteEditTest, RenamingInTheGridMovesToTheNameColumn)
{
    points(3);
    open(0, false);
    ASSERT_TRUE(win->grid->EditCell(2, 2));
    EXPECT_EQ(win->grid->Col(), 5);
    auto* editor = qobject_cast<QLineEdit*>(win->grid->indexWidget(win->grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("P2"));
    editor->setText(QStringLiteral("  Leuchtturm  "));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(route->PointName(1), QStringLiteral("Leuchtturm"));
    EXPECT_EQ(win->grid->TextMatrix(2, 5), QStringLiteral("Leuchtturm"));
    EXPECT_EQ(win->grid->Rows(), 4);
}

TEST_F(RouteEditTest, LayoutsCloseBoxAndReopening)
{
    points(3);
    helmtest::ScopedPdfPrinter printer({tempPath(QStringLiteral("r.pdf"))});
    open(0, false);
    EXPECT_EQ(win->size(), QSize(750, 250));
    EXPECT_EQ(win->windowTitle(), text(671));
    EXPECT_FALSE(win->cmdToGPS->isVisible());
    EXPECT_EQ(win->fraRouten->geometry(), QRect(10, 10, 570, 190));
    EXPECT_EQ(win->grid->geometry(), QRect(20, 30, 530, 150));
    EXPECT_EQ(win->cmdPrint->geometry(), QRect(620, 20, 120, 40));
    EXPECT_EQ(win->cmdClose->geometry(), QRect(620, 160, 120, 40));
    EXPECT_TRUE(win->cmdPrint->Enabled());
    screenshot(*win, QStringLiteral("frmRouteEdit_ansehen"));

    open(0, true);
    EXPECT_EQ(win->size(), QSize(600, 380));
    EXPECT_EQ(win->windowTitle(), text(504));
    EXPECT_TRUE(win->cmdToGPS->isVisible());
    EXPECT_EQ(win->fraRouten->geometry(), QRect(10, 10, 570, 280));
    EXPECT_EQ(win->grid->geometry(), QRect(20, 120, 530, 150));
    EXPECT_EQ(win->cmdPrint->geometry(), QRect(10, 325, 120, 40));
    EXPECT_EQ(win->cmdClose->geometry(), QRect(460, 325, 120, 40));
    EXPECT_EQ(win->cmdToGPS->x() + win->cmdToGPS->width() / 2, 290);
    screenshot(*win, QStringLiteral("frmRouteEdit_senden"));

    // The close box hides; the next showing reads the boxes from the settings again.
    setIni(QStringLiteral("Routen-Nr"), QStringLiteral("12"));
    win->close();
    EXPECT_FALSE(win->isVisible());
    open(0, false);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->dfRoutenNr->text(), QStringLiteral("12"));
    EXPECT_EQ(win->grid->Rows(), 4);
}

TEST_F(RouteEditTest, PrintingAndAFailingPrinter)
{
    points(30);
    open(0, false);
    {
        helmtest::ScopedPdfPrinter printer({tempPath(QStringLiteral("r.pdf")), 2});
        win->cmdPrint_Click();
        EXPECT_EQ(lastMessage(), text(1720));
        EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("r.pdf"))));
    }
    // The window stays usable: the next printout works.
    helmtest::ScopedPdfPrinter printer({tempPath(QStringLiteral("r.pdf"))});
    win->cmdPrint_Click();
    EXPECT_EQ(lastMessage(), text(540));
    EXPECT_TRUE(QFile::exists(tempPath(QStringLiteral("r.pdf"))));
    // No printer: the print button is off.
    helmtest::ScopedPdfPrinter none({tempPath(QStringLiteral("n.pdf")), 0, false});
    open(0, false);
    EXPECT_FALSE(win->cmdPrint->Enabled());
}

// The numbers sent cannot be remembered (the settings on a full disk), for a device that takes
// waypoints only and for one that takes routes: the route is sent all the same, and one box says
// that they were not stored; the settings stay as they were.
TEST_F(RouteEditTest, NichtGespeicherteNummernWerdenGesagt)
{
    for (const int typ : {3, 5}) {
        SCOPED_TRACE(typ);
        points(3);
        open(typ);
        type(win->dfWPNr, QStringLiteral("1"));
        if (win->obNurWP[1]->isVisibleTo(win.get()))
            win->obNurWP[1]->setChecked(true);
        rec.calls.clear();
        messages.clear();
        EXPECT_TRUE(EinstellungenVoll([&] { win->cmdToGPS_Click(); }));
        EXPECT_EQ(sends().size(), 1) << rec.calls.join(' ').toStdString();
        EXPECT_EQ(messageTexts(), QStringList{NummernNichtGespeichert()});
    }
}
