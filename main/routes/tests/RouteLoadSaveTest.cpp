// The route list in both forms on stored routes of the database: the description and preview,
// reversal, loading into the sea route (twice gives the route once), deleting, saving new and
// over a stored route, renaming points in the save form, the empty sea route, printing.
#include "main/routes/frmRouteLoadSave.h"
#include "main/routes/tests/RouteDialogSupport.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "testing/PdfPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using routes::frmRouteLoadSave;

// Works on two stored routes and an empty sea route, the object that both forms of the dialog load
// into or save from. Tests click or call the dialog's handlers, then compare the sea route, the
// tables and the collected messages.
class RouteLoadSaveTest : public routetest::RouteDialogFixture {
protected:
    void SetUp() override
    {
        RouteDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        see = makeRoute(0);
        // Two stored routes: "Nord" of 3 points and "Süd" of 2.
        store(QStringLiteral("Nord"), 3);
        store(QStringLiteral("Süd"), 2);
        see->Reset();
    }
    // Builds a throwaway route and saves it. The ID goes in as -1, which stores a new route, and
    // comes back as the one given to it.
    qint32 store(const QString& name, int n)
    {
        auto r = makeRoute(3);
        addPoints(*r, n);
        qint32 id = -1;
        EXPECT_TRUE(r->SaveDB(name, id));
        return id;
    }
    // Init comes before show, so messages and a refusal by Init happen before the window appears.
    // The dialog works on the fixture's sea route through a plain pointer and must be gone before
    // it.
    std::unique_ptr<frmRouteLoadSave> open(int form)
    {
        auto w = std::make_unique<frmRouteLoadSave>(denv);
        w->Init(form, see.get());
        w->show();
        return w;
    }
    // Selects by a real mouse click, so the dialog reacts as it would to a user. visualItemRect is
    // in viewport coordinates, hence the click goes to the viewport. The name must occur exactly
    // once; a failed ASSERT leaves only this helper, not the calling test.
    static void choose(frmRouteLoadSave& w, const QString& name)
    {
        const auto items = w.lstRouten->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        const QRect r = w.lstRouten->visualItemRect(items[0]);
        QTest::mouseClick(w.lstRouten->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList names() const
    {
        QStringList l;
        for (qint32 i = 0; i < see->NoPoint(); ++i)
            l << see->PointName(i);
        return l;
    }
    int storedRoutes() { return scalarInt(QStringLiteral("SELECT COUNT(*) FROM Routen")); }
    // The first column of the first row as a number. A failed query and an empty result both give
    // -1, which no COUNT can return.
    int scalarInt(const QString& sql)
    {
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(con, rs, sql, true) || !rs || rs->Eof())
            return -1;
        return rs->Value(0).toInt();
    }

    std::unique_ptr<clsRoute> see;
};

}  // namespace

TEST_F(RouteLoadSaveTest, LoadFormPreviewsReversesAndLoadsOnce)
{
    auto w = open(frmRouteLoadSave::Laden);
    EXPECT_EQ(w->windowTitle(), text(659));
    EXPECT_EQ(w->lstRouten->count(), 2);
    // isVisibleTo asks whether the button would show inside the dialog, independent of whether the
    // dialog itself is on screen.
    EXPECT_FALSE(w->cmdSave->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmdLoadGPS->isVisibleTo(w.get()));
    EXPECT_FALSE(w->fraBeschreibung->isVisibleTo(w.get()));
    // The list's bottom is level with the description frame's, the label 5 px above the list.
    EXPECT_EQ(w->lstRouten->geometry().bottom(), w->fraBeschreibung->geometry().bottom());
    // QRect::bottom() is the last row inside the rectangle, one less than y plus height. Adding 1
    // gives the first free row, and the 5 px gap comes on top.
    EXPECT_EQ(w->lblRouten->geometry().bottom() + 1 + 5, w->lstRouten->y());

    choose(*w, QStringLiteral("Nord"));
    EXPECT_TRUE(w->fraBeschreibung->isVisibleTo(w.get()));
    const QString beschreibung = w->lblBeschreibung->text();
    EXPECT_TRUE(beschreibung.startsWith(QStringLiteral("3 Punkte\nWegstrecke: "))) << beschreibung.toStdString();
    EXPECT_TRUE(beschreibung.endsWith(QStringLiteral(" sm")));
    // One heading row and three points.
    EXPECT_EQ(w->grid->Rows(), 4);
    EXPECT_TRUE(w->chkUmkehren->isEnabled());

    // Reversed: the preview reloads in reverse, the description stays.
    w->chkUmkehren->click();
    // Row 1 is the first point and column 5 holds the name. The number of points and the length do
    // not depend on the direction, so the description may stay.
    EXPECT_EQ(w->grid->TextMatrix(1, 5), QStringLiteral("P3"));
    EXPECT_EQ(w->lblBeschreibung->text(), beschreibung);

    // Laden copies the reversed route; twice gives it once.
    w->cmdLoad_Click();
    w->cmdLoad_Click();
    EXPECT_EQ(names(), QStringList({"P3", "P2", "P1"}));
    EXPECT_EQ(see->RoutenName(), QStringLiteral("Nord"));
    EXPECT_TRUE(w->isVisible()) << "the dialog stays open";

    // Deleting: no selection afterwards, the preview keeps the points, Laden still copies them.
    w->cmdDelete_Click();
    EXPECT_EQ(storedRoutes(), 1);
    EXPECT_EQ(w->lstRouten->count(), 1);
    EXPECT_EQ(w->lstRouten->selectedItems().size(), 0);
    // Emptied first, so that the three points found afterwards can only come from the preview,
    // whose stored route no longer exists.
    see->Reset();
    w->cmdLoad_Click();
    EXPECT_EQ(see->NoPoint(), 3);
    // Deleting with nothing chosen.
    messages.clear();
    w->cmdDelete_Click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Es ist keine Route ausgewählt!")});
    EXPECT_EQ(storedRoutes(), 1);
}

TEST_F(RouteLoadSaveTest, DescriptionLengthNullNamesAndAnEmptyPreview)
{
    // A route of 12.34 nautical miles: "12,3"; a row without a name is an empty entry.
    {
        // The recordset lives in its own block, so it is released before the dialog queries the
        // same table.
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(con, rs, QStringLiteral("UPDATE Routen SET bezeichnung = NULL WHERE bezeichnung = 'Süd'"), false));
    }
    auto r = makeRoute(3);
    r->AddPoint(10.0, 54.0, -1, QStringLiteral("A"));
    // Both points share a longitude, so the distance is the latitude difference alone: 12.34 / 60
    // degrees are 12.34 miles, shown with one decimal and a comma.
    r->AddPoint(10.0, 54.0 + 12.34 / 60.0, -1, QStringLiteral("B"));
    qint32 id = -1;
    ASSERT_TRUE(r->SaveDB(QStringLiteral("Lang"), id));

    auto w = open(frmRouteLoadSave::Laden);
    EXPECT_EQ(w->lstRouten->findItems(QString(), Qt::MatchExactly).size(), 1);
    choose(*w, QStringLiteral("Lang"));
    EXPECT_EQ(w->lblBeschreibung->text(), QStringLiteral("2 Punkte\nWegstrecke: 12,3 sm"));

    // Laden without a preview point.
    auto w2 = open(frmRouteLoadSave::Laden);
    messages.clear();
    // Nothing was chosen in this second dialog, so its preview is empty: Laden reports it and the
    // dialog does not count as having loaded a route.
    w2->cmdLoad_Click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Es ist keine Route ausgewählt!")});
    EXPECT_EQ(messages[0].title, cfg->ApplTitle());
    EXPECT_FALSE(w2->blnRouteGeladen());
}

TEST_F(RouteLoadSaveTest, SaveFormStoresNewAndOverAChosenRoute)
{
    addPoints(*see, 4);
    auto w = open(frmRouteLoadSave::Speichern);
    EXPECT_EQ(w->windowTitle(), text(656));
    EXPECT_FALSE(w->cmdLoad->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cmdDelete->isVisibleTo(w.get()));
    EXPECT_EQ(w->grid->Rows(), 5);
    // Speichern only with a description that is not blank.
    EXPECT_FALSE(w->cmdSave->Enabled());
    w->txtRoutenbeschreibung->setText(QStringLiteral("   "));
    EXPECT_FALSE(w->cmdSave->Enabled());
    // Calls the handler directly although the button is disabled: the handler checks the
    // description itself, reports text 1466 and stores nothing.
    w->cmdSave_Click();
    EXPECT_EQ(messageTexts(), QStringList{text(1466)});
    EXPECT_EQ(storedRoutes(), 2);
    w->txtRoutenbeschreibung->setText(QStringLiteral("Ostsee"));
    EXPECT_TRUE(w->cmdSave->Enabled());
    w->cmdSave_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(storedRoutes(), 3);
    // Counted through a join on the name, so the four points must hang on the new route and not
    // merely exist in the table.
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Routenpunkte p JOIN Routen r ON r.ID = p.RouteID WHERE r.bezeichnung = 'Ostsee'")), 4);

    // Überschreiben: the chosen entry's description replaces the typed one, under a new ID.
    const int altId = scalarInt(QStringLiteral("SELECT ID FROM Routen WHERE bezeichnung = 'Nord'"));
    auto w2 = open(frmRouteLoadSave::Speichern);
    // Typed first and chosen second: the click has to win over the typed text.
    w2->txtRoutenbeschreibung->setText(QStringLiteral("getippt"));
    choose(*w2, QStringLiteral("Nord"));
    EXPECT_TRUE(w2->cmdOverwrite->Enabled());
    w2->cmdOverwrite_Click();
    EXPECT_EQ(w2->txtRoutenbeschreibung->text(), QStringLiteral("Nord"));
    EXPECT_EQ(w2->result(), QDialog::Accepted);
    // Still three routes, as the old "Nord" went when the new one came. Its three points gave way
    // to the four of the sea route, which the last count confirms.
    EXPECT_EQ(storedRoutes(), 3);
    const int neuId = scalarInt(QStringLiteral("SELECT ID FROM Routen WHERE bezeichnung = 'Nord'"));
    EXPECT_NE(neuId, altId);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM Routenpunkte WHERE RouteID = %1").arg(neuId)), 4);
}

TEST_F(RouteLoadSaveTest, SaveFormRenamesPointsInTheNameColumnOnly)
{
    addPoints(*see, 2);
    auto w = open(frmRouteLoadSave::Speichern);
    EXPECT_FALSE(w->grid->EditCell(1, 2)) << "refused outside the name column";
    // Row 2 is the second point because row 0 is the heading, so the new name is looked up at
    // index 1 below.
    ASSERT_TRUE(w->grid->EditCell(2, 5));
    // The editor is a widget laid over the current cell. It exists only while the cell is being
    // edited, so it is fetched after EditCell has succeeded.
    auto* editor = qobject_cast<QLineEdit*>(w->grid->indexWidget(w->grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral(" Tonne 3 "));
    // Return ends the edit and hands the text over; events are then processed so that anything
    // queued by it has run before the name is read.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(see->PointName(1), QStringLiteral(" Tonne 3 ")) << "the text as it stands";
}

TEST_F(RouteLoadSaveTest, EmptySeaRouteClosesTheSaveFormAndPrinting)
{
    auto w = open(frmRouteLoadSave::Speichern);
    EXPECT_EQ(messageTexts(), QStringList{text(1467)});
    // open() calls show() after Init has already found the route empty, so the closing is checked
    // only once pending events have run.
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(storedRoutes(), 2);

    // Printing in the load form: nothing without a chosen entry, the preview otherwise.
    helmtest::ScopedPdfPrinter printer({tempPath(QStringLiteral("p.pdf"))});
    auto l = open(frmRouteLoadSave::Laden);
    choose(*l, QStringLiteral("Nord"));
    // Clearing the selection leaves no chosen entry although "Nord" was previewed a moment ago;
    // printing then does nothing and gives no message.
    l->lstRouten->clearSelection();
    messages.clear();
    l->cmdPrint_Click();
    EXPECT_TRUE(messages.empty());
    choose(*l, QStringLiteral("Süd"));
    l->cmdPrint_Click();
    EXPECT_EQ(messageTexts(), QStringList{text(540)});
    const auto words = helmtest::PdfWords(tempPath(QStringLiteral("p.pdf")));
    ASSERT_FALSE(words.empty());
    // The printout begins with the name of the chosen route. Since the first print call produced
    // nothing, the one file holds "Süd".
    EXPECT_EQ(words[0].text, QStringLiteral("Süd"));
    screenshot(*l, QStringLiteral("frmRouteLoadSave_laden"));
    // The sea route needs points now, or the save form would close again as at the start of this
    // test.
    addPoints(*see, 3);
    auto s = open(frmRouteLoadSave::Speichern);
    s->txtRoutenbeschreibung->setText(QStringLiteral("Kieler Förde"));
    screenshot(*s, QStringLiteral("frmRouteLoadSave_speichern"));
}
